#pragma once

#include "layouts/Orientation.h"
#include "players/widgets/PlayersPanel.h"

class QToolButton;
class QWidget;

namespace Zelvat {

class GameControlPanel;

// Over the clock, which it hides: the name field with the book's names, the seat list and the actions on
// the player chosen in it; the draw's settings, the moves to make and one card per table. Landscape puts
// the list on the left and the tables on the right; portrait puts them one below the other.
class PlayersPanelLayout {
public:
    static PlayersPanel* Build(QWidget* parent, Orientation orientation);
    // The clock's button to the players, an icon in its bar, and its key P: on a host the players panel,
    // on a viewer the "find your seat" panel, opened over the clock.
    static QToolButton* NewOpenButton(GameControlPanel* clock, QWidget* bar);
};

}  // namespace Zelvat
