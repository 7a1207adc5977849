/*
 * Creates the process's one limiter when the first line is written and passes every line through
 * it.
 */
#include "lan/transport/NetworkLog.h"

#include "lan/transport/LogLimiter.h"

namespace Zelvat {

std::unique_ptr<LogLimiter> NetworkLog::_limiter;

void NetworkLog::Write(const char* kind, LogLevel level, const QString& text) {
    if (_limiter == nullptr)
        _limiter = std::make_unique<LogLimiter>(&Debug::Write);
    _limiter->Write(kind, level, text);
}

}  // namespace Zelvat
