/*
 * Checks the device layer through its substitutes for real hardware: an environment variable that
 * picks the kind, a screen size override, and a recording mode for opened pages and vibrations.
 * Each test sets its substitute first and then asks Device for the result.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/log/LogCapture.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

TEST(Device, TheKindCanBeChosenForTryingPhoneBehaviourOnADesktop) {
    const struct {
        const char* value;
        Device::Kind kind;
    } cases[] = {
        {"phone", Device::Kind::Phone}, {"Tablet", Device::Kind::Tablet}, {"desktop", Device::Kind::Desktop}};
    for (const auto& row : cases) {
        // The variable changes within one process, so the kind has to follow it on every call;
        // "Tablet" shows that a capital letter is accepted.
        qputenv("ZELVAT_DEVICE", row.value);
        EXPECT_EQ(Device::CurrentKind(), row.kind) << row.value;
    }
    qputenv("ZELVAT_DEVICE", "phone");
    EXPECT_TRUE(Device::IsPhoneOrTablet());
    EXPECT_FALSE(Device::IsWindowsDesktop());
}

TEST(Device, TheScreenSizeOverrideWins) {
    Device::SetScreenSizeOverride(QSize(800, 1280));
    EXPECT_EQ(Device::ScreenSize(), QSize(800, 1280));
    Device::SetScreenSizeOverride(std::nullopt);
    // The real size depends on the machine, so only its validity is checked once the override is
    // gone.
    EXPECT_TRUE(Device::ScreenSize().isValid());
}

TEST(Device, WithoutASessionBusKeepingTheScreenAwakeIsOnlyInformation) {
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    LogCapture log;
    Device::KeepScreenAwake();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Information, u"No session bus: the screen may sleep"_s));
}

TEST(Device, RecordsPagesAndVibrationsInsteadOfReachingOut) {
    Device::SetRecording(true);
    Device::OpenUrl(QUrl(u"http://127.0.0.1/info"_s));
    Device::Vibrate();
    EXPECT_EQ(Device::OpenedUrls(), QList<QUrl>{QUrl(u"http://127.0.0.1/info"_s)});
    EXPECT_EQ(Device::VibrationCount(), 1);
}
