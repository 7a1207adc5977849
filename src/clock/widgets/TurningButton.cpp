/*
 * Draws a tool button whose icon turns by a set angle.
 */
#include "clock/widgets/TurningButton.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace Zelvat {

void TurningButton::SetAngle(qreal angle) {
    if (angle == _angle)
        return;
    _angle = angle;
    update();
}

void TurningButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QIcon icon = option.icon;
    // The style draws the button without its icon, so the frame stays upright.
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    const QSize size = iconSize();
    // With the origin at the centre, the icon turns about its own middle.
    painter.translate(rect().center());
    painter.rotate(_angle);
    icon.paint(&painter, QRect(QPoint(-size.width() / 2, -size.height() / 2), size));
}

}  // namespace Zelvat
