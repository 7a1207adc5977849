#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <memory>
#include <vector>

#include "lan/transport/LanServer.h"
#include "lan/transport/NetworkSettings.h"
#include "plugins/lan/ViewerWriter.h"

class QHttpServerRequest;
class QTcpSocket;
class QWebSocket;

namespace Zelvat {

// The host's side of the transport on Qt's HTTP server, whose port takes both the browsers' requests and
// the viewers' WebSocket upgrades. A viewer's WebSocket is handed to one of the writer threads once its
// handshake is over; this thread keeps what it knows of each viewer (its address, whether it is a page)
// and hands each publication to the writers as one frame. The director's connections stay here.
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
    int PageCount() const override;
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
    // Gives the viewer to a writer, and announces it.
    void HandOver(QWebSocket* viewer);
    qsizetype IndexOfArriving(const QWebSocket* viewer) const;
    // The writer that takes the next viewer: the one with fewest, unless all have the settings' share and
    // another may start.
    ViewerWriter* NextWriter();
    void DropViewer(quint64 viewer, const QString& reason);
    void Dropped(quint64 viewer, const QString& reason);
    void RemoveViewer(quint64 viewer);
    // While a join is announced, the newcomer alone is sent to.
    void Send(const QByteArray& message, ViewerWriter::Audience audience);
    void Welcome(quint64 viewer);
    void Sweep();
    void AddDirector(QWebSocket* director);
    void RemoveDirector(quint64 connection);
    // Every viewer is pinged, and every page told, at the heartbeat interval while any is connected; a
    // viewer that has answered no ping for the silence time is gone (its link dropped) and is let go, so
    // that its place under the limits is free for it when it comes back.
    void KeepTheHeartbeat();
    void BeatAlong();
    void Heartbeat();

    NetworkSettings _settings;
    QTcpServer* _listener = nullptr;
    HttpHandler _httpHandler;
    QList<Pending> _pending;
    // What the host's thread knows of a viewer: the viewer itself lives in its writer's thread.
    struct Viewer {
        ViewerWriter* writer = nullptr;
        QHostAddress address;
        quint16 port = 0;
        // The browser view's page.
        bool page = false;
        std::shared_ptr<const ViewerWriter::Unsent> unsent;
    };
    // Viewers on their way to a writer.
    struct Arriving {
        QPointer<QWebSocket> socket;
        QPointer<QTcpSocket> link;
    };
    QList<Arriving> _arriving;
    QHash<quint64, Viewer> _viewers;
    quint64 _lastViewer = 0;
    // What all the viewers leave unsent together, kept by the writers.
    std::atomic<qint64> _unsentTotal = 0;
    struct Writer {
        std::unique_ptr<ViewerWriter> writer;
        int viewers = 0;
    };
    std::vector<Writer> _writers;
    // The viewer whose join is being announced, or 0.
    quint64 _welcomed = 0;
    QTimer _sweepTimer;
    DirectorCalls _directorCalls;
    QHash<quint64, QWebSocket*> _directors;
    quint64 _lastDirector = 0;
    QTimer _heartbeatTimer;
    QElapsedTimer _sinceHeartbeat;
    // A publication a little before the heartbeat falls due carries it.
    static constexpr int HeartbeatAlongEarlyMs = 500;
};

}  // namespace Zelvat
