/*
 * Carries datagrams over a QUdpSocket, translating addresses through QtAddress and passing
 * readyRead on to the onReadyRead callback.
 */
#include "plugins/lan/QtDatagramSocket.h"

#include <QNetworkDatagram>

#include "plugins/lan/QtAddress.h"

namespace Zelvat {

QtDatagramSocket::QtDatagramSocket() {
    QObject::connect(&_socket, &QUdpSocket::readyRead, &_socket, [this] {
        if (onReadyRead)
            onReadyRead();
    });
}

bool QtDatagramSocket::BindShared(quint16 port) {
    // Sharing lets several sockets on one machine bind the same port.
    return _socket.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
}

bool QtDatagramSocket::Send(const QByteArray& datagram, const IpAddress& address, quint16 port) {
    return _socket.writeDatagram(datagram, QtAddress::ToQt(address), port) >= 0;
}

DatagramSocket::Datagram QtDatagramSocket::Receive(qint64 maxBytes) {
    // A datagram longer than maxBytes is cut, and the rest of it is lost.
    const QNetworkDatagram datagram = _socket.receiveDatagram(maxBytes);
    return {datagram.data(), QtAddress::Text(datagram.senderAddress())};
}

}  // namespace Zelvat
