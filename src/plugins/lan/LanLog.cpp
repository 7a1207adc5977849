#include "plugins/lan/LanLog.h"

#include <QDebug>
#include <atomic>

#include "lan/transport/LogLimiter.h"

namespace Zelvat {

namespace {
std::atomic<LanTransport::LogWriter> TheWriter{nullptr};
}  // namespace

void LanLog::SetWriter(LanTransport::LogWriter writer) {
    TheWriter = writer;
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
    static LogLimiter limiter([](LogLevel line, const QString& written) { Write(line, written); });
    limiter.Write(kind, level, text);
}

}  // namespace Zelvat
