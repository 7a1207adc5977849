#include "ui/widgets/BackgroundImage.h"

#include <QPaintEvent>
#include <QPainter>

namespace Zelvat {

namespace {
// A greyscale picture tinted by an opaque colour is a colour table: grey level g becomes colour × g / 255,
// exactly what multiplying does. The tinted picture reads the greyscale one's pixels in place, so it
// costs no memory, and a new colour is a new table.
QImage TintedGreyscale(const QImage& grey, const QColor& color) {
    QImage indexed(grey.constBits(), grey.width(), grey.height(), grey.bytesPerLine(),
                   QImage::Format_Indexed8);
    QList<QRgb> table(256);
    for (int level = 0; level < 256; ++level)
        table[level] = qRgb((color.red() * level + 127) / 255, (color.green() * level + 127) / 255,
                            (color.blue() * level + 127) / 255);
    indexed.setColorTable(table);
    return indexed;
}

// Qt's own conversion may split a big picture over its pool threads; this is a part of the screen.
QImage IndexedToRgb32(const QImage& indexed, const QRect& area) {
    const QRect inside = area & indexed.rect();
    QImage converted(inside.size(), QImage::Format_RGB32);
    const QList<QRgb> table = indexed.colorTable();
    for (int y = 0; y < inside.height(); ++y) {
        const uchar* from = indexed.constScanLine(inside.top() + y) + inside.left();
        auto* to = reinterpret_cast<QRgb*>(converted.scanLine(y));
        for (int x = 0; x < inside.width(); ++x)
            to[x] = table[from[x]];
    }
    return converted;
}
}  // namespace

BackgroundImage::BackgroundImage(QWidget* parent) : QWidget(parent) {}

void BackgroundImage::SetColor(const QColor& color) {
    if (color == _color)
        return;
    _color = color;
    InvalidateTinted();
}

void BackgroundImage::SetPicture(const QImage& picture) {
    // The tinted picture may read the old picture's pixels: it goes first.
    InvalidateTinted();
    _picture = picture;
}

void BackgroundImage::InvalidateTinted() {
    _tinted = QImage();
    // Opaque, the widget hides what lies below it, which then needs no painting.
    setAttribute(Qt::WA_OpaquePaintEvent, _color.alpha() == 255);
    update();
}

void BackgroundImage::resizeEvent(QResizeEvent* event) {
    InvalidateTinted();
    QWidget::resizeEvent(event);
}

QImage BackgroundImage::Tinted(QSize pixels) const {
    const QColor opaque(_color.red(), _color.green(), _color.blue());
    if (_picture.size() == pixels && _picture.format() == QImage::Format_Grayscale8)
        return TintedGreyscale(_picture, opaque);
    const QImage covering = _picture.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QImage image(pixels, QImage::Format_RGB32);
    QPainter tint(&image);
    tint.drawImage((pixels.width() - covering.width()) / 2, (pixels.height() - covering.height()) / 2,
                   covering);
    tint.setCompositionMode(QPainter::CompositionMode_Multiply);
    tint.fillRect(image.rect(), opaque);
    return image;
}

void BackgroundImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (_picture.isNull()) {
        painter.fillRect(rect(), _color);
        return;
    }
    // Tinting a screen-sized picture costs; it is done once per colour, picture and size.
    const QSize pixels = size() * devicePixelRatioF();
    if (_tinted.isNull() || _tinted.size() != pixels) {
        _tinted = Tinted(pixels);
        _tinted.setDevicePixelRatio(devicePixelRatioF());
    }
    painter.setOpacity(_color.alphaF());
    // Labels that change each second ask for a few small areas. Drawn through a clip of several areas,
    // or from a picture of another pixel format, the raster engine blits line by line and splits a tall
    // area over Qt's pool threads, started anew at each repaint; one area at a time, each in the
    // screen's format, is a plain copy on this thread.
    for (const QRect& area : event->region()) {
        painter.setClipRect(area);
        painter.drawImage(area.topLeft(), ScreenFormatPart(area));
    }
}

QImage BackgroundImage::ScreenFormatPart(const QRect& area) const {
    const qreal ratio = _tinted.devicePixelRatio();
    const QRect pixels(area.topLeft() * ratio, area.size() * ratio);
    QImage part =
        _tinted.format() == QImage::Format_Indexed8 ? IndexedToRgb32(_tinted, pixels) : _tinted.copy(pixels);
    part.setDevicePixelRatio(ratio);
    return part;
}

}  // namespace Zelvat
