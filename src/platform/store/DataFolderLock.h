#pragma once

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace Zelvat {

// One host per data folder: two hosts on one folder, or on one store file, would each save over the
// other's tournaments. Held for the life of the object; the lock of a process that was killed is taken
// over, since it names a process that no longer runs.
class DataFolderLock {
public:
    // Who holds a lock that could not be taken.
    struct Holder {
        qint64 pid = 0;
        QString hostName;
        QString appName;
        QString lockFile;
    };

    DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Takes the lock of the data folder, and of the store file when that lies elsewhere: all of them, or
    // none, and HeldBy() tells who holds the one that was refused.
    bool TryLock();
    std::optional<Holder> HeldBy() const { return _heldBy; }

    static QString FolderLockFile();

private:
    std::vector<std::unique_ptr<QLockFile>> _locks;
    std::optional<Holder> _heldBy;
};

}  // namespace Zelvat
