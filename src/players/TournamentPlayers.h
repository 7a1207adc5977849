#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <optional>

#include "players/Player.h"
#include "players/SeatMove.h"

namespace Zelvat {

// The named players of one tournament: the list, the seats at its tables, the bust-outs in order and the
// moves that keep the tables balanced. Without a widget or the store; the counts of the tournament are the
// caller's to follow (PlayerCounts).
class TournamentPlayers {
public:
    static constexpr qint32 MaxPlayers = 1000;
    static constexpr qint32 MaxNameLength = 200;
    static constexpr qint32 MinSeats = 2;
    static constexpr qint32 MaxSeats = 12;
    static constexpr qint32 MaxTables = MaxPlayers / MinSeats;
    static constexpr qint32 DefaultSeats = 9;
    static constexpr qint32 DefaultAllowedDifference = 1;
    // More moves than a tournament of the most players could make: a stored list beyond is no list of ours.
    static constexpr qint32 MaxMoves = 20 * MaxPlayers;

    enum class Problem { None, EmptyName, NameTooLong, NameTaken, TooManyPlayers, NotFound, NoSeats };

    // The name as it is kept: trimmed, its inner runs of white space made one space.
    static QString CleanName(const QString& name);

    // Adds a player who is in. After the draw the player sits at the open table with the fewest players;
    // when every table is full a table is opened, and the balancing moves fill it.
    Problem Add(const QString& name, qint32* id = nullptr);
    // Takes back a player added by mistake, who is still in.
    Problem Remove(qint32 id);
    Problem GiveReBuy(qint32 id);
    Problem GiveAddOn(qint32 id);

    // Seats every player who is in at `tables` tables of Seats(), at random; every table opens again.
    Problem Draw(qint32 tables, QRandomGenerator& random = *QRandomGenerator::system());
    bool IsDrawn() const { return _tables > 0; }

    // The player goes out, at the place after those still in, at the level and game time given. The last
    // player in cannot go out: that one is the winner.
    Problem BustOut(qint32 id, qint32 level, double gameTime);
    // Brings back the player who went out last, at their seat when it is free, else where a late entry
    // would sit. Returns the player, none when nobody is out.
    std::optional<qint32> UndoLastBustOut();

    // The moves still to make, in order; kept up to date after every change.
    const QList<SeatMove>& PendingMoves() const { return _pending; }
    // Makes the first pending move and records it with the level and game time.
    bool ConfirmNextMove(qint32 level, double gameTime);
    // The moves made, in order.
    const QList<SeatMove>& Moves() const { return _moves; }

    const QList<Player>& Players() const { return _players; }
    const Player* Find(qint32 id) const;
    const Player* FindByName(const QString& name) const;
    qint32 PlayersIn() const;
    // The last player in once everyone else is out.
    const Player* Winner() const;
    // The ids of the players out, the first out first.
    const QList<qint32>& BustOuts() const { return _bustOuts; }

    qint32 Tables() const { return _tables; }
    qint32 Seats() const { return _seats; }
    void SetSeats(qint32 seats);
    qint32 AllowedDifference() const { return _allowedDifference; }
    void SetAllowedDifference(qint32 difference);
    const QSet<qint32>& ClosedTables() const { return _closedTables; }
    // The tables in play, in order.
    QList<qint32> OpenTables() const;

    // The whole state as it was kept, for the stored form; checked by the reader.
    struct Stored {
        QList<Player> players;
        QList<qint32> bustOuts;
        QList<SeatMove> moves;
        QSet<qint32> closedTables;
        qint32 tables = 0;
        qint32 seats = DefaultSeats;
        qint32 allowedDifference = DefaultAllowedDifference;
        qint32 nextId = 1;
    };
    Stored Kept() const;
    // None when the state does not hold together (a seat taken twice, a bust-out of nobody...).
    static std::optional<TournamentPlayers> FromKept(const Stored& kept);

private:
    Player* Mutable(qint32 id);
    Problem CheckName(const QString& name) const;
    void SeatLate(Player& player);
    // Tables emptied while the rest hold everyone close; the pending moves are worked out again.
    void Settle();

    QList<Player> _players;
    QList<qint32> _bustOuts;
    QList<SeatMove> _moves;
    QList<SeatMove> _pending;
    QSet<qint32> _closedTables;
    qint32 _tables = 0;
    qint32 _seats = DefaultSeats;
    qint32 _allowedDifference = DefaultAllowedDifference;
    qint32 _nextId = 1;
};

}  // namespace Zelvat
