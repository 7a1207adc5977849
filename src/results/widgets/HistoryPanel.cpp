/*
 * Shows the kept tournaments in a list and the standings of the one selected, and exports one or
 * all of them. Open reads the history once into _results, newest first, and fills the list in the
 * same order, so a row number is also an index into _results. Selected relies on that match, and
 * the summary, the buttons and the single export all go through it. Each export ends in Report,
 * which puts the outcome in the status line.
 */
#include "results/widgets/HistoryPanel.h"

#include <QLabel>
#include <QListWidget>
#include <algorithm>

#include "localization/TextLocalization.h"
#include "model/ResultsHistory.h"
#include "results/ResultsBook.h"
#include "results/ResultsExport.h"
#include "results/widgets/CsvSaveDialog.h"
#include "results/widgets/StandingsTable.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// ResultsPanel dates its results in UTC, so the date is turned to local time before it is shown.
QString ListText(const TournamentResult& result) {
    return QLocale().toString(result.date.toLocalTime(), QLocale::ShortFormat) + u"  \u2014  "_s +
           result.name;
}
}  // namespace

HistoryPanel::HistoryPanel(QWidget* parent) : UIDialog(parent) {
    // The default asks through the platform's dialog; a caller may put another function in its
    // place after construction.
    askSavePath = [this](const QString& suggested) { return CsvSaveDialog::Ask(this, suggested); };
}

void HistoryPanel::SetUi(Ui ui) {
    _ui = std::move(ui);
    defaultSelected = _ui.list;
}

void HistoryPanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(std::move(parameters));
    _results = ResultsHistory::Load();
    // The history is kept oldest first; only this copy is turned round.
    std::reverse(_results.begin(), _results.end());
    if (_ui.statusText != nullptr)
        _ui.statusText->clear();
    if (_ui.list == nullptr)
        return;
    _ui.list->clear();
    for (const TournamentResult& result : _results)
        _ui.list->addItem(ListText(result));
    if (_ui.list->count() == 0) {
        // A remark, not a row to pick: it showed as a selected tournament.
        auto* empty = new QListWidgetItem(TextLocalization::Get(u"HistoryEmpty"_s), _ui.list);
        // Leaving out the selectable flag keeps the remark from being picked, while it still looks
        // enabled.
        empty->setFlags(Qt::ItemIsEnabled);
    } else {
        _ui.list->setCurrentRow(0);
    }
    // Called here directly so that an empty history, where no row is chosen, also clears the
    // standings and sets the buttons.
    OnSelectionChanged();
}

const TournamentResult* HistoryPanel::Selected() const {
    const int row = _ui.list != nullptr ? _ui.list->currentRow() : -1;
    // The upper bound matters for an empty history: the remark is a row of the list but has no
    // result behind it. The pointer is valid only until _results changes.
    return row >= 0 && row < _results.size() ? &_results[row] : nullptr;
}

void HistoryPanel::OnSelectionChanged() {
    const TournamentResult* result = Selected();
    // An empty result replaces the standings of the tournament shown before.
    if (_ui.standings != nullptr)
        _ui.standings->Show(result != nullptr ? *result : TournamentResult{});
    if (_ui.summaryText != nullptr)
        _ui.summaryText->setText(
            result == nullptr
                ? QString()
                : TextLocalization::Get(u"ResultsSummary"_s)
                      .replace(u"{0}"_s, QString::number(result->entries))
                      .replace(u"{1}"_s, ResultsBook::AmountShown(result->pool, result->currency)));
    if (_ui.exportOneButton != nullptr)
        _ui.exportOneButton->setEnabled(result != nullptr);
    if (_ui.exportAllButton != nullptr)
        _ui.exportAllButton->setEnabled(!_results.isEmpty());
}

void HistoryPanel::OnExportOneClicked() {
    const TournamentResult* result = Selected();
    if (result == nullptr || !askSavePath)
        return;
    // The tournament's name becomes the suggested file name, after SuggestedPath has replaced the
    // characters it cannot hold.
    const QString path = askSavePath(ResultsExport::SuggestedPath(result->name));
    if (!path.isEmpty())
        ExportSelectedTo(path);
}

void HistoryPanel::OnExportAllClicked() {
    if (_results.isEmpty() || !askSavePath)
        return;
    const QString path = askSavePath(ResultsExport::SuggestedPath(TextLocalization::Get(u"History"_s)));
    if (!path.isEmpty())
        ExportAllTo(path);
}

bool HistoryPanel::ExportSelectedTo(const QString& path) {
    const TournamentResult* result = Selected();
    // With nothing selected no file is written, the status line keeps its text and the answer is
    // false.
    return result != nullptr && Report(ResultsExport::WriteTournament(path, *result), path);
}

bool HistoryPanel::ExportAllTo(const QString& path) {
    // The file reads oldest first, as the history is kept.
    QList<TournamentResult> oldestFirst = _results;
    // A copy is reversed because _results must stay in the order of the list's rows.
    std::reverse(oldestFirst.begin(), oldestFirst.end());
    return Report(ResultsExport::WriteAll(path, oldestFirst), path);
}

// The return value tells the outcome even when there is no status label to show it.
bool HistoryPanel::Report(const std::optional<QString>& failure, const QString& path) {
    if (_ui.statusText != nullptr)
        _ui.statusText->setText(
            failure ? TextLocalization::Get(u"ResultsNotExported"_s).replace(u"{0}"_s, *failure)
                    : TextLocalization::Get(u"ResultsExported"_s).replace(u"{0}"_s, path));
    return !failure;
}

// The panel left is closed before the history opens, so the two are not opened over each other.
void HistoryPanel::OpenFrom(const QString& panelName) {
    UIController* controller = UIController::Instance();
    controller->ClosePanel(panelName);
    controller->OpenPanel(Name);
}

void HistoryPanel::OnCloseClicked() {
    UIController* controller = UIController::Instance();
    controller->ClosePanel(Name);
    controller->OpenPanel(u"TournamentSelection"_s);
}

}  // namespace Zelvat
