#pragma once

#include <QSlider>

namespace Zelvat {

// The clock's time slider: a press on the track moves the handle to that place at once (and holds it
// there for a drag), rather than stepping a page towards it.
class SeekSlider : public QSlider {
    Q_OBJECT
public:
    explicit SeekSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect HandleRect() const;
    int ValueAt(QPoint position) const;
};

}  // namespace Zelvat
