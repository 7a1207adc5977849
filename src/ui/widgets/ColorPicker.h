#pragma once

#include <QWidget>

#include "core/Color.h"

namespace Zelvat {

// An HSV colour picker sized for fingers: a saturation and value square beside a hue strip. Every change
// made by the user (mouse, touch or arrow keys) sends colorChanged; setting the colour from code does not.
// The alpha of the colour set is kept: the picker chooses hue, saturation and value only.
class ColorPicker : public QWidget {
    Q_OBJECT
public:
    explicit ColorPicker(QWidget* parent = nullptr);

    Color CurrentColor() const;
    void SetColor(const Color& color);

    // Where the picker shows a colour, in widget coordinates: the centre of the square's marker and the
    // hue strip's position; a touch there picks that colour.
    QPointF SquarePoint(float saturation, float value) const;
    QPointF HuePoint(float hue) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void colorChanged(const Zelvat::Color& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Area { None, Square, Hue };

    QRectF SquareRect() const;
    QRectF HueRect() const;
    void DragTo(const QPointF& point);
    void Pick(float hue, float saturation, float value);
    void PaintSquare(QPainter& painter) const;
    void PaintHue(QPainter& painter) const;

    float _hue = 0;  // 0 to 1, kept when the colour is a grey, which has no hue of its own
    float _saturation = 0;
    float _value = 1;
    float _alpha = 1;
    // Exactly the colour set until the user moves, so a colour read back is the colour given.
    Color _color{1, 1, 1, 1};
    Area _dragging = Area::None;
};

}  // namespace Zelvat
