#include "platform/runtime/ProgramPages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <array>
#include <cstdint>
#include <vector>

using namespace Zelvat;

namespace {
constexpr std::size_t Page = 4096;
constexpr std::size_t Pages = 8;

constexpr char ByteAt(std::size_t offset) {
    return static_cast<char>(1 + (offset * 7 + offset / Page) % 250);
}

constexpr std::array<char, Pages * Page> MakeData() {
    std::array<char, Pages * Page> data{};
    for (std::size_t offset = 0; offset < data.size(); ++offset)
        data[offset] = ByteAt(offset);
    return data;
}

// Stands for a packaged picture: read-only data of the test program itself.
alignas(Page) constexpr std::array<char, Pages* Page> ProgramData = MakeData();

// Whether the page holding `address` is mapped into this process now (bit 63 of its pagemap entry).
bool IsMapped(const void* address) {
    QFile pagemap(QStringLiteral("/proc/self/pagemap"));
    if (!pagemap.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return true;
    std::uint64_t entry = 0;
    pagemap.seek(static_cast<qint64>(reinterpret_cast<std::uintptr_t>(address) / Page * sizeof entry));
    pagemap.read(reinterpret_cast<char*>(&entry), sizeof entry);
    return (entry >> 63) != 0;
}

bool ReadsAsMade(const char* bytes) {
    for (std::size_t offset = 0; offset < Pages * Page; ++offset) {
        if (bytes[offset] != ByteAt(offset))
            return false;
    }
    return true;
}
}  // namespace

// The pages wholly inside the bytes given are handed back, the two it shares at its ends are kept, and
// every byte still reads the same, from the program's file again.
TEST(ProgramPages, HandsBackOnlyThePagesWhollyInsideAndTheBytesReadTheSameAfter) {
    if (static_cast<std::size_t>(getpagesize()) != Page)
        GTEST_SKIP() << "pages of another size";
    const char* bytes = ProgramData.data();
    ASSERT_TRUE(ReadsAsMade(bytes));

    // From the middle of page 1 to the middle of page 6: pages 2 to 5 lie wholly inside.
    ProgramPages::Release(QByteArrayView(bytes + Page + Page / 2, 5 * Page));

    for (std::size_t index = 0; index < Pages; ++index) {
        const bool inside = index >= 2 && index <= 5;
        EXPECT_EQ(IsMapped(bytes + index * Page), !inside) << "page " << index;
    }
    EXPECT_TRUE(ReadsAsMade(bytes));
}

// Memory the process made itself would lose what was written to it: it is left alone.
TEST(ProgramPages, BytesOutsideTheProgramAreLeftAlone) {
    std::vector<char> made(Pages * Page + Page);
    char* bytes = made.data() + (Page - reinterpret_cast<std::uintptr_t>(made.data()) % Page);
    for (std::size_t offset = 0; offset < Pages * Page; ++offset)
        bytes[offset] = ByteAt(offset);

    ProgramPages::Release(QByteArrayView(bytes, Pages * Page));

    EXPECT_TRUE(ReadsAsMade(bytes));
}
