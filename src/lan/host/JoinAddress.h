#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "lan/transport/InterfaceAddress.h"
#include "lan/transport/IpAddress.h"

namespace Zelvat {

// The address that players' phones open to follow the clock: http://<the host's LAN IPv4 address>:4567/.
class JoinAddress {
public:
    // The host's address for the page: the address the host listens on when it listens on one alone (in
    // tests, loopback); else the address of the network the advertisement is sent to when one broadcast
    // address is set; else the first up, non-loopback IPv4 address that advertisements go out from. None
    // when the host has no such address.
    static std::optional<IpAddress> Pick(const QList<InterfaceAddress>& candidates,
                                         const IpAddress& listenAddress,
                                         const std::optional<IpAddress>& broadcastAddress);

    // "http://192.168.1.20:4567/".
    static QString PageUrl(const IpAddress& address, quint16 port);

    // The page's address on this host now, by the system's interfaces and the transport's settings (the
    // listening and broadcast addresses); empty when the host has no network to share the clock on.
    static QString Current();
};

}  // namespace Zelvat
