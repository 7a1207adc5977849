/*
 * Closes the panel by its stored name through the UIController when the clock's panel is no longer
 * open or when Escape is released on top, unless a message lies over it.
 */
#include "players/widgets/PanelOverTheClock.h"

#include <utility>

#include "clock/widgets/GameControlPanel.h"
#include "ui/widgets/UIController.h"

namespace Zelvat {

PanelOverTheClock::PanelOverTheClock(QString name, QWidget* parent)
    : UIDialog(parent), _name(std::move(name)) {}

void PanelOverTheClock::OnBackClicked() {
    if (UIController::Instance() != nullptr)
        UIController::Instance()->ClosePanel(_name);
}

void PanelOverTheClock::Update(float /*deltaTime*/) {
    UIController* panels = UIController::Instance();
    if (panels != nullptr && !panels->IsOpen(GameControlPanel::Name)) {
        panels->ClosePanel(_name);
        // Once the panel is closed, Escape is not looked at in the same update.
        return;
    }
    if (EscapeReleasedOnTop() && !IsUnderMessage())
        OnBackClicked();
}

}  // namespace Zelvat
