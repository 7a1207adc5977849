/*
 * Builds one row from two themed labels: the first takes all the spare width, which pushes the
 * right-aligned prize to the far edge.
 */
#include "clock/widgets/PrizeDisplay.h"

#include <QBoxLayout>
#include <QLabel>

#include "ui/widgets/Theme.h"

namespace Zelvat {

PrizeDisplay::PrizeDisplay(QWidget* parent)
    : QWidget(parent), label(new QLabel(this)), prize(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    Theme::SetRole(label, "body");
    Theme::SetRole(prize, "value");
    prize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label, 1);
    row->addWidget(prize);
}

}  // namespace Zelvat
