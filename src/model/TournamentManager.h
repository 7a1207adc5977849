#pragma once

#include <QtGlobal>
#include <memory>

#include "model/Tournament.h"
#include "platform/store/StoreSaveResult.h"

namespace Zelvat {

// The process-wide source of tournaments: the device's own list (LocalTournamentManager) or the one
// received from a host (NetworkTournamentManager). The first source installed stays for the process.
class TournamentManager {
public:
    virtual ~TournamentManager() = default;
    TournamentManager(const TournamentManager&) = delete;
    TournamentManager& operator=(const TournamentManager&) = delete;

    // The installed source; none before the first Create of either kind.
    static TournamentManager* Instance() { return _instance.get(); }

    virtual qint32 NbTournaments() const = 0;
    // None before a tournament is chosen or received, and after the current one was deleted. Users
    // change its members in place.
    virtual std::shared_ptr<Tournament> CurrentTournament() const = 0;
    // Writes the tournaments to the store; a source that keeps nothing does nothing and succeeds.
    virtual StoreSaveResult SaveTournaments() { return {}; }

protected:
    TournamentManager() = default;
    // Installs manager only when no source is installed yet; otherwise it is dropped.
    static void SetManager(std::unique_ptr<TournamentManager> manager);

private:
    static inline std::unique_ptr<TournamentManager> _instance;
};

}  // namespace Zelvat
