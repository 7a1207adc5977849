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

// A figure's characters are drawn one by one: its width is the sum of theirs, which needs no shaping.
qreal Advance(const QFontMetricsF& metrics, QStringView text) {
    qreal width = 0;
    for (const QChar character : text)
        width += metrics.horizontalAdvance(character);
    return width;
}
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

// Asked at every layout, and a new text asks the layout again: measured once for each sample and font.
QSize ScaledLabel::minimumSizeHint() const {
    QFont small = font();
    small.setPixelSize(_smallestPixelSize);
    small.setWeight(QFont::Bold);
    const QString key = small.key() + _sampleText;
    if (key != _smallestKey) {
        const QFontMetrics metrics(small);
        _smallest = QSize(metrics.horizontalAdvance(_sampleText), metrics.height());
        _smallestKey = key;
    }
    return _smallest;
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
    return DrawnWidthOf(text());
}

qreal ScaledLabel::DrawnWidthOf(const QString& shown) const {
    if (!_figure)
        return QFontMetricsF(font()).horizontalAdvance(shown);
    const qsizetype lead = std::min<qsizetype>(_leadCharacters, shown.size());
    const qreal leadWidth =
        Advance(QFontMetricsF(FigureFont(_pixelSize * _leadShare)), QStringView(shown).left(lead));
    const qreal restWidth = Advance(QFontMetricsF(FigureFont(_pixelSize)), QStringView(shown).mid(lead));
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
    _runsKey = RunsKey();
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

// The ink centred in the room, the lead smaller on the same baseline, or stacked above the rest.
std::array<ScaledLabel::Run, 2> ScaledLabel::FigureRuns(const QString& shown) const {
    // A new time is compared with the one shown, then painted: each is laid out once.
    const RunsKey key{shown, _pixelSize, contentsRect(), _leadAbove,
                      QStyle::visualAlignment(layoutDirection(), alignment())};
    if (_runsKey != key) {
        _runs = LaidOutRuns(shown);
        _runsKey = key;
    }
    return _runs;
}

std::array<ScaledLabel::Run, 2> ScaledLabel::LaidOutRuns(const QString& shown) const {
    const QFont main = FigureFont(_pixelSize);
    const QFont lead = FigureFont(_pixelSize * _leadShare);
    const qsizetype leadLength = std::min<qsizetype>(_leadCharacters, shown.size());
    const QString leadRun = shown.left(leadLength);
    const QString rest = shown.mid(leadLength);
    const QFontMetricsF mainMetrics(main);
    const qreal leadWidth = Advance(QFontMetricsF(lead), leadRun);
    const qreal restWidth = Advance(mainMetrics, rest);
    const qreal width = _leadAbove ? std::max(leadWidth, restWidth) : leadWidth + restWidth;
    const QRectF room = contentsRect();
    const QRectF ink = SampleInk(main);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    qreal x = room.left();
    if (align & Qt::AlignRight)
        x = room.right() - width;
    else if (align & Qt::AlignHCenter)
        x = room.left() + (room.width() - width) / 2;
    const qreal leadInk = _leadAbove ? ink.height() * _leadShare : 0;
    const qreal above = _leadAbove ? leadInk + ink.height() * LeadGap : 0;
    const qreal baseline = room.center().y() - ink.center().y() + above / 2;
    if (_leadAbove) {
        const qreal leadBaseline = baseline + ink.top() - ink.height() * LeadGap;
        return {Run{leadRun, lead, QPointF(x + (restWidth - leadWidth) / 2, leadBaseline)},
                Run{rest, main, QPointF(x, baseline)}};
    }
    return {Run{leadRun, lead, QPointF(x, baseline)}, Run{rest, main, QPointF(x + leadWidth, baseline)}};
}

// Placed by the sample's ink, so that the text does not move from one second to the next.
QRectF ScaledLabel::SampleInk(const QFont& main) const {
    const QString key = main.key() + u'|' + _sampleText + u'|' + QString::number(_leadCharacters);
    if (key != _sampleInkKey) {
        const QString sampleRest = _sampleText.mid(std::min<qsizetype>(_leadCharacters, _sampleText.size()));
        _sampleInk = QFontMetricsF(main).tightBoundingRect(sampleRest.isEmpty() ? _sampleText : sampleRest);
        _sampleInkKey = key;
    }
    return _sampleInk;
}

void ScaledLabel::PaintFigure() {
    const QColor color =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole());
    const QString key =
        FigureFont(_pixelSize).key() + color.name(QColor::HexArgb) + QString::number(devicePixelRatioF());
    if (key != _glyphsKey) {
        _glyphs.clear();
        _glyphsKey = key;
    }
    QPainter painter(this);
    for (const Run& run : FigureRuns(text()))
        PaintRun(painter, run.text, run.font, run.start, color);
}

