#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <optional>
#include <utility>

#include "players/Player.h"
#include "players/SeatMove.h"

namespace Zelvat {

// The arithmetic of seats, with no state of its own: the draw, where a late entry sits, and the moves that
// keep the tables balanced and break the tables no longer needed. Tables and seats count from 1.
class SeatPlanner {
public:
    using Position = std::pair<qint32, qint32>;  // table, seat

    // The fewest tables of `seats` seats that hold `players`; at least one.
    static qint32 SuggestedTables(qint32 players, qint32 seats);

    // A seat for each of `players` players at `tables` tables of `seats`, at random from `random`: every
    // position once, and the tables' counts within one of each other. None when they do not fit.
    static std::optional<QList<Position>> Draw(qint32 players, qint32 tables, qint32 seats,
                                               QRandomGenerator& random);

    // A free seat at the open table with the fewest players (the lowest numbered of those, and its
    // lowest free seat); none when every open table is full. `players` may hold players who are out.
    static std::optional<Position> SeatForLateEntry(const QList<Player>& players, qint32 tables, qint32 seats,
                                                    const QSet<qint32>& closedTables);

    // The moves to make, in order: while the players still in fit at one table fewer, the smallest table
    // breaks up, each of its players going to the table then with the fewest; then, while two tables differ
    // by more than `allowedDifference`, a player goes from the table with the most to a free seat at the
    // one with the fewest. Once they are made, no open table could be spared and no two differ by more.
    static QList<SeatMove> Plan(const QList<Player>& players, qint32 tables, qint32 seats,
                                const QSet<qint32>& closedTables, qint32 allowedDifference);
};

}  // namespace Zelvat
