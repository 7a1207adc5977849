/*
 * Runs hosts and listeners against each other over real UDP sockets on loopback. A host is given
 * its text, then started, and sends it every interval; a listener passes on what it accepts
 * through OnReceivedBroadcast. The settings come from environment variables, which the fixture
 * sets before a test creates any LanDiscovery. Log lines are counted with LogCapture to show that
 * bad input and repeated failures stay quiet. The waits run the event loop, without which no timer
 * or socket would do anything.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkInterface>
#include <QTest>
#include <QUdpSocket>

#include "lan/protocol/DiscoveryPacket.h"
#include "lan/transport/InterfaceAddress.h"
#include "lan/transport/LanDiscovery.h"
#include "lan/transport/LogLimiter.h"
#include "lan/transport/NetworkSettings.h"
#include "platform/log/LogCapture.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

IpAddress Ip(const char16_t* text) {
    return IpAddress::FromText(QStringView(text)).value();
}

// Keeps the sender's address and the text of each accepted advertisement, in order of arrival.
class Listener : public LanDiscovery {
public:
    QList<std::pair<QString, QString>> heard;
    void OnReceivedBroadcast(const QString& fromAddress, const QString& data) override {
        heard.append({fromAddress, data});
    }
};

// A discovery port of this test's own, broadcast on loopback, a fast interval.
class LanDiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Binding to port 0 lets the system choose a free one. The probe closes when SetUp
        // returns, which frees the port for the test.
        QUdpSocket probe;
        ASSERT_TRUE(probe.bind(QHostAddress::AnyIPv4, 0));
        port = probe.localPort();
        qputenv("ZELVAT_DISCOVERY_PORT", QByteArray::number(port));
        qputenv("ZELVAT_BROADCAST_ADDRESS", "127.255.255.255");
        qputenv("ZELVAT_DISCOVERY_INTERVAL", "0.1");
    }
    quint16 port = 0;
};

// Runs the event loop until the condition holds, for five seconds at most, and tells whether it
// did.
bool WaitFor(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 5000);
}

}  // namespace

TEST_F(LanDiscoveryTest, EveryListenerHearsTheSenderAndTheTextEveryInterval) {
    Listener first;
    Listener second;
    // Both listen on the same port, so this also shows that two listeners on one machine do not
    // shut each other out.
    for (Listener* listener : {&first, &second}) {
        listener->Initialize();
        ASSERT_TRUE(listener->StartAsClient());
    }
    LanDiscovery host;
    host.Initialize();
    ASSERT_TRUE(host.SetBroadcastData(u"{\"name\":\"Cup é\"}"_s));
    ASSERT_TRUE(host.StartAsServer());

    for (Listener* listener : {&first, &second}) {
        ASSERT_TRUE(WaitFor([listener] { return listener->heard.size() >= 3; }));
        EXPECT_EQ(listener->heard.first(), std::make_pair(u"127.0.0.1"_s, u"{\"name\":\"Cup é\"}"_s));
    }

    host.StopBroadcast();
    EXPECT_FALSE(host.IsAdvertising());
    // Lets a datagram already on its way arrive before counting. The 300 ms after it are three
    // intervals in which a running host would have sent again.
    QTest::qWait(150);
    const qsizetype heard = first.heard.size();
    QTest::qWait(300);
    EXPECT_EQ(first.heard.size(), heard);
}

TEST_F(LanDiscoveryTest, DatagramsWithoutOurHeaderOrTooLongAreDroppedWithALogLine) {
    Listener listener;
    listener.Initialize();
    ASSERT_TRUE(listener.StartAsClient());
    const NetworkSettings settings = NetworkSettings::FromEnvironment();

    LogCapture log;
    QUdpSocket stranger;
    // Cuts a good packet down to its header, four bytes of key and two of version, so that the two
    // long datagrams below fail for their length alone.
    const QByteArray header =
        DiscoveryPacket::Write(settings.discoveryKey, settings.discoveryVersion, {})->first(6);
    const QByteArray foreign[] = {
        QByteArray("M-SEARCH * HTTP/1.1\r\n\r\n"),
        *DiscoveryPacket::Write(settings.discoveryKey, settings.discoveryVersion + 1, u"{}"_s),
        header + QByteArray(1026, 'x'),
        header + QByteArray(60000, 'x'),
    };
    for (const QByteArray& datagram : foreign)
        stranger.writeDatagram(datagram, QHostAddress(u"127.0.0.1"_s), port);
    // The good one goes last: once it is heard, the four before it have been dealt with and the
    // log can be counted.
    stranger.writeDatagram(*DiscoveryPacket::Write(settings.discoveryKey, settings.discoveryVersion, u"ok"_s),
                           QHostAddress(u"127.0.0.1"_s), port);

    ASSERT_TRUE(WaitFor([&] { return listener.heard.size() == 1; }));
    EXPECT_EQ(listener.heard.first().second, u"ok"_s);
    EXPECT_EQ(log.Count(LogLevel::Information), 4);
}

// Garbage sent without end costs a few log lines, and real advertisements still get through.
TEST_F(LanDiscoveryTest, AFloodOfGarbageDatagramsWritesAFewLinesAndHidesNoAdvertisement) {
    Listener listener;
    listener.Initialize();
    ASSERT_TRUE(listener.StartAsClient());
    const NetworkSettings settings = NetworkSettings::FromEnvironment();
    LogCapture log;
    QUdpSocket stranger;
    for (int round = 0; round < 20; ++round) {
        for (int datagram = 0; datagram < 100; ++datagram)
            stranger.writeDatagram(QByteArray(64, char(datagram)), QHostAddress(u"127.0.0.1"_s), port);
        // Gives the listener time to empty its socket between bursts, so the 2000 datagrams do not
        // just overflow the receive buffer.
        QTest::qWait(5);
    }
    stranger.writeDatagram(*DiscoveryPacket::Write(settings.discoveryKey, settings.discoveryVersion, u"ok"_s),
                           QHostAddress(u"127.0.0.1"_s), port);
    ASSERT_TRUE(WaitFor([&] { return listener.heard.size() == 1; }));
    // The limiter stops at its first lines however many datagrams are dropped.
    EXPECT_EQ(log.Count(LogLevel::Information), LogLimiter::FirstLines);
}

TEST_F(LanDiscoveryTest, AnAdvertisementOver1024BytesIsRefused) {
    LanDiscovery host;
    host.Initialize();
    LogCapture log;
    EXPECT_FALSE(host.SetBroadcastData(QString(513, u'x')));
    // The refused text was not kept, so there is nothing to advertise and starting fails too. The
    // two calls together write one warning.
    EXPECT_FALSE(host.StartAsServer());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// With no broadcast address set and no interface that broadcasts (loopback alone), nothing goes out: the
// first failed round is logged, the third in a row is told, and stopping ends it.
TEST_F(LanDiscoveryTest, AnAdvertisementThatKeepsFailingIsLoggedOnceAndToldAfterThreeRounds) {
    // An interface that is up and can broadcast would give the host somewhere to send, and no
    // round would fail.
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (interface.flags().testFlags(QNetworkInterface::IsUp | QNetworkInterface::CanBroadcast))
            GTEST_SKIP() << "needs a network namespace with loopback alone";
    }
    // Undoes what SetUp set, and must come before Initialize for the host to look for interfaces.
    qunsetenv("ZELVAT_BROADCAST_ADDRESS");
    LanDiscovery host;
    host.Initialize();
    QList<bool> told;
    QObject::connect(&host, &LanDiscovery::advertisingFailing, &host, [&](bool failing) { told << failing; });
    LogCapture log;
    ASSERT_TRUE(host.SetBroadcastData(u"{}"_s));
    ASSERT_TRUE(host.StartAsServer());
    // Starting is not enough to be failing; that takes several rounds.
    EXPECT_FALSE(host.IsAdvertisingFailing());
    ASSERT_TRUE(WaitFor([&] { return host.IsAdvertisingFailing(); }));
    EXPECT_EQ(told, QList<bool>{true});
    // Long enough for at least two more rounds at 0.1 seconds, none of which may log or tell
    // again.
    QTest::qWait(250);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "logged when it first fails, not every round";
    host.StopBroadcast();
    EXPECT_FALSE(host.IsAdvertisingFailing());
    // The signal comes only on a change: once when it starts failing and once when stopping clears
    // it.
    EXPECT_EQ(told, (QList<bool>{true, false}));
}

TEST(NetworkSettings, ValuesThatDoNotReadKeepTheirDefaultsWithALogLine) {
    // Three values do not read: 70000 is above the highest port, 65535, and "soon" and "everyone"
    // are no number and no address. Each gives a warning. The key in hexadecimal, the listen
    // address and the limit are taken.
    qputenv("ZELVAT_DISCOVERY_PORT", "70000");
    qputenv("ZELVAT_DISCOVERY_KEY", "0x1234");
    qputenv("ZELVAT_DISCOVERY_INTERVAL", "soon");
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    qputenv("ZELVAT_BROADCAST_ADDRESS", "everyone");
    qputenv("ZELVAT_CONNECTION_LIMIT", "12");
    LogCapture log;
    const NetworkSettings settings = NetworkSettings::FromEnvironment();
    EXPECT_EQ(settings.discoveryPort, NetworkSettings::DefaultDiscoveryPort);
    EXPECT_EQ(settings.discoveryKey, 0x1234U);
    EXPECT_EQ(settings.discoveryIntervalSeconds, 1.0);
    EXPECT_EQ(settings.listenAddress, IpAddress::FromText(u"127.0.0.1"));
    EXPECT_FALSE(settings.broadcastAddress.has_value());
    EXPECT_EQ(settings.connectionLimit, 12);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST(LanDiscovery, AdvertisesToTheSettingOrToEachBroadcastingInterfaceOnce) {
    const InterfaceAddress loopback{Ip(u"127.0.0.1"), 8, true, true, false, {}};
    const InterfaceAddress wired{Ip(u"192.168.1.20"), 24, true, false, true, Ip(u"192.168.1.255")};
    const InterfaceAddress sameNetwork{Ip(u"192.168.1.21"), 24, true, false, true, Ip(u"192.168.1.255")};
    const InterfaceAddress down{Ip(u"10.0.0.7"), 24, false, false, true, Ip(u"10.0.0.255")};
    // Loopback does not broadcast and the last one is down, which leaves two on the same network
    // with one broadcast address between them, to be sent to once.
    const QList<InterfaceAddress> interfaces{loopback, wired, sameNetwork, down};

    NetworkSettings settings;
    EXPECT_EQ(LanDiscovery::BroadcastAddresses(settings, interfaces), QList<IpAddress>{Ip(u"192.168.1.255")});
    // A set address replaces the list entirely, even though none of the interfaces has it.
    settings.broadcastAddress = Ip(u"127.255.255.255");
    EXPECT_EQ(LanDiscovery::BroadcastAddresses(settings, interfaces),
              QList<IpAddress>{Ip(u"127.255.255.255")});
}

// A playing host advertises in the wake of its running state: calls close together send once, the timer
// is put off past the next call, and without calls it advertises on at its interval.
TEST_F(LanDiscoveryTest, AdvertisingAlongSendsOnceAHalfIntervalAndPutsTheTimerOff) {
    // Longer than the fixture's 0.1 seconds, so that the waits below fall clearly before or after
    // a half interval of 300 ms.
    qputenv("ZELVAT_DISCOVERY_INTERVAL", "0.6");
    Listener listener;
    listener.Initialize();
    ASSERT_TRUE(listener.StartAsClient());
    LanDiscovery host;
    host.Initialize();
    // Called before the host has a text or has started, this must send nothing: the first datagram
    // heard is the one from starting.
    host.AdvertiseAlong();
    ASSERT_TRUE(host.SetBroadcastData(u"cup"_s));
    ASSERT_TRUE(host.StartAsServer());
    ASSERT_TRUE(WaitFor([&listener] { return listener.heard.size() == 1; }));

    // More than half an interval after the first datagram, so the first of the three calls may
    // send and the other two are too close to it.
    QTest::qWait(350);
    for (int call = 0; call < 3; ++call)
        host.AdvertiseAlong();
    // About 750 ms after the start, past the 600 ms at which the timer would have fired had the
    // call not moved it.
    QTest::qWait(400);
    EXPECT_EQ(listener.heard.size(), 2) << "once for three calls, and the timer, due then, was put off";

    ASSERT_TRUE(WaitFor([&listener] { return listener.heard.size() == 4; }));
    host.StopBroadcast();
    host.AdvertiseAlong();
    QTest::qWait(100);
    EXPECT_EQ(listener.heard.size(), 4) << "nothing once stopped";
}

// A viewer listens from its start: hearing hosts must not load the LAN module and its libraries, which
// wait until it follows one.
TEST_F(LanDiscoveryTest, ListeningHearsHostsWithoutLoadingTheLanModule) {
    // The check is on the whole process, where a module loaded by an earlier test would still be
    // mapped. The test therefore repeats itself in a new process, and the first one returns here.
    if (TestSupport::RanInAFreshProcess())
        return;
    Listener listener;
    listener.Initialize();
    ASSERT_TRUE(listener.StartAsClient());
    const NetworkSettings settings = NetworkSettings::FromEnvironment();
    // A plain socket plays the host, so that only the listening side of LanDiscovery is at work.
    QUdpSocket host;
    host.writeDatagram(*DiscoveryPacket::Write(settings.discoveryKey, settings.discoveryVersion, u"ok"_s),
                       QHostAddress(u"127.0.0.1"_s), port);
    ASSERT_TRUE(WaitFor([&] { return listener.heard.size() == 1; }));
    EXPECT_EQ(listener.heard.first(), std::make_pair(u"127.0.0.1"_s, u"ok"_s));
    // On Linux this lists every file mapped into the process, including its shared libraries.
    QFile maps(u"/proc/self/maps"_s);
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libzelvat_lan")) << "the LAN module is loaded";
}
