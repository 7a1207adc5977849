/*
 * Edits the prize unit and the currency of the current tournament. Load copies the stored values
 * into the fields each time the widget is shown, and OnChanged gathers both fields into one
 * TournamentMoney and keeps it when it differs from what is stored. The _loading flag separates
 * the two directions, so that filling the fields is not taken for an edit.
 */
#include "results/widgets/MoneySettingsFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "localization/widgets/TextLocalize.h"
#include "model/Tournament.h"
#include "model/TournamentManager.h"
#include "model/TournamentMoney.h"
#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// A symbol or a code: "€", "CHF", "kr".
constexpr int LongestCurrency = 8;

std::shared_ptr<Tournament> CurrentTournament() {
    TournamentManager* manager = TournamentManager::Instance();
    return manager != nullptr ? manager->CurrentTournament() : nullptr;
}

QLabel* NewCaption(const QString& key, QWidget* buddy, QWidget* parent) {
    auto* caption = new TextLocalize(key, parent);
    // The caption bears the same object name as its field, so a search by name must give the
    // widget type too.
    caption->setObjectName(key);
    Theme::SetRole(caption, "caption");
    caption->setBuddy(buddy);
    return caption;
}
}  // namespace

MoneySettingsFields::MoneySettingsFields(QWidget* parent) : QWidget(parent) {
    unitField = new QComboBox(this);
    unitField->setObjectName(u"RoundPrizesTo"_s);
    // The number is stored as item data beside its text; Load finds the entry by it and OnChanged
    // reads it back.
    for (const qint32 unit : TournamentMoney::Units)
        unitField->addItem(QString::number(unit), unit);
    currencyField = new QLineEdit(this);
    currencyField->setObjectName(u"Currency"_s);
    currencyField->setMaxLength(LongestCurrency);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(Theme::Margin);
    grid->setVerticalSpacing(4);
    grid->addWidget(NewCaption(u"RoundPrizesTo"_s, unitField, this), 0, 0);
    grid->addWidget(NewCaption(u"Currency"_s, currencyField, this), 0, 1);
    grid->addWidget(unitField, 1, 0);
    grid->addWidget(currencyField, 1, 1);
    // In line with the two columns of the form around it.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Connected after the items are added, since adding the first one changes the index and would
    // call OnChanged during construction.
    connect(unitField, &QComboBox::currentIndexChanged, this, &MoneySettingsFields::OnChanged);
    connect(currencyField, &QLineEdit::editingFinished, this, &MoneySettingsFields::OnChanged);
}

void MoneySettingsFields::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Load();
}

void MoneySettingsFields::Load() {
    const std::shared_ptr<Tournament> tournament = CurrentTournament();
    const TournamentMoney money =
        tournament != nullptr ? TournamentMoney::Of(*tournament) : TournamentMoney{};
    // Setting the index emits currentIndexChanged. Without the flag, OnChanged would run while the
    // currency field still held its earlier text and could keep that text for this tournament.
    _loading = true;
    // findData gives -1 for a unit that is not offered; the first entry is then shown.
    unitField->setCurrentIndex(std::max(unitField->findData(money.unit), 0));
    currencyField->setText(money.currency);
    _loading = false;
}

void MoneySettingsFields::OnChanged() {
    const std::shared_ptr<Tournament> tournament = CurrentTournament();
    // Money is kept under the tournament's Id, so without one there is nowhere to put it.
    if (_loading || tournament == nullptr || !tournament->Id)
        return;
    const TournamentMoney money{unitField->currentData().toInt(), currencyField->text().trimmed()};
    // editingFinished also comes when the field is left unchanged, so equal values are not kept
    // again.
    if (money != TournamentMoney::Of(*tournament))
        money.Keep(*tournament->Id);
}

}  // namespace Zelvat
