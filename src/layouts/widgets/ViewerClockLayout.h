#pragma once

#include "layouts/Orientation.h"

class QWidget;

namespace Zelvat {

class GameControlPanel;

// The viewer's clock: the clock's own layout, a copy that follows the host, with the notice of a lost host
// laid over it.
class ViewerClockLayout {
public:
    static GameControlPanel* Build(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
