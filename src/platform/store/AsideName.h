#pragma once

#include <QString>
#include <functional>

namespace Zelvat {

// The name under which something that cannot be read is kept, so that it is found by its time and never
// lands on another one kept before.
class AsideName {
public:
    // "<stem><UTC time now>", with "<separator><counter>" (from 2) added while taken says the name is in use.
    static QString Free(const QString& stem, QChar separator,
                        const std::function<bool(const QString&)>& taken);
};

}  // namespace Zelvat
