/*
 * Drives the tournament clock through a screen built by the test: levels and counts go into the
 * tournament first, then the panel opens, then simulated seconds, clicks, keys or broadcast states
 * move it on. Results are read from the panel's widgets, the messages noted in the journal, the
 * clips recorded as played and the tournament list read back from the store. Most of the tests run
 * a host's clock; the last fixtures run a viewer's, which takes its state from broadcasts, and a
 * tablet's, where turning the screen swaps one panel for another. Time advances by the seconds
 * passed to Play, so the expected values are sums of those steps.
 */
#include "clock/widgets/GameControlPanel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "clock/ClockFixture.h"
#include "clock/widgets/ClockScreen.h"
#include "clock/widgets/LevelDisplay.h"
#include "clock/widgets/PrizeDisplay.h"
#include "clock/widgets/ScaledLabel.h"
#include "clock/widgets/TurningButton.h"
#include "localization/TextLocalization.h"
#include "model/XmlSerializer.h"
#include "platform/device/FakeSoundOutput.h"
#include "platform/log/LogCapture.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Store.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/StoreProblemMessage.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// The clips built into the program. They are compared as URLs both with the recorded plays and
// with the panel's own sound fields, where they are also what remains when no replacement file is
// found.
const QUrl NextLevelClip(u"qrc:/sounds/nextlevel.wav"_s);
const QUrl WarningClip(u"qrc:/sounds/nextlevelwarning.wav"_s);

// Level 0: 2 minutes and a 1-minute break; level 1: 2 minutes; level 2, the last: 1 minute with an ante.
const QList<TournamentLevel> ShortSchedule{{10, 20, 0, 2, 1}, {20, 40, 0, 2, 0}, {30, 60, 5, 1, 0}};

