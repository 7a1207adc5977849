#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace Zelvat {

class UIDialog;

// What a panel is given when it opens. Derived for panels that need more (the message panel).
class PanelParams {
public:
    virtual ~PanelParams() = default;

    // Called by the panel's OnClose with that panel.
    std::function<void(UIDialog*)> CallbackOnExit;
    // The Name of the panel to open when this one is left.
    std::optional<QString> PreviousPanelName;
};

}  // namespace Zelvat
