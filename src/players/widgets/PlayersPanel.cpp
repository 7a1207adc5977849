/*
 * Turns each button press into a change of the TournamentPlayers held in memory, then brings the
 * tournament's counts, the store and the widgets into line with it. An action asks _players first;
 * a refusal goes to Refused and leaves the rest alone, while a success adjusts the counts through
 * Count and then calls Changed. Changed stores the list, broadcasts, saves the tournaments and
 * redraws everything through Show. The rows are rebuilt on every redraw, so a selection is carried
 * by player id and never by row number.
 */
#include "players/widgets/PlayersPanel.h"

#include <QAbstractButton>
#include <QCompleter>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QStringListModel>
#include <QTabWidget>
#include <QTableWidget>

#include "clock/ClockBoard.h"
#include "clock/widgets/GameControlPanel.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "localization/TextLocalization.h"
#include "model/StartedTournaments.h"
#include "model/Tournament.h"
#include "model/TournamentManager.h"
#include "platform/runtime/Runtime.h"
#include "players/PlayerBook.h"
#include "players/PlayersStore.h"
#include "players/SeatPlanner.h"
#include "players/SeatsView.h"
#include "ui/DialogResult.h"
#include "ui/widgets/StoreProblemMessage.h"
#include "ui/widgets/UIController.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The localized text of the key with {0}, {1}... filled in order.
QString Filled(const QString& key, const QStringList& values) {
    // With the values "A" and "3", the text "{0} at {1}" becomes "A at 3". A placeholder with no
    // value for its number stays in the text.
    QString text = TextLocalization::Get(key);
    for (qsizetype i = 0; i < values.size(); ++i)
        text.replace(u"{"_s + QString::number(i) + u"}"_s, values[i]);
    return text;
}

QString Number(qint32 value) {
    return QString::number(value);
}

// A table's card is a column of a narrow panel: a long name is shortened there, and whole in the list.
QString CardName(const QString& name) {
    // A name of 18 characters stays whole; one of 19 keeps its first 17 and gets the ellipsis,
    // which makes 18 again.
    constexpr qsizetype Longest = 18;
    return name.size() <= Longest ? name : name.left(Longest - 1) + u'…';
}

// Null without a manager as well as without a current tournament, so callers check the result
// before using it.
std::shared_ptr<Tournament> Current() {
    return TournamentManager::Instance() != nullptr ? TournamentManager::Instance()->CurrentTournament()
                                                    : nullptr;
}

// The counts of the tournament follow each change of the list.
void Count(void (*change)(Tournament&)) {
    // Without a current tournament nothing is counted, and the list of players still changes.
    if (const std::shared_ptr<Tournament> tournament = Current())
        change(*tournament);
}

QString ProblemKey(TournamentPlayers::Problem problem) {
    switch (problem) {
        case TournamentPlayers::Problem::EmptyName:
            return u"PlayerNameEmpty"_s;
        case TournamentPlayers::Problem::NameTooLong:
            return u"PlayerNameTooLong"_s;
        case TournamentPlayers::Problem::NameTaken:
            return u"PlayerNameTaken"_s;
        case TournamentPlayers::Problem::TooManyPlayers:
            return u"TooManyPlayers"_s;
        case TournamentPlayers::Problem::NoSeats:
            return u"NoSeatsForPlayers"_s;
        case TournamentPlayers::Problem::NotFound:
            return u"NoPlayerSelected"_s;
        case TournamentPlayers::Problem::None:
            break;
    }
    // Reached for None, which the callers in this class rule out before they call Refused.
    return {};
}
}  // namespace

PlayersPanel::PlayersPanel(QWidget* parent) : PanelOverTheClock(Name, parent) {}

void PlayersPanel::SetUi(Ui ui) {
    _ui = std::move(ui);
    // Names are shown as typed, never as markup.
    for (QLabel* label : {_ui.movesText.data(), _ui.summaryText.data()}) {
        if (label != nullptr)
            label->setTextFormat(Qt::PlainText);
    }
    // Both objects belong to the panel, which deletes them. Until they exist OnNameEdited does
    // nothing, as it checks _bookNames first.
    _bookNames = new QStringListModel(this);
    _completer = new QCompleter(_bookNames, this);
    // The book's own search picks the names; the list shows them as found.
    _completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    _completer->setCaseSensitivity(Qt::CaseInsensitive);
    if (_ui.nameField) {
        _ui.nameField->setCompleter(_completer);
        _ui.nameField->setMaxLength(TournamentPlayers::MaxNameLength);
        defaultSelected = _ui.nameField;
    }
    // Without keyboard tracking a spin box reports a value when the editing is finished: typing 12
    // gives one change, not one for 1 and another for 12. Each reported setting can cause a store
    // and a full redraw.
    for (QSpinBox* field : {_ui.tablesField.data(), _ui.seatsField.data(), _ui.differenceField.data()}) {
        if (field != nullptr)
            field->setKeyboardTracking(false);
    }
    if (_ui.tablesField)
        _ui.tablesField->setRange(1, TournamentPlayers::MaxTables);
    if (_ui.seatsField)
        _ui.seatsField->setRange(TournamentPlayers::MinSeats, TournamentPlayers::MaxSeats);
    if (_ui.differenceField)
        _ui.differenceField->setRange(1, TournamentPlayers::MaxSeats);
}

void PlayersPanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(std::move(parameters));
    const std::shared_ptr<Tournament> tournament = Current();
    // Empty when there is no tournament or it has no id yet. Changed then skips the store, and the
    // list lives in memory only.
    _tournamentId = tournament != nullptr ? tournament->Id.value_or(QString()) : QString();
    // When nothing can be loaded the panel starts with an empty list, not yet drawn.
    _players = PlayersStore::Load(_tournamentId).value_or(TournamentPlayers());
    if (_ui.problemText)
        _ui.problemText->clear();
    ShowCaptions();
    Show();
}

void PlayersPanel::ShowCaptions() {
    if (_ui.nameField)
        _ui.nameField->setPlaceholderText(TextLocalization::Get(u"PlayerName"_s));
    if (!_ui.seatList)
        return;
    // The order must match the enum Column, since the captions are set by position.
    const QString keys[] = {u"Name"_s, u"Table"_s, u"Seat"_s, u"ReBuys"_s, u"AddOns"_s, u"Place"_s};
    QStringList captions;
    for (const QString& key : keys)
        captions.append(TextLocalization::Get(key));
    _ui.seatList->setHorizontalHeaderLabels(captions);
    // The page titles apply only where the list and the tables are two pages.
    if (_ui.pages && _ui.pages->count() == 2) {
        _ui.pages->setTabText(0, TextLocalization::Get(u"Players"_s));
        _ui.pages->setTabText(1, TextLocalization::Get(u"Tables"_s));
    }
}

void PlayersPanel::OnNameEdited(const QString& text) {
    if (_bookNames == nullptr)
        return;
    QStringList found;
    // Those already on the list are not offered again.
    for (const QString& name : PlayerBook::Search(text, 12)) {
        // Twelve names are asked for and at most eight offered, so up to four already on the list
        // can drop out without shortening the offer.
        if (_players.FindByName(name) == nullptr && found.size() < 8)
            found.append(name);
    }
    _bookNames->setStringList(found);
    // The popup is opened by hand once the model holds the new names. An empty field opens none,
    // even if the book returned names.
    if (!found.isEmpty() && !text.isEmpty())
        _completer->complete();
}

void PlayersPanel::OnAddClicked() {
    if (!_ui.nameField)
        return;
    qint32 id = 0;
    const TournamentPlayers::Problem problem = _players.Add(_ui.nameField->text(), &id);
    if (problem != TournamentPlayers::Problem::None)
        return Refused(problem);
    // The name is read back from the list, so the book gets it as it was kept and not as it was
    // typed.
    PlayerBook::Add(_players.Find(id)->name);
    // The counts change before Changed, which broadcasts the update and saves the tournaments; the
    // other way round, both would still carry the old numbers.
    Count(&ClockBoard::EntriesPlus);
    _ui.nameField->clear();
    Changed();
    // Comes after Changed, because the redraw makes the rows anew and the new player has no row
    // before it.
    SelectPlayer(id);
}

void PlayersPanel::OnDrawClicked() {
    // The first draw replaces no seats and goes ahead at once; so does a redraw when there is no
    // controller to ask through.
    if (!_players.IsDrawn() || UIController::Instance() == nullptr)
        return Draw();
    UIController::Instance()->AskQuestion(TextLocalization::Get(u"AreYouSureToRedraw"_s),
                                          [this](DialogResult answer) {
                                              if (answer == DialogResult::Yes)
                                                  Draw();
                                          });
}

void PlayersPanel::Draw() {
    // Without a field for the tables everyone is drawn to a single table.
    const TournamentPlayers::Problem problem = _players.Draw(_ui.tablesField ? _ui.tablesField->value() : 1);
    if (problem != TournamentPlayers::Problem::None)
        return Refused(problem);
    Changed();
}

