/*
 * Splits the prizes still to be won among the players left, from the stacks typed in. Open fixes
 * the prizes and the currency and builds one row a player; from then on each edit runs
 * OnChipsChanged, which computes both splits again and enables the button of each split that
 * exists. Accepting one reorders its shares by stack, gives them to ResultsBook and leaves for the
 * panel named in the opening parameters. Stacks, shares and rows are matched by index, so all must
 * keep the order of the rows.
 */
#include "results/widgets/DealPanel.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <numeric>

#include "localization/TextLocalization.h"
#include "model/DealShares.h"
#include "model/Tournament.h"
#include "model/TournamentManager.h"
#include "model/TournamentMoney.h"
#include "results/ResultsBook.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
std::shared_ptr<Tournament> CurrentTournament() {
    TournamentManager* manager = TournamentManager::Instance();
    return manager != nullptr ? manager->CurrentTournament() : nullptr;
}

// A stack as typed: whole chips, more than none.
std::optional<qint64> ChipsTyped(const QString& text) {
    // Spaces at the ends are trimmed, but an empty field, a fraction or grouped digits such as
    // "1,500" do not convert and count as no stack.
    bool read = false;
    const qint64 chips = text.trimmed().toLongLong(&read);
    constexpr qint64 most = 1'000'000'000'000;
    return read && chips > 0 && chips <= most ? std::optional(chips) : std::nullopt;
}
}  // namespace

DealPanel::DealPanel(QWidget* parent) : UIDialog(parent) {}

// The first player's chips take the focus, once their rows are built at the opening.
void DealPanel::SetUi(Ui ui) {
    _ui = std::move(ui);
}

void DealPanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(std::move(parameters));
    const std::shared_ptr<Tournament> tournament = CurrentTournament();
    const qint32 players = tournament != nullptr ? tournament->NbPlayers : 0;
    // Outside this range the panel still opens, but with no rows and a hint that says how many
    // players a deal can have.
    const bool dealable = players >= 2 && players <= DealShares::MaxPlayers;
    // One prize for each player, padded with zeros when more players are left than paid places.
    _prizesLeft = dealable ? ResultsBook::PrizesLeft(*tournament, players) : QList<qint64>{};
    _currency = tournament != nullptr ? TournamentMoney::Of(*tournament).currency : QString();
    // The rows have to exist before OnChipsChanged fills them and before the first field can be
    // named as the default selection.
    BuildRows(dealable ? players : 0);
    if (_ui.prizesText != nullptr) {
        QStringList prizes;
        for (const qint64 prize : _prizesLeft)
            prizes.append(ResultsBook::AmountShown(prize, _currency));
        _ui.prizesText->setText(
            TextLocalization::Get(u"DealPrizesLeft"_s).replace(u"{0}"_s, prizes.join(u" / "_s)));
        _ui.prizesText->setVisible(dealable);
    }
    if (_ui.hintText != nullptr)
        _ui.hintText->setText(TextLocalization::Get(dealable ? u"DealTypeChips"_s : u"DealNeedsPlayers"_s)
                                  .replace(u"{0}"_s, QString::number(DealShares::MaxPlayers)));
    // New rows are empty, so this clears the shares of an earlier opening.
    OnChipsChanged();
    if (!_rows.isEmpty())
        defaultSelected = _rows.first().chips;
}

