/*
 * Converts between the transport's IpAddress and Qt's QHostAddress, folding IPv4-mapped IPv6
 * addresses into plain IPv4.
 */
#include "plugins/lan/QtAddress.h"

namespace Zelvat::QtAddress {

QHostAddress ToQt(const IpAddress& address) {
    if (address.IsAny())
        return QHostAddress(QHostAddress::Any);
    if (address.IsIPv4())
        return QHostAddress(address.ToIPv4());
    return QHostAddress(address.ToString());
}

IpAddress FromQt(const QHostAddress& address) {
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    if (isIPv4)
        return IpAddress::FromIPv4(ipv4);
    // Text that does not parse gives a default IpAddress, not an error.
    return IpAddress::FromText(address.toString()).value_or(IpAddress());
}

QString Text(const QHostAddress& address) {
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : address.toString();
}

}  // namespace Zelvat::QtAddress
