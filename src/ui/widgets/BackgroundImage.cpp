#include "ui/widgets/BackgroundImage.h"

#include <QPaintEvent>
#include <QPainter>
#include <cstring>

#include "ui/widgets/BackingPixels.h"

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

// Copies `area` of the tinted picture (indexed or 32-bit opaque) to `target`, a 32-bit picture, at `at`.
// Qt's own conversion may split a big picture over its pool threads; this is a part of the screen.
void CopyOpaque(const QImage& tinted, const QRect& area, QImage& target, QPoint at) {
    const bool indexed = tinted.format() == QImage::Format_Indexed8;
    const QList<QRgb> table = indexed ? tinted.colorTable() : QList<QRgb>();
    for (int y = 0; y < area.height(); ++y) {
        const uchar* from = tinted.constScanLine(area.top() + y);
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(at.y() + y)) + at.x();
        if (!indexed) {
            std::memcpy(to, reinterpret_cast<const QRgb*>(from) + area.left(), area.width() * sizeof(QRgb));
            continue;
        }
        for (int x = 0; x < area.width(); ++x)
            to[x] = table[from[area.left() + x]];
    }
}

QImage Rgb32Part(const QImage& tinted, const QRect& area) {
    const QRect inside = area & tinted.rect();
    QImage part(inside.size(), QImage::Format_RGB32);
    CopyOpaque(tinted, inside, part, QPoint(0, 0));
    return part;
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
    if (_color.alpha() == 255 && PaintInPlace(painter, event->region()))
        return;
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

QRect BackgroundImage::TintedPixels(const QRect& area) const {
    const qreal ratio = _tinted.devicePixelRatio();
    return QRect(area.topLeft() * ratio, area.size() * ratio) & _tinted.rect();
}

QImage BackgroundImage::ScreenFormatPart(const QRect& area) const {
    QImage part = Rgb32Part(_tinted, TintedPixels(area));
    part.setDevicePixelRatio(_tinted.devicePixelRatio());
    return part;
}

// The opaque picture goes straight into the pixels being painted: no picture made and dropped at each
// paint, a plain copy for the whole screen at the first picture.
bool BackgroundImage::PaintInPlace(QPainter& painter, const QRegion& region) const {
    QPoint origin;
    QImage* target = BackingPixels::Under(painter, _tinted.devicePixelRatio(), &origin);
    if (target == nullptr)
        return false;
    for (const QRect& area : region) {
        const QRect pixels = TintedPixels(area) & target->rect().translated(-origin);
        if (!pixels.isEmpty())
            CopyOpaque(_tinted, pixels, *target, pixels.topLeft() + origin);
    }
    return true;
}

}  // namespace Zelvat
