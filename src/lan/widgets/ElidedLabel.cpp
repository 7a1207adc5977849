/*
 * Paints the label's text cut to the width it currently has.
 */
#include "lan/widgets/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace Zelvat {

QSize ElidedLabel::minimumSizeHint() const {
    // Zero width lets a layout squeeze the label below its text; the height stays QLabel's own.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

}  // namespace Zelvat
