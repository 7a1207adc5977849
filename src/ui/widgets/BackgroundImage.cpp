#include "ui/widgets/BackgroundImage.h"

#include <QPainter>

namespace Zelvat {

BackgroundImage::BackgroundImage(QWidget* parent) : QWidget(parent) {}

void BackgroundImage::SetColor(const QColor& color) {
    if (color == _color)
        return;
    _color = color;
    InvalidateTinted();
}

void BackgroundImage::SetPicture(const QPixmap& picture) {
    _picture = picture;
    InvalidateTinted();
}

void BackgroundImage::InvalidateTinted() {
    _tinted = QPixmap();
    update();
}

void BackgroundImage::resizeEvent(QResizeEvent* event) {
    InvalidateTinted();
    QWidget::resizeEvent(event);
}

void BackgroundImage::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (_picture.isNull()) {
        painter.fillRect(rect(), _color);
        return;
    }
    // Tinting a screen-sized picture costs; it is done once per colour, picture and size.
    if (_tinted.isNull() || _tinted.size() != size() * devicePixelRatioF()) {
        const QSize pixels = size() * devicePixelRatioF();
        const QPixmap covering =
            _picture.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter tint(&image);
        tint.drawPixmap((pixels.width() - covering.width()) / 2, (pixels.height() - covering.height()) / 2,
                        covering);
        tint.setCompositionMode(QPainter::CompositionMode_Multiply);
        tint.fillRect(image.rect(), QColor(_color.red(), _color.green(), _color.blue()));
        tint.end();
        _tinted = QPixmap::fromImage(image);
        _tinted.setDevicePixelRatio(devicePixelRatioF());
    }
    painter.setOpacity(_color.alphaF());
    painter.drawPixmap(0, 0, _tinted);
}

}  // namespace Zelvat
