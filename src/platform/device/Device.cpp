/*
 * Answers what kind of device the app runs on and passes requests for wakefulness, vibration and
 * web pages to the desktop. One process-wide state holds the overrides, counters and recording
 * switch. In recording mode vibrations and page openings are noted but not carried out.
 */
#include "platform/device/Device.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
struct DeviceState {
    std::optional<QSize> screenSizeOverride;
    bool recording = false;
    bool screenKeptAwake = false;
    int vibrations = 0;
    QList<QUrl> openedUrls;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

Device::Kind BuildKind() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return Device::Kind::Phone;
#else
    return Device::Kind::Desktop;
#endif
}

// The type test passes over dialogs, popups and tool windows; null when no main window is visible
// yet.
QWindow* AppWindow() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->type() == Qt::Window)
            return window;
    }
    return nullptr;
}

#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
// Without an address the bus library would try to launch a bus of its own; there is simply none then.
bool HasSessionBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // The usual place of the user's bus socket when no address is set.
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + u"/bus"_s);
}

void InhibitScreenSaver() {
    // The order matters: sessionBus() itself tries to connect, so it is reached only when a bus
    // seems to exist.
    if (!HasSessionBus() || !QDBusConnection::sessionBus().isConnected()) {
        Debug::Log(u"No session bus: the screen may sleep"_s);
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage call =
        QDBusMessage::createMethodCall(u"org.freedesktop.ScreenSaver"_s, u"/org/freedesktop/ScreenSaver"_s,
                                       u"org.freedesktop.ScreenSaver"_s, u"Inhibit"_s);
    call << u"Zelvat"_s << u"A tournament clock is running"_s;
    // The call does not block. The application owns the watcher until the reply, an error
    // included, has it delete itself.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), QCoreApplication::instance());
    // The cookie is kept by the screen saver for as long as this process lives; nothing to release.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<uint> reply = *done;
        if (reply.isError())
            Debug::Log(u"No screen saver to hold off: "_s + reply.error().message());
        done->deleteLater();
    });
}
#else
void InhibitScreenSaver() {}
#endif
}  // namespace

// The variable is compared without regard to case, so "Tablet" gives Tablet. Unset or unknown
// values fall back to the build's kind, which is never Tablet.
Device::Kind Device::CurrentKind() {
    const QString kind = qEnvironmentVariable("ZELVAT_DEVICE").toLower();
    if (kind == u"phone"_s)
        return Kind::Phone;
    if (kind == u"tablet"_s)
        return Kind::Tablet;
    if (kind == u"desktop"_s)
        return Kind::Desktop;
    return BuildKind();
}

bool Device::IsPhoneOrTablet() {
    return CurrentKind() != Kind::Desktop;
}

// On Windows too this is false when ZELVAT_DEVICE names a phone or tablet.
bool Device::IsWindowsDesktop() {
#ifdef Q_OS_WIN
    return CurrentKind() == Kind::Desktop;
#else
    return false;
#endif
}

// Tries the override, then the visible window, then the primary screen; with none of them the size
// is invalid (-1 by -1), so callers must allow for that.
QSize Device::ScreenSize() {
    if (State().screenSizeOverride)
        return *State().screenSizeOverride;
    if (QWindow* window = AppWindow())
        return window->size();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->size();
    return {};
}

// An empty optional restores the measured size.
void Device::SetScreenSizeOverride(std::optional<QSize> size) {
    State().screenSizeOverride = size;
}

void Device::KeepScreenAwake() {
    if (State().screenKeptAwake)
        return;
    // Set before the request and whatever its outcome, so later calls neither repeat it nor retry
    // a failed one.
    State().screenKeptAwake = true;
    InhibitScreenSaver();
}

void Device::Vibrate() {
    // The count lets a viewer's behaviour be checked anywhere. A desktop has nothing to vibrate: it asks
    // for the user's attention on the window instead.
    ++State().vibrations;
    // Comes after the count, so recorded vibrations are counted too.
    if (State().recording)
        return;
    // Zero means no time limit: the alert lasts until the window becomes active.
    if (QWindow* window = AppWindow())
        window->alert(0);
    else
        Debug::Log(u"Nothing to vibrate: no window to alert"_s);
}

int Device::VibrationCount() {
    return State().vibrations;
}

void Device::OpenUrl(const QUrl& page) {
    // Noted in both modes and before opening, so the list also holds pages that failed to open.
    State().openedUrls.append(page);
    if (!State().recording && !QDesktopServices::openUrl(page))
        Debug::LogWarning(u"Could not open "_s + page.toString());
}

void Device::SetRecording(bool recording) {
    State().recording = recording;
}

QList<QUrl> Device::OpenedUrls() {
    return State().openedUrls;
}

}  // namespace Zelvat
