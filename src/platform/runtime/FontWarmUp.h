#pragma once

namespace Zelvat {

// Reading the system's font configuration is the slowest part of laying out the first text, and it needs
// nothing from Qt: started on a worker thread once the application object is made (the window is shown
// meanwhile), it is done by the time the first panel measures its labels. Begun earlier, beside the
// loading of the platform's libraries, it slowed that loading by as much as it saved.
class FontWarmUp {
public:
    static void Begin();
};

}  // namespace Zelvat
