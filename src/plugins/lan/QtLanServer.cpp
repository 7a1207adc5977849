#include "plugins/lan/QtLanServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QtEndian>
#include <cmath>
#include <memory>

#include "lan/transport/RequestHead.h"
#include "plugins/lan/LanLog.h"
#include "plugins/lan/QtAddress.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
constexpr const char* RefusedProperty = "zelvatRefused";

QString PeerText(const QHostAddress& address, quint16 port) {
    return address.toString() + u':' + QString::number(port);
}

bool IsWebSocketUpgrade(const QHttpServerRequest& request) {
    return request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
}

SharingProblem ProblemOf(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::AddressInUseError:
            return SharingProblem::PortInUse;
        case QAbstractSocket::SocketAccessError:
            return SharingProblem::PortRefused;
        case QAbstractSocket::SocketAddressNotAvailableError:
            return SharingProblem::AddressNotHere;
        default:
            return SharingProblem::CannotListen;
    }
}

HttpResponse NotFound(const HttpRequest& request) {
    (void)request;
    return {404, {{"Content-Length", "0"}, {"Connection", "close"}}, {}, false};
}

QByteArray MethodName(const QHttpServerRequest& request) {
    switch (request.method()) {
        case QHttpServerRequest::Method::Get:
            return "GET";
        case QHttpServerRequest::Method::Head:
            return "HEAD";
        default:
            // Every other method gets the same answer.
            return "OTHER";
    }
}

HttpRequest RequestLine(const QHttpServerRequest& request) {
    HttpRequest line{MethodName(request), request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority),
                     0};
    for (const auto& [name, value] : request.headers())
        line.headerBytes += name.size() + value.size() + 4;  // ": " and the line break
    return line;
}
}  // namespace

// Accepts a connection only while the server has room for it; every accepted socket is watched from
// its first byte.
class LanTcpListener : public QTcpServer {
public:
    explicit LanTcpListener(QtLanServer* server) : QTcpServer(server), _server(server) {}

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        if (!_server->Admit(socket->peerAddress())) {
            socket->abort();
            delete socket;
            return;
        }
        // A request that does not end is not read without end: the time-out drops it.
        socket->setReadBufferSize(64 * 1024);
        // A running state goes out at once, not held back to be joined with the next one.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        _server->Track(socket);
        // Before Qt's server hears of it, so that the screen reads first.
        _server->Screen(socket);
        addPendingConnection(socket);
    }

private:
    QtLanServer* _server;
};

QtLanServer::QtLanServer(const NetworkSettings& settings) : _settings(settings), _httpHandler(&NotFound) {
    QObject::connect(this, &QAbstractHttpServer::newWebSocketConnection, this,
                     &QtLanServer::AcceptWebSockets);
    _sweepTimer.setInterval(250);
    QObject::connect(&_sweepTimer, &QTimer::timeout, this, &QtLanServer::Sweep);
    _heartbeatTimer.setInterval(static_cast<int>(std::lround(_settings.heartbeatIntervalSeconds * 1000.0)));
    QObject::connect(&_heartbeatTimer, &QTimer::timeout, this, &QtLanServer::Heartbeat);
}

QtLanServer::~QtLanServer() {
    Shutdown();
}

ListenResult QtLanServer::Listen(const IpAddress& listenAddress, quint16 port) {
    const QHostAddress address = QtAddress::ToQt(listenAddress);
    auto* listener = new LanTcpListener(this);
    listener->setListenBacklogSize(_settings.connectionLimit);
    listener->setMaxPendingConnections(_settings.connectionLimit);
    if (!listener->listen(address, port)) {
        LanLog::Write(LogLevel::Warning,
                      u"Cannot serve on %1: %2"_s.arg(PeerText(address, port), listener->errorString()));
        const SharingProblem problem = ProblemOf(listener->serverError());
        delete listener;
        return {problem};
    }
    _listener = listener;
    bind(listener);
    return {};
}

quint16 QtLanServer::Port() const {
    return _listener != nullptr ? _listener->serverPort() : 0;
}

void QtLanServer::SetHttpHandler(HttpHandler handler) {
    _httpHandler = handler ? std::move(handler) : HttpHandler(&NotFound);
}

void QtLanServer::Shutdown() {
    _sweepTimer.stop();
    _heartbeatTimer.stop();
    _answerDue.clear();
    _pages.clear();
    const QList<quint64> directors = _directors.keys();
    for (const quint64 director : directors)
        CloseDirector(director);
    const QList<QWebSocket*> viewers = std::exchange(_viewers, {});
    for (QWebSocket* viewer : viewers) {
        QObject::disconnect(viewer, nullptr, this, nullptr);
        viewer->close(QWebSocketProtocol::CloseCodeGoingAway);
        viewer->deleteLater();
    }
    for (const Pending& pending : std::as_const(_pending)) {
        if (!pending.socket.isNull())
            pending.socket->abort();
    }
    _pending.clear();
    if (_listener != nullptr) {
        _listener->close();
        _listener->deleteLater();
        _listener = nullptr;
    }
}

