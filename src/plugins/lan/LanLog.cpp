/*
 * Sends log lines to whichever writer the app has set, and to Qt's log while there is none. The
 * writers sit in atomics, so setting them and logging may happen on different threads.
 */
#include "plugins/lan/LanLog.h"

#include <QDebug>
#include <atomic>

namespace Zelvat {

namespace {
std::atomic<LanTransport::LogWriter> TheWriter{nullptr};
std::atomic<LanTransport::LimitedLogWriter> TheLimitedWriter{nullptr};
}  // namespace

void LanLog::SetWriter(LanTransport::LogWriter writer, LanTransport::LimitedLogWriter limitedWriter) {
    TheWriter = writer;
    TheLimitedWriter = limitedWriter;
}

void LanLog::Write(LogLevel level, const QString& text) {
    if (const LanTransport::LogWriter writer = TheWriter)
        writer(level, text);
    else if (level == LogLevel::Information)
        qInfo().noquote() << text;
    else
        qWarning().noquote() << text;
}

void LanLog::Write(const char* kind, LogLevel level, const QString& text) {
    // Without a limited writer the kind is dropped and the line goes out unlimited.
    if (const LanTransport::LimitedLogWriter writer = TheLimitedWriter)
        writer(kind, level, text);
    else
        Write(level, text);
}

}  // namespace Zelvat
