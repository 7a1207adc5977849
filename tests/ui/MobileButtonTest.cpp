/*
 * Builds one button as a phone and as a desktop, chosen through an environment variable, and
 * checks its visibility and size after start-up.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "platform/Runtime.h"
#include "ui/MobileButton.h"

using namespace Zelvat;

namespace {
struct Adapted {
    explicit Adapted(const char* device) {
        // Set before the MobileButton is made, so that its start-up already finds it.
        qputenv("ZELVAT_DEVICE", device);
        button.setFixedSize(200, 60);
        new MobileButton(&button, true, 0.5F);
        window.show();
        Runtime::WakeAll();
    }
    QWidget window;
    QPushButton button{&window};
};
}  // namespace

TEST(MobileButton, OnAPhoneHidesTheWidgetAndShowsItLaterAtHalfSize) {
    Adapted adapted("phone");
    EXPECT_FALSE(adapted.button.isVisible());
    adapted.button.show();
    // 200 × 60 at the factor 0.5.
    EXPECT_EQ(adapted.button.size(), QSize(100, 30));
}

TEST(MobileButton, OnADesktopChangesNothing) {
    Adapted adapted("desktop");
    EXPECT_TRUE(adapted.button.isVisible());
    EXPECT_EQ(adapted.button.size(), QSize(200, 60));
}
