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
// Between a lead put above the rest and the rest, as a share of the rest's ink.
constexpr qreal LeadGap = 0.12;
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

void ScaledLabel::SetSmallestPixelSize(int smallestPixelSize) {
    if (smallestPixelSize == _smallestPixelSize)
        return;
    _smallestPixelSize = smallestPixelSize;
    updateGeometry();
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

void ScaledLabel::SetFigure(int leadCharacters, double leadShare) {
    _figure = true;
    _leadCharacters = leadCharacters;
    _leadShare = leadShare;
    _pixelSize = 0;
    FitFont();
}

QFont ScaledLabel::FigureFont(qreal pixelSize) const {
    QFont drawn = font();
    drawn.setPixelSize(std::max(1, static_cast<int>(pixelSize)));
    drawn.setWeight(QFont::Bold);
    if (_figure)
        drawn.setStretch(QFont::Condensed);
    return drawn;
}

qreal ScaledLabel::DrawnWidth() const {
    const QString shown = text();
    if (!_figure)
        return QFontMetricsF(font()).horizontalAdvance(shown);
    const qsizetype lead = std::min<qsizetype>(_leadCharacters, shown.size());
    const qreal leadWidth =
        QFontMetricsF(FigureFont(_pixelSize * _leadShare)).horizontalAdvance(shown.left(lead));
    const qreal restWidth = QFontMetricsF(FigureFont(_pixelSize)).horizontalAdvance(shown.mid(lead));
    return _leadAbove ? std::max(leadWidth, restWidth) : leadWidth + restWidth;
}

// The sample's width, its lead drawn smaller.
qreal ScaledLabel::SampleWidth(const QFontMetricsF& metrics) const {
    const qsizetype lead = std::min<qsizetype>(_leadCharacters, _sampleText.size());
    return metrics.horizontalAdvance(_sampleText.mid(lead)) +
           _leadShare * metrics.horizontalAdvance(_sampleText.left(lead));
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
    const QFontMetricsF metrics(FigureFont(MeasuredPixelSize));
    const QRectF room = contentsRect();
    const qreal width = std::max<qreal>(1, SampleWidth(metrics));
    // A figure's ink is what must fit; a text keeps room for its whole line.
    const qreal height =
        _figure ? std::max<qreal>(1, metrics.tightBoundingRect(_sampleText).height()) : metrics.height();
    const qreal byWidth = MeasuredPixelSize * room.width() * 0.95 / width;
    const qreal byHeight = MeasuredPixelSize * room.height() * _heightShare / height;
    qreal fitting = std::min(byWidth, byHeight);
    // A narrow room puts the lead above the rest, when that lets the rest grow much.
    _leadAbove = false;
    const qsizetype lead = std::min<qsizetype>(_leadCharacters, _sampleText.size());
    if (_figure && lead > 0 && lead < _sampleText.size()) {
        const QString rest = _sampleText.mid(lead);
        const qreal restInk = std::max<qreal>(1, metrics.tightBoundingRect(rest).height());
        const qreal stackedHeight = restInk * (1 + LeadGap) + _leadShare * restInk;
        const qreal stacked = std::min(
            MeasuredPixelSize * room.width() * 0.95 / std::max<qreal>(1, metrics.horizontalAdvance(rest)),
            MeasuredPixelSize * room.height() * _heightShare / stackedHeight);
        if (stacked > fitting * 1.3) {
            _leadAbove = true;
            fitting = stacked;
        }
    }
    if (_reference != nullptr && _reference->PixelSize() > 0)
        fitting = std::min(fitting, _reference->PixelSize() * _referenceShare);
    const int size = std::max(_smallestPixelSize, static_cast<int>(fitting));
    if (size == _pixelSize) {
        update();
        return;
    }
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
    if (_figure && !text().isEmpty()) {
        PaintFigure();
        return;
    }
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
    QPainter painter(this);
    PaintRun(painter, text(), font(), QPointF(x, top + metrics.ascent()), color);
}

// The ink centred in the room, the lead smaller on the same baseline.
void ScaledLabel::PaintFigure() {
    const QFont main = FigureFont(_pixelSize);
    const QFont lead = FigureFont(_pixelSize * _leadShare);
    const QFontMetricsF mainMetrics(main);
    const QFontMetricsF leadMetrics(lead);
    const QString shown = text();
    const qsizetype leadLength = std::min<qsizetype>(_leadCharacters, shown.size());
    const QStringView leadRun = QStringView(shown).left(leadLength);
    const QStringView rest = QStringView(shown).mid(leadLength);
    const qreal leadWidth = leadMetrics.horizontalAdvance(leadRun.toString());
    const qreal restWidth = mainMetrics.horizontalAdvance(rest.toString());
    const qreal width = DrawnWidth();
    const QRectF room = contentsRect();
    // Placed by the sample's ink, so that the text does not move from one second to the next.
    const QString sampleRest = _sampleText.mid(std::min<qsizetype>(_leadCharacters, _sampleText.size()));
    const QRectF ink = mainMetrics.tightBoundingRect(sampleRest.isEmpty() ? _sampleText : sampleRest);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    qreal x = room.left();
    if (align & Qt::AlignRight)
        x = room.right() - width;
    else if (align & Qt::AlignHCenter)
        x = room.left() + (room.width() - width) / 2;
    // Stacked, the lead's ink sits a gap above the rest's; the pair is centred together.
    const qreal leadInk = _leadAbove ? ink.height() * _leadShare : 0;
    const qreal above = _leadAbove ? leadInk + ink.height() * LeadGap : 0;
    const qreal baseline = room.center().y() - ink.center().y() + above / 2;
    const QColor color =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole());
    const QString key = main.key() + color.name(QColor::HexArgb) + QString::number(devicePixelRatioF());
    if (key != _glyphsKey) {
        _glyphs.clear();
        _glyphsKey = key;
    }
    QPainter painter(this);
    if (_leadAbove) {
        const qreal leadBaseline = baseline + ink.top() - ink.height() * LeadGap;
        PaintRun(painter, leadRun, lead, QPointF(x + (restWidth - leadWidth) / 2, leadBaseline), color);
    } else {
        x += PaintRun(painter, leadRun, lead, QPointF(x, baseline), color);
    }
    PaintRun(painter, rest, main, QPointF(x, baseline), color);
}

