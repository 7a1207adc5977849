#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <functional>
#include <iostream>
#include <vector>

#include "platform/store/DataFolder.h"
#include "platform/store/Store.h"
#include "platform/store/StoreDatabase.h"
#include "platform/store/StoreTrials.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Zelvat::StoreTrials;
using namespace Qt::Literals::StringLiterals;

namespace {

void RemoveDataFolderFiles() {
    QDir folder(DataFolder::Path());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(name);
    Store::Reload();
}

// The bytes of a store of ours holding a few values.
QByteArray OurStoreBytes() {
    RemoveDataFolderFiles();
    Store::SetString(u"zelvat_settings"_s, u"<Settings />"_s);
    Store::SetString(u"zelvat_tournaments"_s, QString(3000, u't'));
    EXPECT_TRUE(Store::Save().Succeeded());
    Store::Reload();
    const QByteArray bytes = ReadBytes(DataFolder::StoreFile());
    RemoveDataFolderFiles();
    return bytes;
}

QByteArray OtherProgramsDatabase() {
    const QString path = QDir(TestSupport::TemporaryHome()).filePath(u"other.sqlite"_s);
    // Made anew for each test that asks, whatever an earlier one left.
    QFile::remove(path);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
        database.setDatabaseName(path);
        EXPECT_TRUE(database.open());
        QSqlQuery query(database);
        EXPECT_TRUE(query.exec(u"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"_s));
        EXPECT_TRUE(query.exec(u"INSERT INTO notes (text) VALUES ('keep me')"_s));
    }
    QSqlDatabase::removeDatabase(u"other"_s);
    return ReadBytes(path);
}

QByteArray RandomBytes(qsizetype size) {
    QRandomGenerator random(20261224);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

QString Payload(qint64 generation) {
    return QString::number(generation).repeated(4000);
}

}  // namespace

// Each kind of damage is moved aside untouched, the app starts on a new empty store, the user is told once,
// and the earlier INI file is not imported over it.
TEST(StoreDatabase, ADamagedFileIsMovedAsideByteForByteAndANewStoreStarts) {
    const QByteArray ours = OurStoreBytes();
    ASSERT_GT(ours.size(), 8192);
    QByteArray damagedPage = ours;
    damagedPage.replace(4096, 64, QByteArray(64, '\xff'));
    const std::vector<std::pair<const char*, QByteArray>> damages{
        {"random bytes", RandomBytes(ours.size())},
        {"truncated", ours.left(ours.size() / 2)},
        {"zero-filled", QByteArray(ours.size(), '\0')},
        {"another program's database", OtherProgramsDatabase()},
        {"a text file", "[General]\nzelvat_settings=<Settings />\n"},
        {"a damaged page of ours", damagedPage},
    };
    for (const auto& [name, bytes] : damages) {
        SCOPED_TRACE(name);
        RemoveDataFolderFiles();
        WriteBytes(DataFolder::StoreFile(), bytes);
        WriteBytes(DataFolder::LegacyStoreFile(), "[General]\nzelvat_old=stale\n");

        EXPECT_FALSE(Store::HasKey(u"zelvat_old"_s));
        const std::optional<StoreOpeningProblem> problem = Store::TakeOpeningProblem();
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->kind, StoreOpeningProblem::Kind::DamagedFileMovedAside);
        EXPECT_TRUE(problem->path.startsWith(DataFolder::StoreFile() + u".damaged-"_s))
            << problem->path.toStdString();
        EXPECT_EQ(ReadBytes(problem->path), bytes);

        Store::SetString(u"zelvat_settings"_s, u"new"_s);
        EXPECT_TRUE(Store::Save().Succeeded());
        Store::Reload();
        EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"new"_s);
        EXPECT_FALSE(Store::TakeOpeningProblem().has_value()) << "told once";
        EXPECT_EQ(ReadBytes(problem->path), bytes);
    }
}

