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

void LanLog::LogError(const QString& text) {
    Write(LogLevel::Error, text);
}

void LanLog::LogWarning(const QString& text) {
    Write(LogLevel::Warning, text);
}

void LanLog::Log(const QString& text) {
    Write(LogLevel::Information, text);
}

void LanLog::Write(LogLevel level, const QString& text) {
    if (const LanTransport::LogWriter writer = TheWriter)
        writer(level, text);
    else
        qWarning().noquote() << text;
}

}  // namespace Zelvat
