#pragma once

#include <QTableWidget>

#include "model/TournamentResult.h"

namespace Zelvat {

// The standings of one tournament, read-only: place, name, prize, re-buys, add-ons, one row a place.
class StandingsTable : public QTableWidget {
    Q_OBJECT
public:
    explicit StandingsTable(QWidget* parent = nullptr);

    void Show(const TournamentResult& result);
    // The text of a cell, for whoever reads the table back (tests, screen readers).
    QString Text(int row, int column) const;
    void OnLocalize();
};

}  // namespace Zelvat