// Each test calls Open before it uses the clock, since the pointer is null until then. The screen,
// journal and log exist before that call, so what the panel sends while it opens is captured too.
class GameControlPanelTest : public testing::Test {
protected:
    // Fills in the tournament before the panel opens, because the clock starts from the saved time
    // it finds there. Seven players of ten entries leave room to count up by three before the
    // limit is met.
    void Open(const QList<TournamentLevel>& levels = ShortSchedule, float savedTime = 0) {
        screen.tournament->Levels = levels;
        screen.tournament->LastSavedTime = savedTime;
        screen.tournament->NbEntries = 10;
        screen.tournament->NbPlayers = 7;
        clock = screen.OpenClock();
    }
    // The label is chosen by a pointer to a member, so one helper reads the time, blinds or ante
    // of either display. The display must exist under that name, as the result of the search is
    // used unchecked.
    QString Text(const QString& levelDisplay, QPointer<QLabel> LevelDisplay::*label) const {
        return (clock->findChild<LevelDisplay*>(levelDisplay)->*label)->text();
    }
    // Gives null when the panel has no button of that name. The viewer's tests rest on the same
    // search to show that a host's button is absent.
    QToolButton* Button(const QString& name) const { return clock->findChild<QToolButton*>(name); }
    // A failed assertion here leaves just this helper and the test goes on, so a missing button is
    // reported without a null pointer being clicked.
    void Click(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Sends the key straight to the panel whatever has the focus. A test about the focus has to
    // send its key to the window instead.
    void Key(Qt::Key key) {
        QTest::keyClick(clock, key);
        QCoreApplication::processEvents();
    }
    static qsizetype Plays(const QUrl& clip) { return SoundPlayer::RecordedPlays().count(clip); }
    // Parses the stored text afresh at each call, so an expectation on it proves that a save took
    // place and not merely that the tournament in memory changed. Tests take the last entry as
    // their tournament.
    static TournamentList Stored() {
        return XmlSerializer::DeserializeXml<TournamentList>(Store::GetString(u"zelvat_tournaments"_s));
    }

    ClockScreen screen;
    BusJournal journal;
    LogCapture log;
    // Not owned here. A test that closes and reopens the panel assigns it again from OpenClock.
    GameControlPanel* clock = nullptr;
};

// With the short schedule, level 0 plays from 0 to 120 s and breaks until 180, level 1 plays until
// 300 and level 2 until 360. The steps below add up to 62, 122, 182 and 382 s, so each lands a
// little past a boundary.
TEST_F(GameControlPanelTest, AWholeTournamentPlaysThroughLevelsBreaksTheWarningTheLastLevelAndTheClose) {
    Open();
    // Take also empties the journal, so later counts start after the opening. The clock announces
    // itself and then its state: level 0 at second 0.
    EXPECT_EQ(journal.Take(), (QStringList{u"ready"_s, u"runtime 0 0"_s}));
    EXPECT_EQ(clock->Widgets().currentLevelText->text(), u"1"_s);
    EXPECT_EQ(Text(u"CurrentLevel"_s, &LevelDisplay::blindsText), u"10/20"_s);
    EXPECT_EQ(Text(u"NextLevel"_s, &LevelDisplay::blindsText), u"20/40"_s);
    EXPECT_FALSE(clock->Widgets().timeSlider->isEnabled()) << "the slider seeks only while playing";

    Click(Button(u"StartPause"_s));
    ASSERT_TRUE(clock->IsPlaying());
    EXPECT_TRUE(clock->Widgets().timeSlider->isEnabled());
    // The warning belongs to the last minute of a level, which starts at 60 s here. At 62 s it has
    // played once and 120 - 62 leaves 58 s.
    screen.Play(62);
    EXPECT_EQ(Plays(WarningClip), 1);
    EXPECT_EQ(Text(u"CurrentLevel"_s, &LevelDisplay::timeText), u"00:00:58"_s);
    EXPECT_EQ(clock->Widgets().totalTimeText->text(), u"00:01:02"_s);

    screen.Play(60);  // 122 s: the break after level 0
    auto* current = clock->findChild<LevelDisplay*>(u"CurrentLevel"_s);
    EXPECT_TRUE(current->breakTimeDisplay->isVisible());
    EXPECT_FALSE(current->levelTimeDisplay->isVisible());
    EXPECT_EQ(current->timeText->text(), u"00:00:58"_s);
    // During the break there is nothing left to wait for, so the time to the break stays at zero
    // while the level's own display counts the break down: 180 - 122 is 58 s. The level number
    // does not move on until the break is over.
    EXPECT_EQ(clock->Widgets().timeToBreakText->text(), u"00:00:00"_s);
    EXPECT_EQ(clock->Widgets().currentLevelText->text(), u"1"_s);

    screen.Play(60);  // 182 s: level 1 has begun at exactly 180
    EXPECT_EQ(clock->Widgets().currentLevelText->text(), u"2"_s);
    EXPECT_EQ(Plays(NextLevelClip), 1);
    EXPECT_EQ(journal.CountOf(u"next"_s), 1);
    EXPECT_NEAR(clock->GameTime(), 182.0, 0.06);
    EXPECT_EQ(Text(u"CurrentLevel"_s, &LevelDisplay::blindsText), u"20/40"_s);
    EXPECT_FALSE(current->breakTimeDisplay->isVisible());

    // 182 + 200 is 382 s, so the clock runs on beyond the end of the schedule and stays on level
    // 2, shown as 3.
    screen.Play(200);  // past the last level, which ends at 360
    EXPECT_EQ(clock->Widgets().currentLevelText->text(), u"3"_s);
    EXPECT_FALSE(clock->findChild<LevelDisplay*>(u"NextLevel"_s)->isVisible()) << "no level after the last";
    EXPECT_EQ(Plays(NextLevelClip), 2);
    // One warning for each level. The last level is a minute long, so its final minute is the
    // whole of it.
    EXPECT_EQ(Plays(WarningClip), 3);
    EXPECT_EQ(journal.CountOf(u"next"_s), 2);
    EXPECT_EQ(Text(u"CurrentLevel"_s, &LevelDisplay::anteText), u"5"_s);

    // Press and release fall into separate frames, so that a frame runs while the key is down and
    // another after it has come up.
    QTest::keyPress(clock, Qt::Key_Escape);
    screen.Frame(0.02F);
    QTest::keyRelease(clock, Qt::Key_Escape);
    screen.Frame(0.02F);
    ASSERT_NE(screen.Question(), nullptr);
    EXPECT_FALSE(clock->IsPlaying()) << "closing pauses before it asks";
    EXPECT_NEAR(Stored().last()->LastSavedTime, 382.0, 0.1) << "and saves";
    // Kept before the message panel is closed, because its handler is called afterwards. Closing
    // the panel does not itself give the answer.
    const auto question = screen.Question();
    screen.Ui()->ClosePanel(MessagePanel::Name);
    question->AnswerHandler(DialogResult::Yes);
    EXPECT_EQ(journal.entries.last(), u"ended"_s);
    EXPECT_FALSE(screen.Ui()->IsOpen(GameControlPanel::Name));
    EXPECT_TRUE(screen.Ui()->IsOpen(u"TournamentEdit"_s));
}

// Starting at 30 s, inside level 0, shows that moving by hand goes to the start of a level: coming
// back from level 2 to level 1 gives 180 s, the end of the break before it.
TEST_F(GameControlPanelTest, KeysStartPauseMoveLevelsAndToggleFullScreen) {
    Open(ShortSchedule, 30.0F);
    screen.Frame(0.02F);  // the default focus is set one frame after opening
    Key(Qt::Key_Space);
    EXPECT_TRUE(clock->IsPlaying());
    Key(Qt::Key_Right);
    EXPECT_EQ(clock->CurrentLevel(), 1);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(clock->CurrentLevel(), 2);
    Key(Qt::Key_Left);
    EXPECT_EQ(clock->CurrentLevel(), 1);
    EXPECT_FLOAT_EQ(clock->GameTime(), 180.0F);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(clock->CurrentLevel(), 0);
    Key(Qt::Key_Space);
    EXPECT_FALSE(clock->IsPlaying());
    EXPECT_EQ(Plays(NextLevelClip), 0) << "moving a level by hand is silent";
    Key(Qt::Key_F11);
    EXPECT_TRUE(screen.window.windowState().testFlag(Qt::WindowFullScreen));
    Key(Qt::Key_F11);
    EXPECT_FALSE(screen.window.windowState().testFlag(Qt::WindowFullScreen));

    // Under the stop question the keys do nothing; once it is answered they work again, though closing
    // the message left no widget with the focus.
    clock->OnCloseClicked();
    // The question is held past the closing of its panel, so the test can answer it in the same
    // order as above: close first, then answer.
    const auto question = screen.Question();
    ASSERT_NE(question, nullptr);
    Key(Qt::Key_Space);
    EXPECT_FALSE(clock->IsPlaying());
    screen.Ui()->ClosePanel(MessagePanel::Name);
    question->AnswerHandler(DialogResult::No);
    // Sent to the window and not to the clock, since no widget has the focus now. The key has to
    // find its way to the panel from there.
    QTest::keyClick(&screen.window, Qt::Key_Space);
    EXPECT_TRUE(clock->IsPlaying());
}

// The counters limit one another: four presses from 7 players stop at the 10 entries, and taking
// one entry away then pulls the players down to 9 with it.
TEST_F(GameControlPanelTest, ButtonsAndCountersChangeTheClockAndTheBoard) {
    Open();
    Click(Button(u"LevelPlus"_s));
    EXPECT_EQ(clock->Widgets().currentLevelText->text(), u"2"_s);
    Click(Button(u"LevelMinus"_s));
    // The second press finds the clock at level 0 already, which is shown as 1, and must leave it
    // there.
    Click(Button(u"LevelMinus"_s));
    EXPECT_EQ(clock->Widgets().currentLevelText->text(), u"1"_s);
    for (int press = 0; press < 4; ++press)
        Click(Button(u"PlayersPlus"_s));
    EXPECT_EQ(clock->Widgets().playersText->text(), u"10/10"_s);
    Click(Button(u"EntriesMinus"_s));
    Click(Button(u"ReBuysPlus"_s));
    Click(Button(u"AddOnsPlus"_s));
    EXPECT_EQ(clock->Widgets().playersText->text(), u"9/9"_s);
    EXPECT_EQ(clock->Widgets().totalChipsText->text(), u"21000"_s);
    // 21000 chips over 9 players are 2333.3, shown without the fraction.
    EXPECT_EQ(clock->Widgets().avgStackText->text(), u"2333"_s);
    EXPECT_EQ(clock->Widgets().totalPrizeText->text(), u"21"_s);
    EXPECT_EQ(clock->Widgets().firstText->text(), u"11"_s) << "10.5, and the unit that 6.3 and 4.2 leave";
    // The first prize has a label of its own, so three paid places give two rows in the list.
    EXPECT_EQ(clock->Widgets().prizeScroll->widget()->findChildren<PrizeDisplay*>().size(), 2);
    EXPECT_EQ(Stored().last()->NbEntries, 9) << "every count is saved as it changes";
    EXPECT_EQ(Stored().last()->NbAddOns, 1);
}

// A tournament without paid places kept the first prize and the rows of the one drawn before it.
TEST_F(GameControlPanelTest, NoPaidPlacesLeaveNoPrizeOfAnEarlierDrawing) {
    screen.tournament->BuyInPrice = 1000;
    screen.tournament->PayOutPercentages = QList<float>{50, 30, 20};
    // The pool is 100 and half of it is 50: ten entries at a price of 1000 show as 100, so the
    // price is kept in hundredths of the shown unit. This first drawing must succeed, or the empty
    // prize below would prove nothing.
    Open();
    ASSERT_EQ(clock->Widgets().firstText->text(), u"50"_s);
    screen.tournament->PayOutPercentages = QList<float>{};
    // The list of percentages is changed in place, so the panel learns of it through this message
    // and draws the prizes again.
    Messenger::Broadcast(Messages::TournamentUpdated);
    EXPECT_EQ(clock->Widgets().firstText->text(), QString());
    EXPECT_TRUE(clock->Widgets().prizeScroll->widget()->findChildren<PrizeDisplay*>().isEmpty());
    EXPECT_EQ(clock->Widgets().totalPrizeText->text(), u"100"_s) << "the pool still shows";
}

TEST_F(GameControlPanelTest, AnsweringNoLeavesTheClockPausedAndSavedAndASecondEscapeKeepsTheQuestion) {
    Open();
    clock->OnStartButtonClicked();
    screen.Play(5);
    clock->OnCloseClicked();
    // The second request finds the question open. The panel manager logs the error checked below
    // and the first question stays, still able to take the answer.
    clock->OnCloseClicked();
    EXPECT_TRUE(log.Contains(LogLevel::Error, u"Panel MessagePanel allready active!"_s));
    const auto question = screen.Question();
    ASSERT_NE(question, nullptr);
    screen.Ui()->ClosePanel(MessagePanel::Name);
    question->AnswerHandler(DialogResult::No);
    EXPECT_TRUE(screen.Ui()->IsOpen(GameControlPanel::Name));
    EXPECT_FALSE(clock->IsPlaying());
    EXPECT_NEAR(Stored().last()->LastSavedTime, 5.0, 0.06);
    EXPECT_EQ(journal.CountOf(u"ended"_s), 0);
}

TEST_F(GameControlPanelTest, AFailingStoreIsToldOnceAndTheClockPlaysOn) {
    Open();
    TestSupport::BlockStoreFile();
    // Starting the clock saves, so this is the first write to meet the blocked file and the one
    // that raises the message.
    clock->OnStartButtonClicked();
    ASSERT_NE(screen.Question(), nullptr);
    EXPECT_EQ(screen.Question()->Message,
              StoreProblemMessage::SaveFailureText({StoreFailure::ReadOnly, {}},
                                                   StoreProblemMessage::Subject::Tournament));
    screen.Ui()->ClosePanel(MessagePanel::Name);
    // This save fails as well, with the message already closed. The null question after 25 s shows
    // that a repeated failure does not open it again.
    Click(Button(u"PlayersPlus"_s));
    screen.Play(25);
    EXPECT_EQ(screen.Question(), nullptr) << "told once";
    EXPECT_TRUE(clock->IsPlaying());
    EXPECT_NEAR(clock->GameTime(), 25.0, 0.06);
    TestSupport::UnblockStoreFile();
    // No button is pressed here, so a save made by the running clock itself has to fall between 25
    // and 35 s. It carries the eighth player along, whose own save had failed.
    screen.Play(10);
    EXPECT_EQ(screen.Question(), nullptr);
    EXPECT_GT(Stored().last()->LastSavedTime, 25.0F) << "the next save writes what was kept";
    EXPECT_EQ(Stored().last()->NbPlayers, 8);
}

// The window is closed directly, without an answer to any question, so pausing, saving and telling
// the viewers must all be done by the time close returns.
TEST_F(GameControlPanelTest, ClosingTheWindowPausesSavesAndEndsTheTournamentForTheViewers) {
    Open();
    clock->OnStartButtonClicked();
    screen.Play(4);
    screen.window.close();
    EXPECT_FALSE(clock->IsPlaying());
    EXPECT_NEAR(Stored().last()->LastSavedTime, 4.0, 0.06);
    EXPECT_EQ(Stored().last()->NbPlayers, 7);
    EXPECT_EQ(journal.entries.last(), u"ended"_s);
}

TEST_F(GameControlPanelTest, TheControlBarSlidesOverOneSecondAndIgnoresAToggleMeanwhile) {
    Open();
    TurningButton* toggle = clock->Widgets().hideButton;
    // The slide has to carry the bar by its own height and the margin below it; the height alone
    // would leave a strip of that margin's size in view.
    const int travel = clock->Widgets().controls->height() + Theme::Margin;
    Click(toggle);
    EXPECT_TRUE(clock->ControlsAreTweening());
    EXPECT_EQ(clock->SecondsUntilNextFrameNeeded(), 0) << "a slide needs every frame";
    screen.Play(0.5);
    // Pressed halfway through the slide. Were it taken, the log would hold a Show entry and the
    // bar would not be down at 1.1 s, after 0.5 and 0.6 s of play.
    Click(toggle);
    screen.Play(0.6);
    EXPECT_FALSE(clock->ControlsAreTweening());
    EXPECT_EQ(clock->ControlsOffset(), travel) << "down and out of view";
    EXPECT_EQ(toggle->Angle(), 180);
    EXPECT_TRUE(log.Contains(LogLevel::Information, u"Analytics: Hide Controls"_s));
    EXPECT_FALSE(log.Contains(LogLevel::Information, u"Analytics: Show Controls"_s));
    Click(toggle);
    screen.Play(1.1);
    EXPECT_EQ(clock->ControlsOffset(), 0);
    EXPECT_EQ(toggle->Angle(), 0);
    EXPECT_TRUE(clock->Widgets().controls->geometry().bottom() < clock->height());
}

// Closing the panel stops its tasks; a slide cut short that way used to leave the toggle dead for good.
TEST_F(GameControlPanelTest, ASlideCutShortByClosingLeavesTheToggleWorking) {
    Open();
    Click(clock->Widgets().hideButton);
    screen.Play(0.3);
    screen.Ui()->ClosePanel(GameControlPanel::Name);
    EXPECT_FALSE(clock->ControlsAreTweening());
    // The bar counts as down although its slide was stopped after 0.3 s. The state follows the
    // direction that was asked for, so the next press has to bring the bar up again.
    EXPECT_FALSE(clock->ControlsAreUp());
    clock = screen.OpenClock();
    Click(clock->Widgets().hideButton);
    EXPECT_TRUE(clock->ControlsAreTweening());
    screen.Play(1.1);
    EXPECT_TRUE(clock->ControlsAreUp());
    EXPECT_EQ(clock->ControlsOffset(), 0);
}

// The hidden bar kept the offset of its old height, so the taller bar of a narrowed window peeked up.
TEST_F(GameControlPanelTest, AHiddenBarStaysOutOfViewWhenTheWindowIsNarrowed) {
    Open();
    Click(clock->Widgets().hideButton);
    screen.Play(1.1);
    // The controls need more height in a narrow window. The offset of a hidden bar therefore has
    // to follow the new height, and its top edge must still be at or below the panel's bottom.
    screen.window.resize(540, 960);
    screen.Play(0.5);
    EXPECT_GE(clock->Widgets().controls->geometry().top(), clock->height());
    Click(clock->Widgets().hideButton);
    screen.Play(1.1);
    EXPECT_LT(clock->Widgets().controls->geometry().bottom(), clock->height()) << "and comes back whole";
}

// With an empty schedule there is no level to divide by, step to or seek in. Time still runs, from
// the saved 40 s to 43 s, and neither the level buttons nor the slider move the level or the time.
TEST_F(GameControlPanelTest, AClockWithoutLevelsOpensAndItsControlsDoNoHarm) {
    Open({}, 40.0F);
    EXPECT_FALSE(clock->findChild<LevelDisplay*>(u"CurrentLevel"_s)->isVisible()) << "no blinds to show";
    for (const QString& name : {u"StartPause"_s, u"LevelPlus"_s, u"LevelMinus"_s})
        Click(Button(name));
    screen.Play(3);
    clock->Widgets().timeSlider->setValue(GameControlPanel::SliderSteps / 2);
    EXPECT_EQ(clock->CurrentLevel(), 0);
    EXPECT_EQ(clock->Widgets().totalTimeText->text(), u"00:00:43"_s);
}

// The slider's value changes both when the clock shows its progress and when somebody moves it,
// and a seek may follow from the second alone. At 30 s of 120 the value is a quarter; setting it
// to half seeks to 60 s.
TEST_F(GameControlPanelTest, TheSliderSeeksOnlyWhenTheUserMovesIt) {
    Open(ShortSchedule, 29.0F);
    clock->OnStartButtonClicked();
    screen.Play(1);
    EXPECT_EQ(clock->Widgets().timeSlider->value(), GameControlPanel::SliderSteps / 4)
        << "30 s of 120 s, shown";
    clock->Widgets().timeSlider->setValue(GameControlPanel::SliderSteps / 2);
    EXPECT_FLOAT_EQ(clock->GameTime(), 60.0F);
}

// A click on the slider's track did nothing; held at its end, the slider skipped the next level too.
TEST_F(GameControlPanelTest, AClickOnTheTrackJumpsThereAndAHeldSliderStaysInItsLevel) {
    // The positions are taken from the slider's real width, so the seek is checked within a
    // tolerance: three quarters of 120 s is 90 s, give or take the handle.
    Open();
    clock->OnStartButtonClicked();
    QSlider* slider = clock->Widgets().timeSlider;
    const int y = slider->height() / 2;
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() * 3 / 4, y));
    EXPECT_NEAR(clock->GameTime(), 90.0, 6.0)
        << "three quarters of the 2-minute level, within the handle's width";
    // Pressing near the right end seeks to almost 120 s, and 70 s more lead to about 190 s, ten
    // seconds into level 1. If the release at that end still counted, it would seek to the end of
    // level 1, close to 300 s.
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, y));
    screen.Play(70);  // through the break and into level 1 while held
    QTest::mouseMove(slider, QPoint(slider->width() - 1, y));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, y));
    EXPECT_EQ(clock->CurrentLevel(), 1);
    EXPECT_LT(clock->GameTime(), 200.0);
    EXPECT_EQ(journal.CountOf(u"next"_s), 1);

    Click(Button(u"MinutePlus"_s));
    EXPECT_NEAR(clock->GameTime(), 240.0, 10.0);
    EXPECT_EQ(clock->CurrentLevel(), 1);
    Click(Button(u"MinuteMinus"_s));
    // From about 250 s the first press goes to about 190 s. The second would reach 130 s, in the
    // break of level 0, and is held at 180 s.
    Click(Button(u"MinuteMinus"_s));
    EXPECT_NEAR(clock->GameTime(), 180.0, 0.06) << "back to the level's start, no further";
}

