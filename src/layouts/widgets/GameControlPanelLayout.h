#pragma once

#include "clock/widgets/GameControlPanel.h"
#include "layouts/Orientation.h"

class QWidget;

namespace Zelvat {

// The clock as a room reads it: the time left in the level is the largest thing on the screen, then the
// blinds and ante, then the next level and the time to the break; players, average stack, pool and
// prizes around them; the control bar along the bottom. A viewer's clock (isClient) follows the host and
// offers no controls but closing.
class GameControlPanelLayout {
public:
    // The isClient argument of the viewer's copy.
    static constexpr bool ViewerCopy = true;

    static GameControlPanel* Build(QWidget* parent, Orientation orientation, bool isClient = false);
};

}  // namespace Zelvat
