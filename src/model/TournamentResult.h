#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace Zelvat {

// One place of a finished tournament.
struct Standing {
    qint32 place = 0;
    // Empty when the tournament was run on counts alone.
    QString name;
    // Whole hundredths of the currency.
    qint64 prize = 0;
    qint32 reBuys = 0;
    qint32 addOns = 0;

    bool operator==(const Standing&) const = default;
};

// A tournament as it ended: what the history of nights played keeps of it.
struct TournamentResult {
    QDateTime date;
    QString tournamentId;
    QString name;
    qint32 entries = 0;
    qint32 reBuys = 0;
    qint32 addOns = 0;
    qint64 pool = 0;
    // As the director wrote it ("€", "CHF"); empty for none.
    QString currency;
    QList<Standing> standings;

    bool operator==(const TournamentResult&) const = default;

    QJsonObject ToJson() const;
    // None when the object is not a result: a member missing or of the wrong kind, or a figure out of
    // range.
    static std::optional<TournamentResult> FromJson(const QJsonObject& object);
};

}  // namespace Zelvat
