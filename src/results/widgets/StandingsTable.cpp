/*
 * Shows a tournament result as text in a five-column grid that takes no edits, selection or focus.
 * The constructor sets up the grid and its headings; Show then rewrites the rows from the result
 * it is given, and Text reads back what was written.
 */
#include "results/widgets/StandingsTable.h"

#include <QHeaderView>

#include "localization/TextLocalization.h"
#include "results/ResultsBook.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

StandingsTable::StandingsTable(QWidget* parent) : QTableWidget(0, 5, parent) {
    setObjectName(u"Standings"_s);
    setProperty("role", u"table"_s);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    // As tall as its rows, so that a card holding it fits them; it scrolls when the room is shorter.
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    OnLocalize();
}

void StandingsTable::OnLocalize() {
    // In the same order as the texts built in Show: a new column needs an entry in both lists and
    // a higher count in the constructor.
    setHorizontalHeaderLabels(
        {TextLocalization::Get(u"ResultsPlace"_s), TextLocalization::Get(u"ResultsName"_s),
         TextLocalization::Get(u"ResultsPrize"_s), TextLocalization::Get(u"ResultsReBuys"_s),
         TextLocalization::Get(u"ResultsAddOns"_s)});
}

void StandingsTable::Show(const TournamentResult& result) {
    // A shorter result than the last drops the surplus rows with their cells; an empty one leaves
    // just the headings.
    setRowCount(static_cast<int>(result.standings.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const Standing& standing = result.standings[row];
        const QString texts[] = {QString::number(standing.place), standing.name,
                                 ResultsBook::AmountShown(standing.prize, result.currency),
                                 QString::number(standing.reBuys), QString::number(standing.addOns)};
        for (int column = 0; column < columnCount(); ++column) {
            // The table owns the item once it is set, and deletes the one it replaces.
            auto* item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(column == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            setItem(row, column, item);
        }
    }
}

QString StandingsTable::Text(int row, int column) const {
    // Null for a position outside the table or a cell never filled, which reads as an empty text.
    const QTableWidgetItem* cell = item(row, column);
    return cell != nullptr ? cell->text() : QString();
}

}  // namespace Zelvat
