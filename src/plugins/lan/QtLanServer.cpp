/*
 * Serves HTTP and WebSockets on one port and spreads messages to the viewers. An accepted socket
 * waits in _pending under a time-out while its request head is screened; a plain request is
 * answered and closed, an upgrade comes back through AcceptWebSockets. A director stays here under
 * its own id, while a viewer passes through _arriving to a ViewerWriter, which does its sending
 * from then on and reports back by signals. While _welcomed is set, Send reaches that one viewer
 * instead of all.
 */
#include "plugins/lan/QtLanServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "lan/transport/RequestHead.h"
#include "plugins/lan/LanLog.h"
#include "plugins/lan/QtAddress.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Kept as dynamic properties on the sockets themselves, so the marks vanish with them and need no
// table.
constexpr const char* RefusedProperty = "zelvatRefused";
constexpr const char* SentAMessageProperty = "zelvatSentAMessage";

QString PeerText(const QHostAddress& address, quint16 port) {
    return address.toString() + u':' + QString::number(port);
}

bool IsWebSocketUpgrade(const QHttpServerRequest& request) {
    // A missing header reads as empty and so counts as no upgrade.
    return request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
}

// Sorts the listener's error into the problems the caller can tell apart; whatever has no case of
// its own becomes CannotListen.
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

// Stands in while no handler is set, and also answers for missingHandler.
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
        // Must come before Admit, since the peer's address is known only once the socket has its
        // descriptor.
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // The newcomer is not in any list yet, so Admit counts the others alone.
        if (!_server->Admit(socket->peerAddress())) {
            socket->abort();
            delete socket;
            return;
        }
        // A request that does not end is not read without end: the time-out drops it.
        socket->setReadBufferSize(64 * 1024);
        // A running state goes out at once, not held back to be joined with the next one.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // From here on the connection counts against the limits and its time-out runs.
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
    // A connection can outlive its deadline by about this long, unless a count sweeps earlier.
    // Track starts the timer, not the constructor.
    _sweepTimer.setInterval(250);
    QObject::connect(&_sweepTimer, &QTimer::timeout, this, &QtLanServer::Sweep);
    _heartbeatTimer.setInterval(static_cast<int>(std::lround(_settings.heartbeatIntervalSeconds * 1000.0)));
    QObject::connect(&_heartbeatTimer, &QTimer::timeout, this, &QtLanServer::Heartbeat);
}

QtLanServer::~QtLanServer() {
    Shutdown();
}

// Opens the port and only then binds the listener to Qt's HTTP server. On failure the listener is
// deleted and _listener keeps its value, so Port does not report a port that was never opened.
ListenResult QtLanServer::Listen(const IpAddress& listenAddress, quint16 port) {
    const QHostAddress address = QtAddress::ToQt(listenAddress);
    auto* listener = new LanTcpListener(this);
    listener->setListenBacklogSize(_settings.connectionLimit);
    listener->setMaxPendingConnections(_settings.connectionLimit);
    if (!listener->listen(address, port)) {
        LanLog::Write(LogLevel::Warning,
                      u"Cannot serve on %1: %2"_s.arg(PeerText(address, port), listener->errorString()));
        // Read before the delete, as the error lives in the listener.
        const SharingProblem problem = ProblemOf(listener->serverError());
        delete listener;
        return {problem};
    }
    _listener = listener;
    bind(listener);
    return {};
}

quint16 QtLanServer::Port() const {
    // Asks the listener rather than remembering the request: after listening on port 0 this is the
    // port the system chose.
    return _listener != nullptr ? _listener->serverPort() : 0;
}

void QtLanServer::SetHttpHandler(HttpHandler handler) {
    // An empty handler is replaced, so handleRequest can call _httpHandler without a check.
    _httpHandler = handler ? std::move(handler) : HttpHandler(&NotFound);
}

