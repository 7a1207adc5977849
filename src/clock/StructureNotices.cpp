/*
 * Compares a level of the running tournament with the limits of its structure and words the result
 * for the clock. Current finds the tournament, checks the level and decides from the game time
 * whether its break runs; At then sets the flags and picks the chips, and Texts turns them into
 * localized lines. Closed re-buys set a flag but get no line. Nothing is kept between calls, so
 * the answer follows the structure as it is when asked.
 */
#include "clock/StructureNotices.h"

#include "clock/TournamentClock.h"
#include "localization/TextLocalization.h"
#include "model/Tournament.h"
#include "model/TournamentStructure.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The level whose break offers the add-on: the first with a break at or after the level the director
// picked, or the last level of re-buys; none when neither is set or no break follows.
std::optional<qint32> AddOnLevel(const Tournament& tournament, const TournamentStructure& structure) {
    const qint32 after = structure.addOnAfterLevel > 0 ? structure.addOnAfterLevel
                         : structure.reBuys            ? structure.reBuysUntilLevel
                                                       : 0;
    if (!structure.addOn || after <= 0)
        return std::nullopt;
    // `after` counts levels from 1 and `level` from 0: with after = 4 the search starts at index
    // 3, the fourth level itself, so that level's own break is taken first.
    for (qint32 level = after - 1; level < tournament.LevelCount(); ++level)
        if ((*tournament.Levels)[level].Break > 0)
            return level;
    return std::nullopt;
}
}  // namespace

StructureNotices StructureNotices::At(const Tournament& tournament, const TournamentStructure& structure,
                                      qint32 level, bool inBreak) {
    StructureNotices notices;
    // reBuysUntilLevel counts from 1: 6 gives index 5, so re-buys close from index 6 on. A value
    // of 0 gives -1, which the checks below read as no limit.
    const qint32 lastReBuyLevel = structure.reBuysUntilLevel - 1;
    notices.reBuysClosed = !structure.reBuys || (lastReBuyLevel >= 0 && level > lastReBuyLevel);
    notices.lastLevelForReBuys = structure.reBuys && lastReBuyLevel >= 0 && level == lastReBuyLevel;
    // An empty optional equals no level, so a structure without an add-on break leaves this false.
    notices.addOnBreak = inBreak && AddOnLevel(tournament, structure) == level;
    if (inBreak && tournament.Levels) {
        for (const ColourUp& colourUp : structure.chips.ColourUps(*tournament.Levels))
            if (colourUp.afterLevel == level)
                notices.colourUps.append(colourUp.chip);
    }
    return notices;
}

StructureNotices StructureNotices::Current(const RunningTournamentData& data) {
    const std::shared_ptr<Tournament> tournament = TournamentClock::Current();
    if (tournament == nullptr || !tournament->Id || data.currentLevel < 0 ||
        data.currentLevel >= tournament->LevelCount())
        return {};
    const TournamentLevel& level = (*tournament->Levels)[data.currentLevel];
    const bool inBreak =
        level.Break >= 1 &&
        data.gameTime > static_cast<float>(tournament->CalculateEndTimeInSeconds(data.currentLevel));
    return At(*tournament, TournamentStructure::Of(*tournament->Id), data.currentLevel, inBreak);
}

QStringList StructureNotices::Texts() const {
    QStringList texts;
    if (lastLevelForReBuys)
        texts.append(TextLocalization::Get(u"LastReBuyLevel"_s));
    if (addOnBreak)
        texts.append(TextLocalization::Get(u"AddOnBreak"_s));
    for (const Chip& chip : colourUps)
        texts.append(ColourUpText(chip));
    return texts;
}

QString StructureNotices::ColourUpText(const Chip& chip) {
    const QString value = QString::number(chip.value);
    if (chip.colourName.trimmed().isEmpty())
        return TextLocalization::Get(u"ColourUpNoName"_s).replace(u"{0}"_s, value);
    return TextLocalization::Get(u"ColourUp"_s)
        .replace(u"{0}"_s, chip.colourName.trimmed())
        .replace(u"{1}"_s, value);
}

}  // namespace Zelvat
