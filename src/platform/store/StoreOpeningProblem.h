#pragma once

#include <QString>

namespace Zelvat {

// What went wrong when the store file was opened, for the user to be told once.
struct StoreOpeningProblem {
    enum class Kind {
        // The file was damaged or not a store of ours: it was moved aside and a new store started, empty or
        // with what could be recovered.
        DamagedFileMovedAside,
        // The file could not be opened or created; the app runs on what it holds in memory.
        CannotOpen,
        // A journal beside the file did not belong to it: it was moved aside unplayed, and the file opened.
        JournalMovedAside,
        // Another program held the file locked for longer than the wait: nothing was read yet, and the
        // next save tries again.
        Locked,
    };
    Kind kind = Kind::CannotOpen;
    // DamagedFileMovedAside: where the damaged file lies now, as it was found. CannotOpen, Locked: the store
    // file.
    // JournalMovedAside: where the journal lies now.
    QString path;
    // The reason, for the log.
    QString detail;
    // DamagedFileMovedAside: how many values could still be read from the damaged file and went into the
    // new store.
    qsizetype recovered = 0;
    // A journal that did not belong to the file, moved aside before the damage was found; empty when none.
    QString movedJournal;
};

}  // namespace Zelvat
