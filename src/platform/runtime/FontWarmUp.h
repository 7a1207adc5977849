#pragma once

namespace Zelvat {

// Reading the system's font configuration is the slowest part of laying out the first text, and it needs
// nothing from Qt: started on a worker thread before the application object is made, it is done by the
// time the first panel measures its labels.
class FontWarmUp {
public:
    static void Begin();
};

}  // namespace Zelvat