int QtLanServer::ConnectionCount() {
    Sweep();
    return static_cast<int>(_pending.size() + _viewers.size() + _directors.size());
}

bool QtLanServer::Admit(const QHostAddress& peer) {
    if (ConnectionCount() < _settings.connectionLimit) {
        if (ConnectionsFrom(peer) < _settings.connectionsPerAddress)
            return true;
        LanLog::Write(
            "refused connection", LogLevel::Warning,
            u"Refused a connection from %1: the limit of %2 connections from one address is reached"_s
                .arg(peer.toString())
                .arg(_settings.connectionsPerAddress));
        return false;
    }
    LanLog::Write(
        "refused connection", LogLevel::Warning,
        u"Refused a connection from %1: the limit of %2 connections is reached"_s.arg(peer.toString())
            .arg(_settings.connectionLimit));
    return false;
}

int QtLanServer::ConnectionsFrom(const QHostAddress& peer) const {
    const auto same = [&peer](const QHostAddress& address) {
        return address.isEqual(peer, QHostAddress::TolerantConversion);
    };
    int count = 0;
    for (const Pending& pending : _pending) {
        if (!pending.socket.isNull() && same(pending.socket->peerAddress()))
            ++count;
    }
    for (const QWebSocket* viewer : _viewers) {
        if (same(viewer->peerAddress()))
            ++count;
    }
    return count;
}

void QtLanServer::KeepUnsentWithinBudget() {
    while (true) {
        qint64 unsent = 0;
        QWebSocket* most = nullptr;
        for (QWebSocket* viewer : std::as_const(_viewers)) {
            unsent += viewer->bytesToWrite();
            if (most == nullptr || viewer->bytesToWrite() > most->bytesToWrite())
                most = viewer;
        }
        if (unsent <= _settings.unsentBudgetBytes || most == nullptr)
            return;
        DropViewer(most, u"the viewers together leave too much unsent"_s);
    }
}

void QtLanServer::Track(QTcpSocket* socket) {
    const auto timeout = static_cast<qint64>(std::llround(_settings.handshakeTimeoutSeconds * 1000.0));
    _pending.append({socket, QDeadlineTimer(timeout)});
    // The sweep runs only while a connection waits for its time-out, so a host whose viewers are all
    // connected sleeps between seconds of its clock.
    if (!_sweepTimer.isActive())
        _sweepTimer.start();
}

void QtLanServer::Screen(QTcpSocket* socket) {
    // Its own connection, left once the request passes: Qt's server listens to the same signal.
    auto screening = std::make_shared<QMetaObject::Connection>();
    *screening = QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, screening] {
        if (ScreenRequest(socket))
            QObject::disconnect(*screening);
    });
}

bool QtLanServer::ScreenRequest(QTcpSocket* socket) {
    if (socket->property(RefusedProperty).toBool()) {
        socket->readAll();
        return false;
    }
    const RequestHead::Verdict verdict =
        RequestHead::Judge(socket->peek(RequestHead::MaxBytes + 1), {u"/", PagePath, DirectorPath});
    if (verdict.kind == RequestHead::Verdict::Kind::Refused)
        RefuseRequest(socket, verdict.status, verdict.reason);
    return verdict.kind == RequestHead::Verdict::Kind::Accepted;
}

void QtLanServer::RefuseRequest(QTcpSocket* socket, int status, const QByteArray& reason) {
    LanLog::Write("refused request", LogLevel::Warning,
                  u"Answered %1 to %2: %3"_s.arg(status).arg(
                      PeerText(socket->peerAddress(), socket->peerPort()), QString::fromLatin1(reason)));
    socket->setProperty(RefusedProperty, true);
    socket->readAll();
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                  "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
}

void QtLanServer::Sweep() {
    for (qsizetype index = _pending.size(); index-- > 0;) {
        QTcpSocket* socket = _pending.at(index).socket;
        if (socket == nullptr || socket->state() == QAbstractSocket::UnconnectedState) {
            _pending.removeAt(index);
        } else if (_pending.at(index).deadline.hasExpired()) {
            const QString peer = PeerText(socket->peerAddress(), socket->peerPort());
            // A browser keeps its connection open after the page; its time is up as for everyone.
            if (_pending.at(index).servedHttp)
                LanLog::Write("closed HTTP connection", LogLevel::Information,
                              u"Closed the HTTP connection from %1 at the end of its time"_s.arg(peer));
            else
                LanLog::Write(
                    "handshake time-out", LogLevel::Warning,
                    u"Dropped the connection from %1: no WebSocket within the handshake time-out"_s.arg(
                        peer));
            _pending.removeAt(index);
            socket->abort();
            socket->deleteLater();
        }
    }
    if (_pending.isEmpty())
        _sweepTimer.stop();
}

