/*
 * Checks the tournament record on its own, without the store: its defaults, the timing worked out
 * from its levels, the editing of the level list, and copying and restarting. Level durations and
 * breaks are in minutes, while the computed times are in seconds. Levels is optional, and the
 * tests keep three cases apart: a filled list, an empty list, and none at all, which makes the
 * timing calls throw. Level numbers count from 0, and for a schedule of n levels some calls also
 * accept n, the moment it ends.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "model/Tournament.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// Times are in seconds from the start. endOfPlay leaves out the level's own break, and nextBreak
// is the start of the first break at or after the level, or the end of the schedule when none is
// left. Level 2 ends play at 3600 and has a 5 minute break, so level 3 starts at 3900.
struct LevelTimes {
    qint32 level, start, endOfPlay, nextBreak;
};

// The default schedule's times, computed by hand from its durations and breaks.
constexpr LevelTimes DefaultTimes[] = {
    {0, 0, 1200, 3600},        {1, 1200, 2400, 3600},     {2, 2400, 3600, 3600},
    {3, 3900, 5100, 7500},     {4, 5100, 6300, 7500},     {5, 6300, 7500, 7500},
    {6, 8100, 9000, 11700},    {7, 9000, 9900, 11700},    {8, 9900, 10800, 11700},
    {9, 10800, 11700, 11700},  {10, 12000, 12900, 15600}, {11, 12900, 13800, 15600},
    {12, 13800, 14700, 15600}, {13, 14700, 15600, 15600}, {14, 15900, 16800, 19500},
    {15, 16800, 17700, 19500}, {16, 17700, 18600, 19500}, {17, 18600, 19500, 19500},
    {18, 19800, 20700, 25200}, {19, 20700, 21600, 25200}, {20, 21600, 25200, 25200},
};

Tournament WithLevels(QList<TournamentLevel> levels) {
    Tournament tournament;
    tournament.Levels = std::move(levels);
    return tournament;
}

}  // namespace

TEST(Tournament, DefaultHasTheStandardDefinitionAndANewIdEachTime) {
    const Tournament first = Tournament::CreateDefault();
    const Tournament second = Tournament::CreateDefault();

    ASSERT_TRUE(first.Id.has_value());
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"_s)
                    .match(*first.Id)
                    .hasMatch());
    EXPECT_NE(first.Id, second.Id);
    Tournament sameId = second;
    // With the ids made equal the two records must match, which shows that the id is the only
    // difference.
    sameId.Id = first.Id;
    EXPECT_EQ(sameId, first);

    EXPECT_FALSE(first.Name.has_value());
    EXPECT_EQ(first.BuyInPrice, 200);
    EXPECT_EQ(first.ReBuyPrice, 200);
    EXPECT_EQ(first.AddOnPrice, 100);
    EXPECT_EQ(first.NbBuyInChips, 2000);
    EXPECT_EQ(first.NbReBuyChips, 2000);
    EXPECT_EQ(first.NbAddOnChips, 1000);
    EXPECT_EQ(first.ExtraCash + first.NbAddOns + first.NbReBuys + first.NbEntries + first.NbPlayers, 0);
    EXPECT_EQ(first.PayOutPercentages, (QList<float>{50, 30, 20}));
    EXPECT_EQ(first.LastSavedTime, 0);
    EXPECT_FALSE(first.HideAnteIfZero);
    ASSERT_EQ(first.LevelCount(), 21);
    EXPECT_EQ(first.Levels->at(15), (TournamentLevel{2500, 5000, 0, 15, 0}));
    EXPECT_EQ(first.Levels->at(16), (TournamentLevel{3000, 6000, 0, 15, 0}));
    EXPECT_EQ(first.Levels->at(17), (TournamentLevel{4000, 8000, 0, 15, 5}));
    EXPECT_EQ(first.Levels->at(20), (TournamentLevel{8000, 16000, 0, 60, 0}));
}

// Rows 16 to 19 went back from 2500/5000 to 1000/2000: blinds that fall in the middle of a tournament.
TEST(Tournament, DefaultBlindsFallInTheMiddleOfTheTournament) {
    const Tournament tournament = Tournament::CreateDefault();
    // Starts at 1 so that each level has one before it to compare with; an equal or lower small
    // blind at any step fails.
    for (qint32 level = 1; level < tournament.LevelCount(); ++level) {
        EXPECT_GT(tournament.Levels->at(level).SmallBlind, tournament.Levels->at(level - 1).SmallBlind)
            << level;
        EXPECT_EQ(tournament.Levels->at(level).BigBlind, 2 * tournament.Levels->at(level).SmallBlind)
            << level;
    }
}

TEST(Tournament, DefaultScheduleTimesFollowDurationsAndBreaks) {
    const Tournament tournament = Tournament::CreateDefault();
    for (const LevelTimes& row : DefaultTimes) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(tournament.CalculateStartTimeInSeconds(row.level), row.start);
        EXPECT_EQ(tournament.CalculateEndTimeInSeconds(row.level), row.endOfPlay);
        EXPECT_EQ(tournament.CalculateNextBreakTimeInSeconds(row.level), row.nextBreak);
    }
    // Level n is the end of the schedule; a negative level starts at 0.
    EXPECT_EQ(tournament.CalculateStartTimeInSeconds(21), 25200);
    EXPECT_EQ(tournament.CalculateNextBreakTimeInSeconds(21), 25200);
    EXPECT_EQ(tournament.CalculateStartTimeInSeconds(-3), 0);
}

TEST(Tournament, LevelForTimeIsTheLevelPlayedOrAboutToBe) {
    Tournament tournament = Tournament::CreateDefault();
    // A break counts towards the level after it: play of level 2 stops at 3600, so 3600 to 3899
    // already give 3. Negative times, times from 25200 on and NaN give 0.
    const struct {
        float time;
        qint32 level;
    } cases[] = {
        {-5, 0},      {0, 0},     {1199.9F, 0}, {1200, 1},
        {3599.9F, 2}, {3600, 3},  {3899, 3},    {3900, 3},
        {25199, 20},  {25200, 0}, {1e9F, 0},    {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.time);
        EXPECT_EQ(tournament.GetLevelForTime(row.time), row.level);
        tournament.LastSavedTime = row.time;
        EXPECT_EQ(tournament.LastSavedLevel(), row.level);
    }
    EXPECT_EQ(WithLevels({}).GetLevelForTime(10), 0);
}

TEST(Tournament, BreaksOfZeroOrLessAreNoBreaksButNegativeOnesShortenLaterStarts) {
    const Tournament tournament = WithLevels({{1, 2, 0, 10, -5}, {2, 4, 0, 10, 0}, {4, 8, 0, 10, 3}});
    // The negative break is added as it stands: 600 - 300 = 300.
    EXPECT_EQ(tournament.CalculateStartTimeInSeconds(1), 300);
    // Only play is counted up to the first positive break, 3 x 600 = 1800, so the -5 does not
    // shorten this time.
    EXPECT_EQ(tournament.CalculateNextBreakTimeInSeconds(0), 1800);
    // 300 + 600 + 0 + 600 + 180 = 1680, with the last level's break included.
    EXPECT_EQ(tournament.CalculateStartTimeInSeconds(3), 1680);
}

TEST(Tournament, HugeDurationsSaturateInsteadOfWrappingNegative) {
    const qint32 max = std::numeric_limits<qint32>::max();
    // In seconds this duration is 60 times the largest 32-bit value, so the sums must stop at that
    // value.
    const Tournament tournament = WithLevels({{1, 2, 0, max, 0}, {2, 4, 0, 10, 0}});
    EXPECT_EQ(tournament.CalculateStartTimeInSeconds(1), max);
    EXPECT_EQ(tournament.CalculateEndTimeInSeconds(1), max);
    // 1e9 seconds is still before the capped start of level 1, so this 0 is the level in play and
    // not the answer for a time past the end.
    EXPECT_EQ(tournament.GetLevelForTime(1e9F), 0);
}

TEST(Tournament, TimingOutsideTheScheduleOrWithoutLevelsIsARangeError) {
    const Tournament defaults = Tournament::CreateDefault();
    const Tournament noLevels;
    // Wrapped as calls so that each one runs inside its own EXPECT_THROW. Level 21 is accepted as
    // a start but not as an end, and -1 is refused for the end and the next break although a
    // negative start gives 0.
    const std::function<void()> calls[] = {
        [&] { defaults.CalculateStartTimeInSeconds(22); },
        [&] { defaults.CalculateEndTimeInSeconds(21); },
        [&] { defaults.CalculateEndTimeInSeconds(-1); },
        [&] { defaults.CalculateNextBreakTimeInSeconds(22); },
        [&] { defaults.CalculateNextBreakTimeInSeconds(-1); },
        [&] { noLevels.CalculateStartTimeInSeconds(0); },
        [&] { noLevels.CalculateEndTimeInSeconds(0); },
        [&] { noLevels.CalculateNextBreakTimeInSeconds(0); },
        [&] { noLevels.LastSavedLevel(); },
    };
    for (const auto& call : calls)
        EXPECT_THROW(call(), std::out_of_range);
    EXPECT_EQ(noLevels.LevelCount(), 0);
}

TEST(Tournament, InsertingPutsAZeroLevelAtTheClampedPosition) {
    const TournamentLevel zero{};
    Tournament tournament = Tournament::CreateDefault();
    tournament.InsertLevelAt(0);
    ASSERT_EQ(tournament.LevelCount(), 22);
    EXPECT_EQ(tournament.Levels->at(0), zero);
    EXPECT_EQ(tournament.Levels->at(1), (TournamentLevel{10, 20, 0, 20, 0}));

    // An index equal to the count appends.
    tournament.InsertLevelAt(22);
    EXPECT_EQ(tournament.Levels->last(), zero);
    // Only the low side is clamped: -4 becomes 0, which moves the former first level on to index
    // 2.
    tournament.InsertLevelAt(-4);
    EXPECT_EQ(tournament.LevelCount(), 24);
    EXPECT_EQ(tournament.Levels->at(2), (TournamentLevel{10, 20, 0, 20, 0}));

    Tournament noLevels;
    noLevels.InsertLevelAt(0);
    EXPECT_EQ(noLevels.Levels, QList<TournamentLevel>{zero});
}

TEST(Tournament, DeletingRemovesTheLevelAtTheClampedPosition) {
    Tournament tournament = Tournament::CreateDefault();
    tournament.DeleteLevelAt(-5);
    ASSERT_EQ(tournament.LevelCount(), 20);
    EXPECT_EQ(tournament.Levels->at(0), (TournamentLevel{20, 40, 0, 20, 0}));
    tournament.DeleteLevelAt(1);  // 30/60 and its break go
    // Left in front are 20/40 and 50/100 at 20 minutes each, 2 x 1200 = 2400; a break left behind
    // would give 2700.
    EXPECT_EQ(tournament.CalculateStartTimeInSeconds(2), 2400);
}

TEST(Tournament, EditingOutsideTheListFailsAndLeavesItAsItWas) {
    Tournament tournament = Tournament::CreateDefault();
    const auto before = tournament.Levels;
    // With 21 levels, insert allows an index up to 21 and delete up to 20.
    EXPECT_THROW(tournament.InsertLevelAt(22), std::out_of_range);
    EXPECT_THROW(tournament.DeleteLevelAt(21), std::out_of_range);
    EXPECT_EQ(tournament.Levels, before);

    Tournament empty = WithLevels({});
    EXPECT_THROW(empty.DeleteLevelAt(0), std::out_of_range);
    Tournament noLevels;
    EXPECT_THROW(noLevels.DeleteLevelAt(0), std::out_of_range);
    // A refused delete must not create an empty list on the way.
    EXPECT_FALSE(noLevels.Levels.has_value());
}

TEST(Tournament, CopyKeepsTheDefinitionAndEntriesAndStartsTheRunAgain) {
    Tournament source = Tournament::CreateDefault();
    source.Name = u"Friday"_s;
    source.ExtraCash = 500;
    source.NbEntries = 5;
    source.NbPlayers = 3;
    source.NbReBuys = 2;
    source.NbAddOns = 4;
    source.LastSavedTime = 1234.5F;
    source.HideAnteIfZero = true;

    Tournament copy(u"new-id"_s, source);
    EXPECT_EQ(copy.Id, u"new-id"_s);
    EXPECT_EQ(copy.Name, u"Friday"_s);
    EXPECT_EQ(copy.ExtraCash, 500);
    // Entries carry over to the copy, but players, re-buys and add-ons start at 0.
    EXPECT_EQ(copy.NbEntries, 5);
    EXPECT_EQ(copy.NbPlayers, 0);
    EXPECT_EQ(copy.NbReBuys, 0);
    EXPECT_EQ(copy.NbAddOns, 0);
    EXPECT_EQ(copy.LastSavedTime, 0);
    EXPECT_TRUE(copy.HideAnteIfZero);
    EXPECT_EQ(copy.Levels, source.Levels);
    EXPECT_EQ(copy.PayOutPercentages, source.PayOutPercentages);

    // Qt lists share their data until one is written; these writes must reach the copy alone.
    copy.Levels->first().SmallBlind = 999;
    copy.PayOutPercentages->append(10);
    EXPECT_EQ(source.Levels->first().SmallBlind, 10);
    EXPECT_EQ(source.PayOutPercentages->size(), 3);

    const Tournament copyOfBare(u"x"_s, Tournament{});
    EXPECT_FALSE(copyOfBare.Levels.has_value());
    EXPECT_FALSE(copyOfBare.PayOutPercentages.has_value());
    EXPECT_FALSE(copyOfBare.Name.has_value());
}

TEST(Tournament, RestartClearsTheCountsAndKeepsTheDefinition) {
    Tournament tournament = Tournament::CreateDefault();
    const Tournament fresh = tournament;
    tournament.NbEntries = 9;
    tournament.NbPlayers = 7;
    tournament.NbAddOns = 2;
    tournament.NbReBuys = 3;
    tournament.LastSavedTime = 4000;
    tournament.Restart();
    // Equal to the untouched copy, id included. Unlike copying, a restart also clears the entries.
    EXPECT_EQ(tournament, fresh);
}
