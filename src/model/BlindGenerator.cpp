#include "model/BlindGenerator.h"

#include <algorithm>
#include <cmath>

namespace Zelvat {

namespace {

constexpr qint64 LargestBlind = 1'000'000'000;
constexpr double Mantissas[] = {1, 1.5, 2, 2.5, 3, 4, 5, 6, 8};

// Every round number from `multipleOf` up to the largest blind that is a multiple of it, ascending.
QList<qint64> RoundMultiples(qint64 multipleOf) {
    QList<qint64> values;
    for (qint64 power = 1; power <= LargestBlind; power *= 10)
        for (double mantissa : Mantissas) {
            const double value = mantissa * static_cast<double>(power);
            const auto whole = static_cast<qint64>(value);
            if (value == static_cast<double>(whole) && whole >= multipleOf && whole <= LargestBlind &&
                whole % multipleOf == 0)
                values.append(whole);
        }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// Big blinds whose half, the small blind, is round and a multiple of the smallest chip as well.
QList<qint64> BigBlinds(qint64 smallestChip) {
    QList<qint64> values;
    for (qint64 small : RoundMultiples(smallestChip))
        if (BlindGenerator::IsRound(2 * small) && 2 * small <= LargestBlind)
            values.append(2 * small);
    return values;
}

// The value nearest to the target by ratio among those above `above`; the first above when none is near.
qint64 Nearest(const QList<qint64>& values, double target, qint64 above) {
    qint64 best = 0;
    double bestDistance = 0;
    for (qint64 value : values) {
        if (value <= above)
            continue;
        const double distance = std::abs(std::log(static_cast<double>(value) / target));
        if (best == 0 || distance < bestDistance) {
            best = value;
            bestDistance = distance;
        }
    }
    return best == 0 && !values.isEmpty() ? values.last() : best;
}

bool HasBreakAfter(const BlindPlan& plan, qint32 level) {
    return plan.breakEveryLevels > 0 && plan.breakMinutes > 0 && (level + 1) % plan.breakEveryLevels == 0;
}

// How many levels are played before the evening is over.
qint32 LevelsInEvening(const BlindPlan& plan, qint32 levelMinutes) {
    qint32 levels = 0;
    qint32 minutes = 0;
    while (minutes + levelMinutes <= plan.eveningMinutes) {
        minutes += levelMinutes;
        if (HasBreakAfter(plan, levels))
            minutes += plan.breakMinutes;
        ++levels;
    }
    return std::max(levels, 1);
}

// The end of the last planned level's play, in minutes from the start.
qint32 PlannedEndMinute(const BlindPlan& plan, qint32 levelMinutes, qint32 plannedLevels) {
    qint32 minutes = 0;
    for (qint32 level = 0; level < plannedLevels; ++level)
        minutes +=
            levelMinutes + (level + 1 < plannedLevels && HasBreakAfter(plan, level) ? plan.breakMinutes : 0);
    return minutes;
}

qint64 Ante(const BlindPlan& plan, qint32 level, qint64 bigBlind, qint64 smallestChip) {
    if (plan.antes == BlindPlan::Antes::None || level + 1 < plan.antesFromLevel)
        return 0;
    if (plan.antes == BlindPlan::Antes::BigBlindAnte)
        return bigBlind;
    return Nearest(RoundMultiples(smallestChip), static_cast<double>(bigBlind) / 8.0, 0);
}

}  // namespace

bool BlindGenerator::IsRound(qint64 value) {
    if (value <= 0)
        return false;
    for (qint64 power = 1; power <= value; power *= 10)
        for (double mantissa : Mantissas)
            if (mantissa * static_cast<double>(power) == static_cast<double>(value))
                return true;
    return false;
}

QList<TournamentLevel> BlindSchedule::Levels() const {
    QList<TournamentLevel> plain;
    for (const PlannedLevel& planned : levels)
        plain.append(planned.level);
    return plain;
}

std::optional<BlindSchedule> BlindGenerator::Generate(const BlindPlan& plan) {
    const QList<Chip>& chips = plan.chips.Chips();
    const qint64 stack = plan.chips.StartingStack();
    if (chips.isEmpty() || stack <= 0 || stack > LargestBlind || plan.players < 2 ||
        plan.players > MaxPlayers || plan.levelMinutes < 1 || plan.eveningMinutes < plan.levelMinutes ||
        plan.eveningMinutes > MaxEveningMinutes || plan.breakMinutes < 0 || plan.breakEveryLevels < 0 ||
        plan.antesFromLevel < 1 || !(plan.startingBigBlindShare > 0 && plan.startingBigBlindShare < 1))
        return std::nullopt;

    const double totalChips = static_cast<double>(stack) * plan.players;
    const QList<qint64> firstBigBlinds = BigBlinds(chips.first().value);
    if (firstBigBlinds.isEmpty())
        return std::nullopt;
    // The schedule is a walk up the round big blinds, from about the starting share of the stack to where
    // the last two players would hold the average aimed at, in steps as even as the levels allow.
    const qsizetype first = firstBigBlinds.indexOf(
        Nearest(firstBigBlinds, static_cast<double>(stack) * plan.startingBigBlindShare, 0));
    const qsizetype last = std::max(
        first, firstBigBlinds.indexOf(Nearest(firstBigBlinds, totalChips / (2 * EndAverageBigBlinds), 0)));
    // Over a long evening there may be fewer round big blinds on the way than levels. A few short, and the
    // plan ends that many levels early (the extra levels carry on after it); many short, and the levels get
    // longer, so that the blinds still rise at each one.
    const auto roundSteps = static_cast<qint32>(last - first + 1);
    qint32 levelMinutes = plan.levelMinutes;
    while (LevelsInEvening(plan, levelMinutes) * 4 > roundSteps * 5 && levelMinutes < plan.eveningMinutes)
        levelMinutes += levelMinutes < 5 ? 1 : 5;
    const qint32 plannedLevels = std::min(LevelsInEvening(plan, levelMinutes), roundSteps);
    const double step = plannedLevels > 1 ? static_cast<double>(last - first) / (plannedLevels - 1) : 1.0;

    BlindSchedule schedule;
    schedule.levelMinutes = levelMinutes;
    schedule.plannedEndMinute = PlannedEndMinute(plan, levelMinutes, plannedLevels);
    const double plannedEnd = schedule.plannedEndMinute;
    QList<qint64> walk;
    for (qint32 level = 0; level < plannedLevels + OvertimeLevels; ++level) {
        const auto index =
            static_cast<qsizetype>(std::lround(static_cast<double>(first) + std::max(step, 1.0) * level));
        if (index >= firstBigBlinds.size())
            break;
        walk.append(firstBigBlinds[index]);
    }
    // A denomination leaves at a break once no later blind needs it: every later small blind is a multiple
    // of the next larger chip.
    const auto laterBlindsAreMultiplesOf = [&](qsizetype level, qint64 chip) {
        return std::all_of(walk.cbegin() + level + 1, walk.cend(),
                           [&](qint64 bigBlind) { return bigBlind / 2 % chip == 0; });
    };
    qsizetype smallest = 0;
    qint32 minute = 0;
    for (qsizetype level = 0; level < walk.size(); ++level) {
        PlannedLevel next;
        next.level.BigBlind = static_cast<qint32>(walk[level]);
        next.level.SmallBlind = static_cast<qint32>(walk[level] / 2);
        next.level.Ante =
            static_cast<qint32>(Ante(plan, static_cast<qint32>(level), walk[level], chips[smallest].value));
        next.level.Duration = levelMinutes;
        next.level.Break = HasBreakAfter(plan, static_cast<qint32>(level)) ? plan.breakMinutes : 0;
        minute += levelMinutes;
        const double played = std::min(1.0, static_cast<double>(minute) / plannedEnd);
        const double playersLeft = plan.players - (plan.players - 2) * played;
        next.averageBigBlinds = totalChips / playersLeft / static_cast<double>(walk[level]);
        next.overtime = level >= plannedLevels;
        minute += next.level.Break;
        next.endMinute = minute;
        schedule.levels.append(next);
        while (next.level.Break > 0 && level + 1 < walk.size() && smallest + 1 < chips.size() &&
               laterBlindsAreMultiplesOf(level, chips[smallest + 1].value))
            ++smallest;
    }
    return schedule;
}

}  // namespace Zelvat
