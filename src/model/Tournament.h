#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "model/TournamentLevel.h"

namespace Zelvat {

// One tournament: its definition, its blind schedule and the counts kept while it runs. The members are
// stored in declaration order (see XmlSerializer); std::optional tells a missing value from an empty one.
// Timing works in whole seconds: a level's play lasts Duration * 60, its break Break * 60. The timing
// operations need a level list and an index inside it; otherwise they throw std::out_of_range.
class Tournament {
public:
    std::optional<QString> Id;
    std::optional<QString> Name;
    qint32 BuyInPrice = 0;
    qint32 ReBuyPrice = 0;
    qint32 AddOnPrice = 0;
    qint32 ExtraCash = 0;
    qint32 NbAddOns = 0;
    qint32 NbReBuys = 0;
    qint32 NbBuyInChips = 0;
    qint32 NbReBuyChips = 0;
    qint32 NbAddOnChips = 0;
    qint32 NbEntries = 0;
    qint32 NbPlayers = 0;
    std::optional<QList<float>> PayOutPercentages;
    std::optional<QList<TournamentLevel>> Levels;
    float LastSavedTime = 0;
    bool HideAnteIfZero = false;

    // Every member zero, false or none.
    Tournament() = default;
    // A copy under a new id for duplicating: the definition and NbEntries are copied, the running
    // counts (add-ons, re-buys, players) and the saved game time start again at 0.
    Tournament(const QString& id, const Tournament& other);

    // The default tournament: a new random Id, no Name, the standard prices and 21-level schedule.
    static Tournament CreateDefault();

    // The level in play (or about to be) at the saved game time.
    qint32 LastSavedLevel() const { return GetLevelForTime(LastSavedTime); }
    // 0 when there is no level list; the one member that accepts that.
    qint32 LevelCount() const;

    // Inserts a level with all fields 0 at max(index, 0); index LevelCount() appends. A tournament
    // without a level list gets one. Throws std::out_of_range, leaving the list as it was, when the
    // position is beyond the end.
    void InsertLevelAt(qint32 index);
    // Removes the level at max(index, 0), its break with it. Throws std::out_of_range, leaving the list
    // as it was, when there is no level at that position.
    void DeleteLevelAt(qint32 index);

    // Start of the level's play: 0 for level <= 0; level LevelCount() gives the length of the schedule.
    qint32 CalculateStartTimeInSeconds(qint32 level) const;
    // End of the level's play, which is where its break starts (0 <= level < LevelCount()).
    qint32 CalculateEndTimeInSeconds(qint32 level) const;
    // Start of the first break at or after the level, or the end of the schedule when no later level has
    // a break (0 <= level <= LevelCount()).
    qint32 CalculateNextBreakTimeInSeconds(qint32 level) const;
    // The first level whose play ends after the game time: a time inside the break after level L gives
    // L + 1. A time at or after the end of the last level's play (or an empty list) gives 0, not the last
    // level. Public, since the clock also needs it when it resumes.
    qint32 GetLevelForTime(float time) const;

    // Clears the counts and the saved game time; the definition and schedule stay.
    void Restart();

    bool operator==(const Tournament&) const = default;

private:
    const QList<TournamentLevel>& RequireLevels() const;
    qint64 StartTime(qint32 level) const;
};

// The device's tournaments as the stores and the list document hold them.
using TournamentList = QList<std::shared_ptr<Tournament>>;

}  // namespace Zelvat
