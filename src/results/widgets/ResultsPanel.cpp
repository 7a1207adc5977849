/*
 * Shows the standings of the current tournament and lets the director keep them, export them or go
 * to a deal. Refresh is the centre: it takes a new result from ResultsBook into _result, fills the
 * widgets from it and sets the buttons by _kept. Open and OnKeepClicked both go through it, while
 * an export writes _result as it was last refreshed. The trip to DealPanel closes this panel, and
 * coming back opens it again, which is how an accepted deal gets into the standings.
 */
#include "results/widgets/ResultsPanel.h"

#include <QAbstractButton>
#include <QLabel>

#include "localization/TextLocalization.h"
#include "model/Tournament.h"
#include "model/TournamentManager.h"
#include "results/ResultsBook.h"
#include "results/ResultsExport.h"
#include "results/widgets/CsvSaveDialog.h"
#include "results/widgets/DealPanel.h"
#include "results/widgets/StandingsTable.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
std::shared_ptr<Tournament> CurrentTournament() {
    TournamentManager* manager = TournamentManager::Instance();
    return manager != nullptr ? manager->CurrentTournament() : nullptr;
}
}  // namespace

ResultsPanel::ResultsPanel(QWidget* parent) : UIDialog(parent) {
    // Held as a function so that a path can be supplied without showing a dialog.
    askSavePath = [this](const QString& suggested) { return CsvSaveDialog::Ask(this, suggested); };
}

void ResultsPanel::SetUi(Ui ui) {
    _ui = std::move(ui);
    defaultSelected = _ui.keepButton;
}

void ResultsPanel::OpenOver() {
    // Does nothing when the panel is already open, because Open would reset _kept and the status
    // line.
    if (UIController* controller = UIController::Instance();
        controller != nullptr && !controller->IsOpen(Name))
        controller->OpenPanel(Name);
}

void ResultsPanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(std::move(parameters));
    // Must come before Refresh, which enables the keep and deal buttons from it.
    _kept = false;
    SetStatus(QString());
    Refresh();
}

void ResultsPanel::Refresh() {
    const std::shared_ptr<Tournament> tournament = CurrentTournament();
    // With no current tournament, _result and the widgets stay as they were.
    if (tournament == nullptr)
        return;
    // The result is dated in UTC at the moment of the refresh, not at the end of play.
    _result = ResultsBook::Current(*tournament, QDateTime::currentDateTimeUtc());
    if (_ui.titleText != nullptr)
        _ui.titleText->setText(_result.name);
    if (_ui.summaryText != nullptr)
        _ui.summaryText->setText(
            TextLocalization::Get(u"ResultsSummary"_s)
                .replace(u"{0}"_s, QString::number(_result.entries))
                .replace(u"{1}"_s, ResultsBook::AmountShown(_result.pool, _result.currency)));
    if (_ui.standings != nullptr)
        _ui.standings->Show(_result);
    if (_ui.keepButton != nullptr)
        _ui.keepButton->setEnabled(!_kept);
    if (_ui.dealButton != nullptr)
        _ui.dealButton->setEnabled(!_kept);
}

void ResultsPanel::SetStatus(const QString& text) {
    if (_ui.statusText != nullptr) {
        _ui.statusText->setText(text);
        // An empty status hides the label altogether.
        _ui.statusText->setVisible(!text.isEmpty());
    }
}

void ResultsPanel::OnKeepClicked() {
    // A second click must not add the same result to the history again.
    if (_kept)
        return;
    // Brings the standings and the date up to the moment of keeping, as the panel may have been
    // open for a while.
    Refresh();
    const StoreSaveResult saved = ResultsBook::Keep(_result);
    // The history holds the result in memory either way; the next save writes it.
    _kept = true;
    Refresh();
    // A failed save is reported with its detail, but the keep button stays disabled because the
    // result is already in the history.
    SetStatus(saved.Succeeded()
                  ? TextLocalization::Get(u"ResultsKept"_s)
                  : TextLocalization::Get(u"ResultsNotSaved"_s).replace(u"{0}"_s, saved.detail));
}

void ResultsPanel::OnDealClicked() {
    auto parameters = std::make_shared<PanelParams>();
    // DealPanel reads this name when it leaves and opens the results again by it; without it,
    // leaving the deal would just close that panel.
    parameters->PreviousPanelName = Name;
    UIController* controller = UIController::Instance();
    controller->ClosePanel(Name);
    controller->OpenPanel(DealPanel::Name, parameters);
}

void ResultsPanel::OnExportClicked() {
    // An unset askSavePath counts as a cancelled dialog.
    const QString path = askSavePath ? askSavePath(ResultsExport::SuggestedPath(_result.name)) : QString();
    if (!path.isEmpty())
        ExportTo(path);
}

// Exporting neither keeps the result nor touches _kept, so it can be done before or after keeping,
// and more than once.
bool ResultsPanel::ExportTo(const QString& path) {
    const std::optional<QString> failure = ResultsExport::WriteTournament(path, _result);
    SetStatus(failure ? TextLocalization::Get(u"ResultsNotExported"_s).replace(u"{0}"_s, *failure)
                      : TextLocalization::Get(u"ResultsExported"_s).replace(u"{0}"_s, path));
    return !failure;
}

void ResultsPanel::OnCloseClicked() {
    UIController::Instance()->ClosePanel(Name);
}

void ResultsPanel::Update(float /*deltaTime*/) {
    // Escape acts as the close button, unless a message lies over the panel.
    if (EscapeReleasedOnTop() && !IsUnderMessage())
        OnCloseClicked();
}

}  // namespace Zelvat
