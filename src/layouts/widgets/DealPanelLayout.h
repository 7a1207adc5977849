#pragma once

#include "layouts/Orientation.h"
#include "results/widgets/DealPanel.h"

class QWidget;

namespace Zelvat {

// A card over the dimmed clock: a row a player left, chips typed in and the two shares beside them.
class DealPanelLayout {
public:
    static DealPanel* Build(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
