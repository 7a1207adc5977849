#include "model/LocalTournamentManager.h"

#include <stdexcept>
#include <utility>

#include "model/RecordLimits.h"
#include "model/TournamentMoney.h"
#include "model/TournamentStructure.h"
#include "model/UnreadableStoredText.h"
#include "model/XmlSerializer.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Guid.h"
#include "platform/store/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

void LocalTournamentManager::Create() {
    SetManager(std::unique_ptr<TournamentManager>(new LocalTournamentManager()));
}

qint32 LocalTournamentManager::NbTournaments() const {
    ReadDetailsIfLeft();
    return static_cast<qint32>(_tournaments.size());
}

qint32 LocalTournamentManager::ListedCount() const {
    return static_cast<qint32>(DetailsLeft() ? _listing.entries.size() : _tournaments.size());
}

QString LocalTournamentManager::ListedId(qint32 index) const {
    const std::optional<QString>& id =
        DetailsLeft() ? _listing.entries.at(index).id : _tournaments.at(index)->Id;
    return id.value_or(QString());
}

std::optional<QString> LocalTournamentManager::ListedName(qint32 index) const {
    return DetailsLeft() ? _listing.entries.at(index).name : _tournaments.at(index)->Name;
}

std::shared_ptr<Tournament> LocalTournamentManager::CreateNewTournament() {
    ReadDetailsIfLeft();
    _currentTournament = std::make_shared<Tournament>(Tournament::CreateDefault());
    _tournaments.append(_currentTournament);
    return _currentTournament;
}

std::shared_ptr<Tournament> LocalTournamentManager::GetTournament(qint32 index) const {
    ReadDetailsIfLeft();
    if (index < 0 || index >= _tournaments.size()) {
        const QString text = u"Tournament "_s + QString::number(index) + u" is outside the list of "_s +
                             QString::number(_tournaments.size());
        throw std::out_of_range(text.toStdString());
    }
    return _tournaments[index];
}

void LocalTournamentManager::ChangeCurrentTournament(const QString& id) {
    ReadDetailsIfLeft();
    const qsizetype index = IndexOf(id);
    if (index >= 0)
        _currentTournament = _tournaments[index];
}

std::shared_ptr<Tournament> LocalTournamentManager::DuplicateTournament(const QString& id) {
    ReadDetailsIfLeft();
    const qsizetype index = IndexOf(id);
    if (index < 0)
        return nullptr;
    _currentTournament = std::make_shared<Tournament>(Guid::NewGuid(), *_tournaments[index]);
    TournamentStructure::Copy(id, *_currentTournament->Id);
    _tournaments.append(_currentTournament);
    TournamentMoney::CopyStored(id, _currentTournament->Id.value_or(QString()));
    return _currentTournament;
}

void LocalTournamentManager::DeleteTournament(const QString& id) {
    ReadDetailsIfLeft();
    const qsizetype index = IndexOf(id);
    if (index < 0)
        return;
    if (_tournaments[index] == _currentTournament)
        _currentTournament.reset();
    _tournaments.removeAt(index);
    TournamentMoney::RemoveStored(id);
    TournamentStructure::Remove(id);
}

StoreLoadOutcome LocalTournamentManager::LoadTournaments(Details details) {
    _loadedBeforeTheStoreWasRead = !Store::IsRead();
    if (!Store::HasKey(_tournamentsStoreKey))
        return {};
    _detailsLeft = false;
    _listing = {};
    _reading = {};
    // The listing alone, without even decoding the text.
    if (details == Details::WhenNeeded) {
        if (std::optional<TournamentListing::Listing> listing = TournamentListing::Read()) {
            _tournaments.clear();
            _detailsLeft = true;
            _listing = std::move(*listing);
            return {};
        }
    }
    const QString text = Store::GetString(_tournamentsStoreKey);
    if (!_storedText.isNull() && text == _storedText) {
        _tournaments = Copies(_storedList);
        return {};
    }
    return ReadStoredText(text);
}

StoreLoadOutcome LocalTournamentManager::ReadLeftDetails() {
    ReadDetailsIfLeft();
    return std::exchange(_untoldOutcome, {});
}

