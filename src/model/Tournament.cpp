/*
 * Creates and copies tournaments, edits their level list and works out the schedule from the
 * levels' minutes. A level's break follows its play, and StartTime adds up both for the levels
 * before a given one; the other time calculations build on that same order. Sums are kept in 64
 * bits and clamped to 32 only when handed out. Without a level list the schedule calculations
 * throw std::out_of_range, while LevelCount gives 0 and InsertLevelAt starts a list.
 */
#include "model/Tournament.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/runtime/Guid.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {

constexpr qint64 SecondsPerMinute = 60;

// Large durations typed in the editor must not wrap the schedule's times around to negative values.
qint32 ClampToInt32(qint64 seconds) {
    return static_cast<qint32>(
        std::clamp<qint64>(seconds, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

// The 64-bit constant makes the product 64-bit too: 40000000 minutes give 2400000000 seconds,
// which 32 signed bits could not hold.
qint64 PlaySeconds(const TournamentLevel& level) {
    return level.Duration * SecondsPerMinute;
}

qint64 BreakSeconds(const TournamentLevel& level) {
    return level.Break * SecondsPerMinute;
}

[[noreturn]] void ThrowOutsideSchedule(qint32 level, qsizetype count) {
    const QString text = u"Level "_s + QString::number(level) + u" is outside the schedule of "_s +
                         QString::number(count) + u" levels"_s;
    throw std::out_of_range(text.toStdString());
}

// The blinds rise at every level; the durations and breaks set the times of a seven-hour evening.
QList<TournamentLevel> DefaultLevels() {
    struct Row {
        qint32 smallBlind, bigBlind, duration, breakMinutes;
    };
    // Six levels of 20 minutes, fourteen of 15 and one of 60 make 390 minutes; the breaks add 30,
    // giving 420, or seven hours. Changing a row shifts the times of all later ones.
    static constexpr Row rows[] = {
        {10, 20, 20, 0},      {20, 40, 20, 0},     {30, 60, 20, 5},      {50, 100, 20, 0},
        {100, 200, 20, 0},    {150, 300, 20, 10},  {200, 400, 15, 0},    {250, 500, 15, 0},
        {300, 600, 15, 0},    {400, 800, 15, 5},   {500, 1000, 15, 0},   {750, 1500, 15, 0},
        {1000, 2000, 15, 0},  {1500, 3000, 15, 5}, {2000, 4000, 15, 0},  {2500, 5000, 15, 0},
        {3000, 6000, 15, 0},  {4000, 8000, 15, 5}, {5000, 10000, 15, 0}, {6000, 12000, 15, 0},
        {8000, 16000, 60, 0},
    };
    QList<TournamentLevel> levels;
    for (const Row& row : rows)
        levels.append({row.smallBlind, row.bigBlind, 0, row.duration, row.breakMinutes});
    return levels;
}

}  // namespace

// The player, add-on and re-buy counts and the saved time are not taken over, so the copy has
// their initial values, though NbEntries is copied. A member added to the class must be listed
// here, or copies lose it without an error.
Tournament::Tournament(const QString& id, const Tournament& other)
    : Id(id),
      Name(other.Name),
      BuyInPrice(other.BuyInPrice),
      ReBuyPrice(other.ReBuyPrice),
      AddOnPrice(other.AddOnPrice),
      ExtraCash(other.ExtraCash),
      NbBuyInChips(other.NbBuyInChips),
      NbReBuyChips(other.NbReBuyChips),
      NbAddOnChips(other.NbAddOnChips),
      NbEntries(other.NbEntries),
      PayOutPercentages(other.PayOutPercentages),
      Levels(other.Levels),
      HideAnteIfZero(other.HideAnteIfZero) {}

Tournament Tournament::CreateDefault() {
    Tournament tournament;
    tournament.Id = Guid::NewGuid();
    tournament.BuyInPrice = 200;
    tournament.ReBuyPrice = 200;
    tournament.AddOnPrice = 100;
    tournament.NbBuyInChips = 2000;
    tournament.NbReBuyChips = 2000;
    tournament.NbAddOnChips = 1000;
    tournament.PayOutPercentages = QList<float>{50, 30, 20};
    tournament.Levels = DefaultLevels();
    return tournament;
}

qint32 Tournament::LevelCount() const {
    return Levels ? static_cast<qint32>(Levels->size()) : 0;
}

void Tournament::InsertLevelAt(qint32 index) {
    // A negative index means the front, and an index equal to the count appends. With no list yet,
    // only position 0 or below is accepted, and the list is created.
    const qint32 position = std::max(index, 0);
    if (position > LevelCount())
        ThrowOutsideSchedule(index, LevelCount());
    QList<TournamentLevel> levels = Levels.value_or(QList<TournamentLevel>{});
    levels.insert(position, TournamentLevel{});
    Levels = std::move(levels);
}

void Tournament::DeleteLevelAt(qint32 index) {
    const qint32 position = std::max(index, 0);
    // Unlike inserting, the count itself is refused. A missing list counts 0 levels, so this
    // throws before Levels is dereferenced below.
    if (position >= LevelCount())
        ThrowOutsideSchedule(index, LevelCount());
    Levels->removeAt(position);
}

const QList<TournamentLevel>& Tournament::RequireLevels() const {
    if (!Levels)
        throw std::out_of_range("The tournament has no level list");
    return *Levels;
}

qint64 Tournament::StartTime(qint32 level) const {
    const QList<TournamentLevel>& levels = RequireLevels();
    // The count itself is allowed and gives the end of the whole schedule, last break included. A
    // negative level gives 0, as the loop does not run.
    if (level > levels.size())
        ThrowOutsideSchedule(level, levels.size());
    qint64 start = 0;
    // In the default schedule level 3 starts after three levels of 20 minutes and one break of 5:
    // 3900 seconds.
    for (qint32 i = 0; i < level; ++i)
        start += PlaySeconds(levels[i]) + BreakSeconds(levels[i]);
    return start;
}

qint32 Tournament::CalculateStartTimeInSeconds(qint32 level) const {
    return ClampToInt32(StartTime(level));
}

qint32 Tournament::CalculateEndTimeInSeconds(qint32 level) const {
    const QList<TournamentLevel>& levels = RequireLevels();
    if (level < 0 || level >= levels.size())
        ThrowOutsideSchedule(level, levels.size());
    // The level's own break is left out: default level 2 ends at 2400 + 1200 = 3600, and level 3
    // starts at 3900.
    return ClampToInt32(StartTime(level) + PlaySeconds(levels[level]));
}

qint32 Tournament::CalculateNextBreakTimeInSeconds(qint32 level) const {
    const QList<TournamentLevel>& levels = RequireLevels();
    if (level < 0 || level > levels.size())
        ThrowOutsideSchedule(level, levels.size());
    qint64 time = StartTime(level);
    // Stops where the break begins, counting the given level's own break. From default level 3,
    // three levels of 20 minutes lead from 3900 to 7500. With no break ahead the result is the end
    // of the last level's play.
    for (qint32 i = level; i < levels.size(); ++i) {
        time += PlaySeconds(levels[i]);
        if (levels[i].Break > 0)
            break;
    }
    return ClampToInt32(time);
}

qint32 Tournament::GetLevelForTime(float time) const {
    const QList<TournamentLevel>& levels = RequireLevels();
    qint64 start = 0;
    for (qint32 level = 0; level < levels.size(); ++level) {
        const qint64 endOfPlay = start + PlaySeconds(levels[level]);
        // The end must lie strictly after the time, so a break already belongs to the level that
        // follows it: in the default schedule 3599 is level 2, while 3600, where its break begins,
        // is level 3.
        if (static_cast<float>(ClampToInt32(endOfPlay)) > time)
            return level;
        start = endOfPlay + BreakSeconds(levels[level]);
    }
    // Reached with an empty list, or once the last level's play is over; callers cannot tell this
    // 0 from the first level.
    return 0;
}

// Clears the counts and the saved time in memory only; prices, chips, payouts and levels stay, and
// so does a mark in StartedTournaments.
void Tournament::Restart() {
    NbEntries = 0;
    NbPlayers = 0;
    NbAddOns = 0;
    NbReBuys = 0;
    LastSavedTime = 0;
}

}  // namespace Zelvat
