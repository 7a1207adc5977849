#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "model/ChipSet.h"

namespace Zelvat {

// What a tournament is played with beyond its stored record: the chips on the table and the periods of
// re-buys and the add-on. The record's form is fixed, so this is kept apart, under "zelvat_x_structures":
//   {"version": 1, "tournaments": {"<tournament id>": <structure>, ...}}, each structure
//   {"version": 1, "chips": [{"value": 25, "colour": "#2e7d32", "name": "green", "count": 8}, ...],
//    "reBuys": true, "reBuysUntilLevel": 6, "addOn": true, "addOnAfterLevel": 0}
// and sent to viewers in that form, with the tournament's "id".
struct TournamentStructure {
    static inline const QString StoreKey = QStringLiteral("zelvat_x_structures");
    static constexpr int Version = 1;

    // No chips: the buy-in chips are typed as they always were.
    ChipSet chips;
    // Re-buys are offered at all; off, the clock's re-buy buttons are greyed all evening.
    bool reBuys = true;
    // From 1: re-buys are allowed until the end of this level and its break; 0 for all evening.
    qint32 reBuysUntilLevel = 0;
    bool addOn = true;
    // From 1: the add-on is offered at the first break after this level; 0 for the break after the re-buy
    // period.
    qint32 addOnAfterLevel = 0;

    // The stored structure of the tournament, or the defaults when none is stored; on a viewer, the one the
    // host sent last for it. Stored text that cannot be read is kept aside and the defaults are returned.
    static TournamentStructure Of(const QString& tournamentId);
    // Puts the structure into the store's memory: the next save of the tournaments writes it. The defaults
    // take no room.
    static void Keep(const QString& tournamentId, const TournamentStructure& structure);
    // A copied tournament gets the structure of its source; a deleted one's goes with it.
    static void Copy(const QString& fromId, const QString& toId);
    static void Remove(const QString& tournamentId);
    // Whether the director ever set the tournament's structure: one never set is the defaults, and a host
    // sends none.
    static bool IsStored(const QString& tournamentId);
    // A viewer holds what the host sent in memory only.
    static void SetReceived(const QString& tournamentId, const TournamentStructure& structure);

    QJsonObject ToJson() const;
    // None, with why in `problem`, for what is not a version 1 structure.
    static std::optional<TournamentStructure> FromJson(const QJsonObject& object, QString* problem);

    bool operator==(const TournamentStructure&) const;

private:
    static QHash<QString, TournamentStructure>& Received();
    static QJsonObject Stored();
    static void WriteStored(const QJsonObject& tournaments);
};

}  // namespace Zelvat
