#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

namespace Zelvat {

// A deal at the end of a tournament: the prizes still to be won, shared among the players left by their
// chips, either by the chance each stack has of each place (the independent chip model, Malmuth–Harville:
// a player takes the next place with the share of the chips left that is theirs) or straight by chip
// count. Amounts are whole hundredths of the currency, as prices are.
class DealShares {
public:
    // The chance model is exact: every order of finishing is weighed, which stays quick up to this many.
    static constexpr qsizetype MaxPlayers = 10;

    // Each player's expected prize, in the order of the stacks. The prizes are those of the places still
    // open, best first; places beyond them win nothing. None unless 1 to MaxPlayers players each hold
    // chips and no prize is negative.
    static std::optional<QList<double>> IcmEquities(const QList<qint64>& stacks, const QList<qint64>& prizes);

    // The same, in whole hundredths that add up to the prizes' sum exactly (the hundredths the rounding
    // leaves go to the largest fractions).
    static std::optional<QList<qint64>> Icm(const QList<qint64>& stacks, const QList<qint64>& prizes);

    // The prizes' sum shared in proportion to the chips, in whole hundredths that add up to it. None
    // unless 1 to MaxPlayers players each hold chips and no prize is negative.
    static std::optional<QList<qint64>> ChipCount(const QList<qint64>& stacks, const QList<qint64>& prizes);

private:
    static bool Dealable(const QList<qint64>& stacks, const QList<qint64>& prizes);
    static QList<qint64> Rounded(const QList<double>& shares, qint64 total);
};

}  // namespace Zelvat
