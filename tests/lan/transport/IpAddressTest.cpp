/*
 * Checks how addresses are read, written back and compared, and when one lies in an IPv4 subnet.
 * FromText returns nothing for text it refuses, while a default-made address stands for "any" and
 * equals no address that can be written.
 */
#include "lan/transport/IpAddress.h"

#include <gtest/gtest.h>

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// For texts known to be good: value() throws on a refused one.
IpAddress Ip(const char16_t* text) {
    return IpAddress::FromText(QStringView(text)).value();
}

TEST(IpAddress, ReadsTheUsualFormsAndNothingElse) {
    struct Case {
        const char16_t* text;
        bool ipv4;
        const char16_t* written;  // null: refused
    };
    // IPv6 comes back in lower case with its zeros shortened, and an IPv4-mapped address still
    // counts as IPv6. A space, a port, a missing part or full-width digits are refused.
    const Case cases[] = {
        {u"192.168.1.20", true, u"192.168.1.20"},
        {u"127.255.255.255", true, u"127.255.255.255"},
        {u"0.0.0.0", true, u"0.0.0.0"},
        {u"::1", false, u"::1"},
        {u"FE80:0:0:0:0:0:0:1", false, u"fe80::1"},
        {u"::ffff:10.0.0.7", false, u"::ffff:10.0.0.7"},
        {u"", false, nullptr},
        {u"everyone", false, nullptr},
        {u"256.1.1.1", false, nullptr},
        {u"1.2.3", false, nullptr},
        {u" 1.2.3.4", false, nullptr},
        {u"1.2.3.4.5", false, nullptr},
        {u"1.2.3.4:80", false, nullptr},
        {u"1:2:3:4:5:6:7:8:9", false, nullptr},
        {u"１.２.３.４", false, nullptr},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const std::optional<IpAddress> read = IpAddress::FromText(text);
        if (c.written == nullptr) {
            EXPECT_FALSE(read.has_value()) << text.toStdString();
            continue;
        }
        ASSERT_TRUE(read.has_value()) << text.toStdString();
        EXPECT_EQ(read->IsIPv4(), c.ipv4) << text.toStdString();
        EXPECT_EQ(read->ToString(), QString::fromUtf16(c.written));
    }
    EXPECT_FALSE(IpAddress::FromText(QString(300, u'1')).has_value());
}

TEST(IpAddress, AnyIsEveryAddressAndNoneOfTheWrittenOnes) {
    const IpAddress any;
    EXPECT_TRUE(any.IsAny());
    EXPECT_TRUE(any.ToString().isEmpty());
    EXPECT_NE(any, Ip(u"0.0.0.0"));
    EXPECT_NE(any, Ip(u"::"));
    // The number has the first part in its highest byte: 0x7F is 127.
    EXPECT_EQ(IpAddress::FromIPv4(0x7F000001), Ip(u"127.0.0.1"));
    EXPECT_EQ(Ip(u"10.0.0.7").ToIPv4(), 0x0A000007U);
    // An IPv6 address has no IPv4 number and gives 0.
    EXPECT_EQ(Ip(u"::1").ToIPv4(), 0U);
}

TEST(IpAddress, SubnetsAreIPv4Networks) {
    // Only the first 24 bits are compared, 192.168.1, so the last part may differ.
    EXPECT_TRUE(Ip(u"192.168.1.255").IsInSubnet(Ip(u"192.168.1.20"), 24));
    EXPECT_FALSE(Ip(u"192.168.2.255").IsInSubnet(Ip(u"192.168.1.20"), 24));
    EXPECT_TRUE(Ip(u"127.255.255.255").IsInSubnet(Ip(u"127.0.0.1"), 8));
    // A prefix of 0 compares no bits, so every IPv4 address matches.
    EXPECT_TRUE(Ip(u"10.9.9.9").IsInSubnet(Ip(u"192.168.1.20"), 0));
    EXPECT_TRUE(Ip(u"10.8.0.2").IsInSubnet(Ip(u"10.8.0.2"), 32));
    EXPECT_FALSE(Ip(u"10.8.0.3").IsInSubnet(Ip(u"10.8.0.2"), 32));
    // 33 is more bits than an IPv4 address has, so even the same address is refused.
    EXPECT_FALSE(Ip(u"10.8.0.2").IsInSubnet(Ip(u"10.8.0.2"), 33));
    EXPECT_FALSE(Ip(u"::1").IsInSubnet(Ip(u"::1"), 8));
}

}  // namespace
