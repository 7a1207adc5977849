#include "ui/widgets/CardBackdrop.h"

#include <QColor>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/widgets/BackingPixels.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The edge: white, faint.
constexpr int EdgeAlpha = 28;

// x × a / 255 on each of the four bytes of x, rounded as the raster engine does.
QRgb ByteMultiplied(QRgb x, uint a) {
    uint redBlue = (x & 0xff00ff) * a;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint alphaGreen = ((x >> 8) & 0xff00ff) * a;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

// A row of premultiplied pixels over another, premultiplied or opaque: x + below × (255 − alpha) / 255,
// which leaves a transparent pixel's below as it is and puts an opaque one in its place. Without a branch,
// so that the compiler makes it a vector loop.
void BlendRow(const QRgb* __restrict from, QRgb* __restrict to, int count) {
    for (int x = 0; x < count; ++x)
        to[x] = from[x] + ByteMultiplied(to[x], 255 - qAlpha(from[x]));
}

void BlendInPlace(const QImage& picture, const QRect& pixels, QImage& target, QPoint at) {
    for (int y = 0; y < pixels.height(); ++y)
        BlendRow(reinterpret_cast<const QRgb*>(picture.constScanLine(pixels.top() + y)) + pixels.left(),
                 reinterpret_cast<QRgb*>(target.scanLine(at.y() + y)) + at.x(), pixels.width());
}

// The card as the painter draws it, at a size in device pixels.
QImage Drawn(QSize pixels, qreal ratio) {
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(255, 255, 255, EdgeAlpha));
    painter.setBrush(QColor::fromString(QLatin1StringView(Theme::CardColor)));
    const QSizeF size = QSizeF(pixels) / ratio;
    painter.drawRoundedRect(QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)), Theme::CornerRadius,
                            Theme::CornerRadius);
    return picture;
}

bool Blendable(const QImage& target) {
    return target.format() == QImage::Format_RGB32 || target.format() == QImage::Format_ARGB32_Premultiplied;
}
}  // namespace

CardBackdrop::CardBackdrop(QWidget* card) : QObject(card) {
    setObjectName(u"CardBackdrop"_s);
    card->installEventFilter(this);
}

void CardBackdrop::Attach(QWidget* card) {
    if (card->findChild<CardBackdrop*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new CardBackdrop(card);
}

void CardBackdrop::Detach(QWidget* widget) {
    delete widget->findChild<CardBackdrop*>(QString(), Qt::FindDirectChildrenOnly);
}

QImage CardBackdrop::Picture(QSize pixels, qreal ratio) {
    // Drawn whole, a tall card is blended across pool threads: its corners are drawn small, and its middle
    // row and column, the same all along, are repeated.
    const int corner = static_cast<int>(std::ceil((Theme::CornerRadius + 1) * ratio)) + 1;
    const int patch = 2 * corner + 1;
    if (pixels.width() <= patch || pixels.height() <= patch)
        return Drawn(pixels, ratio);
    const QImage small = Drawn(QSize(patch, patch), ratio);
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    const int width = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        int from = corner;
        if (y < corner)
            from = y;
        else if (y >= pixels.height() - corner)
            from = y - (pixels.height() - patch);
        const auto* source = reinterpret_cast<const QRgb*>(small.constScanLine(from));
        auto* target = reinterpret_cast<QRgb*>(picture.scanLine(y));
        std::copy(source, source + corner, target);
        std::fill(target + corner, target + width - corner, source[corner]);
        std::copy(source + corner + 1, source + patch, target + width - corner);
    }
    return picture;
}

bool CardBackdrop::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched == parent())
        Paint(*static_cast<QWidget*>(watched), *static_cast<QPaintEvent*>(event));
    return false;
}

const QImage& CardBackdrop::PictureFor(const QWidget& card) {
    const qreal ratio = card.devicePixelRatioF();
    const QSize pixels = card.size() * ratio;
    if (_picture.size() != pixels || _picture.devicePixelRatio() != ratio)
        _picture = Picture(pixels, ratio);
    return _picture;
}

void CardBackdrop::Paint(QWidget& card, const QPaintEvent& event) {
    const QImage& picture = PictureFor(card);
    QPainter painter(&card);
    const qreal ratio = picture.devicePixelRatio();
    QPoint origin;
    QImage* target = BackingPixels::Under(painter, ratio, &origin);
    for (const QRect& area : event.region()) {
        const QRect pixels = QRect(area.topLeft() * ratio, area.size() * ratio) & picture.rect();
        if (target != nullptr && Blendable(*target)) {
            const QRect inside = pixels & target->rect().translated(-origin);
            BlendInPlace(picture, inside, *target, inside.topLeft() + origin);
        } else {
            painter.drawImage(area, picture, pixels);
        }
    }
}

}  // namespace Zelvat
