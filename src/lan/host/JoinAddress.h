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
    // The host's addresses for the page, the likeliest to reach the phones first: the address the host
    // listens on when it listens on one alone (in tests, loopback); else the addresses on the network the
    // advertisement is sent to when one broadcast address is set; else the up, non-loopback IPv4
    // addresses that advertisements go out from: the one of the interface that carries the default route,
    // then those in the private ranges (192.168/16, 10/8, 172.16/12), then the others, and those of
    // virtual interfaces (a container's bridge) last. Empty when the host has no such address.
    static QList<IpAddress> Candidates(const QList<InterfaceAddress>& interfaces,
                                       const IpAddress& listenAddress,
                                       const std::optional<IpAddress>& broadcastAddress);
    // The first of them.
    static std::optional<IpAddress> Pick(const QList<InterfaceAddress>& interfaces,
                                         const IpAddress& listenAddress,
                                         const std::optional<IpAddress>& broadcastAddress);

    // "http://192.168.1.20:4567/".
    static QString PageUrl(const IpAddress& address, quint16 port);

    // The page's address on this host now, by the system's interfaces and the transport's settings (the
    // listening and broadcast addresses); empty when the host has no network to share the clock on.
    static QString Current();
    // This host's addresses for the page now, by the system's interfaces and the transport's settings, in
    // the order of Candidates.
    static QList<IpAddress> CurrentCandidates();
    // Every page address of this host now, in the order of Candidates but the address the settings pinned
    // first (PinnedJoinAddress): the join code steps through them.
    static QList<QString> CurrentAll();
};

}  // namespace Zelvat