void DealPanel::BuildRows(qint32 players) {
    // Deleting a widget also takes it out of the grid, so the same lines can be filled again. The
    // captions are not held in Row and are found by the object name they share.
    for (const Row& row : _rows) {
        delete row.chips;
        delete row.icm;
        delete row.chipCount;
    }
    qDeleteAll(findChildren<QLabel*>(u"DealPlayerCaption"_s));
    _rows.clear();
    if (_ui.rowsGrid == nullptr)
        return;
    QWidget* owner = _ui.rowsGrid->parentWidget();
    for (qint32 index = 0; index < players; ++index) {
        auto* caption = new QLabel(
            TextLocalization::Get(u"DealPlayer"_s).replace(u"{0}"_s, QString::number(index + 1)), owner);
        caption->setObjectName(u"DealPlayerCaption"_s);
        // The parent owns these widgets; the row's plain pointers hold until the next BuildRows
        // deletes them.
        Row row{new QLineEdit(owner), new QLabel(owner), new QLabel(owner)};
        row.chips->setObjectName(u"DealChips%1"_s.arg(index + 1));
        row.icm->setObjectName(u"DealIcm%1"_s.arg(index + 1));
        row.chipCount->setObjectName(u"DealChipCount%1"_s.arg(index + 1));
        row.chips->setInputMethodHints(Qt::ImhDigitsOnly);
        for (QLabel* share : {row.icm, row.chipCount}) {
            Theme::SetRole(share, "value");
            share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        // textChanged follows each keystroke, so the shares never lag behind the stacks typed.
        connect(row.chips, &QLineEdit::editingFinished, this, &DealPanel::OnChipsChanged);
        connect(row.chips, &QLineEdit::textChanged, this, &DealPanel::OnChipsChanged);
        const int line = index + 1;
        _ui.rowsGrid->addWidget(caption, line, 0);
        _ui.rowsGrid->addWidget(row.chips, line, 1);
        _ui.rowsGrid->addWidget(row.icm, line, 2);
        _ui.rowsGrid->addWidget(row.chipCount, line, 3);
        // Tab goes from one chips field straight to the next player's.
        if (!_rows.isEmpty())
            QWidget::setTabOrder(_rows.last().chips, row.chips);
        _rows.append(row);
    }
}

// All or nothing: a single unreadable field gives none, since a share depends on every stack. With
// no rows the answer is an empty list, not none.
std::optional<QList<qint64>> DealPanel::Stacks() const {
    QList<qint64> stacks;
    for (const Row& row : _rows) {
        const std::optional<qint64> chips = ChipsTyped(row.chips->text());
        if (!chips)
            return std::nullopt;
        stacks.append(*chips);
    }
    return stacks;
}

void DealPanel::OnChipsChanged() {
    const std::optional<QList<qint64>> stacks = Stacks();
    // Either split may be missing even with every stack read; its labels then go blank and its
    // button is disabled.
    _icm = stacks ? DealShares::Icm(*stacks, _prizesLeft) : std::nullopt;
    _chipCount = stacks ? DealShares::ChipCount(*stacks, _prizesLeft) : std::nullopt;
    for (qsizetype index = 0; index < _rows.size(); ++index) {
        _rows[index].icm->setText(_icm ? ResultsBook::AmountShown((*_icm)[index], _currency) : QString());
        _rows[index].chipCount->setText(_chipCount ? ResultsBook::AmountShown((*_chipCount)[index], _currency)
                                                   : QString());
    }
    if (_ui.acceptIcmButton != nullptr)
        _ui.acceptIcmButton->setEnabled(_icm.has_value());
    if (_ui.acceptChipCountButton != nullptr)
        _ui.acceptChipCountButton->setEnabled(_chipCount.has_value());
}

void DealPanel::OnAcceptIcmClicked() {
    Accept(_icm);
}

void DealPanel::OnAcceptChipCountClicked() {
    Accept(_chipCount);
}

// The players keep the places of their stacks, the biggest first; even stacks keep the order typed.
void DealPanel::Accept(const std::optional<QList<qint64>>& shares) {
    // Reading the stacks again matches the shares by index, because each edit has already
    // recomputed them.
    const std::optional<QList<qint64>> stacks = Stacks();
    const std::shared_ptr<Tournament> tournament = CurrentTournament();
    if (!shares || !stacks || tournament == nullptr)
        return;
    // Sorts row indexes, not stacks, so that the shares can follow. Stacks of 2000, 5000, 3000
    // give the order 1, 2, 0, and shares of 20000, 45000, 35000 become 45000, 35000, 20000 by
    // place.
    QList<qsizetype> order(stacks->size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return (*stacks)[a] > (*stacks)[b]; });
    QList<qint64> byPlace;
    for (const qsizetype player : order)
        byPlace.append((*shares)[player]);
    // The deal must be recorded before leaving, because the results panel reads it as it opens.
    ResultsBook::AcceptDeal(*tournament, byPlace);
    Leave();
}

void DealPanel::OnCloseClicked() {
    Leave();
}

void DealPanel::Update(float /*deltaTime*/) {
    // Escape is ignored while a message lies over the panel.
    if (EscapeReleasedOnTop() && !IsUnderMessage())
        OnCloseClicked();
}

// Without a previous panel in the parameters, this only closes the deal.
void DealPanel::Leave() {
    UIController* controller = UIController::Instance();
    controller->ClosePanel(Name);
    const std::shared_ptr<PanelParams>& parameters = Params();
    if (parameters != nullptr && parameters->PreviousPanelName)
        controller->OpenPanel(*parameters->PreviousPanelName);
}

}  // namespace Zelvat
