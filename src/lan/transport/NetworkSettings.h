#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "lan/transport/IpAddress.h"

namespace Zelvat {

// The settings of the LAN transport and of the discovery service, read from the environment each time a
// service starts (the README lists the variables). A value that does not read is logged and its default
// used. Host and viewer must agree on the discovery port, key and version.
struct NetworkSettings {
    static constexpr quint16 DefaultDiscoveryPort = 47777;
    static constexpr quint32 DefaultDiscoveryKey = 0x5A454C56;  // "ZELV"
    static constexpr quint16 DefaultDiscoveryVersion = 1;

    quint16 discoveryPort = DefaultDiscoveryPort;
    quint32 discoveryKey = DefaultDiscoveryKey;
    quint16 discoveryVersion = DefaultDiscoveryVersion;
    double discoveryIntervalSeconds = 1.0;
    // A host not heard for this long leaves a viewer's list.
    double advertisementExpirySeconds = 5.0;
    // None: the broadcast address of every IPv4 interface that is up.
    std::optional<IpAddress> broadcastAddress;
    // Any: every address, IPv4 and IPv6.
    IpAddress listenAddress;
    int connectionLimit = 256;
    // Of those, the most from one address: one device cannot lock the others out.
    int connectionsPerAddress = 16;
    // What all the viewers together may leave unsent before the one with most is dropped.
    qint64 unsentBudgetBytes = 16 * 1024 * 1024;
    // How long a connection may take to become a WebSocket (host) or to connect (viewer).
    double handshakeTimeoutSeconds = 10.0;
    // The host pings every viewer this often; a viewer that hears nothing from its host for the silence
    // time takes the connection for lost (a dropped link says nothing for minutes otherwise).
    double heartbeatIntervalSeconds = 2.0;
    double silenceTimeoutSeconds = 6.0;
    // The host writes to its viewers from up to this many threads, one more for each `viewersPerWriter`
    // viewers: each thread writes a publication to its viewers one after the other, so the last viewer
    // hears it sooner the more threads share them. By default, all the cores but two (at least one).
    int viewerWriters = DefaultViewerWriters();
    int viewersPerWriter = 50;

    static int DefaultViewerWriters();

    static NetworkSettings FromEnvironment();
};

}  // namespace Zelvat
