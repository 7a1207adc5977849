/*
 * Runs the host's and the viewer's side, each behind a pointer that is null while that side is
 * stopped. Starting the host sets up a server, listens, and only then stores it; outgoing messages
 * pass one encoding check before they reach it. On the viewer's side the client's callbacks lead
 * to Dispatch, which finds the handler by code, and to ConnectionLost, which stops the client
 * before it reports the loss.
 */
#include "lan/transport/NetworkManager.h"

#include <QPointer>

#include "lan/transport/LanClient.h"
#include "lan/transport/LanTransport.h"
#include "lan/transport/LanTransportModule.h"
#include "lan/transport/NetworkLog.h"
#include "lan/transport/NetworkSettings.h"
#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// A QPointer clears itself when the manager is destroyed, so Singleton then returns null and a
// manager made later can take the place.
QPointer<NetworkManager>& TheManager() {
    static QPointer<NetworkManager> manager;
    return manager;
}
}  // namespace

void NetworkManager::ServerDeleter::operator()(LanServer* server) const {
    // Closed now, so the port is free; deleted later, since this may run inside one of its signals.
    server->Shutdown();
    server->DeleteLater();
}

NetworkManager::NetworkManager() : Component(this) {
    if (TheManager().isNull())
        TheManager() = this;
    else
        Debug::LogError(u"A process has one network manager; this one is not used"_s);
}

NetworkManager::~NetworkManager() = default;

NetworkManager* NetworkManager::Singleton() {
    return TheManager();
}

bool NetworkManager::StartServer() {
    _server.reset();
    LanTransport* transport = LanTransportModule::Transport();
    if (transport == nullptr) {
        ReportSharingProblem(SharingProblem::NoLanModule);
        return false;
    }
    const NetworkSettings settings = NetworkSettings::FromEnvironment();
    // Moved to a pointer with ServerDeleter, so that leaving early, as on a failed Listen, also
    // shuts the server down and deletes it later.
    std::unique_ptr<LanServer, ServerDeleter> server(transport->CreateServer(settings).release());
    if (_httpHandler)
        server->SetHttpHandler(_httpHandler);
    server->SetDirectorCalls(_directorCalls);
    if (const ListenResult listening = server->Listen(settings.listenAddress, _networkPort); !listening) {
        ReportSharingProblem(listening.problem);
        return false;
    }
    server->onViewerConnected = [this] { OnServerConnect(); };
    _server = std::move(server);
    // None is reported before the hook runs, so a problem that OnStartServer reports is not
    // overwritten.
    ReportSharingProblem(SharingProblem::None);
    OnStartServer();
    return true;
}

void NetworkManager::StopServer() {
    _server.reset();
    ReportSharingProblem(SharingProblem::None);
}

void NetworkManager::ReportSharingProblem(SharingProblem problem) {
    if (problem == _sharingProblem)
        return;
    _sharingProblem = problem;
    emit sharingProblemChanged(problem);
}

quint16 NetworkManager::ServerPort() const {
    return _server != nullptr ? _server->Port() : 0;
}

int NetworkManager::ConnectionCount() const {
    return _server != nullptr ? _server->ConnectionCount() : 0;
}

std::optional<QByteArray> NetworkManager::Sendable(qint16 code, const MessageBase& message) {
    // Codes are signed, so this refuses negative ones as well as 0 to 47; 48 is the first that
    // passes.
    if (code <= HighestReservedCode) {
        Debug::LogError(u"Code %1 is kept for the transport and is not sent"_s.arg(code));
        return std::nullopt;
    }
    std::optional<QByteArray> encoded = NetworkMessage::Encode(code, message);
    if (!encoded)
        Debug::LogWarning(u"A message with code %1 is too long to send"_s.arg(code));
    return encoded;
}

bool NetworkManager::SendToAll(qint16 code, const MessageBase& message) {
    const std::optional<QByteArray> encoded = Sendable(code, message);
    if (encoded && _server != nullptr)
        _server->SendToAll(*encoded);
    // True means that the message could be encoded, not that anyone received it: with no server
    // running it is still true.
    return encoded.has_value();
}

