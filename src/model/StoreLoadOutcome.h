#pragma once

#include <QString>
#include <optional>

namespace Zelvat {

// What loading a record from the store found. Stored text that cannot be read is kept aside under a key
// of its own, so that nothing is lost, and the load goes on with the defaults (or an empty list).
struct StoreLoadOutcome {
    // The key now holding the unreadable text; none when the stored text was read (or nothing was stored).
    std::optional<QString> keptAsideKey;
    // The text was read, but held records beyond RecordLimits: those were left out of what was loaded, and
    // the whole text is what was kept aside.
    bool beyondLimits = false;

    bool KeptAside() const { return keptAsideKey.has_value(); }
};

}  // namespace Zelvat
