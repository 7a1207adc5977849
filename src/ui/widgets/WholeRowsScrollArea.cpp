#include "ui/widgets/WholeRowsScrollArea.h"

#include <QChildEvent>
#include <QLayout>
#include <QScrollBar>
#include <algorithm>

namespace Zelvat {

WholeRowsScrollArea::WholeRowsScrollArea(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->installEventFilter(this);
}

void WholeRowsScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    FitWholeRows();
}

bool WholeRowsScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport() && event->type() == QEvent::ChildAdded) {
        if (auto* content = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            content->installEventFilter(this);
    } else if (watched == widget() &&
               (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
        FitWholeRows();
    }
    return QScrollArea::eventFilter(watched, event);
}

void WholeRowsScrollArea::FitWholeRows() {
    const QWidget* content = widget();
    const QLayout* rows = content != nullptr ? content->layout() : nullptr;
    const QLayoutItem* first = rows != nullptr ? rows->itemAt(0) : nullptr;
    int hidden = 0;
    if (first != nullptr && first->widget() != nullptr) {
        const int spacing = std::max(0, rows->spacing());
        // The rows as laid out: a style sheet or a sizer may have made them taller than they first asked.
        const QWidget* row = first->widget();
        const int pitch = std::max(row->height(), row->sizeHint().height()) + spacing;
        const int room = height();
        const int needed = rows->count() * pitch - spacing;
        if (pitch > 0 && needed > room) {
            // None at all when not even one fits.
            const int whole = (room + spacing) / pitch;
            hidden = whole > 0 ? room - (whole * pitch - spacing) : room;
        }
        verticalScrollBar()->setSingleStep(std::max(1, pitch));
    }
    if (hidden == _hidden)
        return;
    _hidden = hidden;
    setViewportMargins(0, 0, 0, hidden);
    // With no row shown, a scroll bar would be a stub that leads nowhere visible.
    setVerticalScrollBarPolicy(hidden > 0 && hidden == height() ? Qt::ScrollBarAlwaysOff
                                                                : Qt::ScrollBarAsNeeded);
}

}  // namespace Zelvat
