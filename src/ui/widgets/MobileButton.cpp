#include "ui/widgets/MobileButton.h"

#include <QFont>
#include <cmath>

#include "platform/device/Device.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr const char* ScaledProperty = "mobileScaled";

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
    widget->ensurePolished();
    const QSize minimum = Scaled(widget->minimumSize(), mobileScale);
    const QSize maximum = Scaled(widget->maximumSize(), mobileScale);
    const QFont font = widget->font();
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    const int fontPixels = std::max(1, static_cast<int>(std::lround(pixels * mobileScale)));
    // A style sheet's sizes win over sizes set in code, at every polish, so the scaled ones go into the
    // widget's own sheet, for this widget only (its text and its children's text scale too). Sheet sizes
    // leave out border and padding: the sheet without limits first tells what those add.
    widget->setProperty(ScaledProperty, true);
    const QString sheet = widget->styleSheet() + u"\n* { font-size: %1px; }"_s.arg(fontPixels);
    const QString self = u"\n*[%1=\"true\"] {"_s.arg(QLatin1String(ScaledProperty));
    widget->setStyleSheet(sheet + self + u" min-width: 0px; min-height: 0px; }"_s);
    const QSize frame = widget->minimumSize();
    auto extent = [](const char* property, int length, int frameLength) {
        return u" %1: %2px;"_s.arg(QLatin1String(property)).arg(std::max(0, length - frameLength));
    };
    QString sizes = extent("min-width", minimum.width(), frame.width()) +
                    extent("min-height", minimum.height(), frame.height());
    if (maximum.width() < QWIDGETSIZE_MAX)
        sizes += extent("max-width", maximum.width(), frame.width());
    if (maximum.height() < QWIDGETSIZE_MAX)
        sizes += extent("max-height", maximum.height(), frame.height());
    widget->setStyleSheet(sheet + self + sizes + u" }"_s);
}

}  // namespace Zelvat
