#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "model/TournamentResult.h"
#include "platform/store/StoreSaveResult.h"

namespace Zelvat {

class Tournament;

// The standings of the tournament being played, as they stand: its paid places with their prizes (as
// the board computes them, rounded to the tournament's unit), or the deal the director accepted for the
// players left. Held for the process, by tournament, until the night is kept in the history.
class ResultsBook {
public:
    // Whether the last player is out: one left (or none) of more than one entry.
    static bool IsOver(const Tournament& tournament);

    // The result as it stands now, dated `date`: a place a paid position (one at least, the winner's), or
    // the places of an accepted deal first.
    static TournamentResult Current(const Tournament& tournament, const QDateTime& date);
    // The prizes of the paid positions in hundredths, first place first.
    static QList<qint64> Prizes(const Tournament& tournament);
    // The prizes still to be won by `players` players left: those of the first `players` places.
    static QList<qint64> PrizesLeft(const Tournament& tournament, qint32 players);

    // A deal for the players left: `shares` in hundredths, best stack first, become the first places.
    static void AcceptDeal(const Tournament& tournament, const QList<qint64>& shares);
    static bool HasDeal(const Tournament& tournament);
    // An amount in hundredths as the board shows money ("230", "230.5"), with the currency placed as the
    // user's locale places it.
    static QString AmountShown(qint64 hundredths, const QString& currency);

    // The result added to the history and the store saved; the deal is forgotten once it is kept.
    static StoreSaveResult Keep(const TournamentResult& result);

private:
    static void NameThePlaces(TournamentResult& result);
};

}  // namespace Zelvat
