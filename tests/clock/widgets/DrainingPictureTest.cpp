#include "clock/widgets/DrainingPicture.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "clock/widgets/PaintedAreas.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// The bar drains by a pixel or less each second: only the stretch around its end is repainted, and the
// window then shows what a whole repaint shows, from full to empty and back.
TEST(DrainingPicture, RepaintsAroundTheEndOfTheBarAndShowsWhatAWholeRepaintShows) {
    QWidget window;
    window.setStyleSheet(u"background: #204060;"_s);
    window.resize(900, 40);
    DrainingPicture bar(&window);
    bar.setGeometry(10, 10, 880, 12);
    bar.SetFillAmount(1.0F);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct Step {
        float fill;
        bool small;
    };
    for (const auto [fill, small] : {Step{0.999F, true}, Step{0.5F, false}, Step{0.4995F, true},
                                     Step{0.01F, false}, Step{0.0F, true}, Step{1.0F, false}}) {
        QTest::qWait(20);
        const PaintedAreas painted(&bar);
        bar.SetFillAmount(fill);
        QTest::qWait(20);
        ASSERT_FALSE(painted.areas.isEmpty()) << fill;
        if (small) {
            EXPECT_LE(painted.areas.boundingRect().width(), 40) << fill;
        }
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        bar.update();
        QTest::qWait(20);
        EXPECT_EQ(shown, window.screen()->grabWindow(window.winId()).toImage()) << fill;
    }
}
}  // namespace
