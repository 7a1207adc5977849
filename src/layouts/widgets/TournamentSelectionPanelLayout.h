#pragma once

#include "editing/widgets/TournamentSelectionPanel.h"
#include "layouts/Orientation.h"
#include "ui/widgets/TournamentSelectionElement.h"

class QWidget;

namespace Zelvat {

// The local tournament list: the rows in a card, the actions beside it (landscape) or below it (portrait).
class TournamentSelectionPanelLayout {
public:
    static TournamentSelectionPanel* Build(QWidget* parent, Orientation orientation);
    // A row of a tournament list (this one and the viewer's): its background, the name on it and the
    // toggle over the whole row, bound to the row's OnToggleChanged. Add its toggle to the list's group.
    static TournamentSelectionElement* BuildRow(QWidget* parent);
    // The same inside a row made by the caller (a row class of its own); more text goes into the row's
    // background layout, after the name. Returns the widgets it gave the row.
    static TournamentSelectionElement::Ui FillRow(TournamentSelectionElement* row);
};

}  // namespace Zelvat
