#include "platform/runtime/ProgramPages.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Data of a loaded program or library, rather than memory of the process's own making (the heap, say,
// where dropping a page would lose what was written to it).
bool IsLoadedImage(const void* address) {
    Dl_info image;
    return dladdr(address, &image) != 0;
}
}  // namespace

void ProgramPages::Release(QByteArrayView bytes) {
    if (bytes.isEmpty() || !IsLoadedImage(bytes.data()) || !IsLoadedImage(bytes.data() + bytes.size() - 1))
        return;
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t first = (start + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t end = (start + static_cast<std::uintptr_t>(bytes.size())) / pageSize * pageSize;
    if (end <= first)
        return;
    // Only the mapping is dropped; the file's pages stay where the kernel keeps them.
    if (madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED) != 0)
        Debug::LogWarning(u"The pages of packaged data were kept: "_s +
                          QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace Zelvat
