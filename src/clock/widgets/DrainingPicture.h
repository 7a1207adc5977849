#pragma once

#include <QColor>
#include <QWidget>

namespace Zelvat {

// A bar that shows a fraction still to run: full at 1, empty at 0. It repaints only when the fraction
// it shows changes.
class DrainingPicture : public QWidget {
    Q_OBJECT
public:
    explicit DrainingPicture(QWidget* parent = nullptr);

    float FillAmount() const { return _fillAmount; }
    // Clamped to 0 to 1.
    void SetFillAmount(float fillAmount);
    void SetColor(const QColor& color);

    QSize sizeHint() const override { return {200, 12}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float _fillAmount = 1.0F;
    QColor _color;
};

}  // namespace Zelvat
