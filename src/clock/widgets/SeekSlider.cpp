/*
 * Turns a left press beside the handle into a jump of the value, then leaves the drag to QSlider's
 * own handling.
 */
#include "clock/widgets/SeekSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace Zelvat {

SeekSlider::SeekSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

QRect SeekSlider::HandleRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

int SeekSlider::ValueAt(QPoint position) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = HandleRect();
    const bool across = orientation() == Qt::Horizontal;
    const int length = across ? handle.width() : handle.height();
    const int from = across ? groove.x() : groove.y();
    // The handle's leading edge can travel the groove less the handle's own length: a groove of
    // 200 with a handle of 20 leaves 180. Half the handle is taken off the press, so that the
    // handle centres on it: a press 110 into the groove gives 100.
    const int span = (across ? groove.width() : groove.height()) - length;
    const int at = (across ? position.x() : position.y()) - from - length / 2;
    // A place before 0 or past the span gives the value at that end.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), at, span, option.upsideDown);
}

void SeekSlider::mousePressEvent(QMouseEvent* event) {
    // With the handle under the pointer, the press that follows takes hold of it.
    if (event->button() == Qt::LeftButton && isEnabled() &&
        !HandleRect().contains(event->position().toPoint()))
        setValue(ValueAt(event->position().toPoint()));
    QSlider::mousePressEvent(event);
}

}  // namespace Zelvat
