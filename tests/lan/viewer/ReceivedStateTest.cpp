/*
 * Checks how values from a host are forced into range: Clamped returns a corrected copy of the
 * running state, and ClampCounts corrects a tournament in place.
 */
#include "lan/viewer/ReceivedState.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Zelvat;

namespace {
struct Received {
    const char* name;
    RunningTournamentData sent;
    RunningTournamentData shown;
};
}  // namespace

TEST(ReceivedState, LevelsAndTimesFromTheHostStayWithinWhatTheClockShows) {
    constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    constexpr qint32 Most = std::numeric_limits<qint32>::max();
    Tournament schedule = Tournament::CreateDefault();
    const qint32 last = schedule.LevelCount() - 1;
    // Levels count from 0, so this keeps level 1, used in the cases below, inside the schedule.
    ASSERT_GT(last, 0);
    // NaN and infinity become 0, while a time that is finite but too large becomes MaxGameTime.
    // NaN needs its own care, as comparisons with it are false and a plain range check can let it
    // through.
    const Received cases[] = {
        {"inside", {1, 60.0F, true}, {1, 60.0F, true}},
        {"the last level", {last, 60.0F, false}, {last, 60.0F, false}},
        {"past the schedule", {1000, 60.0F, true}, {last, 60.0F, true}},
        {"the largest level", {Most, 60.0F, true}, {last, 60.0F, true}},
        {"a negative level", {-5, 60.0F, true}, {0, 60.0F, true}},
        {"no number", {1, Nan, true}, {1, 0.0F, true}},
        {"no end", {1, Infinity, true}, {1, 0.0F, true}},
        {"before the start", {1, -30.0F, true}, {1, 0.0F, true}},
        {"centuries", {1, 1e30F, true}, {1, ReceivedState::MaxGameTime, true}},
    };
    for (const Received& received : cases)
        EXPECT_EQ(ReceivedState::Clamped(received.sent, &schedule), received.shown) << received.name;

    // Before the tournament has come, and with a schedule of no levels.
    EXPECT_EQ(ReceivedState::Clamped({Most, 1.0F, true}, nullptr).currentLevel, ReceivedState::MaxCount);
    Tournament empty;
    // With no levels, the count less one would be -1; the result is 0 instead.
    EXPECT_EQ(ReceivedState::Clamped({7, 1.0F, true}, &empty).currentLevel, 0);
}

TEST(ReceivedState, CountsFromTheHostAreFromZeroToTheLargestShown) {
    Tournament tournament;
    tournament.NbEntries = std::numeric_limits<qint32>::max();
    tournament.NbPlayers = -3;
    // Already in range, so it must come through unchanged.
    tournament.NbReBuys = 12;
    tournament.NbAddOns = std::numeric_limits<qint32>::min();
    ReceivedState::ClampCounts(tournament);
    EXPECT_EQ(tournament.NbEntries, ReceivedState::MaxCount);
    EXPECT_EQ(tournament.NbPlayers, 0);
    EXPECT_EQ(tournament.NbReBuys, 12);
    EXPECT_EQ(tournament.NbAddOns, 0);
}
