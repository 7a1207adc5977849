/*
 * Drives a TournamentClock by hand-made frames and checks its game time, level, sounds, bus
 * messages, log lines and stored state. A test makes a tournament current, sets its saved time,
 * opens the clock and starts it, then moves it with Step or PlayTo. What the clock publishes
 * gathers in the journal until Take empties it, so a test calls Take to leave out what came
 * before. Most cases share ThreeLevels, whose play runs from 0 to 600, 900 to 1500 and 1500 to
 * 1560 seconds, with a break from 600 to 900.
 */
#include "clock/TournamentClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "clock/ClockFixture.h"
#include "model/StartedTournaments.h"
#include "model/XmlSerializer.h"
#include "platform/runtime/FrameClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/Store.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// Level 0: 10 minutes and a 5-minute break; level 1: 10 minutes; level 2: the last, 1 minute.
const QList<TournamentLevel> ThreeLevels{{10, 20, 0, 10, 5}, {20, 40, 5, 10, 0}, {30, 60, 10, 1, 0}};

// Gives each test a fresh clock whose surroundings are recorded. Members are built in the order
// they are declared, so the journal and the log are there before the clock and outlive it.
class TournamentClockTest : public testing::Test {
protected:
    // Recorders take the place of the two sounds and write to one list, so tests can check their
    // order as well as their number.
    void SetUp() override {
        clock.playNextLevelSound = [this] { sounds << u"next"_s; };
        clock.playNextLevelWarningSound = [this] { sounds << u"warning"_s; };
    }

    // Opens the clock on the schedule, starts it, and forgets what that published.
    void StartOn(const QList<TournamentLevel>& levels, float savedTime = 0) {
        // The saved time has to be set before Open, which reads it. StartOrPause is a toggle:
        // calling this again with a running clock, as the table tests do, works because Open
        // leaves the clock paused.
        tournament = CurrentTournamentWith(levels);
        tournament->LastSavedTime = savedTime;
        clock.Open();
        clock.StartOrPause();
        journal.Take();
    }

    // Plays in frames of an eighth of a second (exact in binary) until the game time has reached `time`.
    void PlayTo(double time) {
        // The clock must be playing, or this loop has no end. It stops on the first frame at or
        // past the time, so it can overshoot by less than 0.125 s. When a level ends, the clock
        // goes back to the exact start of the next one, and the loop then plays that last second
        // again.
        while (clock.GameTime() < time)
            clock.Step(0.125);
    }

    BusJournal journal;
    // Sounds played, oldest first. The journal has its own "next" entry for the published message,
    // so the two are checked separately.
    QStringList sounds;
    LogCapture log;
    TournamentClock clock;
    std::shared_ptr<Tournament> tournament;
};

TEST_F(TournamentClockTest, OpensPausedAtTheSavedTimeAndLevelAndPublishesTheSecondsFromThere) {
    tournament = CurrentTournamentWith(Tournament::CreateDefault().Levels.value());
    tournament->LastSavedTime = 1234.5F;
    clock.Open();
    EXPECT_EQ(journal.Take(), (QStringList{u"ready"_s}));
    EXPECT_FALSE(clock.IsPlaying());
    EXPECT_EQ(clock.CurrentLevel(), 1);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 1234.5);

    clock.StartOrPause();
    EXPECT_EQ(journal.Take(), (QStringList{u"runtime 1 1234.5"_s})) << "every display shows that it runs";
    // The first frame after a resume publishes although 1234.75 is still in the same whole second
    // as 1234.5. A clock that starts from 0 stays silent until it reaches 1.
    clock.Step(0.25);
    EXPECT_EQ(journal.Take(), (QStringList{u"runtime 1 1234.75"_s}));
}

// The level lookup answers the first level for a time past the last level's play; a tournament stopped
// there used to resume on the first level and jump back to the second level's start, losing its time.
TEST_F(TournamentClockTest, ATournamentStoppedAfterItsLastLevelResumesThere) {
    // The schedule ends at 1560, so 1600 lies in no level and has to fall to the last one.
    StartOn(ThreeLevels, 1600.0F);
    EXPECT_EQ(clock.CurrentLevel(), 2);
    PlayTo(1605.0);
    EXPECT_EQ(clock.CurrentLevel(), 2);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 1605.0);
}

