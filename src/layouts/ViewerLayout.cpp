#include "layouts/ViewerLayout.h"

#include "layouts/MainWindow.h"

namespace Zelvat {

MainWindow* ViewerLayout::Build() {
    auto* window = new MainWindow();
    BuildPanels(window->PanelsParent(Orientation::Landscape), Orientation::Landscape);
    BuildPanels(window->PanelsParent(Orientation::Portrait), Orientation::Portrait);
    return window;
}

// One line per panel: `<PanelClass>Layout::Build(parent, orientation);`
void ViewerLayout::BuildPanels(QWidget* parent, Orientation orientation) {
    (void)parent;
    (void)orientation;
}

}  // namespace Zelvat
