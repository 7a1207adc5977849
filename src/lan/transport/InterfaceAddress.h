#pragma once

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
};

}  // namespace Zelvat
