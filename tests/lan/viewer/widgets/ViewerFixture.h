#pragma once

#include <QApplication>
#include <QSize>
#include <QUdpSocket>
#include <memory>

#include "lan/viewer/TournamentClient.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/ViewerLayout.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"

namespace Zelvat::Testing {

// The viewer app, started at a screen size and shown, with sounds and vibrations recorded rather than
// played, listening for hosts on a discovery port of its own.
struct ViewerFixture {
    explicit ViewerFixture(QSize size = {1280, 800}) {
        // A discovery port of its own: no host of another test is heard.
        {
            QUdpSocket probe;
            probe.bind(QHostAddress::AnyIPv4, 0);
            qputenv("ZELVAT_DISCOVERY_PORT", QByteArray::number(probe.localPort()));
        }
        SoundPlayer::SetRecording(true);
        Device::SetRecording(true);
        Theme::Apply(*static_cast<QApplication*>(QCoreApplication::instance()));
        Device::SetScreenSizeOverride(size);
        window.reset(ViewerLayout::Build());
        window->resize(size);
        window->show();
        Runtime::WakeAll();
        GameController::Main();
        frames.Run(0.1, 0.02F);
        client = TournamentClient::Instance();
        panels = UIController::Instance();
    }

    std::unique_ptr<MainWindow> window;
    ManualFrameDriver frames;
    TournamentClient* client = nullptr;
    UIController* panels = nullptr;
};

}  // namespace Zelvat::Testing