// Reading the text is what the load would have done: the list seen from outside is the stored one either
// way, so that readers of a const manager may cause it.
void LocalTournamentManager::ReadDetailsIfLeft() const {
    if (!DetailsLeft())
        return;
    auto* self = const_cast<LocalTournamentManager*>(this);
    self->_detailsLeft = false;
    const TournamentListing::Listing listing = std::exchange(self->_listing, {});
    // The same text as a worker was given: only this manager writes it, and it reads it first.
    const QString text = Store::GetString(_tournamentsStoreKey);
    ReadText read = self->_reading.valid() ? self->_reading.get() : Read(text);
    if (!TournamentListing::WrittenFor(listing, text))
        Debug::Log(
            u"The stored tournaments were changed by another writer since their listing: the list is "
            u"what they hold"_s);
    const StoreLoadOutcome outcome = self->TakeRead(text, std::move(read));
    if (outcome.KeptAside())
        self->_untoldOutcome = outcome;
}

void LocalTournamentManager::BeginReadingLeftDetails() {
    if (!DetailsLeft() || _reading.valid())
        return;
    try {
        _reading = std::async(std::launch::async,
                              [text = Store::GetString(_tournamentsStoreKey)] { return Read(text); });
    } catch (const std::system_error&) {
        // No thread to be had: the text is read where it is needed.
    }
}

LocalTournamentManager::ReadText LocalTournamentManager::Read(const QString& text) {
    try {
        return {XmlSerializer::DeserializeXml<TournamentList>(text), std::nullopt};
    } catch (const XmlParseError& error) {
        return {{}, QString::fromUtf8(error.what())};
    }
}

StoreLoadOutcome LocalTournamentManager::ReadStoredText(const QString& text) {
    return TakeRead(text, Read(text));
}

// What cannot be read is kept aside, on the thread that owns the store.
StoreLoadOutcome LocalTournamentManager::TakeRead(const QString& text, ReadText read) {
    if (read.unreadable) {
        _tournaments.clear();
        return {UnreadableStoredText::KeepAside(
            _tournamentsStoreKey, XmlSerializer::SerializeToXml(_tournaments), *read.unreadable)};
    }
    StoreLoadOutcome outcome = KeepWithinLimits(std::move(read.tournaments));
    if (outcome.KeptAside())
        return outcome;
    RememberAsStored(text);
    // A list stored by an earlier version, or by anything else, gets its listing with the next save of the
    // store, whatever it saves.
    TournamentListing::Write(_tournaments, text);
    return outcome;
}

StoreLoadOutcome LocalTournamentManager::KeepWithinLimits(TournamentList stored) {
    _tournaments.clear();
    QString excess;
    for (std::shared_ptr<Tournament>& tournament : stored) {
        if (const std::optional<QString> beyond = RecordLimits::Excess(*tournament))
            excess = *beyond;
        else
            _tournaments.append(std::move(tournament));
    }
    if (excess.isEmpty())
        return {};
    return {UnreadableStoredText::KeepAside(_tournamentsStoreKey, XmlSerializer::SerializeToXml(_tournaments),
                                            u"A tournament has "_s + excess),
            true};
}

StoreSaveResult LocalTournamentManager::SaveTournaments() {
    ReadDetailsIfLeft();
    if (_loadedBeforeTheStoreWasRead) {
        if (const StoreSaveResult read = Store::ReadIfLocked(); !read.Succeeded())
            return read;
        JoinStoredList();
    }
    const QString text = XmlSerializer::SerializeToXml(_tournaments);
    Store::SetString(_tournamentsStoreKey, text);
    TournamentListing::Write(_tournaments, text);
    StoreSaveResult saved = Store::Save();
    // Unsaved, the text is still the store's for the next load to read.
    RememberAsStored(text);
    return saved;
}

void LocalTournamentManager::RememberAsStored(const QString& text) {
    _storedText = text;
    _storedList = Copies(_tournaments);
}

TournamentList LocalTournamentManager::Copies(const TournamentList& list) {
    TournamentList copies;
    copies.reserve(list.size());
    for (const std::shared_ptr<Tournament>& tournament : list)
        copies.append(std::make_shared<Tournament>(*tournament));
    return copies;
}

// The list was loaded while a lock kept the file from being read, so every tournament in it was made since:
// they come after the stored ones, which the list would otherwise have written over.
void LocalTournamentManager::JoinStoredList() {
    const TournamentList madeMeanwhile = std::exchange(_tournaments, {});
    LoadTournaments();
    for (const std::shared_ptr<Tournament>& tournament : madeMeanwhile) {
        if (IndexOf(tournament->Id.value_or(QString{})) < 0)
            _tournaments.append(tournament);
    }
}

// A tournament without an Id is found by the empty id, so that a list row made from it still reaches it.
qsizetype LocalTournamentManager::IndexOf(const QString& id) const {
    for (qsizetype i = 0; i < _tournaments.size(); ++i)
        if (_tournaments[i]->Id.value_or(QString{}) == id)
            return i;
    return -1;
}

}  // namespace Zelvat
