#include "layouts/widgets/ViewerClockLayout.h"

#include "clock/widgets/GameControlPanel.h"
#include "lan/viewer/TournamentClient.h"
#include "lan/viewer/widgets/ConnectionLostBanner.h"
#include "layouts/widgets/GameControlPanelLayout.h"

namespace Zelvat {

GameControlPanel* ViewerClockLayout::Build(QWidget* parent, Orientation orientation) {
    GameControlPanel* clock =
        GameControlPanelLayout::Build(parent, orientation, GameControlPanelLayout::ViewerCopy);
    // The client is made with the window, before any panel is opened and so built.
    ConnectionLostBanner::Over(clock, TournamentClient::Instance());
    return clock;
}

}  // namespace Zelvat
