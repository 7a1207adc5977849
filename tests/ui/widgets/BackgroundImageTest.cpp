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
