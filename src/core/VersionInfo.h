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
    // The version the user reads: its first three parts ("1.1.7"), as the package is numbered.
    static QString ShownVersion() {
        const QVersionNumber parts = Version();
        return QVersionNumber(parts.majorVersion(), parts.minorVersion(), parts.microVersion()).toString();
    }
};

}  // namespace Zelvat
