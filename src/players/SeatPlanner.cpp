/*
 * Works out seats and moves without touching the caller's players. The draw needs only counts and
 * a random source, while late entries and move plans start from a scratch map of the open tables,
 * built from the players still in. Planning plays each move out on that map before choosing the
 * next, so the returned moves are right only when made in their order.
 */
#include "players/SeatPlanner.h"

#include <QMap>
#include <algorithm>

namespace Zelvat {

namespace {

template <class T>
void Shuffle(QList<T>& items, QRandomGenerator& random) {
    // Each item from the last down swaps with one at 0 to i, itself included. bounded() excludes
    // its upper limit, hence i + 1.
    for (qsizetype i = items.size() - 1; i > 0; --i)
        items.swapItemsAt(i, static_cast<qsizetype>(random.bounded(static_cast<quint32>(i + 1))));
}

// The seats taken at each open table, by the players still in: the table's players by their seat.
class Tables {
public:
    Tables(const QList<Player>& players, qint32 tables, qint32 seats, const QSet<qint32>& closed)
        : _seats(seats) {
        // An open table gets an entry even with nobody at it, so it counts as open and can be
        // picked as the emptiest. Players at a closed table find no entry and are left out.
        for (qint32 table = 1; table <= tables; ++table) {
            if (!closed.contains(table))
                _taken.insert(table, {});
        }
        for (const Player& player : players) {
            if (player.IsIn() && player.IsSeated() && _taken.contains(player.table))
                _taken[player.table].insert(player.seat, player.id);
        }
    }

    qsizetype OpenCount() const { return _taken.size(); }
    qsizetype PlayersAt(qint32 table) const { return _taken.value(table).size(); }
    qsizetype PlayersIn() const {
        qsizetype count = 0;
        for (const QMap<qint32, qint32>& seats : _taken)
            count += seats.size();
        return count;
    }

    // The open table with the fewest players: the lowest numbered, or the highest when `highest`.
    qint32 Fewest(bool highest, qint32 except = 0) const {
        // Tables count from 1, so 0 can mean "none found yet" here and "exclude nothing" in
        // `except`.
        qint32 found = 0;
        for (auto table = _taken.cbegin(); table != _taken.cend(); ++table) {
            if (table.key() == except)
                continue;
            // The map runs in ascending table number, so a strict comparison keeps the lowest of
            // equals; `highest` lets a later equal replace it.
            if (found == 0 || table->size() < PlayersAt(found) ||
                (highest && table->size() == PlayersAt(found)))
                found = table.key();
        }
        return found;
    }
    // The open table with the most players, the lowest numbered of those.
    qint32 Most() const {
        qint32 found = 0;
        for (auto table = _taken.cbegin(); table != _taken.cend(); ++table) {
            if (found == 0 || table->size() > PlayersAt(found))
                found = table.key();
        }
        return found;
    }
    std::optional<qint32> FreeSeat(qint32 table) const {
        const QMap<qint32, qint32> seats = _taken.value(table);
        for (qint32 seat = 1; seat <= _seats; ++seat) {
            if (!seats.contains(seat))
                return seat;
        }
        return std::nullopt;
    }
    QList<std::pair<qint32, qint32>> SeatsAt(qint32 table) const {  // seat, player
        QList<std::pair<qint32, qint32>> seats;
        const QMap<qint32, qint32> taken = _taken.value(table);
        for (auto seat = taken.cbegin(); seat != taken.cend(); ++seat)
            seats.append({seat.key(), *seat});
        return seats;
    }

