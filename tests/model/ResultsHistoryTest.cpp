/*
 * Checks that finished tournaments survive being stored and that their CSV export reads back
 * unchanged. One sample result serves both halves: it goes through the store and back, and through
 * the CSV writer and then CSVReader. Its texts hold commas, quotes, a formula and letters outside
 * ASCII, so faults in escaping or encoding show up.
 */
#include "model/ResultsHistory.h"

#include <gtest/gtest.h>

#include "localization/CSVReader.h"
#include "model/ResultsCsv.h"
#include "platform/store/Store.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {

// Amounts are in hundredths, and the three prizes, 57505 + 34495 + 23000, add up to the pool of
// 115000. The last player has no name, which must be kept as well.
TournamentResult FridayNight() {
    TournamentResult result;
    result.date = QDateTime(QDate(2026, 12, 25), QTime(23, 40), Qt::UTC);
    result.tournamentId = u"0c8e0d4e-5b2a-4d8e-9a53-6f1e2f3a4b5c"_s;
    result.name = u"Friday, \"the\" night — é"_s;
    result.entries = 23;
    result.reBuys = 4;
    result.addOns = 9;
    result.pool = 115000;
    result.currency = u"€"_s;
    result.standings = {
        {1, u"Ann"_s, 57505, 1, 1}, {2, u"=HYPERLINK(\"x\")"_s, 34495, 0, 1}, {3, QString(), 23000, 0, 0}};
    return result;
}

ResultsCsv::Captions Captions() {
    return {u"Date"_s, u"Tournament"_s, u"Entries"_s, u"Pool"_s,   u"Place"_s,
            u"Name"_s, u"Prize"_s,      u"Re-buys"_s, u"Add-ons"_s};
}

QList<QStringList> ReadBack(const QString& csv) {
    CSVReader reader(csv.toUtf8());
    QList<QStringList> records;
    // A null pointer marks the end of the text. Each record is copied before the next one is read.
    while (const QStringList* record = reader.ReadCSV())
        records.append(*record);
    return records;
}

}  // namespace

TEST(ResultsHistory, KeepsEveryResultThroughTheStore) {
    Store::SetString(ResultsHistory::StoreKey, QString());
    Store::Reload();
    EXPECT_TRUE(ResultsHistory::Load().isEmpty());
    TournamentResult second = FridayNight();
    second.name = u"Saturday"_s;
    second.standings.clear();
    ResultsHistory::Add(FridayNight());
    // The second result has no standings, so an empty list has to survive too, and results must
    // come back in the order they were added.
    ResultsHistory::Add(second);
    ASSERT_TRUE(Store::Save().Succeeded());
    Store::Reload();
    EXPECT_EQ(ResultsHistory::Load(), (QList<TournamentResult>{FridayNight(), second}));
}

TEST(ResultsHistory, TextThatDoesNotReadIsKeptAsideAndTheHistoryStartsAgain) {
    for (const QString& text :
         {u"{\"version\":1,\"results\":[{\"name\":1}]}"_s, u"not json"_s, u"{\"version\":2,\"results\":[]}"_s,
          u"{\"version\":1,\"results\":[{\"pool\":-1}]}"_s}) {
        Store::SetString(ResultsHistory::StoreKey, text);
        EXPECT_TRUE(ResultsHistory::Load().isEmpty()) << text.toStdString();
        // After the failed load, what is stored under the key must itself read as an empty
        // history, so the next load does not stumble over the same text.
        EXPECT_EQ(ResultsHistory::FromText(Store::GetString(ResultsHistory::StoreKey)),
                  QList<TournamentResult>{});
    }
}

TEST(ResultsCsv, ASpreadsheetReadsBackEveryFieldAsWritten) {
    const QList<QStringList> one = ReadBack(ResultsCsv::ForTournament(FridayNight(), Captions()));
    // One caption row and three standings; the captions that concern the whole tournament are left
    // out here.
    ASSERT_EQ(one.size(), 4);
    EXPECT_EQ(one[0], (QStringList{u"Place"_s, u"Name"_s, u"Prize"_s, u"Re-buys"_s, u"Add-ons"_s}));
    EXPECT_EQ(one[1], (QStringList{u"1"_s, u"Ann"_s, u"575.05"_s, u"1"_s, u"1"_s}));
    // A name that would be a formula stays text.
    EXPECT_EQ(one[2], (QStringList{u"2"_s, u"'=HYPERLINK(\"x\")"_s, u"344.95"_s, u"0"_s, u"1"_s}));
    EXPECT_EQ(one[3], (QStringList{u"3"_s, QString(), u"230.00"_s, u"0"_s, u"0"_s}));

    const QList<QStringList> all = ReadBack(ResultsCsv::ForAll({FridayNight(), FridayNight()}, Captions()));
    // One caption row and then a row for each standing of each result: 1 + 2 × 3 = 7. The
    // tournament's own columns are repeated on each row.
    ASSERT_EQ(all.size(), 7);
    EXPECT_EQ(all[1].mid(0, 5),
              (QStringList{u"2026-12-25T23:40:00Z"_s, FridayNight().name, u"23"_s, u"1150.00"_s, u"1"_s}));
}

TEST(ResultsCsv, FieldsAreQuotedOnlyWhereTheyMustBe) {
    const struct {
        QString text;
        QString field;
    } cases[] = {
        {u"Ann"_s, u"Ann"_s},
        {u"Smith, Ann"_s, u"\"Smith, Ann\""_s},
        {u"Ann \"Ace\""_s, u"\"Ann \"\"Ace\"\"\""_s},
        {u"two\nlines"_s, u"\"two\nlines\""_s},
        {u"-5"_s, u"'-5"_s},
        {u"@home"_s, u"'@home"_s},
        {QString(), QString()},
    };
    // A leading "-" or "@" gets an apostrophe so that a spreadsheet takes the field as text; that
    // alone does not call for quotes. A comma, a quote or a line break does, and quotes inside are
    // doubled.
    for (const auto& c : cases)
        EXPECT_EQ(ResultsCsv::Field(c.text), c.field) << c.text.toStdString();
    EXPECT_EQ(ResultsCsv::Amount(0), u"0.00"_s);
    // The part after the point is padded to two digits: 5 hundredths are 0.05, not 0.5.
    EXPECT_EQ(ResultsCsv::Amount(5), u"0.05"_s);
    EXPECT_EQ(ResultsCsv::Amount(123456789), u"1234567.89"_s);
}