// Held keys repeated their action: one held Right skipped six levels.
TEST_F(GameControlPanelTest, AHeldKeyActsOnce) {
    Open();
    // The presses a held key sends: the first, then repeats.
    const auto hold = [this](Qt::Key key) {
        // The key goes down once and five repeats follow before the single release. Six presses of
        // Space would toggle back to paused, and six of Right would run to the last level, so a
        // repeat taken as a press shows up below.
        for (const bool repeat : {false, true, true, true, true, true})
            QTest::simulateEvent(clock, true, key, Qt::NoModifier, {}, repeat);
        QTest::simulateEvent(clock, false, key, Qt::NoModifier, {}, false);
        QCoreApplication::processEvents();
    };
    hold(Qt::Key_Right);
    EXPECT_EQ(clock->CurrentLevel(), 1);
    hold(Qt::Key_Space);
    EXPECT_TRUE(clock->IsPlaying());
    hold(Qt::Key_Up);
    EXPECT_NEAR(clock->GameTime(), 240.0, 0.06);
    hold(Qt::Key_Down);
    EXPECT_NEAR(clock->GameTime(), 180.0, 0.06);
    hold(Qt::Key_Left);
    EXPECT_EQ(clock->CurrentLevel(), 0);
}

TEST_F(GameControlPanelTest, ReplacementSoundsAreReadFromTheDataFolderAtEveryOpening) {
    // An empty file is enough: the panel chooses the clip by the file being there, and nothing is
    // played in this test.
    QFile warning(DataFolder::FilePath(u"nextlevelwarning.wav"_s));
    ASSERT_TRUE(warning.open(QIODevice::WriteOnly));
    warning.close();
    Open();
    EXPECT_EQ(clock->nextLevelSound, NextLevelClip) << "no replacement for it: the packaged clip stays";
    EXPECT_EQ(clock->nextLevelWarningSound, QUrl::fromLocalFile(warning.fileName()));

    screen.Ui()->ClosePanel(GameControlPanel::Name);
    warning.remove();
    clock = screen.OpenClock();
    EXPECT_EQ(clock->nextLevelWarningSound, WarningClip);
}

