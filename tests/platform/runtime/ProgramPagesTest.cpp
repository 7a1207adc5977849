#include "platform/runtime/ProgramPages.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

using namespace Zelvat;

namespace {
// Whether the page holding `address` is mapped into this process now (bit 63 of its pagemap entry).
bool IsMapped(const void* address) {
    QFile pagemap(QStringLiteral("/proc/self/pagemap"));
    if (!pagemap.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return true;
    const auto page = reinterpret_cast<std::uintptr_t>(address) / static_cast<std::uintptr_t>(getpagesize());
    std::uint64_t entry = 0;
    pagemap.seek(static_cast<qint64>(page * sizeof entry));
    pagemap.read(reinterpret_cast<char*>(&entry), sizeof entry);
    return (entry >> 63) != 0;
}
}  // namespace

// A read-only private mapping of a file stands for the program's packaged data. The pages wholly inside
// the bytes given are handed back, the two it shares at its ends are kept, and every byte still reads the
// same, from the file again.
TEST(ProgramPages, HandsBackOnlyThePagesWhollyInsideAndTheBytesReadTheSameAfter) {
    const auto page = static_cast<std::size_t>(getpagesize());
    const std::size_t size = 8 * page;
    std::vector<char> content(size);
    for (std::size_t i = 0; i < size; ++i)
        content[i] = static_cast<char>((i * 7 + i / page) % 251);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("data")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content.data(), static_cast<qint64>(size)), static_cast<qint64>(size));
    file.close();
    const int descriptor = open(QFile::encodeName(file.fileName()).constData(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    void* mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    close(descriptor);
    ASSERT_NE(mapping, MAP_FAILED);
    const auto* bytes = static_cast<const char*>(mapping);
    volatile char sum = 0;
    for (std::size_t i = 0; i < size; i += page)
        sum = static_cast<char>(sum + bytes[i]);

    // From the middle of page 1 to the middle of page 6: pages 2 to 5 lie wholly inside.
    ProgramPages::Release(QByteArrayView(bytes + page + page / 2, 5 * page));

    for (std::size_t index = 0; index < 8; ++index) {
        const bool inside = index >= 2 && index <= 5;
        EXPECT_EQ(IsMapped(bytes + index * page), !inside) << "page " << index;
    }
    EXPECT_EQ(std::vector<char>(bytes, bytes + size), content);
    munmap(mapping, size);
}