TEST_F(TournamentClockTest, AFreshClockPublishesNothingBeforeOneSecondThenOncePerWholeSecond) {
    StartOn(ThreeLevels);
    EXPECT_EQ(clock.CurrentLevel(), 0);
    // Nine steps of 0.1 stop at 0.9, short of the first second. The next frame of 0.125 reaches
    // 1.025, which is the first time published.
    for (int frame = 0; frame < 9; ++frame)
        clock.Step(0.1);
    EXPECT_TRUE(journal.entries.isEmpty());
    PlayTo(10.05);
    // One message for each of the seconds 1 to 10, the last at 10.025; the frames between them
    // publish nothing.
    EXPECT_EQ(journal.CountOf(u"runtime"_s), 10);
    EXPECT_EQ(journal.entries.first(), u"runtime 0 1.025"_s);
}

TEST_F(TournamentClockTest, ALevelWarnsInItsLastMinuteRunsItsBreakThenAdvancesToItsExactStart) {
    StartOn(ThreeLevels);
    PlayTo(540.0);
    EXPECT_TRUE(sounds.isEmpty()) << "at 540 s the level has a minute left, not less";
    PlayTo(541.0);
    EXPECT_EQ(sounds, (QStringList{u"warning"_s}));

    PlayTo(900.0);
    EXPECT_EQ(clock.CurrentLevel(), 0) << "the break runs to its end";
    EXPECT_EQ(sounds.size(), 1);
    journal.Take();
    // A level ends only once the time is past its end, so 900 is still the break and 901 ends it.
    // The second is published first, on the old level; then the clock is set back to 900 and the
    // new level is published, which is why the time in the journal falls from 901 to 900.
    clock.Step(1.0);
    EXPECT_EQ(clock.CurrentLevel(), 1);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 900.0);
    EXPECT_EQ(journal.Take(), (QStringList{u"runtime 0 901"_s, u"runtime 1 900"_s, u"updated"_s, u"next"_s}));
    EXPECT_EQ(sounds, (QStringList{u"warning"_s, u"next"_s}));
    // The log counts levels from 0, so Level=1 is the second level, with blinds 20/40.
    EXPECT_TRUE(
        log.Contains(LogLevel::Information,
                     u"Analytics: Next Level Started (Level=1, Small Blind=20, Big Blind=40, Ante=5)"_s));
}

TEST_F(TournamentClockTest, LevelEndsByLength) {
    struct Case {
        const char* name;
        QList<TournamentLevel> levels;
        double lastSecondOnTheLevel;
        QStringList soundsOneSecondLater;
    };
    const QList<TournamentLevel> next{{20, 40, 0, 10, 0}};
    // The one-minute level has 59 s left at its first check, at second 1, and so warns there. The
    // level of no minutes is already over at that check and goes straight to the next.
    const Case cases[] = {
        {"no break: ends at the first second past its end",
         {{10, 20, 0, 10, 0}, next[0]},
         600.0,
         {u"warning"_s, u"next"_s}},
        {"one minute: warns at the first check", {{10, 20, 0, 1, 0}, next[0]}, 1.0, {u"warning"_s}},
        {"zero minutes: never warns, ends at the first check",
         {{10, 20, 0, 0, 0}, next[0]},
         0.0,
         {u"next"_s}},
        {"a negative break is no break", {{10, 20, 0, 10, -3}, next[0]}, 600.0, {u"warning"_s, u"next"_s}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        sounds.clear();
        StartOn(each.levels);
        PlayTo(each.lastSecondOnTheLevel);
        EXPECT_EQ(clock.CurrentLevel(), 0);
        // In the cases that advance, second 601 ends the level and sets the time back to 600, so
        // the loop goes on to 601 in the next level. That level has 10 minutes, too long to add a
        // warning of its own.
        PlayTo(each.lastSecondOnTheLevel + 1.0);
        EXPECT_EQ(sounds, each.soundsOneSecondLater);
        EXPECT_EQ(clock.CurrentLevel(), each.soundsOneSecondLater.contains(u"next"_s) ? 1 : 0);
    }
}

TEST_F(TournamentClockTest, AfterTheLastLevelTheClockKeepsCountingOnItWithoutAnnouncing) {
    // Starts at 1501 because 1500 is still the end of level 1, where the clock would open on that
    // level.
    StartOn(ThreeLevels, 1501.0F);
    ASSERT_EQ(clock.CurrentLevel(), 2);
    PlayTo(1560.0);
    sounds.clear();
    journal.Take();
    PlayTo(1600.0);
    EXPECT_EQ(clock.CurrentLevel(), 2);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 1600.0);
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_EQ(journal.CountOf(u"next"_s), 0);
    // One for each second from 1561 to 1600.
    EXPECT_EQ(journal.CountOf(u"updated"_s), 40) << "the level check still publishes once per second";
}

