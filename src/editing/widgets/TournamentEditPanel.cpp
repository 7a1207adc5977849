#include "editing/widgets/TournamentEditPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "editing/FieldFormat.h"
#include "editing/widgets/BlindGeneratorDialog.h"
#include "editing/widgets/ChipTable.h"
#include "localization/TextLocalization.h"
#include "model/Money.h"
#include "model/StartedTournaments.h"
#include "model/Tournament.h"
#include "model/TournamentManager.h"
#include "model/XmlWriter.h"
#include "platform/runtime/Input.h"
#include "players/PlayersStore.h"
#include "ui/DialogResult.h"
#include "ui/widgets/StoreProblemMessage.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The key of the hint that says why a typed text was refused; none when it was taken.
using Refusal = std::optional<QString>;

const QString NotAnAmount = u"HintAmount"_s;
const QString NotAWholeNumber = u"HintWholeNumber"_s;
const QString NotAPercentage = u"HintPercentage"_s;
const QString NotNegative = u"HintNotNegative"_s;

// Prices, chips, blinds and percentages below zero mean nothing at a poker table.
template <class Number>
Refusal Check(const std::optional<Number>& read, const QString& unreadable) {
    if (!read)
        return unreadable;
    if (*read < 0)
        return NotNegative;
    return std::nullopt;
}

// Money that still shows the record's value keeps that value: its seven-digit text could read back
// rounded, and re-reading every field on any change must not alter amounts nobody touched. Once read,
// the field shows what was kept: 4.999 shows as 4.99.
Refusal ReadMoney(QLineEdit* field, qint32& value) {
    if (field->text() == Money::Format(value))
        return std::nullopt;
    const std::optional<qint32> read = Money::Parse(field->text());
    const Refusal refusal = Check(read, NotAnAmount);
    if (!refusal)
        value = *read;
    field->setText(Money::Format(value));
    return refusal;
}

// A cell's new text goes into the kept value or is refused; either way the cell then shows the kept value.
template <class Number>
Refusal TakeCell(DataTable& table, const DataTable::Row& datum, const DataTable::Column& column,
                 const std::optional<Number>& read, const QString& unreadable, Number& kept) {
    const Refusal refusal = Check(read, unreadable);
    if (!refusal)
        kept = *read;
    if constexpr (std::is_same_v<Number, float>)
        table.SetCellText(datum.Identifier(), column.Index(), FieldFormat::FormatFloat(kept));
    else
        table.SetCellText(datum.Identifier(), column.Index(), FieldFormat::FormatInteger(kept));
    return refusal;
}

Refusal ReadWholeNumber(QLineEdit* field, qint32& value) {
    const std::optional<qint32> read = FieldFormat::ParseInteger(field->text());
    const Refusal refusal = Check(read, NotAWholeNumber);
    if (!refusal)
        value = *read;
    field->setText(FieldFormat::FormatInteger(value));
    return refusal;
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

// The parameters the editor keeps for itself: the tournament as it was when last stored, so that leaving
// with changes asks first. The panel manager hands the same object to the panel of the other orientation
// when the device turns, and the changes are still known there.
class TournamentEditPanel::EditingState : public PanelParams {
public:
    Tournament stored;
    // The levels deleted since the last save, each with the place it had, the last deleted last.
    QList<std::pair<qint32, TournamentLevel>> deletedLevels;
    // The chips and periods as edited, and as last stored.
    TournamentStructure structure;
    TournamentStructure storedStructure;
};

TournamentEditPanel::TournamentEditPanel(QWidget* parent) : UIDialog(parent) {
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    undo->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undo, &QShortcut::activated, this, &TournamentEditPanel::OnUndoDeleteClicked);
    auto* save = new QShortcut(QKeySequence::Save, this);
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, &TournamentEditPanel::OnSaveShortcut);
}

void TournamentEditPanel::SetUi(Ui ui) {
    _ui = std::move(ui);
    defaultSelected = _ui.nameField;
}

