#include "editing/widgets/TournamentSelectionPanel.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSet>
#include <QWindow>
#include <algorithm>

#include "core/widgets/Extensions.h"
#include "editing/widgets/TournamentEditPanel.h"
#include "localization/TextLocalization.h"
#include "model/LocalTournamentManager.h"
#include "model/RecordLimits.h"
#include "platform/runtime/Runtime.h"
#include "ui/DialogResult.h"
#include "ui/widgets/FirstPicture.h"
#include "ui/widgets/SelectionRows.h"
#include "ui/widgets/SettingsPanel.h"
#include "ui/widgets/StoreProblemMessage.h"
#include "ui/widgets/TournamentSelectionElement.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

TournamentSelectionPanel::TournamentSelectionPanel(QWidget* parent) : UIDialog(parent) {}

void TournamentSelectionPanel::SetUi(Ui ui) {
    _ui = std::move(ui);
    defaultSelected = _ui.actionButtons.value(0);
}

void TournamentSelectionPanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(std::move(parameters));
    LocalTournamentManager::Create();
    _tournamentManager = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    // Before the window's first picture only what it shows is made and read: the rows that fit in the
    // window, from the stored listing when there is one. The rest follows once the picture is up.
    const QWindow* shownWindow = window()->windowHandle();
    const bool beforeFirstPicture = shownWindow != nullptr && !shownWindow->isExposed();
    const StoreLoadOutcome loaded =
        _tournamentManager == nullptr ? StoreLoadOutcome{}
        : beforeFirstPicture
            ? _tournamentManager->LoadTournaments(LocalTournamentManager::Details::WhenNeeded)
            : _tournamentManager->LoadTournaments();
    InitListView(beforeFirstPicture ? std::optional(window()->height()) : std::nullopt);
    TellKeptAside(loaded);
    if (beforeFirstPicture) {
        FirstPicture::Then(window(), [panel = QPointer(this)] {
            if (!panel.isNull())
                panel->FinishOpening();
        });
    }
}

// The other rows are made from the listing while a worker reads the stored text; they are made again where
// the text turns out to differ.
void TournamentSelectionPanel::FinishOpening() {
    // The picture may still wait in the connection to the display: it goes out before the work below.
    QGuiApplication::sync();
    if (_tournamentManager != nullptr)
        _tournamentManager->BeginReadingLeftDetails();
    InitListView();
    const StoreLoadOutcome late =
        _tournamentManager != nullptr ? _tournamentManager->ReadLeftDetails() : StoreLoadOutcome{};
    InitListView();
    TellKeptAside(late);
}

// The unreadable text was moved away by the load, so the next opening does not meet it again.
void TournamentSelectionPanel::TellKeptAside(const StoreLoadOutcome& loaded) {
    if (loaded.KeptAside())
        UIController::Instance()->DisplayNotice(KeptAsideText(loaded));
}

QString TournamentSelectionPanel::KeptAsideText(const StoreLoadOutcome& loaded) {
    if (!loaded.beyondLimits)
        return TextLocalization::Get(u"StoredTournamentsUnreadable"_s);
    return TextLocalization::Get(u"StoredTournamentsTooLarge"_s)
        .replace(u"{0}"_s, QString::number(RecordLimits::MaxLevels))
        .replace(u"{1}"_s, QString::number(RecordLimits::MaxNameLength));
}

// The rows are kept from one showing to the next where the list only lost tournaments or gained some at its
// end (a copy, a delete, back from the editor), so that a thousand rows are not made again for one that
// changed. As when the list is made anew, no row is selected after. With a height, only the rows that fit
// in it are made, and the others keep their room.
void TournamentSelectionPanel::InitListView(std::optional<int> heightShown) {
    QList<std::pair<QString, QString>> shown;
    const qint32 count = _tournamentManager != nullptr ? _tournamentManager->ListedCount() : 0;
    for (qint32 index = 0; index < count; ++index) {
        shown.append(
            {_tournamentManager->ListedId(index), _tournamentManager->ListedName(index).value_or(QString())});
    }
    const bool kept = KeepRowsOf(shown);
    if (!kept)
        RemoveRows();
    ClearSelection();
    const qsizetype firstNewRow = _rows.size();
    for (qsizetype index = 0; index < firstNewRow; ++index) {
        Row& row = _rows[index];
        if (row.name != shown.at(index).second) {
            row.name = shown.at(index).second;
            row.widget->SetTournament(shown.at(index).first, row.name);
        }
    }
    // Rows added to a list on screen are laid out one by one; hidden, all at once when it shows again.
    const bool hideWhileAdding =
        !_ui.listParent.isNull() && _ui.listParent->isVisible() && shown.size() - firstNewRow > 1;
    if (hideWhileAdding)
        _ui.listParent->hide();
    for (qsizetype index = firstNewRow; index < shown.size(); ++index) {
        if (heightShown && !_rows.isEmpty() && RoomFor(_rows.size()) >= *heightShown)
            break;
        AddRow(shown.at(index).first, shown.at(index).second);
    }
    if (!_ui.listParent.isNull())
        _ui.listParent->setMinimumHeight(_rows.size() < shown.size() ? RoomFor(shown.size()) : 0);
    if (hideWhileAdding)
        _ui.listParent->show();
    if (!_ui.emptyListNotice.isNull())
        _ui.emptyListNotice->setVisible(count == 0);
    OrderTabsFrom(firstNewRow);
    EnableSelectionActions();
}

