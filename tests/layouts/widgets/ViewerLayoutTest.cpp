#include "layouts/widgets/ViewerLayout.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "lan/transport/LanDiscovery.h"
#include "lan/viewer/TournamentClient.h"
#include "layouts/widgets/MainWindow.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/Runtime.h"
#include "ui/widgets/GameController.h"

using namespace Zelvat;

// The viewer's first picture needs no LAN module: it starts listening for hosts once that picture is on
// the screen, not when its components start.
TEST(ViewerLayout, ListensForHostsOnceItsFirstPictureIsShown) {
    qputenv("ZELVAT_BROADCAST_ADDRESS", "127.255.255.255");
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    SoundPlayer::SetRecording(true);
    Device::SetRecording(true);
    const std::unique_ptr<MainWindow> window(ViewerLayout::Build());
    window->resize(1280, 800);
    Runtime::WakeAll();
    GameController::Main();
    TournamentClient* client = TournamentClient::Instance();
    ASSERT_NE(client, nullptr);
    ASSERT_NE(client->discovery, nullptr);
    EXPECT_FALSE(client->discovery->IsListening()) << "not at the start";

    window->show();
    EXPECT_FALSE(client->discovery->IsListening()) << "not before the picture";
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(QTest::qWaitFor([client] { return client->discovery->IsListening(); }, 5000));
}
