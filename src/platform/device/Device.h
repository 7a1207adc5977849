#pragma once

#include <QList>
#include <QSize>
#include <QUrl>
#include <optional>

namespace Zelvat {

// What the app knows of the device it runs on, and the device services it uses.
// ZELVAT_DEVICE ("phone", "tablet" or "desktop") overrides the kind the build is for, so that the
// phone behaviour (orientation changes) can be tried on a desktop.
class Device {
public:
    enum class Kind { Desktop, Phone, Tablet };

    static Kind CurrentKind();
    static bool IsPhoneOrTablet();
    static bool IsWindowsDesktop();

    // The screen the app fills: on a phone the screen; on a desktop the app's window, so that a window
    // taller than wide counts as a portrait screen. An override, when set, wins (tests).
    static QSize ScreenSize();
    static void SetScreenSizeOverride(std::optional<QSize> size);

    // Stops the screen from sleeping for the rest of the process. On a Linux desktop this asks the
    // session's screen saver to hold off; no session bus or no screen saver is an ordinary outcome.
    static void KeepScreenAwake();

    // Vibrates once; a desktop alerts the app's window instead (logged where there is none). In recording
    // mode only counts.
    static void Vibrate();
    static int VibrationCount();

    // Opens the page in the system browser; in recording mode only remembers it.
    static void OpenUrl(const QUrl& page);
    static void SetRecording(bool recording);
    static QList<QUrl> OpenedUrls();
};

}  // namespace Zelvat
