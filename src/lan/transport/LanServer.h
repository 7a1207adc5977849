#pragma once

#include <QByteArray>
#include <QStringView>
#include <QtGlobal>
#include <functional>

#include "lan/transport/HttpRequest.h"
#include "lan/transport/HttpResponse.h"
#include "lan/transport/IpAddress.h"
#include "lan/transport/SharingProblem.h"

namespace Zelvat {

// The host's side of the transport: one port that turns WebSocket upgrades into viewers and hands plain
// HTTP requests to a handler (by default: 404). Viewers only listen: a viewer that sends a message, a
// connection that has not become a WebSocket within the handshake time-out, a connection over the limit
// and a viewer that stops reading are dropped with a log line, and everyone else goes on. Every
// connection, WebSocket or HTTP, counts toward the limit, and toward the limit of its address. Made by the
// LAN module (LanTransport).
class LanServer {
public:
    // Answers one HTTP request; the connection closes after the answer.
    using HttpHandler = std::function<HttpResponse(const HttpRequest& request)>;

    // What a viewer may send (control frames only) and what a viewer may leave unread before it is dropped.
    static constexpr qint64 MaxIncomingBytes = 125;
    // The largest message is under 33 KiB: a viewer that leaves several unread is not reading. All the
    // viewers together have a budget too (a setting).
    static constexpr qint64 MaxUnsentBytes = 256 * 1024;

    virtual ~LanServer() = default;

    // False, with a log line and the reason, when the port cannot be had.
    [[nodiscard]] virtual ListenResult Listen(const IpAddress& address, quint16 port) = 0;
    virtual quint16 Port() const = 0;
    virtual void SetHttpHandler(HttpHandler handler) = 0;

    // The WebSocket path of the browser view's page. A connection on it is a viewer like any other and
    // also takes the page's own messages; every other path is a viewer's.
    static constexpr QStringView PagePath = u"/page";

    // The message of our own that tells a page the host is there: a browser never sees a WebSocket ping.
    // Sent with the pings, to the pages only; its body is an empty JSON object.
    static constexpr quint16 PageHeartbeatCode = 109;

    // One binary WebSocket message to every viewer, pages included.
    virtual void SendToAll(const QByteArray& message) = 0;
    // One binary WebSocket message to the viewers on the page's path only.
    virtual void SendToPages(const QByteArray& message) = 0;
    // Stops listening at once (the port is free on return) and closes every connection.
    virtual void Shutdown() = 0;
    // Deletes the server when the event loop next runs: it may be stopped from inside one of its calls.
    virtual void DeleteLater() = 0;

    virtual int ViewerCount() const = 0;
    // The viewers on the page's path.
    virtual int PageCount() const = 0;
    virtual int ConnectionCount() = 0;

    // Called when a viewer has connected, after it has joined the viewers that SendToAll reaches. While the
    // call runs, SendToAll and SendToPages reach that viewer alone: what a join sends is the newcomer's.
    std::function<void()> onViewerConnected;

    // The director's remote: WebSocket connections on its own path are no viewers (they get none of the
    // viewers' messages); what they send goes to these calls, by a number for each connection.
    static constexpr QStringView DirectorPath = u"/director";
    static constexpr qint64 MaxDirectorMessageBytes = 1024;
    struct DirectorCalls {
        // The peer's address, the handshake's Origin and the origin of this host's page on the address and
        // port the connection reached.
        std::function<void(quint64 connection, const QString& address, const QByteArray& origin,
                           const QByteArray& ownOrigin)>
            opened;
        std::function<void(quint64 connection, const QByteArray& message)> received;
        std::function<void(quint64 connection)> closed;
    };
    virtual void SetDirectorCalls(DirectorCalls calls) = 0;
    virtual void SendToDirector(quint64 connection, const QByteArray& message) = 0;
    virtual void CloseDirector(quint64 connection) = 0;
};

}  // namespace Zelvat
