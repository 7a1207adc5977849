#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <optional>

namespace Zelvat {

// The address that players' phones open to follow the clock: http://<the host's LAN IPv4 address>:4567/.
class JoinAddress {
public:
    // One IPv4 address of a network interface, as the system reports it.
    struct Candidate {
        QHostAddress ip;
        int prefixLength = 0;
        bool up = false;
        bool loopback = false;
        bool canBroadcast = false;
    };

    // The host's address for the page: the address the host listens on when it listens on one alone (in
    // tests, loopback); else the address of the network the advertisement is sent to when one broadcast
    // address is set; else the first up, non-loopback IPv4 address that advertisements go out from. None
    // when the host has no such address.
    static std::optional<QHostAddress> Pick(const QList<Candidate>& candidates,
                                            const QHostAddress& listenAddress,
                                            const std::optional<QHostAddress>& broadcastAddress);

    // The system's IPv4 addresses, in the order of its interfaces.
    static QList<Candidate> SystemCandidates();

    // "http://192.168.1.20:4567/".
    static QString PageUrl(const QHostAddress& address, quint16 port);

    // The page's address on this host now, by the transport's settings (the listening and broadcast
    // addresses); empty when the host has no network to share the clock on.
    static QString Current();
};

}  // namespace Zelvat
