/*
 * Moves the keyboard focus to a panel's chosen widget and works out what lies over the panel. Open
 * stores the parameters and starts a task that waits one frame before it sets the focus; the
 * start-up task awaits the same steps. That task looks for a visible message in the window, while
 * the Escape handling looks at the order of the controller's open panels.
 */
#include "ui/widgets/UIDialog.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Input.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/UIController.h"

namespace Zelvat {

UIDialog::UIDialog(QWidget* parent) : QWidget(parent), Component(this) {
    // Panels paint their own backdrop through the style sheet's roles.
    setAttribute(Qt::WA_StyledBackground, true);
}

void UIDialog::Open(std::shared_ptr<PanelParams> parameters) {
    _params = std::move(parameters);
    Tasks::Start(this, SetDefaultFocus());
}

void UIDialog::OnClose() {
    if (const auto callback = CallbackOnExit())
        callback(this);
}

std::function<void(UIDialog*)> UIDialog::CallbackOnExit() const {
    return _params ? _params->CallbackOnExit : std::function<void(UIDialog*)>{};
}

void UIDialog::Start() {
    Tasks::Start(this, StartUp());
}

Task UIDialog::StartUp() {
    co_await SetDefaultFocus();
}

bool UIDialog::IsUnderMessage() const {
    if (objectName() == MessagePanel::Name || window() == nullptr)
        return false;
    const QList<UIDialog*> messages = window()->findChildren<UIDialog*>(MessagePanel::Name);
    return std::any_of(messages.cbegin(), messages.cend(),
                       [](const UIDialog* message) { return message->isVisible(); });
}

bool UIDialog::IsUnderPanel() const {
    const UIController* controller = UIController::Instance();
    if (controller == nullptr)
        return false;
    const QList<UIDialog*>& open = controller->ActivePanels();
    const auto self = std::find(open.cbegin(), open.cend(), this);
    // Later entries lie over earlier ones: with A, B and a message open in that order, A is under
    // B, but B is under no panel. A panel that is not in the list is under none.
    return self != open.cend() && std::any_of(self + 1, open.cend(), [](const UIDialog* panel) {
               return panel->objectName() != MessagePanel::Name;
           });
}

bool UIDialog::EscapeReleasedOnTop() {
    // The press is looked at before the release, so a press and release within one frame still
    // count. The release uses the flag up.
    if (Input::GetEscapeDown())
        _escapePressedOnTop = !IsUnderPanel();
    return Input::GetEscapeUp() && std::exchange(_escapePressedOnTop, false);
}

// A panel opened under a message does not take the keyboard: the panel manager gives it back when the
// message closes.
Task UIDialog::SetDefaultFocus() {
    if (defaultSelected.isNull())
        co_return;
    co_await NextFrame{};
    // During the awaited frame the widget can be destroyed or a message can appear, so both are
    // checked here, after it.
    if (!defaultSelected.isNull() && !IsUnderMessage())
        defaultSelected->setFocus(Qt::OtherFocusReason);
}

}  // namespace Zelvat
