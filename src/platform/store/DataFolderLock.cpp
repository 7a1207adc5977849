#include "platform/store/DataFolderLock.h"

#include <QDir>
#include <QFileInfo>

#include "platform/log/Debug.h"
#include "platform/store/DataFolder.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
QStringList LockFiles() {
    QStringList files{DataFolderLock::FolderLockFile()};
    const QString store = DataFolder::StoreFile();
    if (QFileInfo(store).absoluteDir() != QDir(DataFolder::Path()))
        files.append(store + u".lock"_s);
    return files;
}
}  // namespace

DataFolderLock::DataFolderLock() = default;

DataFolderLock::~DataFolderLock() = default;

QString DataFolderLock::FolderLockFile() {
    return DataFolder::FilePath(u"zelvat-host.lock"_s);
}

bool DataFolderLock::TryLock() {
    for (const QString& file : LockFiles()) {
        auto lock = std::make_unique<QLockFile>(file);
        // Only a lock whose process is gone is stale: a host that has run for hours keeps its lock.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            _locks.push_back(std::move(lock));
            continue;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            // A folder that cannot be written to: no other host can save there either, and what the store
            // holds still reads.
            Debug::LogWarning(u"The data folder cannot be locked, the host starts without: "_s + file);
            continue;
        }
        Holder holder;
        holder.lockFile = file;
        lock->getLockInfo(&holder.pid, &holder.hostName, &holder.appName);
        _heldBy = holder;
        _locks.clear();
        Debug::LogError(u"The data folder is in use by another host, process "_s +
                        QString::number(holder.pid) + u" ("_s + holder.appName + u" on "_s + holder.hostName +
                        u"), which holds "_s + file);
        return false;
    }
    return true;
}

}  // namespace Zelvat
