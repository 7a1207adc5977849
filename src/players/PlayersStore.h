#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "players/TournamentPlayers.h"

namespace Zelvat {

// The players of every tournament that has them, kept apart from the stored tournaments under
// "zelvat_x_players" as {"version": 1, "tournaments": {"<tournament id>": {...}, ...}}: the tables, seats
// and allowed difference, the players with their seats, re-buys, add-ons and bust-outs, the order of the
// bust-outs, the closed tables and the moves made. The moves still to make are worked out again on reading.
class PlayersStore {
public:
    static inline const QString StoreKey = QStringLiteral("zelvat_x_players");

    // The players of the tournament, or none when it has none. A value that cannot be read is kept aside
    // (UnreadableStoredText) and the tournaments that can still be read stay.
    static std::optional<TournamentPlayers> Load(const QString& tournamentId);
    // Changes the store's memory only: the next save of the store writes it. The players of tournaments
    // deleted since go as it is written.
    static void Keep(const QString& tournamentId, const TournamentPlayers& players);
    static void Forget(const QString& tournamentId);

    // The stored form of one tournament's players, and back; none when it does not hold together.
    static QJsonObject Written(const TournamentPlayers& players);
    static std::optional<TournamentPlayers> Read(const QJsonObject& stored);
};

}  // namespace Zelvat
