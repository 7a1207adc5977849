#pragma once

#include <QToolButton>

namespace Zelvat {

// A button that paints its icon turned by an angle, for the toggle of the sliding control bar.
class TurningButton : public QToolButton {
    Q_OBJECT
public:
    explicit TurningButton(QWidget* parent = nullptr) : QToolButton(parent) {}

    // Degrees, clockwise.
    qreal Angle() const { return _angle; }
    void SetAngle(qreal angle);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal _angle = 0;
};

}  // namespace Zelvat