// Ends timers, directors, viewers and pending connections before the listener. Calling it again
// does no harm, which the destructor relies on: the lists are empty by then and _listener is null.
void QtLanServer::Shutdown() {
    _sweepTimer.stop();
    _heartbeatTimer.stop();
    // A copy of the keys, because CloseDirector removes entries from _directors during the loop.
    const QList<quint64> directors = _directors.keys();
    for (const quint64 director : directors)
        CloseDirector(director);
    for (const Arriving& arriving : std::as_const(_arriving)) {
        if (arriving.socket != nullptr) {
            arriving.socket->abort();
            arriving.socket->deleteLater();
        }
        if (arriving.link != nullptr)
            arriving.link->deleteLater();
    }
    // A HandOver still queued for one of these finds no entry and returns.
    _arriving.clear();
    // Before the writers, since a viewer's entry points to its writer; a late signal about a
    // viewer then finds no entry either.
    _viewers.clear();
    // Each writer closes its viewers and ends before this returns.
    _writers.clear();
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

// Sweeps first, so that connections already closed or out of time no longer take up a place. The
// count therefore changes _pending and may log.
int QtLanServer::ConnectionCount() {
    Sweep();
    return static_cast<int>(_pending.size() + _arriving.size() + _viewers.size() + _directors.size());
}

// Decides on a connection that is not counted yet: with a limit of 10 and 9 held it is let in,
// with 10 held it is refused. The total is checked before the limit per address.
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
    for (const Arriving& arriving : _arriving) {
        if (arriving.socket != nullptr && same(arriving.socket->peerAddress()))
            ++count;
    }
    for (const Viewer& viewer : _viewers) {
        if (same(viewer.address))
            ++count;
    }
    return count;
}

// Asked by a writer that finds the budget passed: the writers' figures are read as they stand.
void QtLanServer::KeepUnsentWithinBudget() {
    // Drops the viewer with the most unsent bytes, then adds up again. With a budget of 100 and
    // viewers at 60, 50 and 20 the sum is 130; the 60 goes, 70 remain and the loop ends.
    while (true) {
        qint64 unsent = 0;
        quint64 most = 0;
        // Below zero, so that even a viewer with nothing unsent can be picked and most stays 0
        // only when there are no viewers.
        qint64 mostUnsent = -1;
        for (auto viewer = _viewers.cbegin(); viewer != _viewers.cend(); ++viewer) {
            const qint64 bytes = viewer->unsent->bytes.load();
            unsent += bytes;
            if (bytes > mostUnsent) {
                most = viewer.key();
                mostUnsent = bytes;
            }
        }
        if (unsent <= _settings.unsentBudgetBytes || most == 0)
            return;
        // Takes the viewer out of _viewers, so every round has one fewer and the loop must end.
        DropViewer(most, u"the viewers together leave too much unsent"_s);
    }
}

void QtLanServer::Track(QTcpSocket* socket) {
    // Counted from the accept and not renewed by bytes that arrive, so a slow sender gains no
    // time.
    const auto timeout = static_cast<qint64>(std::llround(_settings.handshakeTimeoutSeconds * 1000.0));
    _pending.append({socket, QDeadlineTimer(timeout)});
    // The sweep runs only while a connection waits for its time-out, so a host whose viewers are all
    // connected sleeps between seconds of its clock.
    if (!_sweepTimer.isActive())
        _sweepTimer.start();
}

// Looks at the request each time bytes arrive, until its head is accepted. The lambda has to name
// its own connection to end it, and that exists only after connect returns, hence the shared
// pointer.
void QtLanServer::Screen(QTcpSocket* socket) {
    // Its own connection, left once the request passes: Qt's server listens to the same signal.
    auto screening = std::make_shared<QMetaObject::Connection>();
    *screening = QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, screening] {
        if (ScreenRequest(socket))
            QObject::disconnect(*screening);
    });
}

bool QtLanServer::ScreenRequest(QTcpSocket* socket) {
    // Whatever a refused peer still sends is thrown away, so it is neither judged nor answered a
    // second time.
    if (socket->property(RefusedProperty).toBool()) {
        socket->readAll();
        return false;
    }
    // Peeking leaves the bytes in place for Qt's server. One byte beyond the limit is asked for,
    // so that a head that is too long differs from one that just fits.
    const RequestHead::Verdict verdict =
        RequestHead::Judge(socket->peek(RequestHead::MaxBytes + 1), {u"/", PagePath, DirectorPath});
    if (verdict.kind == RequestHead::Verdict::Kind::Refused)
        RefuseRequest(socket, verdict.status, verdict.reason);
    // False also while the verdict is still open, which keeps the screening connected for the next
    // bytes.
    return verdict.kind == RequestHead::Verdict::Kind::Accepted;
}

// Answers on the raw socket, past Qt's HTTP server. The socket stays in _pending until Sweep finds
// it disconnected, so it still counts until then.
void QtLanServer::RefuseRequest(QTcpSocket* socket, int status, const QByteArray& reason) {
    LanLog::Write("refused request", LogLevel::Warning,
                  u"Answered %1 to %2: %3"_s.arg(status).arg(
                      PeerText(socket->peerAddress(), socket->peerPort()), QString::fromLatin1(reason)));
    socket->setProperty(RefusedProperty, true);
    // Empties the buffer before Qt's server gets its turn at the same signal, so that it finds no
    // request to answer.
    socket->readAll();
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                  "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // Closes after the written answer has gone out, where abort would discard it.
    socket->disconnectFromHost();
}