TEST(StoreDatabase, AnEarlierIniStoreIsImportedOnceAndLeftAsItWas) {
    const QString tournaments =
        u"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<ArrayOfTournament>\n  <Tournament>\n"
        u"    <Name>Fish &amp; chips; \"big\", 'blind'</Name>\n  </Tournament>\n</ArrayOfTournament>"_s;
    {
        QSettings ini(DataFolder::LegacyStoreFile(), QSettings::IniFormat);
        ini.setValue(u"zelvat_tournaments"_s, tournaments);
        ini.setValue(u"zelvat_settings"_s, u"<Settings />"_s);
    }
    const QByteArray iniBytes = ReadBytes(DataFolder::LegacyStoreFile());
    EXPECT_EQ(Store::GetString(u"zelvat_tournaments"_s), tournaments);
    EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"<Settings />"_s);
    EXPECT_FALSE(Store::TakeOpeningProblem().has_value());

    {
        QSettings ini(DataFolder::LegacyStoreFile(), QSettings::IniFormat);
        ini.setValue(u"zelvat_settings"_s, u"changed in the INI file later"_s);
    }
    const QByteArray changedIni = ReadBytes(DataFolder::LegacyStoreFile());
    Store::Reload();
    EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"<Settings />"_s) << "imported once only";
    EXPECT_EQ(Store::GetString(u"zelvat_tournaments"_s), tournaments);
    EXPECT_EQ(ReadBytes(DataFolder::LegacyStoreFile()), changedIni);
    EXPECT_NE(iniBytes, changedIni);
}

TEST(StoreDatabase, ADamagedIniStoreIsImportedAsFarAsItReadsAndStays) {
    const QByteArray damaged =
        "[General]\n"
        "zelvat_settings=<Settings>plain, with a comma</Settings>\n"
        "zelvat_tournaments=\"<ArrayOfTournament>&amp; never closed\n"
        "zelvat_other=kept\n"
        "[broken\n"
        "zelvat_after=\\x\xff\n";
    WriteBytes(DataFolder::LegacyStoreFile(), damaged);
    const QSettings ini(DataFolder::LegacyStoreFile(), QSettings::IniFormat);
    ASSERT_FALSE(ini.allKeys().isEmpty());
    EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"<Settings>plain, with a comma</Settings>"_s);
    for (const QString& key : ini.allKeys())
        EXPECT_TRUE(Store::HasKey(key)) << key.toStdString();
    EXPECT_EQ(ReadBytes(DataFolder::LegacyStoreFile()), damaged);
}

