#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "core/CommandLine.h"
#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/Runtime.h"
#include "ui/widgets/UIController.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

// The whole life of the app: start-up, frames from the real clock until nothing needs them (the list
// waits for input), and a clean end when it quits.
TEST(MainWindow, RunsTheAppUntilItQuitsAndShutsTheRuntimeDown) {
    SoundPlayer::SetRecording(true);
    Device::SetRecording(true);
    // Quits once frames have stopped for a while; the deadline only ends a run that never gets there.
    constexpr int quietPollsToSettle = 25;
    bool landscapeAtStart = false;
    bool settled = false;
    long long framesBeforeQuit = 0;
    long long lastCount = -1;
    int quietPolls = 0;
    int polls = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, qApp, [&] {
        const long long count = Runtime::FrameCount();
        quietPolls = count == lastCount ? quietPolls + 1 : 0;
        lastCount = count;
        settled = count > 0 && quietPolls >= quietPollsToSettle;
        if (!settled && ++polls < 500)
            return;
        landscapeAtStart = UIController::Instance()->IsLandscape();
        framesBeforeQuit = count;
        poll.stop();
        QCoreApplication::quit();
    });
    poll.start(20);
    EXPECT_EQ(MainWindow::Run(*static_cast<QApplication*>(QCoreApplication::instance()), CommandLine(),
                              &HostLayout::Build),
              0);
    EXPECT_TRUE(landscapeAtStart);
    EXPECT_GE(framesBeforeQuit, 1) << "the start-up frame";
    EXPECT_TRUE(settled) << "the idle list keeps asking for frames";
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// The task bar and the window list find the app by its desktop entry; the data folder by its name.
TEST(MainWindow, TellsTheDesktopWhoTheAppIs) {
    MainWindow::ApplyIdentity({u"Zelvat Viewer"_s, u"zelvat-viewer"_s, u"Follows a host."_s});
    EXPECT_EQ(QCoreApplication::applicationName(), u"Zelvat"_s);
    EXPECT_EQ(QCoreApplication::applicationVersion(), u"1.1.7"_s);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), u"Zelvat Viewer"_s);
    EXPECT_EQ(QGuiApplication::desktopFileName(), u"zelvat-viewer"_s);
}

// The window opened at 1280x800 whatever the screen, larger than the free area of a small laptop's.
TEST(MainWindow, TheWindowOpensLargerThanTheScreen) {
    struct Case {
        Orientation orientation;
        QRect available;
        QSize expected;
    };
    const Case cases[] = {
        {Orientation::Landscape, {0, 0, 1920, 1040}, {1280, 800}},
        {Orientation::Landscape, {0, 0, 1024, 700}, {1024, 640}},
        {Orientation::Portrait, {0, 0, 1920, 1040}, {693, 1040}},
        {Orientation::Portrait, {0, 0, 540, 960}, {540, 810}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::FittingSize(c.orientation, c.available), c.expected) << c.available.width();
}

// The window forgot its size and position at every start; a kept one that no longer fits is brought in.
TEST(MainWindow, TheWindowForgetsItsSizeAndPosition) {
    {
        MainWindow first;
        EXPECT_FALSE(first.RestoreGeometry()) << "nothing kept yet";
        first.show();
        first.setGeometry(40, 30, 600, 420);
        first.SaveGeometry();
    }
    MainWindow second;
    ASSERT_TRUE(second.RestoreGeometry());
    EXPECT_EQ(second.geometry(), QRect(40, 30, 600, 420));

    second.show();
    second.setGeometry(0, 0, 5000, 4000);
    second.SaveGeometry();
    MainWindow third;
    ASSERT_TRUE(third.RestoreGeometry());
    const QRect available = third.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(third.frameGeometry()))
        << "inside " << available.width() << "x" << available.height();
}