TournamentEditPanel::EditingState* TournamentEditPanel::State() const {
    return dynamic_cast<EditingState*>(Params().get());
}

bool TournamentEditPanel::HasUnsavedChanges() const {
    const std::shared_ptr<Tournament> tournament = Current();
    return tournament != nullptr && State() != nullptr &&
           (!(*tournament == State()->stored) || !(State()->structure == State()->storedStructure));
}

const TournamentStructure& TournamentEditPanel::Structure() const {
    static const TournamentStructure none;
    return State() != nullptr ? State()->structure : none;
}

std::shared_ptr<Tournament> TournamentEditPanel::Current() {
    TournamentManager* manager = TournamentManager::Instance();
    return manager != nullptr ? manager->CurrentTournament() : nullptr;
}

void TournamentEditPanel::Open(std::shared_ptr<PanelParams> parameters) {
    const std::shared_ptr<Tournament> tournament = Current();
    auto state = std::dynamic_pointer_cast<EditingState>(parameters);
    if (state == nullptr) {
        state = std::make_shared<EditingState>();
        if (parameters != nullptr)
            static_cast<PanelParams&>(*state) = *parameters;
        if (tournament != nullptr)
            state->stored = *tournament;
        if (tournament != nullptr && tournament->Id)
            state->structure = state->storedStructure = TournamentStructure::Of(*tournament->Id);
    }
    UIDialog::Open(std::move(state));
    isOpening = true;
    _escapeTakenByTable = false;
    _ui.nameField->setMaxLength(RecordLimits::MaxNameLength);
    QList<QPointer<QLabel>> hints = _ui.fieldHints.values();
    hints << _ui.payoutHint << _ui.blindsHint << _ui.chipsHint;
    for (const QPointer<QLabel>& hint : hints)
        ShowHint(hint, std::nullopt);
    _ui.generalSettings->show();
    _ui.blindsSettings->show();
    if (tournament != nullptr)
        FillGeneralSettings(*tournament);
    FillStructure();
    SetUpPayoutTable();
    SetUpBlindsTable();
    ShowPage(false);
    _ui.continueButton->setEnabled(tournament != nullptr && WasPlayed(*tournament));
    UpdateUndoButton();
    isOpening = false;
}

void TournamentEditPanel::FillGeneralSettings(const Tournament& tournament) {
    _ui.nameField->setText(tournament.Name.value_or(QString()));
    _ui.nameField->setCursorPosition(0);
    _ui.buyInCostField->setText(Money::Format(tournament.BuyInPrice));
    _ui.reBuyCostField->setText(Money::Format(tournament.ReBuyPrice));
    _ui.addOnCostField->setText(Money::Format(tournament.AddOnPrice));
    _ui.buyInChipsField->setText(FieldFormat::FormatInteger(tournament.NbBuyInChips));
    _ui.reBuyChipsField->setText(FieldFormat::FormatInteger(tournament.NbReBuyChips));
    _ui.addOnChipsField->setText(FieldFormat::FormatInteger(tournament.NbAddOnChips));
    _ui.hide0AnteToggle->setChecked(tournament.HideAnteIfZero);
    _ui.cashField->setText(Money::Format(tournament.ExtraCash));
}

void TournamentEditPanel::FillStructure() {
    const TournamentStructure& structure = Structure();
    if (_ui.reBuyToggle != nullptr)
        _ui.reBuyToggle->setChecked(structure.reBuys);
    if (_ui.addOnToggle != nullptr)
        _ui.addOnToggle->setChecked(structure.addOn);
    if (_ui.rebuyLevelField != nullptr)
        _ui.rebuyLevelField->setText(FieldFormat::FormatInteger(structure.reBuysUntilLevel));
    if (_ui.addOnLevelField != nullptr)
        _ui.addOnLevelField->setText(FieldFormat::FormatInteger(structure.addOnAfterLevel));
    if (_ui.chipTable != nullptr) {
        _ui.chipTable->SetHeaders(
            {TextLocalization::Get(u"ChipColour"_s), TextLocalization::Get(u"ChipValue"_s),
             TextLocalization::Get(u"ChipColourName"_s), TextLocalization::Get(u"ChipCount"_s)});
        _ui.chipTable->SetChips(structure.chips.Chips());
    }
    if (const std::shared_ptr<Tournament> tournament = Current())
        ApplyChipsToBuyIn(*tournament);
}

