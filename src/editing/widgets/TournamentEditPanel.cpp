#include "editing/widgets/TournamentEditPanel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <utility>

#include "editing/FieldFormat.h"
#include "localization/TextLocalization.h"
#include "model/Tournament.h"
#include "model/TournamentManager.h"
#include "model/XmlWriter.h"
#include "platform/Input.h"
#include "ui/DialogResult.h"
#include "ui/widgets/StoreProblemMessage.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Money that still shows the record's value keeps that value: its seven-digit text could read back
// rounded, and re-reading every field on any change must not alter amounts nobody touched.
void ReadMoney(QLineEdit* field, qint32& value) {
    if (field->text() == FieldFormat::FormatMoney(value))
        return;
    if (const std::optional<qint32> read = FieldFormat::ParseMoney(field->text()))
        value = *read;
    else
        field->setText(FieldFormat::FormatMoney(value));
}

void ReadWholeNumber(QLineEdit* field, qint32& value) {
    if (const std::optional<qint32> read = FieldFormat::ParseInteger(field->text()))
        value = *read;
    else
        field->setText(FieldFormat::FormatInteger(value));
}

qint32 PaidPositions(const Tournament& tournament) {
    return tournament.PayOutPercentages ? static_cast<qint32>(tournament.PayOutPercentages->size()) : 0;
}

void SetTextColor(QLabel* label, const QString& color) {
    label->setStyleSheet(u"color: "_s + color + u';');
}

// The user's own decimal separator, but no group separators: a total reads as one plain number.
QString CultureNumber(float value) {
    QLocale culture;
    culture.setNumberOptions(culture.numberOptions() | QLocale::OmitGroupSeparator);
    return culture.toString(value, 'G', 7);
}
}  // namespace

TournamentEditPanel::TournamentEditPanel(QWidget* parent) : UIDialog(parent) {}

std::shared_ptr<Tournament> TournamentEditPanel::Current() {
    TournamentManager* manager = TournamentManager::Instance();
    return manager != nullptr ? manager->CurrentTournament() : nullptr;
}

void TournamentEditPanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(std::move(parameters));
    isOpening = true;
    _escapeTakenByTable = false;
    nameField->setMaxLength(RecordLimits::MaxNameLength);
    generalSettings->show();
    blindsSettings->show();
    const std::shared_ptr<Tournament> tournament = Current();
    if (tournament != nullptr)
        FillGeneralSettings(*tournament);
    SetUpPayoutTable();
    SetUpBlindsTable();
    ShowPage(false);
    continueButton->setEnabled(tournament != nullptr && tournament->LastSavedTime > 0);
    isOpening = false;
}

void TournamentEditPanel::FillGeneralSettings(const Tournament& tournament) {
    nameField->setText(tournament.Name.value_or(QString()));
    nameField->setCursorPosition(0);
    buyInCostField->setText(FieldFormat::FormatMoney(tournament.BuyInPrice));
    reBuyCostField->setText(FieldFormat::FormatMoney(tournament.ReBuyPrice));
    addOnCostField->setText(FieldFormat::FormatMoney(tournament.AddOnPrice));
    buyInChipsField->setText(FieldFormat::FormatInteger(tournament.NbBuyInChips));
    reBuyChipsField->setText(FieldFormat::FormatInteger(tournament.NbReBuyChips));
    addOnChipsField->setText(FieldFormat::FormatInteger(tournament.NbAddOnChips));
    hide0AnteToggle->setChecked(tournament.HideAnteIfZero);
    cashField->setText(FieldFormat::FormatMoney(tournament.ExtraCash));
}

void TournamentEditPanel::OnFieldChanged() {
    if (isOpening)
        return;
    const std::shared_ptr<Tournament> tournament = Current();
    if (tournament == nullptr)
        return;
    // The stored document cannot carry every character a keyboard can type.
    const QString name = XmlWriter::RemoveInvalidCharacters(nameField->text());
    if (name != nameField->text())
        nameField->setText(name);
    tournament->Name = name;
    ReadMoney(buyInCostField, tournament->BuyInPrice);
    ReadMoney(reBuyCostField, tournament->ReBuyPrice);
    ReadMoney(addOnCostField, tournament->AddOnPrice);
    ReadWholeNumber(buyInChipsField, tournament->NbBuyInChips);
    ReadWholeNumber(reBuyChipsField, tournament->NbReBuyChips);
    ReadWholeNumber(addOnChipsField, tournament->NbAddOnChips);
    ReadMoney(cashField, tournament->ExtraCash);
    tournament->HideAnteIfZero = hide0AnteToggle->isChecked();
    UpdatePaidPositionsText(*tournament);
    UpdatePaidPositionsTable();
}

