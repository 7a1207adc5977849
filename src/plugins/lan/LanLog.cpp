#include "plugins/lan/LanLog.h"

#include <QDebug>
#include <atomic>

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

}  // namespace Zelvat
