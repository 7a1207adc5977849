/*
 * Stores the players of tournaments as one JSON document under a single key, each entry filed by
 * tournament id. Load, Keep and Forget all start from ReadTournaments, which parses the text and
 * leaves out entries that Read rejects. Keep and Forget then change that object and pass it to
 * Write, which stores the whole document again. Written and Read are the two directions for a
 * single tournament and must agree on field names and on the order inside the from and to pairs.
 */
#include "players/PlayersStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <limits>

#include "model/LocalTournamentManager.h"
#include "model/UnreadableStoredText.h"
#include "platform/store/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Goes into each document written; reading checks that a number is there, not which one.
constexpr int Version = 1;

// A whole number within 32 bits, or none.
std::optional<qint32> Whole(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range is checked before the cast, since converting a double outside 32 bits is
    // undefined: 7.0 gives 7, while 7.5 and 2147483648 give none.
    if (std::floor(number) != number || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(number);
}

std::optional<QList<qint32>> Wholes(const QJsonValue& value) {
    if (!value.isArray())
        return std::nullopt;
    QList<qint32> numbers;
    for (const QJsonValue& item : value.toArray()) {
        const std::optional<qint32> number = Whole(item);
        // One bad item makes the whole list unreadable, so a list never comes back shorter than it
        // was stored.
        if (!number)
            return std::nullopt;
        numbers.append(*number);
    }
    return numbers;
}

QJsonArray Array(const QList<qint32>& numbers) {
    QJsonArray array;
    for (const qint32 number : numbers)
        array.append(number);
    return array;
}

QJsonObject WrittenPlayer(const Player& player) {
    QJsonObject written{{u"id"_s, player.id},     {u"name"_s, player.name},     {u"table"_s, player.table},
                        {u"seat"_s, player.seat}, {u"reBuys"_s, player.reBuys}, {u"addOns"_s, player.addOns}};
    // The out key is written only for a player who went out; ReadPlayer takes its presence as that
    // state.
    if (player.out) {
        written.insert(u"out"_s, QJsonObject{{u"place"_s, player.out->place},
                                             {u"level"_s, player.out->level},
                                             {u"gameTime"_s, player.out->gameTime}});
    }
    return written;
}

std::optional<Player> ReadPlayer(const QJsonValue& value) {
    const QJsonObject stored = value.toObject();
    const std::optional<qint32> id = Whole(stored[u"id"_s]), table = Whole(stored[u"table"_s]),
                                seat = Whole(stored[u"seat"_s]), reBuys = Whole(stored[u"reBuys"_s]),
                                addOns = Whole(stored[u"addOns"_s]);
    // A value that is not an object became an empty one above, so its lookups found nothing and it
    // is rejected here.
    if (!value.isObject() || !id || !table || !seat || !reBuys || !addOns || !stored[u"name"_s].isString())
        return std::nullopt;
    Player player{*id, stored[u"name"_s].toString(), *table, *seat, *reBuys, *addOns, std::nullopt};
    // An out key that is present but incomplete, null included, rejects the player rather than
    // bringing them back into play.
    if (stored.contains(u"out"_s)) {
        const QJsonObject out = stored[u"out"_s].toObject();
        const std::optional<qint32> place = Whole(out[u"place"_s]), level = Whole(out[u"level"_s]);
        if (!place || !level || !out[u"gameTime"_s].isDouble())
            return std::nullopt;
        player.out = Player::BustOut{*place, *level, out[u"gameTime"_s].toDouble()};
    }
    return player;
}

// Table comes before seat in both pairs: a move from table 2 seat 5 to table 1 seat 3 is written
// as from [2,5] and to [1,3].
QJsonObject WrittenMove(const SeatMove& move) {
    return {{u"player"_s, move.playerId},
            {u"from"_s, QJsonArray{move.fromTable, move.fromSeat}},
            {u"to"_s, QJsonArray{move.toTable, move.toSeat}},
            {u"tableBreaks"_s, move.tableBreaks},
            {u"level"_s, move.level},
            {u"gameTime"_s, move.gameTime}};
}

std::optional<SeatMove> ReadMove(const QJsonValue& value) {
    const QJsonObject stored = value.toObject();
    const std::optional<qint32> player = Whole(stored[u"player"_s]), level = Whole(stored[u"level"_s]);
    const std::optional<QList<qint32>> from = Wholes(stored[u"from"_s]), to = Wholes(stored[u"to"_s]);
    if (!player || !level || !from || !to || from->size() != 2 || to->size() != 2 ||
        !stored[u"tableBreaks"_s].isBool() || !stored[u"gameTime"_s].isDouble())
        return std::nullopt;
    // Filled by position, so the order here has to follow the member order of SeatMove; the size
    // checks above make both indexes valid.
    return SeatMove{*player,    (*from)[0],
                    (*from)[1], (*to)[0],
                    (*to)[1],   stored[u"tableBreaks"_s].toBool(),
                    *level,     stored[u"gameTime"_s].toDouble()};
}

QJsonObject EmptyDocument() {
    return {{u"version"_s, Version}, {u"tournaments"_s, QJsonObject()}};
}

QString Text(const QJsonObject& document) {
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
}

// The tournaments stored; what cannot be read is kept aside, and what can stays.
QJsonObject ReadTournaments() {
    if (!Store::HasKey(PlayersStore::StoreKey))
        return {};
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(Store::GetString(PlayersStore::StoreKey).toUtf8(), &error);
    const QJsonValue tournaments = document.object().value(u"tournaments"_s);
    if (error.error != QJsonParseError::NoError || !document.object().value(u"version"_s).isDouble() ||
        !tournaments.isObject()) {
        UnreadableStoredText::KeepAside(
            PlayersStore::StoreKey, Text(EmptyDocument()),
            error.error != QJsonParseError::NoError ? error.errorString() : u"no version or tournaments"_s);
        return {};
    }
    QJsonObject readable;
    QStringList unreadable;
    const QJsonObject all = tournaments.toObject();
    for (auto entry = all.begin(); entry != all.end(); ++entry) {
        // A full Read serves as the test and its result is dropped. An entry that is not an object
        // is tried as an empty one and fails.
        if (PlayersStore::Read(entry->toObject()))
            readable.insert(entry.key(), *entry);
        else
            unreadable.append(entry.key());
    }
    if (!unreadable.isEmpty()) {
        // The replacement text holds just the readable tournaments, so one bad entry does not take
        // the others with it.
        QJsonObject replacement = EmptyDocument();
        replacement.insert(u"tournaments"_s, readable);
        UnreadableStoredText::KeepAside(
            PlayersStore::StoreKey, Text(replacement),
            u"the players of "_s + unreadable.join(u", "_s) + u" do not hold together"_s);
    }
    return readable;
}

void Write(QJsonObject tournaments) {
    // Those of tournaments deleted since go.
    if (const auto* local = dynamic_cast<const LocalTournamentManager*>(TournamentManager::Instance())) {
        // Rebuilt from the ids the manager lists now: with A, B and C stored and only A and C
        // listed, B is dropped. A tournament without an Id matches nothing. Under another kind of
        // manager this step is skipped and all entries stay.
        QJsonObject kept;
        for (qint32 index = 0; index < local->NbTournaments(); ++index) {
            const std::optional<QString>& id = local->GetTournament(index)->Id;
            if (id && tournaments.contains(*id))
                kept.insert(*id, tournaments.value(*id));
        }
        tournaments = kept;
    }
    QJsonObject document = EmptyDocument();
    document.insert(u"tournaments"_s, tournaments);
    Store::SetString(PlayersStore::StoreKey, Text(document));
}
}  // namespace