// A level number typed into a period's field: from 0 (none) to the last level the record can hold.
void TournamentEditPanel::ReadPeriods() {
    if (State() == nullptr)
        return;
    TournamentStructure& structure = State()->structure;
    if (_ui.reBuyToggle != nullptr)
        structure.reBuys = _ui.reBuyToggle->isChecked();
    if (_ui.addOnToggle != nullptr)
        structure.addOn = _ui.addOnToggle->isChecked();
    for (auto [field, level] : {std::pair{_ui.rebuyLevelField.data(), &structure.reBuysUntilLevel},
                                std::pair{_ui.addOnLevelField.data(), &structure.addOnAfterLevel}}) {
        if (field == nullptr)
            continue;
        qint32 read = *level;
        Refusal refusal = ReadWholeNumber(field, read);
        if (!refusal && read > RecordLimits::MaxLevels)
            refusal = NotAWholeNumber;
        if (!refusal)
            *level = read;
        field->setText(FieldFormat::FormatInteger(*level));
        ShowHint(field, refusal);
    }
    if (_ui.rebuyLevelField != nullptr)
        _ui.rebuyLevelField->setEnabled(structure.reBuys);
    if (_ui.addOnLevelField != nullptr)
        _ui.addOnLevelField->setEnabled(structure.addOn);
}

void TournamentEditPanel::ApplyChipsToBuyIn(Tournament& tournament) {
    const ChipSet& chips = Structure().chips;
    const bool follows = !chips.IsEmpty() && chips.StartingStack() <= std::numeric_limits<qint32>::max();
    _ui.buyInChipsField->setReadOnly(follows);
    if (_ui.chipsStackLabel != nullptr) {
        _ui.chipsStackLabel->setVisible(follows);
        _ui.chipsStackLabel->setText(
            TextLocalization::Get(u"ChipsStack"_s).replace(u"{0}"_s, QString::number(chips.StartingStack())));
    }
    if (!follows)
        return;
    tournament.NbBuyInChips = static_cast<qint32>(chips.StartingStack());
    _ui.buyInChipsField->setText(FieldFormat::FormatInteger(tournament.NbBuyInChips));
}

// The rows make a chip set or are refused whole, with the hint under the table, and the table shows the
// chips kept.
void TournamentEditPanel::OnChipsEdited() {
    if (isOpening || State() == nullptr || _ui.chipTable == nullptr)
        return;
    const QList<Chip> rows = _ui.chipTable->Chips();
    const bool coloured =
        std::all_of(rows.cbegin(), rows.cend(), [](const Chip& chip) { return chip.colour.isValid(); });
    const std::optional<ChipSet> chips = rows.isEmpty() ? std::optional(ChipSet()) : ChipSet::From(rows);
    const bool taken = chips.has_value() && coloured;
    if (taken)
        State()->structure.chips = *chips;
    ShowHint(_ui.chipsHint, taken ? std::nullopt : Refusal(u"HintChips"_s));
    _ui.chipTable->SetChips(State()->structure.chips.Chips());
    if (const std::shared_ptr<Tournament> tournament = Current())
        ApplyChipsToBuyIn(*tournament);
}

// A new chip five times the largest, so that the set stays valid until the director types its value.
void TournamentEditPanel::OnAddChipClicked() {
    if (State() == nullptr || _ui.chipTable == nullptr)
        return;
    QList<Chip> chips = State()->structure.chips.Chips();
    if (chips.size() >= ChipSet::MaxChips)
        return;
    const qint32 value = chips.isEmpty() ? 25 : std::min(chips.last().value * 5, ChipSet::MaxValue);
    chips.append({value, QColor(u"#e0e0e0"_s), QString(), 0});
    if (const std::optional<ChipSet> set = ChipSet::From(chips)) {
        _ui.chipTable->SetChips(set->Chips());
        OnChipsEdited();
        _ui.chipTable->setCurrentCell(static_cast<int>(set->Chips().size()) - 1, ChipTable::ValueColumn);
    }
}