TEST_F(TournamentClockTest, LevelPlusAndMinusMoveToLevelStartsAndAlwaysPublishTheTournament) {
    // Level plus gives up the rest of the level: from 300 s it goes straight to 900, skipping the
    // break too.
    StartOn(ThreeLevels, 300.0F);
    clock.IncreaseLevel();
    EXPECT_EQ(journal.Take(), (QStringList{u"runtime 1 900"_s, u"updated"_s}));
    clock.IncreaseLevel();
    clock.IncreaseLevel();
    EXPECT_EQ(journal.Take(), (QStringList{u"runtime 2 1500"_s, u"updated"_s, u"updated"_s}))
        << "at the last level only the tournament is published";
    EXPECT_TRUE(sounds.isEmpty()) << "level plus is silent";
    // Level minus goes to the start of the level before, not of the current one: from level 2 to
    // 900, then to 0. The third press has nowhere to go and only publishes the tournament.
    clock.DecreaseLevel();
    clock.DecreaseLevel();
    clock.DecreaseLevel();
    EXPECT_EQ(journal.Take(),
              (QStringList{u"runtime 1 900"_s, u"updated"_s, u"runtime 0 0"_s, u"updated"_s, u"updated"_s}));
}

// A warning spent in one level used to stay spent for a level entered by level minus or by opening the
// clock again, so that level ended without its warning.
TEST_F(TournamentClockTest, ALevelEnteredByLevelMinusOrByOpeningWarnsAgain) {
    // At 1451 level 1 has 49 s left, so its warning is spent before level minus goes back to 0.
    // Level 0 must then warn again at 541.
    StartOn(ThreeLevels, 1450.0F);
    PlayTo(1451.0);
    ASSERT_TRUE(clock.DidWarn());
    clock.DecreaseLevel();
    PlayTo(541.0);
    EXPECT_EQ(sounds, (QStringList{u"warning"_s, u"warning"_s}));

    // Level 0 has warned already, yet opening at 545 must allow a third warning, which comes at
    // 546.
    tournament->LastSavedTime = 545.0F;
    clock.Open();
    clock.StartOrPause();
    PlayTo(546.0);
    EXPECT_EQ(sounds.size(), 3);
}

TEST_F(TournamentClockTest, SeekingStaysInsideTheLevelOrInsideItsBreak) {
    StartOn(ThreeLevels, 120.0F);
    clock.Seek(0.5);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 300.0);
    // Seek takes a share of the stretch the clock is in. At 120 s half of the play is 300; at 700
    // s the stretch is the break, so half is 600 + 150 = 750.
    clock.SetGameTime(700.0);
    clock.Seek(0.5);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 750.0) << "half of the 5-minute break after 600 s";
    EXPECT_TRUE(journal.entries.isEmpty()) << "a seek publishes nothing by itself";
}

