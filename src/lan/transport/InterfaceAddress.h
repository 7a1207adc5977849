#pragma once

#include <QString>

#include "lan/transport/IpAddress.h"

namespace Zelvat {

// One IPv4 address of a network interface, as the system reports it.
struct InterfaceAddress {
    IpAddress ip;
    int prefixLength = 0;
    bool up = false;
    bool loopback = false;
    bool canBroadcast = false;
    // Any when the interface has none.
    IpAddress broadcast;
    // The interface's name ("wlan0"), and what the system says of it beyond its flags (InterfaceFacts):
    // a virtual interface (a container's bridge, a virtual machine's network) is one phones rarely reach;
    // the one that carries the default route is the one the rest of the network reaches the host by.
    QString name{};
    bool virtualInterface = false;
    bool defaultRoute = false;
};

}  // namespace Zelvat