void PlayersPanel::OnOutClicked() {
    const std::optional<qint32> id = SelectedPlayer();
    const auto [level, gameTime] = ClockNow();
    if (!id)
        return Refused(TournamentPlayers::Problem::NotFound);
    // Caught here because Problem has no value of its own for this case, and the floor should read
    // why the last player stays in.
    if (_players.PlayersIn() < 2) {
        if (_ui.problemText)
            _ui.problemText->setText(TextLocalization::Get(u"PlayerCannotGoOut"_s));
        return;
    }
    if (const TournamentPlayers::Problem problem = _players.BustOut(*id, level, gameTime);
        problem != TournamentPlayers::Problem::None)
        return Refused(problem);
    Count(&ClockBoard::PlayersMinus);
    Changed();
    // The floor's moves come first.
    if (_ui.pages && !_players.PendingMoves().isEmpty())
        _ui.pages->setCurrentIndex(1);
}

void PlayersPanel::OnReBuyClicked() {
    const std::optional<qint32> id = SelectedPlayer();
    // The condition itself gives the re-buy, so the count below moves only after the list has
    // accepted it. Whatever the refusal, the text shown is the one for no player selected.
    if (!id || _players.GiveReBuy(*id) != TournamentPlayers::Problem::None)
        return Refused(TournamentPlayers::Problem::NotFound);
    Count(&ClockBoard::ReBuysPlus);
    Changed();
    SelectPlayer(*id);
}

void PlayersPanel::OnAddOnClicked() {
    const std::optional<qint32> id = SelectedPlayer();
    if (!id || _players.GiveAddOn(*id) != TournamentPlayers::Problem::None)
        return Refused(TournamentPlayers::Problem::NotFound);
    Count(&ClockBoard::AddOnsPlus);
    Changed();
    SelectPlayer(*id);
}

void PlayersPanel::OnRemoveClicked() {
    const std::optional<qint32> id = SelectedPlayer();
    const Player* player = id ? _players.Find(*id) : nullptr;
    // Checked before any count is touched: the counts are taken back first and the result of
    // Remove is not looked at, so a player who is out must not get past this line.
    if (player == nullptr || !player->IsIn())
        return Refused(TournamentPlayers::Problem::NotFound);
    // A player added by mistake takes back their entry, re-buys and add-ons.
    for (qint32 i = 0; i < player->reBuys; ++i)
        Count(&ClockBoard::ReBuysMinus);
    for (qint32 i = 0; i < player->addOns; ++i)
        Count(&ClockBoard::AddOnsMinus);
    Count(&ClockBoard::EntriesMinus);
    // The player is removed last, since `player` points into the list and the loops above still
    // read it. Someone with two re-buys and one add-on takes back three of those and one entry.
    _players.Remove(*id);
    Changed();
}

void PlayersPanel::OnUndoClicked() {
    const std::optional<qint32> back = _players.UndoLastBustOut();
    if (!back)
        return;
    // The counterpart of PlayersMinus in OnOutClicked, so a bust-out and its undo leave the count
    // of players as it was.
    Count(&ClockBoard::PlayersPlus);
    Changed();
    SelectPlayer(*back);
}

void PlayersPanel::OnMoveDoneClicked() {
    const auto [level, gameTime] = ClockNow();
    // When no move was confirmed there is nothing to store or broadcast.
    if (_players.ConfirmNextMove(level, gameTime))
        Changed();
}

void PlayersPanel::OnSettingsChanged() {
    // ShowSettings fills the spin boxes with this flag set. Without the check a value put there by
    // the panel would pass for a new setting and run Changed, which ends in ShowSettings again.
    if (_filling)
        return;
    // The number of tables is not taken over here; Draw reads it from its field when the seats are
    // drawn.
    if (_ui.seatsField)
        _players.SetSeats(_ui.seatsField->value());
    if (_ui.differenceField)
        _players.SetAllowedDifference(_ui.differenceField->value());
    Changed();
}

void PlayersPanel::SelectPlayer(qint32 id) {
    if (!_ui.seatList)
        return;
    for (int row = 0; row < _ui.seatList->rowCount(); ++row) {
        // The id lies in the name cell, because sorting can put a player in any row. An id that is
        // not found leaves the selection as it is.
        if (_ui.seatList->item(row, NameColumn)->data(Qt::UserRole).toInt() == id) {
            _ui.seatList->selectRow(row);
            _ui.seatList->scrollToItem(_ui.seatList->item(row, NameColumn));
            return;
        }
    }
}

// The placeholders are the name as {0}, the table and seat left as {1} and {2}, and those to go to
// as {3} and {4}. The name is passed in, so FindSeatPanel can use this for received moves without
// a list of players.
QString PlayersPanel::MoveText(const QString& name, const SeatMove& move) {
    return Filled(
        move.tableBreaks ? u"MoveBreakText"_s : u"MoveText"_s,
        {name, Number(move.fromTable), Number(move.fromSeat), Number(move.toTable), Number(move.toSeat)});
}