bool QtLanServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // Taken without an answer: the HTTP server of Qt 6.4 asks here first and then hands the connection on
    // as a WebSocket, which answers the handshake itself.
    if (IsWebSocketUpgrade(request))
        return true;
    for (Pending& pending : _pending) {
        if (pending.socket == socket)
            pending.servedHttp = true;
    }
    HttpResponse response;
    try {
        response = _httpHandler(RequestLine(request));
    } catch (const std::exception& error) {
        LanLog::Write("HTTP handler failure", LogLevel::Error,
                      u"The HTTP handler failed: "_s + QString::fromUtf8(error.what()));
        response = {500, {{"Content-Length", "0"}, {"Connection", "close"}}, {}, false};
    }
    Answer(request, socket, response);
    return true;
}

void QtLanServer::Answer(const QHttpServerRequest& request, QTcpSocket* socket,
                         const HttpResponse& response) {
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
    for (const auto& [name, value] : response.headers)
        responder.writeHeader(name, value);
    responder.writeBody(response.headersOnly ? QByteArray() : response.body);
    // Closing at once gives the connection's place under the limit back to the viewers.
    socket->disconnectFromHost();
}

void QtLanServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    if (IsWebSocketUpgrade(request))
        return;
    Answer(request, socket, NotFound(RequestLine(request)));
}

void QtLanServer::AcceptWebSockets() {
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> viewer = nextPendingWebSocketConnection();
        if (viewer != nullptr)
            AddViewer(viewer.release());
    }
}

void QtLanServer::AddViewer(QWebSocket* viewer) {
    viewer->setParent(this);
    // Its connection is a viewer's now: no longer waiting for the handshake, still counted.
    _pending.removeIf([viewer](const Pending& pending) {
        return pending.socket.isNull() || (pending.socket->peerPort() == viewer->peerPort() &&
                                           pending.socket->peerAddress() == viewer->peerAddress());
    });
    if (viewer->requestUrl().path() == DirectorPath) {
        AddDirector(viewer);
        return;
    }
    viewer->setMaxAllowedIncomingFrameSize(MaxIncomingBytes);
    viewer->setMaxAllowedIncomingMessageSize(MaxIncomingBytes);
    QObject::connect(viewer, &QWebSocket::textMessageReceived, this,
                     [this, viewer] { DropViewer(viewer, u"it sent a message"_s); });
    QObject::connect(viewer, &QWebSocket::binaryMessageReceived, this,
                     [this, viewer] { DropViewer(viewer, u"it sent a message"_s); });
    QObject::connect(viewer, &QWebSocket::disconnected, this, [this, viewer] { RemoveViewer(viewer); });
    _viewers.append(viewer);
    // Told by the path alone (a query is no part of it); the viewer app asks for "/".
    if (viewer->requestUrl().path() == PagePath)
        _pages.append(viewer);
    LanLog::Write("viewer connected", LogLevel::Information,
                  u"A viewer connected from "_s + PeerText(viewer->peerAddress(), viewer->peerPort()));
    const auto silence = static_cast<qint64>(std::llround(_settings.silenceTimeoutSeconds * 1000.0));
    _answerDue.insert(viewer, QDeadlineTimer(silence));
    QObject::connect(viewer, &QWebSocket::pong, this,
                     [this, viewer, silence] { _answerDue.insert(viewer, QDeadlineTimer(silence)); });
    KeepTheHeartbeat();
    if (onViewerConnected)
        Welcome(viewer);
}

// What a join sends (the tournament, the running state) is for the newcomer alone: the viewers before it
// hold the same already, and a thousand joins would otherwise send a million messages.
void QtLanServer::Welcome(QWebSocket* viewer) {
    _welcomed = viewer;
    onViewerConnected();
    _welcomed = nullptr;
}

QList<QWebSocket*> QtLanServer::Audience(const QList<QWebSocket*>& viewers) const {
    if (_welcomed.isNull())
        return viewers;
    return viewers.contains(_welcomed.data()) ? QList<QWebSocket*>{_welcomed.data()} : QList<QWebSocket*>{};
}

void QtLanServer::DropViewer(QWebSocket* viewer, const QString& reason) {
    if (!_viewers.contains(viewer))
        return;
    LanLog::Write(
        "dropped viewer", LogLevel::Warning,
        u"Dropped the viewer at %1: %2"_s.arg(PeerText(viewer->peerAddress(), viewer->peerPort()), reason));
    RemoveViewer(viewer);
    viewer->abort();
}

