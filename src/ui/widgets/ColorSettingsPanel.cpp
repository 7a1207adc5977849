#include "ui/widgets/ColorSettingsPanel.h"

#include "core/Messages.h"
#include "core/Messenger.h"
#include "ui/widgets/ColorPicker.h"
#include "ui/widgets/FocusCycle.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/UIController.h"

namespace Zelvat {

namespace {
void SetBackgroundColor(const Color& color) {
    GameController::Instance()->CurrentSettings().BackgroundColor = color;
    Messenger::Broadcast(Messages::BackgroundColorChanged);
}
}  // namespace

void ColorSettingsPanel::SetUi(Ui ui) {
    _ui = std::move(ui);
    defaultSelected = _ui.colorPicker;
}

void ColorSettingsPanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(std::move(parameters));
    startColor = GameController::Instance()->CurrentSettings().BackgroundColor;
    if (_ui.colorPicker)
        _ui.colorPicker->SetColor(startColor);
}

void ColorSettingsPanel::OnPickedColorChanged(const Color& color) {
    SetBackgroundColor(color);
}

// The colour stays in the settings; the settings panel saves it when it is left.
void ColorSettingsPanel::OnConfirmClicked() {
    UIController::Instance()->ClosePanel(Name);
}

void ColorSettingsPanel::OnExitClicked() {
    SetBackgroundColor(startColor);
    UIController::Instance()->ClosePanel(Name);
}

// The settings panel lies open underneath; its exit would leave this panel open over the list.
bool ColorSettingsPanel::focusNextPrevChild(bool next) {
    return FocusCycle::MoveWithin(this, next);
}

}  // namespace Zelvat
