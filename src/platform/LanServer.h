#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "platform/NetworkSettings.h"

class QHttpServerRequest;
class QHttpServerResponder;
class QTcpServer;
class QTcpSocket;
class QWebSocket;

namespace Zelvat {

// The host's side of the transport: one port that turns WebSocket upgrades into viewers and hands plain
// HTTP requests to a handler (by default: 404). Viewers only listen: a viewer that sends a message, a
// connection that has not become a WebSocket within the handshake time-out, a connection over the limit
// and a viewer that stops reading are dropped with a log line, and everyone else goes on. Every
// connection, WebSocket or HTTP, counts toward the limit.
class LanServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    // Answers one HTTP request; the responder writes the response.
    using HttpHandler =
        std::function<void(const QHttpServerRequest& request, QHttpServerResponder& responder)>;

    // What a viewer may send (control frames only) and what a viewer may leave unread before it is dropped.
    static constexpr qint64 MaxIncomingBytes = 125;
    static constexpr qint64 MaxUnsentBytes = 4 * 1024 * 1024;

    explicit LanServer(const NetworkSettings& settings, QObject* parent = nullptr);
    ~LanServer() override;

    // False, with a log line, when the port cannot be had.
    bool Listen(const QHostAddress& address, quint16 port);
    quint16 Port() const;
    void SetHttpHandler(HttpHandler handler);

    // One binary WebSocket message to every viewer.
    void SendToAll(const QByteArray& message);
    // Stops listening at once (the port is free on return) and closes every connection.
    void Shutdown();

    int ViewerCount() const { return static_cast<int>(_viewers.size()); }
    int ConnectionCount();

    // Called when a viewer has connected, after it has joined the viewers that SendToAll reaches.
    std::function<void()> onViewerConnected;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    friend class LanTcpListener;
    // A connection that is not a viewer (yet): in its handshake, or a browser's HTTP connection.
    struct Pending {
        QPointer<QTcpSocket> socket;
        QDeadlineTimer deadline;
        bool servedHttp = false;
    };

    bool Admit(const QHostAddress& peer);
    void Track(QTcpSocket* socket);
    void AcceptWebSockets();
    void AddViewer(QWebSocket* viewer);
    void DropViewer(QWebSocket* viewer, const QString& reason);
    void RemoveViewer(QWebSocket* viewer);
    void Sweep();

    NetworkSettings _settings;
    QTcpServer* _listener = nullptr;
    HttpHandler _httpHandler;
    QList<Pending> _pending;
    QList<QWebSocket*> _viewers;
    QTimer _sweepTimer;
};

}  // namespace Zelvat