// A child saves two related values over and over and is killed at a random moment: every read-back is one
// whole commit, and the next start and save are not held up by what the killed process left.
TEST(StoreDatabase, AKillDuringSavesLeavesTheLastCommitWholeAndNoStall) {
    if (IsChild(u"saver"_s)) {
        // Saves until killed, or until the test that started it is gone or a minute has passed, so that
        // a test stopped from outside leaves nothing running.
        const pid_t parent = getppid();
        QElapsedTimer running;
        running.start();
        qint64 generation = Store::GetString(u"zelvat_generation"_s, u"0"_s).toLongLong();
        for (bool first = true; getppid() == parent && running.elapsed() < 60000; first = false) {
            ++generation;
            Store::SetString(u"zelvat_generation"_s, QString::number(generation));
            Store::SetString(u"zelvat_payload"_s, Payload(generation));
            if (!Store::Save().Succeeded())
                std::_Exit(3);
            if (first)
                std::cout << "saving" << std::endl;
        }
        std::_Exit(4);
    }
    const int kills = qEnvironmentVariableIntValue("ZELVAT_STORE_KILLS") > 0
                          ? qEnvironmentVariableIntValue("ZELVAT_STORE_KILLS")
                          : 25;
    int intact = 0;
    int journalsLeft = 0;
    std::vector<qint64> firstSaves;
    std::vector<qint64> plainSaves;
    qint64 lastGeneration = 0;
    for (int kill = 0; kill < kills; ++kill) {
        std::unique_ptr<QProcess> child(StartChild(u"saver"_s));
        // Past the first commit of this child, so that the kill lands among its saves.
        QByteArray output;
        while (!output.contains("saving") && child->waitForReadyRead(30000))
            output += child->readAllStandardOutput();
        ASSERT_TRUE(output.contains("saving"));
        QThread::usleep(QRandomGenerator::global()->bounded(30000));
        child->kill();
        ASSERT_TRUE(child->waitForFinished(10000));
        ASSERT_EQ(child->exitStatus(), QProcess::CrashExit) << "the child stopped saving by itself";
        if (QFile::exists(DataFolder::StoreFile() + u"-journal"_s))
            ++journalsLeft;

        Store::Reload();
        QElapsedTimer firstSave;
        firstSave.start();
        Store::SetString(u"zelvat_probe"_s, QString::number(kill));
        ASSERT_TRUE(Store::Save().Succeeded());
        firstSaves.push_back(firstSave.nsecsElapsed() / 1000);
        // The same save once more, for what a save costs on this disk without a kill before it.
        QElapsedTimer plainSave;
        plainSave.start();
        Store::SetString(u"zelvat_probe"_s, QString::number(-kill));
        ASSERT_TRUE(Store::Save().Succeeded());
        plainSaves.push_back(plainSave.nsecsElapsed() / 1000);

        EXPECT_FALSE(Store::TakeOpeningProblem().has_value());
        const qint64 generation = Store::GetString(u"zelvat_generation"_s).toLongLong();
        const bool whole = Store::GetString(u"zelvat_payload"_s) == Payload(generation);
        EXPECT_TRUE(whole) << "generation " << generation;
        EXPECT_GE(generation, lastGeneration);
        intact += whole ? 1 : 0;
        lastGeneration = generation;
    }
    std::sort(firstSaves.begin(), firstSaves.end());
    std::sort(plainSaves.begin(), plainSaves.end());
    std::cout << kills << " kills, " << intact << " intact read-backs, " << journalsLeft
              << " journals left by a kill; first save after a kill (open, check, commit): median "
              << firstSaves[firstSaves.size() / 2] << " us, slowest " << firstSaves.back()
              << " us; the save after it: median " << plainSaves[plainSaves.size() / 2] << " us, slowest "
              << plainSaves.back() << " us" << std::endl;
}

// On a full disk the save fails, the file keeps every byte it had, the values stay in memory, and the next
// save once there is room writes them.
TEST(StoreDatabase, AFullDiskRollsBackAndALaterSaveWritesWhatWasKept) {
    if (IsChild(u"full disk"_s)) {
        ASSERT_TRUE(Mount({u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=256k"_s, u"tmpfs"_s, DataFolder::Path()}));
        Store::Reload();
        Store::SetString(u"zelvat_settings"_s, u"old"_s);
        ASSERT_TRUE(Store::Save().Succeeded());
        const QByteArray before = ReadBytes(DataFolder::StoreFile());

        const QString fillerPath = DataFolder::FilePath(u"filler"_s);
        QFile filler(fillerPath);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {
        }
        filler.close();

        const QString large = QString(60000, u'n');
        Store::SetString(u"zelvat_settings"_s, large);
        const StoreSaveResult full = Store::Save();
        EXPECT_EQ(full.failure, StoreFailure::DiskFull) << full.detail.toStdString();
        EXPECT_EQ(ReadBytes(DataFolder::StoreFile()), before);
        EXPECT_EQ(StoreDatabase::Open(DataFolder::StoreFile(), {}).values.value(u"zelvat_settings"_s),
                  u"old"_s);
        EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), large);

        ASSERT_TRUE(QFile::remove(fillerPath));
        EXPECT_TRUE(Store::Save().Succeeded());
        Store::Reload();
        EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), large);
        return;
    }
    if (!CanUseMountNamespace())
        GTEST_SKIP()
            << "No private mount namespace here (unshare --mount is not permitted), so no small disk "
               "can be made to fill";
    EXPECT_EQ(RunInMountNamespace(u"full disk"_s), 0);
}

