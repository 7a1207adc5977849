#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "layouts/HostLayout.h"
#include "layouts/MainWindow.h"
#include "platform/Device.h"
#include "platform/Runtime.h"
#include "platform/SoundPlayer.h"
#include "ui/UIController.h"

using namespace Zelvat;

// The whole life of the app: start-up, frames from the real clock, and a clean end when it quits.
TEST(MainWindow, RunsTheAppUntilItQuitsAndShutsTheRuntimeDown) {
    SoundPlayer::SetRecording(true);
    Device::SetRecording(true);
    bool landscapeAtStart = false;
    long long framesBeforeQuit = 0;
    QTimer::singleShot(300, qApp, [&] {
        landscapeAtStart = UIController::Instance()->IsLandscape();
        framesBeforeQuit = Runtime::FrameCount();
        QCoreApplication::quit();
    });
    EXPECT_EQ(MainWindow::Run(*static_cast<QApplication*>(QCoreApplication::instance()), &HostLayout::Build),
              0);
    EXPECT_TRUE(landscapeAtStart);
    EXPECT_GT(framesBeforeQuit, 3);
}