bool NetworkManager::SendToPages(qint16 code, const MessageBase& message) {
    const std::optional<QByteArray> encoded = Sendable(code, message);
    if (encoded && _server != nullptr)
        _server->SendToPages(*encoded);
    return encoded.has_value();
}

bool NetworkManager::AnyPageFollows() const {
    return _server != nullptr && _server->PageCount() > 0;
}

void NetworkManager::SetHttpHandler(LanServer::HttpHandler handler) {
    _httpHandler = std::move(handler);
    if (_server != nullptr)
        _server->SetHttpHandler(_httpHandler);
}

void NetworkManager::SetDirectorCalls(LanServer::DirectorCalls calls) {
    _directorCalls = std::move(calls);
    if (_server != nullptr)
        _server->SetDirectorCalls(_directorCalls);
}

void NetworkManager::SendToDirector(quint64 connection, const QByteArray& message) {
    if (_server != nullptr)
        _server->SendToDirector(connection, message);
}

void NetworkManager::CloseDirector(quint64 connection) {
    if (_server != nullptr)
        _server->CloseDirector(connection);
}

void NetworkManager::StartClient() {
    // Stopping a running client also clears the handlers. Those registered while there is no
    // client stay, since StopClient then returns early.
    StopClient();
    LanTransport* transport = LanTransportModule::Transport();
    if (transport == nullptr) {
        // No connection can be had: the viewer hears of it as of any failed attempt.
        OnClientDisconnect();
        return;
    }
    const NetworkSettings settings = NetworkSettings::FromEnvironment();
    _client = transport->CreateClient();
    _client->onMessage = [this](qint16 code, const QByteArray& body) { Dispatch(code, body); };
    _client->onConnected = [this] { OnClientConnect(); };
    _client->onLost = [this] { ConnectionLost(); };
    _client->pingSeconds = settings.heartbeatIntervalSeconds;
    _client->silenceSeconds = settings.silenceTimeoutSeconds;
    // Runs after the old handlers were cleared and before Connect, so handlers registered in this
    // hook are in place for the first message.
    OnStartClient();
    _client->Connect(_networkAddress, _networkPort, settings.handshakeTimeoutSeconds);
}

void NetworkManager::StopClient() {
    if (_client == nullptr)
        return;
    _client->Close();
    // Deleted later, since this can run inside the client's own onLost callback. The release
    // empties _client, so OnStopClient already sees no client.
    _client.release()->DeleteLater();
    _handlers.clear();
    OnStopClient();
}

bool NetworkManager::IsClientConnected() const {
    return _client != nullptr && _client->IsConnected();
}

void NetworkManager::RegisterHandler(qint16 code, Handler handler) {
    if (code <= HighestReservedCode) {
        Debug::LogError(u"Code %1 is kept for the transport; no handler is registered"_s.arg(code));
        return;
    }
    _handlers.insert(code, std::move(handler));
}

void NetworkManager::Dispatch(qint16 code, const QByteArray& body) {
    const auto handler = _handlers.constFind(code);
    if (handler == _handlers.cend()) {
        // The kind is fixed and the code stands only in the text, so messages with many different
        // codes still share one limit.
        NetworkLog::Write("unknown code", LogLevel::Warning,
                          u"Dropped a message with the unknown code %1"_s.arg(code));
        return;
    }
    // A copy: the handler may register others, or stop the client.
    const Handler handle = *handler;
    // A std::exception out of the handler, as from a body it cannot read, ends here: that message
    // is logged and dropped, and the client is left running.
    try {
        handle(NetworkMessage(code, body));
    } catch (const std::exception& error) {
        NetworkLog::Write(
            "unreadable message", LogLevel::Warning,
            u"Dropped a message with code %1: %2"_s.arg(code).arg(QString::fromUtf8(error.what())));
    }
}

void NetworkManager::ConnectionLost() {
    // The transport's own handling first: the client is stopped.
    StopClient();
    // _client is null by now and OnStopClient has run, so a derived class can call StartClient
    // from this hook.
    OnClientDisconnect();
}

}  // namespace Zelvat
