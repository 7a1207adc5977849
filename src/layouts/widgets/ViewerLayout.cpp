#include "layouts/widgets/ViewerLayout.h"

#include <QPointer>

#include "clock/widgets/GameControlPanel.h"
#include "lan/LanLayout.h"
#include "lan/viewer/TournamentClient.h"
#include "layouts/widgets/ColorSettingsPanelLayout.h"
#include "layouts/widgets/FindSeatPanelLayout.h"
#include "layouts/widgets/GameControlPanelLayout.h"
#include "layouts/widgets/LoadingPanelLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/MessagePanelLayout.h"
#include "layouts/widgets/PanelSet.h"
#include "layouts/widgets/SettingsPanelLayout.h"
#include "layouts/widgets/TournamentClientSelectionPanelLayout.h"
#include "layouts/widgets/ViewerClockLayout.h"
#include "layouts/widgets/ViewerNavigation.h"

namespace Zelvat {

MainWindow* ViewerLayout::Build() {
    MainWindow* window = MainWindow::WithPanels(&AddPanels);
    TournamentClient* client = LanLayout::BuildClient(window);
    ViewerNavigation::Follow(client);
    // The list of hosts shows empty at first either way: the LAN module loads after the first picture.
    client->listenAtStart = false;
    window->AfterFirstPicture([client = QPointer(client)] {
        if (!client.isNull())
            client->StartListening();
    });
    return window;
}

// One line per panel: `panels.Add<<PanelClass>Layout>();`. The order is the stacking order: a panel that
// opens over others (colour picker, message) comes after them.
void ViewerLayout::AddPanels(PanelSet& panels) {
    panels.Add<TournamentClientSelectionPanelLayout>();
    panels.Add<LoadingPanelLayout>();
    panels.Add<ViewerClockLayout>();
    panels.Add<FindSeatPanelLayout>();
    panels.Add<SettingsPanelLayout>();
    panels.Add<ColorSettingsPanelLayout>();
    panels.Add<MessagePanelLayout>();
}

}  // namespace Zelvat
