#include "lan/transport/NetworkLog.h"

#include "lan/transport/LogLimiter.h"

namespace Zelvat {

void NetworkLog::Write(const char* kind, LogLevel level, const QString& text) {
    static LogLimiter limiter(&Debug::Write);
    limiter.Write(kind, level, text);
}

}  // namespace Zelvat
