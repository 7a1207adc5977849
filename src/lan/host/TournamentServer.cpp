#include "lan/host/TournamentServer.h"

#include "core/Messages.h"
#include "core/Messenger.h"
#include "lan/host/DirectorChannel.h"
#include "lan/host/PageFigures.h"
#include "lan/protocol/AdvertisementPayload.h"
#include "lan/protocol/NetworkWriter.h"
#include "lan/protocol/PageFiguresMessage.h"
#include "lan/protocol/SeatsMessage.h"
#include "lan/protocol/StructureMessage.h"
#include "lan/protocol/TournamentMessage.h"
#include "lan/protocol/TournamentMoneyMessage.h"
#include "lan/protocol/TournamentRuntimeMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "lan/transport/LanDiscovery.h"
#include "model/Tournament.h"
#include "model/TournamentManager.h"
#include "model/XmlSerializer.h"
#include "platform/log/Debug.h"
#include "players/PlayersStore.h"
#include "players/SeatsView.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
std::shared_ptr<Tournament> CurrentTournament() {
    TournamentManager* tournaments = TournamentManager::Instance();
    return tournaments != nullptr ? tournaments->CurrentTournament() : nullptr;
}
}  // namespace

TournamentServer* TournamentServer::Instance() {
    return qobject_cast<TournamentServer*>(NetworkManager::Singleton());
}

TournamentServer::TournamentServer() : _director(new DirectorChannel(this)) {
    _director->SetOutlet(
        [this](quint64 connection, const QByteArray& message) { SendToDirector(connection, message); },
        [this](quint64 connection) { CloseDirector(connection); });
    SetDirectorCalls({[director = _director](quint64 connection, const QString& address,
                                             const QByteArray& origin, const QByteArray& ownOrigin) {
                          director->Opened(connection, {address, origin, ownOrigin});
                      },
                      [director = _director](quint64 connection, const QByteArray& message) {
                          director->Received(connection, message);
                      },
                      [director = _director](quint64 connection) { director->Closed(connection); }});
}

TournamentServer::~TournamentServer() {
    RemoveListeners();
}

// On waking rather than before the first frame: a clock opened at start-up (--open) announces itself
// before any frame, and its viewers must not miss it.
void TournamentServer::Awake() {
    Messenger::AddListener(Messages::TournamentReady, Callback<>(this, &TournamentServer::TournamentReady));
    Messenger::AddListener(Messages::TournamentEnded, Callback<>(this, &TournamentServer::OnTournamentEnded));
    Messenger::AddListener(Messages::TournamentUpdated,
                           Callback<>(this, &TournamentServer::OnTournamentUpdated));
    Messenger::AddListener(Messages::NextLevelStarted,
                           Callback<>(this, &TournamentServer::OnNextLevelStarted));
    Messenger::AddListener(Messages::TournamentRuntimeUpdated,
                           Callback<RunningTournamentData>(this, &TournamentServer::BroadcastTime));
    Messenger::AddListener(SeatsView::ChangedEvent, Callback<>(this, &TournamentServer::SendSeats));
    _listening = true;
    if (!discovery.isNull())
        QObject::connect(discovery, &LanDiscovery::advertisingFailing, this, [this](bool failing) {
            if (failing || CurrentSharingProblem() == SharingProblem::NotAdvertised)
                ReportSharingProblem(failing ? SharingProblem::NotAdvertised : SharingProblem::None);
        });
}

// The bus outlives a server only at shutdown; a destroyed server must not be called.
void TournamentServer::RemoveListeners() {
    if (!_listening)
        return;
    _listening = false;
    Messenger::RemoveListener(Messages::TournamentReady,
                              Callback<>(this, &TournamentServer::TournamentReady));
    Messenger::RemoveListener(Messages::TournamentEnded,
                              Callback<>(this, &TournamentServer::OnTournamentEnded));
    Messenger::RemoveListener(Messages::TournamentUpdated,
                              Callback<>(this, &TournamentServer::OnTournamentUpdated));
    Messenger::RemoveListener(Messages::NextLevelStarted,
                              Callback<>(this, &TournamentServer::OnNextLevelStarted));
    Messenger::RemoveListener(Messages::TournamentRuntimeUpdated,
                              Callback<RunningTournamentData>(this, &TournamentServer::BroadcastTime));
    Messenger::RemoveListener(SeatsView::ChangedEvent, Callback<>(this, &TournamentServer::SendSeats));
}

void TournamentServer::TournamentReady() {
    // A new serving period while the previous one is still stopping: the pending stop would end the new
    // server; StartServer closes the old one at once instead, so the port is free.
    Tasks::Stop(_stopTask);
    _stopTask = 0;
    SetNetworkPort(Port);
    // The clock runs on without viewers, and says why (sharingProblemChanged).
    if (!StartServer())
        Debug::Log(u"The clock is not shared"_s);
}

void TournamentServer::OnStartServer() {
    const std::shared_ptr<Tournament> tournament = CurrentTournament();
    if (discovery.isNull() || tournament == nullptr)
        return;
    discovery->Initialize();
    const TournamentId advertised{tournament->Name.value_or(QString()), tournament->Id.value_or(QString())};
    if (!discovery->SetBroadcastData(AdvertisementPayload::WriteFitting(advertised)) ||
        !discovery->StartAsServer())
        ReportSharingProblem(SharingProblem::NotAdvertised);
}