// Forgets connections that have ended and drops those past their deadline. Besides the timer,
// ConnectionCount calls it, so it also runs on every accept.
void QtLanServer::Sweep() {
    // From the back, so that removing an entry does not shift the ones still to be looked at.
    for (qsizetype index = _pending.size(); index-- > 0;) {
        QTcpSocket* socket = _pending.at(index).socket;
        if (socket == nullptr || socket->state() == QAbstractSocket::UnconnectedState) {
            _pending.removeAt(index);
        } else if (_pending.at(index).deadline.hasExpired()) {
            // Taken before abort, after which the socket no longer knows its peer.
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
            // Taken off the list first, so nothing that abort sets off can meet the entry again.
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
    // Only changes what Sweep logs at the deadline: an ordinary close instead of a handshake that
    // never came.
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
        // A handler that throws costs its own request a 500 and leaves the server running.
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
    // With headersOnly the body is left out while the headers stay as the handler set them, as an
    // answer to HEAD needs.
    responder.writeBody(response.headersOnly ? QByteArray() : response.body);
    // Closing at once gives the connection's place under the limit back to the viewers.
    socket->disconnectFromHost();
}

void QtLanServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    // An upgrade gets no HTTP answer here, since extra bytes would spoil its handshake.
    if (IsWebSocketUpgrade(request))
        return;
    Answer(request, socket, NotFound(RequestLine(request)));
}

// Compares pointers without following them, so it may be asked about a socket that is already
// deleted. Returns -1 when there is no match.
qsizetype QtLanServer::IndexOfArriving(const QWebSocket* viewer) const {
    for (qsizetype index = 0; index < _arriving.size(); ++index) {
        if (_arriving.at(index).socket == viewer)
            return index;
    }
    return -1;
}

void QtLanServer::AcceptWebSockets() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> viewer = nextPendingWebSocketConnection();
        if (viewer != nullptr)
            AddViewer(viewer.release());
    }
}

void QtLanServer::AddViewer(QWebSocket* viewer) {
    // Its connection is a viewer's now: no longer waiting for the handshake, still counted.
    QTcpSocket* link = nullptr;
    // QWebSocket does not give out its TCP socket, so the pending connection is found by the
    // peer's address and port. Entries whose socket is gone are cleared on the way.
    _pending.removeIf([viewer, &link](const Pending& pending) {
        if (pending.socket.isNull())
            return true;
        if (pending.socket->peerPort() != viewer->peerPort() ||
            pending.socket->peerAddress() != viewer->peerAddress())
            return false;
        link = pending.socket;
        return true;
    });
    // Before the check of link, as a director is not handed to a writer and needs no TCP socket of
    // its own. The path must match exactly; a query does not matter.
    if (viewer->requestUrl().path() == DirectorPath) {
        viewer->setParent(this);
        AddDirector(viewer);
        return;
    }
    if (link == nullptr) {
        // Not a connection this server accepted: nothing to write to.
        viewer->abort();
        viewer->deleteLater();
        return;
    }
    viewer->setMaxAllowedIncomingFrameSize(MaxIncomingBytes);
    viewer->setMaxAllowedIncomingMessageSize(MaxIncomingBytes);
    // Handed to a writer on the next turn of the event loop: Qt's WebSocket server may still have late
    // readings of the handshake's connection queued here, which must find it in this thread.
    const auto sentAMessage = [viewer] { viewer->setProperty(SentAMessageProperty, true); };
    // Messages that come before the hand-over are only noted here; HandOver acts on the mark.
    QObject::connect(viewer, &QWebSocket::textMessageReceived, this, sentAMessage);
    QObject::connect(viewer, &QWebSocket::binaryMessageReceived, this, sentAMessage);
    _arriving.append({viewer, link});
    QMetaObject::invokeMethod(
        this, [this, viewer] { HandOver(viewer); }, Qt::QueuedConnection);
}

