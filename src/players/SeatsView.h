#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "players/TournamentPlayers.h"

namespace Zelvat {

// What the viewers and the players' phones are shown of the players, so that each finds their seat:
// who sits where, the moves to make and the latest moves made, as a JSON object:
// {"version": 1, "playersIn": 21, "entries": 23,
//  "seats": [{"name": "Ann", "table": 1, "seat": 4}, ...],                       by name
//  "moves": [{"name": "Bob", "from": [3, 2], "to": [1, 7], "tableBreaks": false}, ...],   to make
//  "recent": [...the same, the latest made last...]}
// Read from the network, so every count and size is checked.
class SeatsView {
public:
    // Published on the host's bus whenever its players, seats or moves change.
    static inline const QString ChangedEvent = QStringLiteral("players_updated");
    struct Seat {
        QString name;
        qint32 table = 0;
        qint32 seat = 0;
    };
    struct Move {
        QString name;
        qint32 fromTable = 0;
        qint32 fromSeat = 0;
        qint32 toTable = 0;
        qint32 toSeat = 0;
        bool tableBreaks = false;
    };

    qint32 playersIn = 0;
    qint32 entries = 0;
    QList<Seat> seats;
    QList<Move> moves;
    QList<Move> recent;

    // How many of the moves made are shown.
    static constexpr qsizetype RecentMoves = 5;

    static SeatsView Of(const TournamentPlayers& players);
    QJsonObject Json() const;
    // None for anything that is not such an object within the limits.
    static std::optional<SeatsView> Read(const QJsonObject& json);

    // The seats whose name holds `typed`, ignoring case; all of them for nothing typed.
    QList<Seat> Find(const QString& typed) const;
};

}  // namespace Zelvat
