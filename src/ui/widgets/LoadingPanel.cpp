#include "ui/widgets/LoadingPanel.h"

#include "core/Messages.h"
#include "core/Messenger.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

void LoadingPanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(std::move(parameters));
    Messenger::AddListener(Messages::TournamentUpdated, Callback<>(this, &LoadingPanel::TournamentUpdated));
}

void LoadingPanel::OnClose() {
    UIDialog::OnClose();
    Messenger::RemoveListener(Messages::TournamentUpdated,
                              Callback<>(this, &LoadingPanel::TournamentUpdated));
}

void LoadingPanel::TournamentUpdated() {
    UIController* controller = UIController::Instance();
    if (controller == nullptr)
        return;
    controller->ClosePanel(Name);
    // Stopping the clock leads back to the list of hosts.
    auto parameters = std::make_shared<PanelParams>();
    parameters->PreviousPanelName = u"TournamentSelection"_s;
    controller->OpenPanel(u"GameControl"_s, parameters);
}

}  // namespace Zelvat