TEST_F(GameControlPanelTest, APhoneNeverLooksForReplacementSounds) {
    QFile next(DataFolder::FilePath(u"nextlevel.wav"_s));
    ASSERT_TRUE(next.open(QIODevice::WriteOnly));
    next.close();
    // The device kind is read from the environment while the panel opens. It is cleared straight
    // afterwards, so that later tests in the same process do not run as a phone.
    qputenv("ZELVAT_DEVICE", "phone");
    Open();
    qunsetenv("ZELVAT_DEVICE");
    EXPECT_EQ(clock->nextLevelSound, NextLevelClip);
}

// Every text and button of the clock that shows less than itself: a label narrower than its text, a
// button narrower than its text or its icon. A label that ends a long text with an ellipsis does so on
// purpose.
QStringList CutWidgets(const QWidget* panel) {
    // Holds the text of each cut label and the object name of each cut button, so a failed
    // comparison with the empty list says which widgets are too narrow.
    QStringList cut;
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap() ||
            qobject_cast<const ElidedLabel*>(label) != nullptr)
            continue;
        const auto* scaled = qobject_cast<const ScaledLabel*>(label);
        // A scaled label draws its text at a size it works out itself, so it is asked for that
        // width; the font metrics of the widget serve for plain labels.
        const qreal width =
            scaled != nullptr ? scaled->DrawnWidth() : label->fontMetrics().horizontalAdvance(label->text());
        // One pixel of slack absorbs rounding between the fractional text width and the whole
        // pixels of the label.
        if (width > label->contentsRect().width() + 1)
            cut << label->text();
    }
    for (const QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
        const int needed = button->text().isEmpty() ? button->iconSize().width()
                                                    : button->fontMetrics().horizontalAdvance(button->text());
        if (button->isVisible() && button->width() < needed)
            cut << button->objectName();
    }
    return cut;
}

