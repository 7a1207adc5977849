#pragma once

#include "model/TournamentManager.h"

namespace Zelvat {

// A viewer's source: the one tournament last received from the host. It never writes the store.
class NetworkTournamentManager final : public TournamentManager {
public:
    // Installs a new manager without a tournament unless a source is installed already.
    static void Create();

    // Always 1, also before the first tournament has arrived.
    qint32 NbTournaments() const override { return 1; }
    std::shared_ptr<Tournament> CurrentTournament() const override { return _currentTournament; }

    // Makes the tournament current, then broadcasts "tournament_updated", on every call.
    void UpdateCurrentTournament(std::shared_ptr<Tournament> tournament);
    void UpdateCurrentTournament(Tournament tournament) {
        UpdateCurrentTournament(std::make_shared<Tournament>(std::move(tournament)));
    }

private:
    NetworkTournamentManager() = default;

    std::shared_ptr<Tournament> _currentTournament;
};

}  // namespace Zelvat