// Gives an arrived viewer its id and its writer. An index below 0 means that Shutdown emptied
// _arriving in the meantime, and viewer must not be touched then.
void QtLanServer::HandOver(QWebSocket* viewer) {
    const qsizetype index = IndexOfArriving(viewer);
    if (index < 0)
        return;
    QTcpSocket* link = _arriving.takeAt(index).link;
    // Ends the notes made for the waiting time; from Adopt on the writer alone listens to this
    // socket.
    QObject::disconnect(viewer, nullptr, this, nullptr);
    if (link == nullptr || viewer->property(SentAMessageProperty).toBool()) {
        LanLog::Write("dropped viewer", LogLevel::Warning,
                      u"Dropped the viewer at %1: it sent a message"_s.arg(
                          PeerText(viewer->peerAddress(), viewer->peerPort())));
        viewer->abort();
        viewer->deleteLater();
        if (link != nullptr)
            link->deleteLater();
        return;
    }
    // Counted up before use, which leaves 0 free to mean "no viewer" in _welcomed and in the
    // budget loop.
    const quint64 id = ++_lastViewer;
    Viewer& added = _viewers[id];
    // Address, port and page are copied before Adopt, because the socket belongs to the writer
    // afterwards. Log lines and limits read these copies.
    added.address = viewer->peerAddress();
    added.port = viewer->peerPort();
    // Told by the path alone (a query is no part of it); the viewer app asks for "/".
    added.page = viewer->requestUrl().path() == PagePath;
    // NextWriter leaves _viewers alone, so the reference added stays valid across the call.
    added.writer = NextWriter();
    // The counter of unsent bytes is shared with the writer, which is how the budget check reads
    // it from here.
    added.unsent = added.writer->Adopt(id, viewer, link, added.page);
    LanLog::Write("viewer connected", LogLevel::Information,
                  u"A viewer connected from "_s + PeerText(added.address, added.port));
    KeepTheHeartbeat();
    if (onViewerConnected)
        Welcome(id);
}

// Picks the writer with the fewest viewers and counts the new one in. Another writer is started
// only when the emptiest is full and the number allows it: with 100 viewers each and 2 writers,
// viewer 101 opens the second, and viewer 201 makes one of them hold 101.
ViewerWriter* QtLanServer::NextWriter() {
    auto fewest =
        std::min_element(_writers.begin(), _writers.end(),
                         [](const Writer& one, const Writer& other) { return one.viewers < other.viewers; });
    if (fewest == _writers.end() ||
        (fewest->viewers >= _settings.viewersPerWriter && std::ssize(_writers) < _settings.viewerWriters)) {
        const auto silence = static_cast<qint64>(std::llround(_settings.silenceTimeoutSeconds * 1000.0));
        auto writer = std::make_unique<ViewerWriter>(silence, _unsentTotal, _settings.unsentBudgetBytes);
        QObject::connect(writer.get(), &ViewerWriter::dropped, this, &QtLanServer::Dropped);
        QObject::connect(writer.get(), &ViewerWriter::left, this, &QtLanServer::RemoveViewer);
        QObject::connect(writer.get(), &ViewerWriter::overBudget, this, &QtLanServer::KeepUnsentWithinBudget);
        _writers.push_back({std::move(writer), 0});
        // push_back may have moved the elements, so the iterator is taken anew. The writers
        // themselves stay where they are, behind their pointers.
        fewest = std::prev(_writers.end());
    }
    // RemoveViewer takes this back; the two must stay in step or the choice of writer goes wrong.
    ++fewest->viewers;
    return fewest->writer.get();
}

// What a join sends (the tournament, the running state) is for the newcomer alone: the viewers before it
// hold the same already, and a thousand joins would otherwise send a million messages.
void QtLanServer::Welcome(quint64 viewer) {
    // Send reads this mark, so what the callback sends before it returns goes to the newcomer
    // alone. Anything it puts off until later goes to everyone.
    _welcomed = viewer;
    onViewerConnected();
    _welcomed = 0;
}

// Drops a viewer from this side: the writer is told first, then the loss is logged and counted as
// if the writer had reported it.
void QtLanServer::DropViewer(quint64 viewer, const QString& reason) {
    const auto found = _viewers.constFind(viewer);
    if (found == _viewers.cend())
        return;
    found->writer->Drop(viewer);
    Dropped(viewer, reason);
}

// Runs for a writer's signal and for DropViewer alike. If both report the same viewer, the second
// finds no entry, so it is logged and counted off once.
void QtLanServer::Dropped(quint64 viewer, const QString& reason) {
    const auto found = _viewers.constFind(viewer);
    if (found == _viewers.cend())
        return;
    LanLog::Write("dropped viewer", LogLevel::Warning,
                  u"Dropped the viewer at %1: %2"_s.arg(PeerText(found->address, found->port), reason));
    RemoveViewer(viewer);
}

