// The host opened on a store damaged in every way we know of: a byte of the list's key in its row, the
// index's page, journals of every kind, cut files. Whatever the damage, the first screen either lists every
// tournament or tells the user, what could not be read is kept as it was, and a save that says it worked
// is what the next start finds.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

#include "AppStart.h"
#include "editing/widgets/TournamentEditPanel.h"
#include "editing/widgets/TournamentSelectionPanel.h"
#include "localization/TextLocalization.h"
#include "model/LocalTournamentManager.h"
#include "model/Tournament.h"
#include "model/XmlSerializer.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Store.h"
#include "platform/store/StoreDatabase.h"
#include "platform/store/StoreTrials.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Zelvat::AppStart;
using namespace Zelvat::StoreTrials;
using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int StoredTournaments = 6;
const QString ListKey = u"zelvat_tournaments"_s;

// Where the damage is done. It also decides how Damage::at is read and which branch of Damaged
// builds the files.
enum class Kind { KeyInRow, ValueInRow, IndexPage, Journal, Truncated, Header };

struct Damage {
    const char* name;
    Kind kind;
    // A byte offset within the key, the value or the page; the journal's kind; the kept length in 1/16ths.
    int at;
};
// GoogleTest finds this by its name and prints a failing case by its label instead of its raw
// bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// The values of Damage::at for Kind::Journal. The enum is unscoped so that they convert to int in
// the table of cases.
enum JournalKind { OwnCutSave, OtherDatabases, EarlierSave, CutShort, Garbage };

// Names count from 1: the prefix "Friday" and a count of 6 give "Friday 1" to "Friday 6".
QString ListOf(const QString& prefix, int count) {
    TournamentList list;
    for (int i = 0; i < count; ++i) {
        auto tournament = std::make_shared<Tournament>(Tournament::CreateDefault());
        tournament->Name = prefix + u' ' + QString::number(i + 1);
        list.append(tournament);
    }
    return XmlSerializer::SerializeToXml(list);
}

// The file after each save: the list of six, then a changed one, as the host's saves leave it.
std::vector<QByteArray> Saves() {
    // By index: 0 is "Earlier", 1 is "Friday", 2 is "Saturday". Damaged takes 1 as the good store
    // and 2 as the save that came after it, so the order matters.
    std::vector<QByteArray> saves;
    for (const QString& prefix : {u"Earlier"_s, u"Friday"_s, u"Saturday"_s}) {
        Store::SetString(u"zelvat_settings"_s, XmlSerializer::SerializeToXml(Settings()));
        Store::SetString(ListKey, ListOf(prefix, StoredTournaments));
        EXPECT_TRUE(Store::Save().Succeeded());
        saves.push_back(ReadBytes(DataFolder::StoreFile()));
    }
    Store::Reload();
    // The files are removed once their bytes are in memory, so that the host later finds just what
    // the test writes.
    for (const QString& name : QDir(DataFolder::Path()).entryList(QDir::Files))
        QFile::remove(DataFolder::FilePath(name));
    return saves;
}

// XOR with a value other than zero is sure to change the byte: the key's first letter, z (0x7a),
// becomes a space (0x20). The offset must lie within the bytes; the caller's array is untouched,
// as this works on a copy.
QByteArray Flipped(QByteArray bytes, qsizetype offset) {
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5a);
    return bytes;
}

// The key's place in the table's row, away from the index's page.
qsizetype KeyInRow(const QByteArray& bytes, qsizetype indexPage) {
    // Pages are numbered from 1, hence the + 1: with pages of 4096 bytes, offset 8200 is in page
    // 3. The key's text stands in the index as well, so a match there is passed over. Gives -1
    // when there is no other match.
    for (qsizetype at = bytes.indexOf(ListKey.toUtf8()); at >= 0;
         at = bytes.indexOf(ListKey.toUtf8(), at + 1))
        if (at / StorePageSize + 1 != indexPage)
            return at;
    return -1;
}

// An empty journal means that no journal file is written beside the store.
struct Files {
    QByteArray store;
    QByteArray journal;
};