void TournamentEditPanel::OnRemoveChipClicked() {
    if (State() == nullptr || _ui.chipTable == nullptr)
        return;
    const int row =
        _ui.chipTable->currentRow() >= 0 ? _ui.chipTable->currentRow() : _ui.chipTable->rowCount() - 1;
    if (row < 0)
        return;
    _ui.chipTable->removeRow(row);
    OnChipsEdited();
}

BlindGeneratorDialog* TournamentEditPanel::Generator() const {
    return _generator;
}

void TournamentEditPanel::OnGenerateClicked() {
    const std::shared_ptr<Tournament> tournament = Current();
    if (tournament == nullptr || _generator != nullptr)
        return;
    const qint32 players = tournament->NbEntries > 1 ? tournament->NbEntries : 10;
    _generator = new BlindGeneratorDialog(Structure().chips, players, this);
    _generator->setAttribute(Qt::WA_DeleteOnClose);
    connect(_generator, &BlindGeneratorDialog::scheduleWritten, this,
            [this](const QList<TournamentLevel>& levels) {
                if (const std::shared_ptr<Tournament> current = Current()) {
                    current->Levels = levels;
                    UpdateBlindsTable();
                }
            });
    _generator->resize(std::min(width(), 900), std::min(height(), 900));
    _generator->open();
}

void TournamentEditPanel::OnFieldChanged() {
    if (isOpening)
        return;
    const std::shared_ptr<Tournament> tournament = Current();
    if (tournament == nullptr)
        return;
    // The stored document cannot carry every character a keyboard can type.
    const QString name = XmlWriter::RemoveInvalidCharacters(_ui.nameField->text());
    if (name != _ui.nameField->text())
        _ui.nameField->setText(name);
    // A tournament without a name keeps having none until one is typed, so looking is no change.
    if (tournament->Name.value_or(QString()) != name)
        tournament->Name = name;
    ShowHint(_ui.buyInCostField, ReadMoney(_ui.buyInCostField, tournament->BuyInPrice));
    ShowHint(_ui.reBuyCostField, ReadMoney(_ui.reBuyCostField, tournament->ReBuyPrice));
    ShowHint(_ui.addOnCostField, ReadMoney(_ui.addOnCostField, tournament->AddOnPrice));
    ShowHint(_ui.buyInChipsField, ReadWholeNumber(_ui.buyInChipsField, tournament->NbBuyInChips));
    ShowHint(_ui.reBuyChipsField, ReadWholeNumber(_ui.reBuyChipsField, tournament->NbReBuyChips));
    ShowHint(_ui.addOnChipsField, ReadWholeNumber(_ui.addOnChipsField, tournament->NbAddOnChips));
    ShowHint(_ui.cashField, ReadMoney(_ui.cashField, tournament->ExtraCash));
    tournament->HideAnteIfZero = _ui.hide0AnteToggle->isChecked();
    ReadPeriods();
    ApplyChipsToBuyIn(*tournament);
    UpdatePaidPositionsText(*tournament);
    UpdatePaidPositionsTable();
}

void TournamentEditPanel::UpdatePaidPositionsText(Tournament& tournament) {
    const std::optional<qint32> count = FieldFormat::ParseInteger(_ui.paidPositionsField->text());
    Refusal refusal = Check(count, NotAWholeNumber);
    if (!refusal && *count > MaxPaidPositions)
        refusal = u"HintPaidPlaces"_s;
    ShowHint(_ui.fieldHints.value(_ui.paidPositionsField), refusal,
             FieldFormat::FormatInteger(MaxPaidPositions));
    if (refusal) {
        _ui.paidPositionsField->setText(FieldFormat::FormatInteger(PaidPositions(tournament)));
        return;
    }
    if (tournament.PayOutPercentages && tournament.PayOutPercentages->size() == *count)
        return;
    // Kept places keep their percentages; new places start at 0 %.
    QList<float> percentages = tournament.PayOutPercentages.value_or(QList<float>());
    percentages.resize(*count, 0.0F);
    tournament.PayOutPercentages = percentages;
}

