/*
 * Drives the panel controller through a whole shell that holds the same named panels in a
 * landscape and a portrait set. Tests open and close panels by object name, then ask the recording
 * panels which of the two reacted, how often and with which parameters. Behaviour that needs time
 * is reached by running frames on a ManualFrameDriver after the screen is turned or a key is sent.
 * What start-up reads, such as the device kind, saved settings or a background file, has to be in
 * place before the Shell is built.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "core/Messenger.h"
#include "platform/device/SoundPlayer.h"
#include "platform/log/LogCapture.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/store/DataFolder.h"
#include "ui/Backgrounds.h"
#include "ui/DialogResult.h"
#include "ui/MessagePanelParams.h"
#include "ui/widgets/BackgroundImage.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/ShellFixture.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {
const QString SettingsPanel = u"Settings"_s;
const QString ColorSettings = u"ColorSettings"_s;
const QString GameControl = u"GameControl"_s;

// The name is just a marker. Tests compare the shared pointers, so two calls with the same name
// give parameters that are not equal.
std::shared_ptr<PanelParams> ReturningTo(const QString& name) {
    auto parameters = std::make_shared<PanelParams>();
    parameters->PreviousPanelName = name;
    return parameters;
}

// sendEvent delivers before it returns and does not take ownership, so the event can live on the
// stack. It goes straight to the target, whatever has the focus.
void PressEscape(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}
}  // namespace

TEST(UIController, RegistersBothSetsHiddenAndOpensByObjectName) {
    Shell shell({SettingsPanel, GameControl});
    UIController* ui = shell.Controller();
    EXPECT_EQ(UIController::Instance(), ui);
    for (const auto& [key, panel] : shell.panels)
        EXPECT_FALSE(panel->isVisible()) << panel->objectName().toStdString();
    EXPECT_EQ(ui->TopMostPanel(), nullptr);

    LogCapture log;
    // An unknown name gives null and logs nothing, unlike opening a panel that is already open,
    // which logs an error.
    EXPECT_EQ(ui->OpenPanel(u"Nowhere"_s), nullptr);
    EXPECT_TRUE(log.Entries().isEmpty());

    const auto parameters = ReturningTo(u"TournamentSelection"_s);
    RecordingPanel* settings = shell.Panel(Orientation::Landscape, SettingsPanel);
    EXPECT_EQ(ui->OpenPanel(SettingsPanel, parameters), settings);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->Params(), parameters);
    EXPECT_TRUE(ui->IsOpen(SettingsPanel));
    // A name stands for one panel in each set; opening must leave the namesake in the unused set
    // hidden.
    EXPECT_FALSE(shell.Panel(Orientation::Portrait, SettingsPanel)->isVisible());

    ui->OpenPanel(GameControl);
    // Topmost here means oldest, not frontmost: with Settings opened before GameControl it is
    // Settings, while GameControl is last in the list of active panels.
    EXPECT_EQ(ui->TopMostPanel(), settings) << "the earliest opened of those still open";
    EXPECT_EQ(ui->ActivePanels().last(), shell.Panel(Orientation::Landscape, GameControl));

    ui->ClosePanel(SettingsPanel);
    EXPECT_FALSE(settings->isVisible());
    EXPECT_FALSE(ui->IsOpen(SettingsPanel));
    EXPECT_EQ(settings->closes, 1);
    EXPECT_EQ(settings->Params(), parameters) << "closing keeps the parameters";
    ui->ClosePanel(SettingsPanel);
    EXPECT_EQ(settings->closes, 1) << "closing a panel that is not open does nothing";
}

TEST(UIController, OpeningAnOpenPanelLogsAndKeepsItsFirstParameters) {
    Shell shell({SettingsPanel});
    UIController* ui = shell.Controller();
    const auto first = ReturningTo(u"TournamentSelection"_s);
    ui->OpenPanel(SettingsPanel, first);
    // Capturing starts after the first opening, so the error found below can come only from the
    // second one.
    LogCapture log;
    // A refused opening still returns the open panel, so a non-null result does not tell the
    // caller that its parameters were taken.
    EXPECT_EQ(ui->OpenPanel(SettingsPanel, ReturningTo(u"Elsewhere"_s)),
              shell.Panel(Orientation::Landscape, SettingsPanel));
    EXPECT_TRUE(log.Contains(LogLevel::Error, u"Panel Settings allready active!"_s));
    EXPECT_EQ(shell.Panel(Orientation::Landscape, SettingsPanel)->opens, 1);
    EXPECT_EQ(shell.Panel(Orientation::Landscape, SettingsPanel)->Params(), first);
    EXPECT_EQ(ui->ActivePanels().size(), 1);
}

TEST(UIController, AMessageOverAQuestionIsDroppedAndOnlyTheFirstHandlerStays) {
    Shell shell({u"MessagePanel"_s});
    UIController* ui = shell.Controller();
    QList<DialogResult> answers;
    // The handler keeps a reference to the list, so the list must outlive any call to it.
    ui->AskQuestion(u"Delete it?"_s, [&answers](DialogResult result) { answers << result; });
    LogCapture log;
    // Messages and questions share one panel, so this counts as opening it a second time. The
    // handler would fail the test if it had replaced the first, because the stored handler is
    // called below.
    ui->DisplayMessage(u"Saved"_s, [](DialogResult) { FAIL() << "the second handler is never called"; });
    EXPECT_TRUE(log.Contains(LogLevel::Error, u"Panel MessagePanel allready active!"_s));

    auto* shown = dynamic_cast<MessagePanelParams*>(
        shell.Panel(Orientation::Landscape, u"MessagePanel"_s)->Params().get());
    // The cast gives null if the panel holds parameters of another type; stopping here avoids
    // reading through it.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Message, u"Delete it?"_s);
    EXPECT_EQ(shown->Type, MessageType::YesNoQuestion);
    shown->AnswerHandler(DialogResult::Yes);
    EXPECT_EQ(answers, QList<DialogResult>{DialogResult::Yes});
}

TEST(UIController, ClosingByNameClosesTheOpenOneOfBothSetsOnly) {
    // Opened in landscape, then the device turned while a question showed: the switch never happened.
    qputenv("ZELVAT_DEVICE", "phone");
    Shell shell({GameControl, u"MessagePanel"_s});
    UIController* ui = shell.Controller();
    ManualFrameDriver frames;
    ui->OpenPanel(GameControl);
    ui->AskQuestion(u"Stop?"_s);
    shell.TurnTo({800, 1280});
    // Two panels are open, which holds back the switch, so the landscape set stays in use on a
    // screen that is now 800 wide and 1280 high.
    frames.Run(2.0, 0.1F);
    EXPECT_TRUE(ui->IsLandscape());
    EXPECT_TRUE(shell.Panel(Orientation::Landscape, GameControl)->isVisible());

    ui->ClosePanel(GameControl);
    // The close must follow the set in use, not the shape of the screen: the landscape panel
    // counts one close and its portrait namesake none.
    EXPECT_EQ(shell.Panel(Orientation::Landscape, GameControl)->closes, 1);
    EXPECT_EQ(shell.Panel(Orientation::Portrait, GameControl)->closes, 0);
    // The one left is the question.
    EXPECT_EQ(ui->ActivePanels().size(), 1);
}

// A panel opened under a showing message used to be raised over it: the message stayed open but out of
// reach, and every later message was refused as already active.
TEST(UIController, AMessageStaysAbovePanelsOpenedAfterIt) {
    const QString list = u"TournamentSelection"_s;
    Shell shell({list, u"TournamentEdit"_s, u"MessagePanel"_s});
    UIController* ui = shell.Controller();
    ui->OpenPanel(u"TournamentEdit"_s);
    ui->DisplayMessage(u"Saved"_s);
    ui->ClosePanel(u"TournamentEdit"_s);
    ui->OpenPanel(list);
    // Qt keeps sibling widgets in stacking order in the parent's child list, and raising one moves
    // it to the end. A higher index therefore means nearer to the front.
    const QObjectList stack = shell.Panel(Orientation::Landscape, list)->parent()->children();
    EXPECT_GT(stack.indexOf(shell.Panel(Orientation::Landscape, u"MessagePanel"_s)),
              stack.indexOf(shell.Panel(Orientation::Landscape, list)));
}

TEST(UIController, OnAPhoneTurningReopensTheOnlyOpenPanelInTheOtherSetWithTheSameParameters) {
    qputenv("ZELVAT_DEVICE", "phone");
    Shell shell({SettingsPanel, ColorSettings});
    UIController* ui = shell.Controller();
    ManualFrameDriver frames;
    const auto parameters = ReturningTo(u"TournamentSelection"_s);
    ui->OpenPanel(SettingsPanel, parameters);
    ui->OpenPanel(ColorSettings);

    shell.TurnTo({800, 1280});
    frames.Run(2.0, 0.1F);
    EXPECT_TRUE(ui->IsLandscape()) << "two panels open: nothing switches";
    EXPECT_EQ(ui->TopMostPanel(), shell.Panel(Orientation::Landscape, SettingsPanel));

    ui->ClosePanel(ColorSettings);
    // No second turn is needed: once closing leaves a single panel open, the turn made earlier
    // takes effect within this run.
    frames.Run(0.6, 0.1F);
    EXPECT_FALSE(ui->IsLandscape());
    RecordingPanel* portrait = shell.Panel(Orientation::Portrait, SettingsPanel);
    EXPECT_TRUE(portrait->isVisible());
    // The very same parameters object is handed over, not an equal copy.
    EXPECT_EQ(portrait->Params(), parameters);
    // The switch closes the landscape panel properly, so its close handling runs once, and it does
    // not merely hide it.
    EXPECT_EQ(shell.Panel(Orientation::Landscape, SettingsPanel)->closes, 1);
    EXPECT_FALSE(ui->IsOpen(ColorSettings));
    EXPECT_TRUE(ui->IsOpen(SettingsPanel)) << "IsOpen answers for the set in use";
    EXPECT_FALSE(shell.window.PanelsParent(Orientation::Landscape)->isVisible());

    shell.TurnTo({1000, 1000});
    frames.Run(1.0, 0.1F);
    EXPECT_FALSE(ui->IsLandscape()) << "a square screen never switches";
}

TEST(UIController, OnADesktopTheOrientationAtStartStaysForTheWholeRun) {
    qputenv("ZELVAT_DEVICE", "desktop");
    Shell shell({SettingsPanel}, {800, 1280});
    UIController* ui = shell.Controller();
    EXPECT_FALSE(ui->IsLandscape());
    ui->OpenPanel(SettingsPanel);
    EXPECT_TRUE(shell.Panel(Orientation::Portrait, SettingsPanel)->isVisible());
    // One open panel and a turned screen would make a phone switch, so here it is the device kind
    // that prevents it.
    shell.TurnTo({1280, 800});
    ManualFrameDriver frames;
    frames.Run(2.0, 0.1F);
    EXPECT_FALSE(ui->IsLandscape());
}

TEST(UIController, ASquareScreenAtStartGivesThePortraitSet) {
    Shell shell({SettingsPanel}, {900, 900});
    EXPECT_FALSE(shell.Controller()->IsLandscape());
    // The set chosen at start also decides which of the two namesakes a name opens.
    EXPECT_EQ(shell.Controller()->OpenPanel(SettingsPanel),
              shell.Panel(Orientation::Portrait, SettingsPanel));
}

TEST(UIController, EscapeNeverQuitsAndClosesOnlyAPanelThatAllowsIt) {
    Shell shell({u"TournamentSelection"_s, SettingsPanel});
    UIController* ui = shell.Controller();
    ManualFrameDriver frames;
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    // If the panel were not open, the Escape below would have nothing to leave open and would
    // prove nothing.
    ASSERT_TRUE(ui->IsOpen(u"TournamentSelection"_s)) << "the start-up opens it";
    PressEscape(&shell.window);
    // Runs a frame after the key press, so that a reaction put off to the next frame would show as
    // well.
    frames.Step(0.02F);
    EXPECT_TRUE(ui->IsOpen(u"TournamentSelection"_s));
    EXPECT_EQ(quitting.count(), 0);

    // Leaves Settings as the single open panel, so the second Escape has no other panel to act on.
    ui->ClosePanel(u"TournamentSelection"_s);
    shell.Panel(Orientation::Landscape, SettingsPanel)->closableWithEsc = true;
    ui->OpenPanel(SettingsPanel);
    PressEscape(&shell.window);
    frames.Step(0.02F);
    EXPECT_FALSE(ui->IsOpen(SettingsPanel));
    EXPECT_EQ(quitting.count(), 0);
}

TEST(UIController, PlaysEffectsOnItsPlayer) {
    // Recording is switched on before the shell exists, so it already applies when the effects are
    // played.
    SoundPlayer::SetRecording(true);
    Shell shell({SettingsPanel});
    shell.Controller()->PlayEffect(QUrl(u"qrc:/sounds/click.wav"_s));
    shell.Controller()->PlayEffect(QUrl(u"qrc:/sounds/click.wav"_s));
    // The same sound played twice gives two entries: repeats are not merged.
    EXPECT_EQ(SoundPlayer::RecordedPlays().size(), 2);
}

TEST(UIController, TheBackgroundIsTheChosenPackagedPictureTintedByTheSettingsColour) {
    Zelvat::Settings chosen;
    chosen.BackgroundColor = Color{0.2F, 0.4F, 0.6F, 1.0F};
    chosen.BackgroundImageIndex = 1;
    // Start-up takes the colour and picture number from the saved settings, so they must be stored
    // before the shell is built.
    EXPECT_TRUE(Zelvat::Settings::Save(chosen).Succeeded());
    Shell shell({SettingsPanel});
    BackgroundImage* background = shell.window.Background();
    EXPECT_EQ(background->Color(), QColor::fromRgbF(0.2F, 0.4F, 0.6F, 1.0F));
    EXPECT_EQ(background->Picture(), Backgrounds::Packaged(1));

    // Changing the live settings does not repaint by itself in this test; the broadcast is what
    // brings the new colour to the background.
    GameController::Instance()->CurrentSettings().BackgroundColor = Color{1.0F, 0.0F, 0.0F, 1.0F};
    Messenger::Broadcast(Messages::BackgroundColorChanged);
    EXPECT_EQ(background->Color(), QColor(Qt::red));

    // An index without a picture clears the one shown before instead of keeping it.
    GameController::Instance()->CurrentSettings().BackgroundImageIndex = 99;
    shell.Controller()->SetupBackground();
    EXPECT_FALSE(background->HasPicture()) << "no packaged picture of that number: the plain colour";
}

TEST(UIController, ABackgroundFileInTheDataFolderReplacesThePackagedPictures) {
    QImage replacement(64, 32, QImage::Format_RGB32);
    replacement.fill(Qt::darkCyan);
    // The odd size of 64 by 32 is the marker: it identifies this picture below without comparing
    // pixels.
    ASSERT_TRUE(replacement.save(DataFolder::FilePath(u"background.png"_s)));
    Shell shell({SettingsPanel});
    BackgroundImage* background = shell.window.Background();
    EXPECT_EQ(background->Picture().size(), QSize(64, 32));

    // With a file in the data folder the index is ignored, so setting up the background again
    // still gives 64 by 32.
    GameController::Instance()->CurrentSettings().BackgroundImageIndex = 2;
    shell.Controller()->SetupBackground();
    EXPECT_EQ(background->Picture().size(), QSize(64, 32)) << "choosing another picture changes nothing";
}

TEST(UIController, WithoutABackgroundChildItLogsAndGoesOn) {
    // Created first, so that errors logged during start-up are caught.
    LogCapture log;
    QWidget root;
    // The tree is built by hand, without a background child. The root lives on the stack and
    // deletes everything parented to it, including the controller once setParent is called.
    auto* panels = new QWidget(&root);
    new RecordingPanel(SettingsPanel, panels);
    auto* controller = new UIController();
    controller->setParent(&root);
    // One widget stands in for both sets, so the single panel can be found in either orientation.
    controller->SetPanelsParents(panels, panels);
    Device::SetScreenSizeOverride(QSize(1280, 800));
    root.show();
    // Start-up runs here, so the panel parents and the screen size have to be set before it.
    Runtime::WakeAll();
    EXPECT_TRUE(log.Contains(LogLevel::Error, u"Failed to find background Image"_s));
    // The missing background must not stop the rest of start-up: panels are still registered and
    // can be opened.
    EXPECT_NE(controller->OpenPanel(SettingsPanel), nullptr);
}
