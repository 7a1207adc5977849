/*
 * Resolves file locations afresh on each call, so a changed environment variable counts from the
 * next call on.
 */
#include "platform/store/DataFolder.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

QString DataFolder::Path() {
    QString path = qEnvironmentVariable("ZELVAT_DATA_DIR");
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Succeeds too when the folder already exists.
    QDir().mkpath(path);
    return path;
}

QString DataFolder::FilePath(const QString& fileName) {
    return QDir(Path()).filePath(fileName);
}

QString DataFolder::StoreFile() {
    const QString file = qEnvironmentVariable("ZELVAT_STORE_FILE");
    // An override is used as given, without looking up or creating the data folder.
    return file.isEmpty() ? FilePath(u"zelvat.db"_s) : file;
}

QString DataFolder::LegacyStoreFile() {
    return FilePath(u"zelvat.ini"_s);
}

}  // namespace Zelvat
