/*
 * Keeps the chips only as cell texts: SetChips writes a list into the rows, and Chips parses the
 * rows anew at each call. An edit by the user arrives through itemChanged, which redraws the disc
 * if the colour changed and then emits chipsEdited. Changes made by the code raise the same
 * signal, so _filling must be true around them.
 */
#include "editing/widgets/ChipTable.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>

#include "editing/FieldFormat.h"

namespace Zelvat {

namespace {
constexpr int DiscSize = 22;

QIcon Disc(const QColor& colour) {
    QPixmap picture(DiscSize, DiscSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 160), 2));
    painter.setBrush(colour.isValid() ? colour : QColor(Qt::transparent));
    // The circle is inset by half the two-pixel pen, so that the stroke reaches the picture's edge
    // without being clipped: from 0 to 22.
    painter.drawEllipse(QRectF(1, 1, DiscSize - 2, DiscSize - 2));
    // The inlay of a casino chip, so that a black chip still reads as one on the dark theme.
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1.5, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(5, 5, DiscSize - 10, DiscSize - 10));
    return QIcon(picture);
}

// A missing item counts like unreadable text and gives -1.
qint32 WholeNumber(const QTableWidgetItem* item) {
    const std::optional<qint32> read =
        item != nullptr ? FieldFormat::ParseInteger(item->text()) : std::nullopt;
    return read.value_or(-1);
}
}  // namespace

ChipTable::ChipTable(QWidget* parent) : QTableWidget(0, 4, parent) {
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(DiscSize, DiscSize));
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (_filling)
            return;
        if (item->column() == ColourColumn)
            ShowDisc(item->row());
        emit chipsEdited();
    });
}

void ChipTable::SetHeaders(const QStringList& headers) {
    setHorizontalHeaderLabels(headers);
}

void ChipTable::SetChips(const QList<Chip>& chips) {
    // Held over the whole loop, as every setItem would otherwise count as an edit by the user.
    _filling = true;
    setRowCount(static_cast<int>(chips.size()));
    for (int row = 0; row < chips.size(); ++row) {
        const Chip& chip = chips[row];
        setItem(row, ColourColumn, new QTableWidgetItem(chip.colour.name(QColor::HexRgb)));
        setItem(row, ValueColumn, new QTableWidgetItem(FieldFormat::FormatInteger(chip.value)));
        setItem(row, NameColumn, new QTableWidgetItem(chip.colourName));
        setItem(row, CountColumn, new QTableWidgetItem(FieldFormat::FormatInteger(chip.count)));
        ShowDisc(row);
    }
    _filling = false;
    // As tall as its rows: the page scrolls, the table does not.
    setFixedHeight(horizontalHeader()->sizeHint().height() + 2 * frameWidth() +
                   std::max(1, rowCount()) * verticalHeader()->defaultSectionSize());
}

QList<Chip> ChipTable::Chips() const {
    QList<Chip> chips;
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem* colour = item(row, ColourColumn);
        const QTableWidgetItem* name = item(row, NameColumn);
        // Each row gives one chip, even when it cannot be read: a colour Qt does not know becomes
        // an invalid QColor, so the positions in the list match the rows.
        chips.append({WholeNumber(item(row, ValueColumn)),
                      colour != nullptr ? QColor::fromString(colour->text().trimmed()) : QColor(),
                      name != nullptr ? name->text().trimmed() : QString(),
                      WholeNumber(item(row, CountColumn))});
    }
    return chips;
}

void ChipTable::ShowDisc(int row) {
    QTableWidgetItem* colour = item(row, ColourColumn);
    if (colour == nullptr)
        return;
    // Setting the icon raises itemChanged for the colour cell, which would call ShowDisc again
    // without end. The former value is put back rather than false, because SetChips calls this in
    // the middle of its own filling.
    const bool filling = std::exchange(_filling, true);
    colour->setIcon(Disc(QColor::fromString(colour->text().trimmed())));
    _filling = filling;
}

}  // namespace Zelvat
