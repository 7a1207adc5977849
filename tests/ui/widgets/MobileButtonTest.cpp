/*
 * Checks how a MobileButton changes the push button it is attached to, depending on the device
 * named in ZELVAT_DEVICE. Each test sets that variable before making the MobileButton, then shows
 * the window and calls Runtime::WakeAll(), and measures the button only after that.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "platform/runtime/Runtime.h"
#include "ui/widgets/MobileButton.h"
#include "ui/widgets/Theme.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
struct Adapted {
    explicit Adapted(const char* device) {
        qputenv("ZELVAT_DEVICE", device);
        button.setFixedSize(200, 60);
        new MobileButton(&button, true, 0.5F);
        window.show();
        Runtime::WakeAll();
    }
    QWidget window;
    // Declared after the window, so it is destroyed first and leaves the window's child list;
    // otherwise the window would delete a member that is not on the heap.
    QPushButton button{&window};
};
}  // namespace

TEST(MobileButton, OnAPhoneHidesTheWidgetAndShowsItLaterAtHalfSize) {
    Adapted adapted("phone");
    EXPECT_FALSE(adapted.button.isVisible());
    adapted.button.show();
    EXPECT_EQ(adapted.button.size(), QSize(100, 30));
}

TEST(MobileButton, OnADesktopChangesNothing) {
    Adapted adapted("desktop");
    EXPECT_TRUE(adapted.button.isVisible());
    EXPECT_EQ(adapted.button.size(), QSize(200, 60));
}

TEST(MobileButton, UnderTheAppThemeAPhoneButtonIsShownAtHalfItsThemedSize) {
    Theme::Apply(*static_cast<QApplication*>(QCoreApplication::instance()));
    qputenv("ZELVAT_DEVICE", "desktop");
    QPushButton themed(u"Settings"_s);
    themed.ensurePolished();
    const QSize desktop = themed.sizeHint().expandedTo(themed.minimumSize());

    qputenv("ZELVAT_DEVICE", "phone");
    QWidget window;
    auto* button = new QPushButton(u"Settings"_s, &window);
    new MobileButton(button, false, 0.5F);
    window.show();
    Runtime::WakeAll();
    button->adjustSize();
    // The tolerance absorbs the integer division: a desktop height of 45 would give 22.
    EXPECT_NEAR(button->height(), desktop.height() / 2, 2);
}
