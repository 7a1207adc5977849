/*
 * Checks how a tournament's counts, percentages and money settings become final standings, and how
 * these are written to a file. Night builds the tournament and stores its rounding unit and
 * currency under a fixed id; ResultsBook::Current then works from the tournament and from what is
 * stored under that id, including any named players. Because the tests share the id, whatever one
 * of them stores there can reach the next. Amounts are in hundredths, so a buy-in of 2300 is 23.
 */
#include "results/ResultsBook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "model/Tournament.h"
#include "model/TournamentMoney.h"
#include "players/PlayersStore.h"
#include "players/TournamentPlayers.h"
#include "results/ResultsExport.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {
// The unit and the currency are not part of the tournament but kept beside it, so each call
// overwrites those of the call before. Percentages are for the first place downwards.
Tournament Night(qint32 entries, qint32 players, QList<float> percentages, qint32 unit = 1) {
    Tournament tournament = Tournament::CreateDefault();
    tournament.Id = u"5e0b7c1a-2d3f-4a5b-8c6d-7e8f9a0b1c2d"_s;
    tournament.BuyInPrice = 2300;
    tournament.NbEntries = entries;
    tournament.NbPlayers = players;
    tournament.PayOutPercentages = percentages;
    TournamentMoney{unit, u"\u20AC"_s}.Keep(*tournament.Id);
    return tournament;
}

qint64 Sum(const QList<Standing>& standings) {
    qint64 sum = 0;
    for (const Standing& standing : standings)
        sum += standing.prize;
    return sum;
}
}  // namespace

TEST(ResultsBook, TheLastPlayerIsOutWhenOneIsLeftOfSeveralEntries) {
    const struct {
        qint32 entries, players;
        // Having at most one player left is not enough: a first entry alone, 1 of 1, and an empty
        // tournament, 0 of 0, are not over.
        bool over;
    } cases[] = {{23, 1, true}, {23, 0, true}, {23, 2, false}, {1, 1, false}, {0, 0, false}};
    for (const auto& each : cases)
        EXPECT_EQ(ResultsBook::IsOver(Night(each.entries, each.players, {100})), each.over)
            << each.players << " of " << each.entries;
}

TEST(ResultsBook, StandingsArePaidPlacesWithThePrizesOfTheBoard) {
    // 23 entries of 23: a pool of 529, to the nearest 5 (158.7 is 160, 105.8 is 105), the rest to the first.
    const TournamentResult result = ResultsBook::Current(Night(23, 1, {50, 30, 20}, 5), QDateTime());
    ASSERT_EQ(result.standings.size(), 3);
    EXPECT_EQ(result.standings[0], (Standing{1, QString(), 26400, 0, 0}));
    EXPECT_EQ(result.standings[1].prize, 16000);
    EXPECT_EQ(result.standings[2].prize, 10500);
    EXPECT_EQ(Sum(result.standings), result.pool);
    EXPECT_EQ(result.pool, 52900);
    EXPECT_EQ(result.currency, u"\u20AC"_s);
    EXPECT_EQ(result.entries, 23);

    // Percentages short of 100 pay each place its share, and the rest stays unpaid; none pays the winner
    // nothing.
    EXPECT_EQ(Sum(ResultsBook::Current(Night(23, 1, {50, 30}, 5), QDateTime()).standings), 26000 + 16000);
    EXPECT_EQ(ResultsBook::Current(Night(23, 1, {}), QDateTime()).standings,
              (QList<Standing>{{1, {}, 0, 0, 0}}));
}

