#pragma once

#include <QList>
#include <QStringList>

#include "model/ChipSet.h"
#include "model/RunningTournamentData.h"

namespace Zelvat {

class Tournament;
struct TournamentStructure;

// What the clock tells the table of the tournament's structure at a moment of the game: that re-buys are
// over or end with this level, that this break is the add-on's, and which chips to colour up in it.
struct StructureNotices {
    // Re-buys are not offered, or their period is over: the clock greys its re-buy buttons.
    bool reBuysClosed = false;
    bool lastLevelForReBuys = false;
    bool addOnBreak = false;
    // The chips no longer needed, to be changed for larger ones in this break.
    QList<Chip> colourUps;

    // At the level (from 0), in its break or in its play.
    static StructureNotices At(const Tournament& tournament, const TournamentStructure& structure,
                               qint32 level, bool inBreak);
    // For the current tournament at a running state; none to tell without one.
    static StructureNotices Current(const RunningTournamentData& data);

    // The notices in the app's language, in the order the clock shows them.
    QStringList Texts() const;
    // "Colour up the green 25 chips"; "Colour up the 25 chips" for a chip without a colour name.
    static QString ColourUpText(const Chip& chip);

    bool operator==(const StructureNotices&) const = default;
};

}  // namespace Zelvat