// A read-only data folder: what is stored still reads, every save says it failed, and nothing is lost.
TEST(StoreDatabase, AReadOnlyFolderReadsTheStoreAndFailsEverySave) {
    if (IsChild(u"read-only"_s)) {
        ASSERT_TRUE(Mount({u"-t"_s, u"tmpfs"_s, u"tmpfs"_s, DataFolder::Path()}));
        Store::Reload();
        Store::SetString(u"zelvat_settings"_s, u"stored"_s);
        ASSERT_TRUE(Store::Save().Succeeded());
        const QByteArray before = ReadBytes(DataFolder::StoreFile());
        ASSERT_TRUE(Mount({u"-o"_s, u"remount,ro"_s, DataFolder::Path()}));

        Store::Reload();
        EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"stored"_s);
        EXPECT_FALSE(Store::TakeOpeningProblem().has_value());
        Store::SetString(u"zelvat_settings"_s, u"changed"_s);
        const StoreSaveResult saved = Store::Save();
        EXPECT_EQ(saved.failure, StoreFailure::ReadOnly) << saved.detail.toStdString();
        EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"changed"_s);
        EXPECT_EQ(ReadBytes(DataFolder::StoreFile()), before);

        // A read-only folder without a store: nothing can be made, and the user is told so.
        ASSERT_TRUE(Mount({u"-t"_s, u"tmpfs"_s, u"-o"_s, u"ro"_s, u"tmpfs"_s, DataFolder::Path()}));
        Store::Reload();
        EXPECT_FALSE(Store::HasKey(u"zelvat_settings"_s));
        const std::optional<StoreOpeningProblem> problem = Store::TakeOpeningProblem();
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->kind, StoreOpeningProblem::Kind::CannotOpen);
        EXPECT_FALSE(Store::Save().Succeeded());
        return;
    }
    if (!CanUseMountNamespace())
        GTEST_SKIP() << "No private mount namespace here (unshare --mount is not permitted), so the data "
                        "folder cannot be made read-only for a user who may write anywhere";
    EXPECT_EQ(RunInMountNamespace(u"read-only"_s), 0);
}

namespace {

// A store of ours with a tournament list big enough for a page of its own, and the bytes it was left with.
QByteArray StoreWithList(const StoreValues& values) {
    RemoveDataFolderFiles();
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        Store::SetString(value.key(), value.value());
    EXPECT_TRUE(Store::Save().Succeeded());
    Store::Reload();
    const QByteArray bytes = ReadBytes(DataFolder::StoreFile());
    RemoveDataFolderFiles();
    return bytes;
}

qsizetype PageOf(qsizetype offset) {
    return offset / StorePageSize + 1;
}

// Where the key lies in the table's row and in its index entry, told apart by the index's page.
struct KeyPlaces {
    qsizetype inRow = -1;
    qsizetype inIndex = -1;
};
KeyPlaces PlacesOf(const QByteArray& bytes, const QByteArray& key, qsizetype indexPage) {
    KeyPlaces places;
    for (qsizetype at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + 1))
        (PageOf(at) == indexPage ? places.inIndex : places.inRow) = at;
    return places;
}

}  // namespace

