#include "layouts/widgets/ViewerLayout.h"

#include "layouts/widgets/ColorSettingsPanelLayout.h"
#include "layouts/widgets/GameControlPanelLayout.h"
#include "layouts/widgets/LanLayout.h"
#include "layouts/widgets/LoadingPanelLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/MessagePanelLayout.h"
#include "layouts/widgets/SettingsPanelLayout.h"
#include "layouts/widgets/TournamentClientSelectionPanelLayout.h"

namespace Zelvat {

MainWindow* ViewerLayout::Build() {
    MainWindow* window = MainWindow::WithPanels(&BuildPanels);
    LanLayout::BuildClient(window);
    return window;
}

// One line per panel: `<PanelClass>Layout::Build(parent, orientation);`. The order is the stacking
// order: a panel that opens over others (colour picker, message) comes after them.
void ViewerLayout::BuildPanels(QWidget* parent, Orientation orientation) {
    TournamentClientSelectionPanelLayout::Build(parent, orientation);
    LoadingPanelLayout::Build(parent, orientation);
    GameControlPanelLayout::Build(parent, orientation, true);
    SettingsPanelLayout::Build(parent, orientation);
    ColorSettingsPanelLayout::Build(parent, orientation);
    MessagePanelLayout::Build(parent, orientation);
}

}  // namespace Zelvat
