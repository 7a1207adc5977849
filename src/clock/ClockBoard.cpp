#include "clock/ClockBoard.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/Money.h"
#include "model/Tournament.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr qint32 MostCounted = std::numeric_limits<qint32>::max();

// Two's-complement arithmetic that wraps on overflow: done on unsigned values, where wrapping is defined.
qint32 Wrapped(quint32 value) {
    return static_cast<qint32>(value);
}

qint32 SumOfProducts(std::initializer_list<std::pair<qint32, qint32>> terms, qint32 plus = 0) {
    quint32 sum = static_cast<quint32>(plus);
    for (const auto& [count, each] : terms)
        sum += static_cast<quint32>(count) * static_cast<quint32>(each);
    return Wrapped(sum);
}

void CountUp(qint32& count, qint32 limit = MostCounted) {
    if (count < limit)
        ++count;
}

void CountDown(qint32& count) {
    if (count > 0)
        --count;
}
}  // namespace

qint32 ClockBoard::TotalPrize(const Tournament& tournament) {
    return SumOfProducts({{tournament.NbEntries, tournament.BuyInPrice},
                          {tournament.NbReBuys, tournament.ReBuyPrice},
                          {tournament.NbAddOns, tournament.AddOnPrice}},
                         tournament.ExtraCash);
}

qint32 ClockBoard::TotalChips(const Tournament& tournament) {
    return SumOfProducts({{tournament.NbEntries, tournament.NbBuyInChips},
                          {tournament.NbReBuys, tournament.NbReBuyChips},
                          {tournament.NbAddOns, tournament.NbAddOnChips}});
}

qint32 ClockBoard::AverageStack(const Tournament& tournament) {
    const qint32 chips = TotalChips(tournament);
    const qint32 players = tournament.NbPlayers < 2 ? 1 : tournament.NbPlayers;
    return chips / players;
}

QString ClockBoard::PrizePoolText(qint32 totalPrize) {
    return Money::Format(totalPrize);
}

float ClockBoard::PrizeFor(qint32 totalPrize, float percentage) {
    const float pool = static_cast<float>(totalPrize);
    return (pool * 0.01F) * percentage * 0.01F;
}

ClockBoard::Figures ClockBoard::Compute(const Tournament& tournament) {
    Figures figures;
    figures.players = u"%1/%2"_s.arg(tournament.NbPlayers).arg(tournament.NbEntries);
    figures.reBuys = tournament.NbReBuys;
    figures.addOns = tournament.NbAddOns;
    figures.totalChips = TotalChips(tournament);
    figures.averageStack = AverageStack(tournament);
    const qint32 pool = TotalPrize(tournament);
    figures.prizePool = PrizePoolText(pool);
    if (!tournament.PayOutPercentages || tournament.PayOutPercentages->isEmpty())
        return figures;
    const QList<float>& percentages = *tournament.PayOutPercentages;
    Prizes prizes;
    // The first place is rounded down, the others to the nearest, halves to the even neighbour.
    prizes.first = Money::FormatWholeUnits(std::floor(PrizeFor(pool, percentages.first())));
    for (qsizetype index = 1; index < percentages.size(); ++index) {
        const float prize = std::nearbyint(PrizeFor(pool, percentages[index]));
        prizes.rows.append(PrizeRow{static_cast<qint32>(index + 1), Money::FormatWholeUnits(prize)});
    }
    figures.prizes = prizes;
    return figures;
}

void ClockBoard::EntriesPlus(Tournament& tournament) {
    CountUp(tournament.NbEntries);
    CountUp(tournament.NbPlayers);
}

void ClockBoard::EntriesMinus(Tournament& tournament) {
    CountDown(tournament.NbEntries);
    CountDown(tournament.NbPlayers);
}

void ClockBoard::PlayersPlus(Tournament& tournament) {
    CountUp(tournament.NbPlayers, tournament.NbEntries);
}

void ClockBoard::PlayersMinus(Tournament& tournament) {
    CountDown(tournament.NbPlayers);
}

void ClockBoard::ReBuysPlus(Tournament& tournament) {
    CountUp(tournament.NbReBuys);
}

void ClockBoard::ReBuysMinus(Tournament& tournament) {
    CountDown(tournament.NbReBuys);
}

void ClockBoard::AddOnsPlus(Tournament& tournament) {
    CountUp(tournament.NbAddOns);
}

void ClockBoard::AddOnsMinus(Tournament& tournament) {
    CountDown(tournament.NbAddOns);
}

}  // namespace Zelvat
