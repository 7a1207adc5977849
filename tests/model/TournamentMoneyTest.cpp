/*
 * Checks the unit and currency kept for a tournament under a store key made from its id. Values go
 * through the store as versioned JSON, are copied and removed along with the tournament, and fall
 * back to unit 1 and no currency when the text cannot be used. A value received from a host is
 * looked up by the same id, and display places the currency by locale.
 */
#include "model/TournamentMoney.h"

#include <gtest/gtest.h>

#include "model/LocalTournamentManager.h"
#include "model/Tournament.h"
#include "platform/store/Store.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {
const QString FridayId = u"0c8e0d4e-5b2a-4d8e-9a53-6f1e2f3a4b5c"_s;
const QString CopyId = u"7d1f6a2b-3c4d-4e5f-8a9b-0c1d2e3f4a5b"_s;
}  // namespace

TEST(TournamentMoney, KeptBesideTheTournamentCopiedAndRemovedWithIt) {
    // The ids are shared by several tests here, so both keys are set before anything is expected
    // of them.
    Store::SetString(TournamentMoney::StoreKey(FridayId), u""_s);
    Store::SetString(TournamentMoney::StoreKey(CopyId), u""_s);
    EXPECT_EQ(TournamentMoney::Stored(FridayId), TournamentMoney{})
        << "nothing stored is unit 1, no currency";
    const TournamentMoney euros{5, u"\u20AC"_s};
    euros.Keep(FridayId);
    ASSERT_TRUE(Store::Save().Succeeded());
    // Reloading makes the next read depend on what was saved, not on what Keep left in memory.
    Store::Reload();
    EXPECT_EQ(TournamentMoney::Stored(FridayId), euros);
    EXPECT_EQ(Store::GetString(TournamentMoney::StoreKey(FridayId)),
              u"{\"currency\":\"\u20AC\",\"unit\":5,\"version\":1}"_s);

    TournamentMoney::CopyStored(FridayId, CopyId);
    EXPECT_EQ(TournamentMoney::Stored(CopyId), euros);
    TournamentMoney::RemoveStored(FridayId);
    EXPECT_EQ(TournamentMoney::Stored(FridayId), TournamentMoney{});
    EXPECT_EQ(TournamentMoney::Stored(CopyId), euros);
}

TEST(TournamentMoney, TextThatDoesNotReadIsKeptAsideAndTheDefaultUsed) {
    // Each text has one flaw: no JSON, a unit of 7, an unknown version, a unit given as text, a
    // currency that is too long. The 7 is a plain number, so units are held to allowed values and
    // not just to a type.
    for (const QString& text : {u"not json"_s, u"{\"version\":1,\"unit\":7,\"currency\":\"\u20AC\"}"_s,
                                u"{\"version\":2,\"unit\":5,\"currency\":\"\u20AC\"}"_s,
                                u"{\"version\":1,\"unit\":\"5\",\"currency\":\"\u20AC\"}"_s,
                                u"{\"version\":1,\"unit\":5,\"currency\":\"a long sentence\"}"_s}) {
        const QString key = TournamentMoney::StoreKey(FridayId);
        Store::SetString(key, text);
        EXPECT_EQ(TournamentMoney::Stored(FridayId), TournamentMoney{}) << text.toStdString();
        EXPECT_TRUE(Store::GetString(key).isEmpty()) << "the next load meets it no more";
    }
}

TEST(TournamentMoney, WhatTheHostSentComesBeforeTheStore) {
    Tournament tournament = Tournament::CreateDefault();
    tournament.Id = FridayId;
    Store::SetString(TournamentMoney::StoreKey(FridayId), u""_s);
    EXPECT_EQ(TournamentMoney::Of(tournament), TournamentMoney{});
    TournamentMoney::Receive(FridayId, {10, u"CHF"_s});
    EXPECT_EQ(TournamentMoney::Of(tournament), (TournamentMoney{10, u"CHF"_s}));
}

TEST(TournamentMoney, TheCurrencyIsPlacedAsTheLocalePlacesItsOwnAndTheAmountKeepsItsForm) {
    // The amount stays 1234.5 in all three, although German and Dutch write a decimal comma; only
    // the currency's side and the no-break space change.
    const struct {
        QLocale locale;
        QString shown;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), u"\u20AC1234.5"_s},
        {QLocale(QLocale::German, QLocale::Germany), u"1234.5\u00A0\u20AC"_s},
        {QLocale(QLocale::Dutch, QLocale::Netherlands), u"\u20AC\u00A01234.5"_s},
    };
    for (const auto& each : cases)
        EXPECT_EQ((TournamentMoney{1, u"\u20AC"_s}.Shown(u"1234.5"_s, each.locale)), each.shown)
            << each.locale.name().toStdString();
    EXPECT_EQ(TournamentMoney{}.Shown(u"1234.5"_s), u"1234.5"_s) << "no currency, the amount alone";
}

TEST(TournamentMoney, ACopiedTournamentTakesItsMoneyAndADeletedOneLeavesNone) {
    LocalTournamentManager::Create();
    auto* manager = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    ASSERT_NE(manager, nullptr);
    const QString original = *manager->CreateNewTournament()->Id;
    const TournamentMoney francs{50, u"CHF"_s};
    // Kept before the duplicate is made, so that there is something for the copy to take.
    francs.Keep(original);
    const QString copy = *manager->DuplicateTournament(original)->Id;
    EXPECT_EQ(TournamentMoney::Stored(copy), francs);
    manager->DeleteTournament(original);
    EXPECT_EQ(TournamentMoney::Stored(original), TournamentMoney{});
    EXPECT_EQ(TournamentMoney::Stored(copy), francs);
    EXPECT_TRUE(manager->SaveTournaments().Succeeded()) << "an emptied value is written like any other";
}
