#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

#include "model/ChipSet.h"
#include "model/TournamentLevel.h"

namespace Zelvat {

// What the director asks of a blind schedule.
struct BlindPlan {
    enum class Antes { None, FromLevel, BigBlindAnte };

    qint32 players = 10;
    qint32 eveningMinutes = 240;
    qint32 levelMinutes = 20;
    // A break after every this many levels; 0 for none.
    qint32 breakEveryLevels = 4;
    qint32 breakMinutes = 10;
    Antes antes = Antes::None;
    // From 1: the first level with an ante.
    qint32 antesFromLevel = 1;
    ChipSet chips;
    // The first big blind as a share of the starting stack.
    double startingBigBlindShare = 0.01;
};

// One level of a generated schedule, with what the preview shows of it.
struct PlannedLevel {
    TournamentLevel level;
    // Minutes from the start to the end of the level and its break.
    qint32 endMinute = 0;
    // The average stack in big blinds if players leave evenly, from all of them at the start to two at the
    // planned end.
    double averageBigBlinds = 0;
    // After the planned end: levels for a game that runs long.
    bool overtime = false;
};

struct BlindSchedule {
    QList<PlannedLevel> levels;
    qint32 plannedEndMinute = 0;
    // The level length used: longer than asked when the blinds could not otherwise rise at every level
    // in round numbers over so long an evening.
    qint32 levelMinutes = 0;

    QList<TournamentLevel> Levels() const;
};

// Writes a blind schedule from the chips and the time: the big blind grows about geometrically from about
// a hundredth of the stack so that, at the planned end, two players left would hold about 14 big blinds
// each (between 10 and 20 after rounding). Every blind and ante is a round number a dealer would use (1,
// 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a power of ten) and a multiple of the smallest chip still in play; the
// small blind is half the big one; no level falls or repeats; a denomination leaves at a break once the
// blinds outgrow it.
class BlindGenerator {
public:
    static constexpr qint32 MaxPlayers = 1000;
    static constexpr qint32 MaxEveningMinutes = 24 * 60;
    static constexpr qint32 OvertimeLevels = 4;
    // The average stack, in big blinds, aimed at for the last two players at the planned end.
    static constexpr double EndAverageBigBlinds = 14.142135623730951;

    // None when the plan cannot be met: no chips, fewer than two players, a level or evening of no length.
    static std::optional<BlindSchedule> Generate(const BlindPlan& plan);

    // Round numbers: 1, 1.5, 2, 2.5, 3, 4, 5, 6, 8 times a power of ten.
    static bool IsRound(qint64 value);
};

}  // namespace Zelvat
