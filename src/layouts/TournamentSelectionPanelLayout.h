#pragma once

#include "layouts/Orientation.h"

class QWidget;

namespace Zelvat {

class TournamentSelectionPanel;

// The local tournament list: the rows in a card, the actions beside it (landscape) or below it (portrait).
class TournamentSelectionPanelLayout {
public:
    static TournamentSelectionPanel* Build(QWidget* parent, Orientation orientation);
};

}  // namespace Zelvat
