#pragma once

#include <QString>
#include <cstdio>

namespace Zelvat {

// What the two-process tests' programs tell the test reading them: one line, at once, as the test waits
// for it.
inline void Say(const QString& line) {
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

}  // namespace Zelvat