// Builds the bytes of one case in memory and writes nothing itself. Cases other than journals
// damage the "Friday" store; journal cases put a journal beside the intact "Saturday" store.
Files Damaged(const Damage& damage) {
    const std::vector<QByteArray> saves = Saves();
    const QByteArray& stored = saves[1];
    const qsizetype indexPage = IndexRootPage(stored);
    const qsizetype key = KeyInRow(stored, indexPage);
    switch (damage.kind) {
        case Kind::KeyInRow:
            return {Flipped(stored, key + damage.at), {}};
        case Kind::ValueInRow:
            // The value follows the key directly in the row, so offset 0 is its first byte, 18
            // bytes after the key's start. The key is plain ASCII, so its length in characters is
            // its length in bytes.
            return {Flipped(stored, key + ListKey.size() + damage.at), {}};
        case Kind::IndexPage:
            // The page number counts from 1, so page 3 starts after two whole pages.
            return {Flipped(stored, (indexPage - 1) * StorePageSize + damage.at), {}};
        case Kind::Truncated:
            // Keeps at/16 of the file: of 32768 bytes, 4 keeps 8192 and 14 keeps 28672, while 0
            // leaves an empty file.
            return {stored.left(stored.size() * damage.at / 16), {}};
        case Kind::Header:
            return {Flipped(stored, damage.at), {}};
        case Kind::Journal:
            break;
    }
    // The journal of a save from "Friday" to "Saturday" that was cut off. Beside the "Saturday"
    // file, it is what leads back to "Friday".
    const QByteArray own = JournalOfCutSave(stored, saves[2]);
    QByteArray random(own.size(), '\0');
    // A fixed sequence that starts 13, 151, 38, so a failing case can be repeated with the same
    // bytes.
    for (qsizetype i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + 13) % 251);
    switch (damage.at) {
        case OwnCutSave:
            return {saves[2], own};
        case OtherDatabases:
            // Made from a store of the same size filled with one letter, so its content matches
            // none of the saves.
            return {saves[2], JournalOfCutSave(QByteArray(stored.size(), 'o'), QByteArray())};
        case EarlierSave:
            // This journal belongs to the step from "Earlier" to "Friday", one save before the
            // file it lies beside.
            return {saves[2], JournalOfCutSave(saves[0], stored)};
        case CutShort:
            return {saves[2], own.left(own.size() - 1000)};
        default:
            return {saves[2], random};
    }
}

// Every file of the data folder whose bytes are these.
bool KeptSomewhere(const QByteArray& bytes) {
    // Compares content, not names, so a file counts whether it was moved aside or is still in its
    // place. Subfolders are not searched.
    QDirIterator files(DataFolder::Path(), QDir::Files);
    while (files.hasNext())
        if (ReadBytes(files.next()) == bytes)
            return true;
    return false;
}

// What the next start reads from the file.
StoreValues NextStartReads() {
    // Opens the file afresh instead of asking the running store, so a value held only in memory
    // cannot pass for a saved one.
    Store::Reload();
    return StoreDatabase::Open(DataFolder::StoreFile(), {}).values;
}

bool HasKeyStarting(const StoreValues& values, const QString& prefix) {
    return std::any_of(values.keyBegin(), values.keyEnd(),
                       [&](const QString& key) { return key.startsWith(prefix); });
}
}  // namespace

class StoreDamage : public testing::TestWithParam<Damage> {};

