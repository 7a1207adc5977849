#pragma once

#include <QImage>

class QPainter;
class QPoint;

namespace Zelvat {

// The pixels a widget's painter draws into, for a widget that writes its pixels itself. Qt's raster
// engine spreads a blend over many lines across its pool threads, started anew at each repaint; what
// repaints each second on the clock writes its few areas itself instead.
class BackingPixels {
public:
    // The picture painted into, when it is one of 32-bit pixels that may be written in place (the
    // window's backing store, or a grab into an image) drawn at `ratio` with no rotation, with where the
    // widget's origin lies in it; null otherwise.
    static QImage* Under(QPainter& painter, qreal ratio, QPoint* origin);
};

}  // namespace Zelvat
