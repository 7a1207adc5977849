#pragma once

#include <QString>

namespace Zelvat {

// The persistent string key-value store. Values live in memory until Save writes them to disk.
class Store {
public:
    static bool HasKey(const QString& key);
    static QString GetString(const QString& key, const QString& defaultValue = {});
    static void SetString(const QString& key, const QString& value);
    // Writes every value to permanent storage at once; false (and an error in the log) when that failed.
    static bool Save();
    // Drops what is held in memory and reads the file again; the next use opens ZELVAT_STORE_FILE anew.
    static void Reload();
};

}  // namespace Zelvat
