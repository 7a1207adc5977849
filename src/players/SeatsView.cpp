/*
 * Turns the players into a flat list of names, seats and moves that can be sent, and turns such
 * JSON back into a view. The host's side builds the view from the players and writes it; the
 * receiving side reads it and searches it by name. Reading is all or nothing: a single bad count,
 * name or position rejects the whole object, so a view is never half filled. The limits come from
 * TournamentPlayers, which keeps both sides to the same ranges.
 */
#include "players/SeatsView.h"

#include <QJsonArray>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr int Version = 1;

// JSON numbers arrive as doubles. The range is tested before the cast because converting a double
// too big for qint32 is undefined, and comparing the cast value with the original turns away
// fractions: 4.5 becomes 4, which differs.
std::optional<qint32> Within(const QJsonValue& value, qint32 lowest, qint32 highest) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number < lowest || number > highest || static_cast<double>(static_cast<qint32>(number)) != number)
        return std::nullopt;
    return static_cast<qint32>(number);
}

// A missing key gives an undefined value, which is no string and so fails here too. The length
// counts UTF-16 units, not visible characters.
std::optional<QString> Name(const QJsonValue& value) {
    if (!value.isString() || value.toString().isEmpty() ||
        value.toString().size() > TournamentPlayers::MaxNameLength)
        return std::nullopt;
    return value.toString();
}

// The pair is table first, then seat, the order WrittenMoves uses; swapping one side alone would
// mix them up wherever both numbers are in range.
std::optional<std::pair<qint32, qint32>> Position(const QJsonValue& value) {
    const QJsonArray pair = value.toArray();
    if (!value.isArray() || pair.size() != 2)
        return std::nullopt;
    const std::optional<qint32> table = Within(pair[0], 1, TournamentPlayers::MaxTables);
    const std::optional<qint32> seat = Within(pair[1], 1, TournamentPlayers::MaxSeats);
    if (!table || !seat)
        return std::nullopt;
    return std::pair{*table, *seat};
}

QJsonArray WrittenMoves(const QList<SeatsView::Move>& moves) {
    QJsonArray written;
    for (const SeatsView::Move& move : moves) {
        written.append(QJsonObject{{u"name"_s, move.name},
                                   {u"from"_s, QJsonArray{move.fromTable, move.fromSeat}},
                                   {u"to"_s, QJsonArray{move.toTable, move.toSeat}},
                                   {u"tableBreaks"_s, move.tableBreaks}});
    }
    return written;
}

// `most` is the caller's limit on the length, tested before any item is read so that an oversized
// list costs no further work.
std::optional<QList<SeatsView::Move>> ReadMoves(const QJsonValue& value, qsizetype most) {
    if (!value.isArray() || value.toArray().size() > most)
        return std::nullopt;
    QList<SeatsView::Move> moves;
    for (const QJsonValue& item : value.toArray()) {
        // An item that is no object becomes an empty one, whose missing name then rejects the
        // list.
        const QJsonObject move = item.toObject();
        const std::optional<QString> name = Name(move[u"name"_s]);
        const auto from = Position(move[u"from"_s]);
        const auto to = Position(move[u"to"_s]);
        if (!name || !from || !to || !move[u"tableBreaks"_s].isBool())
            return std::nullopt;
        moves.append(
            {*name, from->first, from->second, to->first, to->second, move[u"tableBreaks"_s].toBool()});
    }
    return moves;
}

SeatsView::Move Named(const TournamentPlayers& players, const SeatMove& move) {
    const Player* player = players.Find(move.playerId);
    return {player != nullptr ? player->name : QString(),
            move.fromTable,
            move.fromSeat,
            move.toTable,
            move.toSeat,
            move.tableBreaks};
}
}  // namespace

SeatsView SeatsView::Of(const TournamentPlayers& players) {
    SeatsView view;
    view.playersIn = players.PlayersIn();
    // Counts everyone on the list, including those who are out.
    view.entries = static_cast<qint32>(players.Players().size());
    for (const Player& player : players.Players()) {
        // Players who bust out keep their table and seat numbers, so being seated is not enough to
        // be listed.
        if (player.IsIn() && player.IsSeated())
            view.seats.append({player.name, player.table, player.seat});
    }
    // The order follows the locale of the device that builds the view, and readers keep it as
    // sent.
    std::sort(view.seats.begin(), view.seats.end(),
              [](const Seat& a, const Seat& b) { return a.name.localeAwareCompare(b.name) < 0; });
    for (const SeatMove& move : players.PendingMoves())
        view.moves.append(Named(players, move));
    const QList<SeatMove>& made = players.Moves();
    // With 7 moves made the loop starts at index 2 and takes the last 5. With 3 made, 3 - 5 is -2,
    // which is raised to 0.
    for (qsizetype i = std::max<qsizetype>(0, made.size() - RecentMoves); i < made.size(); ++i)
        view.recent.append(Named(players, made[i]));
    return view;
}

QJsonObject SeatsView::Json() const {
    QJsonArray written;
    for (const Seat& seat : seats)
        written.append(QJsonObject{{u"name"_s, seat.name}, {u"table"_s, seat.table}, {u"seat"_s, seat.seat}});
    return {{u"version"_s, Version}, {u"playersIn"_s, playersIn},       {u"entries"_s, entries},
            {u"seats"_s, written},   {u"moves"_s, WrittenMoves(moves)}, {u"recent"_s, WrittenMoves(recent)}};
}

std::optional<SeatsView> SeatsView::Read(const QJsonObject& json) {
    SeatsView view;
    // The version must be a number in range but is not compared with Version, so a list with a
    // higher version is still read if its fields fit. Unknown keys are ignored.
    const std::optional<qint32> version = Within(json[u"version"_s], 1, 1000000);
    const std::optional<qint32> in = Within(json[u"playersIn"_s], 0, TournamentPlayers::MaxPlayers);
    const std::optional<qint32> entries = Within(json[u"entries"_s], 0, TournamentPlayers::MaxPlayers);
    const QJsonValue seats = json[u"seats"_s];
    if (!version || !in || !entries || !seats.isArray() ||
        seats.toArray().size() > TournamentPlayers::MaxPlayers)
        return std::nullopt;
    for (const QJsonValue& item : seats.toArray()) {
        const QJsonObject seat = item.toObject();
        const std::optional<QString> name = Name(seat[u"name"_s]);
        const std::optional<qint32> table = Within(seat[u"table"_s], 1, TournamentPlayers::MaxTables);
        const std::optional<qint32> number = Within(seat[u"seat"_s], 1, TournamentPlayers::MaxSeats);
        if (!name || !table || !number)
            return std::nullopt;
        view.seats.append({*name, *table, *number});
    }
    std::optional<QList<Move>> moves = ReadMoves(json[u"moves"_s], TournamentPlayers::MaxPlayers);
    std::optional<QList<Move>> recent = ReadMoves(json[u"recent"_s], RecentMoves);
    if (!moves || !recent)
        return std::nullopt;
    view.playersIn = *in;
    view.entries = *entries;
    view.moves = *moves;
    view.recent = *recent;
    return view;
}

QList<SeatsView::Seat> SeatsView::Find(const QString& typed) const {
    // Trims the ends and joins runs of spaces, so "  ann   lee " finds "Ann Lee". An empty text is
    // contained in every name, and "ann" also matches "Joanna".
    const QString wanted = typed.simplified();
    QList<Seat> found;
    for (const Seat& seat : seats) {
        if (seat.name.contains(wanted, Qt::CaseInsensitive))
            found.append(seat);
    }
    return found;
}

}  // namespace Zelvat