// A desktop keeps the layout it started with; the wide clock squeezed into a window made narrow cut the
// time left, the blinds, the counters and the close button in half.
TEST_F(GameControlPanelTest, ANarrowedDesktopWindowReflowsTheClockInsteadOfCuttingIt) {
    Open();
    clock->OnStartButtonClicked();
    // Goes narrow, narrower and then wide again, so the layout is also checked on its way back.
    for (const QSize size : {QSize(720, 1080), QSize(540, 960), QSize(1280, 800)}) {
        screen.window.resize(size);
        screen.Play(1.5);
        ASSERT_TRUE(screen.Ui()->IsLandscape()) << "the desktop keeps its panel set";
        EXPECT_EQ(CutWidgets(clock), QStringList()) << size.width() << "x" << size.height();
    }
}

// The prize card used to stretch down the whole column, three rows at its top and the rest an empty box.
TEST_F(GameControlPanelTest, ThePrizeCardOfAFewPlacesOnATvIsAsTallAsItsRows) {
    screen.window.resize(1920, 1080);
    screen.tournament->PayOutPercentages = QList<float>{45, 25, 15, 10, 5};
    Open();
    screen.Play(0.1);
    const QWidget* card = clock->Widgets().prizeScroll->parentWidget();
    EXPECT_LE(card->height(), card->sizeHint().height());
    // A maximum of zero means that the scroll area has nothing to scroll, so the low card has not
    // been bought by hiding rows.
    EXPECT_EQ(clock->Widgets().prizeScroll->verticalScrollBar()->maximum(), 0) << "every row shows";
}