void TournamentEditPanel::ShowHint(const QLineEdit* field, const std::optional<QString>& key) {
    ShowHint(_ui.fieldHints.value(field), key);
}

void TournamentEditPanel::ShowHint(QLabel* hint, const std::optional<QString>& key, const QString& argument) {
    if (hint == nullptr)
        return;
    // A hidden note keeps its last words, and so the room they take.
    if (key)
        hint->setText(TextLocalization::Get(*key).replace(u"{0}"_s, argument));
    hint->setVisible(key.has_value());
}

void TournamentEditPanel::OnSwitchButtonClicked() {
    ShowPage(_ui.blindsSettings->isHidden());
}

void TournamentEditPanel::ShowPage(bool blinds) {
    _ui.generalSettings->setVisible(!blinds);
    _ui.blindsSettings->setVisible(blinds);
    KeepSwitchButtonWidth();
    // The caption names the page the button leads to.
    _ui.switchButtonText->setText(
        TextLocalization::Get(blinds ? u"GeneralSettingsButton"_s : u"BlindsSettingsButton"_s));
}

// As wide as its longer caption, so that the buttons beside it, Save first, stay where they are when the
// page changes.
void TournamentEditPanel::KeepSwitchButtonWidth() {
    int width = 0;
    for (const QString& key : {u"GeneralSettingsButton"_s, u"BlindsSettingsButton"_s}) {
        _ui.switchButtonText->setText(TextLocalization::Get(key));
        width = std::max(width, _ui.switchButtonText->sizeHint().width());
    }
    _ui.switchButtonText->setMinimumWidth(width);
}

// Only what reached the disk counts as saved: after a failure, closing still asks.
StoreSaveResult TournamentEditPanel::Save() {
    TournamentManager* manager = TournamentManager::Instance();
    const std::shared_ptr<Tournament> tournament = Current();
    // The chips and periods go to the store with the tournament, in the same save.
    if (tournament != nullptr && tournament->Id && State() != nullptr)
        TournamentStructure::Keep(*tournament->Id, State()->structure);
    const StoreSaveResult result = manager != nullptr ? manager->SaveTournaments() : StoreSaveResult{};
    if (result.Succeeded() && tournament != nullptr && State() != nullptr) {
        State()->stored = *tournament;
        State()->storedStructure = State()->structure;
        State()->deletedLevels.clear();
        UpdateUndoButton();
    }
    return result;
}

// A failure is a message to answer; a save that worked only passes by, over the panel the user goes on with.
bool TournamentEditPanel::SaveAndTell() {
    if (StoreProblemMessage::ShowIfFailed(Save(), StoreProblemMessage::Subject::Tournament))
        return false;
    UIController::Instance()->DisplayPassingNotice(TextLocalization::Get(u"TournamentIsSaved"_s));
    return true;
}

void TournamentEditPanel::OnSaveTournamentClicked() {
    SaveAndTell();
}

// Leaving a field or a cell is what commits its text.
void TournamentEditPanel::OnSaveShortcut() {
    const QPointer<QWidget> typing = QApplication::focusWidget();
    if (!typing.isNull())
        typing->clearFocus();
    OnSaveTournamentClicked();
    // Given back for no reason a field selects all for: a shortcut's focus selected the whole text, and the
    // next letter typed replaced it.
    if (!typing.isNull() && typing->isVisible() && !IsUnderMessage())
        typing->setFocus(Qt::OtherFocusReason);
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
    UIController::Instance()->OpenInPlaceOf(u"GameControl"_s, Name);
}

