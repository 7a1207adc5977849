#include "layouts/ViewerLayout.h"

#include "layouts/ColorSettingsPanelLayout.h"
#include "layouts/LoadingPanelLayout.h"
#include "layouts/MainWindow.h"
#include "layouts/MessagePanelLayout.h"
#include "layouts/SettingsPanelLayout.h"

namespace Zelvat {

MainWindow* ViewerLayout::Build() {
    return MainWindow::WithPanels(&BuildPanels);
}

// One line per panel: `<PanelClass>Layout::Build(parent, orientation);`. The order is the stacking
// order: a panel that opens over others (colour picker, message) comes after them.
void ViewerLayout::BuildPanels(QWidget* parent, Orientation orientation) {
    LoadingPanelLayout::Build(parent, orientation);
    SettingsPanelLayout::Build(parent, orientation);
    ColorSettingsPanelLayout::Build(parent, orientation);
    MessagePanelLayout::Build(parent, orientation);
}

}  // namespace Zelvat
