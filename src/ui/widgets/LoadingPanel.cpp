#include "ui/widgets/LoadingPanel.h"

#include "core/Messages.h"
#include "core/Messenger.h"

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
    emit tournamentArrived();
}

}  // namespace Zelvat