// A time of 0 is also where a tournament stands after a moment's play or a level taken back to the first:
// the played mark tells those from a tournament never started.
bool TournamentEditPanel::WasPlayed(const Tournament& tournament) {
    return tournament.LastSavedTime > 0 || (tournament.Id && StartedTournaments::Has(*tournament.Id));
}

// Entries, players, re-buys or add-ons counted, or a clock that ran.
bool TournamentEditPanel::HasPlayOrCounts(const Tournament& tournament) {
    return WasPlayed(tournament) || tournament.NbEntries > 0 || tournament.NbPlayers > 0 ||
           tournament.NbReBuys > 0 || tournament.NbAddOns > 0;
}

// Starting again wipes a game's counts and time: a tournament with any asks first, No the default.
void TournamentEditPanel::OnRestartTournamentClicked() {
    const std::shared_ptr<Tournament> tournament = Current();
    if (tournament == nullptr || !HasPlayOrCounts(*tournament)) {
        Restart();
        return;
    }
    if (IsUnderMessage())
        return;
    UIController::Instance()->AskQuestion(TextLocalization::Get(u"AreYouSureToRestart"_s),
                                          [panel = QPointer(this)](DialogResult answer) {
                                              if (!panel.isNull() && answer == DialogResult::Yes)
                                                  panel->Restart();
                                          });
}

void TournamentEditPanel::Restart() {
    if (const std::shared_ptr<Tournament> tournament = Current()) {
        tournament->Restart();
        if (tournament->Id) {
            StartedTournaments::Forget(*tournament->Id);
            // Its counts start from nothing, and so do its players.
            PlayersStore::Forget(*tournament->Id);
        }
    }
    _ui.continueButton->setEnabled(false);
    OnStartTournamentClicked();
}

void TournamentEditPanel::OnCloseClicked() {
    // Text typed into a field that has not been left yet counts as a change too.
    OnFieldChanged();
    if (!HasUnsavedChanges()) {
        Leave();
        return;
    }
    // The question is already showing (a second Escape), or another message waits for its answer.
    if (IsUnderMessage())
        return;
    UIController::Instance()->AskToSave(TextLocalization::Get(u"UnsavedChanges"_s),
                                        [panel = QPointer(this)](DialogResult answer) {
                                            if (panel.isNull() || answer == DialogResult::Cancel)
                                                return;
                                            // A save that failed keeps the editor open with the edits.
                                            if (answer == DialogResult::Yes && !panel->SaveAndTell())
                                                return;
                                            panel->Leave();
                                        });
}

void TournamentEditPanel::Leave() {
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
    _ui.payoutTable->ResetTable();
    _ui.payoutTable->AddTextColumn(TextLocalization::Get(u"Position"_s));
    _ui.payoutTable->AddInputColumn(
        [this](const DataTable::Row& datum, const DataTable::Column& column, const QString& oldValue,
               const QString& newValue) { OnPayoutPercentageChanged(datum, column, oldValue, newValue); },
        TextLocalization::Get(u"Percentage"_s));
    _ui.payoutTable->Initialize();
    UpdatePaidPositionsTable();
    _ui.payoutTable->StartRenderingTable();
}

void TournamentEditPanel::UpdatePaidPositionsTable() {
    const std::shared_ptr<Tournament> tournament = Current();
    _ui.payoutTable->ClearRows();
    const QList<float> percentages =
        tournament != nullptr ? tournament->PayOutPercentages.value_or(QList<float>()) : QList<float>();
    _ui.paidPositionsField->setText(FieldFormat::FormatInteger(static_cast<qint32>(percentages.size())));
    for (qint32 index = 0; index < percentages.size(); ++index) {
        DataTable::Row row = _ui.payoutTable->CreateBodyRow(FieldFormat::FormatInteger(index));
        row.AddCell(FieldFormat::FormatInteger(index + 1));
        row.AddCell(FieldFormat::FormatFloat(percentages.at(index)));
        _ui.payoutTable->AddRow(row);
    }
    UpdateTotalPercentage();
}

