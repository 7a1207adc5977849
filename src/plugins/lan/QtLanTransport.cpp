/*
 * Makes the Qt-backed server, client and datagram socket, and lists the machine's IPv4 addresses.
 * Each factory call gives a new object that the caller owns; nothing of it is kept here. The log
 * writers are not tied to one transport object: they go straight to LanLog.
 */
#include "plugins/lan/QtLanTransport.h"

#include <QNetworkInterface>

#include "plugins/lan/LanLog.h"
#include "plugins/lan/QtAddress.h"
#include "plugins/lan/QtDatagramSocket.h"
#include "plugins/lan/QtLanClient.h"
#include "plugins/lan/QtLanServer.h"

namespace Zelvat {

void QtLanTransport::SetLogWriter(LogWriter writer, LimitedLogWriter limitedWriter) {
    LanLog::SetWriter(writer, limitedWriter);
}

std::unique_ptr<LanServer> QtLanTransport::CreateServer(const NetworkSettings& settings) {
    return std::make_unique<QtLanServer>(settings);
}

std::unique_ptr<LanClient> QtLanTransport::CreateClient() {
    return std::make_unique<QtLanClient>();
}

std::unique_ptr<DatagramSocket> QtLanTransport::CreateDatagramSocket() {
    return std::make_unique<QtDatagramSocket>();
}

QList<InterfaceAddress> QtLanTransport::InterfaceAddresses() {
    QList<InterfaceAddress> addresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            // One entry per IPv4 address, not per interface: an interface with two IPv4 addresses
            // and one IPv6 gives two, sharing flags and name.
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            // Interfaces that are down or loopback are listed too, so the caller must filter by
            // the flags.
            addresses.append({QtAddress::FromQt(entry.ip()), entry.prefixLength(),
                              flags.testFlag(QNetworkInterface::IsUp),
                              flags.testFlag(QNetworkInterface::IsLoopBack),
                              flags.testFlag(QNetworkInterface::CanBroadcast),
                              entry.broadcast().isNull() ? IpAddress() : QtAddress::FromQt(entry.broadcast()),
                              interface.name()});
        }
    }
    return addresses;
}

}  // namespace Zelvat