void TournamentEditPanel::UpdatePaidPositionsText(Tournament& tournament) {
    const std::optional<qint32> count = FieldFormat::ParseInteger(paidPositionsField->text());
    if (!count || *count < 0 || *count > MaxPaidPositions) {
        paidPositionsField->setText(FieldFormat::FormatInteger(PaidPositions(tournament)));
        return;
    }
    if (tournament.PayOutPercentages && tournament.PayOutPercentages->size() == *count)
        return;
    // Kept places keep their percentages; new places start at 0 %.
    QList<float> percentages = tournament.PayOutPercentages.value_or(QList<float>());
    percentages.resize(*count, 0.0F);
    tournament.PayOutPercentages = percentages;
}

void TournamentEditPanel::OnSwitchButtonClicked() {
    ShowPage(blindsSettings->isHidden());
}

void TournamentEditPanel::ShowPage(bool blinds) {
    generalSettings->setVisible(!blinds);
    blindsSettings->setVisible(blinds);
    // The caption names the page the button leads to.
    switchButtonText->setText(
        TextLocalization::Get(blinds ? u"GeneralSettingsButton"_s : u"BlindsSettingsButton"_s));
}

StoreSaveResult TournamentEditPanel::Save() {
    TournamentManager* manager = TournamentManager::Instance();
    return manager != nullptr ? manager->SaveTournaments() : StoreSaveResult{};
}

void TournamentEditPanel::OnSaveTournamentClicked() {
    if (!StoreProblemMessage::ShowIfFailed(Save(), StoreProblemMessage::Subject::Tournament))
        UIController::Instance()->DisplayMessage(TextLocalization::Get(u"TournamentIsSaved"_s));
}

// A failed save does not keep the players from their game: the clock opens once the user has read why, and
// the tournament stays in memory for the next save.
void TournamentEditPanel::OnStartTournamentClicked() {
    const auto openClock = [panel = QPointer(this)](DialogResult /*answer*/) {
        if (!panel.isNull())
            panel->OpenClock();
    };
    if (!StoreProblemMessage::ShowIfFailed(Save(), StoreProblemMessage::Subject::Tournament, openClock))
        OpenClock();
}

void TournamentEditPanel::OpenClock() {
    auto parameters = std::make_shared<PanelParams>();
    parameters->PreviousPanelName = Name;
    // Without a clock panel to go to, the editor stays rather than leave an empty screen.
    if (UIController::Instance()->OpenPanel(u"GameControl"_s, parameters) != nullptr)
        UIController::Instance()->ClosePanel(Name);
}

void TournamentEditPanel::OnRestartTournamentClicked() {
    if (const std::shared_ptr<Tournament> tournament = Current())
        tournament->Restart();
    continueButton->setEnabled(false);
    OnStartTournamentClicked();
}

void TournamentEditPanel::OnCloseClicked() {
    UIController::Instance()->ClosePanel(Name);
    UIController::Instance()->OpenPanel(u"TournamentSelection"_s);
}

void TournamentEditPanel::OnTableEditCancelled() {
    _escapeTakenByTable = true;
}

void TournamentEditPanel::Update(float /*deltaTime*/) {
    if (!Input::GetEscapeUp())
        return;
    if (std::exchange(_escapeTakenByTable, false))
        return;
    OnCloseClicked();
}

// Payouts

void TournamentEditPanel::SetUpPayoutTable() {
    payoutTable->ResetTable();
    payoutTable->AddTextColumn(TextLocalization::Get(u"Position"_s));
    payoutTable->AddInputColumn(
        [this](const DataTable::Row& datum, const DataTable::Column& column, const QString& oldValue,
               const QString& newValue) { OnPayoutPercentageChanged(datum, column, oldValue, newValue); },
        TextLocalization::Get(u"Percentage"_s));
    payoutTable->Initialize();
    UpdatePaidPositionsTable();
    payoutTable->StartRenderingTable();
}

void TournamentEditPanel::UpdatePaidPositionsTable() {
    const std::shared_ptr<Tournament> tournament = Current();
    payoutTable->ClearRows();
    const QList<float> percentages =
        tournament != nullptr ? tournament->PayOutPercentages.value_or(QList<float>()) : QList<float>();
    paidPositionsField->setText(FieldFormat::FormatInteger(static_cast<qint32>(percentages.size())));
    for (qint32 index = 0; index < percentages.size(); ++index) {
        DataTable::Row row = payoutTable->CreateBodyRow(FieldFormat::FormatInteger(index));
        row.AddCell(FieldFormat::FormatInteger(index + 1));
        row.AddCell(FieldFormat::FormatFloat(percentages.at(index)));
        payoutTable->AddRow(row);
    }
    UpdateTotalPercentage();
}

