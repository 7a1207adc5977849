#pragma once

#include <QString>

namespace Zelvat {

// Where the app keeps its files. ZELVAT_DATA_DIR overrides the platform's application data folder,
// ZELVAT_STORE_FILE the database of the persistent store.
class DataFolder {
public:
    static QString Path();
    static QString FilePath(const QString& fileName);
    static QString StoreFile();
    // The INI store file of earlier builds, imported once into a new database.
    static QString LegacyStoreFile();
};

}  // namespace Zelvat
