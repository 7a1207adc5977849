/*
 * Shares prizes among the remaining players, by finishing chances or by chip count. Both public
 * ways to whole amounts check their input with Dealable, compute fractional shares in the order of
 * the stacks, and pass them with the exact total to Rounded, which makes them add up.
 */
#include "model/DealShares.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace Zelvat {

namespace {

qint64 Sum(const QList<qint64>& values) {
    // The 64-bit zero sets the type of the running sum.
    return std::accumulate(values.cbegin(), values.cend(), qint64{0});
}

}  // namespace

bool DealShares::Dealable(const QList<qint64>& stacks, const QList<qint64>& prizes) {
    const auto positive = [](qint64 value) { return value > 0; };
    const auto negative = [](qint64 value) { return value < 0; };
    // An empty prize list passes, and each share is then 0.
    return !stacks.isEmpty() && stacks.size() <= MaxPlayers &&
           std::all_of(stacks.cbegin(), stacks.cend(), positive) &&
           std::none_of(prizes.cbegin(), prizes.cend(), negative);
}

std::optional<QList<double>> DealShares::IcmEquities(const QList<qint64>& stacks,
                                                     const QList<qint64>& prizes) {
    if (!Dealable(stacks, prizes))
        return std::nullopt;
    const qsizetype players = stacks.size();
    const double totalChips = static_cast<double>(Sum(stacks));
    // chance[placed] is the chance that the players in the set `placed` took the best places, in any order;
    // the next place then goes to each other player with their share of the chips still in play.
    const qsizetype sets = qsizetype{1} << players;
    QList<double> chance(sets, 0.0);
    QList<double> chipsPlaced(sets, 0.0);
    chance[0] = 1.0;
    QList<double> equities(players, 0.0);
    // Counting upwards is enough: adding a player sets one more bit and gives a larger number, so
    // a set's chance is complete before it is visited.
    for (qsizetype placed = 0; placed < sets; ++placed) {
        if (chance[placed] == 0.0)
            continue;
        // The number of players already placed is also the index of the next prize.
        const int place = std::popcount(static_cast<quint64>(placed));
        const double prize = place < prizes.size() ? static_cast<double>(prizes[place]) : 0.0;
        const double chipsLeft = totalChips - chipsPlaced[placed];
        for (qsizetype player = 0; player < players; ++player) {
            const qsizetype bit = qsizetype{1} << player;
            if (placed & bit)
                continue;
            // With stacks 50, 30, 20 and prizes 70, 30, the second player wins with chance 0.3,
            // comes second behind the first with 0.5 × 30/50 = 0.3 and behind the third with 0.2 ×
            // 30/80 = 0.075: 21 + 9 + 2.25 = 32.25. In the full set nobody is left to place, so
            // the zero chips left never divide.
            const double takesIt = chance[placed] * static_cast<double>(stacks[player]) / chipsLeft;
            equities[player] += takesIt * prize;
            chance[placed | bit] += takesIt;
            // Assigned, not added: each path to a set places the same chips, whereas the chances
            // of the paths sum up.
            chipsPlaced[placed | bit] = chipsPlaced[placed] + static_cast<double>(stacks[player]);
        }
    }
    return equities;
}

std::optional<QList<qint64>> DealShares::Icm(const QList<qint64>& stacks, const QList<qint64>& prizes) {
    const std::optional<QList<double>> equities = IcmEquities(stacks, prizes);
    if (!equities)
        return std::nullopt;
    // Only the places the players left can take are shared.
    const qint64 total = Sum(prizes.first(std::min(prizes.size(), stacks.size())));
    return Rounded(*equities, total);
}

std::optional<QList<qint64>> DealShares::ChipCount(const QList<qint64>& stacks, const QList<qint64>& prizes) {
    if (!Dealable(stacks, prizes))
        return std::nullopt;
    // Capped by the stacks to leave out places nobody can take, and by the prizes because first()
    // must not ask for more than the list holds.
    const qint64 total = Sum(prizes.first(std::min(prizes.size(), stacks.size())));
    const double chips = static_cast<double>(Sum(stacks));
    QList<double> shares;
    for (qint64 stack : stacks)
        shares.append(static_cast<double>(total) * static_cast<double>(stack) / chips);
    return Rounded(shares, total);
}

QList<qint64> DealShares::Rounded(const QList<double>& shares, qint64 total) {
    QList<qint64> rounded;
    QList<qsizetype> byFraction;
    for (qsizetype i = 0; i < shares.size(); ++i) {
        rounded.append(static_cast<qint64>(std::floor(shares[i])));
        byFraction.append(i);
    }
    // Stable, so equal fractions favour the earlier player: 100 over three equal stacks gives
    // floors of 33 each, and the one left makes it 34, 33, 33.
    std::stable_sort(byFraction.begin(), byFraction.end(), [&](qsizetype a, qsizetype b) {
        return shares[a] - std::floor(shares[a]) > shares[b] - std::floor(shares[b]);
    });
    // The floors fall short of the total by less than one hundredth a player.
    qint64 left = total - Sum(rounded);
    for (qsizetype i = 0; left > 0 && i < byFraction.size(); ++i, --left)
        ++rounded[byFraction[i]];
    return rounded;
}

}  // namespace Zelvat
