#include "ui/widgets/FocusCycle.h"

#include <QApplication>
#include <QWidget>

namespace Zelvat {

namespace {
bool TakesTabFocus(const QWidget* owner, const QWidget* widget) {
    return owner->isAncestorOf(widget) && widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) != 0;
}
}  // namespace

bool FocusCycle::MoveWithin(QWidget* owner, bool next) {
    QWidget* focused = QApplication::focusWidget();
    QWidget* const start = focused != nullptr && owner->isAncestorOf(focused) ? focused : owner;
    // The focus chain is a ring through the whole window, so walking it finds every candidate once.
    QWidget* widget = start;
    do {
        widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
        if (TakesTabFocus(owner, widget)) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (widget != start);
    return false;
}

}  // namespace Zelvat
