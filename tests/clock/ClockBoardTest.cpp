/*
 * Checks the figures on the clock's board: the prize pool, the prizes cut from it, the chips in
 * play and the counters of entries and players. Tournaments come from Counted and then get the
 * prices or percentages a test needs, while tables of cases drive PrizesFor for the shown texts
 * and lists of pools drive WholePoolPrizes for the amounts. Pools and prices are in hundredths,
 * but a rounding unit counts whole currency. The default QLocale is process-wide state, so the
 * test that changes it sets it to C at its end.
 */
#include "clock/ClockBoard.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/Tournament.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// Writes the counts straight into the fields, past the limits the counter methods keep, so a test
// can begin at the largest qint32 or with no players.
Tournament Counted(qint32 entries, qint32 players, qint32 reBuys = 0, qint32 addOns = 0) {
    Tournament tournament = Tournament::CreateDefault();
    tournament.NbEntries = entries;
    tournament.NbPlayers = players;
    tournament.NbReBuys = reBuys;
    tournament.NbAddOns = addOns;
    return tournament;
}

// 10 entries and 2 re-buys at 1000, one add-on at 500 and 45 of extra cash: 10000 + 2000 + 500 +
// 45 = 12545.
TEST(ClockBoardTest, ThePoolIsTheSumOfEveryPriceSold) {
    Tournament tournament = Counted(10, 10, 2, 1);
    tournament.BuyInPrice = 1000;
    tournament.ReBuyPrice = 1000;
    tournament.AddOnPrice = 500;
    tournament.ExtraCash = 45;
    EXPECT_EQ(ClockBoard::TotalPrize(tournament), 12545);
    EXPECT_EQ(ClockBoard::Compute(tournament).prizePool, u"125.45"_s);
}

// Each row: the pool in hundredths, the percentages, the first prize and the prizes from the second on.
struct PrizeCase {
    const char* name;
    qint32 pool;
    QList<float> percentages;
    QString first;
    QStringList others;
};

// When the percentages make 100, the places from the second on are rounded to whole units and the
// first takes what is left. For 12500 the shares are 62.5, 37.5 and 25: the others become 38 and
// 25, and 125 - 63 leaves 62. For 300 with 0/50/50, two shares of 1.5 round to 2 each, one above
// the pool of 3, so the last place drops to 1.
TEST(ClockBoardTest, PrizesByPoolAndPercentages) {
    const PrizeCase cases[] = {
        {"37.5 goes to the even neighbour", 12500, {50, 30, 20}, u"62"_s, {u"38"_s, u"25"_s}},
        // 57.5 + 34.5 + 23 were shown as 57 + 34 + 23: a unit of the pool belonged to nobody.
        {"what rounding leaves goes to the first place", 11500, {50, 30, 20}, u"58"_s, {u"34"_s, u"23"_s}},
        {"the first place takes the cents", 12345, {50, 30, 20}, u"61.45"_s, {u"37"_s, u"25"_s}},
        {"five places", 10000, {40, 25, 15, 12, 8}, u"40"_s, {u"25"_s, u"15"_s, u"12"_s, u"8"_s}},
        {"one place takes the whole pool", 3003, {100}, u"30.03"_s, {}},
        {"shares a hair beside 100 are the whole pool",
         10000,
         {33.3F, 33.3F, 33.4F},
         u"34"_s,
         {u"33"_s, u"33"_s}},
        {"places rounded up give a unit back", 300, {0, 50, 50}, u"0"_s, {u"2"_s, u"1"_s}},
        {"a pool below zero pays nothing", -400, {60, 40}, u"0"_s, {u"0"_s}},
        // Percentages that do not add up to 100 have no pool to meet: the first place is rounded down
        // (63.5 is 63, never the even 64) and nothing is moved between places.
        {"under 100 the first place is rounded down", 12700, {50}, u"63"_s, {}},
        {"under 100 the others to the nearest", 12700, {50, 25}, u"63"_s, {u"32"_s}},
        {"over 100 each place its share", 10000, {60, 60}, u"60"_s, {u"60"_s}},
        {"a percentage below zero pays nothing", 10000, {110, -10}, u"100"_s, {u"0"_s}},
        {"a share beyond every number", 10000, {3e38F, 3e38F}, u"-"_s, {u"-"_s}},
        {"no paid place shows no prize", 12500, {}, QString(), {}},
    };
    for (const PrizeCase& each : cases) {
        const ClockBoard::Prizes prizes = ClockBoard::PrizesFor(each.pool, each.percentages);
        QStringList others;
        for (const ClockBoard::PrizeRow& row : prizes.rows) {
            // others holds the prizes already seen and rows begin at the second place, so the
            // first row expects 0 + 2.
            EXPECT_EQ(row.position, others.size() + 2) << each.name;
            others << row.prize;
        }
        EXPECT_EQ(prizes.first, each.first) << each.name;
        EXPECT_EQ(others, each.others) << each.name;
    }
}