void QtLanServer::RemoveViewer(quint64 viewer) {
    const auto found = _viewers.constFind(viewer);
    if (found == _viewers.cend())
        return;
    // Before the erase, since found->writer is read from the entry.
    for (Writer& writer : _writers) {
        if (writer.writer.get() == found->writer)
            --writer.viewers;
    }
    _viewers.erase(found);
    KeepTheHeartbeat();
}

// Call after each change to _viewers. A timer that already runs is left alone, so that a stream of
// joins does not keep putting the next beat off.
void QtLanServer::KeepTheHeartbeat() {
    if (_viewers.isEmpty())
        _heartbeatTimer.stop();
    else if (!_heartbeatTimer.isActive()) {
        _heartbeatTimer.start();
        _sinceHeartbeat.start();
    }
}

// A playing clock publishes each second: the heartbeat goes out with a publication, in the writers' same
// wake, and its own timer only beats through a whole interval with nothing published.
void QtLanServer::BeatAlong() {
    if (!_heartbeatTimer.isActive())
        return;
    // With an interval of 5000 ms and a margin of 500, a publication 4600 ms after the last beat
    // takes one along, and one after 3000 ms does not.
    if (_sinceHeartbeat.elapsed() >= _heartbeatTimer.interval() - HeartbeatAlongEarlyMs)
        Heartbeat();
    // Restarted on every publication, beat or not, so the timer fires only after a whole quiet
    // interval.
    _heartbeatTimer.start();
}

void QtLanServer::Heartbeat() {
    _sinceHeartbeat.start();
    // Built once and shared by all beats: two bytes of code, little-endian, then "{}", four bytes
    // in all before framing.
    static const QByteArray pageHeartbeat = [] {
        QByteArray message(2, '\0');
        qToLittleEndian<quint16>(PageHeartbeatCode, message.data());
        return ViewerWriter::BinaryFrame(message + QByteArrayLiteral("{}"));
    }();
    for (const Writer& writer : _writers)
        writer.writer->Heartbeat(pageHeartbeat);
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
    // The calls get this number and never the socket, so a late call for a closed director finds
    // nothing instead of a dead pointer.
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
    // Last, when the entry and the signals are in place, so the callback may already send to this
    // connection or close it.
    if (_directorCalls.opened)
        _directorCalls.opened(connection, address, director->origin().toUtf8(), ownOrigin);
}

void QtLanServer::SendToDirector(quint64 connection, const QByteArray& message) {
    if (QWebSocket* director = _directors.value(connection)) {
        director->sendBinaryMessage(message);
        director->flush();
        // Counts what is left after the flush: a director that reads too slowly is closed before
        // its queue grows further.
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
    // close may already have raised disconnected and removed the entry; this call then does
    // nothing.
    RemoveDirector(connection);
}

// Taking the entry out first makes the removal happen once, whichever of the peer's disconnect and
// CloseDirector comes first, and so closed is called once too.
void QtLanServer::RemoveDirector(quint64 connection) {
    QWebSocket* director = _directors.take(connection);
    if (director == nullptr)
        return;
    QObject::disconnect(director, nullptr, this, nullptr);
    // Deferred, since this may run inside one of the director's own signals.
    director->deleteLater();
    if (_directorCalls.closed)
        _directorCalls.closed(connection);
}

int QtLanServer::PageCount() const {
    return static_cast<int>(
        std::count_if(_viewers.cbegin(), _viewers.cend(), [](const Viewer& viewer) { return viewer.page; }));
}

void QtLanServer::SendToAll(const QByteArray& message) {
    Send(message, ViewerWriter::Audience::All);
}

void QtLanServer::SendToPages(const QByteArray& message) {
    Send(message, ViewerWriter::Audience::Pages);
}

void QtLanServer::Send(const QByteArray& message, ViewerWriter::Audience audience) {
    // Framed once here, so the writers share the same bytes however many viewers they serve.
    const QByteArray frame = ViewerWriter::BinaryFrame(message);
    if (_welcomed == 0) {
        for (const Writer& writer : _writers)
            writer.writer->Publish(frame, audience);
        // After the publishing, so that a beat that is due joins the message just handed to the
        // writers.
        BeatAlong();
        return;
    }
    const auto newcomer = _viewers.constFind(_welcomed);
    // The newcomer may have been dropped during its own welcome, and a message for pages skips it
    // if it is no page.
    if (newcomer != _viewers.cend() && (audience == ViewerWriter::Audience::All || newcomer->page))
        newcomer->writer->PublishTo(_welcomed, frame);
}

}  // namespace Zelvat
