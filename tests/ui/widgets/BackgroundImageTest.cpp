#include "ui/widgets/BackgroundImage.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace Zelvat;

namespace {
// A greyscale picture whose columns run from black to white.
QImage Ramp(QSize size) {
    QImage ramp(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            ramp.scanLine(y)[x] = static_cast<uchar>(x * 255 / (size.width() - 1));
    }
    return ramp;
}

int Channel(int colour, int grey) {
    return (colour * grey + 127) / 255;
}
}  // namespace

// The picture at the widget's size is tinted through a colour table, any other size by scaling and
// multiplying: both must show colour × grey, and a new colour must show without a new picture.
TEST(BackgroundImage, ShowsTheGreyscalePictureMultipliedByTheColourAtItsOwnSizeAndScaled) {
    const QSize pictureSize(64, 8);
    const QImage ramp = Ramp(pictureSize);
    for (const QSize widgetSize : {pictureSize, pictureSize * 2}) {
        BackgroundImage background;
        background.resize(widgetSize);
        background.SetPicture(ramp);
        for (const QColor colour : {QColor(200, 100, 50), QColor(10, 250, 128)}) {
            background.SetColor(colour);
            const QImage shown = background.grab().toImage();
            ASSERT_EQ(shown.size(), widgetSize);
            for (int x : {0, 20, 43, 63}) {
                const int grey = ramp.pixelColor(x, 4).red();
                const QColor pixel = shown.pixelColor(x * widgetSize.width() / pictureSize.width(), 4);
                EXPECT_NEAR(pixel.red(), Channel(colour.red(), grey), 4) << x;
                EXPECT_NEAR(pixel.green(), Channel(colour.green(), grey), 4) << x;
                EXPECT_NEAR(pixel.blue(), Channel(colour.blue(), grey), 4) << x;
            }
        }
        EXPECT_EQ(background.Picture(), ramp) << "the picture is kept as given";
    }
}

// The running clock repaints the background under a few labels at a time, each area drawn on its own: the
// areas must show exactly what a whole repaint shows there, at the picture's own size and scaled, and
// nothing outside them may be drawn.
TEST(BackgroundImage, RepaintsAreasOfSeveralRectanglesAsTheWholeShowsThem) {
    const QSize widgetSize(160, 200);
    const QRegion areas = QRegion(10, 5, 60, 150) + QRegion(90, 120, 50, 70);
    for (const QSize pictureSize : {widgetSize, widgetSize / 2}) {
        BackgroundImage background;
        background.resize(widgetSize);
        background.SetPicture(Ramp(pictureSize));
        background.SetColor(QColor(200, 100, 50));
        const QImage whole = background.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage parts(widgetSize, QImage::Format_RGB32);
        parts.fill(Qt::magenta);
        // The areas' top left corner is drawn at the offset given.
        background.render(&parts, areas.boundingRect().topLeft(), areas);
        for (int y = 0; y < widgetSize.height(); ++y) {
            for (int x = 0; x < widgetSize.width(); ++x) {
                const QRgb expected =
                    areas.contains(QPoint(x, y)) ? whole.pixel(x, y) : QColor(Qt::magenta).rgb();
                ASSERT_EQ(parts.pixel(x, y), expected) << pictureSize.width() << ": " << x << ", " << y;
            }
        }
    }
}

// An opaque background writes its pixels straight into the picture being painted, wherever the widget
// lies in it; a translucent one, or a picture of another pixel format, is drawn by the painter. Each must
// show the same as the others and write nothing outside the widget's areas.
TEST(BackgroundImage, ShowsTheSameWhetherWrittenInPlaceOrDrawnAtAnyOffset) {
    const QSize widgetSize(40, 30);
    const QPoint offset(17, 9);
    const QRegion areas = QRegion(0, 0, 40, 6) + QRegion(5, 12, 20, 18);
    struct Case {
        QImage::Format format;
        QColor colour;
    };
    for (const Case& each : {Case{QImage::Format_RGB32, QColor(200, 100, 50)},
                             Case{QImage::Format_ARGB32_Premultiplied, QColor(200, 100, 50)},
                             Case{QImage::Format_RGB16, QColor(200, 100, 50)},
                             Case{QImage::Format_RGB32, QColor(200, 100, 50, 128)}}) {
        BackgroundImage background;
        background.resize(widgetSize);
        background.SetPicture(Ramp(widgetSize));
        background.SetColor(each.colour);
        QImage expected(widgetSize, QImage::Format_RGB32);
        expected.fill(Qt::magenta);
        background.render(&expected, QPoint(), areas);
        QImage target(widgetSize + QSize(offset.x(), offset.y()) * 2, each.format);
        target.fill(Qt::magenta);
        background.render(&target, offset + areas.boundingRect().topLeft(), areas);
        const QImage shown = target.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint inWidget = QPoint(x, y) - offset;
                const QRgb wanted =
                    areas.contains(inWidget) ? expected.pixel(inWidget) : QColor(Qt::magenta).rgb();
                const QRgb pixel = shown.pixel(x, y);
                // 16-bit pixels keep fewer bits of each channel.
                ASSERT_NEAR(qRed(pixel), qRed(wanted), 8) << each.format << ": " << x << ", " << y;
                ASSERT_NEAR(qGreen(pixel), qGreen(wanted), 4) << each.format << ": " << x << ", " << y;
                ASSERT_NEAR(qBlue(pixel), qBlue(wanted), 8) << each.format << ": " << x << ", " << y;
            }
        }
    }
}
