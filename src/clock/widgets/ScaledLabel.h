#pragma once

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>
#include <array>

class QFontMetricsF;
class QPainter;

namespace Zelvat {

// A label whose font grows with the room it is given, so that the clock reads from across a room on a TV
// and still fits on a phone. The size is taken from a sample text (the widest text it will show, such as
// "00:00:00"), so the font does not change from one second to the next.
class ScaledLabel : public QLabel {
    Q_OBJECT
public:
    // `heightShare`: the part of the label's height the letters fill.
    ScaledLabel(const QString& sampleText, int smallestPixelSize, QWidget* parent = nullptr,
                double heightShare = 0.8);

    void SetSampleText(const QString& sampleText);
    // The size the font never goes below, and so the least room the label asks for.
    void SetSmallestPixelSize(int smallestPixelSize);
    int PixelSize() const { return _pixelSize; }
    // The width of the text as painted, its lead smaller and a figure's letters narrower.
    qreal DrawnWidth() const;
    // Shows a text that changes often in place, such as the time each second: a figure repaints only the
    // characters that changed.
    void SetChangingText(const QString& text);
    // Fits the height of the letters' ink rather than of a whole line, in narrower letters, so that figures
    // fill their room; the first `leadCharacters` are drawn at `leadShare` of the size (the hours before
    // the minutes and seconds of a time), on the same baseline.
    void SetFigure(int leadCharacters = 0, double leadShare = 1);
    // Keeps the font at most `share` of the reference's, so that the reference stays the larger text.
    void StayBelow(ScaledLabel* reference, double share);
    // Shows the localized text of the key, looked up each time the label is shown.
    void SetKey(const QString& key);
    // A colour of the style sheet's forms ("#3fb68b"); the theme's text colour when empty.
    void SetColor(const QString& color);
    const QString& Color() const { return _color; }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // How many characters are kept drawn for the coming paints.
    qsizetype DrawnCharacters() const { return _glyphs.size(); }

signals:
    void PixelSizeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // A run of characters drawn in one font from the start of its baseline.
    struct Run {
        QString text;
        QFont font;
        QPointF start;
    };

    void FitFont();
    qreal DrawnWidthOf(const QString& shown) const;
    std::array<Run, 2> FigureRuns(const QString& shown) const;
    std::array<Run, 2> LaidOutRuns(const QString& shown) const;
    QRectF SampleInk(const QFont& main) const;
    static QList<QRectF> CharacterAreas(const Run& run);
    QRect FigureChange(const QString& from, const QString& to) const;
    bool PaintsFromDrawnCharacters() const;
    bool PaintsFromCache(const QFont& drawn) const;
    QFont FigureFont(qreal pixelSize) const;
    qreal SampleWidth(const QFontMetricsF& metrics) const;
    void PaintFigure();
    void PaintRun(QPainter& painter, QStringView run, const QFont& drawn, QPointF baseline,
                  const QColor& color);
    const QPixmap& DrawnCharacter(QChar character, const QFont& drawn, const QColor& color);

    QString _sampleText;
    int _smallestPixelSize;
    double _heightShare;
    int _pixelSize = 0;
    QPointer<ScaledLabel> _reference;
    double _referenceShare = 1;
    bool _figure = false;
    int _leadCharacters = 0;
    double _leadShare = 1;
    // The room is too narrow for the lead beside the rest.
    bool _leadAbove = false;
    QString _key;
    QString _color;
    // Each character as drawn in the current font and colour; the key says which those are.
    QHash<QString, QPixmap> _glyphs;
    QString _glyphsKey;
    // What the runs were last laid out for.
    struct RunsKey {
        QString text;
        int pixelSize = 0;
        QRect room;
        bool leadAbove = false;
        Qt::Alignment alignment;
        bool operator==(const RunsKey&) const = default;
    };
    mutable RunsKey _runsKey;
    mutable std::array<Run, 2> _runs;
    mutable QRectF _sampleInk;
    mutable QString _sampleInkKey;
    mutable QSize _smallest;
    mutable QString _smallestKey;
};

}  // namespace Zelvat