// The quick check passes both: a row its index no longer finds, or an index entry that names no row. A save
// through that index used to write a second row and leave the first one, with every tournament, unread.
TEST(StoreDatabase, AStoreWithADamagedIndexIsSetAsideAndItsReadableRowsRecovered) {
    const StoreValues values{{u"zelvat_settings"_s, u"<Settings />"_s},
                             {u"zelvat_tournaments"_s, QString(5000, u't')},
                             {u"zelvat_x_players"_s, u"{\"version\":1}"_s}};
    const QByteArray ours = StoreWithList(values);
    const qsizetype indexPage = IndexRootPage(ours);
    ASSERT_GT(indexPage, 1);
    const KeyPlaces places = PlacesOf(ours, "zelvat_tournaments", indexPage);
    ASSERT_GE(places.inRow, 0);
    ASSERT_GE(places.inIndex, 0);
    struct Damage {
        const char* name;
        qsizetype offset;
    };
    for (const Damage& damage : {Damage{"a byte of the key in its row", places.inRow + 17},
                                 Damage{"the first byte of the key in its row", places.inRow},
                                 Damage{"a byte of the key in the index", places.inIndex + 8}}) {
        SCOPED_TRACE(damage.name);
        QByteArray damaged = ours;
        damaged[damage.offset] = static_cast<char>(damaged[damage.offset] ^ 0x01);
        RemoveDataFolderFiles();
        WriteBytes(DataFolder::StoreFile(), damaged);

        EXPECT_EQ(Store::GetString(u"zelvat_tournaments"_s), values.value(u"zelvat_tournaments"_s));
        EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"<Settings />"_s);
        EXPECT_EQ(Store::GetString(u"zelvat_x_players"_s), u"{\"version\":1}"_s);
        const std::optional<StoreOpeningProblem> problem = Store::TakeOpeningProblem();
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->kind, StoreOpeningProblem::Kind::DamagedFileMovedAside);
        EXPECT_GE(problem->recovered, 3);
        EXPECT_EQ(ReadBytes(problem->path), damaged);

        // What was recovered is in the new file; the damaged one is never written.
        Store::SetString(u"zelvat_settings"_s, u"changed"_s);
        EXPECT_TRUE(Store::Save().Succeeded());
        EXPECT_EQ(ReadBytes(problem->path), damaged);
        Store::Reload();
        EXPECT_FALSE(Store::TakeOpeningProblem().has_value());
        EXPECT_EQ(Store::GetString(u"zelvat_tournaments"_s), values.value(u"zelvat_tournaments"_s));
        EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"changed"_s);
    }
}

namespace {
// The file after each of three saves, one after the other.
std::vector<QByteArray> SavedStates(const std::vector<QString>& settings) {
    RemoveDataFolderFiles();
    std::vector<QByteArray> states;
    for (const QString& value : settings) {
        Store::SetString(u"zelvat_settings"_s, value);
        Store::SetString(u"zelvat_tournaments"_s, QString(5000, value.at(0)));
        EXPECT_TRUE(Store::Save().Succeeded());
        states.push_back(ReadBytes(DataFolder::StoreFile()));
    }
    RemoveDataFolderFiles();
    return states;
}

QByteArray WithSuperJournal(QByteArray journal) {
    const QByteArray name = "/tmp/zelvat-super-journal";
    journal.append(name);
    for (quint32 value : {static_cast<quint32>(name.size()), 0U}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            journal.append(static_cast<char>((value >> shift) & 0xff));
    }
    return journal + QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
}
}  // namespace

