/*
 * Lists the tournaments the client has heard of and connects to the one chosen. While the panel is
 * open, each change of the client's list leads to InitListView, which adjusts the existing rows
 * instead of rebuilding them, so the user's choice survives. A row is identified by host address
 * and tournament id together; the name may change. Choosing a row hands both to the client and
 * gives way to the loading panel.
 */
#include "lan/viewer/widgets/TournamentClientSelectionPanel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <algorithm>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "core/widgets/Extensions.h"
#include "lan/viewer/NetworkTournamentManager.h"
#include "lan/viewer/TournamentClient.h"
#include "lan/viewer/widgets/HostedTournamentElement.h"
#include "platform/device/Device.h"
#include "ui/widgets/LoadingPanel.h"
#include "ui/widgets/SelectionRows.h"
#include "ui/widgets/SettingsPanel.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

TournamentClientSelectionPanel::TournamentClientSelectionPanel(QWidget* parent) : UIDialog(parent) {}

void TournamentClientSelectionPanel::SetUi(Ui ui) {
    _ui = std::move(ui);
    // Null when the layout gives no action buttons.
    defaultSelected = _ui.actionButtons.value(0);
}

void TournamentClientSelectionPanel::Open(std::shared_ptr<PanelParams> parameters) {
    SetTournamentsAvailable(false);
    // Has to be there before the user connects: the client stores a received tournament only in
    // this kind of source.
    NetworkTournamentManager::Create();
    UIDialog::Open(std::move(parameters));
    Messenger::AddListener(Messages::AvailableTournaments,
                           Callback<>(this, &TournamentClientSelectionPanel::TournamentAvailable));
    // Tournaments heard before the panel opened were announced before it listened, so the list is
    // read once now.
    InitListView();
}

void TournamentClientSelectionPanel::OnClose() {
    UIDialog::OnClose();
    // Names the same object and method as in Open, so that a closed panel is no longer called.
    Messenger::RemoveListener(Messages::AvailableTournaments,
                              Callback<>(this, &TournamentClientSelectionPanel::TournamentAvailable));
}

void TournamentClientSelectionPanel::TournamentAvailable() {
    InitListView();
}

// The two parts are shown in turn; either may be absent from the layout.
void TournamentClientSelectionPanel::SetTournamentsAvailable(bool available) {
    if (!_ui.tournamentsAvailableParent.isNull())
        _ui.tournamentsAvailableParent->setVisible(available);
    if (!_ui.tournamentsUnavailableParent.isNull())
        _ui.tournamentsUnavailableParent->setVisible(!available);
}

// Drops rows whose tournament is gone, then adds or renames to match the client. With A and B
// shown and B and C listed, A is removed, B is kept with its name refreshed, and C is added.
void TournamentClientSelectionPanel::InitListView() {
    TournamentClient* client = TournamentClient::Instance();
    if (client == nullptr) {
        RemoveRows();
        return;
    }
    QList<HostedTournamentElement*> rows = Rows();
    for (HostedTournamentElement* row : std::as_const(rows)) {
        if (!client->IsListed(row->HostAddress(), row->TournamentId()))
            RemoveRow(row);
    }
    // Read again because the first list still holds pointers to rows just removed.
    rows = Rows();
    const qint32 count = client->NbTournaments();
    SetTournamentsAvailable(count > 0);
    for (qint32 index = 0; index < count; ++index) {
        const auto shown = std::find_if(rows.cbegin(), rows.cend(), [&](const HostedTournamentElement* row) {
            return row->HostAddress() == client->GetTournamentAddress(index) &&
                   row->TournamentId() == client->GetTournamentId(index);
        });
        if (shown == rows.cend())
            AddRow(index);
        else
            (*shown)->SetTournament(client->GetTournamentId(index), client->GetTournamentName(index));
    }
    // Comes last, when the set of buttons in the group is final.
    OrderTabs();
}

void TournamentClientSelectionPanel::RemoveRows() {
    SelectionRows::Clear(_ui.toggleGroup, _ui.listParent);
}

QList<HostedTournamentElement*> TournamentClientSelectionPanel::Rows() const {
    if (_ui.listParent.isNull())
        return {};
    // Only direct children count, which is why a row detached by RemoveRow disappears from here at
    // once, before it is deleted.
    return _ui.listParent->findChildren<HostedTournamentElement*>(Qt::FindDirectChildrenOnly);
}

void TournamentClientSelectionPanel::RemoveRow(HostedTournamentElement* row) {
    // Taken out of the group first, so that a row waiting for deletion can no longer be the active
    // choice.
    if (!_ui.toggleGroup.isNull() && row->Toggle() != nullptr)
        _ui.toggleGroup->removeButton(row->Toggle());
    // Out of the list now, deleted once the event that led here is over.
    row->hide();
    row->setParent(nullptr);
    row->deleteLater();
}

void TournamentClientSelectionPanel::AddRow(qint32 index) {
    if (!_ui.listEntry || _ui.listParent.isNull())
        return;
    // Not checked for null: InitListView, which calls this, has already done so, and `index` must
    // lie within the client's list.
    const TournamentClient* client = TournamentClient::Instance();
    HostedTournamentElement* row = _ui.listEntry(_ui.listParent);
    SelectionRows::Append(row, _ui.listParent, _ui.toggleGroup);
    row->SetTournament(client->GetTournamentId(index), client->GetTournamentName(index));
    row->SetHost(client->GetTournamentAddress(index));
    row->show();
}

void TournamentClientSelectionPanel::OrderTabs() {
    SelectionRows::OrderTabs(_ui.toggleGroup, _ui.actionButtons);
}

void TournamentClientSelectionPanel::OnLoadSelectedClicked() {
    const QAbstractButton* toggle = Extensions::GetActive(_ui.toggleGroup);
    if (toggle == nullptr)
        return;
    // Relies on the toggle being a direct child of its row; otherwise the cast gives null and the
    // click does nothing.
    const auto* row = qobject_cast<const HostedTournamentElement*>(toggle->parentWidget());
    TournamentClient* client = TournamentClient::Instance();
    if (row == nullptr || client == nullptr)
        return;
    // False when the tournament left the client's list before the click was handled; the panel
    // then stays open for another choice.
    if (!client->Connect(row->TournamentId(), row->HostAddress()))
        return;
    UIController::Instance()->ClosePanel(Name);
    UIController::Instance()->OpenPanel(LoadingPanel::Name);
}

void TournamentClientSelectionPanel::OnSettingsClicked() {
    UIController::Instance()->OpenInPlaceOf(SettingsPanel::Name, Name);
}

QUrl TournamentClientSelectionPanel::InformationPage() {
    const QString setting = qEnvironmentVariable("ZELVAT_INFO_URL").trimmed();
    // Accepts a host name typed without a scheme. An empty or unusable setting falls through to
    // the built-in page.
    const QUrl page = QUrl::fromUserInput(setting);
    if (!setting.isEmpty() && page.isValid())
        return page;
    return QUrl(u"https://zelvat.example/"_s);
}

void TournamentClientSelectionPanel::OnMoreInfoClicked() {
    Device::OpenUrl(InformationPage());
}

void TournamentClientSelectionPanel::OnExitClicked() {
    QCoreApplication::quit();
}

}  // namespace Zelvat