bool ScaledLabel::PaintsFromCache(const QFont& drawn) const {
    return QFontInfo(drawn).pixelSize() > LargestCachedGlyphPixels;
}

// Draws the run from its baseline's start and gives its width.
qreal ScaledLabel::PaintRun(QPainter& painter, QStringView run, const QFont& drawn, QPointF baseline,
                            const QColor& color) {
    const QFontMetricsF metrics(drawn);
    if (!PaintsFromCache(drawn)) {
        painter.setFont(drawn);
        painter.setPen(color);
        painter.drawText(baseline, run.toString());
        return metrics.horizontalAdvance(run.toString());
    }
    // Room on both sides of a character for the parts of its shape that reach past its advance.
    const qreal margin = metrics.height() / 4;
    qreal x = baseline.x();
    for (const QChar character : run) {
        painter.drawPixmap(QPointF(x - margin, baseline.y() - metrics.ascent()),
                           DrawnCharacter(character, drawn, color));
        x += metrics.horizontalAdvance(character);
    }
    return x - baseline.x();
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

const QPixmap& ScaledLabel::DrawnCharacter(QChar character, const QFont& drawn, const QColor& color) {
    const QString key = QString::number(drawn.pixelSize()) + character;
    const auto found = _glyphs.constFind(key);
    if (found != _glyphs.constEnd())
        return *found;
    const QFontMetricsF metrics(drawn);
    const qreal margin = metrics.height() / 4;
    const qreal ratio = devicePixelRatioF();
    const QSizeF size(metrics.horizontalAdvance(character) + 2 * margin, metrics.height());
    QPixmap picture((size * ratio).toSize() + QSize(1, 1));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(drawn);
    painter.setPen(color);
    painter.drawText(QPointF(margin, metrics.ascent()), QString(character));
    return *_glyphs.insert(key, picture);
}

}  // namespace Zelvat