// Paused, running and the last minute looked the same from across the room, only the play icon changed.
TEST_F(GameControlPanelTest, TheRoomSeesThePauseTheLastMinuteANewLevelAndABreak) {
    Open();
    QWidget* paused = clock->Widgets().pausedMark;
    QWidget* banner = clock->Widgets().newLevelBanner;
    QWidget* onBreak = clock->Widgets().breakMark;
    auto* time = qobject_cast<ScaledLabel*>(clock->findChild<LevelDisplay*>(u"CurrentLevel"_s)->timeText);
    EXPECT_TRUE(paused->isVisible()) << "a clock opens paused";
    EXPECT_FALSE(banner->isVisible()) << "the level it opens on is no news";
    Click(Button(u"StartPause"_s));
    EXPECT_FALSE(paused->isVisible());
    Click(Button(u"StartPause"_s));
    EXPECT_TRUE(paused->isVisible()) << "at once, not at the next second";
    Click(Button(u"StartPause"_s));

    // Leaves 60.5 s of level 0, just outside its last minute; one second more leaves 59.5 s. An
    // empty colour means the time is drawn in its usual one.
    screen.Play(59.5);
    EXPECT_TRUE(time->Color().isEmpty());
    screen.Play(1);
    EXPECT_FALSE(time->Color().isEmpty()) << "the level's last minute";
    screen.Play(61);  // 121.5 s: the break after level 0
    EXPECT_TRUE(onBreak->isVisible());
    EXPECT_TRUE(time->Color().isEmpty()) << "a break has no last minute of play";
    screen.Play(60);  // 181.5 s: level 1
    EXPECT_FALSE(onBreak->isVisible());
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(clock->Widgets().newLevelText->text(),
              TextLocalization::Get(u"NewLevelBanner"_s).replace(u"{0}"_s, u"2"_s) + u"  \u00b7  20/40"_s);
    screen.Play(GameControlPanel::BannerSeconds + 0.5);
    EXPECT_FALSE(banner->isVisible()) << "for a few seconds";
}

