/*
 * Checks the chips and the re-buy and add-on limits kept for a tournament outside its own record.
 * Stored structures share one store key, as a JSON object indexed by tournament id, so the tests
 * look both at single entries and at the whole stored text. FromJson either accepts an object or
 * refuses it with a problem text, and a structure received from a host is returned by Of without
 * being stored.
 */
#include "model/TournamentStructure.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "model/LocalTournamentManager.h"
#include "platform/log/LogCapture.h"
#include "platform/store/Store.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
TournamentStructure Evening() {
    TournamentStructure structure;
    // The result is dereferenced unchecked, so these chips must form a set that From accepts.
    structure.chips = *ChipSet::From({{25, QColor(u"#2e7d32"_s), u"green"_s, 8},
                                      {100, QColor(u"#000000"_s), u"black"_s, 9},
                                      {500, QColor(u"#6a1b9a"_s), u"purple"_s, 2},
                                      {1000, QColor(u"#f9a825"_s), u"yellow"_s, 1}});
    structure.reBuysUntilLevel = 6;
    structure.addOnAfterLevel = 0;
    return structure;
}

std::optional<TournamentStructure> Read(const QString& json, QString* problem) {
    // Text that does not parse becomes an empty object here, and so is refused for want of a
    // version just like {}.
    return TournamentStructure::FromJson(QJsonDocument::fromJson(json.toUtf8()).object(), problem);
}
}  // namespace

TEST(TournamentStructure, IsKeptApartCopiedWithItsTournamentAndDeletedWithIt) {
    LocalTournamentManager::Create();
    auto* local = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    const QString friday = *local->CreateNewTournament()->Id;
    const QString plain = *local->CreateNewTournament()->Id;
    EXPECT_EQ(TournamentStructure::Of(friday), TournamentStructure()) << "none stored reads as the defaults";
    // Keeping the defaults must not create an entry, since an id without one already reads as the
    // defaults.
    TournamentStructure::Keep(plain, TournamentStructure());
    EXPECT_FALSE(Store::HasKey(TournamentStructure::StoreKey)) << "the defaults take no room";

    TournamentStructure::Keep(friday, Evening());
    EXPECT_EQ(TournamentStructure::Of(friday), Evening());
    const QString copy = *local->DuplicateTournament(friday)->Id;
    EXPECT_EQ(TournamentStructure::Of(copy), Evening());
    local->DeleteTournament(friday);
    EXPECT_EQ(TournamentStructure::Of(friday), TournamentStructure());
    EXPECT_EQ(TournamentStructure::Of(copy), Evening()) << "the copy keeps its own";
    // The deleted id must be gone from the shared value too, not merely read as the defaults.
    EXPECT_FALSE(Store::GetString(TournamentStructure::StoreKey).contains(friday));
    EXPECT_FALSE(Store::GetString(u"zelvat_tournaments"_s).contains(u"green"_s)) << "never in the record";
}

TEST(TournamentStructure, ReadsBackWhatItWritesAndRefusesWhatIsNotAStructure) {
    QString problem;
    EXPECT_EQ(TournamentStructure::FromJson(Evening().ToJson(), &problem), Evening());
    // The exact text fixes the stored format; QJsonObject writes its members in key order, so
    // colour comes before count and value.
    EXPECT_EQ(
        QJsonDocument(Evening().ToJson()).toJson(QJsonDocument::Compact),
        R"({"addOn":true,"addOnAfterLevel":0,"chips":[{"colour":"#2e7d32","count":8,"name":"green","value":25},)"
        R"({"colour":"#000000","count":9,"name":"black","value":100},)"
        R"({"colour":"#6a1b9a","count":2,"name":"purple","value":500},)"
        R"({"colour":"#f9a825","count":1,"name":"yellow","value":1000}],"reBuys":true,"reBuysUntilLevel":6,"version":1})");
    EXPECT_EQ(Read(u"{\"version\":1}"_s, &problem), TournamentStructure()) << "absent members keep defaults";
    // Refusal covers a missing or unknown version, wrong types, a colour that does not parse, a
    // chip value of 0, the same value on two chips even in different colours, and a level that is
    // negative or not whole.
    for (
        const QString& refused : {
            u"{}"_s,
            u"{\"version\":2}"_s,
            u"{\"version\":1,\"chips\":{}}"_s,
            u"{\"version\":1,\"chips\":[{\"value\":25,\"colour\":\"no colour\",\"name\":\"\",\"count\":1}]}"_s,
            u"{\"version\":1,\"chips\":[{\"value\":0,\"colour\":\"#fff\",\"name\":\"\",\"count\":1}]}"_s,
            u"{\"version\":1,\"chips\":[{\"value\":5,\"colour\":\"#fff\",\"name\":\"\",\"count\":1},"
            u"{\"value\":5,\"colour\":\"#000\",\"name\":\"\",\"count\":1}]}"_s,
            u"{\"version\":1,\"reBuysUntilLevel\":-1}"_s,
            u"{\"version\":1,\"reBuysUntilLevel\":2.5}"_s,
            u"{\"version\":1,\"addOn\":\"yes\"}"_s,
        }) {
        // Cleared so that a message from the previous case cannot pass for this one.
        problem.clear();
        EXPECT_FALSE(Read(refused, &problem)) << refused.toStdString();
        EXPECT_FALSE(problem.isEmpty()) << refused.toStdString();
    }
}

TEST(TournamentStructure, AnUnreadableStoreValueIsKeptAsideAndReadsAsTheDefaults) {
    LogCapture log;
    Store::SetString(TournamentStructure::StoreKey, u"{\"version\":1,\"tournaments\":"_s);
    EXPECT_EQ(TournamentStructure::Of(u"a"_s), TournamentStructure());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "kept aside, with a line naming where";
    // The damaged text is replaced by an empty value in the current format.
    EXPECT_EQ(Store::GetString(TournamentStructure::StoreKey), u"{\"tournaments\":{},\"version\":1}"_s);
}

TEST(TournamentStructure, AViewerUsesWhatTheHostSentAndStoresNothing) {
    TournamentStructure::SetReceived(u"hosted"_s, Evening());
    EXPECT_EQ(TournamentStructure::Of(u"hosted"_s), Evening());
    EXPECT_FALSE(Store::HasKey(TournamentStructure::StoreKey));
}
