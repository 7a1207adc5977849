#pragma once

#include "layouts/Orientation.h"
#include "results/widgets/HistoryPanel.h"

class QWidget;

namespace Zelvat {

// The tournaments played beside (landscape) or above (portrait) the standings of the one selected.
class HistoryPanelLayout {
public:
    static HistoryPanel* Build(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
