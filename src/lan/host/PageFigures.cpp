#include "lan/host/PageFigures.h"

#include <QJsonArray>
#include <algorithm>

#include "clock/ClockBoard.h"
#include "clock/StructureNotices.h"
#include "clock/TournamentClock.h"
#include "core/TimeString.h"
#include "model/Tournament.h"
#include "results/ResultsBook.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr qint64 SecondsPerMinute = 60;
// Far beyond any schedule; keeps the whole seconds of a huge or infinite time inside an integer.
constexpr float LatestTime = 1e9F;

QString TimeText(double seconds) {
    TimeString text;
    text.SetTime(static_cast<float>(seconds));
    return text.Str();
}

QJsonValue AnteShown(const Tournament& tournament, const TournamentLevel& level) {
    if (level.Ante > 0)
        return QString::number(level.Ante);
    return tournament.HideAnteIfZero ? QJsonValue(QJsonValue::Null) : QJsonValue(u"-"_s);
}

// The standings once the last player is out or a deal was made; null while the tournament plays on.
QJsonValue StandingsShown(const Tournament& tournament) {
    if (!ResultsBook::IsOver(tournament) && !ResultsBook::HasDeal(tournament))
        return QJsonValue::Null;
    const TournamentResult result = ResultsBook::Current(tournament, QDateTime::currentDateTimeUtc());
    QJsonArray shown;
    for (const Standing& standing : result.standings)
        shown.append(QJsonObject{{u"place"_s, QString::number(standing.place)},
                                 {u"name"_s, standing.name},
                                 {u"prize"_s, ResultsBook::AmountShown(standing.prize, result.currency)}});
    return shown;
}

// The clock's notices of the re-buy and add-on periods and the colour-ups, and whether re-buys are over;
// none while there is nothing to tell.
QJsonValue StructureShown(const RunningTournamentData& data) {
    const StructureNotices notices = StructureNotices::Current(data);
    if (notices.Texts().isEmpty() && !notices.reBuysClosed)
        return QJsonValue::Undefined;
    return QJsonObject{{u"notices"_s, QJsonArray::fromStringList(notices.Texts())},
                       {u"reBuysClosed"_s, notices.reBuysClosed}};
}

QJsonArray PrizesShown(const ClockBoard::Prizes& prizes) {
    QJsonArray shown;
    if (prizes.first.isEmpty() && prizes.rows.isEmpty())
        return shown;
    shown.append(prizes.first);
    for (const ClockBoard::PrizeRow& row : prizes.rows)
        shown.append(row.prize);
    return shown;
}
}  // namespace

QJsonValue PageFigures::LevelShown(const Tournament& tournament, qint32 index, float gameTime) {
    if (index < 0 || index >= tournament.LevelCount())
        return QJsonValue::Null;
    const TournamentLevel& level = (*tournament.Levels)[index];
    const qint64 play = level.Duration * SecondsPerMinute;
    const qint64 pause = level.Break * SecondsPerMinute;
    const qint64 start = tournament.CalculateStartTimeInSeconds(index);
    // Before the level starts it shows its whole length, and a full bar.
    qint64 left = play;
    qint64 length = play;
    bool onBreak = false;
    float spent = 0.0F;
    if (gameTime > static_cast<float>(start)) {
        const qint64 elapsed = static_cast<qint64>(std::min(gameTime, LatestTime)) - start;
        if (elapsed < play) {
            left = play - elapsed;
        } else {
            // In the break while it runs; once the level and its break are over, nothing is left of
            // them, and the display stays on the break it passed through.
            onBreak = pause > 0;
            length = onBreak ? pause : play;
            left = std::max<qint64>(play + pause - elapsed, 0);
        }
        spent = left > 0 ? 1.0F - static_cast<float>(left) / static_cast<float>(length) : 1.0F;
    }
    return QJsonObject{
        {u"blinds"_s, u"%1/%2"_s.arg(level.SmallBlind).arg(level.BigBlind)},
        {u"ante"_s, AnteShown(tournament, level)},
        {u"time"_s, TimeText(static_cast<double>(left))},
        {u"left"_s, left},
        {u"length"_s, length},
        {u"fill"_s, static_cast<double>(1.0F - spent)},
        {u"onBreak"_s, onBreak},
    };
}

std::optional<QJsonObject> PageFigures::Compute(const RunningTournamentData& data) {
    std::optional<QJsonObject> figures = Figures(data);
    if (figures) {
        if (const QJsonValue structure = StructureShown(data); !structure.isUndefined())
            figures->insert(u"structure"_s, structure);
    }
    return figures;
}

std::optional<QJsonObject> PageFigures::Figures(const RunningTournamentData& data) {
    const std::shared_ptr<Tournament> tournament = TournamentClock::Current();
    if (tournament == nullptr)
        return std::nullopt;
    // A clock of its own that follows the host's: the level and the times as the host's panel shows them.
    TournamentClock clock(true);
    const TournamentClock::Display display = clock.Apply(data);
    const qint32 level = clock.CurrentLevel();
    const ClockBoard::Figures board = ClockBoard::Compute(*tournament);
    const QJsonValue current = LevelShown(*tournament, level, data.gameTime);
    return QJsonObject{
        {u"name"_s, tournament->Name.value_or(QString())},
        {u"level"_s, QString::number(display.levelNumber)},
        {u"playing"_s, data.isPlaying},
        {u"onBreak"_s, current.isObject() && current[u"onBreak"_s].toBool()},
        {u"current"_s, current},
        {u"next"_s, LevelShown(*tournament, level + 1, data.gameTime)},
        {u"timeToBreak"_s, TimeText(display.timeToBreak)},
        {u"gameTime"_s, TimeText(display.gameTime)},
        {u"players"_s, board.players},
        {u"entries"_s, QString::number(tournament->NbEntries)},
        {u"reBuys"_s, QString::number(board.reBuys)},
        {u"addOns"_s, QString::number(board.addOns)},
        {u"totalChips"_s, QString::number(board.totalChips)},
        {u"averageStack"_s, QString::number(board.averageStack)},
        {u"prizePool"_s, board.prizePool},
        {u"prizes"_s, PrizesShown(board.prizes)},
        {u"standings"_s, StandingsShown(*tournament)},
    };
}

}  // namespace Zelvat
