#include "ui/widgets/GameController.h"

#include "core/Messages.h"
#include "core/Messenger.h"
#include "localization/LanguageChoice.h"
#include "localization/TextLocalization.h"
#include "platform/device/Device.h"
#include "ui/widgets/StoreProblemMessage.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

void GameController::Main() {
    Instance()->Touch();
}

void GameController::Init() {
    SingletonComponent::Init();
    TextLocalization::Init();
    LanguageChoice::SelectAtStart();
    UIController::Instance()->OpenPanel(u"TournamentSelection"_s);
    LoadSettings();
    // A damaged store file moved aside, or one that cannot be opened, is told once, at start.
    StoreProblemMessage::ShowOpeningProblem();
    Messenger::MarkAsPermanent(Messages::TournamentUpdated);
    Device::KeepScreenAwake();
}

void GameController::SaveSettings() {
    StoreProblemMessage::ShowIfFailed(Settings::Save(_currentSettings),
                                      StoreProblemMessage::Subject::Settings);
}

void GameController::ReloadSettings() {
    LoadSettings();
}

void GameController::LoadSettings() {
    StoreLoadOutcome outcome;
    _currentSettings = Settings::Load(&outcome);
    // The unreadable text is kept in the store under its own key; the user should know why the look reset,
    // also when the notice of the tournaments is showing already.
    if (outcome.KeptAside())
        UIController::Instance()->DisplayNotice(TextLocalization::Get(u"StoredSettingsUnreadable"_s));
}

}  // namespace Zelvat
