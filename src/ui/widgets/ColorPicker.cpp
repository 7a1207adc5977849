/*
 * Paints a colour field with a hue strip beside it and turns presses, drags and keys into colours.
 * The working state is hue, saturation and value, each from 0 to 1, next to the RGB colour handed
 * out. SetColor derives the three from a colour, while user input goes through DragTo or the key
 * handler into Pick, which rebuilds the colour and emits the signal. Painting and hit testing both
 * take their geometry from SquareRect and HueRect, so what is drawn and what is touched agree at
 * any size.
 */
#include "ui/widgets/ColorPicker.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/widgets/Theme.h"

namespace Zelvat {

namespace {
constexpr int HueStripWidth = 56;
constexpr int Gap = 20;
// Also the border SquareRect leaves free and the grab margin in mousePressEvent, so a change here
// moves all three.
constexpr int MarkerRadius = 14;
constexpr int MinimumSquare = 200;
constexpr float KeyStep = 1.0F / 50.0F;

// A stored colour may hold anything a number can (NaN, infinities): the picker works on 0 to 1 only.
float Clamp01(float x) {
    // std::clamp would hand a NaN back, as comparisons with it are false, so it is caught first.
    return std::isnan(x) ? 0.0F : std::clamp(x, 0.0F, 1.0F);
}

// Float conversions, so that a colour set and read back is not rounded to 8 or 16 bits.
Color FromHsv(float hue, float saturation, float value, float alpha) {
    // Hue 1 is the same red as hue 0. Unwrapped, it would reach the default case as sector 6 with
    // f at 0 and come out as magenta.
    const float h = (hue >= 1.0F ? 0.0F : hue) * 6.0F;
    const int sector = static_cast<int>(std::floor(h));
    // Hue 0.25 at full saturation and value gives h 1.5, sector 1 and f 0.5, so p is 0, q is 0.5
    // and the result is (0.5, 1, 0).
    const float f = h - static_cast<float>(sector);
    const float p = value * (1 - saturation);
    const float q = value * (1 - saturation * f);
    const float t = value * (1 - saturation * (1 - f));
    switch (sector) {
        case 0:
            return {value, t, p, alpha};
        case 1:
            return {q, value, p, alpha};
        case 2:
            return {p, value, t, alpha};
        case 3:
            return {p, q, value, alpha};
        case 4:
            return {t, p, value, alpha};
        default:
            return {value, p, q, alpha};
    }
}

// What the picker paints: its own colours at full opacity, whatever the alpha it keeps.
QColor OpaqueQColor(const Color& color) {
    return QColor::fromRgbF(Clamp01(color.r), Clamp01(color.g), Clamp01(color.b), 1.0F);
}
}  // namespace

ColorPicker::ColorPicker(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

Color ColorPicker::CurrentColor() const {
    return _color;
}

// For (0.2, 0.4, 0.6) the maximum is blue and delta is 0.4, so saturation is about 0.67 and hue is
// (4 - 0.5) / 6, about 0.58. With delta 0 the old hue stays, so the strip's marker does not jump.
void ColorPicker::SetColor(const Color& color) {
    const float r = Clamp01(color.r);
    const float g = Clamp01(color.g);
    const float b = Clamp01(color.b);
    const float max = std::max({r, g, b});
    const float delta = max - std::min({r, g, b});
    _value = max;
    _saturation = max > 0 ? delta / max : 0;
    if (delta > 0) {
        float hue = 0;
        // Exact comparison works because max is a copy of one of the three. Adding 6 keeps reds
        // that lean to blue positive: (1, 0, 0.5) gives 5.5, not -0.5.
        if (max == r)
            hue = std::fmod((g - b) / delta + 6.0F, 6.0F);
        else if (max == g)
            hue = (b - r) / delta + 2.0F;
        else
            hue = (r - g) / delta + 4.0F;
        _hue = hue / 6.0F;
    }
    // A NaN alpha becomes opaque here, where Clamp01 alone would make it fully transparent.
    _alpha = std::isnan(color.a) ? 1.0F : Clamp01(color.a);
    // Kept as given, even out of range; only the parts derived from it are clamped.
    _color = color;
    update();
}

QSize ColorPicker::sizeHint() const {
    constexpr int Square = 360;
    return {Square + Gap + HueStripWidth + 2 * MarkerRadius, Square + 2 * MarkerRadius};
}

QSize ColorPicker::minimumSizeHint() const {
    return {MinimumSquare + Gap + HueStripWidth + 2 * MarkerRadius, MinimumSquare + 2 * MarkerRadius};
}

// The square takes the height and stays square; the strip stands at its right. Both keep a marker's
// radius from the edges, so the markers are never cut off.
QRectF ColorPicker::SquareRect() const {
    const QRectF inner = QRectF(rect()).adjusted(MarkerRadius, MarkerRadius, -MarkerRadius, -MarkerRadius);
    // A 600 by 300 widget leaves 572 by 272 inside the border, so the side is 272 and the left
    // edge 126, which centres square and strip together. The lower bound of 0 covers widgets too
    // narrow for the strip and gap.
    const qreal side =
        std::max<qreal>(0, std::min<qreal>(inner.height(), inner.width() - Gap - HueStripWidth));
    const qreal left = inner.left() + (inner.width() - side - Gap - HueStripWidth) / 2;
    return {left, inner.top() + (inner.height() - side) / 2, side, side};
}

QRectF ColorPicker::HueRect() const {
    const QRectF square = SquareRect();
    return {square.right() + Gap, square.top(), static_cast<qreal>(HueStripWidth), square.height()};
}

// Value grows upwards while y grows downwards, hence 1 - value; DragTo inverts the same mapping.
QPointF ColorPicker::SquarePoint(float saturation, float value) const {
    const QRectF square = SquareRect();
    return {square.left() + saturation * square.width(), square.top() + (1 - value) * square.height()};
}

QPointF ColorPicker::HuePoint(float hue) const {
    const QRectF strip = HueRect();
    return {strip.center().x(), strip.top() + hue * strip.height()};
}

void ColorPicker::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintSquare(painter);
    PaintHue(painter);
}

void ColorPicker::PaintSquare(QPainter& painter) const {
    const QRectF square = SquareRect();
    if (square.isEmpty())
        return;
    QPainterPath rounded;
    rounded.addRoundedRect(square, Theme::CornerRadius, Theme::CornerRadius);
    painter.save();
    painter.setClipPath(rounded);
    // Three layers make the square: the pure hue, white fading out to the right, then black
    // growing downwards. Together they give value * (1 - saturation * (1 - hue channel)), the same
    // colour FromHsv computes.
    painter.fillRect(square, OpaqueQColor(FromHsv(_hue, 1, 1, 1)));
    QLinearGradient whiteToHue(square.topLeft(), square.topRight());
    whiteToHue.setColorAt(0, Qt::white);
    whiteToHue.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(square, whiteToHue);
    QLinearGradient toBlack(square.topLeft(), square.bottomLeft());
    toBlack.setColorAt(0, QColor(0, 0, 0, 0));
    toBlack.setColorAt(1, Qt::black);
    painter.fillRect(square, toBlack);
    // Drops the rounded clip, so the marker can hang over the square's edge.
    painter.restore();

    // A ring in black and white stays visible on every colour.
    const QPointF marker = SquarePoint(_saturation, _value);
    painter.setBrush(OpaqueQColor(CurrentColor()));
    painter.setPen(QPen(Qt::black, 5));
    painter.drawEllipse(marker, MarkerRadius, MarkerRadius);
    painter.setPen(QPen(Qt::white, 2.5));
    painter.drawEllipse(marker, MarkerRadius, MarkerRadius);
}

void ColorPicker::PaintHue(QPainter& painter) const {
    const QRectF strip = HueRect();
    if (strip.isEmpty())
        return;
    QLinearGradient hues(strip.topLeft(), strip.bottomLeft());
    // Between sixths of the hue circle each channel is constant or linear, so the stops must
    // include every sixth for the gradient to match FromHsv; 12 does, 10 would not.
    constexpr int Stops = 12;
    for (int stop = 0; stop <= Stops; ++stop) {
        const float hue = static_cast<float>(stop) / Stops;
        hues.setColorAt(hue, OpaqueQColor(FromHsv(hue, 1, 1, 1)));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(hues);
    painter.drawRoundedRect(strip, Theme::CornerRadius, Theme::CornerRadius);

    const QPointF at = HuePoint(_hue);
    const QRectF handle(strip.left() - 4, at.y() - 7, strip.width() + 8, 14);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 5));
    painter.drawRoundedRect(handle, 6, 6);
    painter.setPen(QPen(Qt::white, 2.5));
    painter.drawRoundedRect(handle, 6, 6);
}

