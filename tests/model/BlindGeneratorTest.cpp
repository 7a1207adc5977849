/*
 * Checks the blind schedules generated from a plan, and the chip sets the plans are made of. A
 * broad sweep runs each generated schedule through ExpectSound, which holds the rules that do not
 * depend on the plan's numbers. The tests after it fix one known evening, the choices of ante, and
 * the plans and chip sets that must be refused.
 */
#include "model/BlindGenerator.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {

// Builds a set from pairs of value and count. The colour and the empty string are the same for all
// chips, since these tests look at values and counts only. The pairs must form a valid set, for
// value() is called without a check.
ChipSet Chips(const QList<std::pair<qint32, qint32>>& valuesAndCounts) {
    QList<Chip> chips;
    for (const auto& [value, count] : valuesAndCounts)
        chips.append({value, Qt::white, QString(), count});
    return ChipSet::From(chips).value();
}

// The starting stack adds up to 8 x 25 + 8 x 100 + 4 x 500 + 1 x 1000 = 4000, the figure expected
// further down.
const ChipSet HomeSet = Chips({{25, 8}, {100, 8}, {500, 4}, {1000, 1}});

std::string Describe(const BlindPlan& plan, qsizetype chipSet) {
    return "set " + std::to_string(chipSet) + ", " + std::to_string(plan.players) + " players, " +
           std::to_string(plan.eveningMinutes) + " min";
}

// What every generated schedule must be, whatever was asked.
void ExpectSound(const BlindPlan& plan, const BlindSchedule& schedule, const std::string& name) {
    const QList<TournamentLevel> levels = schedule.Levels();
    ASSERT_GE(levels.size(), 1) << name;
    const QList<ColourUp> colourUps = plan.chips.ColourUps(levels);
    // Index of the lowest chip still in play. It relies on the chips being sorted by rising value
    // and moves up by one with each colour-up.
    qsizetype smallest = 0;
    qsizetype planned = 0;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const TournamentLevel& level = levels[i];
        // Blinds and antes must be payable with this chip: once the 25s are gone from the home
        // set, amounts have to be multiples of 100.
        const qint32 chip = plan.chips.Chips()[smallest].value;
        for (qint32 blind : {level.SmallBlind, level.BigBlind})
            EXPECT_TRUE(BlindGenerator::IsRound(blind) && blind % chip == 0)
                << name << ", level " << i + 1 << ": " << blind;
        if (level.Ante != 0) {
            EXPECT_TRUE(BlindGenerator::IsRound(level.Ante) && level.Ante % chip == 0)
                << name << ", level " << i + 1;
        }
        EXPECT_EQ(level.SmallBlind * 2, level.BigBlind) << name;
        if (i > 0) {
            EXPECT_GT(level.BigBlind, levels[i - 1].BigBlind) << name << ", level " << i + 1;
        }
        // Levels count from 1 here: with a break every 4 levels, the indexes 3 and 7 carry one.
        // breakEveryLevels must not be zero in a plan given to this function, as it is the
        // divisor.
        const bool breakAsked = (i + 1) % plan.breakEveryLevels == 0;
        EXPECT_EQ(level.Break, breakAsked ? plan.breakMinutes : 0) << name << ", level " << i + 1;
        // Comes after the checks of this level, because a chip that leaves after level i is still
        // in play during it. The loop lets several chips leave at the same break.
        while (smallest < colourUps.size() && colourUps[smallest].afterLevel == i)
            ++smallest;
        // Ends as the last level that is not overtime. The average stack is measured there, as
        // overtime levels lie beyond the planned end.
        if (!schedule.levels[i].overtime)
            planned = i;
    }
    const double endAverage = schedule.levels[planned].averageBigBlinds;
    EXPECT_GE(endAverage, 10.0) << name;
    EXPECT_LE(endAverage, 20.0) << name;
    EXPECT_LE(schedule.plannedEndMinute, plan.eveningMinutes) << name;
}

}  // namespace

TEST(BlindGenerator, EverySchedulesBlindsRiseInRoundNumbersToTheEveningsEnd) {
    const QList<ChipSet> sets{HomeSet, Chips({{5, 10}, {25, 10}, {100, 5}}),
                              Chips({{1, 20}, {5, 16}, {25, 4}}),
                              Chips({{100, 10}, {500, 8}, {1000, 5}, {5000, 2}}), Chips({{1000, 30}})};
    // Five sets, six numbers of players and seven lengths make 210 plans. The name given by
    // Describe tells which one failed.
    for (qsizetype s = 0; s < sets.size(); ++s)
        for (qint32 players : {4, 9, 12, 23, 50, 100})
            for (qint32 hours : {1, 2, 3, 4, 6, 8, 12}) {
                BlindPlan plan;
                plan.chips = sets[s];
                plan.players = players;
                plan.eveningMinutes = hours * 60;
                // Short evenings get shorter levels: one hour has room for five levels of 12
                // minutes, but only three of 20.
                plan.levelMinutes = hours <= 2 ? 12 : 20;
                plan.breakEveryLevels = 4;
                plan.breakMinutes = 10;
                plan.antes = BlindPlan::Antes::FromLevel;
                plan.antesFromLevel = 5;
                const std::optional<BlindSchedule> schedule = BlindGenerator::Generate(plan);
                // Stops the whole test at the first refused plan, so the schedule can be
                // dereferenced on the next line.
                ASSERT_TRUE(schedule) << Describe(plan, s);
                ExpectSound(plan, *schedule, Describe(plan, s));
            }
}

