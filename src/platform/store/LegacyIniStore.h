#pragma once

#include <QHash>
#include <QString>

namespace Zelvat {

// The store file of earlier builds: an INI file written by QSettings. Read once, when the database is made,
// and never written.
class LegacyIniStore {
public:
    // Every value the file yields, as far as it reads; empty when there is no such file.
    static QHash<QString, QString> Read(const QString& path);
};

}  // namespace Zelvat
