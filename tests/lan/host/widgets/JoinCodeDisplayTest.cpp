/*
 * Tests the widget that shows the host's address as a QR code, from the code's modules to the
 * painted pixels. SetAddress makes the code image, one pixel to a module with the quiet zone
 * around it, and CodeRect tells where that image is painted enlarged. Showing the widget or
 * tapping it takes the host's address anew, so a test that wants an address of its own sets it
 * after showing. An empty address clears the code.
 */
#include "lan/host/widgets/JoinCodeDisplay.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {

constexpr int Zone = JoinCodeDisplay::QuietZone;

bool IsDark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// A finder pattern: a dark ring of 7 modules, a light ring inside it, a dark 3 by 3 centre.
bool IsFinderAt(const QImage& code, int left, int top) {
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            // The distance from the centre, by the larger of the two offsets: 0 and 1 are the dark
            // centre, 2 the light ring, 3 the dark outer one. At x = 1, y = 3 it is 2, so the
            // module must be light.
            const int ring = std::max(std::abs(x - 3), std::abs(y - 3));
            if (IsDark(code, left + x, top + y) != (ring != 2))
                return false;
        }
    }
    return true;
}

TEST(JoinCodeDisplay, CodeHasItsFindersInThreeCornersInsideAWhiteQuietZone) {
    JoinCodeDisplay display;
    display.SetAddress(u"http://192.168.1.20:4567/"_s);
    const QImage& code = display.CodeImage();
    ASSERT_FALSE(code.isNull());
    ASSERT_EQ(code.width(), code.height());
    // Where a finder of 7 modules has to start to end right at the quiet zone.
    const int last = code.width() - Zone - 7;
    EXPECT_TRUE(IsFinderAt(code, Zone, Zone));
    EXPECT_TRUE(IsFinderAt(code, last, Zone));
    EXPECT_TRUE(IsFinderAt(code, Zone, last));
    EXPECT_FALSE(IsFinderAt(code, last, last)) << "the fourth corner holds data, or the code is turned";
    // Goes along all four sides at once, each to the full depth of the zone.
    for (int i = 0; i < code.width(); ++i) {
        for (int zone = 0; zone < Zone; ++zone) {
            EXPECT_FALSE(IsDark(code, i, zone) || IsDark(code, zone, i) ||
                         IsDark(code, i, code.width() - 1 - zone) ||
                         IsDark(code, code.width() - 1 - zone, i));
        }
    }
}

TEST(JoinCodeDisplay, PaintsWholeSquareModulesWithoutBlur) {
    JoinCodeDisplay display;
    display.SetAddress(u"http://127.0.0.1:4567/"_s);
    display.resize(420, 180);
    const QImage painted = display.grab().toImage();
    const QRect rect = display.CodeRect();
    const int modules = display.CodeImage().width();
    // Only a width that is a whole multiple of the modules gives each the same number of pixels.
    ASSERT_EQ(rect.width() % modules, 0);
    const int moduleSize = rect.width() / modules;
    EXPECT_GE(moduleSize, 5) << "too small to read from a metre";
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // Whole division leads from a pixel back to its module: with modules of 5 pixels,
            // offsets 0 to 4 are module 0 and 5 to 9 module 1.
            const bool dark = display.CodeImage()
                                  .pixelColor((x - rect.left()) / moduleSize, (y - rect.top()) / moduleSize)
                                  .lightness() < 128;
            // Compared with pure black and white, so a single grey pixel from smoothing fails.
            ASSERT_EQ(painted.pixelColor(x, y), dark ? QColor(Qt::black) : QColor(Qt::white))
                << x << "," << y;
        }
    }
}

TEST(JoinCodeDisplay, ShowingTakesTheHostsCurrentAddress) {
    // Set before the widget is shown, since that is when the address is taken.
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    JoinCodeDisplay display;
    display.show();
    EXPECT_EQ(display.Address(), u"http://127.0.0.1:4567/"_s);
    EXPECT_FALSE(display.CodeImage().isNull());
}

// The clock beneath takes every press it is given; the code was transparent to the mouse, so a tap never
// reached it.
class PressTaker : public QWidget {
protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

TEST(JoinCodeDisplay, ATapOnTheCodeTakesTheHostsAddressesAnew) {
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    PressTaker clock;
    clock.resize(400, 300);
    auto* display = new JoinCodeDisplay(&clock);
    display->setGeometry(100, 100, 200, 150);
    clock.show();
    // Set after showing, which would have replaced it, so only the tap can bring the host's
    // address back.
    display->SetAddress(u"http://10.9.9.9:4567/"_s);
    // The middle of the widget, which is 200 by 150.
    QTest::mouseClick(display, Qt::LeftButton, {}, QPoint(100, 75));
    EXPECT_EQ(display->Address(), u"http://127.0.0.1:4567/"_s) << "an address the host no longer has is left";
}

TEST(JoinCodeDisplay, NoAddressShowsNothing) {
    JoinCodeDisplay display;
    display.SetAddress(u"http://127.0.0.1:4567/"_s);
    // Set after a real address, so the earlier code has to be cleared and not merely never made.
    display.SetAddress(QString());
    EXPECT_TRUE(display.CodeImage().isNull());
    EXPECT_TRUE(display.CodeRect().isNull());
}

// In a narrow arrangement the address wrapped inside its port ("http://127.0.0.1:4" over "567/"): it is
// set smaller to stay on one line, as long as it is still readable.
TEST(JoinCodeDisplay, TheAddressWrapsInsideItsPort) {
    JoinCodeDisplay display;
    display.SetAddress(u"http://192.168.100.200:4567/"_s);
    // With room to spare the size asked for, 16 pixels, is kept; it is only ever the upper limit
    // here.
    const QFont roomy = display.AddressFont(1000, 16);
    EXPECT_EQ(roomy.pixelSize(), 16);
    const QFont narrow = display.AddressFont(200, 16);
    EXPECT_LT(narrow.pixelSize(), 16);
    // Measured in the very font returned, so the whole address with its port fits on one line of
    // 200 pixels.
    EXPECT_LE(QFontMetrics(narrow).horizontalAdvance(display.Address()), 200);
}

}  // namespace
