#pragma once

#include <QtGlobal>

namespace Zelvat {

// The running state of the clock: the level played (index into Levels, from 0), the game time in seconds
// since the start (breaks included) and whether the clock runs.
struct RunningTournamentData {
    qint32 currentLevel = 0;
    float gameTime = 0;
    bool isPlaying = false;

    bool operator==(const RunningTournamentData&) const = default;
};

}  // namespace Zelvat
