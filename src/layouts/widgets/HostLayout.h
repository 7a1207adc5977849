#pragma once

#include "layouts/Orientation.h"

class QWidget;

namespace Zelvat {

class MainWindow;

// The layout of the app that keeps, edits and hosts tournaments. Each panel has a builder
// `<PanelClass>Layout::Build(QWidget* parent, Orientation orientation)`; BuildPanels calls each one once
// per orientation, so both sets hold the same panel names.
class HostLayout {
public:
    static MainWindow* Build();

private:
    static void BuildPanels(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
