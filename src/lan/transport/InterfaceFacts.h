#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include "lan/transport/InterfaceAddress.h"

namespace Zelvat {

// What the system knows of its network interfaces beyond their flags, read from Linux's /proc and /sys:
// which one carries the default route, and which are virtual. Elsewhere, or where they cannot be read,
// nothing is known and the addresses keep the system's order.
class InterfaceFacts {
public:
    // The interfaces named by a default route (destination 0.0.0.0, mask 0) in the text of
    // /proc/net/route.
    static QSet<QString> DefaultRouteInterfaces(const QByteArray& routeTable);

    // Fills in each address's facts from the system.
    static void Annotate(QList<InterfaceAddress>& addresses);
};

}  // namespace Zelvat
