// The join code on the clock: a host's clock shows the browser view's address as a QR code, which J and
// the bar's button hide and show; a viewer's clock has none.
#include "layouts/widgets/GameControlPanelLayout.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "clock/widgets/ClockScreen.h"
#include "lan/host/widgets/JoinCodeDisplay.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;
using namespace Zelvat::Testing;

namespace {

class JoinCodeOnTheClock : public ::testing::TestWithParam<QSize> {};

TEST_P(JoinCodeOnTheClock, ShowsTheHostsAddressAndHidesOnTheKeyAndTheButton) {
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    ClockScreen screen(GetParam());
    GameControlPanel* clock = screen.OpenClock();
    auto* code = screen.Find<JoinCodeDisplay>(u"JoinCode"_s);
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(code->isVisible());
    EXPECT_EQ(code->Address(), u"http://127.0.0.1:4567/"_s);
    EXPECT_GE(code->CodeRect().width(), 3 * code->CodeImage().width()) << "three pixels a module at least";

    clock->setFocus();
    QTest::keyClick(clock, Qt::Key_J);
    EXPECT_FALSE(code->isVisible());
    screen.Find<QToolButton>(u"JoinCodeButton"_s)->click();
    EXPECT_TRUE(code->isVisible());
    screen.Find<QToolButton>(u"JoinCodeButton"_s)->click();
    EXPECT_FALSE(code->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Screens, JoinCodeOnTheClock, ::testing::Values(QSize(1280, 800), QSize(540, 960)));

TEST(ViewersClock, HasNoJoinCode) {
    ClockScreen screen({1280, 800}, true);
    screen.OpenClock();
    EXPECT_EQ(screen.Find<JoinCodeDisplay>(u"JoinCode"_s), nullptr);
    EXPECT_EQ(screen.Find<QToolButton>(u"JoinCodeButton"_s), nullptr);
}

}  // namespace
