#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "model/TournamentMoney.h"

namespace Zelvat {

class Tournament;

// The figures of the clock board and its eight counters, without any view. The sums wrap around in
// 32 bits on overflow, as the stored counts and prices are 32-bit, and are computed so that the wrap is
// defined rather than an overflow.
class ClockBoard {
public:
    struct PrizeRow {
        qint32 position = 0;  // 2 for the second place, and so on
        QString prize;
    };
    // The first prize and the rows: no text and no rows when the tournament pays no place.
    struct Prizes {
        QString first;
        QList<PrizeRow> rows;
    };

    struct Figures {
        QString players;  // "7/10": players still in of the entries
        qint32 reBuys = 0;
        qint32 addOns = 0;
        qint32 totalChips = 0;
        qint32 averageStack = 0;
        QString prizePool;
        Prizes prizes;
    };

    // With the tournament's own money (TournamentMoney::Of).
    static Figures Compute(const Tournament& tournament);

    // The prize pool in hundredths of the currency unit.
    static qint32 TotalPrize(const Tournament& tournament);
    static qint32 TotalChips(const Tournament& tournament);
    // The total chips shared by the players still in; all of them while fewer than two are left.
    static qint32 AverageStack(const Tournament& tournament);
    // The pool in currency units, in the invariant float form: 123.45, 1500, 1.234568E+07.
    static QString PrizePoolText(qint32 totalPrize);
    // A place's share of the pool, in currency units, in single precision: (pool * 0.01) * percent * 0.01.
    static float PrizeFor(qint32 totalPrize, float percentage);

    // Whether the percentages add up to 100, give or take what single precision leaves.
    static bool SharesTheWholePool(const QList<float>& percentages);
    // Prizes in hundredths, first place first, that add up to the pool: every place from the second on
    // gets its share rounded to the nearest multiple of `unit` whole currency units, halves to the even
    // multiple, and the first place the rest (its share and whatever rounding left over, cents included).
    // None is below zero: where the places rounded up leave the first a unit or more short of its own share
    // rounded as theirs are, the last places give a unit back each, in turn.
    static QList<qint32> WholePoolPrizes(qint32 totalPrize, const QList<float>& percentages, qint32 unit = 1);
    // The prizes as the board shows them, rounded to the money's unit and shown with its currency.
    // Percentages that add up to 100 share out the whole pool (WholePoolPrizes); others have no pool to
    // meet, and each place gets its share, the first rounded down and the others to the nearest.
    static Prizes PrizesFor(qint32 totalPrize, const QList<float>& percentages,
                            const TournamentMoney& money = {});

    // The counters: plus and minus of entries (which bring players with them), players, re-buys and
    // add-ons. Minus stops at 0, players-plus at the entries.
    static void EntriesPlus(Tournament& tournament);
    static void EntriesMinus(Tournament& tournament);
    static void PlayersPlus(Tournament& tournament);
    static void PlayersMinus(Tournament& tournament);
    static void ReBuysPlus(Tournament& tournament);
    static void ReBuysMinus(Tournament& tournament);
    static void AddOnsPlus(Tournament& tournament);
    static void AddOnsMinus(Tournament& tournament);
};

}  // namespace Zelvat
