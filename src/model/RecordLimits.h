#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "model/Tournament.h"

namespace Zelvat {

// Sizes no real tournament comes near, far below what would make a save or the list slow. A stored
// tournament beyond them is not loaded (its text is kept aside), and the editor cannot make one. Lengths
// count UTF-16 code units, as a text field does.
class RecordLimits {
public:
    static constexpr qint32 MaxLevels = 1000;
    static constexpr qint32 MaxPaidPlaces = 1000;
    static constexpr qint32 MaxNameLength = 1000;
    // An Id is a 36-character GUID; longer ones came from elsewhere but are still accepted up to this.
    static constexpr qint32 MaxIdLength = 1000;

    // What the tournament exceeds, for the log; none when it is within every limit.
    static std::optional<QString> Excess(const Tournament& tournament);
};

}  // namespace Zelvat