// With named players the standings name who finished where, with their re-buys and add-ons, down to the
// last place reached; the paid places keep their prizes.
TEST(ResultsBook, NamedPlayersAreTheStandingsInTheOrderTheyFinished) {
    Tournament tournament = Night(4, 1, {60, 40});
    TournamentPlayers players;
    qint32 ann = 0, bob = 0, cy = 0, dee = 0;
    ASSERT_EQ(players.Add(u"Ann"_s, &ann), TournamentPlayers::Problem::None);
    ASSERT_EQ(players.Add(u"Bob"_s, &bob), TournamentPlayers::Problem::None);
    ASSERT_EQ(players.Add(u"Cy"_s, &cy), TournamentPlayers::Problem::None);
    ASSERT_EQ(players.Add(u"Dee"_s, &dee), TournamentPlayers::Problem::None);
    // Only the player's own count changes; the tournament's re-buys are untouched, so the pool
    // stays 4 times 23, or 92.
    ASSERT_EQ(players.GiveReBuy(bob), TournamentPlayers::Problem::None);
    // The order of these calls sets the places from the bottom: Cy is fourth, Ann third and Dee
    // second. Bob never goes out and so wins.
    ASSERT_EQ(players.BustOut(cy, 2, 1800), TournamentPlayers::Problem::None);
    ASSERT_EQ(players.BustOut(ann, 3, 2400), TournamentPlayers::Problem::None);
    ASSERT_EQ(players.BustOut(dee, 4, 3000), TournamentPlayers::Problem::None);
    // Current is given only the tournament and finds the players in the store by its id.
    PlayersStore::Keep(*tournament.Id, players);

    const TournamentResult result = ResultsBook::Current(tournament, QDateTime());
    ASSERT_EQ(result.standings.size(), 4);
    EXPECT_EQ(result.standings[0], (Standing{1, u"Bob"_s, 5500, 1, 0})) << "the winner: what 37 leaves of 92";
    EXPECT_EQ(result.standings[1], (Standing{2, u"Dee"_s, 3700, 0, 0}));
    EXPECT_EQ(result.standings[2], (Standing{3, u"Ann"_s, 0, 0, 0}));
    EXPECT_EQ(result.standings[3], (Standing{4, u"Cy"_s, 0, 0, 0}));
    // Night uses the same id in every test, so players left in the store would turn up in the
    // standings of the others.
    PlayersStore::Forget(*tournament.Id);
}

TEST(ResultsBook, ADealTakesTheFirstPlacesAndTheOthersKeepTheirPrizes) {
    Tournament night = Night(10, 2, {50, 30, 20});
    EXPECT_EQ(ResultsBook::PrizesLeft(night, 2), (QList<qint64>{11500, 6900}));
    EXPECT_EQ(ResultsBook::PrizesLeft(night, 4), (QList<qint64>{11500, 6900, 4600, 0}))
        << "unpaid places win nothing";
    EXPECT_FALSE(ResultsBook::HasDeal(night));
    // The pool is 10 times 23, or 230, with 115 and 69 for the first two. The deal shares out the
    // same 184 as 93 and 91, so the total still matches the pool and the third place keeps its 46.
    ResultsBook::AcceptDeal(night, {9300, 9100});
    EXPECT_TRUE(ResultsBook::HasDeal(night));
    const TournamentResult result = ResultsBook::Current(night, QDateTime());
    ASSERT_EQ(result.standings.size(), 3);
    EXPECT_EQ(result.standings[0].prize, 9300);
    EXPECT_EQ(result.standings[1].prize, 9100);
    EXPECT_EQ(result.standings[2].prize, 4600);
    EXPECT_EQ(Sum(result.standings), result.pool);
}

TEST(ResultsExport, SuggestsAFileNameWithoutWhatNoFileNameMayHoldAndSaysWhyAWriteFailed) {
    // Each forbidden character becomes one underscore, so the two backslashes give two. A title
    // starting with a dot gets "results" in front, and an empty one becomes "results" alone.
    for (const auto& [title, name] :
         {std::pair(u"Friday night"_s, u"Friday night.csv"_s),
          std::pair(u"a/b\\\\c:d*?\"<>|"_s, u"a_b__c_d______.csv"_s),
          std::pair(u"../up"_s, u"results.._up.csv"_s), std::pair(QString(), u"results.csv"_s)})
        EXPECT_EQ(QFileInfo(ResultsExport::SuggestedPath(title)).fileName(), name) << title.toStdString();
    QTemporaryDir folder;
    // An empty optional means the file was written; otherwise it holds the reason as text. The
    // folder "none" does not exist and is not created.
    EXPECT_FALSE(ResultsExport::Write(folder.filePath(u"x.csv"_s), u"a,b\\r\\n"_s).has_value());
    const std::optional<QString> failure = ResultsExport::Write(folder.filePath(u"none/x.csv"_s), u"a"_s);
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->isEmpty());
}
