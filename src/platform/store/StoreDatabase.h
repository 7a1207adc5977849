#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "platform/store/StoreOpeningProblem.h"
#include "platform/store/StoreSaveResult.h"

namespace Zelvat {

using StoreValues = QHash<QString, QString>;
// Values as the UTF-8 the file holds them in.
using StoreEncodedValues = QHash<QString, QByteArray>;

// The store file: an SQLite database of ours (application id "ZELV") with one table of text keys and text
// values, written in rollback-journal mode with full syncs, so that every commit is atomic and on the disk
// when it returns, and a kill or a full disk leaves the last commit as it was.
class StoreDatabase {
public:
    struct Opened {
        StoreValues values;
        // Set when the file was moved aside or could not be opened; the values are then what the app
        // starts with in memory.
        std::optional<StoreOpeningProblem> problem;
        // The values of more than LargeValueBytes, left undecoded: a long list is decoded when it is first
        // asked for, not before the app's first picture. No key is in both.
        StoreEncodedValues large;
    };

    // Reads every value. A file that is not a store of ours is moved aside (DamagedStoreFile) before
    // anything writes to it, and a new, empty store is made in its place; one of ours that fails SQLite's
    // full check is moved aside too, and the new store holds what could still be read from it. A store
    // made anew where there was none before takes the values of legacyIniPath once (LegacyIniStore); the
    // INI file is only read.
    static Opened Open(const QString& path, const QString& legacyIniPath);

    // Writes every given value in one transaction; on failure the transaction is rolled back and the file
    // holds what it held before.
    static StoreSaveResult Write(const QString& path, const StoreValues& changes);

    static constexpr quint32 ApplicationId = 0x5A454C56;  // "ZELV"
    static constexpr qsizetype LargeValueBytes = 256 * 1024;
};

}  // namespace Zelvat
