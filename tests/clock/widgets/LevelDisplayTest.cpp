/*
 * Checks the displays of the current and the next level by broadcasting running states to an open
 * clock, with no time played. Each test sets a level and a game time and reads the labels, the bar
 * and which of the alternative boxes is visible. The labels are read right after the broadcast, so
 * the display has to update before it returns.
 */
#include "clock/widgets/LevelDisplay.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "clock/widgets/ClockScreen.h"
#include "clock/widgets/DrainingPicture.h"
#include "core/Messenger.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// Level 0 runs from 0 to 600 s without a break, level 1 from 600 to 1800 s, and its break lasts
// until 2100 s.
class LevelDisplayTest : public testing::Test {
protected:
    void SetUp() override {
        // Level 1: 20 minutes from 600 s, then a 5-minute break.
        screen.tournament->Levels = QList<TournamentLevel>{{50, 100, 0, 10, 0}, {100, 200, 0, 20, 5}};
        screen.OpenClock();
    }
    LevelDisplay* Display(const QString& name) const {
        return screen.Clock()->findChild<LevelDisplay*>(name);
    }
    static void Publish(qint32 level, float gameTime) {
        Messenger::Broadcast(Messages::TournamentRuntimeUpdated,
                             RunningTournamentData{level, gameTime, true});
    }

    ClockScreen screen;
};

TEST_F(LevelDisplayTest, TheTimeLeftAndTheBarCountDownTheLevelThenItsBreak) {
    struct Case {
        const char* name;
        qint32 currentLevel;
        float gameTime;
        const char* display;
        const char16_t* time;
        float fill;
        bool inBreak;
    };
    // Times are cut to whole seconds first: 900.7 s counts as 900, leaving 900 of 1200 s, so 15
    // minutes and a bar at 0.75. In the break, 1850 s leaves 250 of 300 s.
    const Case cases[] = {
        {"a quarter into the level", 1, 900.7F, "CurrentLevel", u"00:15:00", 0.75F, false},
        {"in its break", 1, 1850.2F, "CurrentLevel", u"00:04:10", 250.0F / 300, true},
        {"a level not started shows its length", 0, 30.0F, "NextLevel", u"00:20:00", 1.0F, false},
        {"at its very start", 1, 600.0F, "CurrentLevel", u"00:20:00", 1.0F, false},
        // Once the level and its break are over nothing is left, rather than its whole length again.
        {"over, after the last level", 1, 2500.0F, "CurrentLevel", u"00:00:00", 0.0F, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Publish(each.currentLevel, each.gameTime);
        LevelDisplay* display = Display(QString::fromLatin1(each.display));
        EXPECT_EQ(display->timeText->text(), QString::fromUtf16(each.time));
        EXPECT_NEAR(display->timeImage->FillAmount(), each.fill, 1e-6);
        EXPECT_EQ(display->breakTimeDisplay->isVisible(), each.inBreak);
        EXPECT_EQ(display->levelTimeDisplay->isVisible(), !each.inBreak);
    }
}

TEST_F(LevelDisplayTest, AZeroAnteShowsAsADashOrIsHidden) {
    LevelDisplay* current = Display(u"CurrentLevel"_s);
    Publish(0, 10.0F);
    EXPECT_TRUE(current->levelTimeDisplay->isVisible());
    EXPECT_EQ(current->anteText->text(), u"-"_s);

    screen.tournament->HideAnteIfZero = true;
    // Moves to level 1 as well, because a display draws its blinds again when its level changes
    // and the option was switched on after level 0 had been drawn.
    Publish(1, 700.0F);
    EXPECT_FALSE(current->levelTimeDisplay->isVisible());
    EXPECT_TRUE(current->levelTimeNoAnteDisplay->isVisible());
    EXPECT_EQ(current->blindsTextNoAnte->text(), u"100/200"_s);
}

// The blind is changed in place with no message sent. A later second of the same level keeps the
// old text; leaving the level and coming back brings the new one.
TEST_F(LevelDisplayTest, TheBlindsAreRedrawnOnlyWhenTheShownLevelChanges) {
    LevelDisplay* current = Display(u"CurrentLevel"_s);
    Publish(1, 700.0F);
    (*screen.tournament->Levels)[1].SmallBlind = 150;
    Publish(1, 701.0F);
    EXPECT_EQ(current->blindsText->text(), u"100/200"_s);
    Publish(0, 10.0F);
    Publish(1, 700.0F);
    EXPECT_EQ(current->blindsText->text(), u"150/200"_s);
}

TEST_F(LevelDisplayTest, ADisplayPastTheLastLevelHidesAndComesBackWithALevelInRange) {
    LevelDisplay* next = Display(u"NextLevel"_s);
    // The next display shows the level after the current one, and index 2 lies outside this
    // schedule of two.
    Publish(1, 700.0F);
    EXPECT_FALSE(next->isVisible());
    Publish(0, 10.0F);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->blindsText->text(), u"100/200"_s);
}

}  // namespace
