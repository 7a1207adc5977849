#include "plugins/lan/QtLanClient.h"

#include <QUrl>
#include <QWebSocket>
#include <QtEndian>
#include <cmath>

#include "plugins/lan/LanLog.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

QtLanClient::QtLanClient() {
    _connectTimer.setSingleShot(true);
    QObject::connect(&_connectTimer, &QTimer::timeout, this, [this] { Lost(u"no connection in time"_s); });
}

QtLanClient::~QtLanClient() {
    Close();
}

void QtLanClient::Connect(const QString& address, quint16 port, double timeoutSeconds) {
    Close();
    _peer = address + u':' + QString::number(port);
    _socket = std::make_unique<QWebSocket>();
    _socket->setMaxAllowedIncomingFrameSize(MaxMessageBytes);
    _socket->setMaxAllowedIncomingMessageSize(MaxMessageBytes);
    QWebSocket* socket = _socket.get();
    QObject::connect(socket, &QWebSocket::connected, this, [this] {
        _connectTimer.stop();
        if (onConnected)
            onConnected();
    });
    QObject::connect(socket, &QWebSocket::disconnected, this, [this] { Lost(u"disconnected"_s); });
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                     [this, socket] {
                         if (socket->state() != QAbstractSocket::ConnectedState)
                             Lost(socket->errorString());
                     });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, &QtLanClient::Received);
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, [this] {
        LanLog::Write(LogLevel::Warning, u"Dropped a text message from the host at "_s + _peer);
    });
    QUrl url;
    url.setScheme(u"ws"_s);
    url.setHost(address);
    url.setPort(port);
    url.setPath(u"/"_s);
    _connectTimer.start(static_cast<int>(std::lround(timeoutSeconds * 1000.0)));
    socket->open(url);
}

void QtLanClient::Close() {
    _connectTimer.stop();
    if (_socket == nullptr)
        return;
    // Released first: a signal raised while closing reports nothing.
    QWebSocket* socket = _socket.release();
    QObject::disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}

bool QtLanClient::IsConnected() const {
    return _socket != nullptr && _socket->state() == QAbstractSocket::ConnectedState;
}

void QtLanClient::Received(const QByteArray& message) {
    if (message.size() < 2) {
        LanLog::Write(LogLevel::Warning,
                      u"Dropped a message of %1 bytes from the host at %2"_s.arg(message.size()).arg(_peer));
        return;
    }
    const auto code = static_cast<qint16>(qFromLittleEndian<quint16>(message.constData()));
    if (onMessage)
        onMessage(code, message.sliced(2));
}

void QtLanClient::Lost(const QString& reason) {
    if (_socket == nullptr)
        return;
    LanLog::Write(LogLevel::Information,
                  u"The connection to the host at %1 is gone: %2"_s.arg(_peer, reason));
    Close();
    if (onLost)
        onLost();
}

}  // namespace Zelvat
