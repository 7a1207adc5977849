/*
 * A checkable button that paints no checked state of its own and reports a left double click or
 * Enter through Activate, while other input keeps the usual button behaviour.
 */
#include "ui/widgets/SelectionToggle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/Theme.h"

namespace Zelvat {

SelectionToggle::SelectionToggle(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover, true);
    setCursor(Qt::PointingHandCursor);
}

void SelectionToggle::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The outline's pen is 2 wide and centred on its path, so one pixel of inset keeps it inside
    // the widget.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (underMouse() && !isChecked())
        painter.fillRect(area, QColor(255, 255, 255, 20));
    if (hasFocus()) {
        painter.setPen(QPen(QColor(QString::fromLatin1(Theme::AccentColor)), 2));
        painter.drawRoundedRect(area, Theme::CornerRadius / 2.0, Theme::CornerRadius / 2.0);
    }
}

void SelectionToggle::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press is kept from the base class, whose click on release could uncheck the
    // toggle again.
    if (event->button() == Qt::LeftButton) {
        Activate();
        return;
    }
    QAbstractButton::mouseDoubleClickEvent(event);
}

void SelectionToggle::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Activate();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SelectionToggle::Activate() {
    // Checked before the signal, so that its receivers find the row already selected.
    setChecked(true);
    emit activated();
}

}  // namespace Zelvat
