/*
 * Moves the viewer's app between the list of hosts, the loading panel and the clock. The two
 * Follow overloads tie signals of the client and the loading panel to the private steps, and each
 * step closes the panel being left before it opens the next. Without a UIController the steps
 * change no panel.
 */
#include "layouts/widgets/ViewerNavigation.h"

#include <memory>

#include "clock/widgets/GameControlPanel.h"
#include "lan/viewer/TournamentClient.h"
#include "lan/viewer/widgets/TournamentClientSelectionPanel.h"
#include "localization/TextLocalization.h"
#include "ui/widgets/LoadingPanel.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

void ViewerNavigation::Follow(TournamentClient* client) {
    QObject::connect(client, &TournamentClient::hostLost, client, &ViewerNavigation::BackToTheList);
}

void ViewerNavigation::Follow(LoadingPanel* loading) {
    QObject::connect(loading, &LoadingPanel::tournamentArrived, loading, &ViewerNavigation::ToTheClock);
    QObject::connect(loading, &LoadingPanel::cancelled, loading, [] { StopWaiting(false); });
    QObject::connect(loading, &LoadingPanel::gaveUp, loading, [] { StopWaiting(true); });
}

void ViewerNavigation::StopWaiting(bool ranOut) {
    // Comes before the panel checks, so the host is left even when there is no panel to switch.
    if (TournamentClient* client = TournamentClient::Instance())
        client->Leave();
    UIController* panels = UIController::Instance();
    // With the loading panel already closed, the list must not open over whatever is in front now.
    if (panels == nullptr || !panels->IsOpen(LoadingPanel::Name))
        return;
    panels->ClosePanel(LoadingPanel::Name);
    panels->OpenPanel(TournamentClientSelectionPanel::Name);
    // Shown after the list has opened, so that the message belongs to the new screen.
    if (ranOut)
        panels->DisplayMessage(TextLocalization::Get(u"HostSentNoTournament"_s));
}

void ViewerNavigation::ToTheClock() {
    UIController* panels = UIController::Instance();
    if (panels == nullptr)
        return;
    panels->ClosePanel(LoadingPanel::Name);
    auto parameters = std::make_shared<PanelParams>();
    // The clock is to return to the list, not to the loading panel it was opened from.
    parameters->PreviousPanelName = TournamentClientSelectionPanel::Name;
    panels->OpenPanel(GameControlPanel::Name, parameters);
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
