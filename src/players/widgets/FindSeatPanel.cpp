/*
 * Answers a typed name with the seats found for it and lists the moves, both read from
 * ReceivedSeats::Current() each time, with no copy kept here. Open subscribes to its change event
 * and OnClose unsubscribes. A change runs OnSeatsReceived, which repeats the search for the text
 * now in the field and then rebuilds the moves.
 */
#include "players/widgets/FindSeatPanel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "core/Messenger.h"
#include "localization/TextLocalization.h"
#include "players/ReceivedSeats.h"
#include "players/TournamentPlayers.h"
#include "players/widgets/PlayersPanel.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
QString SeatText(const SeatsView::Seat& seat) {
    return TextLocalization::Get(u"SeatOf"_s)
        .replace(u"{0}"_s, QString::number(seat.table))
        .replace(u"{1}"_s, QString::number(seat.seat));
}

// The id is 0 because the received move carries the name itself. PlayersPanel::MoveText reads only
// the tables, the seats and tableBreaks, so the id plays no part there.
SeatMove AsMove(const SeatsView::Move& move) {
    return SeatMove{0, move.fromTable, move.fromSeat, move.toTable, move.toSeat, move.tableBreaks};
}
}  // namespace

void FindSeatPanel::SetUi(Ui ui) {
    _ui = std::move(ui);
    // The names come from the network: shown as they are, never as markup.
    for (QLabel* label : {_ui.foundText.data(), _ui.movesText.data()}) {
        if (label != nullptr)
            label->setTextFormat(Qt::PlainText);
    }
    if (_ui.nameField) {
        _ui.nameField->setMaxLength(TournamentPlayers::MaxNameLength);
        defaultSelected = _ui.nameField;
    }
}

void FindSeatPanel::Open(std::shared_ptr<PanelParams> parameters) {
    UIDialog::Open(std::move(parameters));
    Messenger::AddListener(ReceivedSeats::ChangedEvent, Callback<>(this, &FindSeatPanel::OnSeatsReceived));
    if (_ui.nameField)
        _ui.nameField->setPlaceholderText(TextLocalization::Get(u"TypeYourName"_s));
    // Fills both labels from what has already arrived; otherwise they would wait for the next
    // change event.
    OnSeatsReceived();
}

void FindSeatPanel::OnClose() {
    UIDialog::OnClose();
    Messenger::RemoveListener(ReceivedSeats::ChangedEvent, Callback<>(this, &FindSeatPanel::OnSeatsReceived));
}

void FindSeatPanel::OnSeatsReceived() {
    // Runs before the check of movesText, so the answer is refreshed even when there is no label
    // for the moves.
    OnNameEdited();
    if (!_ui.movesText)
        return;
    const std::optional<SeatsView>& seats = ReceivedSeats::Current();
    QStringList lines;
    if (seats) {
        for (const SeatsView::Move& move : seats->moves)
            lines.append(PlayersPanel::MoveText(move.name, AsMove(move)));
    }
    _ui.movesText->setText(lines.isEmpty() ? TextLocalization::Get(u"NoMovesToMake"_s) : lines.join(u'\n'));
}

void FindSeatPanel::OnNameEdited() {
    if (!_ui.foundText)
        return;
    const std::optional<SeatsView>& seats = ReceivedSeats::Current();
    if (!seats || seats->seats.isEmpty()) {
        _ui.foundText->setText(TextLocalization::Get(u"NoSeatsYet"_s));
        return;
    }
    const QString typed = _ui.nameField ? _ui.nameField->text() : QString();
    // A field holding nothing but spaces counts as empty and gets the prompt.
    if (typed.simplified().isEmpty()) {
        _ui.foundText->setText(TextLocalization::Get(u"TypeYourName"_s));
        return;
    }
    QStringList lines;
    for (const SeatsView::Seat& seat : seats->Find(typed).mid(0, MaxShown))
        lines.append(seat.name + u" \u2014 "_s + SeatText(seat));
    _ui.foundText->setText(lines.join(u'\n'));
}

}  // namespace Zelvat
