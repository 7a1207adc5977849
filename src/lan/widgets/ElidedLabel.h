#pragma once

#include <QLabel>

namespace Zelvat {

// A one-line label that shortens its text with "…" when it is wider than the label, so that a long
// tournament name never pushes the host's address out of its row.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace Zelvat
