#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Tasks.h"
#include "ui/PanelParams.h"

namespace Zelvat {

// The base of every full-screen panel. The panel manager shows the panel, then calls Open with its
// parameters; it hides it, clears the focus, then calls OnClose. Overrides of Open and OnClose call the
// base first. Each panel class has `static inline const QString Name` and its object is named by it.
class UIDialog : public QWidget, public Component {
    Q_OBJECT
public:
    explicit UIDialog(QWidget* parent = nullptr);

    virtual bool HidesHUD() const { return true; }
    virtual bool CanBeClosedWithEsc() const { return false; }

    // Stores the parameters (none is allowed) and starts the default-focus task.
    virtual void Open(std::shared_ptr<PanelParams> parameters);
    // Runs the exit callback of the parameters, when there is one.
    virtual void OnClose();
    // The app is quitting while the panel is shown: what it holds is saved now. Nothing by default.
    virtual void OnApplicationQuit() {}

    const std::shared_ptr<PanelParams>& Params() const { return _params; }
    // Whether an open message or question lies over this panel: then the keyboard is the message's.
    bool IsUnderMessage() const;
    // Whether another panel than a message was opened over this one and is still open, as the results over
    // the clock: then the Escape key is that panel's.
    bool IsUnderPanel() const;
    std::function<void(UIDialog*)> CallbackOnExit() const;
    QWidget* DefaultSelected() const { return defaultSelected.data(); }

protected:
    // The widget that gets the keyboard focus one frame after the panel opens, chosen by the panel among
    // the widgets its layout gave it.
    QPointer<QWidget> defaultSelected;

    // The start-up task: the default focus again, before the panel's first frame.
    void Start() override;
    virtual Task StartUp();
    // For the per-frame step: the Escape key was released in this frame, and pressed while no panel lay
    // over this one. The release that closes a panel over this one is not also this panel's.
    bool EscapeReleasedOnTop();

private:
    Task SetDefaultFocus();
    std::shared_ptr<PanelParams> _params;
    bool _escapePressedOnTop = false;
};

}  // namespace Zelvat