TEST_P(StoreDamage, TheFirstScreenListsEveryTournamentOrTellsAndNothingIsLost) {
    const Damage damage = GetParam();
    const Files files = Damaged(damage);
    // An empty store is expected from truncation alone; from another kind it would mean that the
    // case was not built.
    ASSERT_FALSE(files.store.isEmpty() && damage.kind != Kind::Truncated);
    WriteBytes(DataFolder::StoreFile(), files.store);
    // SQLite looks for a rollback journal under the database's own name with "-journal" added.
    if (!files.journal.isEmpty())
        WriteBytes(DataFolder::StoreFile() + u"-journal"_s, files.journal);
    Store::Reload();

    std::unique_ptr<MainWindow> window = StartedHost();
    const UIController& ui = *window->Controller();
    ASSERT_TRUE(ui.IsOpen(TournamentSelectionPanel::Name));
    const QString told = ShownMessage(ui);
    // Counted before anything is created, as the check after the save expects one more than this.
    const qint32 listed = TournamentManager::Instance()->NbTournaments();
    if (files.store.isEmpty()) {
        // What a host killed while it made its first store leaves: nothing was ever in it.
        EXPECT_EQ(listed, 0);
        EXPECT_EQ(told, QString());
        return;
    }
    // A shorter list is accepted as long as a message is on screen.
    EXPECT_TRUE(listed == StoredTournaments || !told.isEmpty())
        << "lost without a word: " << listed << " listed";
    if (damage.kind == Kind::Journal && damage.at == OwnCutSave) {
        EXPECT_EQ(told, QString()) << "the cut save is undone, nothing is damaged";
        EXPECT_EQ(listed, StoredTournaments);
    }
    // A file left byte for byte as it was needs no copy. The cut save is excepted because undoing
    // it rightly changes the file.
    const bool storeChanged = ReadBytes(DataFolder::StoreFile()) != files.store;
    if (storeChanged && !(damage.kind == Kind::Journal && damage.at == OwnCutSave)) {
        EXPECT_TRUE(KeptSomewhere(files.store)) << "the file as it was is kept";
        EXPECT_FALSE(told.isEmpty());
    }
    // Comparing with a journal kind is valid here because a journal is present in the journal
    // cases alone; in the others the same number is an offset or a length.
    const bool journalKept = !files.journal.isEmpty() && damage.at != OwnCutSave;
    if (journalKept) {
        EXPECT_TRUE(KeptSomewhere(files.journal)) << "the journal as it was is kept";
        EXPECT_FALSE(told.isEmpty());
    }
    const bool listKeptAside = told == TextLocalization::Get(u"StoredTournamentsUnreadable"_s);
    EXPECT_TRUE(SaveScreenshot(*window, u"store-damage-"_s + QString::fromLatin1(damage.name)));

    // New, "Fresh", Save: what says it was saved is what the next start reads.
    Dismiss(*window);
    // Answering one message can bring up the next that waits, so this goes on until none is left.
    while (!ShownMessage(ui).isEmpty())
        Dismiss(*window);
    Landscape<TournamentSelectionPanel>(*window)->OnCreateNewTournamentClicked();
    TournamentManager::Instance()->CurrentTournament()->Name = u"Fresh"_s;
    Landscape<TournamentEditPanel>(*window)->OnSaveTournamentClicked();
    const QString failure = ShownMessage(ui);
    const QString saved = ShownPassingNotice(*window);
    // Exactly one of the two texts must be there: both empty would be silence, and both filled
    // would contradict each other.
    ASSERT_NE(failure.isEmpty(), saved.isEmpty()) << "a save is always answered, one way";
    // A save that reports a failure is accepted; one that claims success is checked against the
    // file.
    if (saved == TextLocalization::Get(u"TournamentIsSaved"_s)) {
        const StoreValues next = NextStartReads();
        EXPECT_TRUE(next.value(ListKey).contains(u"<Name>Fresh</Name>"_s));
        // With all six listed the file must hold seven; if the list was unreadable and none was
        // listed, it must hold one.
        EXPECT_EQ(next.value(ListKey).count(u"<Tournament>"_s), listed + 1);
        if (listKeptAside) {
            // The unreadable list has to survive the new save under a key of its own, beside the
            // fresh list.
            EXPECT_TRUE(HasKeyStarting(next, ListKey + u"_unreadable_"_s));
        }
    }
    // Checked again because the save has run since: the damaged bytes must still be in some file,
    // so the save went elsewhere.
    if (storeChanged && !(damage.kind == Kind::Journal && damage.at == OwnCutSave)) {
        EXPECT_TRUE(KeptSomewhere(files.store)) << "no save wrote into the file that failed its check";
    }
    if (journalKept) {
        EXPECT_TRUE(KeptSomewhere(files.journal));
    }
}

namespace {
std::vector<Damage> Damages() {
    std::vector<Damage> damages;
    static const char* const keyBytes[] = {"KeyByte0",  "KeyByte1",  "KeyByte2",  "KeyByte3",  "KeyByte4",
                                           "KeyByte5",  "KeyByte6",  "KeyByte7",  "KeyByte8",  "KeyByte9",
                                           "KeyByte10", "KeyByte11", "KeyByte12", "KeyByte13", "KeyByte14",
                                           "KeyByte15", "KeyByte16", "KeyByte17"};
    // One case for each of the key's 18 bytes. The names are literals because Damage keeps just a
    // pointer to them.
    for (int i = 0; i < 18; ++i)
        damages.push_back({keyBytes[i], Kind::KeyInRow, i});
    for (const Damage& each : std::initializer_list<Damage>{
             {"ValueFirstByte", Kind::ValueInRow, 0},
             {"ValueXmlDeclaration", Kind::ValueInRow, 12},
             {"ValueInAName", Kind::ValueInRow, 400},
             {"IndexPageType", Kind::IndexPage, 0},
             {"IndexCellCount", Kind::IndexPage, 4},
             {"IndexCellPointer", Kind::IndexPage, 8},
             {"IndexKeyText", Kind::IndexPage, 4090},
             {"IndexRowid", Kind::IndexPage, 4095},
             {"JournalOwnCutSave", Kind::Journal, OwnCutSave},
             {"JournalOtherDatabases", Kind::Journal, OtherDatabases},
             {"JournalEarlierSave", Kind::Journal, EarlierSave},
             {"JournalCutShort", Kind::Journal, CutShort},
             {"JournalGarbage", Kind::Journal, Garbage},
             {"TruncatedToNothing", Kind::Truncated, 0},
             {"TruncatedToAQuarter", Kind::Truncated, 4},
             {"TruncatedToHalf", Kind::Truncated, 8},
             {"TruncatedByAnEighth", Kind::Truncated, 14},
             {"HeaderSignature", Kind::Header, 3},
             {"HeaderPageSize", Kind::Header, 16},
             {"HeaderApplicationId", Kind::Header, 70},
         })
        damages.push_back(each);
    return damages;
}
}  // namespace

// The labels become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(, StoreDamage, testing::ValuesIn(Damages()),
                         [](const auto& info) { return std::string(info.param.name); });
