#pragma once

#include <QList>
#include <QTableWidget>

#include "model/ChipSet.h"

namespace Zelvat {

// The chips of a tournament as a small table: a coloured disc with the colour's code, the value, the
// colour's name as the table calls it, and how many make up a starting stack. A colour is typed as a code
// ("#2e7d32") or a name Qt knows ("green").
class ChipTable : public QTableWidget {
    Q_OBJECT
public:
    enum ColumnIndex { ColourColumn, ValueColumn, NameColumn, CountColumn };

    explicit ChipTable(QWidget* parent = nullptr);

    // Shows the chips without telling of a change.
    void SetChips(const QList<Chip>& chips);
    // The chips as the rows read; a value or count that is no whole number reads as -1, which no chip set
    // takes.
    QList<Chip> Chips() const;
    // Puts the headers in the app's language.
    void SetHeaders(const QStringList& headers);

signals:
    // The user changed a cell.
    void chipsEdited();

private:
    void ShowDisc(int row);
    bool _filling = false;
};

}  // namespace Zelvat