// The sum must match to the last hundredth, even where rounding overshoots: 99999 with 0/50/50
// gives two shares of 499.995, which round to 500 each, 0.01 more than the pool holds, so a place
// must give a unit back.
TEST(ClockBoardTest, PrizesOfPercentagesOf100AddUpToThePoolAndNoneIsNegative) {
    const qint32 pools[] = {0,     1,     99,    100,     250,
                            11500, 12345, 99999, 1000001, std::numeric_limits<qint32>::max()};
    const QList<QList<float>> shares = {
        {100},
        {50, 30, 20},
        {33.3F, 33.3F, 33.4F},
        {0, 50, 50},
        {1, 99},
        {99.99F, 0.01F},
        {40, 25, 15, 12, 8},
        QList<float>(10, 10.0F),
        QList<float>(1000, 0.1F),
    };
    for (const QList<float>& percentages : shares) {
        ASSERT_TRUE(ClockBoard::SharesTheWholePool(percentages)) << percentages.size() << " places";
        for (const qint32 pool : pools) {
            const QList<qint32> prizes = ClockBoard::WholePoolPrizes(pool, percentages);
            ASSERT_EQ(prizes.size(), percentages.size());
            // 64 bits, since the largest pool already fills a qint32 and a sum above it must fail
            // the comparison, not overflow.
            qint64 sum = 0;
            for (qsizetype place = 0; place < prizes.size(); ++place) {
                EXPECT_GE(prizes[place], 0) << "pool " << pool << ", place " << place + 1;
                if (place > 0) {
                    EXPECT_EQ(prizes[place] % 100, 0) << "whole units from the second place on";
                }
                sum += prizes[place];
            }
            EXPECT_EQ(sum, pool) << "pool " << pool << ", " << percentages.size() << " places";
        }
    }
    EXPECT_FALSE(ClockBoard::SharesTheWholePool({50, 30}));
    EXPECT_FALSE(ClockBoard::SharesTheWholePool({}));
}

TEST(ClockBoardTest, PrizesRoundedToEveryUnitAddUpToThePoolAndNoneIsNegative) {
    const qint32 pools[] = {0, 100, 499, 11500, 46000, 123456, 99999999, std::numeric_limits<qint32>::max()};
    const QList<QList<float>> shares = {
        {100},
        {50, 30, 20},
        {0, 50, 50},
        {40, 25, 15, 12, 8},
        QList<float>(10, 10.0F),
        QList<float>(1000, 0.1F),
    };
    for (const qint32 unit : TournamentMoney::Units) {
        for (const QList<float>& percentages : shares) {
            for (const qint32 pool : pools) {
                const QList<qint32> prizes = ClockBoard::WholePoolPrizes(pool, percentages, unit);
                qint64 sum = 0;
                for (qsizetype place = 0; place < prizes.size(); ++place) {
                    EXPECT_GE(prizes[place], 0)
                        << "unit " << unit << ", pool " << pool << ", place " << place;
                    if (place > 0) {
                        // The unit is whole currency and the prizes are hundredths, so a unit of 5
                        // asks for multiples of 500. The first place is exempt, as it keeps the
                        // remainder.
                        EXPECT_EQ(prizes[place] % (unit * 100), 0) << "unit " << unit << ", pool " << pool;
                    }
                    sum += prizes[place];
                }
                EXPECT_EQ(sum, pool) << "unit " << unit << ", pool " << pool << ", " << percentages.size();
            }
        }
    }
}