// None means that nothing is stored for this id or that its entry could not be read, since
// ReadTournaments has left such an entry out by then.
std::optional<TournamentPlayers> PlayersStore::Load(const QString& tournamentId) {
    const QJsonObject tournaments = ReadTournaments();
    if (!tournaments.contains(tournamentId))
        return std::nullopt;
    return Read(tournaments.value(tournamentId).toObject());
}

// Replaces the tournament's earlier entry as a whole. With a LocalTournamentManager the tournament
// has to be in its list already, or Write drops the entry just inserted.
void PlayersStore::Keep(const QString& tournamentId, const TournamentPlayers& players) {
    QJsonObject tournaments = ReadTournaments();
    tournaments.insert(tournamentId, Written(players));
    Write(tournaments);
}

void PlayersStore::Forget(const QString& tournamentId) {
    QJsonObject tournaments = ReadTournaments();
    // Without an entry for this id there is nothing to remove, and Write is not called.
    if (tournaments.contains(tournamentId)) {
        tournaments.remove(tournamentId);
        Write(tournaments);
    }
}

QJsonObject PlayersStore::Written(const TournamentPlayers& players) {
    const TournamentPlayers::Stored kept = players.Kept();
    QJsonArray written;
    for (const Player& player : kept.players)
        written.append(WrittenPlayer(player));
    QJsonArray moves;
    for (const SeatMove& move : kept.moves)
        moves.append(WrittenMove(move));
    QList<qint32> closed(kept.closedTables.cbegin(), kept.closedTables.cend());
    // A QSet has no fixed iteration order; sorting gives the same closed tables the same text each
    // time.
    std::sort(closed.begin(), closed.end());
    return {{u"tables"_s, kept.tables},
            {u"seats"_s, kept.seats},
            {u"allowedDifference"_s, kept.allowedDifference},
            {u"nextId"_s, kept.nextId},
            {u"closedTables"_s, Array(closed)},
            {u"players"_s, written},
            {u"bustOuts"_s, Array(kept.bustOuts)},
            {u"moves"_s, moves}};
}

