#pragma once

#include <QList>
#include <QPointer>

class QButtonGroup;
class QWidget;

namespace Zelvat {

class TournamentSelectionElement;

// The rows of a list of tournaments to pick one from, as both first screens show them: the rows in the
// list's container, their toggles in the group that keeps at most one selected, and Tab going through the
// rows first, then the panel's buttons.
class SelectionRows {
public:
    // Takes every row out of the group and destroys it.
    static void Clear(QButtonGroup* group, QWidget* listParent);
    // Puts a new row at the end of the list and its toggle into the group. Returns whether the toggle
    // joined the group.
    static bool Append(TournamentSelectionElement* row, QWidget* listParent, QButtonGroup* group);
    // The rows are made after the buttons and so would come last in the focus chain: the list first, then
    // the buttons, reads as the screen does.
    static void OrderTabs(QButtonGroup* group, const QList<QPointer<QWidget>>& actionButtons);
};

}  // namespace Zelvat
