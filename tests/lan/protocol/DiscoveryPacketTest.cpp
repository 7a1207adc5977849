/*
 * Checks the binary frame around an advertisement's text: a six-byte header of key and version,
 * then UTF-16. Write returns nothing for a text that is too long, and Read returns nothing unless
 * header and length both fit.
 */
#include <gtest/gtest.h>

#include "lan/protocol/DiscoveryPacket.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
constexpr quint32 Key = 0x5A454C56;
constexpr quint16 Version = 1;
}  // namespace

TEST(DiscoveryPacket, HeaderThenTheTextAsUtf16LeastSignificantByteFirst) {
    const std::optional<QByteArray> packet = DiscoveryPacket::Write(Key, Version, u"{é}"_s);
    ASSERT_TRUE(packet.has_value());
    // Key 0x5A454C56 goes out as 56 4c 45 5a, version 1 as 01 00, and é (U+00E9) as e9 00.
    EXPECT_EQ(*packet, QByteArray::fromHex("564c455a01007b00e9007d00"));
    EXPECT_EQ(DiscoveryPacket::Read(*packet, Key, Version), u"{é}"_s);
}

TEST(DiscoveryPacket, ThePayloadIsAtMost1024Bytes) {
    // 512 code units of two bytes each are exactly 1024 bytes; one more makes 1026.
    EXPECT_TRUE(DiscoveryPacket::Write(Key, Version, QString(512, u'x')).has_value());
    EXPECT_FALSE(DiscoveryPacket::Write(Key, Version, QString(513, u'x')).has_value());
}

TEST(DiscoveryPacket, DatagramsThatAreNotOursAreRefused) {
    const QByteArray ours = *DiscoveryPacket::Write(Key, Version, u"{}"_s);
    // 1026 is even, so this one can only fail for its length, whereas the extra byte on `ours`
    // leaves half a code unit.
    const QByteArray oversized = QByteArray::fromHex("564c455a0100") + QByteArray(1026, 'x');
    const QByteArray cases[] = {
        {},
        ours.first(5),
        *DiscoveryPacket::Write(Key + 1, Version, u"{}"_s),
        *DiscoveryPacket::Write(Key, Version + 1, u"{}"_s),
        ours + 'x',
        oversized,
        QByteArray("M-SEARCH * HTTP/1.1\r\n"),
    };
    for (const QByteArray& datagram : cases)
        EXPECT_FALSE(DiscoveryPacket::Read(datagram, Key, Version).has_value())
            << datagram.toHex().toStdString();
}
