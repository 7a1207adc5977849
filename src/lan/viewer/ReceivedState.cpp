/*
 * Brings a host's numbers into range before the viewer uses them, replacing bad values instead of
 * refusing the message.
 */
#include "lan/viewer/ReceivedState.h"

#include <algorithm>
#include <cmath>

namespace Zelvat {

RunningTournamentData ReceivedState::Clamped(RunningTournamentData data, const Tournament* schedule) {
    // With 10 levels, a received level 12 becomes 9; a schedule without levels gives 0.
    const qint32 lastLevel = schedule != nullptr ? std::max(schedule->LevelCount() - 1, 0) : MaxCount;
    data.currentLevel = std::clamp(data.currentLevel, 0, lastLevel);
    // Clamping alone would let NaN through.
    data.gameTime = std::isfinite(data.gameTime) ? std::clamp(data.gameTime, 0.0F, MaxGameTime) : 0.0F;
    return data;
}

void ReceivedState::ClampCounts(Tournament& tournament) {
    for (qint32* count :
         {&tournament.NbEntries, &tournament.NbPlayers, &tournament.NbReBuys, &tournament.NbAddOns})
        *count = std::clamp(*count, 0, MaxCount);
}

}  // namespace Zelvat
