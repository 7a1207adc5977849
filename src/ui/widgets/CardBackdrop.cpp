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

// One pixel over a stretch of a row.
void BlendSpan(QRgb pixel, QRgb* __restrict to, int count) {
    const uint transparency = 255 - qAlpha(pixel);
    for (int x = 0; x < count; ++x)
        to[x] = pixel + ByteMultiplied(to[x], transparency);
}

// The card as the painter draws it, at a size in device pixels. A smoothed shape of a hundred spans or more
// is blended across Qt's pool threads, started anew each time; drawn a few lines at a time, the same
// pixels come on this thread.
QImage Drawn(QSize pixels, qreal ratio) {
    constexpr int Lines = 8;
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const QSizeF size = QSizeF(pixels) / ratio;
    for (int top = 0; top < pixels.height(); top += Lines) {
        QImage band(picture.scanLine(top), pixels.width(), std::min(Lines, pixels.height() - top),
                    picture.bytesPerLine(), QImage::Format_ARGB32_Premultiplied);
        band.setDevicePixelRatio(ratio);
        QPainter painter(&band);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(0, -top / ratio);
        painter.setPen(QColor(255, 255, 255, EdgeAlpha));
        painter.setBrush(QColor::fromString(QLatin1StringView(Theme::CardColor)));
        painter.drawRoundedRect(QRectF(QPointF(0.5, 0.5), size - QSizeF(1, 1)), Theme::CornerRadius,
                                Theme::CornerRadius);
    }
    picture.setDevicePixelRatio(ratio);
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

CardBackdrop::Patch CardBackdrop::MakePatch(qreal ratio) {
    Patch patch;
    patch.ratio = ratio;
    patch.corner = static_cast<int>(std::ceil((Theme::CornerRadius + 1) * ratio)) + 1;
    const int side = 2 * patch.corner + 1;
    patch.image = Drawn(QSize(side, side), ratio);
    return patch;
}

int CardBackdrop::Patch::Source(int at, int length) const {
    if (at < corner)
        return at;
    if (at >= length - corner)
        return at - (length - (2 * corner + 1));
    return corner;
}

bool CardBackdrop::Patch::Covers(QSize pixels) const {
    const int side = 2 * corner + 1;
    return pixels.width() > side && pixels.height() > side;
}

// Drawn whole, a tall card is blended across pool threads: its corners are drawn small, and its middle row
// and column, the same all along, are repeated.
QImage CardBackdrop::Picture(QSize pixels, qreal ratio) {
    const Patch patch = MakePatch(ratio);
    if (!patch.Covers(pixels))
        return Drawn(pixels, ratio);
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* source =
            reinterpret_cast<const QRgb*>(patch.image.constScanLine(patch.Source(y, pixels.height())));
        auto* target = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            target[x] = source[patch.Source(x, pixels.width())];
    }
    return picture;
}

bool CardBackdrop::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched == parent())
        Paint(*static_cast<QWidget*>(watched), *static_cast<QPaintEvent*>(event));
    return false;
}

// Only the small patch is kept, whatever the card's size: a card's whole picture would stay in memory for
// as long as the card lives.
void CardBackdrop::Paint(QWidget& card, const QPaintEvent& event) {
    const qreal ratio = card.devicePixelRatioF();
    if (_patch.ratio != ratio)
        _patch = MakePatch(ratio);
    const QSize pixels = card.size() * ratio;
    QPainter painter(&card);
    QPoint origin;
    QImage* target = BackingPixels::Under(painter, ratio, &origin);
    if (target == nullptr || !Blendable(*target) || !_patch.Covers(pixels)) {
        const QImage picture = Picture(pixels, ratio);
        for (const QRect& area : event.region())
            painter.drawImage(area, picture, QRect(area.topLeft() * ratio, area.size() * ratio));
        return;
    }
    for (const QRect& area : event.region()) {
        const QRect inside = QRect(area.topLeft() * ratio, area.size() * ratio) & QRect(QPoint(), pixels) &
                             target->rect().translated(-origin);
        BlendInPlace(inside, *target, inside.topLeft() + origin, pixels);
    }
}

void CardBackdrop::BlendInPlace(const QRect& pixels, QImage& target, QPoint at, QSize card) const {
    const int corner = _patch.corner;
    const int left = pixels.left();
    const int right = pixels.left() + pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(
            _patch.image.constScanLine(_patch.Source(pixels.top() + y, card.height())));
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(at.y() + y)) + at.x() - left;
        // The left corner, the middle, the right corner.
        const int middle = std::clamp(corner, left, right);
        const int end = std::clamp(card.width() - corner, middle, right);
        BlendRow(source + left, row + left, middle - left);
        BlendSpan(source[corner], row + middle, end - middle);
        const int shift = card.width() - (2 * corner + 1);
        BlendRow(source + end - shift, row + end, right - end);
    }
}

}  // namespace Zelvat
