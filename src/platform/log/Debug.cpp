/*
 * Sends each text two ways through Write: to the LogCapture objects alive at that moment, and to
 * the Qt logging category at the matching severity.
 */
#include "platform/log/Debug.h"

#include "platform/log/LogCapture.h"

Q_LOGGING_CATEGORY(lcZelvat, "zelvat")

namespace Zelvat {

void Debug::LogError(const QString& text) {
    Write(LogLevel::Error, text);
}
void Debug::LogWarning(const QString& text) {
    Write(LogLevel::Warning, text);
}
void Debug::Log(const QString& text) {
    Write(LogLevel::Information, text);
}

void Debug::Write(LogLevel level, const QString& text) {
    // Recorded ahead of the category's filter, so a capture also holds lines that the logging
    // rules keep out of the output.
    LogCapture::Record(level, text);
    switch (level) {
        case LogLevel::Error:
            qCCritical(lcZelvat).noquote() << text;
            break;
        case LogLevel::Warning:
            qCWarning(lcZelvat).noquote() << text;
            break;
        case LogLevel::Information:
            qCInfo(lcZelvat).noquote() << text;
            break;
    }
}

}  // namespace Zelvat
