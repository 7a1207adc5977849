/*
 * Checks that an action handed to FirstPicture runs exactly once, whether the window is shown or
 * never shown.
 */
#include "ui/widgets/FirstPicture.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

using namespace Zelvat;

TEST(FirstPicture, TheActionRunsOnceAfterTheWindowIsExposedOrASecondAfterWhenItIsNot) {
    for (const bool exposed : {true, false}) {
        QWidget window;
        window.resize(200, 100);
        window.winId();
        int runs = 0;
        FirstPicture::Then(&window, [&runs] { ++runs; });
        EXPECT_EQ(runs, 0) << "not before the window is shown";
        if (exposed) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            EXPECT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }, 500));
        }
        // Longer than the one-second fallback, so that a second run after the exposed one would be
        // counted too.
        QTest::qWait(1100);
        EXPECT_EQ(runs, 1) << (exposed ? "exposed" : "never exposed");
    }
}
