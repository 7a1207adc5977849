/*
 * Keeps a process-wide list of the living captures, which the constructor joins and the destructor
 * leaves, and Record appends each line to all of them. One lock covers the list and the appending,
 * so a capture cannot go away while a line is being added to it.
 */
#include "platform/log/LogCapture.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Zelvat {

namespace {
std::vector<LogCapture*>& ActiveCaptures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

// Lines may come from a worker thread (the store opened at start-up) as well as the main thread.
std::mutex& CapturesLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

LogCapture::LogCapture() {
    const std::scoped_lock locked(CapturesLock());
    ActiveCaptures().push_back(this);
}

LogCapture::~LogCapture() {
    const std::scoped_lock locked(CapturesLock());
    std::erase(ActiveCaptures(), this);
}

bool LogCapture::Contains(LogLevel level, const QString& text) const {
    // The level and the whole text must both match; part of a line is not found.
    return _entries.contains(LogEntry{level, text});
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [level](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Record(LogLevel level, const QString& text) {
    const std::scoped_lock locked(CapturesLock());
    for (LogCapture* capture : ActiveCaptures())
        capture->_entries.append(LogEntry{level, text});
}

}  // namespace Zelvat
