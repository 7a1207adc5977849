// The roads into the clock and out of it through the apps' real layouts: the host's editor starts it and
// gets it back, the viewer's loading panel hands over to it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "clock/widgets/GameControlPanel.h"
#include "clock/widgets/LevelDisplay.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "editing/widgets/TournamentEditPanel.h"
#include "lan/viewer/NetworkTournamentManager.h"
#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/ViewerLayout.h"
#include "model/LocalTournamentManager.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/UIController.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// Starts an app from its layout at 1280 x 800. Recording and the screen size are set before the
// build, and the window is shown before the objects wake and GameController::Main runs. The tests
// create their tournament manager before this call, so that start-up finds it in place. The caller
// owns the window, and with it the panels the tests point to.
std::unique_ptr<MainWindow> Started(MainWindow* (*build)()) {
    SoundPlayer::SetRecording(true);
    Device::SetRecording(true);
    Device::SetScreenSizeOverride(QSize(1280, 800));
    std::unique_ptr<MainWindow> window(build());
    window->resize(1280, 800);
    window->show();
    Runtime::WakeAll();
    GameController::Main();
    return window;
}

// Looks only among the landscape panels; the portrait copies hang under a parent of their own. The
// result is null if no such panel has been built there.
template <class Panel>
Panel* Landscape(const MainWindow& window, const QString& name = Panel::Name) {
    return window.PanelsParent(Orientation::Landscape)->findChild<Panel*>(name);
}

// The assertion ends this helper and not the calling test, and it compiles only in a function that
// returns void.
void Click(QWidget* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(ClockRoad, TheEditorsRestartRunsTheClockAndStoppingItComesBackToTheEditorReadyToContinue) {
    LocalTournamentManager::Create();
    std::unique_ptr<MainWindow> window = Started(&HostLayout::Build);
    UIController* ui = window->Controller();
    auto* local = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    local->CreateNewTournament()->Name = u"Friday night"_s;
    ui->ClosePanel(u"TournamentSelection"_s);
    ui->OpenPanel(TournamentEditPanel::Name);
    ManualFrameDriver frames;
    frames.Step(0.02F);

    auto* editor = Landscape<TournamentEditPanel>(*window);
    // A new tournament has no saved time, so there is nothing to continue yet.
    EXPECT_FALSE(editor->Widgets().continueButton->isEnabled());
    Click(editor->findChild<QPushButton*>(u"Restart"_s));
    ASSERT_TRUE(ui->IsOpen(GameControlPanel::Name));
    EXPECT_FALSE(ui->IsOpen(TournamentEditPanel::Name));
    auto* clock = Landscape<GameControlPanel>(*window);
    EXPECT_FALSE(clock->isClient);
    EXPECT_EQ(clock->Widgets().titleText->text(), u"Friday night"_s);
    EXPECT_EQ(clock->findChild<LevelDisplay*>(u"CurrentLevel"_s)->blindsText->text(), u"10/20"_s);

    clock->OnStartButtonClicked();
    // 90 s of game time in frames of 0.05 s, which makes 1800 frames.
    frames.Run(90, 0.05F);
    // Close does not leave the running clock at once: it opens a message, and the clock goes after
    // the Yes below.
    Click(clock->findChild<QPushButton*>(u"Close"_s));
    auto* message = Landscape<MessagePanel>(*window);
    ASSERT_TRUE(ui->IsOpen(MessagePanel::Name));
    Click(message->findChild<QPushButton*>(u"YesButton"_s));
    EXPECT_FALSE(ui->IsOpen(GameControlPanel::Name));
    ASSERT_TRUE(ui->IsOpen(TournamentEditPanel::Name));
    EXPECT_TRUE(editor->Widgets().continueButton->isEnabled()) << "the clock saved its time";
    // The margin of 0.06 s lets the clock be one frame of 0.05 s off.
    EXPECT_NEAR(local->CurrentTournament()->LastSavedTime, 90.0, 0.06);

    // The editor and clock found earlier are used again after being closed: closing a panel keeps
    // its widgets, so the pointers stay good.
    Click(editor->Widgets().continueButton);
    ASSERT_TRUE(ui->IsOpen(GameControlPanel::Name));
    EXPECT_NEAR(clock->GameTime(), 90.0, 0.06);
    EXPECT_FALSE(clock->IsPlaying()) << "the clock always opens paused";
}

// The other orientation's panels are built when first opened, so their level displays have seen no
// running state: the copy a turn opens used to show no blinds until the next whole second, or never while
// paused.
TEST(ClockRoad, TurningATabletShowsTheCarriedClockInTheNewlyBuiltCopy) {
    // Set before the layout is built, so that start-up already sees a tablet.
    qputenv("ZELVAT_DEVICE", "tablet");
    LocalTournamentManager::Create();
    std::unique_ptr<MainWindow> window = Started(&HostLayout::Build);
    UIController* ui = window->Controller();
    auto* local = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    // 1300 s is 21 minutes and 40 seconds, the "00:21:40" expected below, and falls in the level
    // with blinds 20/40.
    local->CreateNewTournament()->LastSavedTime = 1300.0F;
    ui->ClosePanel(u"TournamentSelection"_s);
    auto parameters = std::make_shared<PanelParams>();
    // The clock is opened here without going through the editor, so the panel to go back to has to
    // be named by hand.
    parameters->PreviousPanelName = TournamentEditPanel::Name;
    ui->OpenPanel(GameControlPanel::Name, parameters);
    // The reported screen and the window turn together, so that both agree on portrait.
    Device::SetScreenSizeOverride(QSize(800, 1280));
    window->resize(800, 1280);
    ManualFrameDriver frames;
    // The turn takes effect while frames run; by the end the portrait copy has been built and
    // opened.
    frames.Run(0.6, 0.05F);
    // The environment belongs to the whole process, so a later test would start as a tablet too.
    // This comes before the assertions because a failing ASSERT leaves the test at once.
    qunsetenv("ZELVAT_DEVICE");

    ASSERT_FALSE(ui->IsLandscape());
    // The Landscape helper would find the first copy, not the one opened by the turn.
    auto* portrait =
        window->PanelsParent(Orientation::Portrait)->findChild<GameControlPanel*>(GameControlPanel::Name);
    ASSERT_NE(portrait, nullptr);
    EXPECT_FALSE(portrait->IsPlaying());
    EXPECT_EQ(portrait->findChild<LevelDisplay*>(u"CurrentLevel"_s)->blindsText->text(), u"20/40"_s);
    EXPECT_EQ(portrait->findChild<LevelDisplay*>(u"NextLevel"_s)->blindsText->text(), u"30/60"_s);
    EXPECT_EQ(portrait->Widgets().totalTimeText->text(), u"00:21:40"_s);
}

TEST(ClockRoad, TheViewersLoadingPanelHandsOverToItsClockOnceTheTournamentHasArrived) {
    NetworkTournamentManager::Create();
    std::unique_ptr<MainWindow> window = Started(&ViewerLayout::Build);
    UIController* ui = window->Controller();
    ui->ClosePanel(u"TournamentSelection"_s);
    ui->OpenPanel(u"Loading"_s);
    Tournament received = Tournament::CreateDefault();
    received.Name = u"Host's game"_s;
    dynamic_cast<NetworkTournamentManager*>(TournamentManager::Instance())->UpdateCurrentTournament(received);
    // The test runs no frames or events after the update, so the loading panel must hand over
    // during the update itself.
    ASSERT_TRUE(ui->IsOpen(GameControlPanel::Name));
    EXPECT_FALSE(ui->IsOpen(u"Loading"_s));
    auto* clock = Landscape<GameControlPanel>(*window);
    // The same panel serves both apps: this flag is true in the viewer and false in the host's
    // test above.
    EXPECT_TRUE(clock->isClient);
    EXPECT_EQ(clock->Widgets().titleText->text(), u"Host's game"_s);
    // The way back from the viewer's clock is the list of hosts, not the loading panel that opened
    // it.
    EXPECT_EQ(clock->Params()->PreviousPanelName, u"TournamentSelection"_s);
}

// A long name was cut in the middle of a letter on a phone, and could push the level number aside.
TEST(ClockRoad, ALongNameOnTheClockEndsWithAnEllipsis) {
    LocalTournamentManager::Create();
    std::unique_ptr<MainWindow> window = Started(&HostLayout::Build);
    // Only the window shrinks. The reported screen is still 1280 x 800, so the title is looked up
    // in the landscape copy.
    window->resize(540, 960);
    UIController* ui = window->Controller();
    // 300 wide letters cannot fit in a window of 540 pixels, whatever the font size in use.
    const QString name = QString(300, u'W');
    dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance())->CreateNewTournament()->Name = name;
    ui->ClosePanel(u"TournamentSelection"_s);
    ui->OpenPanel(GameControlPanel::Name);
    // The title can be shortened to its width only after the layout has settled.
    QCoreApplication::processEvents();
    auto* title =
        qobject_cast<ElidedLabel*>(Landscape<GameControlPanel>(*window)->Widgets().titleText.data());
    ASSERT_NE(title, nullptr);
    // text() keeps the full name; only ShownText carries the cut, ending in the single character
    // U+2026.
    EXPECT_EQ(title->text(), name);
    EXPECT_TRUE(title->ShownText().endsWith(u'\u2026'));
}

