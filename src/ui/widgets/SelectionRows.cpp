/*
 * Refills a list of selectable rows: Clear empties the group and the container, Append adds one
 * row at a time, and OrderTabs comes last, as it chains only the toggles in the group when it
 * runs.
 */
#include "ui/widgets/SelectionRows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLayout>

#include "core/widgets/Extensions.h"
#include "platform/runtime/Runtime.h"
#include "ui/widgets/TournamentSelectionElement.h"

namespace Zelvat {

void SelectionRows::Clear(QButtonGroup* group, QWidget* listParent) {
    // The destroyed rows are deleted later; out of the group now, so none of them counts as selected.
    if (group != nullptr) {
        // The loop runs over the copy that buttons() returns, so removing from the group does not
        // disturb it.
        for (QAbstractButton* toggle : group->buttons())
            group->removeButton(toggle);
    }
    Extensions::DestroyChildren(listParent);
}

bool SelectionRows::Append(TournamentSelectionElement* row, QWidget* listParent, QButtonGroup* group) {
    if (QLayout* rows = listParent->layout())
        rows->addWidget(row);
    Runtime::Wake(row);
    if (group == nullptr || row->Toggle() == nullptr)
        return false;
    group->addButton(row->Toggle());
    return true;
}

void SelectionRows::OrderTabs(QButtonGroup* group, const QList<QPointer<QWidget>>& actionButtons) {
    QList<QWidget*> order;
    if (group != nullptr) {
        for (QAbstractButton* toggle : group->buttons())
            order.append(toggle);
    }
    for (const QPointer<QWidget>& button : actionButtons) {
        if (!button.isNull())
            order.append(button);
    }
    // Each step ties a widget to the one before it: A, B, C gives A to B, then B to C. Fewer than
    // two entries tie nothing.
    for (qsizetype index = 1; index < order.size(); ++index)
        QWidget::setTabOrder(order.at(index - 1), order.at(index));
}

}  // namespace Zelvat
