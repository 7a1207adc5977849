/*
 * Checks what the tournament clock tells about re-buys, the add-on break and the colour-up as time
 * passes. Levels and structure are put in place first, then the clock is opened, and after that
 * time moves on through Play or, for a viewer, through broadcast running states. The tests read
 * the notice's text and visibility, the look of the ReBuysPlus button and the re-buy count kept in
 * the tournament. The same schedule serves the fixture, the screenshots at two window sizes and
 * the viewer, so a time in seconds means the same level throughout.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QGraphicsEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "clock/widgets/ClockScreen.h"
#include "clock/widgets/GameControlPanel.h"
#include "clock/widgets/StructureNoticeDisplay.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "localization/TextLocalization.h"
#include "model/Tournament.h"
#include "model/TournamentStructure.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {
// Two-minute levels; a one-minute break after the second, which is the last level of re-buys. After it
// every blind is a multiple of 100, so the 25s go in that break.
const QList<TournamentLevel> Schedule{
    {25, 50, 0, 2, 0}, {50, 100, 0, 2, 1}, {100, 200, 0, 2, 0}, {200, 400, 0, 2, 0}};

// In seconds from the start, the schedule puts the first level at 0 to 120, the second at 120 to
// 240, its break at 240 to 300 and the third level from 300 on. Change a duration and the times
// played in these tests have to change with it.
class StructureOnTheClockTest : public testing::Test {
protected:
    // Has to run before Notice or ReBuysPlus is used, as both go through clock, which is null
    // until then. The language is fixed because the expected texts are English.
    void Open() {
        TextLocalization::SelectLanguage(u"English"_s);
        screen.tournament->Levels = Schedule;
        TournamentStructure structure;
        // From's result is dereferenced unchecked, so the chips given here must form a valid set.
        // The name and value of the first one come back in the notice as "green 25".
        structure.chips =
            *ChipSet::From({{25, QColor(Qt::green), u"green"_s, 8}, {100, QColor(Qt::black), u"black"_s, 9}});
        structure.reBuysUntilLevel = 2;
        // The structure is filed under the tournament's id, not handed to the panel, so this comes
        // before the clock is opened and started.
        TournamentStructure::Keep(*screen.tournament->Id, structure);
        clock = screen.OpenClock();
        clock->OnStartButtonClicked();
    }
    StructureNoticeDisplay* Notice() const { return clock->Widgets().structureNotice; }
    // The button is looked up by its object name; findChild gives null if the name in the panel
    // changes.
    QToolButton* ReBuysPlus() const { return clock->findChild<QToolButton*>(u"ReBuysPlus"_s); }

    ClockScreen screen;
    GameControlPanel* clock = nullptr;
};
}  // namespace

TEST_F(StructureOnTheClockTest, TheClockTellsTheLastRebuyLevelTheAddOnBreakAndTheColourUp) {
    Open();
    // The times add up: 5 s is in the first level, 5 + 120 = 125 s in the second, which is the
    // last with re-buys.
    screen.Play(5);
    EXPECT_FALSE(Notice()->isVisible()) << "nothing to tell in the first level";
    screen.Play(120);
    ASSERT_TRUE(Notice()->isVisible());
    EXPECT_EQ(Notice()->text(), u"Last level for re-buys"_s);
    screen.Play(120);  // 245 s: the break after the second level
    EXPECT_EQ(Notice()->text(),
              u"Last level for re-buys  \u00b7  Add-on break  \u00b7  Colour up the green 25 chips"_s);
    // geometry() is in the parent's coordinates and rect() in the panel's own, so the comparison
    // holds for a notice that is a direct child of the panel.
    EXPECT_TRUE(clock->rect().contains(Notice()->geometry())) << "on the clock, placed by the panel";
    EXPECT_EQ(ReBuysPlus()->graphicsEffect(), nullptr) << "re-buys still open in the break of their level";
    screen.Play(60);  // 305 s: the third level
    EXPECT_FALSE(Notice()->isVisible());
    // Greying is recognised by the presence of a graphics effect; its kind and strength are left
    // open.
    EXPECT_NE(ReBuysPlus()->graphicsEffect(), nullptr) << "greyed once re-buys are over";
}

TEST_F(StructureOnTheClockTest, ALateRebuyIsCountedOnlyAfterTheDirectorSaysSo) {
    Open();
    // 305 s is five seconds into the third level, past the re-buy limit, so the click must raise a
    // question and leave the count at 0.
    screen.Play(305);
    QTest::mouseClick(ReBuysPlus(), Qt::LeftButton);
    ASSERT_NE(screen.Question(), nullptr);
    EXPECT_EQ(screen.Question()->Message, TextLocalization::Get(u"ReBuysClosedQuestion"_s));
    EXPECT_EQ(screen.tournament->NbReBuys, 0);
    // The first question is answered with No and the button clicked again, which must raise a
    // second question for Yes. The count of 1 after the loop covers both answers: had No been
    // counted too, it would be 2.
    for (const DialogResult answer : {DialogResult::No, DialogResult::Yes}) {
        // Fetched before the panel is closed, because its handler is called afterwards.
        const auto question = screen.Question();
        ASSERT_NE(question, nullptr);
        screen.Ui()->ClosePanel(MessagePanel::Name);
        question->AnswerHandler(answer);
        if (answer == DialogResult::No)
            QTest::mouseClick(ReBuysPlus(), Qt::LeftButton);
    }
    EXPECT_EQ(screen.tournament->NbReBuys, 1);
    QTest::mouseClick(clock->findChild<QToolButton*>(u"ReBuysMinus"_s), Qt::LeftButton);
    EXPECT_EQ(screen.tournament->NbReBuys, 0) << "taking one back asks nothing";
}

// The colour-up break on a TV and on a phone, for looking at: kept in ZELVAT_SCREENSHOTS_DIR when it is
// set. The strip stays on the clock, below the time left's size.
class StructureOnTheClockScreenshots : public testing::TestWithParam<QSize> {};

TEST_P(StructureOnTheClockScreenshots, TheColourUpBreak) {
    const QSize size = GetParam();
    // The folder is deleted when this object goes out of scope, so it has to live until the
    // picture is saved.
    QTemporaryDir temporary;
    const QString folder = TestSupport::ScreenshotsFolder(temporary.path());
    TextLocalization::SelectLanguage(u"English"_s);
    ClockScreen screen(size);
    screen.tournament->Levels = Schedule;
    screen.tournament->NbEntries = 12;
    screen.tournament->NbPlayers = 11;
    TournamentStructure structure;
    structure.chips =
        *ChipSet::From({{25, QColor(Qt::green), u"green"_s, 8}, {100, QColor(Qt::black), u"black"_s, 9}});
    structure.reBuysUntilLevel = 2;
    TournamentStructure::Keep(*screen.tournament->Id, structure);
    GameControlPanel* clock = screen.OpenClock();
    clock->OnStartButtonClicked();
    // 250 s is ten seconds into the break that runs from 240 to 300 s.
    screen.Play(250);
    // Pending events are handled first, so that layout work still queued is done before the
    // geometry is read and the window grabbed.
    QCoreApplication::processEvents();
    StructureNoticeDisplay* notice = clock->Widgets().structureNotice;
    ASSERT_TRUE(notice->isVisible());
    EXPECT_TRUE(clock->rect().contains(notice->geometry()));
    const QString file =
        QDir(folder).filePath(u"clock-%1x%2-colour-up.png"_s.arg(size.width()).arg(size.height()));
    EXPECT_TRUE(screen.window.grab().save(file)) << file.toStdString();
}

// The generated names, such as at1920x1080, keep to letters and digits, as GoogleTest requires of
// parameter names.
INSTANTIATE_TEST_SUITE_P(, StructureOnTheClockScreenshots,
                         testing::Values(QSize(1920, 1080), QSize(540, 960)), [](const auto& info) {
                             return "at" + std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

// A viewer shows what its host's structure tells at the host's running states.
TEST(StructureOnAViewersClock, ShowsTheColourUpOfTheHostsBreak) {
    TextLocalization::SelectLanguage(u"English"_s);
    ClockScreen screen({1280, 800}, true);
    screen.tournament->Levels = Schedule;
    TournamentStructure structure;
    structure.chips =
        *ChipSet::From({{25, QColor(Qt::green), u"green"_s, 8}, {100, QColor(Qt::black), u"black"_s, 9}});
    // The structure goes in as a received one here, where the other tests keep it themselves. It
    // leaves reBuysUntilLevel unset, and the expected text has the colour-up alone.
    TournamentStructure::SetReceived(*screen.tournament->Id, structure);
    GameControlPanel* clock = screen.OpenClock();
    // The clock is not started here; the broadcast brings the state. Levels count from zero in it:
    // 1 goes with 245 s, the break after the second level, and 2 with 301 s, the third level.
    Messenger::Broadcast(Messages::TournamentRuntimeUpdated, RunningTournamentData{1, 245.0F, true});
    EXPECT_EQ(clock->Widgets().structureNotice->text(), u"Colour up the green 25 chips"_s);
    EXPECT_TRUE(clock->Widgets().structureNotice->isVisible());
    Messenger::Broadcast(Messages::TournamentRuntimeUpdated, RunningTournamentData{2, 301.0F, true});
    EXPECT_FALSE(clock->Widgets().structureNotice->isVisible());
}
