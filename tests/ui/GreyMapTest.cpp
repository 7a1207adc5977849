#include "ui/GreyMap.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QResource>

#include "ui/Backgrounds.h"

using namespace Zelvat;

namespace {
QByteArray Pixels(int count) {
    QByteArray pixels;
    for (int i = 0; i < count; ++i)
        pixels.append(static_cast<char>(i * 7));
    return pixels;
}

struct HeaderCase {
    const char* what;
    QByteArray header;
    int pixels;
    bool readable;
};
}  // namespace

// What a greymap writer may put in the header is read; anything that is not a whole one-byte greymap is
// refused rather than shown as a part of one or read past its end.
TEST(GreyMap, ReadsOneByteGreymapsAndRefusesAllElse) {
    const HeaderCase cases[] = {
        {"as netpbm writes it", "P5\n4 2\n255\n", 8, true},
        {"spaces, tabs and a comment", "P5 # made by hand\n 4\t2\r\n255 ", 8, true},
        {"a width that breaks the rows' alignment", "P5\n3 2\n255\n", 6, true},
        {"more bytes than pixels", "P5\n4 2\n255\n", 9, true},
        {"the text form of the format", "P2\n4 2\n255\n", 8, false},
        {"two bytes a pixel", "P5\n4 2\n65535\n", 16, false},
        {"fewer levels", "P5\n4 2\n15\n", 8, false},
        {"a pixel missing", "P5\n4 2\n255\n", 7, false},
        {"no pixels", "P5\n4 2\n255\n", 0, false},
        {"no space after the levels", "P5\n4 2\n255", 8, false},
        {"a width of zero", "P5\n0 2\n255\n", 0, false},
        {"a negative height", "P5\n4 -2\n255\n", 8, false},
        {"a size that would overflow", "P5\n2147483647 2147483647\n255\n", 8, false},
        {"the header cut short", "P5\n4", 0, false},
        {"nothing", "", 0, false},
    };
    for (const HeaderCase& test : cases) {
        const QByteArray pixels = Pixels(test.pixels);
        const QByteArray file = test.header + pixels;
        const QImage image = GreyMap::View(file);
        ASSERT_EQ(!image.isNull(), test.readable) << test.what;
        if (!test.readable)
            continue;
        EXPECT_EQ(image.format(), QImage::Format_Grayscale8) << test.what;
        const int width = image.width();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < width; ++x)
                EXPECT_EQ(image.constScanLine(y)[x], static_cast<uchar>(pixels[y * width + x])) << test.what;
        }
    }
}

// The point of the format: a packaged picture is the program's own bytes, never decoded.
TEST(GreyMap, APackagedBackgroundIsReadFromTheProgramsBytes) {
    ASSERT_GE(Backgrounds::PackagedCount(), 1);
    for (int index = 0; index < Backgrounds::PackagedCount(); ++index) {
        const QResource resource(Backgrounds::ResourcePath(index));
        const QImage picture = Backgrounds::Packaged(index);
        EXPECT_EQ(picture.size(), QSize(1280, 800)) << index;
        const auto* start = reinterpret_cast<const uchar*>(resource.data());
        EXPECT_GE(picture.constBits(), start) << index;
        EXPECT_LT(picture.constBits(), start + resource.size()) << index;
    }
    EXPECT_TRUE(Backgrounds::Packaged(Backgrounds::PackagedCount()).isNull());
    EXPECT_TRUE(Backgrounds::Packaged(-1).isNull());
}

// The picture shown is a copy of its own, so that the program's pages around it can be handed back.
TEST(GreyMap, TheBackgroundKeptForShowingIsACopyOfThePackagedOne) {
    ASSERT_GE(Backgrounds::PackagedCount(), 1);
    for (int index = 0; index < Backgrounds::PackagedCount(); ++index) {
        const QResource resource(Backgrounds::ResourcePath(index));
        const QImage kept = Backgrounds::Kept(index);
        EXPECT_EQ(kept, Backgrounds::Packaged(index)) << index;
        const auto* start = reinterpret_cast<const uchar*>(resource.data());
        EXPECT_TRUE(kept.constBits() < start || kept.constBits() >= start + resource.size()) << index;
    }
    EXPECT_TRUE(Backgrounds::Kept(Backgrounds::PackagedCount()).isNull());
    EXPECT_TRUE(Backgrounds::Kept(-1).isNull());
}