    // The target table must have a free seat, as the result of FreeSeat is used unchecked. Plan
    // sees to that: a table breaks only when the others can hold everyone, and a balancing move
    // goes to a table with fewer players.
    SeatMove Move(qint32 fromTable, qint32 fromSeat, qint32 toTable, bool tableBreaks) {
        const qint32 toSeat = *FreeSeat(toTable);
        const qint32 player = _taken[fromTable].take(fromSeat);
        _taken[toTable].insert(toSeat, player);
        return SeatMove{player, fromTable, fromSeat, toTable, toSeat, tableBreaks};
    }
    void Close(qint32 table) { _taken.remove(table); }

private:
    qint32 _seats;
    QMap<qint32, QMap<qint32, qint32>> _taken;
};

}  // namespace

qint32 SeatPlanner::SuggestedTables(qint32 players, qint32 seats) {
    if (seats < 1)
        return 1;
    // Division rounded up: 23 players at 10 seats give (23 + 9) / 10 = 3 tables. No players give
    // 0, raised to 1.
    return std::max<qint32>(1, (players + seats - 1) / seats);
}

std::optional<QList<SeatPlanner::Position>> SeatPlanner::Draw(qint32 players, qint32 tables, qint32 seats,
                                                              QRandomGenerator& random) {
    // The product is taken in 64 bits, so large table and seat counts cannot overflow it.
    if (players < 0 || tables < 1 || seats < 1 || static_cast<qint64>(tables) * seats < players)
        return std::nullopt;
    // Which tables take one player more, then which of its seats each table uses.
    QList<qint32> order;
    for (qint32 table = 1; table <= tables; ++table)
        order.append(table);
    Shuffle(order, random);
    QList<Position> positions;
    for (qint32 rank = 0; rank < tables; ++rank) {
        // 23 players at 3 tables make 7 each with 2 left over, so ranks 0 and 1 take 8 and rank 2
        // takes 7. The shuffled order decides which tables those are.
        const qint32 count = players / tables + (rank < players % tables ? 1 : 0);
        QList<qint32> seatNumbers;
        for (qint32 seat = 1; seat <= seats; ++seat)
            seatNumbers.append(seat);
        Shuffle(seatNumbers, random);
        for (qint32 i = 0; i < count; ++i)
            positions.append({order[rank], seatNumbers[i]});
    }
    // Who sits where.
    Shuffle(positions, random);
    return positions;
}

std::optional<SeatPlanner::Position> SeatPlanner::SeatForLateEntry(const QList<Player>& players,
                                                                   qint32 tables, qint32 seats,
                                                                   const QSet<qint32>& closedTables) {
    const Tables open(players, tables, seats, closedTables);
    if (open.OpenCount() == 0)
        return std::nullopt;
    // When the table with the fewest players is full, so are the others, so one look is enough.
    const qint32 table = open.Fewest(false);
    if (const std::optional<qint32> seat = open.FreeSeat(table))
        return Position{table, *seat};
    return std::nullopt;
}

QList<SeatMove> SeatPlanner::Plan(const QList<Player>& players, qint32 tables, qint32 seats,
                                  const QSet<qint32>& closedTables, qint32 allowedDifference) {
    Tables open(players, tables, seats, closedTables);
    QList<SeatMove> moves;
    // With 0 allowed, tables of 8 and 7 would swap to 7 and 8 and back without end.
    const qint32 allowed = std::max<qint32>(1, allowedDifference);
    // Every step either closes a table or narrows the gap between two, so the loop ends.
    for (;;) {
        // Breaking comes before balancing, so no move is spent on evening out a table about to go.
        // With 9 seats and 3 tables, 18 players fit at 2 and one table breaks; 19 do not.
        if (open.OpenCount() >= 2 && open.PlayersIn() <= (open.OpenCount() - 1) * seats) {
            const qint32 breaking = open.Fewest(true);
            // SeatsAt returns a copy, so Move may empty the table during the loop. The target is
            // chosen afresh for each player, which spreads them out.
            for (const auto& [seat, player] : open.SeatsAt(breaking))
                moves.append(open.Move(breaking, seat, open.Fewest(false, breaking), true));
            open.Close(breaking);
            continue;
        }
        if (open.OpenCount() < 2)
            break;
        const qint32 most = open.Most();
        const qint32 fewest = open.Fewest(false);
        // With 1 allowed, tables of 9 and 6 become 8 and 7 after one move, and the loop stops.
        if (open.PlayersAt(most) - open.PlayersAt(fewest) <= allowed)
            break;
        // The player in the highest seat of the fullest table moves.
        moves.append(open.Move(most, open.SeatsAt(most).last().first, fewest, false));
    }
    return moves;
}

}  // namespace Zelvat
