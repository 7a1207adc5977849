// The host's settings pin the address its join code leads with; a viewer's settings have no such choice.
#include "layouts/widgets/SettingsPanelLayout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <memory>

#include "lan/host/JoinAddress.h"
#include "lan/host/PinnedJoinAddress.h"
#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/ViewerLayout.h"
#include "model/LocalTournamentManager.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/Store.h"
#include "ui/widgets/SettingsPanel.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {

// Opens the settings as if reached from the tournament list and looks the address choice up by
// object name. The lookup finds hidden children too, so null means there is no such box at all,
// while a hidden one still comes back.
QComboBox* OpenSettings(MainWindow& window) {
    window.resize(1280, 800);
    window.show();
    Runtime::WakeAll();
    auto parameters = std::make_shared<PanelParams>();
    parameters->PreviousPanelName = u"TournamentSelection"_s;
    window.Controller()->OpenPanel(SettingsPanel::Name, parameters);
    QCoreApplication::processEvents();
    return window.findChild<QComboBox*>(u"JoinAddressChoice"_s);
}

TEST(JoinAddressSetting, AHostPinsOneOfItsAddressesAndGoesBackToAutomatic) {
    // Pinned to loopback so that the expected entries don't depend on the network cards of the
    // machine running the test.
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    SoundPlayer::SetRecording(true);
    Device::SetRecording(true);
    Theme::Apply(*static_cast<QApplication*>(QCoreApplication::instance()));
    Device::SetScreenSizeOverride(QSize(1280, 800));
    LocalTournamentManager::Create();
    std::unique_ptr<MainWindow> window(HostLayout::Build());
    QComboBox* choice = OpenSettings(*window);
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->isVisible());
    ASSERT_EQ(choice->count(), 2) << "Automatic, then the host's one address";
    EXPECT_EQ(choice->itemText(1), u"127.0.0.1"_s);

    // Emitted by hand because Qt sends activated only for a user's pick, not for setCurrentIndex.
    // Index 1 is the address, index 0 is Automatic.
    choice->activated(1);
    EXPECT_EQ(PinnedJoinAddress::Load(), IpAddress::FromText(u"127.0.0.1"));
    EXPECT_EQ(JoinAddress::CurrentAll().value(0), u"http://127.0.0.1:4567/"_s);
    choice->activated(0);
    // Load alone can't tell a stored Automatic from a setting never touched, hence the look at the
    // key as well.
    EXPECT_FALSE(PinnedJoinAddress::Load().has_value());
    EXPECT_TRUE(Store::HasKey(PinnedJoinAddress::StoreKey)) << "the choice of none is stored too";
}

// The box exists here but stays hidden. The window itself is shown first, so isVisible being false
// comes from the settings and not from an unshown window.
TEST(JoinAddressSetting, AViewerHasNone) {
    SoundPlayer::SetRecording(true);
    Device::SetRecording(true);
    Device::SetScreenSizeOverride(QSize(1280, 800));
    std::unique_ptr<MainWindow> window(ViewerLayout::Build());
    QComboBox* choice = OpenSettings(*window);
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(choice->isVisible());
}

}  // namespace