std::optional<qint32> PlayersPanel::SelectedPlayer() const {
    if (!_ui.seatList)
        return std::nullopt;
    const QList<QTableWidgetItem*> selected = _ui.seatList->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    // Whichever cell was selected, the id is read from the name cell of the same row.
    return _ui.seatList->item(selected.first()->row(), NameColumn)->data(Qt::UserRole).toInt();
}

std::pair<qint32, double> PlayersPanel::ClockNow() const {
    if (const GameControlPanel* clock = Runtime::FindObjectOfType<GameControlPanel>())
        return {clock->CurrentLevel(), clock->Clock().GameTime()};
    // Without the clock's panel, bust-outs and moves are recorded at level 0 and time 0.
    return {0, 0};
}

void PlayersPanel::Changed() {
    if (_ui.problemText)
        _ui.problemText->clear();
    if (!_tournamentId.isEmpty()) {
        // Stored before the broadcasts, so that a listener which reads the store finds the new
        // list.
        PlayersStore::Keep(_tournamentId, _players);
        StartedTournaments::Mark(_tournamentId);
    }
    Messenger::Broadcast(Messages::TournamentUpdated);
    Messenger::Broadcast(SeatsView::ChangedEvent);
    // The counts belong to the tournament and not to the stored players, so the tournaments are
    // saved as well.
    if (TournamentManager::Instance() != nullptr)
        TellSaveProblem(TournamentManager::Instance()->SaveTournaments());
    Show();
}

void PlayersPanel::Refused(TournamentPlayers::Problem problem) {
    if (_ui.problemText)
        _ui.problemText->setText(TextLocalization::Get(ProblemKey(problem)));
}

void PlayersPanel::TellSaveProblem(const StoreSaveResult& saved) {
    // Told once, and again only after a save has succeeded in between; the players stay in memory.
    if (saved.Succeeded()) {
        _toldSaveProblem = false;
        return;
    }
    // The exchange sets the flag and returns its old value in one step, so a second failure in a
    // row ends here.
    if (!std::exchange(_toldSaveProblem, true) && UIController::Instance() != nullptr)
        (void)StoreProblemMessage::ShowIfFailed(saved, StoreProblemMessage::Subject::Tournament);
}

void PlayersPanel::Show() {
    ShowSettings();
    ShowSeatList();
    ShowTableCards();
    ShowMoves();
    if (_ui.summaryText) {
        // The list keeps the players who are out, so its size is the number of entries: after 12
        // players were added and 3 went out, the text gets 9 and 12.
        const Player* winner = _players.Winner();
        _ui.summaryText->setText(
            winner != nullptr
                ? Filled(u"WinnerIs"_s, {winner->name})
                : Filled(u"PlayersInOfEntries"_s, {Number(_players.PlayersIn()),
                                                   Number(static_cast<qint32>(_players.Players().size()))}));
    }
    if (_ui.undoButton)
        _ui.undoButton->setEnabled(!_players.BustOuts().isEmpty());
}

void PlayersPanel::ShowSettings() {
    _filling = true;
    if (_ui.seatsField) {
        _ui.seatsField->setValue(_players.Seats());
        // The seats change with a new draw only.
        _ui.seatsField->setEnabled(!_players.IsDrawn());
    }
    if (_ui.differenceField)
        _ui.differenceField->setValue(_players.AllowedDifference());
    if (_ui.tablesField) {
        // After the draw this shows the tables in play; before it, a suggestion for the players
        // now in. That suggestion is set again on every redraw, so it replaces a number typed
        // earlier.
        _ui.tablesField->setValue(_players.IsDrawn()
                                      ? static_cast<int>(_players.OpenTables().size())
                                      : SeatPlanner::SuggestedTables(_players.PlayersIn(), _players.Seats()));
    }
    if (_ui.drawButton)
        _ui.drawButton->setEnabled(_players.PlayersIn() > 0);
    // Nothing above returns early, so the flag cannot stay set and silence OnSettingsChanged.
    _filling = false;
}

