/*
 * Opens the results when the current tournament turns from not over to over, listening for updates
 * from construction to destruction. Each update compares the present state with the one remembered
 * under the tournament's id, so further updates after the end open nothing more.
 */
#include "results/widgets/ResultsWatcher.h"

#include "core/Messages.h"
#include "core/Messenger.h"
#include "model/Tournament.h"
#include "model/TournamentManager.h"
#include "results/ResultsBook.h"
#include "results/widgets/ResultsPanel.h"
#include "ui/widgets/UIController.h"

namespace Zelvat {

ResultsWatcher::ResultsWatcher(const QString& clockPanel, QObject* parent)
    : QObject(parent), _clockPanel(clockPanel) {
    Messenger::AddListener(Messages::TournamentUpdated,
                           Callback<>(this, &ResultsWatcher::OnTournamentUpdated));
}

ResultsWatcher::~ResultsWatcher() {
    Messenger::RemoveListener(Messages::TournamentUpdated,
                              Callback<>(this, &ResultsWatcher::OnTournamentUpdated));
}

void ResultsWatcher::OnTournamentUpdated() {
    TournamentManager* manager = TournamentManager::Instance();
    const std::shared_ptr<Tournament> tournament =
        manager != nullptr ? manager->CurrentTournament() : nullptr;
    if (tournament == nullptr)
        return;
    const bool over = ResultsBook::IsOver(*tournament);
    // An id not seen before starts as false, so a tournament already over at its first update
    // counts as just ended.
    bool& wasOver = _wasOver[tournament->Id.value_or(QString())];
    const bool justEnded = over && !wasOver;
    // Stored even when the clock is closed, so an end missed then does not open the results at a
    // later update.
    wasOver = over;
    UIController* controller = UIController::Instance();
    if (justEnded && controller != nullptr && controller->IsOpen(_clockPanel))
        ResultsPanel::OpenOver();
}

}  // namespace Zelvat
