#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTimer>

#include "lan/transport/LanServer.h"
#include "lan/transport/NetworkSettings.h"

class QHttpServerRequest;
class QTcpSocket;
class QWebSocket;

namespace Zelvat {

// The host's side of the transport on Qt's HTTP server, whose port takes both the browsers' requests and
// the viewers' WebSocket upgrades.
class QtLanServer : public QAbstractHttpServer, public LanServer {
    Q_OBJECT
public:
    explicit QtLanServer(const NetworkSettings& settings);
    ~QtLanServer() override;

    [[nodiscard]] ListenResult Listen(const IpAddress& address, quint16 port) override;
    quint16 Port() const override;
    void SetHttpHandler(HttpHandler handler) override;
    void SendToAll(const QByteArray& message) override;
    void SendToPages(const QByteArray& message) override;
    void SetDirectorCalls(DirectorCalls calls) override { _directorCalls = std::move(calls); }
    void SendToDirector(quint64 connection, const QByteArray& message) override;
    void CloseDirector(quint64 connection) override;
    void Shutdown() override;
    void DeleteLater() override { deleteLater(); }
    int ViewerCount() const override { return static_cast<int>(_viewers.size()); }
    int ConnectionCount() override;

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
    int ConnectionsFrom(const QHostAddress& peer) const;
    // Drops the viewers with most unsent until all of them together are within the budget.
    void KeepUnsentWithinBudget();
    void Track(QTcpSocket* socket);
    // Every connection's request is looked at before Qt's server parses it (RequestHead): one that cannot
    // be served is answered and closed at once, and whatever more it sends is thrown away.
    void Screen(QTcpSocket* socket);
    // True once the request has passed.
    bool ScreenRequest(QTcpSocket* socket);
    void RefuseRequest(QTcpSocket* socket, int status, const QByteArray& reason);
    void Answer(const QHttpServerRequest& request, QTcpSocket* socket, const HttpResponse& response);
    void AcceptWebSockets();
    void AddViewer(QWebSocket* viewer);
    void DropViewer(QWebSocket* viewer, const QString& reason);
    void RemoveViewer(QWebSocket* viewer);
    void Send(QList<QWebSocket*> viewers, const QByteArray& message);
    void Welcome(QWebSocket* viewer);
    // Those of `viewers` that a send reaches now: while a join is announced, the newcomer alone.
    QList<QWebSocket*> Audience(const QList<QWebSocket*>& viewers) const;
    void Sweep();
    void AddDirector(QWebSocket* director);
    void RemoveDirector(quint64 connection);
    // Every viewer is pinged, and every page told, at the heartbeat interval while any is connected; a
    // viewer that has answered no ping for the silence time is gone (its link dropped) and is let go, so
    // that its place under the limits is free for it when it comes back.
    void KeepTheHeartbeat();
    void Heartbeat();

    NetworkSettings _settings;
    QTcpServer* _listener = nullptr;
    HttpHandler _httpHandler;
    QList<Pending> _pending;
    QList<QWebSocket*> _viewers;
    // Those of the viewers that are the browser view's page.
    QList<QWebSocket*> _pages;
    QPointer<QWebSocket> _welcomed;
    QTimer _sweepTimer;
    DirectorCalls _directorCalls;
    QHash<quint64, QWebSocket*> _directors;
    quint64 _lastDirector = 0;
    QTimer _heartbeatTimer;
    QHash<QWebSocket*, QDeadlineTimer> _answerDue;
};

}  // namespace Zelvat
