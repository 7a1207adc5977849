#include "layouts/widgets/ViewerNavigation.h"

#include "clock/widgets/GameControlPanel.h"
#include "lan/viewer/TournamentClient.h"
#include "lan/viewer/widgets/TournamentClientSelectionPanel.h"
#include "ui/widgets/LoadingPanel.h"
#include "ui/widgets/UIController.h"

namespace Zelvat {

void ViewerNavigation::Follow(TournamentClient* client) {
    QObject::connect(client, &TournamentClient::hostLost, client, &ViewerNavigation::BackToTheList);
}

void ViewerNavigation::BackToTheList() {
    UIController* panels = UIController::Instance();
    if (panels == nullptr)
        return;
    if (panels->IsOpen(GameControlPanel::Name))
        panels->ClosePanel(GameControlPanel::Name);
    else if (panels->IsOpen(LoadingPanel::Name))
        panels->ClosePanel(LoadingPanel::Name);
    else
        return;
    panels->OpenPanel(TournamentClientSelectionPanel::Name);
}

}  // namespace Zelvat
