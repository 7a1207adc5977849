/*
 * Runs a timed wait between Open and OnClose. Open subscribes to the tournament message and
 * restarts the clock, and Update adds up frame time until the limit. Arrival, cancelling and
 * timeout each clear _waiting before emitting their signal, so a slot already finds the wait over.
 */
#include "ui/widgets/LoadingPanel.h"

#include <QAbstractButton>
#include <QLocale>
#include <algorithm>
#include <utility>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Input.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

void LoadingPanel::SetUi(Ui ui) {
    _ui = std::move(ui);
    defaultSelected = _ui.cancelButton;
}

void LoadingPanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(std::move(parameters));
    Messenger::AddListener(Messages::TournamentUpdated, Callback<>(this, &LoadingPanel::TournamentUpdated));
    _waited = 0.0;
    _timeout = TimeoutSeconds();
    _waiting = true;
}

void LoadingPanel::OnClose() {
    UIDialog::OnClose();
    Messenger::RemoveListener(Messages::TournamentUpdated,
                              Callback<>(this, &LoadingPanel::TournamentUpdated));
    _waiting = false;
}

double LoadingPanel::TimeoutSeconds() {
    if (!qEnvironmentVariableIsSet("ZELVAT_LOADING_TIMEOUT"))
        return DefaultTimeoutSeconds;
    const QString text = qEnvironmentVariable("ZELVAT_LOADING_TIMEOUT").trimmed();
    bool ok = false;
    // The C locale reads "2.5" the same way whatever the user's language.
    const double seconds = QLocale::c().toDouble(text, &ok);
    // A NaN fails these comparisons too and falls back to the default.
    if (ok && seconds > 0.0 && seconds <= 3600.0)
        return seconds;
    Debug::LogWarning(u"Ignored the setting ZELVAT_LOADING_TIMEOUT="_s + text + u": not a valid value"_s);
    return DefaultTimeoutSeconds;
}

void LoadingPanel::OnCancelClicked() {
    // Clearing the flag in the test makes a second click emit nothing.
    if (std::exchange(_waiting, false))
        emit cancelled();
}

void LoadingPanel::Update(float deltaTime) {
    if (!_waiting)
        return;
    if (Input::GetEscapeDown() && !IsUnderMessage()) {
        OnCancelClicked();
        return;
    }
    _waited += deltaTime;
    if (_waited >= _timeout) {
        _waiting = false;
        emit gaveUp();
    }
}

double LoadingPanel::SecondsUntilNextFrameNeeded() const {
    // Asks for a frame when the limit falls due: 4 of 10 seconds waited gives 6. Otherwise the
    // timeout could go unnoticed on an idle screen.
    return _waiting ? std::max(0.0, _timeout - _waited) : UIDialog::SecondsUntilNextFrameNeeded();
}

void LoadingPanel::TournamentUpdated() {
    _waiting = false;
    emit tournamentArrived();
}

}  // namespace Zelvat
