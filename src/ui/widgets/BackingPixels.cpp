/*
 * Gives direct access to the image behind a painter, but only when widget coordinates map to its
 * pixels by the given ratio and a whole-pixel shift. Otherwise it returns null, leaves the origin
 * unset, and the caller paints through the painter.
 */
#include "ui/widgets/BackingPixels.h"

#include <QPaintEngine>
#include <QPainter>

namespace Zelvat {

namespace {
bool Is32Bit(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}
}  // namespace

QImage* BackingPixels::Under(QPainter& painter, qreal ratio, QPoint* origin) {
    const QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    // Writing to a shared picture would detach it from the one the painter draws on.
    if (!Is32Bit(image->format()) || !image->isDetached())
        return nullptr;
    const QTransform transform = painter.deviceTransform();
    const QPoint shift(qRound(transform.dx()), qRound(transform.dy()));
    // Types above TxScale rotate, shear or project. The shift must be whole: an offset of 4.5
    // pixels rounds to 5, differs, and is refused.
    if (transform.type() > QTransform::TxScale || transform.m11() != ratio || transform.m22() != ratio ||
        QPointF(shift) != QPointF(transform.dx(), transform.dy()))
        return nullptr;
    *origin = shift;
    return image;
}

}  // namespace Zelvat
