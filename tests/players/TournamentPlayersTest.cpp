/*
 * Plays whole tournaments against TournamentPlayers and checks its rules after each step: who sits
 * where, which moves are due, the places of those who go out, and undo. The usual cycle is Draw,
 * then BustOut, Add or UndoLastBustOut, then ConfirmNextMove until no move is pending. Balance is
 * promised only at the end of that cycle, so ConfirmAll comes before ExpectBalanced. Fixed seeds
 * make a failing run repeat.
 */
#include "players/TournamentPlayers.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "players/SeatPlanner.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;
using Problem = TournamentPlayers::Problem;

namespace {

TournamentPlayers Named(qint32 count, qint32 seats = 9) {
    TournamentPlayers players;
    players.SetSeats(seats);
    for (qint32 i = 1; i <= count; ++i)
        EXPECT_EQ(players.Add(u"Player %1"_s.arg(i)), Problem::None);
    return players;
}

// Every player in sits alone at a seat of an open table; no table is over full.
void ExpectSeatsHold(const TournamentPlayers& players) {
    QSet<std::pair<qint32, qint32>> taken;
    const QList<qint32> open = players.OpenTables();
    for (const Player& player : players.Players()) {
        // Players who are out are skipped, since their old seat may be taken by another.
        if (!player.IsIn())
            continue;
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(player.IsSeated()) << player.name.toStdString();
        ASSERT_TRUE(open.contains(player.table)) << player.name.toStdString() << " at a closed table";
        ASSERT_LE(player.seat, players.Seats());
        ASSERT_FALSE(taken.contains({player.table, player.seat})) << "a seat taken twice";
        taken.insert({player.table, player.seat});
    }
}

// With the moves made, no two open tables differ by more than allowed and no open table could be spared.
void ExpectBalanced(const TournamentPlayers& players) {
    QMap<qint32, qint32> counts;
    // Open tables start at 0, so one with nobody at it counts as the fewest instead of being
    // missed.
    for (const qint32 table : players.OpenTables())
        counts.insert(table, 0);
    for (const Player& player : players.Players()) {
        if (player.IsIn())
            ++counts[player.table];
    }
    const auto [fewest, most] = std::minmax_element(counts.cbegin(), counts.cend());
    ASSERT_LE(*most - *fewest, players.AllowedDifference());
    // One table can be spared when the others hold everyone. With 15 players in and 9 seats, two
    // tables pass, as 15 is more than 9, but three do not, as 15 is not more than 18.
    ASSERT_TRUE(counts.size() == 1 || players.PlayersIn() > (counts.size() - 1) * players.Seats())
        << players.PlayersIn() << " players at " << counts.size() << " tables of " << players.Seats();
}

void ConfirmAll(TournamentPlayers& players) {
    for (int guard = 0; !players.PendingMoves().isEmpty(); ++guard) {
        ASSERT_LT(guard, 2000) << "the moves never end";
        // A copy, read anew in each round, because confirming changes the list.
        const SeatMove next = players.PendingMoves().first();
        const Player* mover = players.Find(next.playerId);
        ASSERT_TRUE(mover != nullptr && mover->IsIn());
        // Moves must be made in order: when its turn comes, a move's player has to sit at the very
        // seat it starts from.
        ASSERT_EQ(std::pair(mover->table, mover->seat), std::pair(next.fromTable, next.fromSeat));
        ASSERT_TRUE(players.ConfirmNextMove(3, 100));
    }
}

// Needs at least one player in. The caller's loop runs only while there are two or more.
qint32 RandomPlayerIn(const TournamentPlayers& players, QRandomGenerator& random) {
    QList<qint32> in;
    for (const Player& player : players.Players()) {
        if (player.IsIn())
            in.append(player.id);
    }
    return in[static_cast<qsizetype>(random.bounded(static_cast<quint32>(in.size())))];
}

}  // namespace

