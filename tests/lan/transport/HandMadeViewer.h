#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpSocket>

namespace Zelvat {

// Connects `socket` to the host's port on loopback and, once connected, asks for a WebSocket by hand:
// what it does after the handshake (read nothing, read and never answer) is the test's.
inline void OpenByHand(QTcpSocket& socket, quint16 port) {
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&socket] {
        socket.write(
            "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    });
    socket.connectToHost(QHostAddress::LocalHost, port);
}

}  // namespace Zelvat
