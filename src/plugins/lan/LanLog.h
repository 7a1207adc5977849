#pragma once

#include <QString>

#include "lan/transport/LanTransport.h"

namespace Zelvat {

// The module's log lines, written to the app's log through the writer the app hands over when it loads
// the module (before that, to Qt's log).
class LanLog {
public:
    static void SetWriter(LanTransport::LogWriter writer, LanTransport::LimitedLogWriter limitedWriter);
    static void Write(LogLevel level, const QString& text);
    // A line that input from the network causes, limited by its kind in the app's log.
    static void Write(const char* kind, LogLevel level, const QString& text);
};

}  // namespace Zelvat
