/*
 * Checks that a tournament's players come back unchanged from JSON and from the store, and what
 * becomes of stored text that cannot be read. Played() builds a sample tournament, which goes
 * through Written and Read directly, then through Keep and Load. Those two share one store key
 * whose JSON holds the players of several tournaments by id, so the tests also look at the raw
 * text under that key.
 */
#include "players/PlayersStore.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "model/LocalTournamentManager.h"
#include "platform/log/LogCapture.h"
#include "platform/store/Store.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// The seed is fixed, so two calls give the same players and their texts can be compared. Six enter
// and two go out, which leaves four in. Bust-outs, confirmed moves, a re-buy and an add-on are all
// there so that the stored form has something in each of them.
TournamentPlayers Played() {
    TournamentPlayers players;
    players.SetSeats(4);
    players.SetAllowedDifference(2);
    for (const QString& name : {u"Ann"_s, u"Bob"_s, u"Chloé \"Ace\""_s, u"Dan"_s, u"Eve"_s, u"Fay"_s})
        EXPECT_EQ(players.Add(name), TournamentPlayers::Problem::None);
    QRandomGenerator random(4);
    players.Draw(2, random);
    players.BustOut(players.Players()[1].id, 3, 1234.5);
    players.BustOut(players.Players()[4].id, 4, 2000);
    // ConfirmNextMove returns false when no move is left, which ends the loop.
    while (players.ConfirmNextMove(4, 2010)) {
    }
    players.GiveReBuy(players.Players()[0].id);
    players.GiveAddOn(players.Players()[2].id);
    return players;
}

QString Text(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Takes the text by value, so the caller's string stays as it was. If `from` does not occur, the
// text comes back unbroken and the case that uses it fails.
QString With(QString text, const QString& from, const QString& to) {
    return text.replace(from, to);
}

}  // namespace

TEST(PlayersStore, TheStoredFormReadsBackToTheSamePlayers) {
    const TournamentPlayers players = Played();
    const QJsonObject written = PlayersStore::Written(players);
    const std::optional<TournamentPlayers> read = PlayersStore::Read(written);
    ASSERT_TRUE(read);
    EXPECT_EQ(Text(PlayersStore::Written(*read)), Text(written));
    // Compared with the original players as well, because a value that Written left out would be
    // absent from both texts above.
    EXPECT_EQ(read->BustOuts(), players.BustOuts());
    EXPECT_EQ(read->Moves(), players.Moves());
    EXPECT_EQ(read->PendingMoves(), players.PendingMoves());
    EXPECT_EQ(read->Find(players.Players()[1].id)->out->gameTime, 1234.5);
    EXPECT_EQ(read->Players()[2].name, u"Chloé \"Ace\""_s);
}

TEST(PlayersStore, KeptUnderItsOwnKeyByTournamentAndGoneWithTheTournament) {
    LocalTournamentManager::Create();
    auto* local = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    const QString friday = *local->CreateNewTournament()->Id;
    const QString saturday = *local->CreateNewTournament()->Id;
    EXPECT_FALSE(PlayersStore::Load(friday));
    PlayersStore::Keep(friday, Played());
    PlayersStore::Keep(saturday, TournamentPlayers());
    ASSERT_TRUE(PlayersStore::Load(friday));
    // Players who are out still count in the list: six here, but four in PlayersIn() below.
    EXPECT_EQ(PlayersStore::Load(friday)->Players().size(), 6);
    EXPECT_TRUE(Store::GetString(PlayersStore::StoreKey).contains(u"\"version\":1"_s));

    ASSERT_TRUE(Store::Save().Succeeded());
    // Reading again after the save shows that the players come from what was saved, not from
    // memory.
    Store::Reload();
    EXPECT_EQ(PlayersStore::Load(friday)->PlayersIn(), 4) << "saved with the store";

    local->DeleteTournament(friday);
    PlayersStore::Keep(saturday, Played());
    EXPECT_FALSE(Store::GetString(PlayersStore::StoreKey).contains(friday)) << "a deleted tournament's go";
    PlayersStore::Forget(saturday);
    EXPECT_FALSE(PlayersStore::Load(saturday));
}

TEST(PlayersStore, WhatCannotBeReadIsKeptAsideAndTheRestStays) {
    LogCapture log;
    struct Case {
        const char* why;
        QString stored;
        bool goodOneStays;
    };
    const QString good = Text(PlayersStore::Written(Played()));
    QJsonObject twiceSeated = PlayersStore::Written(Played());
    QJsonArray list = twiceSeated[u"players"_s].toArray();
    QJsonObject copy = list[0].toObject();
    // The copy keeps the table and seat of the first player, who is still in. A new id and name,
    // with nextId above 99, leave the shared seat as the thing wrong.
    copy[u"id"_s] = 99;
    copy[u"name"_s] = u"Twin"_s;
    list.append(copy);
    twiceSeated[u"players"_s] = list;
    twiceSeated[u"nextId"_s] = 100;
    const QString doc = u"{\"version\":1,\"tournaments\":{\"good\":%1,\"bad\":%2}}"_s;
    int told = 0;
    // The first two cases spoil the whole document, so nothing can be loaded; the others spoil
    // "bad" alone and "good" must still load. Putting "77," before the bust-outs gives valid JSON
    // because Played() has two of them.
    for (const Case& c :
         {Case{"not JSON", u"{\"version\":1,"_s, false}, Case{"no version", u"{\"tournaments\":{}}"_s, false},
          Case{"a seat taken twice", doc.arg(good, Text(twiceSeated)), true},
          Case{"a count that is text", doc.arg(good, With(good, u"\"seats\":4"_s, u"\"seats\":\"4\""_s)),
               true},
          Case{"seats beyond the tables", doc.arg(good, With(good, u"\"tables\":2"_s, u"\"tables\":1"_s)),
               true},
          Case{"a bust-out of nobody", doc.arg(good, With(good, u"\"bustOuts\":["_s, u"\"bustOuts\":[77,"_s)),
               true}}) {
        SCOPED_TRACE(c.why);
        Store::SetString(PlayersStore::StoreKey, c.stored);
        EXPECT_FALSE(PlayersStore::Load(u"bad"_s));
        EXPECT_EQ(PlayersStore::Load(u"good"_s).has_value(), c.goodOneStays);
        // The log runs across all cases, so the count must grow by exactly one for each.
        EXPECT_EQ(log.Count(LogLevel::Error), ++told) << "kept aside, with a line naming where";
        EXPECT_FALSE(Store::GetString(PlayersStore::StoreKey).contains(u"\"bad\""_s));
        EXPECT_TRUE(PlayersStore::Load(u"good"_s).has_value() == c.goodOneStays) << "read again, the same";
        EXPECT_EQ(log.Count(LogLevel::Error), told) << "the bad value is met once";
    }
}
