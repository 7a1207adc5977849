#include "clock/ClockBoard.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/Tournament.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

Tournament Counted(qint32 entries, qint32 players, qint32 reBuys = 0, qint32 addOns = 0) {
    Tournament tournament = Tournament::CreateDefault();
    tournament.NbEntries = entries;
    tournament.NbPlayers = players;
    tournament.NbReBuys = reBuys;
    tournament.NbAddOns = addOns;
    return tournament;
}

TEST(ClockBoardTest, ThePoolAndThePrizesRoundTheFirstPlaceDownAndTheOthersHalfToEven) {
    Tournament tournament = Counted(10, 10, 2, 1);
    tournament.BuyInPrice = 1000;
    tournament.ReBuyPrice = 1000;
    tournament.AddOnPrice = 500;
    const ClockBoard::Figures figures = ClockBoard::Compute(tournament);
    EXPECT_EQ(ClockBoard::TotalPrize(tournament), 12500);
    EXPECT_EQ(figures.prizePool, u"125"_s);
    ASSERT_TRUE(figures.prizes.has_value());
    EXPECT_EQ(figures.prizes->first, u"62"_s);
    ASSERT_EQ(figures.prizes->rows.size(), 2);
    EXPECT_EQ(figures.prizes->rows[0].position, 2);
    EXPECT_EQ(figures.prizes->rows[0].prize, u"38"_s) << "37.5 goes to the even neighbour";
    EXPECT_EQ(figures.prizes->rows[1].prize, u"25"_s);
}

TEST(ClockBoardTest, PrizeListsByLength) {
    Tournament tournament = Counted(3, 3);
    tournament.BuyInPrice = 1001;  // a pool of 30.03
    tournament.PayOutPercentages = QList<float>{100};
    ClockBoard::Figures figures = ClockBoard::Compute(tournament);
    EXPECT_EQ(figures.prizes->first, u"30"_s) << "the whole pool, rounded down";
    EXPECT_TRUE(figures.prizes->rows.isEmpty());

    tournament.PayOutPercentages = QList<float>{40, 25, 15, 12, 8};
    figures = ClockBoard::Compute(tournament);
    ASSERT_EQ(figures.prizes->rows.size(), 4);
    EXPECT_EQ(figures.prizes->rows.last().position, 5);

    tournament.PayOutPercentages = QList<float>{};
    EXPECT_FALSE(ClockBoard::Compute(tournament).prizes.has_value());
    tournament.PayOutPercentages.reset();
    EXPECT_FALSE(ClockBoard::Compute(tournament).prizes.has_value());
}

TEST(ClockBoardTest, PoolTexts) {
    const std::pair<qint32, const char16_t*> cases[] = {
        {12345, u"123.45"}, {150000, u"1500"}, {0, u"0"}, {1234567890, u"1.234568E+07"}, {-250, u"-2.5"},
    };
    for (const auto& [hundredths, text] : cases)
        EXPECT_EQ(ClockBoard::PrizePoolText(hundredths), QString::fromUtf16(text)) << hundredths;
}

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

TEST(ClockBoardTest, SumsWrapAroundIn32BitsAndHugePercentagesStayReadable) {
    Tournament tournament = Counted(std::numeric_limits<qint32>::max(), 2);
    tournament.NbBuyInChips = 2;
    tournament.BuyInPrice = 3;
    tournament.ExtraCash = std::numeric_limits<qint32>::max();
    EXPECT_EQ(ClockBoard::TotalChips(tournament), -2);
    EXPECT_EQ(ClockBoard::TotalPrize(tournament), -4);

    tournament = Counted(100, 100);
    tournament.PayOutPercentages = QList<float>{3e38F, 3e38F};
    const ClockBoard::Figures figures = ClockBoard::Compute(tournament);
    EXPECT_EQ(figures.prizes->first, u"-"_s);
    EXPECT_EQ(figures.prizes->rows.first().prize, u"-"_s);
}

TEST(ClockBoardTest, CountersKeepPlayersBetweenZeroAndTheEntries) {
    Tournament tournament = Counted(10, 7);
    for (int press = 0; press < 4; ++press)
        ClockBoard::PlayersPlus(tournament);
    EXPECT_EQ(tournament.NbPlayers, 10);
    ClockBoard::EntriesMinus(tournament);
    EXPECT_EQ(tournament.NbEntries, 9);
    EXPECT_EQ(tournament.NbPlayers, 9);

    Tournament empty = Counted(0, 0);
    ClockBoard::EntriesMinus(empty);
    ClockBoard::PlayersMinus(empty);
    ClockBoard::ReBuysMinus(empty);
    ClockBoard::AddOnsMinus(empty);
    EXPECT_EQ(empty.NbEntries + empty.NbPlayers + empty.NbReBuys + empty.NbAddOns, 0);

    ClockBoard::EntriesPlus(empty);
    ClockBoard::ReBuysPlus(empty);
    ClockBoard::AddOnsPlus(empty);
    EXPECT_EQ(ClockBoard::Compute(empty).players, u"1/1"_s);
    EXPECT_EQ(empty.NbReBuys, 1);
    EXPECT_EQ(empty.NbAddOns, 1);

    Tournament full = Counted(std::numeric_limits<qint32>::max(), 5);
    ClockBoard::EntriesPlus(full);
    EXPECT_EQ(full.NbEntries, std::numeric_limits<qint32>::max()) << "a count stops at its largest value";
    EXPECT_EQ(full.NbPlayers, 6);
}

}  // namespace
