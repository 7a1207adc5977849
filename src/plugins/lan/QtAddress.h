#pragma once

#include <QHostAddress>

#include "lan/transport/IpAddress.h"

namespace Zelvat::QtAddress {

// The settings' addresses as Qt's sockets take them; any is every address, IPv4 and IPv6.
QHostAddress ToQt(const IpAddress& address);
// An address Qt reports, an IPv4 one in IPv6 form (a dual-stack socket's) as IPv4.
IpAddress FromQt(const QHostAddress& address);
// Its text as the log and the list of hosts show it, an IPv4 one in IPv6 form as IPv4.
QString Text(const QHostAddress& address);

}  // namespace Zelvat::QtAddress
