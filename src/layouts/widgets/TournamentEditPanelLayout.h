#pragma once

#include "editing/widgets/TournamentEditPanel.h"
#include "layouts/Orientation.h"

class QWidget;

namespace Zelvat {

// The tournament editor: the general settings beside the payouts (landscape) or above them (portrait),
// the blind levels on the other page, and the actions in a bar along the bottom.
class TournamentEditPanelLayout {
public:
    static TournamentEditPanel* Build(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
