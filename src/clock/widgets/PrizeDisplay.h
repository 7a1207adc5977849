#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace Zelvat {

// One row of the prize list: the place and its prize.
class PrizeDisplay : public QWidget {
    Q_OBJECT
public:
    explicit PrizeDisplay(QWidget* parent = nullptr);

    QPointer<QLabel> label;
    QPointer<QLabel> prize;
};

}  // namespace Zelvat
