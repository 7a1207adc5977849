/*
 * Checks and sorts the denominations of a tournament, then works out at which break each can leave
 * play. The order and ranges set up in From carry the rest: ColourUps takes the next index as the
 * next larger chip and divides by its value, which is at least 1.
 */
#include "model/ChipSet.h"

#include <algorithm>

namespace Zelvat {

namespace {

bool IsMultipleOf(const TournamentLevel& level, qint32 value) {
    // A level without an ante passes the last test, as 0 is a multiple of every chip.
    return level.SmallBlind % value == 0 && level.BigBlind % value == 0 && level.Ante % value == 0;
}

bool LaterLevelsAreMultiplesOf(const QList<TournamentLevel>& levels, qsizetype after, qint32 value) {
    return std::all_of(levels.cbegin() + after + 1, levels.cend(),
                       [&](const TournamentLevel& level) { return IsMultipleOf(level, value); });
}

}  // namespace

std::optional<ChipSet> ChipSet::From(QList<Chip> chips) {
    std::sort(chips.begin(), chips.end(), [](const Chip& a, const Chip& b) { return a.value < b.value; });
    const bool valuesFit = std::all_of(chips.cbegin(), chips.cend(), [](const Chip& chip) {
        return chip.value >= 1 && chip.value <= MaxValue && chip.count >= 0 && chip.count <= MaxValue;
    });
    const bool distinct = std::adjacent_find(chips.cbegin(), chips.cend(), [](const Chip& a, const Chip& b) {
                              return a.value == b.value;
                          }) == chips.cend();
    if (chips.isEmpty() || chips.size() > MaxChips || !valuesFit || !distinct)
        return std::nullopt;
    return ChipSet(std::move(chips));
}

qint64 ChipSet::StartingStack() const {
    qint64 stack = 0;
    // Widened before multiplying: at the limits one product is 10^16, and twelve of them still fit
    // in 64 bits.
    for (const Chip& chip : _chips)
        stack += qint64{chip.value} * chip.count;
    return stack;
}

QList<ColourUp> ChipSet::ColourUps(const QList<TournamentLevel>& levels) const {
    QList<ColourUp> colourUps;
    qsizetype smallest = 0;
    for (qsizetype level = 0; level < levels.size() && smallest + 1 < _chips.size(); ++level) {
        // The last level's break is passed over: with no level after it, the test below would hold
        // for every chip and send all but the largest away.
        if (levels[level].Break <= 0 || level + 1 == levels.size())
            continue;
        // Several small denominations may leave at one break.
        while (smallest + 1 < _chips.size() &&
               LaterLevelsAreMultiplesOf(levels, level, _chips[smallest + 1].value)) {
            colourUps.append({static_cast<qint32>(level), _chips[smallest]});
            ++smallest;
        }
    }
    return colourUps;
}

}  // namespace Zelvat
