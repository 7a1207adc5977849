/*
 * Exercises the locally stored tournament list: editing it in memory, saving and loading it, and
 * recovering when the stored text is unreadable, too large or locked by another process. The tests
 * share one installed manager per process through Manager(), and their counts assume that it and
 * the store start out empty. Where data must outlive the process, a test runs itself again as a
 * child and checks the store from there. The later tests cover the listing, a short record of Ids
 * and names that stands in for the list until the full text is read, in place or on a worker.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lan/viewer/NetworkTournamentManager.h"
#include "model/LocalTournamentManager.h"
#include "model/RecordLimits.h"
#include "model/TournamentListing.h"
#include "model/XmlSerializer.h"
#include "platform/log/LogCapture.h"
#include "platform/store/Store.h"
#include "platform/store/StoreTrials.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString TournamentsKey = u"zelvat_tournaments"_s;

// Create does nothing when a source is already installed, so this can be called repeatedly and
// gives the same manager. The cast fails if nothing or another kind of source is installed;
// throwing then keeps a null reference from being returned.
LocalTournamentManager& Manager() {
    LocalTournamentManager::Create();
    auto* manager = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    if (!manager)
        throw std::logic_error("another source is installed");
    return *manager;
}

// Goes through NbTournaments and GetTournamentName, so after a load that left the details for
// later, calling this makes the manager read the stored text. Listed below is the counterpart that
// does not.
QStringList Names(const LocalTournamentManager& manager) {
    QStringList names;
    for (qint32 i = 0; i < manager.NbTournaments(); ++i)
        names.append(manager.GetTournamentName(i).value_or(u"(none)"_s));
    return names;
}

// Three tournaments A, B, C, the first two sharing one Id.
class TournamentsWithADuplicateId : public ::testing::Test {
protected:
    void SetUp() override {
        for (const QString& name : {u"A"_s, u"B"_s, u"C"_s})
            manager.CreateNewTournament()->Name = name;
        // A's Id is copied onto B, so a lookup by this Id has two candidates and the tests can
        // tell which one was taken. C was made last and is therefore the current tournament when a
        // test begins.
        shared = *manager.GetTournament(0)->Id;
        manager.GetTournament(1)->Id = shared;
    }
    LocalTournamentManager& manager = Manager();
    QString shared;
};

}  // namespace

TEST(LocalTournamentManager, TheFirstSourceInstalledStays) {
    // Holds only if nothing in this process has installed a source yet, so Manager() must not be
    // called before this line.
    EXPECT_EQ(TournamentManager::Instance(), nullptr);
    LocalTournamentManager::Create();
    TournamentManager* first = TournamentManager::Instance();
    ASSERT_NE(first, nullptr);
    LocalTournamentManager::Create();
    NetworkTournamentManager::Create();
    EXPECT_EQ(TournamentManager::Instance(), first);
    EXPECT_NE(dynamic_cast<LocalTournamentManager*>(first), nullptr);
}

TEST(LocalTournamentManager, WithNothingStoredTheListIsEmptyAndSavesAsAnEmptyRoot) {
    LocalTournamentManager& manager = Manager();
    EXPECT_FALSE(manager.LoadTournaments().KeptAside());
    EXPECT_EQ(manager.NbTournaments(), 0);
    EXPECT_EQ(manager.CurrentTournament(), nullptr);
    EXPECT_TRUE(manager.SaveTournaments().Succeeded());
    EXPECT_EQ(Store::GetString(TournamentsKey), XmlSerializer::SerializeToXml(TournamentList{}));
    EXPECT_TRUE(Store::GetString(TournamentsKey).endsWith(u"XMLSchema\" />"_s));
}

TEST(LocalTournamentManager, SavedTournamentsLoadInTheSameOrderWithTheirIds) {
    LocalTournamentManager& manager = Manager();
    // The child starts with an empty memory, so what it sees can only have come from the store.
    // The parent skips this branch, saves the list and then starts the child.
    if (TestSupport::IsChildProcess()) {
        EXPECT_EQ(manager.LoadTournaments().KeptAside(), false);
        EXPECT_EQ(Names(manager), (QStringList{u"One"_s, u"Two"_s, u"Three"_s}));
        QStringList ids;
        for (qint32 i = 0; i < manager.NbTournaments(); ++i)
            ids.append(*manager.GetTournament(i)->Id);
        EXPECT_EQ(ids.join(u' '), qEnvironmentVariable("ZELVAT_TEST_IDS"));
        EXPECT_EQ(manager.GetTournament(1)->NbEntries, 12);
        return;
    }
    QStringList ids;
    for (const QString& name : {u"One"_s, u"Two"_s, u"Three"_s}) {
        const auto tournament = manager.CreateNewTournament();
        tournament->Name = name;
        ids.append(*tournament->Id);
    }
    manager.GetTournament(1)->NbEntries = 12;  // changed in place, as the clock does
    EXPECT_TRUE(manager.SaveTournaments().Succeeded());
    // The Ids are made afresh on each run, so the child cannot know them beforehand; the variable
    // must be set before the child starts in order to be inherited.
    qputenv("ZELVAT_TEST_IDS", ids.join(u' ').toUtf8());
    // The child's failed expectations reach the parent only as a nonzero exit code.
    EXPECT_EQ(TestSupport::RunCurrentTestInChildProcess(), 0);
}

TEST(LocalTournamentManager, CreatingAppendsAndMakesCurrentWithoutSaving) {
    LocalTournamentManager& manager = Manager();
    const auto first = manager.CreateNewTournament();
    const auto second = manager.CreateNewTournament();
    EXPECT_EQ(manager.NbTournaments(), 2);
    EXPECT_EQ(manager.GetTournament(0), first);
    EXPECT_EQ(manager.CurrentTournament(), second);
    EXPECT_EQ(second->LevelCount(), 21);
    // Creating changes memory only: the key does not exist in the store until SaveTournaments is
    // called.
    EXPECT_FALSE(Store::HasKey(TournamentsKey));
    EXPECT_THROW(manager.GetTournament(2), std::out_of_range);
    EXPECT_THROW(manager.GetTournamentName(-1), std::out_of_range);
}

TEST_F(TournamentsWithADuplicateId, ChoosingActsOnTheFirstWithTheId) {
    manager.ChangeCurrentTournament(shared);
    EXPECT_EQ(manager.CurrentTournament(), manager.GetTournament(0));
    // An unknown Id is ignored rather than clearing the choice, so the first tournament stays
    // current.
    manager.ChangeCurrentTournament(u"not-there"_s);
    EXPECT_EQ(manager.CurrentTournament(), manager.GetTournament(0));
    manager.ChangeCurrentTournament(shared.toUpper());
    EXPECT_EQ(manager.CurrentTournament(), manager.GetTournament(0));
}

TEST_F(TournamentsWithADuplicateId, CopyingActsOnTheFirstWithTheId) {
    manager.GetTournament(0)->NbPlayers = 4;
    // The copy goes to the end of the list, not beside its source, and becomes current. It keeps
    // the name but gets an Id of its own, and the player count of 4 set above starts again at 0.
    const auto copy = manager.DuplicateTournament(shared);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Names(manager), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"A"_s}));
    EXPECT_EQ(manager.GetTournament(3), copy);
    EXPECT_EQ(manager.CurrentTournament(), copy);
    EXPECT_NE(copy->Id, shared);
    EXPECT_EQ(copy->Id->size(), 36);
    EXPECT_EQ(copy->NbPlayers, 0);

    const auto current = manager.CurrentTournament();
    // With no match nothing is added and the current tournament stays, so a caller has to check
    // for null.
    EXPECT_EQ(manager.DuplicateTournament(u"not-there"_s), nullptr);
    EXPECT_EQ(manager.CurrentTournament(), current);
    EXPECT_EQ(manager.NbTournaments(), 4);
}

TEST_F(TournamentsWithADuplicateId, DeletingActsOnTheFirstWithTheIdAndClearsTheCurrentOnlyWhenItGoes) {
    const auto c = manager.GetTournament(2);
    EXPECT_EQ(manager.CurrentTournament(), c);
    // Only A goes, although B has the same Id. C moves from index 2 to 1 and stays current, which
    // shows that the current tournament is followed as an object and not by its position.
    manager.DeleteTournament(shared);
    EXPECT_EQ(Names(manager), (QStringList{u"B"_s, u"C"_s}));
    EXPECT_EQ(manager.CurrentTournament(), c);

    manager.DeleteTournament(u"not-there"_s);
    EXPECT_EQ(manager.NbTournaments(), 2);
    // The local pointer c shares ownership, so the Id passed by this call stays valid while the
    // list lets go of the tournament.
    manager.DeleteTournament(*c->Id);
    EXPECT_EQ(Names(manager), QStringList{u"B"_s});
    EXPECT_EQ(manager.CurrentTournament(), nullptr);
}

TEST(LocalTournamentManager, LoadingReplacesTheListButNotTheCurrentTournament) {
    LocalTournamentManager& manager = Manager();
    manager.CreateNewTournament()->Name = u"Saved"_s;
    EXPECT_TRUE(manager.SaveTournaments().Succeeded());
    // Never saved, so the load below drops it from the list. It remains the current tournament all
    // the same, and the current one may therefore be missing from the list until another is
    // chosen.
    const auto unsaved = manager.CreateNewTournament();
    EXPECT_FALSE(manager.LoadTournaments().KeptAside());
    EXPECT_EQ(Names(manager), QStringList{u"Saved"_s});
    EXPECT_EQ(manager.CurrentTournament(), unsaved);
    manager.ChangeCurrentTournament(*manager.GetTournament(0)->Id);
    EXPECT_EQ(manager.CurrentTournament(), manager.GetTournament(0));
}

// A load of an unchanged stored list takes the tournaments from a copy kept at the last load or save,
// not from the text: edits made in place since, saved or not, must not reach that copy.
TEST(LocalTournamentManager, ReloadingTheUnchangedStoreUndoesEditsMadeSinceTheLastLoadOrSave) {
    LocalTournamentManager& manager = Manager();
    // Changes a plain field and a value inside the nested level list, so a kept copy that still
    // shared its levels with the live tournament would be caught.
    const auto edit = [&manager](const QString& name, qint32 smallBlind) {
        manager.GetTournament(0)->Name = name;
        (*manager.GetTournament(0)->Levels)[0].SmallBlind = smallBlind;
    };
    const auto expectFirst = [&manager](const QString& name, qint32 smallBlind) {
        EXPECT_FALSE(manager.LoadTournaments().KeptAside());
        ASSERT_EQ(manager.NbTournaments(), 1);
        EXPECT_EQ(manager.GetTournament(0)->Name, name);
        EXPECT_EQ(manager.GetTournament(0)->Levels->at(0).SmallBlind, smallBlind);
    };
    manager.CreateNewTournament()->Name = u"Friday"_s;
    const qint32 smallBlind = manager.GetTournament(0)->Levels->at(0).SmallBlind;
    ASSERT_TRUE(manager.SaveTournaments().Succeeded());
    // The three rounds differ in where the kept copy came from. Here it was made by a save, next
    // by a second save that replaces the first, and last by nothing newer than a load, whose
    // tournaments must be separate from the copy as well. In the second round the blind goes to
    // +10, is saved, goes to +15, and the load brings back +10.
    edit(u"Unsaved"_s, smallBlind + 5);
    expectFirst(u"Friday"_s, smallBlind);

    edit(u"Saved"_s, smallBlind + 10);
    ASSERT_TRUE(manager.SaveTournaments().Succeeded());
    edit(u"Unsaved again"_s, smallBlind + 15);
    expectFirst(u"Saved"_s, smallBlind + 10);

    edit(u"Unsaved once more"_s, smallBlind + 20);
    expectFirst(u"Saved"_s, smallBlind + 10);
}

// An unreadable stored list used to escape from the load, leaving the panel without its list, and the
// next save overwrote every tournament the user had.
TEST(LocalTournamentManager, UnreadableStoredTextIsKeptAsideAndNothingIsLost) {
    const QString first = u"<ArrayOfTournament><Tournament><NbEntries>x</NbEntries>"_s;
    const QString second = u"not a list at all"_s;
    // The child checks what is left after a real restart: both unreadable texts under their own
    // keys, and a list that holds only the tournament saved after them.
    if (TestSupport::IsChildProcess()) {
        EXPECT_EQ(Store::GetString(qEnvironmentVariable("ZELVAT_TEST_FIRST_KEY")), first);
        EXPECT_EQ(Store::GetString(qEnvironmentVariable("ZELVAT_TEST_SECOND_KEY")), second);
        LocalTournamentManager& manager = Manager();
        EXPECT_FALSE(manager.LoadTournaments().KeptAside());
        EXPECT_EQ(Names(manager), QStringList{u"Fresh"_s});
        return;
    }
    LocalTournamentManager& manager = Manager();
    manager.CreateNewTournament()->Name = u"In memory"_s;
    Store::SetString(TournamentsKey, first);
    // Saving the store puts the unreadable text where a later process would find it, not just in
    // this one's memory.
    EXPECT_TRUE(Store::Save().Succeeded());

    LogCapture log;
    const StoreLoadOutcome outcome = manager.LoadTournaments();
    ASSERT_TRUE(outcome.KeptAside());
    const QString firstKey = *outcome.keptAsideKey;
    EXPECT_TRUE(firstKey.startsWith(u"zelvat_tournaments_unreadable_"_s));
    // The tournament held in memory is gone from the list too: a load that keeps the text aside
    // still replaces the list, here with an empty one.
    EXPECT_EQ(manager.NbTournaments(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Entries().first().text.contains(firstKey));
    EXPECT_FALSE(manager.LoadTournaments().KeptAside());  // the next opening finds a readable list

    Store::SetString(TournamentsKey, second);
    const StoreLoadOutcome again = manager.LoadTournaments();
    ASSERT_TRUE(again.KeptAside());
    // A second unreadable text must get a new key; reusing the first would overwrite the text
    // already kept there.
    EXPECT_NE(*again.keptAsideKey, firstKey);
    qputenv("ZELVAT_TEST_FIRST_KEY", firstKey.toUtf8());
    qputenv("ZELVAT_TEST_SECOND_KEY", again.keptAsideKey->toUtf8());

    manager.CreateNewTournament()->Name = u"Fresh"_s;
    EXPECT_TRUE(manager.SaveTournaments().Succeeded());
    EXPECT_EQ(TestSupport::RunCurrentTestInChildProcess(), 0);
}

// A million levels took half a minute to save and a 50 MB name blanked the window: such a record is not
// loaded, its text is kept aside whole, and the tournaments beside it still load.
TEST(LocalTournamentManager, StoredTournamentsBeyondTheLimitsAreKeptAsideAndTheOthersLoad) {
    const std::vector<std::pair<const char*, std::function<void(Tournament&, qint32)>>> sizes{
        {"levels", [](Tournament& t, qint32 n) { t.Levels = QList<TournamentLevel>(n); }},
        {"paid places", [](Tournament& t, qint32 n) { t.PayOutPercentages = QList<float>(n, 1.0F); }},
        {"name", [](Tournament& t, qint32 n) { t.Name = QString(n, u'n'); }},
        {"id", [](Tournament& t, qint32 n) { t.Id = QString(n, u'i'); }},
    };
    LocalTournamentManager& manager = Manager();
    for (const auto& [what, resize] : sizes) {
        // The limit itself is still accepted: 1000 loads in full and 1001 is the first size
        // refused, for each of the four fields.
        for (const qint32 size : {1000, 1001}) {
            SCOPED_TRACE(std::string(what) + " " + std::to_string(size));
            TournamentList list;
            for (const QString& name : {u"A"_s, u"X"_s, u"B"_s}) {
                list.append(std::make_shared<Tournament>(Tournament::CreateDefault()));
                list.last()->Name = name;
            }
            // The oversized tournament sits in the middle, so the check below shows that reading
            // goes on past it and that A and B keep their order.
            resize(*list[1], size);
            const QString xml = XmlSerializer::SerializeToXml(list);
            Store::SetString(TournamentsKey, xml);

            const StoreLoadOutcome outcome = manager.LoadTournaments();
            if (size == 1000) {
                EXPECT_FALSE(outcome.KeptAside());
                EXPECT_EQ(manager.NbTournaments(), 3);
                continue;
            }
            ASSERT_TRUE(outcome.KeptAside());
            EXPECT_TRUE(outcome.beyondLimits);
            EXPECT_EQ(Names(manager), (QStringList{u"A"_s, u"B"_s}));
            // The text is kept whole, with A and B in it as well, not just the tournament that was
            // left out.
            EXPECT_EQ(Store::GetString(*outcome.keptAsideKey), xml);
            EXPECT_FALSE(manager.LoadTournaments().KeptAside())
                << "the list left behind is within the limits";
        }
    }
}

// The list loaded empty while another program held the store: the tournament made then used to be saved as
// the whole list, over the six the file held.
TEST(LocalTournamentManager, ATournamentMadeWhileTheStoreWasLockedJoinsTheStoredOnes) {
    // This must come first: the process started by StartLockHolder runs this same test, and it has
    // to hold the lock instead of going through the steps below.
    if (StoreTrials::IsChild(u"lock holder"_s))
        return StoreTrials::HoldLockUntilInputCloses();
    LocalTournamentManager& manager = Manager();
    for (const QString& name : {u"Stored 1"_s, u"Stored 2"_s})
        manager.CreateNewTournament()->Name = name;
    // The deletions that follow are never saved, so the store still holds both tournaments while
    // the list in memory is empty.
    ASSERT_TRUE(manager.SaveTournaments().Succeeded());
    // As at a start: nothing in memory.
    while (manager.NbTournaments() > 0)
        manager.DeleteTournament(manager.GetTournament(0)->Id.value_or(QString{}));
    Store::Reload();
    std::unique_ptr<QProcess> holder = StoreTrials::StartLockHolder();

    manager.LoadTournaments();
    EXPECT_EQ(manager.NbTournaments(), 0);
    manager.CreateNewTournament()->Name = u"Made meanwhile"_s;
    // The failed save must leave the new tournament in memory, since the save after the release is
    // the one that stores it.
    EXPECT_EQ(manager.SaveTournaments().failure, StoreFailure::Busy);
    StoreTrials::ReleaseLock(*holder);
    ASSERT_TRUE(manager.SaveTournaments().Succeeded());
    // The stored tournaments come first and the new one is added after them. Reloading below
    // confirms that this joined list was stored and not only shown.
    EXPECT_EQ(Names(manager), QStringList({u"Stored 1"_s, u"Stored 2"_s, u"Made meanwhile"_s}));
    EXPECT_EQ(manager.CurrentTournament()->Name, u"Made meanwhile"_s);

    Store::Reload();
    manager.LoadTournaments();
    EXPECT_EQ(Names(manager), QStringList({u"Stored 1"_s, u"Stored 2"_s, u"Made meanwhile"_s}));
}

namespace {
// A missing name is passed on as missing and not as an empty text, so the tests can check that the
// two stay apart. Ids are those CreateDefault gives.
TournamentList NamedList(const QList<std::optional<QString>>& names) {
    TournamentList list;
    for (const std::optional<QString>& name : names) {
        list.append(std::make_shared<Tournament>(Tournament::CreateDefault()));
        list.last()->Name = name;
    }
    return list;
}

// The text and its listing in the store, as a save leaves them, behind the back of a manager that has
// neither loaded nor saved: as at a start.
void StoreWithListing(const TournamentList& listed, const QString& text) {
    Store::SetString(TournamentsKey, text);
    TournamentListing::Write(listed, text);
}

// Uses only the Listed calls, which the listing alone can answer. ListedId gives an empty string
// for a missing Id, turned back into no value here so that the result compares equal to EntriesOf.
QList<TournamentListing::Entry> Listed(const LocalTournamentManager& manager) {
    QList<TournamentListing::Entry> entries;
    for (qint32 i = 0; i < manager.ListedCount(); ++i) {
        const QString id = manager.ListedId(i);
        entries.append({id.isEmpty() ? std::nullopt : std::optional(id), manager.ListedName(i)});
    }
    return entries;
}

// The stored listing, where it was written for this text.
std::optional<QList<TournamentListing::Entry>> ListingFor(const QString& text) {
    // Having a listing is not enough: one written for another text counts as none.
    const std::optional<TournamentListing::Listing> listing = TournamentListing::Read();
    if (!listing || !TournamentListing::WrittenFor(*listing, text))
        return std::nullopt;
    return listing->entries;
}

QList<TournamentListing::Entry> EntriesOf(const TournamentList& list) {
    QList<TournamentListing::Entry> entries;
    for (const auto& tournament : list)
        entries.append({tournament->Id, tournament->Name});
    return entries;
}

// Needs the tournaments themselves, so it makes the manager read whatever was left for later.
// Comparing the serialized text then covers every stored field at once.
QString TextOfTheList(const LocalTournamentManager& manager) {
    TournamentList list;
    for (qint32 i = 0; i < manager.NbTournaments(); ++i)
        list.append(manager.GetTournament(i));
    return XmlSerializer::SerializeToXml(list);
}
}  // namespace

// The list shows from its listing before the stored text is read; whatever needs more reads it, and the
// list is then exactly what a full load gives.
TEST(LocalTournamentManager, AListingStandsForTheListUntilMoreIsNeeded) {
    const TournamentList list = NamedList({u"Friday"_s, std::nullopt, u"Deep \"stack\" & <more>"_s});
    // The second tournament has neither name nor Id, and the third name holds characters that need
    // escaping, so both the listing and the text must carry the awkward cases through.
    list[1]->Id.reset();
    const QString text = XmlSerializer::SerializeToXml(list);
    StoreWithListing(list, text);
    LocalTournamentManager& manager = Manager();
    EXPECT_FALSE(manager.LoadTournaments(LocalTournamentManager::Details::WhenNeeded).KeptAside());
    // Starts the reading without waiting for it. The listed entries must be the same whether or
    // not it has finished when they are asked for.
    manager.BeginReadingLeftDetails();
    EXPECT_EQ(Listed(manager), EntriesOf(list));
    EXPECT_EQ(TextOfTheList(manager), text) << "every detail, once asked for";
    EXPECT_EQ(Listed(manager), EntriesOf(list));
    EXPECT_FALSE(manager.ReadLeftDetails().KeptAside());

    // A save writes the listing of what it stores.
    manager.GetTournament(0)->Name = u"Saturday"_s;
    ASSERT_TRUE(manager.SaveTournaments().Succeeded());
    EXPECT_EQ(ListingFor(Store::GetString(TournamentsKey)).value_or(QList<TournamentListing::Entry>{}),
              Listed(manager));
}

// The text changed by another writer since its listing, even keeping its length: the listing stands only
// until the text is read, and the list is then what the text holds, with a listing of its own written.
TEST(LocalTournamentManager, AListingOfAnotherTextGivesWayToTheTextOnceRead) {
    const TournamentList stored = NamedList({u"Friday"_s, u"Sunday"_s});
    TournamentList older = NamedList({u"Friday"_s, u"Monday"_s});
    // With equal Ids, and "Sunday" as long as "Monday", the two texts have the same length, so a
    // comparison of lengths could not tell them apart.
    for (qsizetype i = 0; i < stored.size(); ++i)
        older[i]->Id = stored[i]->Id;
    TournamentListing::Write(older, XmlSerializer::SerializeToXml(older));
    Store::SetString(TournamentsKey, XmlSerializer::SerializeToXml(stored));
    LocalTournamentManager& manager = Manager();
    for (const bool onAWorker : {false, true}) {
        SCOPED_TRACE(onAWorker ? "read on a worker" : "read in place");
        // Written again in each round, because the round before ends with a listing that matches
        // the stored text.
        TournamentListing::Write(older, XmlSerializer::SerializeToXml(older));
        EXPECT_FALSE(manager.LoadTournaments(LocalTournamentManager::Details::WhenNeeded).KeptAside());
        EXPECT_EQ(Listed(manager), EntriesOf(older));
        if (onAWorker)
            manager.BeginReadingLeftDetails();
        // Capturing starts after the worker does, so a message told before this point would not be
        // counted.
        LogCapture log;
        EXPECT_FALSE(manager.ReadLeftDetails().KeptAside());
        EXPECT_EQ(Listed(manager), EntriesOf(stored));
        EXPECT_EQ(Names(manager), (QStringList{u"Friday"_s, u"Sunday"_s}));
        EXPECT_EQ(log.Count(LogLevel::Information), 1) << "the change by another writer is told";
        EXPECT_EQ(ListingFor(Store::GetString(TournamentsKey)), EntriesOf(stored))
            << "the listing of the text read, for the next start";
    }
}

TEST(LocalTournamentManager, AnUnreadableListingIsKeptAsideAndTheTextReadInFull) {
    const TournamentList stored = NamedList({u"Friday"_s});
    Store::SetString(TournamentsKey, XmlSerializer::SerializeToXml(stored));
    // The first is not complete JSON; the second is, but holds a number where an entry is
    // expected.
    for (const QString& listing : {u"{"_s, u"{\"version\": 1, \"tournaments\": [1]}"_s}) {
        SCOPED_TRACE(listing.toStdString());
        Store::SetString(TournamentListing::StoreKey, listing);
        LogCapture log;
        EXPECT_FALSE(TournamentListing::Read().has_value());
        EXPECT_EQ(Store::GetString(TournamentListing::StoreKey), QString());
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const QString entry = log.Entries().first().text;
        // The log message has to end with the key, since everything from this position on is used
        // as the key of the kept text.
        const qsizetype at = entry.indexOf(TournamentListing::StoreKey + u"_unreadable_"_s);
        ASSERT_GE(at, 0);
        EXPECT_EQ(Store::GetString(entry.mid(at)), listing);
    }
    LocalTournamentManager& manager = Manager();
    Store::SetString(TournamentListing::StoreKey, u"{"_s);
    EXPECT_FALSE(manager.LoadTournaments(LocalTournamentManager::Details::WhenNeeded).KeptAside());
    EXPECT_EQ(Listed(manager), EntriesOf(stored));
}

// The text left for later is read by whatever needs it first; what cannot be read in it is kept aside as
// at a load, and told once, by the next ReadLeftDetails.
TEST(LocalTournamentManager, LeftDetailsThatCannotBeReadAreKeptAsideAndToldOnce) {
    const TournamentList listed = NamedList({u"A"_s, u"X"_s, u"B"_s});
    TournamentList beyond = NamedList({u"A"_s, u"X"_s, u"B"_s});
    // One level past the limit, so only X is dropped and A and B remain.
    beyond[1]->Levels = QList<TournamentLevel>(RecordLimits::MaxLevels + 1);
    const struct {
        const char* what;
        QString text;
        bool beyondLimits;
        QStringList left;
    } cases[] = {
        {"unreadable", u"<ArrayOfTournament><Tournament><NbEntries>x</NbEntries>"_s, false, {}},
        {"beyond the limits", XmlSerializer::SerializeToXml(beyond), true, {u"A"_s, u"B"_s}},
    };
    LocalTournamentManager& manager = Manager();
    for (const auto& [what, text, beyondLimits, left] : cases) {
        for (const bool onAWorker : {false, true}) {
            SCOPED_TRACE(std::string(what) + (onAWorker ? ", read on a worker" : ""));
            StoreWithListing(listed, text);
            EXPECT_FALSE(manager.LoadTournaments(LocalTournamentManager::Details::WhenNeeded).KeptAside());
            if (onAWorker)
                manager.BeginReadingLeftDetails();
            EXPECT_EQ(Listed(manager), EntriesOf(listed));
            // This call does the reading and so meets the problem, but it has no way to return it.
            // The manager holds the outcome until ReadLeftDetails asks, and hands it out once.
            EXPECT_EQ(Names(manager), left) << "read by the first that needs more than the listing";
            const StoreLoadOutcome outcome = manager.ReadLeftDetails();
            ASSERT_TRUE(outcome.KeptAside());
            EXPECT_EQ(outcome.beyondLimits, beyondLimits);
            EXPECT_EQ(Store::GetString(*outcome.keptAsideKey), text);
            EXPECT_FALSE(manager.ReadLeftDetails().KeptAside()) << "told once";
        }
    }
}
