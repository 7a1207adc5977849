/*
 * Turns a finished tournament into JSON and back. Reading is all or nothing: one bad member or
 * standing makes the whole result none, so a caller never gets a half-filled one. Every figure
 * passes through Amount, and those held in 32 bits also through Count.
 */
#include "model/TournamentResult.h"

#include <QJsonArray>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace Zelvat {

namespace {

// JSON numbers are doubles: amounts stay whole and within what a double holds exactly.
constexpr double LargestAmount = 9007199254740991.0;

// The range is tested before the cast, because converting a double that qint64 cannot hold is
// undefined. The last test refuses fractions: 12.5 casts to 12, which differs from 12.5.
std::optional<qint64> Amount(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number < 0 || number > LargestAmount || number != static_cast<double>(static_cast<qint64>(number)))
        return std::nullopt;
    return static_cast<qint64>(number);
}

// Narrows only after the limit is tested: 3000000000 is a valid amount but exceeds 2147483647, so
// it gives none instead of a wrapped count.
std::optional<qint32> Count(const QJsonValue& value) {
    const std::optional<qint64> amount = Amount(value);
    if (!amount || *amount > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(*amount);
}

QJsonObject StandingToJson(const Standing& standing) {
    return {{u"place"_s, standing.place},
            {u"name"_s, standing.name},
            {u"prize"_s, static_cast<double>(standing.prize)},
            {u"reBuys"_s, standing.reBuys},
            {u"addOns"_s, standing.addOns}};
}

// A value that is not an object becomes an empty one here, which makes the lookups harmless until
// the test below refuses it.
std::optional<Standing> StandingFromJson(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    const std::optional<qint32> place = Count(object[u"place"_s]);
    const std::optional<qint64> prize = Amount(object[u"prize"_s]);
    const std::optional<qint32> reBuys = Count(object[u"reBuys"_s]);
    const std::optional<qint32> addOns = Count(object[u"addOns"_s]);
    if (!value.isObject() || !place || !prize || !reBuys || !addOns || !object[u"name"_s].isString())
        return std::nullopt;
    return Standing{*place, object[u"name"_s].toString(), *prize, *reBuys, *addOns};
}

}  // namespace

QJsonObject TournamentResult::ToJson() const {
    QJsonArray places;
    for (const Standing& standing : standings)
        places.append(StandingToJson(standing));
    // UTC makes the text name the same instant in whatever time zone it is read. The ISO form used
    // holds whole seconds, so milliseconds do not survive a round trip.
    return {{u"date"_s, date.toUTC().toString(Qt::ISODate)},
            {u"tournamentId"_s, tournamentId},
            {u"name"_s, name},
            {u"entries"_s, entries},
            {u"reBuys"_s, reBuys},
            {u"addOns"_s, addOns},
            {u"pool"_s, static_cast<double>(pool)},
            {u"currency"_s, currency},
            {u"standings"_s, places}};
}

std::optional<TournamentResult> TournamentResult::FromJson(const QJsonObject& object) {
    TournamentResult result;
    result.date = QDateTime::fromString(object[u"date"_s].toString(), Qt::ISODate);
    const std::optional<qint32> entries = Count(object[u"entries"_s]);
    const std::optional<qint32> reBuys = Count(object[u"reBuys"_s]);
    const std::optional<qint32> addOns = Count(object[u"addOns"_s]);
    const std::optional<qint64> pool = Amount(object[u"pool"_s]);
    // The kinds must be tested here, since toString and toArray turn a wrong kind into an empty
    // value without complaint. A missing date has already become an invalid one.
    if (!result.date.isValid() || !entries || !reBuys || !addOns || !pool || !object[u"name"_s].isString() ||
        !object[u"tournamentId"_s].isString() || !object[u"currency"_s].isString() ||
        !object[u"standings"_s].isArray())
        return std::nullopt;
    result.tournamentId = object[u"tournamentId"_s].toString();
    result.name = object[u"name"_s].toString();
    result.entries = *entries;
    result.reBuys = *reBuys;
    result.addOns = *addOns;
    result.pool = *pool;
    result.currency = object[u"currency"_s].toString();
    // Standings keep the order of the array; their place numbers are not used to sort them.
    for (const QJsonValue& value : object[u"standings"_s].toArray()) {
        const std::optional<Standing> standing = StandingFromJson(value);
        if (!standing)
            return std::nullopt;
        result.standings.append(*standing);
    }
    return result;
}

}  // namespace Zelvat
