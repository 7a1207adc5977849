#pragma once

#include "platform/store/DataFolderLock.h"

namespace Zelvat {

// A host started on a data folder that another host holds: told why, and by which process, and never
// opens the store.
class SecondHostRefusal {
public:
    // Shows the message over no window, in the language of the locale (the store, which keeps the one chosen,
    // is not to be opened), and returns the app's exit status once it has been read.
    static int Show(int argc, char** argv, const DataFolderLock::Holder& holder);
};

}  // namespace Zelvat
