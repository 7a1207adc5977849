#pragma once

#include <QString>
#include <memory>

#include "platform/log/Debug.h"

namespace Zelvat {

class LogLimiter;

// The app's log for lines that input from the network causes, the LAN module's included: limited by kind
// (LogLimiter), so that a stranger's garbage costs a few lines every ten seconds, not one line per packet.
class NetworkLog {
public:
    static void Write(const char* kind, LogLevel level, const QString& text);

private:
    static std::unique_ptr<LogLimiter> _limiter;
};

}  // namespace Zelvat
