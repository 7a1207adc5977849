#pragma once

#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QFontMetricsF;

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
    int PixelSize() const { return _pixelSize; }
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
    void FitFont();
    bool PaintsFromDrawnCharacters() const;
    const QPixmap& DrawnCharacter(QChar character, const QFontMetricsF& metrics, const QColor& color,
                                  qreal margin);

    QString _sampleText;
    int _smallestPixelSize;
    double _heightShare;
    int _pixelSize = 0;
    QPointer<ScaledLabel> _reference;
    double _referenceShare = 1;
    QString _key;
    QString _color;
    // Each character as drawn in the current font and colour; the key says which those are.
    QHash<QChar, QPixmap> _glyphs;
    QString _glyphsKey;
};

}  // namespace Zelvat
