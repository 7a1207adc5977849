#pragma once

#include <QLabel>

namespace Zelvat {

// A one-line label that ends a text too long for its width with an ellipsis, never cutting a letter in
// half; text() keeps the whole text. It asks for no more width than the ellipsis, so a long name never
// widens its row.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as it is painted at the label's width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace Zelvat
