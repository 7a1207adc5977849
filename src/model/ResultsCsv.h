#pragma once

#include <QList>
#include <QString>

#include "model/TournamentResult.h"

namespace Zelvat {

// Results as CSV for a spreadsheet: a header line, one line a place, CRLF line ends, fields quoted where
// they hold a comma, a quote or a line end. Amounts are written with a point and two decimals (12.50), dates
// as ISO 8601 in UTC, whatever the user's locale, so that the file reads the same everywhere.
class ResultsCsv {
public:
    // The column captions, in the user's language.
    struct Captions {
        QString date, tournament, entries, pool, place, name, prize, reBuys, addOns;
    };

    // One tournament: place, name, prize, re-buys, add-ons.
    static QString ForTournament(const TournamentResult& result, const Captions& captions);
    // Every tournament, one line a place, each led by its tournament's date, name, entries and pool.
    static QString ForAll(const QList<TournamentResult>& results, const Captions& captions);

    // One field as CSV. A text that a spreadsheet would take for a formula (=, +, -, @ first) is led by an
    // apostrophe, so that opening the file runs nothing a player typed as a name.
    static QString Field(const QString& text);
    static QString Amount(qint64 hundredths);
};

}  // namespace Zelvat
