/*
 * Checks the seating arithmetic without a tournament around it: the random draw, the number of
 * tables suggested, the seat for a late entry and the moves that break a table. The functions are
 * static and work on what they are passed, so each test builds its own numbers or player list.
 * Tables and seats count from 1.
 */
#include "players/SeatPlanner.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

using namespace Zelvat;

TEST(SeatPlanner, TheDrawUsesEverySeatOnceAndKeepsTheTablesWithinOne) {
    QRandomGenerator random(24);
    struct Case {
        qint32 players, tables, seats;
    };
    // Includes no players at all, which gives an empty draw and not a refusal, and 100 at ten
    // tables of ten, where every seat is used.
    for (const Case c : {Case{23, 3, 9}, Case{2, 1, 2}, Case{10, 1, 10}, Case{7, 3, 9}, Case{100, 10, 10},
                         Case{0, 2, 9}, Case{19, 4, 6}}) {
        const auto positions = SeatPlanner::Draw(c.players, c.tables, c.seats, random);
        ASSERT_TRUE(positions) << c.players;
        ASSERT_EQ(positions->size(), c.players);
        QSet<SeatPlanner::Position> used;
        QMap<qint32, qint32> atTable;
        for (const SeatPlanner::Position& position : *positions) {
            EXPECT_GE(position.first, 1);
            EXPECT_LE(position.first, c.tables);
            EXPECT_GE(position.second, 1);
            EXPECT_LE(position.second, c.seats);
            EXPECT_FALSE(used.contains(position)) << "a seat given twice";
            used.insert(position);
            ++atTable[position.first];
        }
        // Goes by table number and not by the map's keys, so a table nobody was drawn to counts as
        // 0. The division rounds down: 23 at 3 tables gives 7, and tables of 8, 8 and 7 pass.
        for (qint32 table = 1; table <= c.tables; ++table)
            EXPECT_LE(std::abs(atTable.value(table) - c.players / c.tables), 1)
                << c.players << " at " << table;
    }
}

TEST(SeatPlanner, TheDrawRefusesPlayersThatDoNotFit) {
    QRandomGenerator random(1);
    // Three tables of nine hold 27, so 28 is one too many and 27 just fits.
    EXPECT_FALSE(SeatPlanner::Draw(28, 3, 9, random));
    EXPECT_FALSE(SeatPlanner::Draw(2, 0, 9, random));
    EXPECT_TRUE(SeatPlanner::Draw(27, 3, 9, random));
}

TEST(SeatPlanner, TheDrawIsNotTheSameEveryTime) {
    QRandomGenerator random(7);
    const auto first = SeatPlanner::Draw(23, 3, 9, random);
    // The same generator goes on from where the first draw left it; a new one with the same seed
    // would repeat the draw.
    const auto second = SeatPlanner::Draw(23, 3, 9, random);
    EXPECT_NE(*first, *second);
}

TEST(SeatPlanner, TheTablesSuggestedAreTheFewestThatHoldEveryone) {
    struct Case {
        qint32 players, seats, tables;
    };
    // The division rounds up: 27 at nine seats needs 3 tables and 28 needs 4. With no players the
    // answer is still 1.
    for (const Case c : {Case{23, 9, 3}, Case{27, 9, 3}, Case{28, 9, 4}, Case{0, 9, 1}, Case{1, 9, 1},
                         Case{100, 10, 10}, Case{11, 2, 6}})
        EXPECT_EQ(SeatPlanner::SuggestedTables(c.players, c.seats), c.tables) << c.players << "/" << c.seats;
}

TEST(SeatPlanner, ALateEntrySitsAtTheTableWithTheFewestPlayers) {
    QList<Player> players;
    qint32 id = 1;
    auto sit = [&](qint32 table, qint32 seat, bool in = true) {
        Player player{id++, QString::number(id), table, seat, 0, 0, std::nullopt};
        if (!in)
            player.out = Player::BustOut{5, 0, 0};
        players.append(player);
    };
    sit(1, 1), sit(1, 2), sit(1, 3), sit(2, 1), sit(2, 3), sit(3, 1), sit(3, 2), sit(3, 3, false);
    // Table 1 is full, and tables 2 and 3 have two players in each. The lower number wins the tie,
    // and seat 2 is the free one there.
    EXPECT_EQ(SeatPlanner::SeatForLateEntry(players, 3, 3, {}), SeatPlanner::Position(2, 2));
    EXPECT_EQ(SeatPlanner::SeatForLateEntry(players, 3, 3, {2}), SeatPlanner::Position(3, 3))
        << "a closed table takes nobody; the seat of a player out is free";
    sit(2, 2), sit(3, 3);
    EXPECT_FALSE(SeatPlanner::SeatForLateEntry(players, 3, 3, {}));
}

TEST(SeatPlanner, TheSmallestTableBreaksWhenTheOthersHoldItsPlayers) {
    // 3 tables of 4: 4, 4 and 1 player fit at two tables of 4 when the lone player moves.
    QList<Player> players;
    qint32 id = 1;
    // The tables hold 3, 3 and 2, eight in all, which just fill two tables of four. Table 3 is the
    // smallest, so its two players move.
    for (const auto& [table, count] : {std::pair{1, 3}, {2, 3}, {3, 2}}) {
        for (qint32 seat = 1; seat <= count; ++seat)
            players.append(Player{id++, QString::number(id), table, seat, 0, 0, std::nullopt});
    }
    const QList<SeatMove> moves = SeatPlanner::Plan(players, 3, 4, {}, 1);
    ASSERT_EQ(moves.size(), 2);
    for (const SeatMove& move : moves) {
        EXPECT_EQ(move.fromTable, 3);
        EXPECT_TRUE(move.tableBreaks);
        // Seats 1 to 3 are taken at both other tables. The first move fills one of them, so the
        // second must go to the other.
        EXPECT_EQ(move.toSeat, 4);
    }
    EXPECT_NE(moves[0].toTable, moves[1].toTable) << "each goes to the table then with the fewest";
}