// With no audio output there was only a line in the terminal; the director now sees it on the clock, and
// the mark goes once a device comes.
TEST(GameControlPanelSound, TheClockMarksNoSoundWhileThereIsNoOutput) {
    ClockScreen screen;
    // Set up before the clock opens and without a device, so the mark has to be right from the
    // start and then follow each change.
    FakeSoundOutputs outputs;
    GameControlPanel* clock = screen.OpenClock();
    EXPECT_TRUE(clock->Widgets().noSoundMark->isVisible());
    outputs.SetDevice(true);
    EXPECT_FALSE(clock->Widgets().noSoundMark->isVisible());
    clock->IncreaseLevel();
    clock->AnnounceNewLevel();
    // Changing the level by hand is silent, so the single play is the announcement.
    EXPECT_EQ(outputs.plays.size(), 1) << "the device that came is used";
    outputs.SetDevice(false);
    EXPECT_TRUE(clock->Widgets().noSoundMark->isVisible());
}

class ViewerClockTest : public testing::Test {
protected:
    // The second argument makes this the screen of a viewer, which the first test confirms through
    // isClient.
    ClockScreen screen{{1280, 800}, true};
};

TEST_F(ViewerClockTest, AViewersClockFollowsTheHostsRunningStatesAndNeverEndsALevel) {
    screen.tournament->Levels = ShortSchedule;
    GameControlPanel* clock = screen.OpenClock();
    ASSERT_TRUE(clock->isClient);
    EXPECT_EQ(clock->findChild<QToolButton*>(u"StartPause"_s), nullptr) << "the host runs the clock";
    EXPECT_EQ(clock->findChild<QToolButton*>(u"PlayersPlus"_s), nullptr);

    // The time is cut to whole seconds before it is subtracted: 200.5 s counts as 200, which
    // leaves 100 s of level 1 until 300 and 160 s until 360.
    Messenger::Broadcast(Messages::TournamentRuntimeUpdated, RunningTournamentData{1, 200.5F, true});
    QCoreApplication::processEvents();
    EXPECT_EQ(clock->Widgets().currentLevelText->text(), u"2"_s);
    EXPECT_EQ(clock->Widgets().totalTimeText->text(), u"00:03:20"_s);
    EXPECT_EQ(clock->Widgets().timeToBreakText->text(), u"00:02:40"_s)
        << "no later break: the end of the schedule, 360";
    EXPECT_EQ(clock->findChild<LevelDisplay*>(u"CurrentLevel"_s)->timeText->text(), u"00:01:40"_s);
    EXPECT_FALSE(clock->IsPlaying()) << "only the level is taken over";

    // Half a second before level 1 ends, five seconds are let pass. A viewer that ran its own
    // clock would go on to level 2 and play a clip.
    Messenger::Broadcast(Messages::TournamentRuntimeUpdated, RunningTournamentData{1, 299.5F, true});
    screen.Play(5);
    EXPECT_EQ(SoundPlayer::RecordedPlays().size(), 0);
    EXPECT_EQ(clock->CurrentLevel(), 1);
}

