#include "platform/runtime/SessionBusWarmUp.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

TEST(SessionBusWarmUp, OnlyPlatformsWithTheAccessibilityBridgeConnectAhead) {
    const struct {
        QString platform;
        bool connects;
    } cases[] = {
        {u"xcb"_s, true},      {u"wayland"_s, true}, {u"wayland-egl"_s, true}, {u"offscreen"_s, false},
        {u"minimal"_s, false}, {u"eglfs"_s, false},  {u"vnc"_s, false},        {QString(), false},
    };
    for (const auto& [platform, connects] : cases)
        EXPECT_EQ(SessionBusWarmUp::BridgeConnectsOn(platform), connects) << platform.toStdString();
}

// The tests run offscreen, where nothing would use the bus: no worker, and so no attempt to launch one.
TEST(SessionBusWarmUp, StartsNoWorkerWhereNothingWouldConnect) {
    ASSERT_EQ(QGuiApplication::platformName(), u"offscreen"_s);
    const SessionBusWarmUp warmUp;
    EXPECT_FALSE(warmUp.IsConnecting());
}
