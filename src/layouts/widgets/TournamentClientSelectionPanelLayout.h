#pragma once

#include "lan/viewer/widgets/TournamentClientSelectionPanel.h"
#include "layouts/Orientation.h"

class QWidget;

namespace Zelvat {

class HostedTournamentElement;

// The viewer's list of hosts: the rows (name and host address) in a card, or a notice while none is
// heard; the actions beside the card (landscape) or below it (portrait).
class TournamentClientSelectionPanelLayout {
public:
    static TournamentClientSelectionPanel* Build(QWidget* parent, Orientation orientation);
    static HostedTournamentElement* BuildRow(QWidget* parent);
};

}  // namespace Zelvat