TEST_F(ViewerClockTest, AViewerShowsTheHostsPauseAndNewLevels) {
    screen.tournament->Levels = ShortSchedule;
    GameControlPanel* clock = screen.OpenClock();
    const auto host = [](qint32 level, float gameTime, bool playing) {
        Messenger::Broadcast(Messages::TournamentRuntimeUpdated,
                             RunningTournamentData{level, gameTime, playing});
        QCoreApplication::processEvents();
    };
    // The first state comes at the level already shown, so no banner appears until the host's
    // level changes from 0 to 1.
    host(0, 10.0F, false);
    EXPECT_TRUE(clock->Widgets().pausedMark->isVisible());
    host(0, 11.0F, true);
    EXPECT_FALSE(clock->Widgets().pausedMark->isVisible());
    EXPECT_FALSE(clock->Widgets().newLevelBanner->isVisible());
    host(1, 180.0F, true);
    EXPECT_TRUE(clock->Widgets().newLevelBanner->isVisible());
}

// A tablet, from before the window is built: the panel manager follows the orientation only there.
struct Tablet {
    Tablet() { qputenv("ZELVAT_DEVICE", "tablet"); }
    ~Tablet() { qunsetenv("ZELVAT_DEVICE"); }
};

class OrientationSwapTest : public testing::Test {
protected:
    // The order of these members matters: the tablet must be set before the screen is built, and
    // being declared first it is also undone last.
    Tablet tablet;
    ClockScreen screen;
    BusJournal journal;
};

// Turning a tablet used to reopen the clock paused at the last saved time.
TEST_F(OrientationSwapTest, TurningTheDeviceKeepsTheClockRunningWithNothingPublishedTwiceOrMissed) {
    screen.tournament->Levels = ShortSchedule;
    GameControlPanel* landscape = screen.OpenClock();
    landscape->OnStartButtonClicked();
    screen.Play(55.3);
    journal.Take();

    Device::SetScreenSizeOverride(QSize(800, 1280));
    screen.window.resize(800, 1280);
    // 55.3 + 0.6 is 55.9 s, so the swap happens without a new whole second. Anything in the
    // journal at this point would have been sent by the swap itself.
    screen.Play(0.6);
    GameControlPanel* portrait = screen.Panel(Orientation::Portrait);
    ASSERT_TRUE(screen.Ui()->IsOpen(GameControlPanel::Name));
    ASSERT_FALSE(screen.Ui()->IsLandscape());
    EXPECT_TRUE(portrait->IsPlaying());
    EXPECT_NEAR(portrait->Clock().GameTime(), 55.9, 1e-4);
    EXPECT_EQ(portrait->Widgets().totalTimeText->text(), u"00:00:55"_s);
    EXPECT_TRUE(journal.Take().isEmpty()) << "no new second yet, and the server is already hosting";

    screen.Play(10);
    // From 55.9 to 65.9 s the clock passes the seconds 56 to 65, ten in all. The warning at 60 s
    // falls among them and must not be played by both panels.
    EXPECT_EQ(journal.CountOf(u"runtime"_s), 10) << "one a second, none repeated, none missed";
    EXPECT_EQ(SoundPlayer::RecordedPlays().count(QUrl(u"qrc:/sounds/nextlevelwarning.wav"_s)), 1);
    EXPECT_EQ(portrait->Widgets().totalTimeText->text(), u"00:01:05"_s);
}

}  // namespace
