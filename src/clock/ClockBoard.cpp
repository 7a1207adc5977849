#include "clock/ClockBoard.h"

#include <algorithm>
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

// A share as the clock has always computed it, in single precision; a pool below zero (a sum that
// wrapped, or cash stored below zero) and a percentage below zero pay nothing.
float Share(qint64 pool, float percentage) {
    return ClockBoard::PrizeFor(static_cast<qint32>(pool), percentage < 0.0F ? 0.0F : percentage);
}

// Whole units as plain digits; the first place's cents, when rounding left it some, in the money form.
QString PrizeText(qint32 hundredths) {
    return hundredths % 100 == 0 ? QString::number(hundredths / 100) : Money::Format(hundredths);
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

bool ClockBoard::SharesTheWholePool(const QList<float>& percentages) {
    float total = 0.0F;
    for (const float percentage : percentages)
        total += percentage;
    // Sums of single-precision shares such as 33.3 + 33.3 + 33.4 land a hair beside 100.
    constexpr float tolerance = 0.001F;
    return std::abs(total - 100.0F) <= tolerance;
}

QList<qint32> ClockBoard::WholePoolPrizes(qint32 totalPrize, const QList<float>& percentages, qint32 unit) {
    const qint64 pool = std::max(totalPrize, 0);
    const qint32 units = std::max(unit, 1);
    const qint64 step = qint64{units} * 100;
    const auto ownShare = [&](qsizetype place) {
        return static_cast<qint64>(std::nearbyint(Share(pool, percentages[place]) / units)) * step;
    };
    QList<qint64> prizes(percentages.size(), 0);
    qint64 first = pool;
    for (qsizetype place = 1; place < percentages.size(); ++place) {
        prizes[place] = ownShare(place);
        first -= prizes[place];
    }
    // Places rounded up can together take more than the first place's share, down to nothing when the unit
    // is coarse (twenty places of 5 % of 460 rounded to 5 are 25 each, 475 in all). The last places then
    // give a unit back each, in turn, until the first place falls short of its own share rounded as theirs
    // are by less than a unit (the cents it may hold): so no prize is below zero, and the winner never has
    // less than a place of the same share.
    const qint64 target = percentages.isEmpty() ? 0 : std::clamp<qint64>(ownShare(0) - step + 1, 0, pool);
    for (bool gave = true; first < target && gave;) {
        gave = false;
        for (qsizetype place = percentages.size() - 1; place > 0 && first < target; --place) {
            if (prizes[place] >= step) {
                prizes[place] -= step;
                first += step;
                gave = true;
            }
        }
    }
    if (!prizes.isEmpty())
        prizes[0] = first;
    QList<qint32> amounts;
    for (const qint64 prize : prizes)
        amounts.append(static_cast<qint32>(prize));
    return amounts;
}

ClockBoard::Prizes ClockBoard::PrizesFor(qint32 totalPrize, const QList<float>& percentages,
                                         const TournamentMoney& money) {
    Prizes prizes;
    if (percentages.isEmpty())
        return prizes;
    if (SharesTheWholePool(percentages)) {
        const QList<qint32> amounts = WholePoolPrizes(totalPrize, percentages, money.unit);
        prizes.first = money.Shown(PrizeText(amounts.first()));
        for (qsizetype place = 1; place < amounts.size(); ++place)
            prizes.rows.append(
                PrizeRow{static_cast<qint32>(place + 1), money.Shown(PrizeText(amounts[place]))});
        return prizes;
    }
    // No pool to meet: each place its share, the first rounded down, the others to the nearest.
    const qint32 pool = std::max(totalPrize, 0);
    const auto unit = static_cast<float>(std::max(money.unit, 1));
    const auto shown = [&money](float units) { return money.Shown(Money::FormatWholeUnits(units)); };
    prizes.first = shown(std::floor(Share(pool, percentages.first()) / unit) * unit);
    for (qsizetype place = 1; place < percentages.size(); ++place)
        prizes.rows.append(PrizeRow{static_cast<qint32>(place + 1),
                                    shown(std::nearbyint(Share(pool, percentages[place]) / unit) * unit)});
    return prizes;
}

ClockBoard::Figures ClockBoard::Compute(const Tournament& tournament) {
    Figures figures;
    figures.players = u"%1/%2"_s.arg(tournament.NbPlayers).arg(tournament.NbEntries);
    figures.reBuys = tournament.NbReBuys;
    figures.addOns = tournament.NbAddOns;
    figures.totalChips = TotalChips(tournament);
    figures.averageStack = AverageStack(tournament);
    const qint32 pool = TotalPrize(tournament);
    const TournamentMoney money = TournamentMoney::Of(tournament);
    figures.prizePool = money.Shown(PrizePoolText(pool));
    figures.prizes = PrizesFor(pool, tournament.PayOutPercentages.value_or(QList<float>{}), money);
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