struct RoundedCase {
    const char* name;
    qint32 unit;
    qint32 pool;
    QList<float> percentages;
    QString first;
    QStringList others;
};

// With a unit of 100 and a pool of 460, shares of 138 and 92 both become 100 and the first place
// takes 260. With twenty places, eleven at 25 and eight at 20 make 435, which leaves the winner
// 25.
TEST(ClockBoardTest, PrizesRoundedToAUnitAndShownWithTheCurrency) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const RoundedCase cases[] = {
        // 23 entries of 20: 138 and 92 to the nearest 5 are 140 and 90, and the first takes the rest.
        {"to the nearest five", 5, 46000, {50, 30, 20}, u"\u20AC230"_s, {u"\u20AC140"_s, u"\u20AC90"_s}},
        // 50 is 2.5 twenties, and goes to 2.
        {"halves to the even multiple",
         20,
         25000,
         {50, 30, 20},
         u"\u20AC130"_s,
         {u"\u20AC80"_s, u"\u20AC40"_s}},
        {"the first keeps the cents",
         5,
         46050,
         {50, 30, 20},
         u"\u20AC230.5"_s,
         {u"\u20AC140"_s, u"\u20AC90"_s}},
        {"a hundred", 100, 46000, {50, 30, 20}, u"\u20AC260"_s, {u"\u20AC100"_s, u"\u20AC100"_s}},
        {"under 100, the first rounded down", 5, 46000, {50, 29}, u"\u20AC230"_s, {u"\u20AC135"_s}},
        // Nineteen places of 23 rounded up to 25 took all but -15 of the pool, and the winner had nothing;
        // the last places give 5 back each until the winner has 25 too.
        {"places rounded up leave the winner a share of its own", 5, 46000, QList<float>(20, 5.0F),
         u"\u20AC25"_s, QStringList(11, u"\u20AC25"_s) + QStringList(8, u"\u20AC20"_s)},
    };
    for (const RoundedCase& each : cases) {
        const ClockBoard::Prizes prizes =
            ClockBoard::PrizesFor(each.pool, each.percentages, TournamentMoney{each.unit, u"\u20AC"_s});
        QStringList others;
        for (const ClockBoard::PrizeRow& row : prizes.rows)
            others << row.prize;
        EXPECT_EQ(prizes.first, each.first) << each.name;
        EXPECT_EQ(others, each.others) << each.name;
    }
    // EXPECT does not leave the test on a failure, so this line is reached even then and later
    // tests run under the C locale.
    QLocale::setDefault(QLocale::c());
}

// A tournament without paid places showed the prizes of the tournament drawn before it.
TEST(ClockBoardTest, NoPaidPlacesShowNoPrizesButThePool) {
    Tournament tournament = Counted(4, 4);
    tournament.BuyInPrice = 1000;
    tournament.PayOutPercentages = QList<float>{};
    ClockBoard::Figures figures = ClockBoard::Compute(tournament);
    EXPECT_EQ(figures.prizePool, u"40"_s);
    EXPECT_TRUE(figures.prizes.first.isEmpty());
    EXPECT_TRUE(figures.prizes.rows.isEmpty());
    // An optional without a value is the other way to have no paid places, and must give the same
    // empty prizes as the empty list.
    tournament.PayOutPercentages.reset();
    figures = ClockBoard::Compute(tournament);
    EXPECT_TRUE(figures.prizes.first.isEmpty());
    EXPECT_TRUE(figures.prizes.rows.isEmpty());
}

// Trailing zeros are dropped, so -250 is -2.5, and a large pool turns to an exponent with seven
// significant digits: 12345678.90 becomes 1.234568E+07.
TEST(ClockBoardTest, PoolTexts) {
    const std::pair<qint32, const char16_t*> cases[] = {
        {12345, u"123.45"}, {150000, u"1500"}, {0, u"0"}, {1234567890, u"1.234568E+07"}, {-250, u"-2.5"},
    };
    for (const auto& [hundredths, text] : cases)
        EXPECT_EQ(ClockBoard::PrizePoolText(hundredths), QString::fromUtf16(text)) << hundredths;
}

