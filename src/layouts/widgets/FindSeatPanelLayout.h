#pragma once

#include "layouts/Orientation.h"
#include "players/widgets/FindSeatPanel.h"

class QWidget;

namespace Zelvat {

// A card over the viewer's clock: the name field, the seats found in large text, the moves to make and
// the button back to the clock.
class FindSeatPanelLayout {
public:
    static FindSeatPanel* Build(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
