/*
 * Checks the list of tournament ids marked as started, which lives as JSON under one store key.
 * The ids come from a local manager, so that deleting a tournament can be seen to take its mark
 * along. Damaged text under the key is replaced by an empty list when it is first read.
 */
#include "model/StartedTournaments.h"

#include <gtest/gtest.h>

#include "model/LocalTournamentManager.h"
#include "platform/log/LogCapture.h"
#include "platform/store/Store.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

TEST(StartedTournaments, MarksAreKeptApartAndGoWithTheirTournament) {
    LocalTournamentManager::Create();
    auto* local = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    const QString friday = *local->CreateNewTournament()->Id;
    const QString saturday = *local->CreateNewTournament()->Id;
    StartedTournaments::Mark(friday);
    StartedTournaments::Mark(saturday);
    StartedTournaments::Mark(saturday);
    EXPECT_TRUE(StartedTournaments::Has(friday));
    // Saturday was marked twice but is listed once, in the order of marking.
    EXPECT_EQ(Store::GetString(StartedTournaments::StoreKey),
              u"{\"ids\":[\"%1\",\"%2\"],\"version\":1}"_s.arg(friday, saturday));
    StartedTournaments::Forget(friday);
    EXPECT_FALSE(StartedTournaments::Has(friday));

    local->DeleteTournament(saturday);
    const QString sunday = *local->CreateNewTournament()->Id;
    StartedTournaments::Mark(sunday);
    // Read after another Mark, so this holds whether the delete itself or the next write drops the
    // old id.
    EXPECT_FALSE(StartedTournaments::Has(saturday)) << "a deleted tournament's mark goes";
    EXPECT_TRUE(StartedTournaments::Has(sunday));
}

TEST(StartedTournaments, AnUnreadableValueIsKeptAsideAndReadsAsNoMarks) {
    LogCapture log;
    int told = 0;
    for (const QString& stored : {u"{\"ids\": [\"a\""_s, u"[\"a\"]"_s, u"{\"version\": 1}"_s}) {
        Store::SetString(StartedTournaments::StoreKey, stored);
        EXPECT_FALSE(StartedTournaments::Has(u"a"_s)) << stored.toStdString();
        EXPECT_EQ(Store::GetString(StartedTournaments::StoreKey), u"{\"ids\":[],\"version\":1}"_s);
        // The log spans the whole loop, so the count must rise by exactly one per text: 1, 2, 3.
        EXPECT_EQ(log.Count(LogLevel::Error), ++told) << "kept aside, with a line naming where";
    }
}
