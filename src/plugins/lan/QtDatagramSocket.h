/*
 * Adapts a QUdpSocket, held by value, to the DatagramSocket interface, so that its users need not
 * know Qt's socket.
 */
#pragma once

#include <QUdpSocket>

#include "lan/transport/DatagramSocket.h"

namespace Zelvat {

// The discovery's socket on Qt's UDP socket.
class QtDatagramSocket : public DatagramSocket {
public:
    QtDatagramSocket();

    [[nodiscard]] bool BindShared(quint16 port) override;
    [[nodiscard]] bool Send(const QByteArray& datagram, const IpAddress& address, quint16 port) override;
    // Tells of the socket's last failure, so read it right after a call that returned false.
    QString ErrorString() const override { return _socket.errorString(); }
    bool HasPendingDatagram() const override { return _socket.hasPendingDatagrams(); }
    Datagram Receive(qint64 maxBytes) override;

private:
    QUdpSocket _socket;
};

}  // namespace Zelvat
