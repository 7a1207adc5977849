#include "layouts/widgets/HostLayout.h"

#include "layouts/widgets/ColorSettingsPanelLayout.h"
#include "layouts/widgets/GameControlPanelLayout.h"
#include "layouts/widgets/LanLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/MessagePanelLayout.h"
#include "layouts/widgets/SettingsPanelLayout.h"
#include "layouts/widgets/TournamentEditPanelLayout.h"
#include "layouts/widgets/TournamentSelectionPanelLayout.h"

namespace Zelvat {

MainWindow* HostLayout::Build() {
    MainWindow* window = MainWindow::WithPanels(&BuildPanels);
    LanLayout::BuildServer(window);
    return window;
}

// One line per panel: `<PanelClass>Layout::Build(parent, orientation);`. The order is the stacking
// order: a panel that opens over others (colour picker, message) comes after them.
void HostLayout::BuildPanels(QWidget* parent, Orientation orientation) {
    TournamentSelectionPanelLayout::Build(parent, orientation);
    TournamentEditPanelLayout::Build(parent, orientation);
    GameControlPanelLayout::Build(parent, orientation);
    SettingsPanelLayout::Build(parent, orientation);
    ColorSettingsPanelLayout::Build(parent, orientation);
    MessagePanelLayout::Build(parent, orientation);
}

}  // namespace Zelvat
