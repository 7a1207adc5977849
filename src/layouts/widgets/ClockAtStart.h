#pragma once

#include <QString>

namespace Zelvat {

class UIController;

// Straight into the clock, for a TV that starts with its machine and for scripted runs: the host opens
// the clock of a stored tournament at start, as the editor would, so that closing it leads to the editor.
class ClockAtStart {
public:
    // The tournament whose id or, failing that, whose name is `nameOrId` (the first of that name in the
    // list). Without one, prints why on the error output and leaves the list open; returns whether the
    // clock opened.
    static bool Open(const QString& nameOrId, bool play, UIController* panels);
};

}  // namespace Zelvat
