#include "clock/widgets/ScaledLabel.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "localization/TextLocalization.h"

namespace Zelvat {

namespace {
constexpr qreal MeasuredPixelSize = 100;
// Above this size Qt fills every glyph as a path at each paint, no longer from its glyph cache.
constexpr int LargestCachedGlyphPixels = 48;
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

// The clock's big digits change every second; filling them as paths at each paint was the largest part of
// a running clock's cost. Each character is drawn once into a picture, and the text is laid out from those.
void ScaledLabel::paintEvent(QPaintEvent* event) {
    if (!PaintsFromDrawnCharacters()) {
        QLabel::paintEvent(event);
        return;
    }
    const QFontMetricsF metrics(font());
    const QColor color =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole());
    const QString key = font().key() + color.name(QColor::HexArgb) + QString::number(devicePixelRatioF());
    if (key != _glyphsKey) {
        _glyphs.clear();
        _glyphsKey = key;
    }
    qreal width = 0;
    for (const QChar character : text())
        width += metrics.horizontalAdvance(character);
    const QRectF room = contentsRect();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    qreal x = room.left();
    if (align & Qt::AlignRight)
        x = room.right() - width;
    else if (align & Qt::AlignHCenter)
        x = room.left() + (room.width() - width) / 2;
    qreal top = room.top();
    if (align & Qt::AlignBottom)
        top = room.bottom() - metrics.height();
    else if (align & Qt::AlignVCenter)
        top = room.top() + (room.height() - metrics.height()) / 2;
    // Room on both sides of a character for the parts of its shape that reach past its advance.
    const qreal margin = metrics.height() / 4;
    QPainter painter(this);
    for (const QChar character : text()) {
        painter.drawPixmap(QPointF(x - margin, top), DrawnCharacter(character, metrics, color, margin));
        x += metrics.horizontalAdvance(character);
    }
}

bool ScaledLabel::PaintsFromDrawnCharacters() const {
    if (QFontInfo(font()).pixelSize() <= LargestCachedGlyphPixels || frameShape() != QFrame::NoFrame ||
        textFormat() == Qt::RichText || wordWrap())
        return false;
    const QString shown = text();
    return !shown.isEmpty() && std::none_of(shown.begin(), shown.end(), [](QChar character) {
        return character.isSurrogate() || character == u'\n' || character == u'&';
    });
}

const QPixmap& ScaledLabel::DrawnCharacter(QChar character, const QFontMetricsF& metrics, const QColor& color,
                                           qreal margin) {
    const auto found = _glyphs.constFind(character);
    if (found != _glyphs.constEnd())
        return *found;
    const qreal ratio = devicePixelRatioF();
    const QSizeF size(metrics.horizontalAdvance(character) + 2 * margin, metrics.height());
    QPixmap drawn((size * ratio).toSize() + QSize(1, 1));
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setFont(font());
    painter.setPen(color);
    painter.drawText(QPointF(margin, metrics.ascent()), QString(character));
    return *_glyphs.insert(character, drawn);
}

}  // namespace Zelvat
