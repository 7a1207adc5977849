#include "lan/viewer/TournamentClient.h"

#include <algorithm>
#include <iterator>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "lan/protocol/AdvertisementPayload.h"
#include "lan/protocol/TournamentMessage.h"
#include "lan/protocol/TournamentPort.h"
#include "lan/protocol/TournamentRuntimeMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "lan/transport/LanDiscovery.h"
#include "lan/viewer/NetworkTournamentManager.h"
#include "model/XmlSerializer.h"
#include "platform/device/Device.h"
#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

TournamentClient* TournamentClient::Instance() {
    return qobject_cast<TournamentClient*>(NetworkManager::Singleton());
}

TournamentClient::TournamentClient() {
    _retryTimer.setSingleShot(true);
    QObject::connect(&_retryTimer, &QTimer::timeout, this, [this] {
        if (_followed)
            FollowAgainAt(_followed->address);
    });
}

TournamentClient::~TournamentClient() = default;

int TournamentClient::RetryDelaySeconds(int attempt) {
    constexpr int Delays[] = {1, 2, 4};
    return attempt >= 0 && attempt < static_cast<int>(std::size(Delays)) ? Delays[attempt] : 5;
}

void TournamentClient::Start() {
    if (discovery.isNull())
        return;
    discovery->Initialize();
    if (!discovery->StartAsClient())
        Debug::LogWarning(u"No host can be listed: the viewer cannot listen for hosts"_s);
}

void TournamentClient::AddTournamentInfo(const QString& ipAddress, const QString& data) {
    const std::optional<TournamentId> tournament = AdvertisementPayload::Read(data);
    if (!tournament) {
        Debug::Log(u"Ignored an advertisement from %1 that does not read"_s.arg(ipAddress));
        return;
    }
    if (_followed && tournament->id == _followed->id)
        HeardFollowedTournament(ipAddress);
    const TournamentNetworkInfo info{ipAddress, tournament->name, tournament->id};
    if (_networkTournaments.contains(info))
        return;
    if (NbTournaments() >= MaxTournaments) {
        if (!std::exchange(_toldListIsFull, true))
            Debug::LogWarning(
                u"Ignored advertisements from %1 on: the list holds %2 tournaments already"_s.arg(ipAddress)
                    .arg(MaxTournaments));
        return;
    }
    _networkTournaments.append(info);
    Messenger::Broadcast(Messages::AvailableTournaments);
}

void TournamentClient::ClearTournaments() {
    _networkTournaments.clear();
    _toldListIsFull = false;
    Messenger::Broadcast(Messages::AvailableTournaments);
}

void TournamentClient::Connect(const QString& id) {
    const auto found = std::find_if(_networkTournaments.cbegin(), _networkTournaments.cend(),
                                    [&id](const TournamentNetworkInfo& info) { return info.id == id; });
    if (found == _networkTournaments.cend())
        return;
    Forget();
    _connectingId = id;
    SetNetworkAddress(found->ipAddress);
    SetNetworkPort(TournamentPort::Number);
    StartClient();
}

void TournamentClient::OnStartClient() {
    RegisterHandler(ZelvatMsgType::Tournament, [this](const NetworkMessage& m) { TournamentHandler(m); });
    RegisterHandler(ZelvatMsgType::TournamentRuntime,
                    [this](const NetworkMessage& m) { TournamentRuntimeHandler(m); });
    RegisterHandler(ZelvatMsgType::TournamentDone,
                    [this](const NetworkMessage& m) { TournamentDoneHandler(m); });
    RegisterHandler(ZelvatMsgType::NextLevelStarted,
                    [this](const NetworkMessage& m) { NextLevelStartedHandler(m); });
}

void TournamentClient::TournamentHandler(const NetworkMessage& message) {
    const std::optional<TournamentMessage> body = message.ReadMessage<TournamentMessage>();
    if (!body)
        return;
    Tournament tournament;
    try {
        tournament = XmlSerializer::DeserializeXml<Tournament>(body->tournamentXml);
    } catch (const XmlParseError& error) {
        Debug::LogWarning(u"Dropped a tournament from the host that does not read: "_s +
                          QString::fromUtf8(error.what()));
        return;
    }
    auto* store = dynamic_cast<NetworkTournamentManager*>(TournamentManager::Instance());
    if (store == nullptr)
        return;
    _followed = Followed{_connectingId, NetworkAddress()};
    HeardFromTheHost();
    store->UpdateCurrentTournament(std::move(tournament));
}

void TournamentClient::TournamentRuntimeHandler(const NetworkMessage& message) {
    const std::optional<TournamentRuntimeMessage> body = message.ReadMessage<TournamentRuntimeMessage>();
    if (!body)
        return;
    HeardFromTheHost();
    Messenger::Broadcast<RunningTournamentData>(Messages::TournamentRuntimeUpdated, body->tournamentData);
}

void TournamentClient::TournamentDoneHandler(const NetworkMessage& message) {
    (void)message;
    _hostEnded = true;
    ClearTournaments();
}

void TournamentClient::NextLevelStartedHandler(const NetworkMessage& message) {
    (void)message;
    Device::Vibrate();
}

void TournamentClient::OnClientDisconnect() {
    if (_followed && !_hostEnded) {
        FollowAgainLater();
        return;
    }
    _followed.reset();
    _hostEnded = false;
    SetReconnecting(false);
    ClearTournaments();
    emit hostLost();
}

void TournamentClient::Leave() {
    Forget();
    StopClient();
}

void TournamentClient::Forget() {
    _followed.reset();
    _hostEnded = false;
    _retryTimer.stop();
    SetReconnecting(false);
}

void TournamentClient::FollowAgainLater() {
    SetReconnecting(true);
    _retryTimer.start(RetryDelaySeconds(_attempt++) * 1000);
}

void TournamentClient::FollowAgainAt(const QString& address) {
    _retryTimer.stop();
    _attemptAge.start();
    SetNetworkAddress(address);
    SetNetworkPort(TournamentPort::Number);
    StartClient();
}

// The host is back (or moved): no need to wait for the next attempt. The address followed comes first
// while it is still heard; an attempt just begun is left to finish.
void TournamentClient::HeardFollowedTournament(const QString& address) {
    if (!_reconnecting || IsClientConnected())
        return;
    if (address != _followed->address && IsListed(_followed->address, _followed->id))
        return;
    if (!_retryTimer.isActive() && _attemptAge.isValid() && _attemptAge.elapsed() < 1000)
        return;
    FollowAgainAt(address);
}

bool TournamentClient::IsListed(const QString& address, const QString& id) const {
    return std::any_of(
        _networkTournaments.cbegin(), _networkTournaments.cend(),
        [&](const TournamentNetworkInfo& info) { return info.ipAddress == address && info.id == id; });
}

void TournamentClient::HeardFromTheHost() {
    _attempt = 0;
    SetReconnecting(false);
}

void TournamentClient::SetReconnecting(bool reconnecting) {
    if (std::exchange(_reconnecting, reconnecting) != reconnecting)
        emit reconnectingChanged(reconnecting);
}

}  // namespace Zelvat