std::optional<TournamentPlayers> PlayersStore::Read(const QJsonObject& stored) {
    TournamentPlayers::Stored kept;
    const std::optional<qint32> tables = Whole(stored[u"tables"_s]), seats = Whole(stored[u"seats"_s]),
                                difference = Whole(stored[u"allowedDifference"_s]),
                                nextId = Whole(stored[u"nextId"_s]);
    const std::optional<QList<qint32>> closed = Wholes(stored[u"closedTables"_s]),
                                       bustOuts = Wholes(stored[u"bustOuts"_s]);
    // The list sizes are checked before a player or move is parsed, so an oversized document is
    // turned down early.
    if (!tables || !seats || !difference || !nextId || !closed || !bustOuts ||
        !stored[u"players"_s].isArray() || !stored[u"moves"_s].isArray() ||
        stored[u"players"_s].toArray().size() > TournamentPlayers::MaxPlayers ||
        stored[u"moves"_s].toArray().size() > TournamentPlayers::MaxMoves)
        return std::nullopt;
    // One unreadable player rejects the whole tournament: moves and bust-outs name players by id,
    // and skipping one could leave an id that points to nobody.
    for (const QJsonValue& value : stored[u"players"_s].toArray()) {
        const std::optional<Player> player = ReadPlayer(value);
        if (!player)
            return std::nullopt;
        kept.players.append(*player);
    }
    for (const QJsonValue& value : stored[u"moves"_s].toArray()) {
        const std::optional<SeatMove> move = ReadMove(value);
        if (!move)
            return std::nullopt;
        kept.moves.append(*move);
    }
    kept.tables = *tables;
    kept.seats = *seats;
    kept.allowedDifference = *difference;
    kept.nextId = *nextId;
    // A table listed twice becomes one entry here, while the bust-outs below stay a list and keep
    // their order.
    kept.closedTables = QSet<qint32>(closed->cbegin(), closed->cend());
    kept.bustOuts = *bustOuts;
    // The checks above cover only types, 32-bit ranges and list sizes; how ids, seats and places
    // fit each other has not been looked at before this call.
    return TournamentPlayers::FromKept(kept);
}

}  // namespace Zelvat