void TournamentEditPanel::UpdateTotalPercentage() {
    const std::shared_ptr<Tournament> tournament = Current();
    const QString format = TextLocalization::Get(u"TotalPercentage"_s);
    if (tournament == nullptr || !tournament->PayOutPercentages) {
        totalLabel->setText(QString(format).replace(u"{0}"_s, u"0"_s));
        // Dimmed to say there is no payout list yet; black would vanish on the dark theme.
        SetTextColor(totalLabel, QString::fromLatin1(Theme::MutedTextColor));
        return;
    }
    float total = 0.0F;
    for (const float percentage : *tournament->PayOutPercentages)
        total += percentage;
    totalLabel->setText(QString(format).replace(u"{0}"_s, CultureNumber(total)));
    SetTextColor(totalLabel, total > 100.0F ? u"#ff0000"_s : u"#ffffff"_s);
}

void TournamentEditPanel::OnPayoutPercentageChanged(const DataTable::Row& datum,
                                                    const DataTable::Column& /*column*/,
                                                    const QString& /*oldValue*/, const QString& newValue) {
    const std::shared_ptr<Tournament> tournament = Current();
    const std::optional<qint32> index = FieldFormat::ParseInteger(datum.Identifier());
    const std::optional<float> percentage = FieldFormat::ParseFloat(newValue);
    if (tournament != nullptr && tournament->PayOutPercentages && index && percentage && *index >= 0 &&
        *index < tournament->PayOutPercentages->size())
        (*tournament->PayOutPercentages)[*index] = *percentage;
    UpdateTotalPercentage();
}

// Blind levels

void TournamentEditPanel::SetUpBlindsTable() {
    blindsTable->ResetTable();
    blindsTable->AddTextColumn(TextLocalization::Get(u"Level"_s));
    const auto handler = [this](const DataTable::Row& datum, const DataTable::Column& column,
                                const QString& oldValue, const QString& newValue) {
        OnLevelChanged(datum, column, oldValue, newValue);
    };
    for (const QString& key : {u"SmallBlind"_s, u"BigBlind"_s, u"Ante"_s, u"Duration"_s, u"Break"_s})
        blindsTable->AddInputColumn(handler, TextLocalization::Get(key));
    blindsTable->Initialize();
    UpdateBlindsTable();
    blindsTable->StartRenderingTable();
}

void TournamentEditPanel::UpdateBlindsTable() {
    const std::shared_ptr<Tournament> tournament = Current();
    if (tournament == nullptr || !tournament->Levels)
        return;
    blindsTable->ClearRows();
    const QList<TournamentLevel>& levels = *tournament->Levels;
    for (qint32 index = 0; index < levels.size(); ++index) {
        const TournamentLevel& level = levels.at(index);
        DataTable::Row row = blindsTable->CreateBodyRow(FieldFormat::FormatInteger(index));
        for (const qint32 value :
             {index + 1, level.SmallBlind, level.BigBlind, level.Ante, level.Duration, level.Break})
            row.AddCell(FieldFormat::FormatInteger(value));
        blindsTable->AddRow(row);
    }
}

void TournamentEditPanel::OnLevelChanged(const DataTable::Row& datum, const DataTable::Column& column,
                                         const QString& /*oldValue*/, const QString& newValue) {
    const std::shared_ptr<Tournament> tournament = Current();
    const std::optional<qint32> index = FieldFormat::ParseInteger(datum.Identifier());
    const std::optional<qint32> value = FieldFormat::ParseInteger(newValue);
    if (tournament == nullptr || !index || !value || *index < 0 || *index >= tournament->LevelCount())
        return;
    TournamentLevel& level = (*tournament->Levels)[*index];
    switch (column.Index()) {
        case 1:
            level.SmallBlind = *value;
            break;
        case 2:
            level.BigBlind = *value;
            break;
        case 3:
            level.Ante = *value;
            break;
        case 4:
            level.Duration = *value;
            break;
        case 5:
            level.Break = *value;
            break;
        default:
            break;
    }
}

std::optional<qint32> TournamentEditPanel::SelectedLevel() const {
    const std::shared_ptr<Tournament> tournament = Current();
    const std::optional<DataTable::Row>& selected = blindsTable->LastSelectedRow();
    if (tournament == nullptr || !selected)
        return std::nullopt;
    const std::optional<qint32> index = FieldFormat::ParseInteger(selected->Identifier());
    if (!index || *index < 0 || *index >= tournament->LevelCount())
        return std::nullopt;
    return index;
}

void TournamentEditPanel::OnInsertLevelButtonClicked() {
    if (const std::shared_ptr<Tournament> tournament = Current()) {
        if (tournament->LevelCount() >= RecordLimits::MaxLevels)
            return;
        if (const std::optional<qint32> level = SelectedLevel())
            tournament->InsertLevelAt(*level);
        else if (tournament->LevelCount() == 0)
            tournament->InsertLevelAt(0);  // An emptied schedule can still get its first level.
    }
    UpdateBlindsTable();
}

void TournamentEditPanel::OnDeleteLevelButtonClicked() {
    if (const std::shared_ptr<Tournament> tournament = Current()) {
        if (const std::optional<qint32> level = SelectedLevel())
            tournament->DeleteLevelAt(*level);
    }
    UpdateBlindsTable();
}

}  // namespace Zelvat
