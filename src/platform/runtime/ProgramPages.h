#pragma once

#include <QByteArrayView>

namespace Zelvat {

// The memory pages of the program's own read-only data (a packaged picture, say). The kernel maps whole
// blocks of the program's file around each page read, which can reach far past what was read; read-only
// pages come back from the file when read again, so handing them back loses nothing.
class ProgramPages {
public:
    // Hands back the pages wholly inside `bytes`, which must lie in data that is only ever read; the pages
    // at its ends that it shares with other data are kept, and bytes outside the loaded program and its
    // libraries (a picture read into memory) are left alone.
    static void Release(QByteArrayView bytes);
};

}  // namespace Zelvat
