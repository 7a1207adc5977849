#pragma once

#include <QString>

#include "platform/store/StoreOpeningProblem.h"
#include "platform/store/StoreSaveResult.h"
#include "ui/widgets/UIController.h"

namespace Zelvat {

// The one way a store problem reaches the user: a localized message through the message panel, saying what
// was not saved and why.
class StoreProblemMessage {
public:
    // What the failed save was to keep.
    enum class Subject { Tournament, TournamentList, Settings };

    // On failure shows the message and returns true; then runs after the message was closed. Without then,
    // a message already on screen is shown first. On success shows nothing, does not run then, and returns
    // false.
    static bool ShowIfFailed(const StoreSaveResult& result, Subject subject,
                             UIController::AnswerHandler then = {});
    // Shows what the store found when it opened, if anything, once.
    static void ShowOpeningProblem();

    static QString SaveFailureText(const StoreSaveResult& result, Subject subject);
    static QString OpeningProblemText(const StoreOpeningProblem& problem);
};

}  // namespace Zelvat
