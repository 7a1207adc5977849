// Where a viewer lands when its host is lost: back on the list from the clock or the loading panel,
// nowhere new from anywhere else.
#include "layouts/widgets/ViewerNavigation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <ostream>

#include "clock/widgets/GameControlPanel.h"
#include "lan/viewer/NetworkTournamentManager.h"
#include "lan/viewer/TournamentClient.h"
#include "lan/viewer/widgets/TournamentClientSelectionPanel.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/ViewerLayout.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/Runtime.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/LoadingPanel.h"
#include "ui/widgets/SettingsPanel.h"
#include "ui/widgets/UIController.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Case {
    const char* name;
    // The panel in front when the host is lost, and the panels open afterwards.
    QString front;
    QStringList openAfter;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ViewerNavigationTest : public ::testing::TestWithParam<Case> {};

// As the user gets there: the settings from the list, the loading panel by connecting from the list, and
// the clock once the host's tournament has arrived.
void Bring(const QString& front, UIController& panels) {
    const QString list = TournamentClientSelectionPanel::Name;
    if (front == SettingsPanel::Name)
        panels.OpenInPlaceOf(SettingsPanel::Name, list);
    if (front != LoadingPanel::Name && front != GameControlPanel::Name)
        return;
    panels.ClosePanel(list);
    panels.OpenPanel(LoadingPanel::Name);
    if (front == GameControlPanel::Name)
        dynamic_cast<NetworkTournamentManager*>(TournamentManager::Instance())
            ->UpdateCurrentTournament(Tournament::CreateDefault());
}

QStringList OpenNames(const UIController& panels) {
    QStringList names;
    for (const UIDialog* panel : panels.ActivePanels())
        names.append(panel->objectName());
    return names;
}

TEST_P(ViewerNavigationTest, ALostHostLeadsBackToTheListOnlyFromTheConnectionsScreens) {
    SoundPlayer::SetRecording(true);
    Device::SetRecording(true);
    Device::SetScreenSizeOverride(QSize(1280, 800));
    std::unique_ptr<MainWindow> window(ViewerLayout::Build());
    window->resize(1280, 800);
    window->show();
    Runtime::WakeAll();
    GameController::Main();
    UIController& panels = *window->Controller();
    Bring(GetParam().front, panels);
    ASSERT_EQ(OpenNames(panels), QStringList{GetParam().front});

    emit TournamentClient::Instance()->hostLost();

    EXPECT_EQ(OpenNames(panels), GetParam().openAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Fronts, ViewerNavigationTest,
    ::testing::Values(
        Case{"List", TournamentClientSelectionPanel::Name, {TournamentClientSelectionPanel::Name}},
        Case{"Settings", SettingsPanel::Name, {SettingsPanel::Name}},
        Case{"Loading", LoadingPanel::Name, {TournamentClientSelectionPanel::Name}},
        Case{"Clock", GameControlPanel::Name, {TournamentClientSelectionPanel::Name}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
