#pragma once

#include "layouts/Orientation.h"
#include "ui/widgets/LoadingPanel.h"

class QWidget;

namespace Zelvat {

// A calm card in the middle of the screen: "Loading…" and what the viewer waits for.
class LoadingPanelLayout {
public:
    static LoadingPanel* Build(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
