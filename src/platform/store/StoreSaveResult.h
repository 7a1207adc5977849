#pragma once

#include <QString>

namespace Zelvat {

// Why a save did not reach the disk; the user is told which of these it was.
enum class StoreFailure {
    None,
    // No space left on the device.
    DiskFull,
    // The data folder or the store file cannot be written to.
    ReadOnly,
    // The device reported a read or write error, or the file was damaged while the app ran.
    DiskError,
    // Another process holds the store and did not let go in time.
    Busy,
    // The store file could not be opened at start-up; nothing can be written this session.
    Unavailable,
    // Anything else the database reported.
    Other,
};

// The outcome of Store::Save. On failure the disk keeps what it had and every value stays in memory, so
// that a later save can still write it.
struct [[nodiscard]] StoreSaveResult {
    StoreFailure failure = StoreFailure::None;
    // The database's own words, for the log.
    QString detail;

    bool Succeeded() const { return failure == StoreFailure::None; }
};

}  // namespace Zelvat
