#pragma once

#include <QString>

namespace Zelvat {

class Guid {
public:
    // A new random GUID, 36 characters, lower-case hexadecimal in groups 8-4-4-4-12.
    static QString NewGuid();
};

}  // namespace Zelvat
