#pragma once

#include <QString>

#include "platform/log/Debug.h"

namespace Zelvat {

// The app's log for lines that input from the network causes: limited by kind (LogLimiter), so that a
// stranger's garbage costs a few lines every ten seconds, not one line per packet.
class NetworkLog {
public:
    static void Write(const char* kind, LogLevel level, const QString& text);
};

}  // namespace Zelvat
