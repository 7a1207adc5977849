#pragma once

#include "layouts/Orientation.h"
#include "results/widgets/ResultsPanel.h"

class QWidget;

namespace Zelvat {

// A card over the dimmed clock: the standings, and ending, dealing and exporting below them.
class ResultsPanelLayout {
public:
    static ResultsPanel* Build(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
