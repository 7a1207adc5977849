#include "ui/widgets/BackgroundImage.h"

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

void BackgroundImage::paintEvent(QPaintEvent* /*event*/) {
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
    painter.drawImage(0, 0, _tinted);
}

}  // namespace Zelvat