void ColorPicker::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPointF point = event->position();
    // Grab a margin around each area, so that its edges are easy to reach with a finger.
    const qreal grab = MarkerRadius;
    // The margins overlap in the gap, which is 20 wide against 14 from each side; the strip is
    // tested first and wins there.
    if (HueRect().adjusted(-grab, -grab, grab, grab).contains(point))
        _dragging = Area::Hue;
    else if (SquareRect().adjusted(-grab, -grab, grab, grab).contains(point))
        _dragging = Area::Square;
    else
        _dragging = Area::None;
    DragTo(point);
}

void ColorPicker::mouseMoveEvent(QMouseEvent* event) {
    DragTo(event->position());
}

void ColorPicker::mouseReleaseEvent(QMouseEvent* event) {
    DragTo(event->position());
    _dragging = Area::None;
}

// The area chosen at the press holds for the whole drag, so a finger leaving it is clamped to its
// edge and cannot slip into the other one. If the area has no size, the division yields NaN or an
// infinity, which Clamp01 also brings into range.
void ColorPicker::DragTo(const QPointF& point) {
    if (_dragging == Area::Square) {
        const QRectF square = SquareRect();
        Pick(_hue, Clamp01(static_cast<float>((point.x() - square.left()) / square.width())),
             Clamp01(static_cast<float>(1 - (point.y() - square.top()) / square.height())));
    } else if (_dragging == Area::Hue) {
        const QRectF strip = HueRect();
        Pick(Clamp01(static_cast<float>((point.y() - strip.top()) / strip.height())), _saturation, _value);
    }
}

