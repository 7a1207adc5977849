#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcZelvat)

namespace Zelvat {

enum class LogLevel { Error, Warning, Information };

// The debug log: fixed English texts for developers, never shown to the user.
class Debug {
public:
    static void LogError(const QString& text);
    static void LogWarning(const QString& text);
    static void Log(const QString& text);
    static void Write(LogLevel level, const QString& text);
};

}  // namespace Zelvat
