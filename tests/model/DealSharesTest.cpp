/*
 * Holds the two ways of splitting the remaining prizes, by finishing chances and by chip count, to
 * fixed examples, to a slow reference calculation and to rules about totals and refusals. The
 * reference walks through every finishing order, so the comparison with it stops at six players;
 * larger tables are checked by their sums. Random inputs come from generators with fixed seeds.
 */
#include "model/DealShares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace Zelvat;

namespace {

// The qint64 starting value sets the type the sum is built in; a plain 0 would make accumulate add
// up in int and cut large totals short.
qint64 Sum(const QList<qint64>& values) {
    return std::accumulate(values.cbegin(), values.cend(), qint64{0});
}

// Every order of finishing, weighed one by one: the chance model's definition, without its shortcut.
QList<double> BruteForceEquities(const QList<qint64>& stacks, const QList<qint64>& prizes) {
    QList<int> order(stacks.size());
    // The order has to start ascending: next_permutation returns false once it wraps past the last
    // order, so the loop would miss orders if it started elsewhere.
    std::iota(order.begin(), order.end(), 0);
    QList<double> equities(stacks.size(), 0.0);
    const double total = static_cast<double>(Sum(stacks));
    do {
        double chance = 1.0;
        double left = total;
        for (int stack : order) {
            // Each place goes to one of those still unplaced, in proportion to chips. For stacks
            // 5000, 3000 and 2000 in that order the chance is 5000/10000 × 3000/5000 × 2000/2000 =
            // 0.3.
            chance *= static_cast<double>(stacks[stack]) / left;
            left -= static_cast<double>(stacks[stack]);
        }
        for (qsizetype place = 0; place < order.size() && place < prizes.size(); ++place)
            equities[order[place]] += chance * static_cast<double>(prizes[place]);
    } while (std::next_permutation(order.begin(), order.end()));
    return equities;
}

}  // namespace

TEST(DealShares, WorkedExamplesGiveTheirKnownShares) {
    // 5000 / 3000 / 2000 chips for 50 / 30 / 20: 38.39 / 32.75 / 28.86.
    const QList<double> three = DealShares::IcmEquities({5000, 3000, 2000}, {5000, 3000, 2000}).value();
    EXPECT_NEAR(three[0], 3839.29, 0.01);
    EXPECT_NEAR(three[1], 3275.00, 0.01);
    EXPECT_NEAR(three[2], 2885.71, 0.01);
    // Rounding each share down gives 3839 + 3275 + 2885 = 9999, so one hundredth is left over; it
    // goes to the third player, whose fraction of .71 is the largest, and the total stays 10000.
    EXPECT_EQ(DealShares::Icm({5000, 3000, 2000}, {5000, 3000, 2000}), (QList<qint64>{3839, 3275, 2886}));
    EXPECT_EQ(DealShares::ChipCount({5000, 3000, 2000}, {5000, 3000, 2000}),
              (QList<qint64>{5000, 3000, 2000}));
    // Two equal stacks share the two prizes evenly, whatever they are.
    EXPECT_EQ(DealShares::Icm({4000, 4000}, {7000, 3001}), (QList<qint64>{5001, 5000}));
    // One player left takes the first prize.
    EXPECT_EQ(DealShares::Icm({12345}, {9000, 1000}), (QList<qint64>{9000}));
}

TEST(DealShares, MatchesEveryOrderOfFinishingWeighedOneByOne) {
    std::mt19937 random(20261225);
    for (qsizetype players = 1; players <= 6; ++players) {
        for (int round = 0; round < 20; ++round) {
            QList<qint64> stacks, prizes;
            for (qsizetype i = 0; i < players; ++i)
                stacks.append(std::uniform_int_distribution<qint64>(1, 100000)(random));
            // Between one prize and one more than there are players, so that both unpaid places
            // and a prize nobody can reach are compared with the reference.
            const qsizetype places = std::uniform_int_distribution<qsizetype>(1, players + 1)(random);
            for (qsizetype i = 0; i < places; ++i)
                prizes.append(std::uniform_int_distribution<qint64>(0, 50000)(random));
            std::sort(prizes.begin(), prizes.end(), std::greater<>());
            const QList<double> expected = BruteForceEquities(stacks, prizes);
            const QList<double> equities = DealShares::IcmEquities(stacks, prizes).value();
            for (qsizetype i = 0; i < players; ++i)
                EXPECT_NEAR(equities[i], expected[i], 1e-6) << players << " players, round " << round;
        }
    }
}

TEST(DealShares, SharesAreWholeHundredthsThatAddUpToThePrizesLeft) {
    std::mt19937 random(7);
    for (qsizetype players = 1; players <= DealShares::MaxPlayers; ++players) {
        QList<qint64> stacks, prizes;
        for (qsizetype i = 0; i < players; ++i) {
            stacks.append(std::uniform_int_distribution<qint64>(1, 1000000)(random));
            prizes.append(std::uniform_int_distribution<qint64>(1, 99999)(random));
        }
        // A prize for a place nobody left can take is not shared.
        const QList<qint64> withExtraPlace = prizes + QList<qint64>{777};
        for (const auto& shares :
             {DealShares::Icm(stacks, withExtraPlace), DealShares::ChipCount(stacks, withExtraPlace)}) {
            // A refused split has no value, so the test must stop here before the lines below
            // dereference it.
            ASSERT_TRUE(shares);
            EXPECT_EQ(Sum(*shares), Sum(prizes)) << players << " players";
            EXPECT_TRUE(
                std::all_of(shares->cbegin(), shares->cend(), [](qint64 share) { return share >= 0; }));
        }
    }
}

TEST(DealShares, RefusesWhatCannotBeDealt) {
    const struct {
        const char* name;
        QList<qint64> stacks;
        QList<qint64> prizes;
    } cases[] = {
        {"nobody left", {}, {100}},
        {"a player without chips", {1000, 0}, {100, 50}},
        {"negative chips", {1000, -5}, {100, 50}},
        {"a negative prize", {1000, 500}, {100, -50}},
        {"more players than the exact model weighs", QList<qint64>(DealShares::MaxPlayers + 1, 100), {100}},
    };
    // Both ways of splitting must refuse the same inputs, including the player limit, although the
    // name of that case speaks only of the exact model.
    for (const auto& c : cases) {
        EXPECT_FALSE(DealShares::Icm(c.stacks, c.prizes)) << c.name;
        EXPECT_FALSE(DealShares::ChipCount(c.stacks, c.prizes)) << c.name;
    }
}