void TournamentEditPanel::UpdateTotalPercentage() {
    const std::shared_ptr<Tournament> tournament = Current();
    const QString format = TextLocalization::Get(u"TotalPercentage"_s);
    if (tournament == nullptr || !tournament->PayOutPercentages) {
        _ui.totalLabel->setText(QString(format).replace(u"{0}"_s, u"0"_s));
        // Dimmed to say there is no payout list yet; black would vanish on the dark theme.
        SetTextColor(_ui.totalLabel, QString::fromLatin1(Theme::MutedTextColor));
        return;
    }
    float total = 0.0F;
    for (const float percentage : *tournament->PayOutPercentages)
        total += percentage;
    _ui.totalLabel->setText(QString(format).replace(u"{0}"_s, CultureNumber(total)));
    // Under 100 leaves money in the pot, over 100 pays out more than there is: both are marked. Sums of
    // single-precision shares such as 33.3 + 33.3 + 33.4 land a hair beside 100.
    constexpr float tolerance = 0.001F;
    SetTextColor(_ui.totalLabel, std::abs(total - 100.0F) > tolerance ? u"#ff0000"_s : u"#ffffff"_s);
}

void TournamentEditPanel::OnPayoutPercentageChanged(const DataTable::Row& datum,
                                                    const DataTable::Column& column,
                                                    const QString& /*oldValue*/, const QString& newValue) {
    const std::shared_ptr<Tournament> tournament = Current();
    const std::optional<qint32> index = FieldFormat::ParseInteger(datum.Identifier());
    if (tournament == nullptr || !tournament->PayOutPercentages || !index || *index < 0 ||
        *index >= tournament->PayOutPercentages->size())
        return;
    ShowHint(_ui.payoutHint, TakeCell(*_ui.payoutTable, datum, column, FieldFormat::ParseFloat(newValue),
                                      NotAPercentage, (*tournament->PayOutPercentages)[*index]));
    UpdateTotalPercentage();
}

// Blind levels

void TournamentEditPanel::SetUpBlindsTable() {
    _ui.blindsTable->ResetTable();
    _ui.blindsTable->AddTextColumn(TextLocalization::Get(u"Level"_s));
    const auto handler = [this](const DataTable::Row& datum, const DataTable::Column& column,
                                const QString& oldValue, const QString& newValue) {
        OnLevelChanged(datum, column, oldValue, newValue);
    };
    for (const QString& key : {u"SmallBlind"_s, u"BigBlind"_s, u"Ante"_s, u"Duration"_s, u"Break"_s})
        _ui.blindsTable->AddInputColumn(handler, TextLocalization::Get(key));
    _ui.blindsTable->Initialize();
    UpdateBlindsTable();
    _ui.blindsTable->StartRenderingTable();
}

void TournamentEditPanel::UpdateBlindsTable() {
    const std::shared_ptr<Tournament> tournament = Current();
    if (tournament == nullptr || !tournament->Levels)
        return;
    _ui.blindsTable->ClearRows();
    const QList<TournamentLevel>& levels = *tournament->Levels;
    for (qint32 index = 0; index < levels.size(); ++index) {
        const TournamentLevel& level = levels.at(index);
        DataTable::Row row = _ui.blindsTable->CreateBodyRow(FieldFormat::FormatInteger(index));
        for (const qint32 value :
             {index + 1, level.SmallBlind, level.BigBlind, level.Ante, level.Duration, level.Break})
            row.AddCell(FieldFormat::FormatInteger(value));
        _ui.blindsTable->AddRow(row);
    }
}