// Tables of 2 to 10 seats, 2 to 100 players, bust-outs in random orders with late entries and undos
// among them: once the moves are made, the tables keep within the difference allowed.
TEST(TournamentPlayers, EveryRunOfBustOutsKeepsTheTablesBalancedOnceTheMovesAreMade) {
    QRandomGenerator random(20241224);
    // Every count of a table or two, then counts spread up to a hundred: the long runs are the costly ones.
    QList<qint32> counts;
    for (qint32 count = 2; count <= 20; ++count)
        counts.append(count);
    // With the 19 counts from 2 to 20 this makes 28, and at nine table sizes 252 tournaments.
    counts.append({23, 27, 32, 40, 50, 64, 77, 88, 100});
    for (qint32 seats = 2; seats <= 10; ++seats) {
        for (const qint32 count : counts) {
            TournamentPlayers players = Named(count, seats);
            // Both limits get their share: 27 players run with 2, 23 with 1.
            players.SetAllowedDifference(count % 3 == 0 ? 2 : 1);
            ASSERT_EQ(players.Draw(SeatPlanner::SuggestedTables(count, seats), random), Problem::None);
            SCOPED_TRACE(testing::Message() << count << " players at tables of " << seats);
            ConfirmAll(players);
            ExpectSeatsHold(players);
            ExpectBalanced(players);
            qint32 late = 0;
            while (players.PlayersIn() > 1) {
                // Of twenty rolls, one adds a late entry, at most three times, and one undoes a
                // bust-out if there is any. All others take a player out, so the run shrinks to
                // one player.
                const quint32 roll = random.bounded(20U);
                if (roll == 0 && late < 3) {
                    ASSERT_EQ(players.Add(u"Late %1"_s.arg(++late)), Problem::None);
                } else if (roll == 1 && !players.BustOuts().isEmpty()) {
                    ASSERT_TRUE(players.UndoLastBustOut());
                } else {
                    const qint32 before = players.PlayersIn();
                    const qint32 id = RandomPlayerIn(players, random);
                    ASSERT_EQ(players.BustOut(id, 2, 600), Problem::None);
                    // The place is the number of players in just before going out: the first of 23
                    // gets 23, the runner-up gets 2.
                    ASSERT_EQ(players.Find(id)->out->place, before);
                }
                ConfirmAll(players);
                ExpectSeatsHold(players);
                ExpectBalanced(players);
            }
            // One player left must be the winner and sit at the single table still open.
            ASSERT_NE(players.Winner(), nullptr);
            ASSERT_EQ(players.OpenTables().size(), 1);
        }
    }
}

TEST(TournamentPlayers, TwentyThreePlayersAtThreeTablesOfNine) {
    TournamentPlayers players = Named(23);
    QRandomGenerator random(3);
    ASSERT_EQ(players.Draw(3, random), Problem::None);
    // 23 at three tables is 8, 8 and 7, within the difference of one.
    EXPECT_TRUE(players.PendingMoves().isEmpty()) << "the draw is even";
    // Eight go out from table 1 as far as it can: each time it falls two below another, a player moves to it.
    qint32 movesShown = 0;
    for (int i = 0; i < 8; ++i) {
        qint32 id = 0;
        for (const Player& player : players.Players()) {
            // The first open table is asked for each time, because the one used so far may have
            // broken. The last match in the list is taken.
            if (player.IsIn() && player.table == players.OpenTables().first())
                id = player.id;
        }
        ASSERT_EQ(players.BustOut(id, i / 3, 100.0 * i), Problem::None);
        // Must be added up before ConfirmAll empties the list. The sum is compared with the
        // recorded moves below.
        movesShown += static_cast<qint32>(players.PendingMoves().size());
        ConfirmAll(players);
    }
    EXPECT_GT(movesShown, 0);
    EXPECT_EQ(players.PlayersIn(), 15);
    // From 18 players on, two tables of nine are enough, which is reached with the fifth bust-out.
    EXPECT_EQ(players.OpenTables().size(), 2) << "15 fit at two tables of 9: one broke";
    EXPECT_EQ(players.Moves().size(), movesShown) << "every move is recorded";
    EXPECT_TRUE(std::any_of(players.Moves().cbegin(), players.Moves().cend(),
                            [](const SeatMove& move) { return move.tableBreaks; }));

    qint32 late = 0;
    ASSERT_EQ(players.Add(u"Late"_s, &late), Problem::None);
    const Player* seated = players.Find(late);
    QMap<qint32, qint32> counts;
    for (const Player& player : players.Players()) {
        // The late player is left out, so the counts are those from before the entry. Two tables
        // are open, so first() and last() are both of them.
        if (player.IsIn() && player.id != late)
            ++counts[player.table];
    }
    EXPECT_EQ(counts.value(seated->table), std::min(counts.first(), counts.last()))
        << "at the smallest table";
}

