/*
 * Holds the one tournament source that the whole process shares.
 */
#include "model/TournamentManager.h"

namespace Zelvat {

void TournamentManager::SetManager(std::unique_ptr<TournamentManager> manager) {
    if (!_instance)
        _instance = std::move(manager);
}

}  // namespace Zelvat