// Only closing the clock saved it: a crash or a power cut lost every second and count since it opened.
TEST_F(TournamentClockTest, TheRunningStateReachesTheStoreAtEveryStartPauseAndLevelAndEveryTenSeconds) {
    tournament = CurrentTournamentWith(ThreeLevels);
    const QString id = *tournament->Id;
    // Reloads the store before each read, so the value comes from what was saved and not from the
    // tournament in memory. The answer -1 means that the tournament is not in the list, as no
    // saved time here is negative.
    const auto onDisk = [&id] {
        Store::Reload();
        for (const auto& stored :
             XmlSerializer::DeserializeXml<TournamentList>(Store::GetString(u"zelvat_tournaments"_s))) {
            if (stored->Id == id)
                return stored->LastSavedTime;
        }
        return -1.0F;
    };
    QList<bool> outcomes;
    clock.runningStateSaved = [&outcomes](const StoreSaveResult& saved) { outcomes << saved.Succeeded(); };
    const QString before = Store::GetString(u"zelvat_tournaments"_s);
    clock.Open();
    EXPECT_EQ(Store::GetString(u"zelvat_tournaments"_s), before) << "opening changes nothing";
    clock.StartOrPause();
    EXPECT_EQ(onDisk(), 0.0F);
    EXPECT_TRUE(StartedTournaments::Has(id)) << "a start at 0 is a start";
    PlayTo(9.5);
    EXPECT_EQ(onDisk(), 0.0F);
    PlayTo(10.0);
    EXPECT_EQ(onDisk(), 10.0F);
    // Between the ten-second marks the store stays behind: at 25 s it still holds 20, so up to ten
    // seconds of play can be missing from it.
    PlayTo(25.0);
    EXPECT_EQ(onDisk(), 20.0F);
    clock.IncreaseLevel();
    EXPECT_EQ(onDisk(), 900.0F);
    clock.DecreaseLevel();
    EXPECT_EQ(onDisk(), 0.0F);
    PlayTo(3.5);
    clock.StartOrPause();
    EXPECT_EQ(onDisk(), 3.5F) << "a pause saves where it stopped";
    EXPECT_TRUE(std::all_of(outcomes.begin(), outcomes.end(), [](bool succeeded) { return succeeded; }));
    // The six saves are the start, 10 s, 20 s, level plus, level minus and the pause. Opening and
    // playing on to 3.5 s add none.
    EXPECT_EQ(outcomes.size(), 6);
}

