#pragma once

#include <QList>
#include <QString>

#include "platform/log/Debug.h"

namespace Zelvat {

struct LogEntry {
    LogLevel level;
    QString text;
    bool operator==(const LogEntry&) const = default;
};

// Collects every log line written while it lives, so that tests can read what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QList<LogEntry>& Entries() const { return _entries; }
    bool Contains(LogLevel level, const QString& text) const;
    int Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

    static void Record(LogLevel level, const QString& text);

private:
    QList<LogEntry> _entries;
};

}  // namespace Zelvat