void QtLanServer::RemoveViewer(QWebSocket* viewer) {
    _pages.removeOne(viewer);
    _answerDue.remove(viewer);
    if (_viewers.removeOne(viewer)) {
        QObject::disconnect(viewer, nullptr, this, nullptr);
        viewer->deleteLater();
    }
    KeepTheHeartbeat();
}

void QtLanServer::KeepTheHeartbeat() {
    if (_viewers.isEmpty())
        _heartbeatTimer.stop();
    else if (!_heartbeatTimer.isActive())
        _heartbeatTimer.start();
}

void QtLanServer::Heartbeat() {
    const QList<QWebSocket*> viewers = _viewers;
    for (QWebSocket* viewer : viewers) {
        if (_answerDue.value(viewer).hasExpired())
            DropViewer(viewer, u"it answers no ping"_s);
        else
            viewer->ping();
    }
    static const QByteArray pageHeartbeat = [] {
        QByteArray message(2, '\0');
        qToLittleEndian<quint16>(PageHeartbeatCode, message.data());
        return message + QByteArrayLiteral("{}");
    }();
    Send(_pages, pageHeartbeat);
}

namespace {
QString AddressText(const QHostAddress& address) {
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    if (isIpv4)
        return QHostAddress(ipv4).toString();
    return u'[' + address.toString() + u']';
}
}  // namespace

// A director's remote talks back, so it is no viewer: its messages go to the director calls, and the
// viewers' messages never reach it.
void QtLanServer::AddDirector(QWebSocket* director) {
    const quint64 connection = ++_lastDirector;
    _directors.insert(connection, director);
    director->setMaxAllowedIncomingFrameSize(MaxDirectorMessageBytes);
    director->setMaxAllowedIncomingMessageSize(MaxDirectorMessageBytes);
    QObject::connect(director, &QWebSocket::binaryMessageReceived, this,
                     [this, connection](const QByteArray& message) {
                         if (_directorCalls.received)
                             _directorCalls.received(connection, message);
                     });
    QObject::connect(director, &QWebSocket::textMessageReceived, this, [this, connection] {
        LanLog::Write(LogLevel::Warning, u"Closed a director connection: it sent text"_s);
        CloseDirector(connection);
    });
    QObject::connect(director, &QWebSocket::disconnected, this,
                     [this, connection] { RemoveDirector(connection); });
    const QString address = AddressText(director->peerAddress());
    LanLog::Write(LogLevel::Information, u"A director connection from "_s + address);
    const QByteArray ownOrigin = "http://" + AddressText(director->localAddress()).toLatin1() + ':' +
                                 QByteArray::number(director->localPort());
    if (_directorCalls.opened)
        _directorCalls.opened(connection, address, director->origin().toUtf8(), ownOrigin);
}

void QtLanServer::SendToDirector(quint64 connection, const QByteArray& message) {
    if (QWebSocket* director = _directors.value(connection)) {
        director->sendBinaryMessage(message);
        director->flush();
        if (director->bytesToWrite() > MaxUnsentBytes)
            CloseDirector(connection);
    }
}

void QtLanServer::CloseDirector(quint64 connection) {
    QWebSocket* director = _directors.value(connection);
    if (director == nullptr)
        return;
    director->flush();
    director->close(QWebSocketProtocol::CloseCodePolicyViolated);
    RemoveDirector(connection);
}

void QtLanServer::RemoveDirector(quint64 connection) {
    QWebSocket* director = _directors.take(connection);
    if (director == nullptr)
        return;
    QObject::disconnect(director, nullptr, this, nullptr);
    director->deleteLater();
    if (_directorCalls.closed)
        _directorCalls.closed(connection);
}

void QtLanServer::SendToAll(const QByteArray& message) {
    Send(Audience(_viewers), message);
    KeepUnsentWithinBudget();
}

void QtLanServer::SendToPages(const QByteArray& message) {
    Send(Audience(_pages), message);
    KeepUnsentWithinBudget();
}

// The list is a copy: a viewer dropped on the way leaves the server's lists.
void QtLanServer::Send(QList<QWebSocket*> viewers, const QByteArray& message) {
    for (QWebSocket* viewer : viewers) {
        viewer->sendBinaryMessage(message);
        // Written now rather than on the next turn of the event loop: the viewers see the clock sooner.
        viewer->flush();
        if (viewer->bytesToWrite() > MaxUnsentBytes)
            DropViewer(viewer, u"it does not read what is sent"_s);
    }
}

}  // namespace Zelvat
