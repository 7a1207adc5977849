#pragma once

#include <QString>

namespace Zelvat {

// The rollback journal SQLite leaves beside a store file when a save was cut: opening the file plays it
// back. Judged here, before SQLite sees it, without writing either file.
class StoreJournal {
public:
    enum class Verdict {
        // No journal beside the file.
        None,
        // The journal of the file's last, cut save, whole: playing it back restores that save's start. Also
        // one cut before the file was written at all, whose playback changes nothing.
        Belongs,
        // Another program holds the file locked: the journal is that program's, in use, and left alone.
        InUse,
        // Another database's, garbage, cut short, one that names a second journal, or one of an earlier
        // save of this file: playing it back would write pages of another state into the file, or delete it.
        Foreign,
    };

    static QString PathOf(const QString& databasePath);
    // Compares the journal's header, every page record's checksum and its copy of the file's first page
    // with the file itself: the same page size, our application id, the size and change counter the file
    // had when that save began.
    static Verdict Judge(const QString& databasePath, quint32 applicationId);
};

}  // namespace Zelvat
