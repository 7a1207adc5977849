#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class QPainter;

namespace Zelvat {

// A picture widget with a colour: paints its picture, scaled to cover the widget, tinted by the colour
// (multiplied, so white shows the colour and black stays black); without a picture, a plain area of the
// colour. The colour's alpha is the opacity of the whole.
class BackgroundImage : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundImage(QWidget* parent = nullptr);

    QColor Color() const { return _color; }
    void SetColor(const QColor& color);

    bool HasPicture() const { return !_picture.isNull(); }
    // The picture as decoded: a greyscale picture stays one byte a pixel.
    const QImage& Picture() const { return _picture; }
    // A null image removes the picture.
    void SetPicture(const QImage& picture);

    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InvalidateTinted();
    QImage Tinted(QSize pixels) const;
    // The pixels of the tinted picture under `area` (in the widget's coordinates).
    QRect TintedPixels(const QRect& area) const;
    // The tinted picture under `area`, in the format the screen is drawn in.
    QImage ScreenFormatPart(const QRect& area) const;
    // False when the painter's pixels cannot be written in place, and nothing was painted.
    bool PaintInPlace(QPainter& painter, const QRegion& region) const;
    QColor _color = Qt::white;
    QImage _picture;
    // Declared after the picture whose pixels it may read, so that it is destroyed first.
    QImage _tinted;
};

}  // namespace Zelvat
