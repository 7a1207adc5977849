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
    // A double tap, or Enter while the row has the keyboard: the row is selected and its item is wanted.
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Activate();
};

}  // namespace Zelvat
