// A host whose port another program holds says so on its clock, in place of a join code that would lead
// nowhere, and shares again at its next serving period once the port is free. The test runs in a network
// namespace of its own, so the port is its to hold.
#include <gtest/gtest.h>

#include <QNetworkInterface>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "clock/widgets/ClockScreen.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "e2e/LanFixtures.h"
#include "lan/LanLayout.h"
#include "lan/host/TournamentServer.h"
#include "lan/host/widgets/JoinCodeDisplay.h"
#include "lan/host/widgets/SharingStatusDisplay.h"
#include "localization/TextLocalization.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;
using namespace Zelvat::Testing;

namespace {

class PortTaken : public ::testing::TestWithParam<QSize> {};

TEST_P(PortTaken, TheHostsClockSaysItIsNotSharedInPlaceOfItsJoinCodeUntilThePortIsFree) {
    UsePrivateDiscovery();
    TextLocalization::Init();
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    QTcpServer otherProgram;
    ASSERT_TRUE(otherProgram.listen(QHostAddress(u"127.0.0.1"_s), TournamentServer::Port));
    ClockScreen screen(GetParam());
    QObject root;
    TournamentServer* server = LanLayout::BuildServer(&root);
    Runtime::WakeAll();

    GameControlPanel* clock = screen.OpenClock();
    QTemporaryDir temporary;
    clock->grab().save(TestSupport::ScreenshotsFolder(temporary.path()) +
                       u"/clock-not-shared-%1x%2.png"_s.arg(GetParam().width()).arg(GetParam().height()));
    EXPECT_FALSE(server->IsServerActive());
    auto* status = screen.Find<SharingStatusDisplay>(u"SharingStatus"_s);
    auto* code = screen.Find<JoinCodeDisplay>(u"JoinCode"_s);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->Title(), u"This clock is not shared"_s);
    EXPECT_TRUE(status->Reason().startsWith(u"Port 4567 is taken by another program."_s))
        << status->Reason().toStdString();
    EXPECT_FALSE(code->isVisible()) << "a join code would lead nowhere";
    clock->setFocus();
    QTest::keyClick(clock, Qt::Key_J);
    EXPECT_FALSE(status->isVisible()) << "J hides the notice";
    EXPECT_FALSE(code->isVisible()) << "and still shows no code";
    QTest::keyClick(clock, Qt::Key_J);
    EXPECT_TRUE(status->isVisible());

    otherProgram.close();
    Messenger::Broadcast(Messages::TournamentReady);
    EXPECT_TRUE(server->IsServerActive());
    EXPECT_FALSE(status->isVisible());
    EXPECT_TRUE(code->isVisible()) << "the code is back once it leads somewhere";
}

// No interface that broadcasts is up: the namespace of the tests, with loopback alone.
bool LoopbackAlone() {
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    return std::none_of(interfaces.cbegin(), interfaces.cend(), [](const QNetworkInterface& interface) {
        return interface.flags().testFlags(QNetworkInterface::IsUp | QNetworkInterface::CanBroadcast);
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, PortTaken, ::testing::Values(QSize(1280, 800), QSize(540, 960)));

// The advertisement cannot go out (no broadcast address set, and loopback alone broadcasts nothing): the
// clock is still shared by its address, and says that viewers do not find it once it persists.
TEST(SharingStatus, AHostWhoseAdvertisementKeepsFailingSaysViewersCannotFindItAndKeepsItsCode) {
    if (!LoopbackAlone())
        GTEST_SKIP() << "needs a network namespace with loopback alone";
    UsePrivateDiscovery();
    qunsetenv("ZELVAT_BROADCAST_ADDRESS");
    TextLocalization::Init();
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    ClockScreen screen;
    QObject root;
    TournamentServer* server = LanLayout::BuildServer(&root);
    Runtime::WakeAll();

    screen.OpenClock();
    EXPECT_TRUE(server->IsServerActive());
    auto* status = screen.Find<SharingStatusDisplay>(u"SharingStatus"_s);
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isVisible()) << "one failed round is not told";
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->isVisible(); }, 5000));
    EXPECT_EQ(status->Title(), u"Viewers cannot find this clock"_s);
    EXPECT_TRUE(screen.Find<JoinCodeDisplay>(u"JoinCode"_s)->isVisible()) << "phones still join by it";
    QTemporaryDir temporary;
    QTest::qWait(50);
    screen.Clock()->grab().save(TestSupport::ScreenshotsFolder(temporary.path()) +
                                u"/clock-not-advertised.png"_s);

    Messenger::Broadcast(Messages::TournamentEnded);
    screen.Frame(0.02F);
    screen.Frame(0.02F);
    EXPECT_FALSE(server->IsServerActive());
    EXPECT_FALSE(status->isVisible());
}

// A laptop with its Wi-Fi off had an empty box where the code goes, and a notice that phones still join
// with the code: it says it is on no network, and shows the code once it is on one.
TEST(SharingStatus, AHostOnNoNetworkSaysSoAndShowsItsCodeOnceItIsOnOne) {
    if (!LoopbackAlone())
        GTEST_SKIP() << "needs a network namespace with loopback alone";
    UsePrivateDiscovery();
    qunsetenv("ZELVAT_LISTEN_ADDRESS");
    qunsetenv("ZELVAT_BROADCAST_ADDRESS");
    TextLocalization::Init();
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    ClockScreen screen;
    QObject root;
    LanLayout::BuildServer(&root);
    Runtime::WakeAll();

    screen.OpenClock();
    auto* status = screen.Find<SharingStatusDisplay>(u"SharingStatus"_s);
    auto* code = screen.Find<JoinCodeDisplay>(u"JoinCode"_s);
    ASSERT_NE(status, nullptr);
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->Title(), u"No network"_s);
    EXPECT_FALSE(code->isVisible()) << "an empty code leads nowhere";
    QTemporaryDir temporary;
    QTest::qWait(50);
    screen.Clock()->grab().save(TestSupport::ScreenshotsFolder(temporary.path()) +
                                u"/clock-no-network.png"_s);

    // The host joins a network (here: the address it listens on becomes one of its own).
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return code->isVisible(); }, 10000));
    EXPECT_EQ(code->Address(), u"http://127.0.0.1:4567/"_s);
    EXPECT_NE(status->Title(), u"No network"_s);
}

}  // namespace
