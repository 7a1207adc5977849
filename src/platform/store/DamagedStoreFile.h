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
};

}  // namespace Zelvat
