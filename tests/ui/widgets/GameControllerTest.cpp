/*
 * Runs the game controller inside a real main window and checks its start-up order, how failures
 * of the stored settings and of the store file reach the user, and how settings are saved and
 * reloaded. The start-up tests prepare the store before they build the window, because what is
 * stored is read while it starts. Messages are read back from the parameters of the last active
 * panel. The last test stands apart and checks the version label.
 */
#include <gtest/gtest.h>

#include "core/Messenger.h"
#include "core/VersionInfo.h"
#include "core/widgets/VersionDisplay.h"
#include "localization/TextLocalization.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Store.h"
#include "support/TestEnvironment.h"
#include "ui/MessagePanelParams.h"
#include "ui/widgets/BackgroundImage.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/ShellFixture.h"
#include "ui/widgets/StoreProblemMessage.h"

#include <QDir>
#include <QFile>

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {
const QString Selection = u"TournamentSelection"_s;

struct Counter : QObject {
    void OnUpdated() { ++calls; }
    int calls = 0;
};
}  // namespace

TEST(GameController, StartsUpInOrderOnThePanelManagerThatIsStillInitialising) {
    Settings stored;
    // This colour tells the stored settings from the default ones in the checks below.
    stored.BackgroundColor = Color{0.1F, 0.2F, 0.3F, 1.0F};
    EXPECT_TRUE(Settings::Save(stored).Succeeded());

    // The first panel opens from inside the panel manager's own start-up, before the settings load.
    struct SeenAtOpening {
        UIController* controller = nullptr;
        QString language;
        Color settingsColor;
    } seen;
    auto hook = [&seen] {
        seen.controller = UIController::Instance();
        seen.language = TextLocalization::CurrentLanguage();
        seen.settingsColor = GameController::Instance()->CurrentSettings().BackgroundColor;
    };

    // Wider than high, so the landscape panel is the one that opens and runs the hook.
    Device::SetScreenSizeOverride(QSize(1280, 800));
    MainWindow window;
    auto* landscape = new RecordingPanel(Selection, window.PanelsParent(Orientation::Landscape));
    new RecordingPanel(Selection, window.PanelsParent(Orientation::Portrait));
    // Set before the window starts up: the panel opens only once, and a later hook would miss it.
    landscape->onOpen = hook;
    window.show();
    Runtime::WakeAll();

    EXPECT_EQ(seen.controller, window.Controller());
    EXPECT_EQ(seen.language, u"English"_s);
    EXPECT_EQ(seen.settingsColor, Settings().BackgroundColor) << "the settings load after the first panel";
    EXPECT_TRUE(window.Controller()->IsOpen(Selection));
    EXPECT_EQ(GameController::Instance()->CurrentSettings(), stored);
    EXPECT_EQ(window.Background()->Color(), QColor::fromRgbF(0.1F, 0.2F, 0.3F, 1.0F))
        << "the background is coloured from the loaded settings";

    GameController* root = GameController::Instance();
    GameController::Main();
    EXPECT_EQ(GameController::Instance(), root) << "the entry point finds the root established";
    // The entry point must not open the first panel a second time.
    EXPECT_EQ(landscape->opens, 1);

    Counter counter;
    Messenger::AddListener(Messages::TournamentUpdated, Callback<>(&counter, &Counter::OnUpdated));
    // The listener is added before the cleanup, so the broadcast reaches it only if the cleanup
    // spared this message.
    Messenger::Instance()->Cleanup();
    Messenger::Broadcast(Messages::TournamentUpdated);
    EXPECT_EQ(counter.calls, 1) << "tournament_updated is permanent";
}

