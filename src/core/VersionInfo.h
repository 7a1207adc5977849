#pragma once

#include <QString>
#include <QVersionNumber>

namespace Zelvat {

// The version of the app.
class VersionInfo {
public:
    static inline const QString version = QStringLiteral("1.1.7.0");

    // Parsed anew on every read: major, minor, build, revision.
    static QVersionNumber Version() { return QVersionNumber::fromString(version); }
};

}  // namespace Zelvat