// Continue from a time inside a break opened on the next level, its clock standing at its full length
// until the rest of the break had passed, with no break shown.
TEST_F(TournamentClockTest, ResumingInABreakOrAtALevelsEndShowsWhatIsLeftThenAnnouncesTheNextLevel) {
    struct Case {
        const char* name;
        float saved;
        qint32 level;
        bool inBreak;
        double nextLevelAt;
    };
    // A time on a boundary belongs to what ends there or to the break that follows, not to the
    // next level: 600 opens in the break, 900 at the break's end, and 1500, where no break
    // follows, on level 1.
    const Case cases[] = {
        {"inside the break", 750.0F, 0, true, 900.0},
        {"at the end of play, before the break", 600.0F, 0, true, 900.0},
        {"at the very end of the break", 900.0F, 0, true, 900.0},
        {"at the end of a level without a break", 1500.0F, 1, false, 1500.0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        sounds.clear();
        StartOn(ThreeLevels, each.saved);
        EXPECT_EQ(clock.CurrentLevel(), each.level);
        EXPECT_EQ(clock.InBreak(), each.inBreak);
        if (each.inBreak) {
            EXPECT_EQ(clock.Apply(clock.Data()).timeToBreak, 0.0F) << "the break is on";
        }
        // One second past the end makes the clock advance, and the jump back to the level's start
        // must not announce it a second time.
        PlayTo(each.nextLevelAt + 1.0);
        EXPECT_EQ(clock.CurrentLevel(), each.level + 1);
        EXPECT_EQ(sounds.count(u"next"_s), 1);
        EXPECT_EQ(journal.CountOf(u"next"_s), 1);
    }
}

// Holding the slider at its right end skipped through the break and the whole next level: every level
// the clock reached took the held value as a seek to its own end.
TEST_F(TournamentClockTest, AHeldSliderStaysInTheLevelOrBreakWhereItWasTaken) {
    StartOn(ThreeLevels, 120.0F);
    clock.BeginSeek();
    // The right end of the slider stops just short of 600, since 600 itself already counts as the
    // break. Playing on to 601 then enters the break with the slider still held.
    clock.Seek(1.0);
    EXPECT_EQ(clock.CurrentLevel(), 0);
    EXPECT_FALSE(clock.InBreak()) << "the end of the slider is the level's end";
    PlayTo(601.0);
    ASSERT_TRUE(clock.InBreak());
    const double inTheBreak = clock.GameTime();
    // BeginSeek ties the slider to the stretch it was taken in. Here that is the play of level 0,
    // so in the break its value is ignored until EndSeek and a new BeginSeek.
    clock.Seek(1.0);
    EXPECT_DOUBLE_EQ(clock.GameTime(), inTheBreak) << "the level it was taken in is over";
    clock.EndSeek();

    clock.BeginSeek();
    clock.Seek(1.0);
    // In a break the right end is the very end, 900, because the next level begins only after it.
    EXPECT_DOUBLE_EQ(clock.GameTime(), 900.0);
    PlayTo(901.0);
    const double inTheNextLevel = clock.GameTime();
    // Without the tie to the break, these two seeks would go to the end and the middle of level 1.
    clock.Seek(1.0);
    clock.Seek(0.5);
    EXPECT_EQ(clock.CurrentLevel(), 1);
    EXPECT_DOUBLE_EQ(clock.GameTime(), inTheNextLevel);
    EXPECT_EQ(journal.CountOf(u"next"_s), 1);
    clock.EndSeek();
}

TEST_F(TournamentClockTest, AMinuteOnOrBackStaysInTheLevelOrInItsBreak) {
    struct Case {
        double from;
        int minutes;
        double to;
    };
    // Moves are cut off at the edges of the play or the break: 590 + 60 stops just below 600 to
    // stay out of the break, 620 - 60 stops at the break's start, 880 + 60 at its end, and 1000 -
    // 120 at the start of level 1.
    const Case cases[] = {
        {120.0, 1, 180.0},  {120.0, -1, 60.0}, {30.0, -1, 0.0},   {590.0, 1, 599.999},
        {620.0, -1, 600.0}, {880.0, 1, 900.0}, {650.0, 1, 710.0}, {1000.0, -2, 900.0},
    };
    for (const Case& each : cases) {
        StartOn(ThreeLevels, static_cast<float>(each.from));
        const qint32 level = clock.CurrentLevel();
        clock.MoveMinutes(each.minutes);
        EXPECT_NEAR(clock.GameTime(), each.to, 1e-6) << each.from << " " << each.minutes;
        EXPECT_EQ(clock.CurrentLevel(), level);
        EXPECT_EQ(journal.CountOf(u"runtime"_s), 1) << "every display follows at once";
    }
}

// A zero-minute level played the next-level sound twice and the total time stepped back a second.
TEST_F(TournamentClockTest, LevelsOfNoLengthAnnounceOnceAndNoTimeStepsBack) {
    const TournamentLevel empty{20, 40, 0, 0, 0};
    struct Case {
        const char* name;
        QList<TournamentLevel> levels;
        qint32 levelAfter;
    };
    // A level with neither play nor break is passed over, and only the level where the clock comes
    // to rest is announced. The last level is kept even when empty, and a level with just a break
    // is stopped at because the break takes time.
    const Case cases[] = {
        {"one between", {{10, 20, 0, 1, 0}, empty, {30, 60, 0, 1, 0}}, 2},
        {"two between", {{10, 20, 0, 1, 0}, empty, empty, {30, 60, 0, 1, 0}}, 3},
        {"the last", {{10, 20, 0, 1, 0}, empty}, 1},
        {"a break of its own still plays", {{10, 20, 0, 1, 0}, {20, 40, 0, 0, 1}}, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        sounds.clear();
        StartOn(each.levels);
        // Frames that never land on a whole second, as real ones do not.
        clock.Step(0.0625);
        PlayTo(63.0);
        EXPECT_EQ(clock.CurrentLevel(), each.levelAfter);
        EXPECT_EQ(sounds.count(u"next"_s), 1);
        EXPECT_EQ(journal.CountOf(u"next"_s), 1);
        double shown = 0;
        for (const QString& entry : journal.Take()) {
            if (!entry.startsWith(u"runtime"_s))
                continue;
            // Compares whole seconds, since that is what a display shows. Level 0 ends on the
            // frame at 60.0625 and the clock goes back to 60, the same whole second, so a second
            // may repeat but not fall.
            const double second = std::floor(entry.split(u' ').last().toDouble());
            EXPECT_GE(second, shown) << entry.toStdString();
            shown = std::max(shown, second);
        }
    }
}

TEST_F(TournamentClockTest, AViewersClockNeverEndsALevelOrWarns) {
    // Constructed with true, the clock is a viewer's: its time runs on past the end of the
    // schedule, but it stays on level 0 and leaves every change of level to its host.
    TournamentClock viewer(true);
    viewer.playNextLevelWarningSound = [this] { sounds << u"warning"_s; };
    tournament = CurrentTournamentWith(ThreeLevels);
    viewer.Open();
    viewer.StartOrPause();
    while (viewer.GameTime() < 2000)
        viewer.Step(0.5);
    EXPECT_EQ(viewer.CurrentLevel(), 0);
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_EQ(journal.CountOf(u"next"_s), 0);
    EXPECT_FALSE(StartedTournaments::Has(*tournament->Id)) << "nor keeps anything";
}

TEST_F(TournamentClockTest, ARunningStateReadsAsTheLevelTheTimeToTheBreakAndTheSliderProgress) {
    tournament = CurrentTournamentWith(ThreeLevels);
    struct Case {
        RunningTournamentData data;
        float timeToBreak;
        float slider;
    };
    const Case cases[] = {
        {{0, 150.0F, true}, 450, 0.25F},         // the break after level 0 starts at 600
        {{0, 149.5F, true}, 451, 149.5F / 600},  // whole seconds, rounded up
        {{0, 700.0F, true}, 0, 1.0F / 3},        // in the break: its progress
        {{1, 1000.0F, true}, 560, 1.0F / 6},     // no later break: the end of the schedule, 1560
        {{2, 1600.0F, true}, 0, 1.0F},           // after the last level, a break of 0 minutes reads full
        {{7, 10.0F, true}, 0, 0},  // a level the schedule does not have: no crash, nothing to show
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.data.currentLevel);
        // Apply works without Open: it takes the level from the data and computes the rest from
        // the current tournament. For level 1 at 1000 s the slider is (1000 - 900) / 600, one
        // sixth.
        const TournamentClock::Display display = clock.Apply(each.data);
        EXPECT_EQ(display.levelNumber, each.data.currentLevel + 1);
        EXPECT_EQ(display.timeToBreak, each.timeToBreak);
        EXPECT_NEAR(display.sliderValue, each.slider, 1e-6);
        EXPECT_FALSE(clock.IsPlaying()) << "only the level is taken over";
        EXPECT_EQ(clock.GameTime(), 0);
    }
}

TEST_F(TournamentClockTest, ATournamentWithoutLevelsRunsWithoutHarm) {
    // The time must still run without levels, or PlayTo would not return. Every control has to
    // leave the level at 0.
    const auto everyControl = [this] {
        PlayTo(100.0);
        clock.IncreaseLevel();
        clock.DecreaseLevel();
        clock.Seek(0.5);
        EXPECT_EQ(clock.CurrentLevel(), 0);
        EXPECT_EQ(clock.Apply(clock.Data()).timeToBreak, 0);
    };
    StartOn({}, 30.0F);
    everyControl();
    StartOn({}, 30.0F);
    // The first round has an empty list, this one no list at all. Opening again makes the clock
    // meet the tournament in that state.
    tournament->Levels.reset();
    clock.Open();
    clock.StartOrPause();
    everyControl();
    EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(TournamentClockTest, StartAndPauseReportTheCounts) {
    StartOn(ThreeLevels);
    // Set after the start, so the start reports zeros and the pause reports the counts as they are
    // at that moment. Four different numbers would show two counts swapped.
    tournament->NbEntries = 9;
    tournament->NbPlayers = 7;
    tournament->NbReBuys = 2;
    tournament->NbAddOns = 1;
    clock.StartOrPause();
    EXPECT_FALSE(clock.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Information,
                             u"Analytics: Tournament Started (# entries=0, # players=0, "
                             u"# rebuys=0, # addons=0)"_s));
    EXPECT_TRUE(log.Contains(LogLevel::Information,
                             u"Analytics: Tournament Paused (# entries=9, # players=7, "
                             u"# rebuys=2, # addons=1)"_s));
}

TEST_F(TournamentClockTest, SavingWritesTheGameTimeToTheStore) {
    StartOn(ThreeLevels);
    // 61.5 is exact in the float that is stored, so saving loses nothing.
    PlayTo(61.5);
    clock.Pause();
    EXPECT_TRUE(clock.SaveGameTime().Succeeded());
    const auto stored =
        XmlSerializer::DeserializeXml<TournamentList>(Store::GetString(u"zelvat_tournaments"_s));
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.last()->Id, tournament->Id);
    EXPECT_FLOAT_EQ(stored.last()->LastSavedTime, 61.5F);
}

