#include "ui/widgets/UIDialog.h"

#include <algorithm>

#include "ui/widgets/MessagePanel.h"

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

// A panel opened under a message does not take the keyboard: the panel manager gives it back when the
// message closes.
Task UIDialog::SetDefaultFocus() {
    if (defaultSelected.isNull())
        co_return;
    co_await NextFrame{};
    if (!defaultSelected.isNull() && !IsUnderMessage())
        defaultSelected->setFocus(Qt::OtherFocusReason);
}

}  // namespace Zelvat
