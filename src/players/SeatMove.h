#pragma once

#include <QtGlobal>

namespace Zelvat {

// A player taken from one seat to another: to balance the tables, or because their table breaks up.
struct SeatMove {
    qint32 playerId = 0;
    qint32 fromTable = 0;
    qint32 fromSeat = 0;
    qint32 toTable = 0;
    qint32 toSeat = 0;
    bool tableBreaks = false;
    // When the move was made (a recorded move); 0 for a move still to be made.
    qint32 level = 0;
    double gameTime = 0;

    bool operator==(const SeatMove&) const = default;
};

}  // namespace Zelvat
