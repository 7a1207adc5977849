#pragma once

#include "layouts/Orientation.h"

class QWidget;

namespace Zelvat {

class MainWindow;
class PanelSet;

// The layout of the app that follows a host's tournament. Same builder convention as HostLayout.
class ViewerLayout {
public:
    static MainWindow* Build();

private:
    static void AddPanels(PanelSet& panels);
};

}  // namespace Zelvat
