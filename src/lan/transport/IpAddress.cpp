/*
 * Converts addresses between numbers, text and one byte array in network order, with the family
 * deciding how many of the bytes count. The system's own parser and formatter handle the text.
 */
#include "lan/transport/IpAddress.h"

#include <arpa/inet.h>

namespace Zelvat {

IpAddress IpAddress::FromIPv4(quint32 address) {
    IpAddress ip;
    ip._family = Family::IPv4;
    // The top byte goes first: 0xC0A80114 is shifted by 24, 16, 8 and 0 into 192, 168, 1 and 20.
    for (int index = 0; index < 4; ++index)
        ip._bytes[index] = static_cast<unsigned char>(address >> (24 - 8 * index));
    return ip;
}

std::optional<IpAddress> IpAddress::FromText(QStringView text) {
    // The longest IPv6 text; anything longer is no address, and is not copied.
    if (text.isEmpty() || text.size() >= INET6_ADDRSTRLEN)
        return std::nullopt;
    const QByteArray latin1 = text.toLatin1();
    IpAddress ip;
    if (inet_pton(AF_INET, latin1.constData(), ip._bytes.data()) == 1) {
        ip._family = Family::IPv4;
        return ip;
    }
    if (inet_pton(AF_INET6, latin1.constData(), ip._bytes.data()) == 1) {
        ip._family = Family::IPv6;
        return ip;
    }
    return std::nullopt;
}

quint32 IpAddress::ToIPv4() const {
    if (!IsIPv4())
        return 0;
    quint32 address = 0;
    for (int index = 0; index < 4; ++index)
        address = (address << 8) | _bytes[index];
    return address;
}

QString IpAddress::ToString() const {
    if (IsAny())
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(IsIPv4() ? AF_INET : AF_INET6, _bytes.data(), text, sizeof text);
    return QString::fromLatin1(text);
}

bool IpAddress::IsInSubnet(const IpAddress& network, int prefixLength) const {
    if (!IsIPv4() || !network.IsIPv4() || prefixLength < 0 || prefixLength > 32)
        return false;
    const quint32 mask = prefixLength == 0 ? 0 : ~quint32(0) << (32 - prefixLength);
    return (ToIPv4() & mask) == (network.ToIPv4() & mask);
}

}  // namespace Zelvat