void TournamentServer::OnServerConnect() {
    OnTournamentUpdated();
    SendSeats();
    Messenger::Broadcast(Messages::PlayerJoined);
}

void TournamentServer::OnStopClient() {
    StopAdvertising();
}

void TournamentServer::OnTournamentEnded() {
    Tasks::Stop(_stopTask);
    _stopTask = Tasks::Start(this, DoStopServer());
}

Task TournamentServer::DoStopServer() {
    SendTournament(ZelvatMsgType::TournamentDone, true);
    StopAdvertising();
    co_await NextFrame();
    StopServer();
    _stopTask = 0;
}

void TournamentServer::OnTournamentUpdated() {
    SendMoney();
    // Ahead of the tournament, so that a viewer shows the two together.
    SendStructure();
    SendTournament(ZelvatMsgType::Tournament, false);
    SendPageFigures();
}

void TournamentServer::OnNextLevelStarted() {
    SendTournament(ZelvatMsgType::NextLevelStarted, true);
}

void TournamentServer::BroadcastTime(RunningTournamentData data) {
    if (!IsServerActive())
        return;
    TournamentRuntimeMessage message;
    message.tournamentData = data;
    if (!SendToAll(ZelvatMsgType::TournamentRuntime, message))
        ReportSharingProblem(SharingProblem::NotSent);
    _running = data;
    SendPageFigures();
    // A playing clock wakes the host each second: the advertisement goes out in the same wake.
    if (!discovery.isNull())
        discovery->AdvertiseAlong();
}

void TournamentServer::StopAdvertising() {
    if (!discovery.isNull())
        discovery->StopBroadcast();
}

std::optional<QString> TournamentServer::SendableTournamentXml() {
    const std::shared_ptr<Tournament> tournament = CurrentTournament();
    if (tournament == nullptr)
        return std::nullopt;
    QString xml = XmlSerializer::SerializeToXml(*tournament);
    if (xml.toUtf8().size() <= NetworkWriter::MaxTextBytes) {
        if (CurrentSharingProblem() == SharingProblem::TooLongToSend)
            ReportSharingProblem(SharingProblem::None);
        return xml;
    }
    if (xml != _refusedXml) {
        Debug::LogWarning(
            u"The tournament is too long to send to the viewers (32768 bytes or more of XML); "
            u"they keep the one they had"_s);
        _refusedXml = xml;
    }
    ReportSharingProblem(SharingProblem::TooLongToSend);
    return std::nullopt;
}

// The viewers read the body of the done and next-level messages not at all: when the tournament is too
// long those still go, with an empty text, so that no viewer misses the end or a new level.
void TournamentServer::SendTournament(qint16 code, bool withoutXmlWhenTooLong) {
    if (!IsServerActive())
        return;
    const std::optional<QString> xml = SendableTournamentXml();
    if (!xml && !withoutXmlWhenTooLong)
        return;
    TournamentMessage message;
    message.tournamentXml = xml.value_or(QString());
    if (!SendToAll(code, message))
        ReportSharingProblem(SharingProblem::NotSent);
}

// Before the tournament, whose arrival redraws a viewer's board. A tournament that never had money of its
// own sends none, so that its viewers hear the protocol they always heard; one whose money was set back to
// the default says so, so that a viewer that heard the earlier money drops it.
void TournamentServer::SendMoney() {
    const std::shared_ptr<Tournament> tournament = CurrentTournament();
    if (!IsServerActive() || tournament == nullptr)
        return;
    TournamentMoneyMessage message;
    message.tournamentId = tournament->Id.value_or(QString());
    message.money = TournamentMoney::Of(*tournament);
    if (message.money != TournamentMoney{} || TournamentMoney::IsStored(message.tournamentId))
        if (!SendToAll(ZelvatMsgType::TournamentMoney, message))
            ReportSharingProblem(SharingProblem::NotSent);
}

void TournamentServer::SendStructure() {
    const std::shared_ptr<Tournament> tournament = CurrentTournament();
    // A tournament whose structure was never set goes out in the Parts' messages alone.
    if (!IsServerActive() || tournament == nullptr || !tournament->Id ||
        !TournamentStructure::IsStored(*tournament->Id))
        return;
    StructureMessage message;
    message.tournamentId = *tournament->Id;
    message.structure = TournamentStructure::Of(*tournament->Id);
    if (!SendToAll(ZelvatMsgType::Structure, message))
        ReportSharingProblem(SharingProblem::NotSent);
}

void TournamentServer::SendPageFigures() {
    // Worked out afresh for each second of the clock, for the pages alone.
    if (!AnyPageFollows())
        return;
    if (std::optional<QJsonObject> figures = PageFigures::Compute(_running)) {
        PageFiguresMessage message;
        message.figures = std::move(*figures);
        if (!SendToPages(ZelvatMsgType::PageFigures, message))
            ReportSharingProblem(SharingProblem::NotSent);
    }
}

void TournamentServer::SendSeats() {
    const std::shared_ptr<Tournament> tournament = CurrentTournament();
    if (!IsServerActive() || tournament == nullptr || !tournament->Id)
        return;
    const std::optional<TournamentPlayers> players = PlayersStore::Load(*tournament->Id);
    if (!players)
        return;
    SeatsMessage message;
    message.seats = SeatsView::Of(*players).Json();
    if (!SendToAll(ZelvatMsgType::Seats, message))
        ReportSharingProblem(SharingProblem::NotSent);
}

}  // namespace Zelvat
