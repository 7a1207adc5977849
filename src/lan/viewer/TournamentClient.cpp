#include "lan/viewer/TournamentClient.h"

#include "core/Messages.h"
#include "core/Messenger.h"
#include "lan/protocol/AdvertisementPayload.h"
#include "lan/protocol/SeatsMessage.h"
#include "lan/protocol/StructureMessage.h"
#include "lan/protocol/TournamentMessage.h"
#include "lan/protocol/TournamentMoneyMessage.h"
#include "lan/protocol/TournamentPort.h"
#include "lan/protocol/TournamentRuntimeMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "lan/transport/LanDiscovery.h"
#include "lan/viewer/NetworkTournamentManager.h"
#include "model/XmlSerializer.h"
#include "platform/device/Device.h"
#include "platform/log/Debug.h"
#include "players/ReceivedSeats.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

TournamentClient* TournamentClient::Instance() {
    return qobject_cast<TournamentClient*>(NetworkManager::Singleton());
}

TournamentClient::~TournamentClient() = default;

void TournamentClient::Start() {
    if (listenAtStart)
        StartListening();
}

void TournamentClient::StartListening() {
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
    RegisterHandler(ZelvatMsgType::TournamentMoney, &TournamentMoneyMessage::Receive);
    RegisterHandler(ZelvatMsgType::Structure, [](const NetworkMessage& m) {
        if (const std::optional<StructureMessage> body = m.ReadMessage<StructureMessage>();
            body && body->readable)
            TournamentStructure::SetReceived(body->tournamentId, body->structure);
    });
    RegisterHandler(ZelvatMsgType::Seats, [](const NetworkMessage& m) {
        if (const std::optional<SeatsMessage> body = m.ReadMessage<SeatsMessage>())
            ReceivedSeats::Take(body->seats);
    });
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
    store->UpdateCurrentTournament(std::move(tournament));
}

void TournamentClient::TournamentRuntimeHandler(const NetworkMessage& message) {
    const std::optional<TournamentRuntimeMessage> body = message.ReadMessage<TournamentRuntimeMessage>();
    if (body)
        Messenger::Broadcast<RunningTournamentData>(Messages::TournamentRuntimeUpdated, body->tournamentData);
}

void TournamentClient::TournamentDoneHandler(const NetworkMessage& message) {
    (void)message;
    ClearTournaments();
}

void TournamentClient::NextLevelStartedHandler(const NetworkMessage& message) {
    (void)message;
    Device::Vibrate();
}

void TournamentClient::OnClientDisconnect() {
    ClearTournaments();
    ReceivedSeats::Clear();
    emit hostLost();
}

}  // namespace Zelvat