// Keeps the rows whose tournaments the list still shows, when they are its first ones and in its order;
// otherwise keeps none.
bool TournamentSelectionPanel::KeepRowsOf(const QList<std::pair<QString, QString>>& shown) {
    QSet<QString> stillShown;
    for (const auto& [id, name] : shown)
        stillShown.insert(id);
    QList<Row> kept;
    QList<TournamentSelectionElement*> gone;
    for (const Row& row : std::as_const(_rows)) {
        if (row.widget.isNull())
            return false;
        if (stillShown.contains(row.widget->TournamentId()))
            kept.append(row);
        else
            gone.append(row.widget);
    }
    for (qsizetype index = 0; index < kept.size(); ++index) {
        if (index >= shown.size() || kept.at(index).widget->TournamentId() != shown.at(index).first)
            return false;
    }
    for (TournamentSelectionElement* row : gone)
        RemoveRow(row);
    _rows = kept;
    return true;
}

// The height of this many rows in the list's column, as its layout stacks them.
int TournamentSelectionPanel::RoomFor(qsizetype rows) const {
    const auto* column = qobject_cast<const QBoxLayout*>(_ui.listParent->layout());
    if (_rows.isEmpty() || _rows.first().widget.isNull() || column == nullptr || rows == 0)
        return 0;
    const QMargins margins = column->contentsMargins();
    const qsizetype height = rows * _rows.first().widget->minimumHeight() + (rows - 1) * column->spacing() +
                             margins.top() + margins.bottom();
    return static_cast<int>(std::min<qsizetype>(height, QWIDGETSIZE_MAX));
}

void TournamentSelectionPanel::ClearSelection() {
    QAbstractButton* selected = Extensions::GetActive(_ui.toggleGroup);
    if (selected == nullptr)
        return;
    // An exclusive group keeps its button on.
    _ui.toggleGroup->setExclusive(false);
    selected->setChecked(false);
    _ui.toggleGroup->setExclusive(true);
}

void TournamentSelectionPanel::EnableSelectionActions() {
    const bool selected = SelectedTournamentId().has_value();
    for (const QPointer<QAbstractButton>& button : {_ui.loadButton, _ui.copyButton, _ui.deleteButton}) {
        if (!button.isNull())
            button->setEnabled(selected);
    }
}

void TournamentSelectionPanel::RemoveRows() {
    SelectionRows::Clear(_ui.toggleGroup, _ui.listParent);
    _rows.clear();
}

void TournamentSelectionPanel::RemoveRow(TournamentSelectionElement* row) {
    if (!_ui.toggleGroup.isNull() && row->Toggle() != nullptr)
        _ui.toggleGroup->removeButton(row->Toggle());
    Runtime::Destroy(row);
    row->hide();
    row->setParent(nullptr);
}

void TournamentSelectionPanel::AddRow(const QString& tournamentId, const QString& tournamentName) {
    if (!_ui.listEntry || _ui.listParent.isNull())
        return;
    TournamentSelectionElement* row = _ui.listEntry(_ui.listParent);
    if (SelectionRows::Append(row, _ui.listParent, _ui.toggleGroup))
        connect(row->Toggle(), &QAbstractButton::toggled, this,
                &TournamentSelectionPanel::EnableSelectionActions);
    row->SetTournament(tournamentId, tournamentName);
    row->show();
    _rows.append({row, tournamentName});
}

// Tab goes through the rows, then the buttons. The kept rows are in that order already; a deleted one
// left the chain with its widget.
void TournamentSelectionPanel::OrderTabsFrom(qsizetype firstNewRow) {
    QList<QWidget*> order;
    for (qsizetype index = std::max<qsizetype>(firstNewRow - 1, 0); index < _rows.size(); ++index) {
        if (QAbstractButton* toggle = _rows.at(index).widget->Toggle())
            order.append(toggle);
    }
    for (const QPointer<QWidget>& button : _ui.actionButtons) {
        if (!button.isNull())
            order.append(button);
    }
    for (qsizetype index = 1; index < order.size(); ++index)
        QWidget::setTabOrder(order.at(index - 1), order.at(index));
}

