/*
 * Checks which address a phone is told to open to reach the host. The table test hands Pick fixed
 * interface lists with a listen address and an optional broadcast address, so its result does not
 * depend on the machine. The last two tests read the real interfaces and the process environment
 * instead, and both rest on loopback being up.
 */
#include "lan/JoinAddress.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {

using Candidate = JoinAddress::Candidate;

const Candidate Loopback{QHostAddress(u"127.0.0.1"_s), 8, true, true, false};
// Apart from address and prefix, only the first flag differs from Wired, and that is enough for
// Pick to pass it over.
const Candidate Docker{QHostAddress(u"172.17.0.1"_s), 16, false, false, true};
const Candidate Wired{QHostAddress(u"192.168.1.20"_s), 24, true, false, true};
const Candidate Wireless{QHostAddress(u"10.0.0.7"_s), 24, true, false, true};
// Its last flag differs from Wired, so the first table row has to skip it although it is listed
// ahead of Wired.
const Candidate PointToPoint{QHostAddress(u"10.8.0.2"_s), 32, true, false, false};

struct Case {
    const char* name;
    QList<Candidate> candidates;
    QHostAddress listen;
    std::optional<QHostAddress> broadcast;
    std::optional<QHostAddress> expected;
};

TEST(JoinAddress, PicksTheAddressThePhonesCanReach) {
    const QHostAddress any(QHostAddress::Any);
    const Case cases[] = {
        {"the first up, non-loopback address",
         {Loopback, Docker, PointToPoint, Wired, Wireless},
         any,
         {},
         Wired.ip},
        {"the network the one broadcast address reaches",
         {Loopback, Wired, Wireless},
         any,
         QHostAddress(u"10.0.0.255"_s),
         Wireless.ip},
        {"loopback in tests",
         {Loopback, Wired},
         QHostAddress(u"127.0.0.1"_s),
         QHostAddress(u"127.255.255.255"_s),
         Loopback.ip},
        {"loopback found by the broadcast address alone",
         {Wired, Loopback},
         any,
         QHostAddress(u"127.255.255.255"_s),
         Loopback.ip},
        {"the one address the host listens on", {Wired, Wireless}, Wireless.ip, {}, Wireless.ip},
        {"listening on every IPv4 address is no choice",
         {Wired},
         QHostAddress(QHostAddress::AnyIPv4),
         {},
         Wired.ip},
        {"none without a network", {Loopback, Docker}, any, {}, std::nullopt},
        {"none when the broadcast address is on no network of ours",
         {Wired},
         any,
         QHostAddress(u"10.9.9.255"_s),
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinAddress::Pick(c.candidates, c.listen, c.broadcast), c.expected) << c.name;
}

TEST(JoinAddress, PageUrlIsThePortOnThatAddress) {
    EXPECT_EQ(JoinAddress::PageUrl(QHostAddress(u"192.168.1.20"_s), 4567), u"http://192.168.1.20:4567/"_s);
}

// Loopback is up everywhere, inside the tests' network namespace too.
TEST(JoinAddress, SystemCandidatesHoldLoopback) {
    const QList<Candidate> candidates = JoinAddress::SystemCandidates();
    ASSERT_FALSE(candidates.isEmpty());
    EXPECT_EQ(
        JoinAddress::Pick(candidates, QHostAddress(QHostAddress::Any), QHostAddress(u"127.255.255.255"_s)),
        QHostAddress(QHostAddress::LocalHost));
}

TEST(JoinAddress, CurrentFollowsTheTransportsSettings) {
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    EXPECT_EQ(JoinAddress::Current(), u"http://127.0.0.1:4567/"_s);
    // The listen address must be gone before the second half, so that the same URL can come only
    // from the broadcast setting.
    qunsetenv("ZELVAT_LISTEN_ADDRESS");
    qputenv("ZELVAT_BROADCAST_ADDRESS", "127.255.255.255");
    EXPECT_EQ(JoinAddress::Current(), u"http://127.0.0.1:4567/"_s);
}

}  // namespace
