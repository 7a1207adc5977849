#pragma once

#include <QString>

namespace Zelvat {

// The tournaments that have been played: their clock was started, or a count or the level changed on it.
// Such a tournament can be continued even when its saved time is 0, which a new one also has. The stored
// tournament's form is fixed, so the mark is kept apart, under "zelvat_x_started", as
// {"version": 1, "ids": ["<tournament id>", ...]}.
class StartedTournaments {
public:
    static inline const QString StoreKey = QStringLiteral("zelvat_x_started");

    static bool Has(const QString& id);
    // Both change the store's memory only: the next save of the store writes them with what it saves.
    static void Mark(const QString& id);
    static void Forget(const QString& id);
};

}  // namespace Zelvat
