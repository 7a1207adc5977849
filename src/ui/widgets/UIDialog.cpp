#include "ui/widgets/UIDialog.h"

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

Task UIDialog::SetDefaultFocus() {
    if (defaultSelected.isNull())
        co_return;
    co_await NextFrame{};
    if (!defaultSelected.isNull())
        defaultSelected->setFocus(Qt::OtherFocusReason);
}

}  // namespace Zelvat
