/*
 * Turns store failures into localized text and hands it to the UIController. A failed save goes
 * through ShowIfFailed, which builds its text from a subject and a reason and shows it either as a
 * message with a follow-up or as a notice that a later save withdraws. What the store met on
 * opening goes through ShowOpeningProblem, which ShowIfFailed also runs each time it returns.
 */
#include "ui/widgets/StoreProblemMessage.h"

#include <QDir>
#include <QScopeGuard>
#include <utility>

#include "localization/TextLocalization.h"
#include "platform/store/Store.h"
#include "platform/store/StoreNotifier.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
QString ReasonKey(StoreFailure failure) {
    switch (failure) {
        case StoreFailure::DiskFull:
            return u"StoreDiskFull"_s;
        case StoreFailure::ReadOnly:
            return u"StoreReadOnly"_s;
        case StoreFailure::DiskError:
            return u"StoreDiskError"_s;
        case StoreFailure::Busy:
            return u"StoreBusy"_s;
        case StoreFailure::Unavailable:
            return u"StoreUnavailable"_s;
        // Both end in the general reason below, so every failure yields a key.
        case StoreFailure::None:
        case StoreFailure::Other:
            break;
    }
    return u"StoreOtherError"_s;
}

QString SubjectKey(StoreProblemMessage::Subject subject) {
    switch (subject) {
        case StoreProblemMessage::Subject::Tournament:
            return u"TournamentNotSaved"_s;
        case StoreProblemMessage::Subject::TournamentList:
            return u"TournamentListNotSaved"_s;
        case StoreProblemMessage::Subject::Settings:
            break;
    }
    return u"SettingsNotSaved"_s;
}
}  // namespace

bool StoreProblemMessage::ShowIfFailed(const StoreSaveResult& result, Subject subject,
                                       UIController::AnswerHandler then) {
    // A store read late, once a lock at the start was let go, may have found what the start would have told.
    const auto showLateOpeningProblem = qScopeGuard(&ShowOpeningProblem);
    // The guard above runs on this return too, so a successful save can still bring up the opening
    // problem; after a failed one, that notice comes second.
    if (result.Succeeded())
        return false;
    // Without a follow-up the message waits for one already on screen rather than being lost behind it.
    UIController* controller = UIController::Instance();
    const QString text = SaveFailureText(result, subject);
    // A message with a follow-up returns here, before the connection below, so a later save does
    // not withdraw it.
    if (then) {
        controller->DisplayMessage(text, std::move(then));
        return true;
    }
    controller->DisplayNotice(text);
    // Still waiting when a later save succeeds, the notice would tell of a failure that no longer holds.
    QObject::connect(
        StoreNotifier::Instance(), &StoreNotifier::Saved, controller,
        [controller, text] { controller->WithdrawNotice(text); }, Qt::SingleShotConnection);
    return true;
}

void StoreProblemMessage::ShowOpeningProblem() {
    UIController* controller = UIController::Instance();
    if (controller == nullptr)
        return;
    // Taken only once there is a controller to show it, since a problem taken earlier would be
    // lost.
    if (const std::optional<StoreOpeningProblem> problem = Store::TakeOpeningProblem())
        controller->DisplayNotice(OpeningProblemText(*problem));
}

QString StoreProblemMessage::SaveFailureText(const StoreSaveResult& result, Subject subject) {
    // The reason fills the {0} of the subject's sentence: with Settings and DiskFull, the text of
    // StoreDiskFull goes into that of SettingsNotSaved.
    return TextLocalization::Get(SubjectKey(subject))
        .replace(u"{0}"_s, TextLocalization::Get(ReasonKey(result.failure)));
}

QString StoreProblemMessage::OpeningProblemText(const StoreOpeningProblem& problem) {
    QString key = u"StoreCannotOpen"_s;
    // For a damaged file the count picks the text: 3 recovered gives StoreDamagedRecovered, 0
    // gives StoreDamagedMovedAside. A kind not named here keeps StoreCannotOpen.
    if (problem.kind == StoreOpeningProblem::Kind::DamagedFileMovedAside)
        key = problem.recovered > 0 ? u"StoreDamagedRecovered"_s : u"StoreDamagedMovedAside"_s;
    else if (problem.kind == StoreOpeningProblem::Kind::JournalMovedAside)
        key = u"StoreJournalMovedAside"_s;
    else if (problem.kind == StoreOpeningProblem::Kind::Locked)
        key = u"StoreLockedAtStart"_s;
    QString text = TextLocalization::Get(key).replace(u"{0}"_s, QDir::toNativeSeparators(problem.path));
    // A journal moved along with another problem adds its own sentence, with its own path, after
    // the first.
    if (!problem.movedJournal.isEmpty())
        text += u' ' + TextLocalization::Get(u"StoreJournalMovedAside"_s)
                           .replace(u"{0}"_s, QDir::toNativeSeparators(problem.movedJournal));
    return text;
}

}  // namespace Zelvat