// Where each character of a run leaves its ink, a little wider for the edge's smoothing.
QList<QRectF> ScaledLabel::CharacterAreas(const Run& run) {
    constexpr qreal Smoothing = 2;
    const QFontMetricsF metrics(run.font);
    QList<QRectF> areas;
    qreal x = run.start.x();
    for (const QChar character : run.text) {
        areas.append(metrics.boundingRect(character)
                         .translated(x, run.start.y())
                         .adjusted(-Smoothing, -Smoothing, Smoothing, Smoothing));
        x += metrics.horizontalAdvance(character);
    }
    return areas;
}

// One rectangle around what changed: through a clip of several, the raster engine draws the characters'
// pictures line by line across pool threads.
QRect ScaledLabel::FigureChange(const QString& from, const QString& to) const {
    const std::array<Run, 2> before = FigureRuns(from);
    const std::array<Run, 2> after = FigureRuns(to);
    QRect changed;
    for (std::size_t index = 0; index < before.size(); ++index) {
        if (before[index].text.size() != after[index].text.size())
            return rect();
        const QList<QRectF> old = CharacterAreas(before[index]);
        const QList<QRectF> now = CharacterAreas(after[index]);
        for (qsizetype at = 0; at < old.size(); ++at) {
            if (old[at] == now[at] && before[index].text[at] == after[index].text[at])
                continue;
            changed |= old[at].toAlignedRect().adjusted(-1, -1, 1, 1);
            changed |= now[at].toAlignedRect().adjusted(-1, -1, 1, 1);
        }
    }
    return changed & rect();
}

void ScaledLabel::SetChangingText(const QString& text) {
    if (text == this->text())
        return;
    if (!_figure || _pixelSize == 0 || !isVisible() || !updatesEnabled()) {
        setText(text);
        return;
    }
    const QRect changed = FigureChange(this->text(), text);
    // A new text repaints the whole label, and below it the card and the picture; the time changes each
    // second, mostly in its last character. Updates are held as setUpdatesEnabled holds them, but without
    // the whole repaint it asks for as they come back.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    update(changed);
}

bool ScaledLabel::PaintsFromCache(const QFont& drawn) const {
    return QFontInfo(drawn).pixelSize() > LargestCachedGlyphPixels;
}

// Draws the run from its baseline's start.
void ScaledLabel::PaintRun(QPainter& painter, QStringView run, const QFont& drawn, QPointF baseline,
                           const QColor& color) {
    const QFontMetricsF metrics(drawn);
    if (!PaintsFromCache(drawn)) {
        painter.setFont(drawn);
        painter.setPen(color);
        painter.drawText(baseline, run.toString());
        return;
    }
    // Room on both sides of a character for the parts of its shape that reach past its advance.
    const qreal margin = metrics.height() / 4;
    qreal x = baseline.x();
    for (const QChar character : run) {
        painter.drawPixmap(QPointF(x - margin, baseline.y() - metrics.ascent()),
                           DrawnCharacter(character, drawn, color));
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