// The frame loop sleeps while nothing needs a frame, so the frame after a click reaches back to the frame
// before it; that time used to be played as if the clock had run before it was started.
TEST_F(TournamentClockTest, WhatTheUserDoesBetweenFramesTakesEffectAtThatMoment) {
    tournament = CurrentTournamentWith(ThreeLevels);
    clock.Open();
    // Stands in for the time since the last frame, which the test sets to place a click between
    // two frames.
    struct StoppedClock : FrameClock {
        double since = 10.0;
        double SecondsSinceFrame() const override { return since; }
        void BeforeInput() override {}
    } frameClock;
    double& sinceFrame = frameClock.since;
    Runtime::SetFrameClock(&frameClock);
    clock.StartOrPause();
    // The wait is counted from the last frame: the 10 s before the click plus one second of play.
    EXPECT_DOUBLE_EQ(clock.SecondsUntilNextWholeSecond(), 11.0) << "one second after the click";
    // The frame spans 10.25 s, but 10 of them came before the click and must not be played.
    clock.Step(10.25);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 0.25) << "the start counts from the click";

    sinceFrame = 0.5;
    clock.StartOrPause();
    EXPECT_DOUBLE_EQ(clock.GameTime(), 0.75) << "the pause stops at the click";
    // The pause has already played the 0.5 s up to the click, so this frame adds nothing.
    clock.Step(0.75);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 0.75);

    clock.StartOrPause();
    clock.IncreaseLevel();
    // Start and level plus both fall 0.5 s into this frame of 0.75 s, which leaves 0.25 s for the
    // new level.
    clock.Step(0.75);
    EXPECT_DOUBLE_EQ(clock.GameTime(), 900.25) << "the new level starts at the click";
    // The frame clock is a local object, so the runtime must let go of it before the test returns.
    Runtime::SetFrameClock(nullptr);
}

// Adding each frame to a 32-bit float drifts by seconds over a long tournament; the clock's game time
// must stay on the sum of its frame times.
TEST_F(TournamentClockTest, SevenHoursOfJitteredFramesStayWithinAMillisecondOfTheirSum) {
    // The level lasts 500 minutes, or 30000 s, so the 25200 s played here do not reach its end,
    // where the time would be cut back.
    StartOn({{10, 20, 0, 500, 0}});
    std::mt19937 random(7);
    std::uniform_int_distribution<int> microseconds(8000, 40000);
    double ideal = 0;
    while (ideal < 7 * 3600.0) {
        const float frame = static_cast<float>(microseconds(random)) / 1e6F;
        // Adds the same float that the clock receives, so rounding a single frame cannot count as
        // drift. The fixed seed repeats the same frames on each run.
        ideal += frame;
        clock.Step(frame);
    }
    EXPECT_NEAR(clock.GameTime(), ideal, 1e-3);
    // The state sent out holds a float, so it is compared with the game time rounded once and not
    // summed as floats.
    EXPECT_EQ(clock.Data().gameTime, static_cast<float>(clock.GameTime()));
}

}  // namespace