TEST(BlindGenerator, TwelvePlayersForFourHoursWithTheHomeSet) {
    BlindPlan plan;
    plan.chips = HomeSet;
    plan.players = 12;
    plan.eveningMinutes = 240;
    plan.levelMinutes = 20;
    plan.breakEveryLevels = 4;
    plan.breakMinutes = 10;
    const BlindSchedule schedule = BlindGenerator::Generate(plan).value();
    EXPECT_EQ(HomeSet.StartingStack(), 4000);
    // The first level uses the smallest chip as its small blind, 25, and the stack of 4000 is then
    // worth 80 big blinds.
    EXPECT_EQ(schedule.levels.first().level, (TournamentLevel{25, 50, 0, 20, 0}));
    // The 25s leave at a break once the blinds are in hundreds.
    const QList<ColourUp> colourUps = HomeSet.ColourUps(schedule.Levels());
    ASSERT_FALSE(colourUps.isEmpty());
    EXPECT_EQ(colourUps.first().chip.value, 25);
    // afterLevel is an index into the levels, counted from 0. The level it points at must carry a
    // break, during which the chips can be exchanged.
    EXPECT_GT(schedule.Levels()[colourUps.first().afterLevel].Break, 0);
}

TEST(BlindGenerator, AntesFollowTheChoice) {
    BlindPlan plan;
    plan.chips = HomeSet;
    plan.antesFromLevel = 3;
    for (const auto antes :
         {BlindPlan::Antes::None, BlindPlan::Antes::FromLevel, BlindPlan::Antes::BigBlindAnte}) {
        plan.antes = antes;
        const QList<TournamentLevel> levels = BlindGenerator::Generate(plan).value().Levels();
        for (qsizetype i = 0; i < levels.size(); ++i) {
            // antesFromLevel counts from 1, so 3 means that the indexes 0 and 1 have no ante. The
            // big blind ante waits for that level too.
            if (antes == BlindPlan::Antes::None || i < 2) {
                EXPECT_EQ(levels[i].Ante, 0);
            } else if (antes == BlindPlan::Antes::BigBlindAnte) {
                EXPECT_EQ(levels[i].Ante, levels[i].BigBlind);
            } else {
                // The exact ante is left open, within bounds: above zero and no higher than the
                // small blind.
                EXPECT_TRUE(levels[i].Ante > 0 && levels[i].Ante <= levels[i].SmallBlind);
            }
        }
    }
}

TEST(BlindGenerator, RefusesAPlanItCannotMeet) {
    BlindPlan plan;
    plan.chips = HomeSet;
    const auto refused = [](BlindPlan changed) { return !BlindGenerator::Generate(changed).has_value(); };
    // The unchanged plan must be accepted first. Each plan below differs from it in one field, so
    // a refusal can only be due to that field.
    EXPECT_FALSE(refused(plan));
    EXPECT_TRUE(refused([&] {
        BlindPlan p = plan;
        p.chips = ChipSet();
        return p;
    }()));
    EXPECT_TRUE(refused([&] {
        BlindPlan p = plan;
        p.players = 1;
        return p;
    }()));
    EXPECT_TRUE(refused([&] {
        BlindPlan p = plan;
        p.levelMinutes = 0;
        return p;
    }()));
    EXPECT_TRUE(refused([&] {
        BlindPlan p = plan;
        p.eveningMinutes = 5;
        return p;
    }()));
}

TEST(ChipSet, ReadsOnlyASetOfDistinctDenominations) {
    // Given with the 100 first, the set still starts with 25: From sorts by value, which the
    // search for the smallest chip depends on.
    EXPECT_EQ(Chips({{100, 9}, {25, 8}}).Chips().first().value, 25);
    EXPECT_FALSE(ChipSet::From({}));
    // The value alone makes a chip distinct; another colour and count do not save the second 25.
    EXPECT_FALSE(ChipSet::From({{25, Qt::white, {}, 1}, {25, Qt::red, {}, 2}}));
    EXPECT_FALSE(ChipSet::From({{0, Qt::white, {}, 1}}));
    EXPECT_FALSE(ChipSet::From({{25, Qt::white, {}, -1}}));
}
