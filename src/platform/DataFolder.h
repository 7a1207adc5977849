#pragma once

#include <QString>

namespace Zelvat {

// Where the app keeps its files. ZELVAT_DATA_DIR overrides the platform's application data folder,
// ZELVAT_STORE_FILE the file of the persistent store.
class DataFolder {
public:
    static QString Path();
    static QString FilePath(const QString& fileName);
    static QString StoreFile();
};

}  // namespace Zelvat