void TournamentEditPanel::OnLevelChanged(const DataTable::Row& datum, const DataTable::Column& column,
                                         const QString& /*oldValue*/, const QString& newValue) {
    const std::shared_ptr<Tournament> tournament = Current();
    const std::optional<qint32> index = FieldFormat::ParseInteger(datum.Identifier());
    if (tournament == nullptr || !index || *index < 0 || *index >= tournament->LevelCount())
        return;
    TournamentLevel& level = (*tournament->Levels)[*index];
    qint32* const fields[] = {nullptr,     &level.SmallBlind, &level.BigBlind,
                              &level.Ante, &level.Duration,   &level.Break};
    if (column.Index() <= 0 || column.Index() >= static_cast<int>(std::size(fields)))
        return;
    ShowHint(_ui.blindsHint, TakeCell(*_ui.blindsTable, datum, column, FieldFormat::ParseInteger(newValue),
                                      NotAWholeNumber, *fields[column.Index()]));
}

std::optional<qint32> TournamentEditPanel::SelectedLevel() const {
    const std::shared_ptr<Tournament> tournament = Current();
    const std::optional<DataTable::Row>& selected = _ui.blindsTable->LastSelectedRow();
    if (tournament == nullptr || !selected)
        return std::nullopt;
    const std::optional<qint32> index = FieldFormat::ParseInteger(selected->Identifier());
    if (!index || *index < 0 || *index >= tournament->LevelCount())
        return std::nullopt;
    return index;
}

// The model refuses positions outside the schedule by throwing; every position passed here has been
// checked against the schedule first.
void TournamentEditPanel::OnInsertLevelButtonClicked() {
    const std::shared_ptr<Tournament> tournament = Current();
    if (tournament == nullptr) {
        UpdateBlindsTable();
        return;
    }
    if (const std::optional<qint32> level = SelectedLevel())
        AddLevelAt(*tournament, *level);
    else if (tournament->LevelCount() == 0)
        AddLevelAt(*tournament, 0);  // An emptied schedule can still get its first level.
    else
        UpdateBlindsTable();
}

void TournamentEditPanel::OnAddLevelButtonClicked() {
    if (const std::shared_ptr<Tournament> tournament = Current())
        AddLevelAt(*tournament, tournament->LevelCount());
}

// The blinds are left at 0 for the director to fill; the duration is the one of the level before, or of
// the level after when the new one comes first.
void TournamentEditPanel::AddLevelAt(Tournament& tournament, qint32 position) {
    if (tournament.LevelCount() >= RecordLimits::MaxLevels)
        return;
    tournament.InsertLevelAt(position);
    QList<TournamentLevel>& levels = *tournament.Levels;
    const qint32 neighbour = position > 0 ? position - 1 : position + 1;
    if (neighbour < levels.size())
        levels[position].Duration = levels.at(neighbour).Duration;
    UpdateBlindsTable();
    constexpr int smallBlindColumn = 1;
    _ui.blindsTable->EditCell(FieldFormat::FormatInteger(position), smallBlindColumn);
}

void TournamentEditPanel::OnDeleteLevelButtonClicked() {
    if (const std::shared_ptr<Tournament> tournament = Current()) {
        if (const std::optional<qint32> level = SelectedLevel()) {
            if (State() != nullptr)
                State()->deletedLevels.append({*level, tournament->Levels->at(*level)});
            tournament->DeleteLevelAt(*level);
        }
    }
    UpdateBlindsTable();
    UpdateUndoButton();
}

// The last deleted level comes back where it was, or at the end of a schedule since made shorter.
void TournamentEditPanel::OnUndoDeleteClicked() {
    const std::shared_ptr<Tournament> tournament = Current();
    if (tournament == nullptr || State() == nullptr || State()->deletedLevels.isEmpty() ||
        tournament->LevelCount() >= RecordLimits::MaxLevels)
        return;
    const auto [place, level] = State()->deletedLevels.takeLast();
    const qint32 position = std::clamp(place, 0, tournament->LevelCount());
    tournament->InsertLevelAt(position);
    (*tournament->Levels)[position] = level;
    UpdateBlindsTable();
    _ui.blindsTable->selectRow(position);
    UpdateUndoButton();
}

void TournamentEditPanel::UpdateUndoButton() {
    if (_ui.undoDeleteButton != nullptr)
        _ui.undoDeleteButton->setEnabled(State() != nullptr && !State()->deletedLevels.isEmpty());
}

}  // namespace Zelvat
