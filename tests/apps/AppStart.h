#pragma once

// The host app as main() builds it, panels made at first use, on a manual frame clock; and what its
// message panel shows.
#include <QDir>
#include <QSize>
#include <memory>

#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/runtime/Runtime.h"
#include "support/TestEnvironment.h"
#include "ui/MessagePanelParams.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/PassingNotice.h"
#include "ui/widgets/UIController.h"
#include "ui/widgets/UIDialog.h"

namespace Zelvat::AppStart {

// A panel of the landscape set, by its class.
template <class Panel>
Panel* Landscape(const MainWindow& window) {
    return window.PanelsParent(Orientation::Landscape)->findChild<Panel*>(Panel::Name);
}

inline std::unique_ptr<MainWindow> StartedHost() {
    SoundPlayer::SetRecording(true);
    Device::SetRecording(true);
    Device::SetScreenSizeOverride(QSize(1280, 800));
    std::unique_ptr<MainWindow> window(HostLayout::Build());
    window->resize(1280, 800);
    window->show();
    Runtime::WakeAll();
    GameController::Main();
    return window;
}

// The text on screen in the message panel; empty when it is closed.
inline QString ShownMessage(const UIController& ui) {
    if (!ui.IsOpen(MessagePanel::Name))
        return {};
    const auto* message = dynamic_cast<MessagePanelParams*>(ui.ActivePanels().last()->Params().get());
    return message != nullptr ? message->Message : QString();
}

// The text of the notice that passes by itself while it is on screen; empty when none is.
inline QString ShownPassingNotice(const MainWindow& window) {
    const auto* notice = window.findChild<PassingNotice*>();
    return notice != nullptr && notice->isVisible() ? notice->text() : QString();
}

// The window as it is, for a person to look at (ZELVAT_SCREENSHOTS_DIR, or the test's temporary folder).
inline bool SaveScreenshot(MainWindow& window, const QString& name) {
    const QString folder = TestSupport::ScreenshotsFolder(TestSupport::TemporaryHome());
    QDir().mkpath(folder);
    return window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Answers what shows, as the user's click on OK does.
inline void Dismiss(const MainWindow& window) {
    if (auto* panel =
            window.PanelsParent(Orientation::Landscape)->findChild<MessagePanel*>(MessagePanel::Name))
        panel->OnOkClicked();
}

}  // namespace Zelvat::AppStart