// Counts the "tournament_ended" events.
struct EndCounter {
    EndCounter() { Messenger::AddListener(Messages::TournamentEnded, Callback<>(this, &EndCounter::Count)); }
    // The counter lives on a test's stack, so its listener must go before it does.
    ~EndCounter() {
        Messenger::RemoveListener(Messages::TournamentEnded, Callback<>(this, &EndCounter::Count));
    }
    void Count() { ++ends; }
    int ends = 0;
};

// Closing the window, and the quit that follows it, both tell the shown panels: the clock saves and the
// viewers hear of the end once, not again when the panels are already hidden.
TEST(ClockRoad, ClosingTheWindowSavesTheShownClockOnceAndEndsItForTheViewers) {
    LocalTournamentManager::Create();
    std::unique_ptr<MainWindow> window = Started(&HostLayout::Build);
    UIController* ui = window->Controller();
    auto* local = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    local->CreateNewTournament()->Name = u"Friday night"_s;
    ui->ClosePanel(u"TournamentSelection"_s);
    auto parameters = std::make_shared<PanelParams>();
    parameters->PreviousPanelName = TournamentEditPanel::Name;
    ui->OpenPanel(GameControlPanel::Name, parameters);
    auto* clock = Landscape<GameControlPanel>(*window);
    ManualFrameDriver frames;
    clock->OnStartButtonClicked();
    frames.Run(30, 0.05F);
    // Made after the clock has started and destroyed before the window, so it counts ends between
    // those two points, not those of the window's own destruction.
    EndCounter counter;

    window->close();
    // Called directly in place of a real quit, as this test runs no application loop to leave. The
    // clock is already saved and ended by the close, so this second call must add no further end.
    MainWindow::SaveBeforeQuitting();

    EXPECT_FALSE(clock->IsPlaying());
    // 30 s of frames ran before the close, again within about one frame.
    EXPECT_NEAR(local->CurrentTournament()->LastSavedTime, 30.0, 0.06);
    EXPECT_EQ(counter.ends, 1);
}

}  // namespace
