#pragma once

#include "layouts/Orientation.h"

namespace Zelvat {

class MainWindow;
class PanelSet;

// The layout of the app that keeps, edits and hosts tournaments. Each panel has a builder
// `<PanelClass>Layout::Build(QWidget* parent, Orientation orientation)`; AddPanels lists each one, and
// runs once per orientation, so both sets hold the same panel names.
class HostLayout {
public:
    static MainWindow* Build();

private:
    static void AddPanels(PanelSet& panels);
};

}  // namespace Zelvat