// The first row holds 20000 + 4000 + 1000 = 25000 chips, and shared by 7 players that is 3571.
// With no players left there is nothing to divide by, so the whole stack is expected.
TEST(ClockBoardTest, ChipsAndAverageStack) {
    struct Case {
        qint32 entries, players, reBuys, addOns, chips, average;
    };
    // The default tournament: 2000 chips an entry, 2000 a re-buy, 1000 an add-on.
    const Case cases[] = {
        {10, 7, 2, 1, 25000, 3571},
        {10, 1, 0, 0, 20000, 20000},  // fewer than two players: the whole stack
        {10, 0, 0, 0, 20000, 20000},
        {0, 0, 0, 0, 0, 0},
    };
    for (const Case& each : cases) {
        const Tournament tournament = Counted(each.entries, each.players, each.reBuys, each.addOns);
        const ClockBoard::Figures figures = ClockBoard::Compute(tournament);
        EXPECT_EQ(figures.totalChips, each.chips) << each.entries << "/" << each.players;
        EXPECT_EQ(figures.averageStack, each.average) << each.entries << "/" << each.players;
    }
    EXPECT_EQ(ClockBoard::Compute(Counted(10, 7)).players, u"7/10"_s);
}

// Totals are taken modulo 2^32 and read as signed. Chips: 2147483647 * 2 = 4294967294, which is
// -2. Prizes: 2147483647 * 3 wraps to 2147483645, and the extra cash brings it to 4294967292,
// which is -4.
TEST(ClockBoardTest, SumsWrapAroundIn32Bits) {
    Tournament tournament = Counted(std::numeric_limits<qint32>::max(), 2);
    tournament.NbBuyInChips = 2;
    tournament.BuyInPrice = 3;
    tournament.ExtraCash = std::numeric_limits<qint32>::max();
    EXPECT_EQ(ClockBoard::TotalChips(tournament), -2);
    EXPECT_EQ(ClockBoard::TotalPrize(tournament), -4);
}

// From 7 of 10, three presses reach the number of entries and the fourth changes nothing.
TEST(ClockBoardTest, CountersKeepPlayersBetweenZeroAndTheEntries) {
    Tournament tournament = Counted(10, 7);
    for (int press = 0; press < 4; ++press)
        ClockBoard::PlayersPlus(tournament);
    EXPECT_EQ(tournament.NbPlayers, 10);
    // At 10 of 10 an entry taken away must take a player too, or 10 players would remain of 9
    // entries.
    ClockBoard::EntriesMinus(tournament);
    EXPECT_EQ(tournament.NbEntries, 9);
    EXPECT_EQ(tournament.NbPlayers, 9);

    Tournament empty = Counted(0, 0);
    ClockBoard::EntriesMinus(empty);
    ClockBoard::PlayersMinus(empty);
    ClockBoard::ReBuysMinus(empty);
    ClockBoard::AddOnsMinus(empty);
    EXPECT_EQ(empty.NbEntries + empty.NbPlayers + empty.NbReBuys + empty.NbAddOns, 0);

    // A new entry also adds a player, hence 1/1 from an empty tournament.
    ClockBoard::EntriesPlus(empty);
    ClockBoard::ReBuysPlus(empty);
    ClockBoard::AddOnsPlus(empty);
    EXPECT_EQ(ClockBoard::Compute(empty).players, u"1/1"_s);
    EXPECT_EQ(empty.NbReBuys, 1);
    EXPECT_EQ(empty.NbAddOns, 1);

    // One more entry would overflow the qint32, so the count stays; the players, still below it,
    // go from 5 to 6.
    Tournament full = Counted(std::numeric_limits<qint32>::max(), 5);
    ClockBoard::EntriesPlus(full);
    EXPECT_EQ(full.NbEntries, std::numeric_limits<qint32>::max()) << "a count stops at its largest value";
    EXPECT_EQ(full.NbPlayers, 6);
}

}  // namespace
