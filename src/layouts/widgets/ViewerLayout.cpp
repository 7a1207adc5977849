#include "layouts/widgets/ViewerLayout.h"

#include "clock/widgets/GameControlPanel.h"
#include "lan/LanLayout.h"
#include "layouts/widgets/ColorSettingsPanelLayout.h"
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
    ViewerNavigation::Follow(LanLayout::BuildClient(window));
    return window;
}

// One line per panel: `panels.Add<<PanelClass>Layout>();`. The order is the stacking order: a panel that
// opens over others (colour picker, message) comes after them.
void ViewerLayout::AddPanels(PanelSet& panels) {
    panels.Add<TournamentClientSelectionPanelLayout>();
    panels.Add<LoadingPanelLayout>();
    panels.Add<ViewerClockLayout>();
    panels.Add<SettingsPanelLayout>();
    panels.Add<ColorSettingsPanelLayout>();
    panels.Add<MessagePanelLayout>();
}

}  // namespace Zelvat
