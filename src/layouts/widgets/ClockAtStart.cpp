/*
 * Opens the clock on a stored tournament without going through the list. The order matters: the
 * tournament becomes the current one, the list closes, the clock opens with the editor as its
 * previous panel, and only then can it be started.
 */
#include "layouts/widgets/ClockAtStart.h"

#include <cstdio>
#include <memory>

#include "clock/widgets/GameControlPanel.h"
#include "editing/widgets/TournamentEditPanel.h"
#include "editing/widgets/TournamentSelectionPanel.h"
#include "model/LocalTournamentManager.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// An id matches in any letter case and wins at once, even over an earlier name. A name must match
// exactly and waits until the loop ends: if the first tournament is named "7" and the second has
// the id "7", the second is returned.
std::shared_ptr<Tournament> Find(const LocalTournamentManager& local, const QString& nameOrId) {
    std::shared_ptr<Tournament> byName;
    for (qint32 index = 0; index < local.NbTournaments(); ++index) {
        std::shared_ptr<Tournament> tournament = local.GetTournament(index);
        if (tournament->Id && tournament->Id->compare(nameOrId, Qt::CaseInsensitive) == 0)
            return tournament;
        if (byName == nullptr && tournament->Name == nameOrId)
            byName = tournament;
    }
    return byName;
}
}  // namespace

bool ClockAtStart::Open(const QString& nameOrId, bool play, UIController* panels) {
    // The cast gives null if there is no manager or it is not a local one; both then count as not
    // found.
    auto* local = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    const std::shared_ptr<Tournament> tournament = local != nullptr ? Find(*local, nameOrId) : nullptr;
    if (tournament == nullptr || !tournament->Id || panels == nullptr) {
        const QString problem =
            u"No stored tournament is named \"%1\" or has that id; the list is open instead."_s.arg(nameOrId);
        std::fputs((problem + u'\n').toLocal8Bit().constData(), stderr);
        return false;
    }
    // Comes before the clock opens, because the parameters below do not say which tournament is
    // meant.
    local->ChangeCurrentTournament(*tournament->Id);
    panels->ClosePanel(TournamentSelectionPanel::Name);
    auto parameters = std::make_shared<PanelParams>();
    parameters->PreviousPanelName = TournamentEditPanel::Name;
    auto* clock = dynamic_cast<GameControlPanel*>(panels->OpenPanel(GameControlPanel::Name, parameters));
    if (clock != nullptr && play)
        clock->OnStartButtonClicked();
    return clock != nullptr;
}

}  // namespace Zelvat
