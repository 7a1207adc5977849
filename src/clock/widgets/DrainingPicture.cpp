/*
 * Paints a rounded bar whose coloured part covers the fraction left, over a faint track of full
 * width. The setters store a value and request a repaint only when it differs, and paintEvent
 * draws from what is stored.
 */
#include "clock/widgets/DrainingPicture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/widgets/Theme.h"

namespace Zelvat {

DrainingPicture::DrainingPicture(QWidget* parent)
    : QWidget(parent), _color(QColor::fromString(QLatin1StringView(Theme::AccentColor))) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(8);
}

void DrainingPicture::SetFillAmount(float fillAmount) {
    // Not-a-number reads as empty. Clamping comes before the comparison, so 1.5 on a full bar
    // repaints nothing.
    const float clamped = std::isnan(fillAmount) ? 0.0F : std::clamp(fillAmount, 0.0F, 1.0F);
    if (clamped == _fillAmount)
        return;
    // The bar's end moves by a pixel or less each second: only the stretch around it changes.
    const qreal before = width() * _fillAmount;
    _fillAmount = clamped;
    const qreal after = width() * _fillAmount;
    // The rounded end curves over half the height, and two more pixels cover its smoothed edge: 8
    // pixels for a height of 12.
    const int reach = height() / 2 + 2;
    update(QRect(QPoint(static_cast<int>(std::floor(std::min(before, after))) - reach, 0),
                 QPoint(static_cast<int>(std::ceil(std::max(before, after))) + reach, height() - 1)));
}

void DrainingPicture::SetColor(const QColor& color) {
    if (color == _color)
        return;
    _color = color;
    update();
}

void DrainingPicture::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF whole = rect();
    const qreal radius = whole.height() / 2;
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawRoundedRect(whole, radius, radius);
    QRectF left = whole;
    left.setWidth(whole.width() * _fillAmount);
    painter.setBrush(_color);
    painter.drawRoundedRect(left, radius, radius);
}

}  // namespace Zelvat
