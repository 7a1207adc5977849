#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "model/TournamentLevel.h"

namespace Zelvat {

// One denomination of the chips on the table.
struct Chip {
    qint32 value = 0;
    QColor colour;
    // The colour as the table calls it ("green"); the reminder to colour up names it.
    QString colourName;
    // How many of these make up a starting stack.
    qint32 count = 0;

    bool operator==(const Chip&) const = default;
};

// A break after which a denomination is needed no more: every later blind and ante is a multiple of the
// next larger chip.
struct ColourUp {
    // The level whose break it is, from 0.
    qint32 afterLevel = 0;
    Chip chip;

    bool operator==(const ColourUp&) const = default;
};

// The chips a tournament is played with, smallest first.
class ChipSet {
public:
    static constexpr qsizetype MaxChips = 12;
    static constexpr qint32 MaxValue = 100'000'000;

    ChipSet() = default;
    // None unless 1 to MaxChips denominations of distinct values from 1 to MaxValue, each counted from 0.
    static std::optional<ChipSet> From(QList<Chip> chips);

    const QList<Chip>& Chips() const { return _chips; }
    bool IsEmpty() const { return _chips.isEmpty(); }
    // The chips of a starting stack added up: 25 ×8, 100 ×9, 500 ×2, 1000 ×1 is 4000.
    qint64 StartingStack() const;

    // The breaks at which each denomination but the largest can leave the table, in the order of the
    // schedule.
    QList<ColourUp> ColourUps(const QList<TournamentLevel>& levels) const;

private:
    explicit ChipSet(QList<Chip> chips) : _chips(std::move(chips)) {}
    QList<Chip> _chips;
};

}  // namespace Zelvat
