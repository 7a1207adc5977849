#pragma once

#include <QtGlobal>

namespace Zelvat {

// One level of the blind schedule. Duration and Break are whole minutes; a Break of 0 or less is no break.
struct TournamentLevel {
    qint32 SmallBlind = 0;
    qint32 BigBlind = 0;
    qint32 Ante = 0;
    qint32 Duration = 0;
    qint32 Break = 0;

    bool operator==(const TournamentLevel&) const = default;
};

}  // namespace Zelvat
