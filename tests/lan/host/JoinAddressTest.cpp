/*
 * Checks how the host ranks the addresses it can offer to phones and which single one it picks.
 * Pick and Candidates get fixed interface lists, so the rules for loopback, broadcast, routes and
 * virtual interfaces are tested apart from the machine. A sample route table checks how the
 * default route is found, which is one of the facts the ranking uses. The closing tests go through
 * the real transport and the environment.
 */
#include "lan/host/JoinAddress.h"

#include <gtest/gtest.h>

#include "lan/transport/InterfaceFacts.h"
#include "lan/transport/LanTransport.h"
#include "lan/transport/LanTransportModule.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {

using Candidate = InterfaceAddress;

// For literals that are known to be addresses: the parse result is taken without a check of its
// own.
IpAddress Ip(const char16_t* text) {
    return IpAddress::FromText(QStringView(text)).value();
}

// The flags are filled by position, so their order matters in each of these lines. The route and
// virtual marks are not set here; Named adds them where a test needs them.
const Candidate Loopback{Ip(u"127.0.0.1"), 8, true, true, false, {}};
const Candidate Docker{Ip(u"172.17.0.1"), 16, false, false, true, {}};
const Candidate Wired{Ip(u"192.168.1.20"), 24, true, false, true, {}};
const Candidate Wireless{Ip(u"10.0.0.7"), 24, true, false, true, {}};
const Candidate PointToPoint{Ip(u"10.8.0.2"), 32, true, false, false, {}};

struct Case {
    const char* name;
    QList<Candidate> candidates;
    IpAddress listen;
    std::optional<IpAddress> broadcast;
    std::optional<IpAddress> expected;
};

TEST(JoinAddress, PicksTheAddressThePhonesCanReach) {
    const IpAddress any;
    const Case cases[] = {
        {"the first up, non-loopback address",
         {Loopback, Docker, PointToPoint, Wired, Wireless},
         any,
         {},
         Wired.ip},
        {"the network the one broadcast address reaches",
         {Loopback, Wired, Wireless},
         any,
         Ip(u"10.0.0.255"),
         Wireless.ip},
        {"loopback in tests", {Loopback, Wired}, Ip(u"127.0.0.1"), Ip(u"127.255.255.255"), Loopback.ip},
        {"loopback found by the broadcast address alone",
         {Wired, Loopback},
         any,
         Ip(u"127.255.255.255"),
         Loopback.ip},
        {"the one address the host listens on", {Wired, Wireless}, Wireless.ip, {}, Wireless.ip},
        {"listening on every IPv4 address is no choice", {Wired}, Ip(u"0.0.0.0"), {}, Wired.ip},
        {"none without a network", {Loopback, Docker}, any, {}, std::nullopt},
        {"none when the broadcast address is on no network of ours",
         {Wired},
         any,
         Ip(u"10.9.9.255"),
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinAddress::Pick(c.candidates, c.listen, c.broadcast), c.expected) << c.name;
}

// Works on its own copy and returns it, so one interface can be turned into several variants, as
// wifi becomes wifiNoRoute, without changing the first.
InterfaceAddress Named(InterfaceAddress interface, const char16_t* name, bool virtualInterface,
                       bool defaultRoute) {
    interface.name = QString::fromUtf16(name);
    interface.virtualInterface = virtualInterface;
    interface.defaultRoute = defaultRoute;
    return interface;
}

TEST(JoinAddress, PrefersTheDefaultRouteThenPrivateNetworksAndPutsVirtualOnesLast) {
    const IpAddress any;
    // Up and able to broadcast like the real networks, so only the virtual mark can push it behind
    // them.
    const Candidate bridge = Named({Ip(u"172.17.0.1"), 16, true, false, true, {}}, u"docker0", true, false);
    const Candidate wifi = Named({Ip(u"192.168.1.20"), 24, true, false, true, {}}, u"wlan0", false, true);
    const Candidate wifiNoRoute = Named(wifi, u"wlan0", false, false);
    const Candidate office = Named({Ip(u"10.0.0.7"), 24, true, false, true, {}}, u"eth0", false, true);
    // Lies outside the private ranges and has no default route, so against wifiNoRoute the private
    // address is the only thing that decides.
    const Candidate publicWired =
        Named({Ip(u"203.0.113.5"), 24, true, false, true, {}}, u"eth1", false, false);
    const struct {
        const char* name;
        QList<Candidate> interfaces;
        QList<IpAddress> expected;
    } cases[] = {
        {"the Wi-Fi before a container's bridge listed first", {bridge, wifi}, {wifi.ip, bridge.ip}},
        {"a private network before a public one without the route",
         {publicWired, wifiNoRoute},
         {wifiNoRoute.ip, publicWired.ip}},
        {"the default route before another private network",
         {wifiNoRoute, office},
         {office.ip, wifiNoRoute.ip}},
        {"a bridge alone is still offered", {bridge}, {bridge.ip}},
        {"an address listed twice is offered once", {wifi, wifi}, {wifi.ip}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinAddress::Candidates(c.interfaces, any, {}), c.expected) << c.name;
}

TEST(InterfaceFacts, TheDefaultRouteIsReadFromTheRouteTable) {
    const QByteArray table =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "docker0\t000011AC\t00000000\t0001\t0\t0\t0\t0000FFFF\t0\t0\t0\n"
        "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
        "wlan0\t0001A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n";
    // Only the middle row has an all-zero destination. wlan0 also has an ordinary row, and docker0
    // has nothing else, so having a row in the table is not enough.
    EXPECT_EQ(InterfaceFacts::DefaultRouteInterfaces(table), QSet<QString>{u"wlan0"_s});
    EXPECT_TRUE(InterfaceFacts::DefaultRouteInterfaces("").isEmpty());
    // Short and empty lines have too few columns. Zeros standing alone in the first column must
    // not be read as a destination.
    EXPECT_TRUE(InterfaceFacts::DefaultRouteInterfaces("garbage\n\n00000000").isEmpty());
}

TEST(JoinAddress, PageUrlIsThePortOnThatAddress) {
    EXPECT_EQ(JoinAddress::PageUrl(Ip(u"192.168.1.20"), 4567), u"http://192.168.1.20:4567/"_s);
}

// Loopback is up everywhere, inside the tests' network namespace too.
TEST(JoinAddress, TheSystemsAddressesHoldLoopback) {
    LanTransport* transport = LanTransportModule::Transport();
    // Stops here if there is no transport, since the next line uses the pointer.
    ASSERT_NE(transport, nullptr);
    const QList<Candidate> candidates = transport->InterfaceAddresses();
    ASSERT_FALSE(candidates.isEmpty());
    // The broadcast address selects loopback, so the result is the same whatever other networks
    // the machine has.
    EXPECT_EQ(JoinAddress::Pick(candidates, IpAddress(), Ip(u"127.255.255.255")), Ip(u"127.0.0.1"));
}

TEST(JoinAddress, CurrentFollowsTheTransportsSettings) {
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    EXPECT_EQ(JoinAddress::Current(), u"http://127.0.0.1:4567/"_s);
    // Removed before the second check, so that the broadcast setting alone has to lead to the same
    // URL.
    qunsetenv("ZELVAT_LISTEN_ADDRESS");
    qputenv("ZELVAT_BROADCAST_ADDRESS", "127.255.255.255");
    EXPECT_EQ(JoinAddress::Current(), u"http://127.0.0.1:4567/"_s);
}

}  // namespace
