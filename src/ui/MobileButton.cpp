/*
 * Adapts a widget to phones and tablets: Awake hides it, resizes it, or both, and does nothing on
 * other devices. Scaling covers the size limits and the font, and starts from the widget's present
 * values, so a second Awake would scale it again.
 */
#include "ui/MobileButton.h"

#include <QFont>
#include <cmath>

#include "platform/Device.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
int Scaled(int length, float scale) {
    return static_cast<int>(std::lround(static_cast<float>(length) * scale));
}

QSize Scaled(const QSize& size, float scale) {
    // An unlimited extent stays unlimited.
    auto extent = [scale](int length) { return length >= QWIDGETSIZE_MAX ? length : Scaled(length, scale); };
    return {extent(size.width()), extent(size.height())};
}
}  // namespace

MobileButton::MobileButton(QWidget* widget, bool disableOnMobile, float scale)
    : QObject(widget),
      Component(this),
      DisableOnMobile(disableOnMobile),
      mobileScale(scale),
      _widget(widget) {}

void MobileButton::Awake() {
    if (_widget.isNull() || !Device::IsPhoneOrTablet())
        return;
    if (DisableOnMobile)
        _widget->hide();
    if (mobileScale != 1.0F)
        Scale(_widget);
}

void MobileButton::Scale(QWidget* widget) const {
    // Applies the style sheet first, so that the sizes and font read below are the styled ones.
    widget->ensurePolished();
    const QSize minimum = widget->minimumSize();
    const QSize maximum = widget->maximumSize();
    widget->setMinimumSize(Scaled(minimum, mobileScale));
    widget->setMaximumSize(Scaled(maximum, mobileScale));
    // The style sheet's font size wins over a font set in code, so the scaled size goes into the sheet.
    const QFont font = widget->font();
    // A font set in points has no pixel size (-1) and is converted at 96 dots an inch: 12 points
    // make 16 pixels, which a scale of 1.5 turns into 24.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    const int scaledPixels = std::max(1, static_cast<int>(std::lround(pixels * mobileScale)));
    // Added last, the rule wins over earlier ones of equal weight; the star also reaches the
    // widget's children.
    widget->setStyleSheet(widget->styleSheet() + u"\n* { font-size: %1px; }"_s.arg(scaledPixels));
}

}  // namespace Zelvat
