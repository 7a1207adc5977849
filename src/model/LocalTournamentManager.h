#pragma once

#include <QString>
#include <future>
#include <optional>

#include "model/StoreLoadOutcome.h"
#include "model/TournamentListing.h"
#include "model/TournamentManager.h"

namespace Zelvat {

// The device's own tournaments, stored as one list document under "zelvat_tournaments". The list
// operations change memory only; callers save with SaveTournaments. Tournaments are found by Id, the
// first in list order winning.
//
// A load may leave the reading of the stored text for later, when its listing (TournamentListing) shows
// the ids and names: every member below but the Listed ones reads it first, as the load would have.
class LocalTournamentManager final : public TournamentManager {
public:
    // Installs a new, empty local manager unless a source is installed already.
    static void Create();

    enum class Details {
        Now,
        // When something needs more than the listing.
        WhenNeeded,
    };

    qint32 NbTournaments() const override;
    std::shared_ptr<Tournament> CurrentTournament() const override { return _currentTournament; }

    // A new default tournament, appended to the list and made current.
    std::shared_ptr<Tournament> CreateNewTournament();
    // Throws std::out_of_range for a position outside the list.
    std::shared_ptr<Tournament> GetTournament(qint32 index) const;
    std::optional<QString> GetTournamentName(qint32 index) const { return GetTournament(index)->Name; }
    // The list as it shows before the stored text is read, and as it is after: the count, and the id (empty
    // for none) and name at a position inside it.
    qint32 ListedCount() const;
    QString ListedId(qint32 index) const;
    std::optional<QString> ListedName(qint32 index) const;
    // Makes the tournament with this Id current; without one, the current tournament stays.
    void ChangeCurrentTournament(const QString& id);
    // A copy under a new GUID, appended and made current; none (and no change) when no tournament has
    // this Id.
    std::shared_ptr<Tournament> DuplicateTournament(const QString& id);
    // Removes the tournament with this Id; when it was current, none is current afterwards.
    void DeleteTournament(const QString& id);

    // Replaces the list by the stored one; with nothing stored the list stays as it is. Stored text that
    // cannot be read is kept aside under a key of its own and the list becomes empty; text holding
    // tournaments beyond RecordLimits is kept aside too, and the list holds the others. The outcome tells
    // which. The current tournament is not touched. With Details::WhenNeeded and a listing stored, the text
    // is read later (the listing stands for it until then, whatever text it was written for), and what that
    // finds is told by ReadLeftDetails.
    StoreLoadOutcome LoadTournaments(Details details = Details::Now);
    // Starts reading the stored text a load left for later on a worker, so that the next member that needs
    // it finds it read, or waits less.
    void BeginReadingLeftDetails();
    // Reads the stored text a load left for later, if it has not been read yet; returns what the reading
    // found, once, whenever it happened.
    StoreLoadOutcome ReadLeftDetails();
    // Writes the list under "zelvat_tournaments" and the store to permanent storage at once; on failure
    // the list stays in memory, and in the store's memory for the next save. A list loaded while the store
    // was locked joins the stored one first, once the store can be read.
    StoreSaveResult SaveTournaments() override;

private:
    LocalTournamentManager() = default;
    qsizetype IndexOf(const QString& id) const;
    // The tournaments of a stored text, or why it cannot be read.
    struct ReadText {
        TournamentList tournaments;
        std::optional<QString> unreadable;
    };
    static ReadText Read(const QString& text);
    bool DetailsLeft() const { return _detailsLeft; }
    void ReadDetailsIfLeft() const;
    StoreLoadOutcome ReadStoredText(const QString& text);
    StoreLoadOutcome TakeRead(const QString& text, ReadText read);
    StoreLoadOutcome KeepWithinLimits(TournamentList stored);
    void JoinStoredList();
    void RememberAsStored(const QString& text);
    static TournamentList Copies(const TournamentList& list);

    static inline const QString _tournamentsStoreKey = QStringLiteral("zelvat_tournaments");
    TournamentList _tournaments;
    std::shared_ptr<Tournament> _currentTournament;
    // The last load found the store locked by another program, and so nothing stored.
    bool _loadedBeforeTheStoreWasRead = false;
    // The stored text last read or written, and a copy of the list it holds: a thousand tournaments are
    // not parsed again each time the list is shown.
    QString _storedText;
    TournamentList _storedList;
    // The stored text is left for later, and its listing stands for the list until it is read.
    bool _detailsLeft = false;
    TournamentListing::Listing _listing;
    // The reading of the left text on a worker, once begun.
    std::future<ReadText> _reading;
    // What reading the left text found, until ReadLeftDetails tells it.
    StoreLoadOutcome _untoldOutcome;
};

}  // namespace Zelvat
