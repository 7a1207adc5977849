/*
 * Shortens the text afresh at each paint from the current contents width, so a resize leaves no
 * stale shortened copy behind.
 */
#include "ui/widgets/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace Zelvat {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    // The string is measured, cut and drawn as plain characters, so markup must not be
    // interpreted.
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const {
    const QSize hint = QLabel::minimumSizeHint();
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")), hint.height()};
}

QString ElidedLabel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(),
                          ShownText(), foregroundRole());
}

}  // namespace Zelvat
