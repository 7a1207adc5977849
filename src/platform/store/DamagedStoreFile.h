#pragma once

#include <QString>
#include <optional>

namespace Zelvat {

// Telling a store file of ours from anything else, and putting a damaged one where no save reaches it.
class DamagedStoreFile {
public:
    enum class Header { Ours, NotOurs, Unreadable };

    // Looks at the first 100 bytes only, before SQLite has opened the file (and could write to it): the
    // SQLite signature, rollback-journal mode and our application id. Unreadable: the file could not be read
    // at all, which says nothing about its contents.
    static Header ReadHeader(const QString& path, quint32 applicationId);

    // Renames the file to "<path>.damaged-<UTC time>" (with a counter when taken), and its journal files with
    // it, so that the copy keeps every byte and a new store at path does not meet the old journal. The new
    // path, or none when the file could not be moved (it is then where it was, untouched).
    static std::optional<QString> MoveAside(const QString& path);

    // Copies the file and its journal to "<path>.opening-<UTC time>" (and "-journal"), byte for byte, before
    // SQLite plays the journal back. The copy's path, or none when a copy could not be made whole.
    static std::optional<QString> CopyAsideWithJournal(const QString& path);
    // Removes such a copy, once the opening and its check have succeeded.
    static void RemoveCopy(const QString& copy);
    // Renames a journal that does not belong to the file to "<path>-journal.not-ours-<UTC time>", where
    // SQLite never looks for one. The new path, or none when it could not be moved.
    static std::optional<QString> MoveJournalAside(const QString& path);
};

}  // namespace Zelvat