TEST(TournamentPlayers, UndoBringsTheLastPlayerOutBackToTheirSeat) {
    TournamentPlayers players = Named(6, 9);
    QRandomGenerator random(9);
    ASSERT_EQ(players.Draw(1, random), Problem::None);
    const qint32 first = players.Players()[2].id;
    const qint32 second = players.Players()[4].id;
    // Copied before the bust-out, to compare with the seat after the undo.
    const std::pair seat(players.Find(second)->table, players.Find(second)->seat);
    ASSERT_EQ(players.BustOut(first, 1, 700), Problem::None);
    ASSERT_EQ(players.BustOut(second, 2, 1900.5), Problem::None);
    EXPECT_EQ(players.Find(first)->out->place, 6);
    EXPECT_EQ(players.Find(second)->out->place, 5);
    EXPECT_EQ(players.Find(second)->out->level, 2);
    EXPECT_EQ(players.Find(second)->out->gameTime, 1900.5);

    // The last one out comes back first, and the returned id tells who it was.
    EXPECT_EQ(players.UndoLastBustOut(), second);
    EXPECT_TRUE(players.Find(second)->IsIn());
    EXPECT_EQ(std::pair(players.Find(second)->table, players.Find(second)->seat), seat);
    EXPECT_EQ(players.PlayersIn(), 5);
    EXPECT_EQ(players.BustOuts(), QList<qint32>{first});
    EXPECT_EQ(players.UndoLastBustOut(), first);
    EXPECT_FALSE(players.UndoLastBustOut()) << "nobody left to bring back";
}

TEST(TournamentPlayers, UndoSeatsThePlayerElsewhereWhenTheirTableIsGone) {
    TournamentPlayers players = Named(5, 4);
    QRandomGenerator random(5);
    ASSERT_EQ(players.Draw(2, random), Problem::None);  // 3 and 2, or 2 and 3
    const qint32 small = players.OpenTables()[0];
    qint32 out = 0;
    for (const Player& player : players.Players()) {
        if (player.table == small)
            out = player.id;
    }
    // Four are left, and they fit at one table of four.
    ASSERT_EQ(players.BustOut(out, 0, 0), Problem::None);
    ConfirmAll(players);
    // The one table is now full, so the player brought back needs a seat at another table, which
    // must be open again. If both tables stayed open there is nothing to check here.
    if (players.OpenTables().size() == 1) {
        ASSERT_TRUE(players.UndoLastBustOut());
        ExpectSeatsHold(players);
        EXPECT_TRUE(players.Find(out)->IsSeated());
    }
}

TEST(TournamentPlayers, TheLastPlayerInIsTheWinnerAndCannotGoOut) {
    TournamentPlayers players = Named(2);
    const qint32 first = players.Players()[0].id;
    const qint32 second = players.Players()[1].id;
    EXPECT_EQ(players.Winner(), nullptr);
    ASSERT_EQ(players.BustOut(first, 0, 0), Problem::None);
    // The last player in is refused with the same answer as one who is out already. No draw is
    // needed for bust-outs.
    EXPECT_EQ(players.BustOut(second, 0, 0), Problem::NotFound);
    EXPECT_EQ(players.BustOut(first, 0, 0), Problem::NotFound) << "out already";
    ASSERT_NE(players.Winner(), nullptr);
    EXPECT_EQ(players.Winner()->id, second);
}

