#pragma once

#include <QString>
#include <optional>

#include "model/StoreLoadOutcome.h"
#include "model/TournamentManager.h"

namespace Zelvat {

// The device's own tournaments, stored as one list document under "zelvat_tournaments". The list
// operations change memory only; callers save with SaveTournaments. Tournaments are found by Id, the
// first in list order winning.
class LocalTournamentManager final : public TournamentManager {
public:
    // Installs a new, empty local manager unless a source is installed already.
    static void Create();

    qint32 NbTournaments() const override { return static_cast<qint32>(_tournaments.size()); }
    std::shared_ptr<Tournament> CurrentTournament() const override { return _currentTournament; }

    // A new default tournament, appended to the list and made current.
    std::shared_ptr<Tournament> CreateNewTournament();
    // Throws std::out_of_range for a position outside the list.
    std::shared_ptr<Tournament> GetTournament(qint32 index) const;
    std::optional<QString> GetTournamentName(qint32 index) const { return GetTournament(index)->Name; }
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
    // which. The current tournament is not touched.
    StoreLoadOutcome LoadTournaments();
    // Writes the list under "zelvat_tournaments" and the store to permanent storage at once; on failure
    // the list stays in memory, and in the store's memory for the next save. A list loaded while the store
    // was locked joins the stored one first, once the store can be read.
    StoreSaveResult SaveTournaments() override;

private:
    LocalTournamentManager() = default;
    qsizetype IndexOf(const QString& id) const;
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
};

}  // namespace Zelvat
