#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

#include "lan/protocol/NetworkMessage.h"
#include "lan/transport/LanServer.h"
#include "lan/transport/SharingProblem.h"
#include "platform/runtime/Component.h"

namespace Zelvat {

class LanClient;
class MessageBase;

// The LAN transport, one manager component per process, with a server side (the host: it listens on
// the port, sends every message to all its viewers) and a client side (the viewer: it connects to an
// address and port and hands each message to the handler of its code). One binary WebSocket message per
// transport message: the 16-bit code, least significant byte first, then the body; codes 0 to 47 are
// the transport's own. Derived classes hear of the start of either side, of a connected viewer, and of
// the loss of the connection to the host. Both sides use the LAN module, loaded when either first starts.
class NetworkManager : public QObject, public Component {
    Q_OBJECT
public:
    static constexpr qint16 HighestReservedCode = 47;
    using Handler = std::function<void(const NetworkMessage& message)>;

    NetworkManager();
    ~NetworkManager() override;

    // The process's manager; none before one is made.
    static NetworkManager* Singleton();

    void SetNetworkAddress(const QString& address) { _networkAddress = address; }
    const QString& NetworkAddress() const { return _networkAddress; }
    void SetNetworkPort(quint16 port) { _networkPort = port; }
    quint16 NetworkPort() const { return _networkPort; }

    // Listens on the port on the listen address (setting). A server still running is stopped first, so
    // that the port is free for the new one. False (logged, and told as the sharing problem) when the port
    // cannot be had.
    [[nodiscard]] bool StartServer();
    void StopServer();
    bool IsServerActive() const { return _server != nullptr; }
    // The port the server listens on (the one asked for, or the one given for port 0).
    quint16 ServerPort() const;
    int ConnectionCount() const;
    // A new message object every time; false (logged) when the body cannot be written or the code is
    // reserved. Sends nothing while no viewer is connected.
    [[nodiscard]] bool SendToAll(qint16 code, const MessageBase& message);
    // The same, to the browser view's pages only (LanServer::PagePath): the viewer app never sees it.
    [[nodiscard]] bool SendToPages(qint16 code, const MessageBase& message);
    bool AnyPageFollows() const;
    // Plain HTTP requests on the server's port, from now on and for every later start; by default 404.
    void SetHttpHandler(LanServer::HttpHandler handler);
    // The director's remote connections, from now on and for every later start.
    void SetDirectorCalls(LanServer::DirectorCalls calls);
    void SendToDirector(quint64 connection, const QByteArray& message);
    void CloseDirector(quint64 connection);

    // Connects to the address and port; a connection still up is closed first. The loss of the connection
    // (a failed attempt included) reaches OnClientDisconnect once.
    void StartClient();
    void StopClient();
    bool IsClientConnected() const;
    void RegisterHandler(qint16 code, Handler handler);

    // What keeps the host's clock from being shared now; None while it is, and while no server runs.
    SharingProblem CurrentSharingProblem() const { return _sharingProblem; }

signals:
    void sharingProblemChanged(Zelvat::SharingProblem problem);

protected:
    // A problem of the serving period (a refused port, a silent advertisement); StartServer and
    // StopServer set it too.
    void ReportSharingProblem(SharingProblem problem);

    virtual void OnStartServer() {}
    virtual void OnServerConnect() {}
    virtual void OnStartClient() {}
    virtual void OnClientConnect() {}
    virtual void OnClientDisconnect() {}
    virtual void OnStopClient() {}

private:
    struct ServerDeleter {
        void operator()(LanServer* server) const;
    };
    // The wire form of a message that may be sent; none (logged) otherwise.
    static std::optional<QByteArray> Sendable(qint16 code, const MessageBase& message);
    void Dispatch(qint16 code, const QByteArray& body);
    void ConnectionLost();

    QString _networkAddress = QStringLiteral("127.0.0.1");
    quint16 _networkPort = 0;
    std::unique_ptr<LanServer, ServerDeleter> _server;
    LanServer::HttpHandler _httpHandler;
    LanServer::DirectorCalls _directorCalls;
    std::unique_ptr<LanClient> _client;
    QHash<qint16, Handler> _handlers;
    SharingProblem _sharingProblem = SharingProblem::None;
};

}  // namespace Zelvat
