/*
 * Collects log entries in objects that register themselves for as long as they exist. Record
 * copies an entry into every registered capture, so overlapping captures each see it.
 */
#include "platform/LogCapture.h"

#include <algorithm>
#include <vector>

namespace Zelvat {

namespace {
// Built on first use, so it exists before the first capture registers.
std::vector<LogCapture*>& ActiveCaptures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
}  // namespace

LogCapture::LogCapture() {
    ActiveCaptures().push_back(this);
}

LogCapture::~LogCapture() {
    // Without this, Record would write through a dangling pointer.
    std::erase(ActiveCaptures(), this);
}

bool LogCapture::Contains(LogLevel level, const QString& text) const {
    return _entries.contains(LogEntry{level, text});
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [level](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Record(LogLevel level, const QString& text) {
    for (LogCapture* capture : ActiveCaptures())
        capture->_entries.append(LogEntry{level, text});
}

}  // namespace Zelvat
