#pragma once

#include "model/RunningTournamentData.h"
#include "model/Tournament.h"

namespace Zelvat {

// What a host sends, brought within what the viewer's clock can show before anything uses it: a level
// inside the schedule (a level past the last shows the last), a game time that is a finite number of
// seconds from zero, and counts from zero to MaxCount. A host that sends anything else cannot make the
// viewer overflow or lose its panels.
class ReceivedState {
public:
    static constexpr qint32 MaxCount = 1000000;
    // Ten years of seconds: far beyond any evening, well inside what a float and the clock's sums hold.
    static constexpr float MaxGameTime = 315360000.0F;

    // `schedule` is the tournament the viewer has, if any.
    static RunningTournamentData Clamped(RunningTournamentData data, const Tournament* schedule);
    static void ClampCounts(Tournament& tournament);
};

}  // namespace Zelvat