TEST(GameController, UnreadableStoredSettingsAreToldToTheUserOverTheFirstPanel) {
    // The XML ends before its closing tags: the store saves it as any other string, but it cannot
    // be parsed as settings.
    Store::SetString(u"zelvat_settings"_s, u"<Settings><BackgroundColor>"_s);
    EXPECT_TRUE(Store::Save().Succeeded());
    Shell shell({Selection, u"MessagePanel"_s});
    UIController* ui = shell.Controller();
    ASSERT_EQ(ui->ActivePanels().size(), 2);
    // The message is the last active panel, yet the topmost one is still the selection beneath it.
    EXPECT_EQ(ui->TopMostPanel()->objectName(), Selection);
    auto* message = dynamic_cast<MessagePanelParams*>(ui->ActivePanels().last()->Params().get());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Message, TextLocalization::Get(u"StoredSettingsUnreadable"_s));
    EXPECT_NE(message->Message, u"StoredSettingsUnreadable"_s) << "a real text, not the key";
    EXPECT_EQ(GameController::Instance()->CurrentSettings(), Settings());
}

namespace {
// Empty both when no message panel is open and when the last active panel carries parameters of
// another type, which the cast turns into null.
QString ShownMessage(const UIController* ui) {
    if (!ui->IsOpen(u"MessagePanel"_s))
        return {};
    const auto* message = dynamic_cast<MessagePanelParams*>(ui->ActivePanels().last()->Params().get());
    return message != nullptr ? message->Message : QString();
}
}  // namespace

TEST(GameController, ADamagedStoreFileIsToldOnceWithWhereItIsKept) {
    QFile file(DataFolder::StoreFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a database");
    file.close();
    {
        // The shell has a block of its own so that it is gone before the store is reloaded.
        Shell shell({Selection, u"MessagePanel"_s});
        const QString shown = ShownMessage(shell.Controller());
        // The end of the name is not fixed, so the file is found by pattern; its full path then
        // fills the {0} of the expected text.
        const QStringList kept = QDir(DataFolder::Path()).entryList({u"zelvat.db.damaged-*"_s});
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(shown,
                  TextLocalization::Get(u"StoreDamagedMovedAside"_s)
                      .replace(u"{0}"_s, QDir::toNativeSeparators(DataFolder::FilePath(kept.first()))));
    }
    Store::Reload();
    EXPECT_FALSE(Store::TakeOpeningProblem().has_value()) << "the next start finds the new store";
}

// A failure met while another message is on screen is shown after it, not dropped.
TEST(GameController, AFailedSettingsSaveIsToldAndTheSettingsStayInForce) {
    Shell shell({Selection, u"MessagePanel"_s});
    UIController* ui = shell.Controller();
    GameController* root = GameController::Instance();
    // Opened before the save fails, so that the failure finds the message panel taken and has to
    // wait.
    ui->DisplayMessage(u"earlier"_s);
    // Blocked only once the shell is up, so that the failing save is the one problem to tell.
    TestSupport::BlockStoreFile();
    root->CurrentSettings().BackgroundImageIndex = 3;
    root->SaveSettings();
    EXPECT_EQ(ShownMessage(ui), u"earlier"_s);
    ui->ClosePanel(u"MessagePanel"_s);
    ui->ShowWaitingNotice();
    EXPECT_EQ(ShownMessage(ui), StoreProblemMessage::SaveFailureText({StoreFailure::ReadOnly, {}},
                                                                     StoreProblemMessage::Subject::Settings));
    EXPECT_EQ(root->CurrentSettings().BackgroundImageIndex, 3);
}

// 2 is saved, 5 is set in memory alone, and the reload brings back 2: unsaved changes are lost.
TEST(GameController, SavesAndReloadsTheCurrentSettings) {
    GameController* root = GameController::Instance();
    root->CurrentSettings().BackgroundImageIndex = 2;
    root->SaveSettings();
    EXPECT_EQ(Settings::Load().BackgroundImageIndex, 2);
    root->CurrentSettings().BackgroundImageIndex = 5;
    root->ReloadSettings();
    EXPECT_EQ(root->CurrentSettings().BackgroundImageIndex, 2);
}

TEST(VersionDisplay, ShowsTheFirstThreePartsOfTheVersion) {
    EXPECT_EQ(VersionInfo::Version(), QVersionNumber({1, 1, 7, 0}));
    QWidget window;
    auto* label = new VersionDisplay(&window);
    window.show();
    Runtime::WakeAll();
    Runtime::Frame(0.02F);
    EXPECT_EQ(label->text(), u"v1.1.7"_s);
}
