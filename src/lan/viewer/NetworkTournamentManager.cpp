/*
 * Holds the tournament last received from a host, replacing it whole before telling listeners, so
 * that they read the new one when they ask.
 */
#include "lan/viewer/NetworkTournamentManager.h"

#include "core/Messages.h"
#include "core/Messenger.h"

namespace Zelvat {

void NetworkTournamentManager::Create() {
    SetManager(std::unique_ptr<TournamentManager>(new NetworkTournamentManager()));
}

void NetworkTournamentManager::UpdateCurrentTournament(std::shared_ptr<Tournament> tournament) {
    _currentTournament = std::move(tournament);
    Messenger::Broadcast(Messages::TournamentUpdated);
}

}  // namespace Zelvat
