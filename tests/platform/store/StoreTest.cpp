#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "platform/log/LogCapture.h"
#include "platform/runtime/Guid.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Store.h"
#include "platform/store/StoreDatabase.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

// Quotes, semicolons and escaped ampersands in values and key names were read back cut or as lists by
// the INI store of earlier builds. Letters beyond Latin and beyond the first plane come back as they went.
TEST(Store, SavedValuesAreReadByAnotherProcessExactly) {
    const QString xml =
        u"<?xml version=\"1.0\"?>\n<Settings>\n  <a>é = 1; [x] &amp; \"q\", 'r' 日本 \U0001F0A1</a>\n</Settings>"_s;
    const QString quotedKey = u"zelvat_\"quoted\";key"_s;
    if (TestSupport::IsChildProcess()) {
        ASSERT_TRUE(Store::HasKey(u"zelvat_settings"_s));
        EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), xml);
        EXPECT_EQ(Store::GetString(quotedKey), u"v"_s);
        EXPECT_FALSE(Store::HasKey(u"zelvat_unsaved"_s));
        EXPECT_FALSE(Store::TakeOpeningProblem().has_value());
        return;
    }
    EXPECT_FALSE(Store::HasKey(u"zelvat_settings"_s));
    EXPECT_EQ(Store::GetString(u"zelvat_settings"_s, u"none"_s), u"none"_s);
    Store::SetString(u"zelvat_settings"_s, xml);
    Store::SetString(quotedKey, u"v"_s);
    EXPECT_TRUE(Store::Save().Succeeded());
    EXPECT_TRUE(QFile::exists(DataFolder::StoreFile()));
    EXPECT_TRUE(DataFolder::StoreFile().endsWith(u"/zelvat.db"_s));
    EXPECT_EQ(TestSupport::RunCurrentTestInChildProcess(), 0);
}

// A null text went to the table as SQL NULL, which it refuses: that save failed, and every later one with it.
TEST(Store, ANullTextIsStoredAsEmptyAndLaterSavesStillWork) {
    Store::SetString(u"zelvat_x_nothing"_s, QString());
    ASSERT_TRUE(Store::Save().Succeeded());
    Store::SetString(u"zelvat_settings"_s, u"<Settings />"_s);
    ASSERT_TRUE(Store::Save().Succeeded());
    Store::Reload();
    EXPECT_TRUE(Store::HasKey(u"zelvat_x_nothing"_s));
    EXPECT_EQ(Store::GetString(u"zelvat_x_nothing"_s, u"default"_s), QString());
    EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"<Settings />"_s);
}

TEST(Store, AStoreThatCannotBeOpenedFailsEverySaveAndKeepsTheValuesInMemory) {
    qputenv("ZELVAT_STORE_FILE", "/proc/zelvat-cannot-write/store.db");
    Store::Reload();
    LogCapture log;
    Store::SetString(u"zelvat_settings"_s, u"x"_s);
    const std::optional<StoreOpeningProblem> problem = Store::TakeOpeningProblem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->kind, StoreOpeningProblem::Kind::CannotOpen);
    EXPECT_FALSE(Store::TakeOpeningProblem().has_value()) << "told once";
    const StoreSaveResult saved = Store::Save();
    EXPECT_EQ(saved.failure, StoreFailure::Unavailable);
    EXPECT_GE(log.Count(LogLevel::Error), 2) << "the opening and the save";
    EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"x"_s);
}

// A store file removed while the app ran came back holding only the values changed since.
TEST(Store, AStoreFileRemovedWhileTheAppRunsIsWrittenAgainWhole) {
    Store::SetString(u"zelvat_settings"_s, u"kept"_s);
    ASSERT_TRUE(Store::Save().Succeeded());
    ASSERT_TRUE(QFile::remove(DataFolder::StoreFile()));
    EXPECT_TRUE(Store::Save().Succeeded());
    Store::Reload();
    EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"kept"_s);
}

// A value long enough to be left undecoded at the opening comes back as it went, also from a file written
// anew, after the old one went away, before anything asked for the value.
TEST(Store, ALongValueLeftUndecodedAtTheOpeningIsKeptExactly) {
    const QString longValue = u"é日\U0001F0A1 x"_s.repeated(StoreDatabase::LargeValueBytes / 4);
    Store::SetString(u"zelvat_tournaments"_s, longValue);
    ASSERT_TRUE(Store::Save().Succeeded());
    Store::Reload();
    EXPECT_TRUE(Store::HasKey(u"zelvat_tournaments"_s));
    ASSERT_TRUE(QFile::remove(DataFolder::StoreFile()));
    ASSERT_TRUE(Store::Save().Succeeded());
    Store::Reload();
    EXPECT_EQ(Store::GetString(u"zelvat_tournaments"_s), longValue);
}

// Start-up opens the store on a worker: what the app then reads, and what it is told of the opening, are
// those of an opening in place, and a save after it reaches the file.
TEST(Store, AStoreOpenedAheadOnAWorkerReadsAndTellsAsOneOpenedInPlace) {
    Store::SetString(u"zelvat_settings"_s, u"before"_s);
    ASSERT_TRUE(Store::Save().Succeeded());
    Store::Reload();
    Store::BeginOpening();
    EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"before"_s);
    EXPECT_FALSE(Store::TakeOpeningProblem().has_value());
    Store::SetString(u"zelvat_settings"_s, u"after"_s);
    ASSERT_TRUE(Store::Save().Succeeded());
    Store::Reload();
    EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"after"_s);

    QFile damaged(DataFolder::StoreFile());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    Store::Reload();
    LogCapture log;
    Store::BeginOpening();
    const std::optional<StoreOpeningProblem> problem = Store::TakeOpeningProblem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->kind, StoreOpeningProblem::Kind::DamagedFileMovedAside);
    EXPECT_FALSE(Store::HasKey(u"zelvat_settings"_s));
    EXPECT_GE(log.Count(LogLevel::Error), 1) << "the worker's log line is kept";

    // Dropped while still under way, an opening ends before the next one may touch the file.
    Store::Reload();
    Store::BeginOpening();
    Store::Reload();
    EXPECT_FALSE(Store::TakeOpeningProblem().has_value());
}

TEST(Guid, IsLowerCaseHyphenatedAndNew) {
    const QString first = Guid::NewGuid();
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(first, first.toLower());
    EXPECT_EQ(first.count(u'-'), 4);
    EXPECT_NE(first, Guid::NewGuid());
}
