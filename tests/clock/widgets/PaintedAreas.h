#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace Zelvat {

// The areas a widget is asked to paint from now on.
class PaintedAreas : public QObject {
public:
    explicit PaintedAreas(QWidget* widget) { widget->installEventFilter(this); }
    QRegion areas;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            areas += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

}  // namespace Zelvat
