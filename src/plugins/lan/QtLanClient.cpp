/*
 * Keeps one WebSocket connection to a host and reports its start, messages and end through
 * callbacks. Connect replaces any earlier socket, and three timers watch the new one: for
 * connecting, for pings and for silence. Whatever arrives goes through Heard, which pushes the
 * ping and the silence back. Each way a connection can fail ends in Lost, which closes first and
 * then calls onLost once.
 */
#include "plugins/lan/QtLanClient.h"

#include <QLocale>
#include <QTcpSocket>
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
    _silenceTimer.setSingleShot(true);
    QObject::connect(&_silenceTimer, &QTimer::timeout, this, [this] {
        Lost(u"nothing heard for %1 s"_s.arg(QLocale::c().toString(silenceSeconds)));
    });
    QObject::connect(&_pingTimer, &QTimer::timeout, this, [this] {
        if (_socket != nullptr)
            _socket->ping();
    });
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
    QObject::connect(socket, &QWebSocket::connected, this, [this, socket] {
        _connectTimer.stop();
        WatchTheLink(socket);
        StartHeartbeat();
        if (onConnected)
            onConnected();
    });
    QObject::connect(socket, &QWebSocket::disconnected, this, [this] { Lost(u"disconnected"_s); });
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                     [this, socket] {
                         // An error on an open connection is left to the disconnected signal,
                         // which brings its own reason.
                         if (socket->state() != QAbstractSocket::ConnectedState)
                             Lost(socket->errorString());
                     });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, &QtLanClient::Received);
    QObject::connect(socket, &QWebSocket::pong, this, &QtLanClient::Heard);
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, [this] {
        LanLog::Write("text message", LogLevel::Warning,
                      u"Dropped a text message from the host at "_s + _peer);
    });
    QUrl url;
    url.setScheme(u"ws"_s);
    url.setHost(address);
    url.setPort(port);
    url.setPath(u"/"_s);
    _connectTimer.start(static_cast<int>(std::lround(timeoutSeconds * 1000.0)));
    socket->open(url);
}

void QtLanClient::StartHeartbeat() {
    if (pingSeconds > 0.0)
        _pingTimer.start(static_cast<int>(std::lround(pingSeconds * 1000.0)));
    // Called after the ping timer has started, so that the silence is counted from the moment of
    // connecting, even if the host never sends.
    Heard();
}

// The host's pings are answered inside the WebSocket and raise no signal; the bytes that carry them
// arrive on its socket, which tells that the host is there.
void QtLanClient::WatchTheLink(QWebSocket* socket) {
    if (auto* link = socket->findChild<QTcpSocket*>())
        QObject::connect(link, &QTcpSocket::readyRead, this, &QtLanClient::Heard);
}

void QtLanClient::Heard() {
    if (silenceSeconds > 0.0 && _socket != nullptr)
        _silenceTimer.start(static_cast<int>(std::lround(silenceSeconds * 1000.0)));
    // A host that is heard from needs no asking: the viewer pings after a ping interval of silence only.
    if (_pingTimer.isActive())
        _pingTimer.start();
}

void QtLanClient::Close() {
    _connectTimer.stop();
    _pingTimer.stop();
    _silenceTimer.stop();
    if (_socket == nullptr)
        return;
    // Released first: a signal raised while closing reports nothing.
    QWebSocket* socket = _socket.release();
    // Without this, abort could raise disconnected and come back into Lost.
    QObject::disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    // Not deleted at once, because Close may run inside one of this socket's own signals.
    socket->deleteLater();
}

bool QtLanClient::IsConnected() const {
    return _socket != nullptr && _socket->state() == QAbstractSocket::ConnectedState;
}

void QtLanClient::Received(const QByteArray& message) {
    Heard();
    // The first two bytes are the code, so a message of exactly two is valid and has an empty
    // body.
    if (message.size() < 2) {
        LanLog::Write("short message", LogLevel::Warning,
                      u"Dropped a message of %1 bytes from the host at %2"_s.arg(message.size()).arg(_peer));
        return;
    }
    // Little-endian: the bytes 05 00 7B 7D give code 5 and the body "{}".
    const auto code = static_cast<qint16>(qFromLittleEndian<quint16>(message.constData()));
    if (onMessage)
        onMessage(code, message.sliced(2));
}

void QtLanClient::Lost(const QString& reason) {
    // A second signal about the same loss finds no socket and ends here.
    if (_socket == nullptr)
        return;
    LanLog::Write(LogLevel::Information,
                  u"The connection to the host at %1 is gone: %2"_s.arg(_peer, reason));
    Close();
    // Last, when the old socket is already let go, so the callback may call Connect again.
    if (onLost)
        onLost();
}

}  // namespace Zelvat