TEST(TournamentPlayers, NamesAreCheckedAndTheListHasALimit) {
    TournamentPlayers players;
    struct Case {
        QString name;
        Problem problem;
    };
    // The cases share one list, so their order counts: "ann lee" is taken because the first case
    // stored "Ann Lee", without the extra blanks and compared without regard to case.
    for (const Case& c : {Case{u"  Ann   Lee "_s, Problem::None}, Case{u"ann lee"_s, Problem::NameTaken},
                          Case{u"   "_s, Problem::EmptyName}, Case{QString(200, u'x'), Problem::None},
                          Case{QString(201, u'y'), Problem::NameTooLong}})
        EXPECT_EQ(players.Add(c.name), c.problem) << c.name.toStdString();
    EXPECT_EQ(players.Players()[0].name, u"Ann Lee"_s);
    // Two names are stored by now, so this adds "2", "3" and so on until the list is full.
    for (qint32 i = static_cast<qint32>(players.Players().size()); i < TournamentPlayers::MaxPlayers; ++i)
        ASSERT_EQ(players.Add(QString::number(i)), Problem::None);
    EXPECT_EQ(players.Add(u"One too many"_s), Problem::TooManyPlayers);
}

TEST(TournamentPlayers, ALateEntryAtFullTablesOpensATableAndTheMovesFillIt) {
    TournamentPlayers players = Named(4, 2);
    QRandomGenerator random(11);
    ASSERT_EQ(players.Draw(2, random), Problem::None);
    ASSERT_EQ(players.Add(u"Late"_s), Problem::None);
    // Four players fill both tables of two, so the fifth needs a third. That gives 2, 2 and 1, and
    // five do not fit at two tables, so it stays open.
    EXPECT_EQ(players.Tables(), 3);
    ExpectSeatsHold(players);
    ConfirmAll(players);
    ExpectBalanced(players);
}

TEST(TournamentPlayers, ReBuysAndAddOnsGoToNamedPlayersAndAMistakeCanBeTakenBack) {
    TournamentPlayers players = Named(3);
    const qint32 id = players.Players()[1].id;
    EXPECT_EQ(players.GiveReBuy(id), Problem::None);
    EXPECT_EQ(players.GiveReBuy(id), Problem::None);
    EXPECT_EQ(players.GiveAddOn(id), Problem::None);
    // Nobody has this id, so nothing is given.
    EXPECT_EQ(players.GiveAddOn(999), Problem::NotFound);
    EXPECT_EQ(players.Find(id)->reBuys, 2);
    EXPECT_EQ(players.Find(id)->addOns, 1);
    // Removing takes the player off the list altogether, unlike a bust-out, which keeps them there
    // with a place.
    EXPECT_EQ(players.Remove(id), Problem::None);
    EXPECT_EQ(players.Find(id), nullptr);
    EXPECT_EQ(players.Players().size(), 2);
}

TEST(TournamentPlayers, ARedrawSeatsThosePlayersStillIn) {
    TournamentPlayers players = Named(12, 6);
    QRandomGenerator random(2);
    ASSERT_EQ(players.Draw(2, random), Problem::None);
    ASSERT_EQ(players.BustOut(players.Players()[0].id, 0, 0), Problem::None);
    EXPECT_EQ(players.Draw(1, random), Problem::NoSeats) << "11 players do not fit at one table of 6";
    ASSERT_EQ(players.Draw(3, random), Problem::None);
    // Balance is not checked here: 11 players would fit at two tables of six, so by that rule the
    // third could be spared.
    ExpectSeatsHold(players);
    // The player who is out gets no seat in the new draw.
    EXPECT_FALSE(players.Players()[0].IsSeated());
}
