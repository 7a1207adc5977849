/*
 * Holds one tournament's players, tables, bust-outs and moves, and keeps them in step with each
 * other. Whatever changes who is in or where they sit ends in Settle, which closes empty tables no
 * longer needed and plans the pending moves again. Confirming a move applies the first of that
 * plan, records it and settles once more. Bust-outs are undone in reverse order, newest first. A
 * stored state is checked in full before it is taken over, then settled like any other change.
 */
#include "players/TournamentPlayers.h"

#include <QMap>
#include <algorithm>

#include "players/SeatPlanner.h"

namespace Zelvat {

QString TournamentPlayers::CleanName(const QString& name) {
    return name.simplified();
}

// Emptiness and length are judged on the text as given, so pass a cleaned name, as Add does: three
// spaces would otherwise not count as empty.
TournamentPlayers::Problem TournamentPlayers::CheckName(const QString& name) const {
    if (name.isEmpty())
        return Problem::EmptyName;
    if (name.size() > MaxNameLength)
        return Problem::NameTooLong;
    if (FindByName(name) != nullptr)
        return Problem::NameTaken;
    return Problem::None;
}

TournamentPlayers::Problem TournamentPlayers::Add(const QString& name, qint32* id) {
    const QString cleaned = CleanName(name);
    if (const Problem problem = CheckName(cleaned); problem != Problem::None)
        return problem;
    if (_players.size() >= MaxPlayers)
        return Problem::TooManyPlayers;
    Player player;
    // An id is used up only once all checks have passed, and removing a player does not give it
    // back, so recorded moves cannot come to point at someone else.
    player.id = _nextId++;
    player.name = cleaned;
    // Before the draw a player joins without a seat and gets one from Draw.
    if (IsDrawn())
        SeatLate(player);
    _players.append(player);
    if (id != nullptr)
        *id = player.id;
    Settle();
    return Problem::None;
}

// May reopen or add a table, so the callers settle afterwards. With two full tables of 9, a 19th
// player opens a third and sits there alone; Settle leaves it open, since 19 do not fit at two,
// and plans moves towards it if the gap is too wide. When no table can be opened, the player stays
// without a seat.
void TournamentPlayers::SeatLate(Player& player) {
    std::optional<SeatPlanner::Position> position =
        SeatPlanner::SeatForLateEntry(_players, _tables, _seats, _closedTables);
    if (!position) {
        // A closed table opens again before a new one is set up.
        const QList<qint32> closed(_closedTables.cbegin(), _closedTables.cend());
        if (!closed.isEmpty())
            _closedTables.remove(*std::min_element(closed.cbegin(), closed.cend()));
        else if (_tables < MaxTables)
            ++_tables;
        position = SeatPlanner::SeatForLateEntry(_players, _tables, _seats, _closedTables);
    }
    if (position) {
        player.table = position->first;
        player.seat = position->second;
    }
}

TournamentPlayers::Problem TournamentPlayers::Remove(qint32 id) {
    const qsizetype index =
        std::find_if(_players.cbegin(), _players.cend(), [id](const Player& p) { return p.id == id; }) -
        _players.cbegin();
    // Only players still in can be removed. Those who are out stay, because the bust-out list
    // refers to them by id and undoing relies on finding them.
    if (index == _players.size() || !_players[index].IsIn())
        return Problem::NotFound;
    _players.removeAt(index);
    Settle();
    return Problem::None;
}

// Re-buys and add-ons change neither who is in nor the seats, so neither needs Settle.
TournamentPlayers::Problem TournamentPlayers::GiveReBuy(qint32 id) {
    Player* player = Mutable(id);
    if (player == nullptr)
        return Problem::NotFound;
    ++player->reBuys;
    return Problem::None;
}

TournamentPlayers::Problem TournamentPlayers::GiveAddOn(qint32 id) {
    Player* player = Mutable(id);
    if (player == nullptr)
        return Problem::NotFound;
    ++player->addOns;
    return Problem::None;
}

TournamentPlayers::Problem TournamentPlayers::Draw(qint32 tables, QRandomGenerator& random) {
    // These pointers go into the player list itself, so nothing may be added or removed until the
    // seats are handed out below.
    QList<Player*> in;
    for (Player& player : _players) {
        if (player.IsIn())
            in.append(&player);
    }
    if (tables < 1 || tables > MaxTables)
        return Problem::NoSeats;
    // Nothing has been changed up to here, so a draw that does not fit leaves the earlier seating
    // as it was.
    const std::optional<QList<SeatPlanner::Position>> positions =
        SeatPlanner::Draw(static_cast<qint32>(in.size()), tables, _seats, random);
    if (!positions)
        return Problem::NoSeats;
    // Those out keep no seat: the tables they sat at may be gone.
    for (Player& player : _players) {
        player.table = 0;
        player.seat = 0;
    }
    for (qsizetype i = 0; i < in.size(); ++i) {
        in[i]->table = (*positions)[i].first;
        in[i]->seat = (*positions)[i].second;
    }
    _tables = tables;
    _closedTables.clear();
    Settle();
    return Problem::None;
}

TournamentPlayers::Problem TournamentPlayers::BustOut(qint32 id, qint32 level, double gameTime) {
    Player* player = Mutable(id);
    if (player == nullptr || !player->IsIn())
        return Problem::NotFound;
    // Counted before the player goes out, so it includes them: the first of 5 to leave stores 5,
    // the next 4. The last player in cannot bust out.
    const qint32 left = PlayersIn();
    if (left < 2)
        return Problem::NotFound;
    // Table and seat stay with the player, so that an undo can give the same seat back.
    player->out = Player::BustOut{left, level, gameTime};
    _bustOuts.append(id);
    Settle();
    return Problem::None;
}

std::optional<qint32> TournamentPlayers::UndoLastBustOut() {
    if (_bustOuts.isEmpty())
        return std::nullopt;
    const qint32 id = _bustOuts.takeLast();
    Player* player = Mutable(id);
    player->out.reset();
    // The old seat is lost if its table has closed, if someone still in has taken it since, or if
    // a new draw wiped it.
    const bool seatFree = player->IsSeated() && !_closedTables.contains(player->table) &&
                          std::none_of(_players.cbegin(), _players.cend(), [player](const Player& other) {
                              return other.id != player->id && other.IsIn() && other.table == player->table &&
                                     other.seat == player->seat;
                          });
    if (IsDrawn() && !seatFree) {
        // The player already counts as in again, so the old position must go first or the search
        // for a seat would count them there.
        player->table = 0;
        player->seat = 0;
        SeatLate(*player);
    }
    Settle();
    return id;
}

// Takes only the first pending move, because later ones may rely on seats it frees. Settle then
// plans the rest from the new seating.
bool TournamentPlayers::ConfirmNextMove(qint32 level, double gameTime) {
    if (_pending.isEmpty())
        return false;
    SeatMove move = _pending.first();
    Player* player = Mutable(move.playerId);
    player->table = move.toTable;
    player->seat = move.toSeat;
    move.level = level;
    move.gameTime = gameTime;
    _moves.append(move);
    Settle();
    return true;
}

// Plan breaks tables only on its own copy, so a table that has really emptied is closed here. A
// breaking table therefore stays open until its last player's move is confirmed.
void TournamentPlayers::Settle() {
    if (!IsDrawn()) {
        _pending.clear();
        return;
    }
    QMap<qint32, qint32> counts;
    for (const Player& player : _players) {
        if (player.IsIn() && player.IsSeated())
            ++counts[player.table];
    }
    const qint32 in = PlayersIn();
    // The open tables are counted anew at each step, as each closing lowers the number. With 10
    // players in, 9 seats and tables 3 and 4 of 4 empty, table 4 closes (10 fit at 3 tables), then
    // table 3 (10 fit at 2).
    for (qint32 table = _tables; table >= 1; --table) {
        const qsizetype open = OpenTables().size();
        if (!_closedTables.contains(table) && counts.value(table) == 0 && open >= 2 &&
            in <= (open - 1) * _seats)
            _closedTables.insert(table);
    }
    _pending = SeatPlanner::Plan(_players, _tables, _seats, _closedTables, _allowedDifference);
}

const Player* TournamentPlayers::Find(qint32 id) const {
    const auto found = std::find_if(_players.cbegin(), _players.cend(),
                                    [id](const Player& player) { return player.id == id; });
    return found == _players.cend() ? nullptr : &*found;
}

Player* TournamentPlayers::Mutable(qint32 id) {
    return const_cast<Player*>(Find(id));
}

// Searches players who are out as well, so their names stay taken.
const Player* TournamentPlayers::FindByName(const QString& name) const {
    const QString cleaned = CleanName(name);
    const auto found = std::find_if(_players.cbegin(), _players.cend(), [&cleaned](const Player& player) {
        return player.name.compare(cleaned, Qt::CaseInsensitive) == 0;
    });
    return found == _players.cend() ? nullptr : &*found;
}

qint32 TournamentPlayers::PlayersIn() const {
    return static_cast<qint32>(
        std::count_if(_players.cbegin(), _players.cend(), [](const Player& p) { return p.IsIn(); }));
}

const Player* TournamentPlayers::Winner() const {
    // Without a bust-out, a single player on the list is just the first entry, not a winner.
    if (_bustOuts.isEmpty() || PlayersIn() != 1)
        return nullptr;
    return &*std::find_if(_players.cbegin(), _players.cend(), [](const Player& p) { return p.IsIn(); });
}

void TournamentPlayers::SetSeats(qint32 seats) {
    // The seats of a drawn tournament change only with a new draw.
    if (!IsDrawn())
        _seats = std::clamp(seats, MinSeats, MaxSeats);
}

void TournamentPlayers::SetAllowedDifference(qint32 difference) {
    // The lower limit matches the one Plan applies.
    _allowedDifference = std::clamp(difference, 1, MaxSeats);
    Settle();
}

QList<qint32> TournamentPlayers::OpenTables() const {
    QList<qint32> open;
    for (qint32 table = 1; table <= _tables; ++table) {
        if (!_closedTables.contains(table))
            open.append(table);
    }
    return open;
}

TournamentPlayers::Stored TournamentPlayers::Kept() const {
    // Filled by position, with several plain numbers side by side: a changed field order in Stored
    // would still compile but mix them up.
    return Stored{_players, _bustOuts, _moves, _closedTables, _tables, _seats, _allowedDifference, _nextId};
}

std::optional<TournamentPlayers> TournamentPlayers::FromKept(const Stored& kept) {
    if (kept.players.size() > MaxPlayers || kept.seats < MinSeats || kept.seats > MaxSeats ||
        kept.tables < 0 || kept.tables > MaxTables || kept.allowedDifference < 1 ||
        kept.allowedDifference > MaxSeats)
        return std::nullopt;
    TournamentPlayers players;
    QSet<qint32> ids;
    QSet<QString> names;
    QSet<qint64> seats;
    for (const Player& player : kept.players) {
        // Folded so that "Ann" and "ANN" clash here as they do in FindByName.
        const QString folded = player.name.toCaseFolded();
        const bool seatOk =
            (player.table == 0 && player.seat == 0) || (player.table >= 1 && player.table <= kept.tables &&
                                                        player.seat >= 1 && player.seat <= kept.seats);
        // Packs the position into one number, table 3 seat 7 giving 3007; positions stay distinct
        // while seats are below 1000.
        const qint64 seat = static_cast<qint64>(player.table) * 1000 + player.seat;
        // Ids must lie below nextId, or Add would later hand out one already in use.
        if (player.id < 1 || player.id >= kept.nextId || ids.contains(player.id) || names.contains(folded) ||
            player.name != CleanName(player.name) || player.name.isEmpty() ||
            player.name.size() > MaxNameLength || !seatOk || player.reBuys < 0 || player.addOns < 0)
            return std::nullopt;
        // Only players still in claim their seat; one who is out may share old numbers with
        // whoever sits there now.
        if (player.IsIn() && player.IsSeated()) {
            if (seats.contains(seat))
                return std::nullopt;
            seats.insert(seat);
        }
        ids.insert(player.id);
        names.insert(folded);
    }
    // The bust-outs name each player who is out once.
    QSet<qint32> out;
    for (const qint32 id : kept.bustOuts) {
        const auto player = std::find_if(kept.players.cbegin(), kept.players.cend(),
                                         [id](const Player& p) { return p.id == id; });
        if (player == kept.players.cend() || player->IsIn() || out.contains(id))
            return std::nullopt;
        out.insert(id);
    }
    const qsizetype playersOut =
        std::count_if(kept.players.cbegin(), kept.players.cend(), [](const Player& p) { return !p.IsIn(); });
    // Each listed id is distinct and belongs to a player who is out, so equal counts mean nobody
    // who is out is missing.
    if (out.size() != playersOut)
        return std::nullopt;
    for (const qint32 table : kept.closedTables) {
        if (table < 1 || table > kept.tables)
            return std::nullopt;
    }
    players._players = kept.players;
    players._bustOuts = kept.bustOuts;
    players._moves = kept.moves;
    players._closedTables = kept.closedTables;
    players._tables = kept.tables;
    players._seats = kept.seats;
    players._allowedDifference = kept.allowedDifference;
    players._nextId = kept.nextId;
    players.Settle();
    return players;
}

}  // namespace Zelvat