std::optional<QString> TournamentSelectionPanel::SelectedTournamentId() const {
    const QAbstractButton* toggle = Extensions::GetActive(_ui.toggleGroup);
    if (toggle == nullptr)
        return std::nullopt;
    const auto* row = qobject_cast<const TournamentSelectionElement*>(toggle->parentWidget());
    if (row == nullptr)
        return std::nullopt;
    return row->TournamentId();
}

QString TournamentSelectionPanel::SelectedName() const {
    const std::optional<QString> selected = SelectedTournamentId();
    for (qint32 index = 0; selected && index < _tournamentManager->ListedCount(); ++index) {
        if (_tournamentManager->ListedId(index) == *selected)
            return _tournamentManager->ListedName(index).value_or(QString());
    }
    return {};
}

void TournamentSelectionPanel::OnCreateNewTournamentClicked() {
    if (_tournamentManager == nullptr)
        return;
    // Not saved here: the tournament reaches the store when the editor saves it.
    _tournamentManager->CreateNewTournament();
    UIController::Instance()->ClosePanel(Name);
    UIController::Instance()->OpenPanel(TournamentEditPanel::Name);
}

void TournamentSelectionPanel::OnLoadSelectedClicked() {
    const std::optional<QString> selected = SelectedTournamentId();
    if (_tournamentManager == nullptr || !selected)
        return;
    _tournamentManager->ChangeCurrentTournament(*selected);
    UIController::Instance()->ClosePanel(Name);
    UIController::Instance()->OpenPanel(TournamentEditPanel::Name);
}

// The copy is told from its original by its name.
void TournamentSelectionPanel::OnCopySelectedClicked() {
    ChangeSelectedAndStore([](LocalTournamentManager& tournaments, const QString& id) {
        const std::shared_ptr<Tournament> copy = tournaments.DuplicateTournament(id);
        if (copy != nullptr)
            copy->Name = CopyName(TournamentSelectionElement::ShownName(copy->Name.value_or(QString())));
    });
}

// The original's name is shortened so that the copy's stays within the length a stored tournament may have:
// a longer one would keep the whole list from loading.
QString TournamentSelectionPanel::CopyName(const QString& original) {
    const QString pattern = TextLocalization::Get(u"CopyName"_s);
    const qsizetype room = RecordLimits::MaxNameLength - (pattern.size() - 3);
    QString kept = original.left(std::max<qsizetype>(room, 0));
    if (!kept.isEmpty() && kept.back().isHighSurrogate())
        kept.chop(1);
    return QString(pattern).replace(u"{0}"_s, kept).left(RecordLimits::MaxNameLength);
}

void TournamentSelectionPanel::OnDeleteSelectedClicked() {
    const std::optional<QString> selected = SelectedTournamentId();
    if (_tournamentManager == nullptr || !selected)
        return;
    QString name = TournamentSelectionElement::ShownName(SelectedName());
    if (name.size() > MaxNameInQuestion)
        name = name.left(MaxNameInQuestion - 1) + u'\u2026';
    // The selection is read again when the answer comes.
    UIController::Instance()->AskQuestion(
        TextLocalization::Get(u"AreYouSureToDelete"_s).replace(u"{0}"_s, name),
        [panel = QPointer(this)](DialogResult answer) {
            if (answer == DialogResult::Yes && !panel.isNull())
                panel->DeleteSelected();
        });
}

void TournamentSelectionPanel::DeleteSelected() {
    ChangeSelectedAndStore(
        [](LocalTournamentManager& tournaments, const QString& id) { tournaments.DeleteTournament(id); });
}

void TournamentSelectionPanel::ChangeSelectedAndStore(
    const std::function<void(LocalTournamentManager&, const QString&)>& change) {
    const std::optional<QString> selected = SelectedTournamentId();
    if (_tournamentManager == nullptr || !selected)
        return;
    change(*_tournamentManager, *selected);
    const StoreSaveResult saved = _tournamentManager->SaveTournaments();
    InitListView();
    StoreProblemMessage::ShowIfFailed(saved, StoreProblemMessage::Subject::TournamentList);
}

void TournamentSelectionPanel::OnSettingsClicked() {
    UIController::Instance()->OpenInPlaceOf(SettingsPanel::Name, Name);
}

void TournamentSelectionPanel::OnExitClicked() {
    QCoreApplication::quit();
}

}  // namespace Zelvat