void PlayersPanel::ShowSeatList() {
    if (!_ui.seatList)
        return;
    // Read before the rows are refilled, as setting a new item deletes the old one together with
    // its id.
    const std::optional<qint32> selected = SelectedPlayer();
    QTableWidget* list = _ui.seatList;
    // With sorting on, a row could move as soon as its cell in the sorted column is set, and the
    // remaining cells would land in another player's row.
    list->setSortingEnabled(false);
    list->setRowCount(static_cast<int>(_players.Players().size()));
    int row = 0;
    for (const Player& player : _players.Players()) {
        const auto cell = [&](int column, const QVariant& value) {
            auto* item = new QTableWidgetItem();
            // The value keeps its type instead of becoming text, so numbers sort as numbers and 10
            // comes after 9.
            item->setData(Qt::DisplayRole, value);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            if (column != NameColumn)
                item->setTextAlignment(Qt::AlignCenter);
            list->setItem(row, column, item);
            return item;
        };
        cell(NameColumn, player.name)->setData(Qt::UserRole, player.id);
        // A player who is out shows no table or seat, even if the record still holds them.
        const bool seated = player.IsIn() && player.IsSeated();
        cell(TableColumn, seated ? QVariant(player.table) : QVariant());
        cell(SeatColumn, seated ? QVariant(player.seat) : QVariant());
        cell(ReBuysColumn, player.reBuys);
        cell(AddOnsColumn, player.addOns);
        const Player* winner = _players.Winner();
        // Going out records a place, but the winner never goes out and has no such record, so
        // place 1 is filled in here. Anyone else still in has an empty cell.
        cell(PlaceColumn, player.out
                              ? QVariant(player.out->place)
                              : (winner != nullptr && winner->id == player.id ? QVariant(1) : QVariant()));
        ++row;
    }
    // Switching sorting on sorts the rows at once, so the selection is restored afterwards and by
    // id.
    list->setSortingEnabled(true);
    if (selected)
        SelectPlayer(*selected);
}

void PlayersPanel::ShowTableCards() {
    if (!_ui.tableCards || !_ui.tableCard)
        return;
    auto* grid = qobject_cast<QGridLayout*>(_ui.tableCards->layout());
    if (grid == nullptr)
        return;
    // Taking an item out of the layout does not delete its widget, so the old card and its item
    // are both deleted here. The loop ends when takeAt returns null for the empty layout.
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<qint32> tables = _players.OpenTables();
    // A container without the property gives 0, which is raised to 1; the row and column of a card
    // are worked out by dividing by this number.
    const int columns = std::max(1, _ui.tableCards->property("columns").toInt());
    for (qsizetype index = 0; index < tables.size(); ++index) {
        QStringList lines{Filled(u"TableNumber"_s, {Number(tables[index])})};
        // Keyed by seat, so the loop over the seats can tell the free ones, which get a dash, and
        // lists them in order whatever the order of the players.
        QMap<qint32, QString> seats;
        for (const Player& player : _players.Players()) {
            if (player.IsIn() && player.table == tables[index])
                seats.insert(player.seat, CardName(player.name));
        }
        for (qint32 seat = 1; seat <= _players.Seats(); ++seat)
            lines.append(Number(seat) + u"  "_s + seats.value(seat, u"—"_s));
        QLabel* card = _ui.tableCard(_ui.tableCards);
        card->setText(lines.join(u'\n'));
        // Measured in the fonts of the style sheet, so that a card shows every seat.
        card->ensurePolished();
        card->setMinimumHeight(card->sizeHint().height());
        // With 2 columns, the card at index 3 goes to row 1, column 1, both counted from 0.
        grid->addWidget(card, static_cast<int>(index / columns), static_cast<int>(index % columns));
    }
    // A scroll area sizes its content to its own height: the content keeps the height its cards need.
    for (QWidget* above = _ui.tableCards->parentWidget(); above != nullptr; above = above->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(above);
        // The walk goes on to the top, so nested scroll areas each get their height. The layout is
        // invalidated first, since it may still hold the size worked out for the old cards.
        if (QWidget* content = scroll != nullptr ? scroll->widget() : nullptr; content && content->layout()) {
            content->layout()->invalidate();
            content->setMinimumHeight(content->layout()->totalMinimumSize().height());
        }
    }
}

void PlayersPanel::ShowMoves() {
    QStringList lines;
    for (const SeatMove& move : _players.PendingMoves()) {
        const Player* player = _players.Find(move.playerId);
        // The lines keep the order of the pending moves, so the first one is the move the button
        // confirms. An id that is not found leaves the name blank and the rest of the move
        // readable.
        lines.append(MoveText(player != nullptr ? player->name : QString(), move));
    }
    if (_ui.movesText)
        _ui.movesText->setText(lines.isEmpty() ? TextLocalization::Get(u"NoMovesToMake"_s)
                                               : lines.join(u'\n'));
    if (_ui.moveDoneButton)
        _ui.moveDoneButton->setEnabled(!lines.isEmpty());
}

}  // namespace Zelvat
