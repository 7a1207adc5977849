#pragma once

#include <QString>
#include <optional>

#include "platform/store/StoreOpeningProblem.h"
#include "platform/store/StoreSaveResult.h"

namespace Zelvat {

// The persistent string key-value store (StoreDatabase). Every value is read into memory on first use (a
// long one is decoded when it is first asked for); SetString changes memory only, and Save writes the changed
// values to the disk in one transaction.
class Store {
public:
    // Opens the store on a worker thread, so that the first use, which waits for it, finds it read.
    static void BeginOpening();
    static bool HasKey(const QString& key);
    static QString GetString(const QString& key, const QString& defaultValue = {});
    static void SetString(const QString& key, const QString& value);
    // Writes every value changed since the last successful save, durably, or nothing at all; a failure is
    // logged, and the values stay in memory for the next save. When the store could not be opened every
    // save fails, so that a file that could not be read is never written over. A file that another
    // program's lock kept from being read is read first (ReadIfLocked).
    static StoreSaveResult Save();
    // Whether the file's values are in memory: false while a lock met at the opening lasts.
    static bool IsRead();
    // After a lock at the opening, opens the file again, with the same wait; what it holds then comes
    // under the values set since. Fails with Busy while the lock lasts.
    static StoreSaveResult ReadIfLocked();
    // What opening the store found, once: the first call after the store was opened tells, later calls
    // return none.
    static std::optional<StoreOpeningProblem> TakeOpeningProblem();
    // Drops what is held in memory; the next use opens ZELVAT_STORE_FILE anew.
    static void Reload();
};

}  // namespace Zelvat
