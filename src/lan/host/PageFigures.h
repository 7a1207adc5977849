#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <optional>

#include "model/RunningTournamentData.h"

namespace Zelvat {

class Tournament;

// What the browser view's page shows for a running state of the host's clock, computed by the host's own
// rules (the clock's level and times, the board's sums and prizes, the level displays' countdown and
// the shown number forms), so that the page only lays it out. A JSON object:
//   name, level ("3"), playing, onBreak,
//   current, next: the level displays (null outside the schedule): blinds ("10/20"), ante ("5", "-", or
//     null when a zero ante is hidden), time (HH:MM:SS left in the level, or in its break while it runs),
//     left and length (whole seconds of that time and of the level or break), fill (the draining bar as
//     the clock draws it: 1 full, 0 empty), onBreak,
//   timeToBreak, gameTime (HH:MM:SS), players ("7/10"), entries, reBuys, addOns, totalChips, averageStack,
//   prizePool, prizes (first place first; empty when no place is paid): all texts;
//   standings: null while the tournament plays on, then its places as {place, name, prize} texts.
//   structure, only while there is something to tell: notices (the clock's texts of the re-buy and add-on
//     periods and the colour-ups, in the host's language), reBuysClosed.
class PageFigures {
public:
    // The figures of the current tournament of the tournament store; none without one.
    static std::optional<QJsonObject> Compute(const RunningTournamentData& data);

    // One level display: the level `index` at a game time; null when the schedule has no such level.
    static QJsonValue LevelShown(const Tournament& tournament, qint32 index, float gameTime);

private:
    static std::optional<QJsonObject> Figures(const RunningTournamentData& data);
};

}  // namespace Zelvat