// Arrows move in the square; Page Up and Page Down move along the hues.
void ColorPicker::keyPressEvent(QKeyEvent* event) {
    // One press moves a fiftieth of the range and stops at the ends; the hue does not wrap round.
    switch (event->key()) {
        case Qt::Key_Left:
            Pick(_hue, Clamp01(_saturation - KeyStep), _value);
            break;
        case Qt::Key_Right:
            Pick(_hue, Clamp01(_saturation + KeyStep), _value);
            break;
        case Qt::Key_Up:
            Pick(_hue, _saturation, Clamp01(_value + KeyStep));
            break;
        case Qt::Key_Down:
            Pick(_hue, _saturation, Clamp01(_value - KeyStep));
            break;
        case Qt::Key_PageUp:
            Pick(Clamp01(_hue - KeyStep), _saturation, _value);
            break;
        case Qt::Key_PageDown:
            Pick(Clamp01(_hue + KeyStep), _saturation, _value);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
}

// An unchanged position, such as a release where the last move ended or a key press at an end,
// emits nothing and leaves a colour from SetColor unrounded. The state is complete before the
// signal, so a slot reading CurrentColor sees the new colour.
void ColorPicker::Pick(float hue, float saturation, float value) {
    if (hue == _hue && saturation == _saturation && value == _value)
        return;
    _hue = hue;
    _saturation = saturation;
    _value = value;
    _color = FromHsv(_hue, _saturation, _value, _alpha);
    update();
    emit colorChanged(CurrentColor());
}

}  // namespace Zelvat
