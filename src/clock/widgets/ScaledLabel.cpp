#include "clock/widgets/ScaledLabel.h"

#include <QFontMetricsF>
#include <algorithm>

#include "localization/TextLocalization.h"

namespace Zelvat {

namespace {
constexpr qreal MeasuredPixelSize = 100;
}  // namespace

ScaledLabel::ScaledLabel(const QString& sampleText, int smallestPixelSize, QWidget* parent,
                         double heightShare)
    : QLabel(parent),
      _sampleText(sampleText),
      _smallestPixelSize(smallestPixelSize),
      _heightShare(heightShare) {
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ScaledLabel::SetSampleText(const QString& sampleText) {
    if (sampleText == _sampleText)
        return;
    _sampleText = sampleText;
    FitFont();
}

QSize ScaledLabel::minimumSizeHint() const {
    QFont small = font();
    small.setPixelSize(_smallestPixelSize);
    small.setWeight(QFont::Bold);
    const QFontMetrics metrics(small);
    return {metrics.horizontalAdvance(_sampleText), metrics.height()};
}

QSize ScaledLabel::sizeHint() const {
    return minimumSizeHint();
}

void ScaledLabel::StayBelow(ScaledLabel* reference, double share) {
    _reference = reference;
    _referenceShare = share;
    connect(reference, &ScaledLabel::PixelSizeChanged, this, &ScaledLabel::FitFont);
    FitFont();
}

void ScaledLabel::SetKey(const QString& key) {
    _key = key;
}

void ScaledLabel::SetColor(const QString& color) {
    _color = color;
    _pixelSize = 0;
    FitFont();
}

void ScaledLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (_key.isEmpty())
        return;
    const QString text = TextLocalization::Get(_key);
    setText(text);
    SetSampleText(text);
}

void ScaledLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    FitFont();
}

void ScaledLabel::FitFont() {
    QFont measured = font();
    measured.setPixelSize(static_cast<int>(MeasuredPixelSize));
    measured.setWeight(QFont::Bold);
    const QFontMetricsF metrics(measured);
    const QRectF room = contentsRect();
    const qreal width = std::max<qreal>(1, metrics.horizontalAdvance(_sampleText));
    const qreal byWidth = MeasuredPixelSize * room.width() * 0.95 / width;
    const qreal byHeight = MeasuredPixelSize * room.height() * _heightShare / metrics.height();
    qreal fitting = std::min(byWidth, byHeight);
    if (_reference != nullptr && _reference->PixelSize() > 0)
        fitting = std::min(fitting, _reference->PixelSize() * _referenceShare);
    const int size = std::max(_smallestPixelSize, static_cast<int>(fitting));
    if (size == _pixelSize)
        return;
    _pixelSize = size;
    // The application's style sheet sets every font size, so the label's own sheet is what can change it.
    QString sheet = QStringLiteral("font-size: %1px; font-weight: 700;").arg(size);
    if (!_color.isEmpty())
        sheet += QStringLiteral(" color: %1;").arg(_color);
    setStyleSheet(sheet);
    emit PixelSizeChanged();
}

}  // namespace Zelvat
