#pragma once

#include <QAbstractButton>

namespace Zelvat {

// The toggle laid over a list row: the whole row is its area. It paints only a hover tint and the focus
// outline, so the row's own background shows whether it is on.
class SelectionToggle : public QAbstractButton {
    Q_OBJECT
public:
    explicit SelectionToggle(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace Zelvat
