/*
 * Works out a tournament's standings as they are now and passes the finished result to the
 * history. Current joins the parts in a fixed order: the computed prizes, an accepted deal laid
 * over the first of them, one standing for each place, then the names of known players. Accepted
 * deals sit in one table shared by the whole process and keyed by tournament Id; AcceptDeal fills
 * it, Current reads it and Keep clears the entry.
 */
#include "results/ResultsBook.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

#include "clock/ClockBoard.h"
#include "model/Money.h"
#include "model/ResultsHistory.h"
#include "model/Tournament.h"
#include "model/TournamentMoney.h"
#include "platform/store/Store.h"
#include "players/PlayersStore.h"
#include "players/TournamentPlayers.h"

namespace Zelvat {

namespace {
// The deals accepted, by tournament Id.
QHash<QString, QList<qint64>>& Deals() {
    // Built at the first call and handed out by reference, so a change made through one call is
    // seen by the next.
    static QHash<QString, QList<qint64>> deals;
    return deals;
}

// A tournament without an Id gets the empty string as its key.
QString IdOf(const Tournament& tournament) {
    return tournament.Id.value_or(QString());
}

// Percentages that do not add up to 100 have no pool to meet: each place its own share, the first rounded
// down to the unit and the others to the nearest, as the board shows them.
qint64 OwnShare(qint32 pool, float percentage, bool first, qint32 unit) {
    // With a unit of 5, a computed share of 138 is 27.6 units: the first place gets 27, so 135 or
    // 13500 hundredths, and another place gets 28, so 140 or 14000. A negative pool or percentage
    // counts as zero.
    const float units = ClockBoard::PrizeFor(std::max(pool, 0), std::max(percentage, 0.0F)) / unit;
    const float rounded = first ? std::floor(units) : std::nearbyint(units);
    // The cap is applied while the value is still a float, because casting one beyond the range of
    // qint64 is undefined. Infinity and NaN give 0.
    constexpr float largest = 2e9F;
    return std::isfinite(rounded) ? static_cast<qint64>(std::min(rounded, largest)) * unit * 100 : 0;
}
}  // namespace

bool ResultsBook::IsOver(const Tournament& tournament) {
    return tournament.NbEntries > 1 && tournament.NbPlayers <= 1;
}

QList<qint64> ResultsBook::Prizes(const Tournament& tournament) {
    const QList<float> percentages = tournament.PayOutPercentages.value_or(QList<float>{});
    const qint32 pool = ClockBoard::TotalPrize(tournament);
    // OwnShare divides by the unit, so it must be at least 1.
    const qint32 unit = std::max(TournamentMoney::Of(tournament).unit, 1);
    QList<qint64> prizes;
    // Percentages that share the whole pool are worked out together; otherwise each place is
    // computed without regard to the others.
    if (ClockBoard::SharesTheWholePool(percentages)) {
        for (const qint32 prize : ClockBoard::WholePoolPrizes(pool, percentages, unit))
            prizes.append(prize);
        return prizes;
    }
    for (qsizetype place = 0; place < percentages.size(); ++place)
        prizes.append(OwnShare(pool, percentages[place], place == 0, unit));
    return prizes;
}

QList<qint64> ResultsBook::PrizesLeft(const Tournament& tournament, qint32 players) {
    QList<qint64> prizes = Prizes(tournament);
    // Cuts or pads to one prize a player: 500, 300, 200 becomes 500, 300 for two players and 500,
    // 300, 200, 0 for four.
    prizes.resize(std::max(players, 0), 0);
    return prizes;
}

TournamentResult ResultsBook::Current(const Tournament& tournament, const QDateTime& date) {
    TournamentResult result;
    result.date = date;
    result.tournamentId = IdOf(tournament);
    result.name = tournament.Name.value_or(QString());
    result.entries = tournament.NbEntries;
    result.reBuys = tournament.NbReBuys;
    result.addOns = tournament.NbAddOns;
    result.pool = std::max(ClockBoard::TotalPrize(tournament), 0);
    result.currency = TournamentMoney::Of(tournament).currency;
    QList<qint64> prizes = Prizes(tournament);
    // No deal gives an empty list and leaves the prizes alone. A deal of 42000, 38000 over prizes
    // of 50000, 30000, 20000 gives 42000, 38000, 20000; a deal longer than the prizes adds places.
    const QList<qint64> deal = Deals().value(result.tournamentId);
    for (qsizetype place = 0; place < deal.size(); ++place) {
        if (place < prizes.size())
            prizes[place] = deal[place];
        else
            prizes.append(deal[place]);
    }
    if (prizes.isEmpty())
        prizes.append(0);
    for (qsizetype place = 0; place < prizes.size(); ++place)
        result.standings.append(Standing{static_cast<qint32>(place + 1), QString(), prizes[place], 0, 0});
    NameThePlaces(result);
    return result;
}

// With named players, each place is the player who finished there (the winner first), with their re-buys
// and add-ons; places no named player has reached yet stay unnamed.
void ResultsBook::NameThePlaces(TournamentResult& result) {
    const std::optional<TournamentPlayers> players = PlayersStore::Load(result.tournamentId);
    if (!players)
        return;
    const auto placeOf = [&](const Player& player) {
        if (!player.IsIn())
            return player.out->place;
        // The winner is recognised by address, so Winner must point into the same list that the
        // loop below walks. Anyone else still in gets 0, which the loop skips.
        return &player == players->Winner() ? 1 : 0;
    };
    for (const Player& player : players->Players()) {
        const qint32 place = placeOf(player);
        if (place < 1)
            continue;
        // A named player may have finished below the paid places: with three standings and a
        // player out in sixth, rows 4 to 6 are added with no prize.
        while (result.standings.size() < place)
            result.standings.append(
                Standing{static_cast<qint32>(result.standings.size() + 1), QString(), 0, 0, 0});
        Standing& standing = result.standings[place - 1];
        standing.name = player.name;
        standing.reBuys = player.reBuys;
        standing.addOns = player.addOns;
    }
}

// A second deal for the same tournament replaces the first.
void ResultsBook::AcceptDeal(const Tournament& tournament, const QList<qint64>& shares) {
    Deals().insert(IdOf(tournament), shares);
}

bool ResultsBook::HasDeal(const Tournament& tournament) {
    return Deals().contains(IdOf(tournament));
}

QString ResultsBook::AmountShown(qint64 hundredths, const QString& currency) {
    // Format is given a qint32, so a larger amount is shown as the nearest limit instead of
    // wrapping round.
    const auto clamped = static_cast<qint32>(std::clamp<qint64>(
        hundredths, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    return TournamentMoney{1, currency}.Shown(Money::Format(clamped));
}

StoreSaveResult ResultsBook::Keep(const TournamentResult& result) {
    // The result must be in the history before the save, or the save would not carry it.
    ResultsHistory::Add(result);
    Deals().remove(result.tournamentId);
    return Store::Save();
}

}  // namespace Zelvat
