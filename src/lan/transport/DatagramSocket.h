#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "lan/transport/IpAddress.h"

namespace Zelvat {

// A UDP socket for the discovery service (the LAN module's, or the system's own that a viewer listens on):
// it sends to broadcast addresses, or listens on a port that other listeners on the machine share.
class DatagramSocket {
public:
    struct Datagram {
        QByteArray data;
        // The sender's address in text form, an IPv4 one as IPv4.
        QString sender;
    };

    virtual ~DatagramSocket() = default;

    // Listens on every IPv4 address; false, with why in ErrorString, when the port cannot be had.
    [[nodiscard]] virtual bool BindShared(quint16 port) = 0;
    // False, with why in ErrorString, when the datagram cannot be sent.
    [[nodiscard]] virtual bool Send(const QByteArray& datagram, const IpAddress& address, quint16 port) = 0;
    virtual QString ErrorString() const = 0;
    virtual bool HasPendingDatagram() const = 0;
    // The next datagram, cut to `maxBytes`.
    virtual Datagram Receive(qint64 maxBytes) = 0;

    // Called when datagrams wait to be received.
    std::function<void()> onReadyRead;
};

}  // namespace Zelvat