// SQLite plays a journal back into the file as it opens it, whoever's it is, and deletes it: the copy set
// aside afterwards was no longer the file as it was, and the journal was gone.
TEST(StoreDatabase, AJournalIsPlayedBackOnlyWhenItIsTheFilesOwnAndIsOtherwiseKeptAsideUnplayed) {
    const std::vector<QByteArray> states = SavedStates({u"older"_s, u"before"_s, u"after"_s});
    const QByteArray& after = states[2];
    const QByteArray own = JournalOfCutSave(states[1], after);
    QByteArray badChecksum = own;
    badChecksum[badChecksum.size() - 4 - 200] =
        static_cast<char>(badChecksum[badChecksum.size() - 4 - 200] ^ 0x10);
    const QByteArray other = OtherProgramsDatabase();
    struct JournalCase {
        const char* name;
        QByteArray journal;
        bool belongs;
    };
    const std::vector<JournalCase> journals{
        {"the file's own, of its cut save", own, true},
        {"another database's", JournalOfCutSave(other, QByteArray(other.size(), '\0')), false},
        {"an earlier save's of the same file", JournalOfCutSave(states[0], states[1]), false},
        {"cut short", own.left(own.size() - 100), false},
        {"a record whose checksum fails", badChecksum, false},
        {"one that names a second journal", WithSuperJournal(own), false},
        {"garbage", RandomBytes(own.size()), false},
        {"zeros", QByteArray(own.size(), '\0'), false},
    };
    for (const JournalCase& each : journals) {
        SCOPED_TRACE(each.name);
        RemoveDataFolderFiles();
        WriteBytes(DataFolder::StoreFile(), after);
        const QString journalPath = DataFolder::StoreFile() + u"-journal"_s;
        WriteBytes(journalPath, each.journal);

        const std::optional<StoreOpeningProblem> problem = Store::TakeOpeningProblem();
        EXPECT_FALSE(QFile::exists(journalPath));
        if (each.belongs) {
            EXPECT_FALSE(problem.has_value());
            EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"before"_s) << "the cut save is undone";
            EXPECT_EQ(QDir(DataFolder::Path()).entryList({u"*.opening-*"_s}), QStringList())
                << "the copy goes once the opening succeeded";
            continue;
        }
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->kind, StoreOpeningProblem::Kind::JournalMovedAside);
        EXPECT_TRUE(problem->path.startsWith(journalPath + u".not-ours-"_s)) << problem->path.toStdString();
        EXPECT_EQ(ReadBytes(problem->path), each.journal);
        EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"after"_s) << "nothing was played into the file";
        Store::SetString(u"zelvat_settings"_s, u"saved later"_s);
        EXPECT_TRUE(Store::Save().Succeeded());
        EXPECT_EQ(ReadBytes(problem->path), each.journal);
    }
}

// A lock held at the opening for longer than the wait used to leave the app unable to save for as long as it
// ran; reading the file late must not let what was set meanwhile write over what it holds unseen.
TEST(StoreDatabase, ALockAtTheOpeningIsTriedAgainAtEachSaveAndWhatTheFileHeldIsKept) {
    if (IsChild(u"lock holder"_s))
        return HoldLockUntilInputCloses();
    Store::SetString(u"zelvat_settings"_s, u"stored"_s);
    Store::SetString(u"zelvat_tournaments"_s, u"the stored list"_s);
    ASSERT_TRUE(Store::Save().Succeeded());
    Store::Reload();
    std::unique_ptr<QProcess> holder = StartLockHolder();

    const std::optional<StoreOpeningProblem> problem = Store::TakeOpeningProblem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->kind, StoreOpeningProblem::Kind::Locked);
    EXPECT_FALSE(Store::IsRead());
    EXPECT_FALSE(Store::HasKey(u"zelvat_tournaments"_s));
    Store::SetString(u"zelvat_settings"_s, u"changed meanwhile"_s);
    EXPECT_EQ(Store::Save().failure, StoreFailure::Busy) << "still locked: nothing is written";

    ReleaseLock(*holder);
    Store::SetString(u"zelvat_x_notes"_s, u"made meanwhile"_s);
    EXPECT_TRUE(Store::Save().Succeeded());
    EXPECT_TRUE(Store::IsRead());
    EXPECT_EQ(Store::GetString(u"zelvat_tournaments"_s), u"the stored list"_s);
    Store::Reload();
    EXPECT_FALSE(Store::TakeOpeningProblem().has_value());
    EXPECT_EQ(Store::GetString(u"zelvat_tournaments"_s), u"the stored list"_s);
    EXPECT_EQ(Store::GetString(u"zelvat_settings"_s), u"changed meanwhile"_s);
    EXPECT_EQ(Store::GetString(u"zelvat_x_notes"_s), u"made meanwhile"_s);
}
