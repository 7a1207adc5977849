/*
 * Gathers advertised tournaments into a list that expires by itself, and follows one host chosen
 * from it. Advertisements enter through AddTournamentInfo, which refreshes, adds or refuses a row
 * and broadcasts when the rows change. Connect only notes the id asked for; the host counts as
 * followed once its tournament has been read and stored. From then on a lost connection leads to
 * timed attempts, which an advertisement of the same tournament can cut short. The end announced
 * by the host, Forget, or a loss before the first tournament leaves nothing to retry.
 */
#include "lan/viewer/TournamentClient.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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
#include "lan/transport/NetworkLog.h"
#include "lan/transport/NetworkSettings.h"
#include "lan/viewer/NetworkTournamentManager.h"
#include "lan/viewer/ReceivedState.h"
#include "model/XmlSerializer.h"
#include "platform/device/Device.h"
#include "platform/log/Debug.h"
#include "players/ReceivedSeats.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

TournamentClient* TournamentClient::Instance() {
    // Null when there is no manager or it is not a client, so callers must check.
    return qobject_cast<TournamentClient*>(NetworkManager::Singleton());
}

TournamentClient::TournamentClient() {
    // Ages in the list are measured on this clock, so it has to run before the first advertisement
    // is recorded.
    _clock.start();
    _expiryTimer.setSingleShot(true);
    QObject::connect(&_expiryTimer, &QTimer::timeout, this, &TournamentClient::ForgetUnheard);
    _retryTimer.setSingleShot(true);
    QObject::connect(&_retryTimer, &QTimer::timeout, this, [this] {
        // The address is read when the timer fires, not when it was armed.
        if (_followed)
            FollowAgainAt(_followed->address);
    });
}

TournamentClient::~TournamentClient() = default;

int TournamentClient::RetryDelaySeconds(int attempt) {
    constexpr int Delays[] = {1, 2, 4};
    // Attempts 0, 1 and 2 wait 1, 2 and 4 seconds; an attempt outside the table waits 5, so the
    // counter may grow freely.
    return attempt >= 0 && attempt < static_cast<int>(std::size(Delays)) ? Delays[attempt] : 5;
}

void TournamentClient::Start() {
    // Seconds become whole milliseconds: 2.5 gives 2500.
    _expiryMs = std::llround(NetworkSettings::FromEnvironment().advertisementExpirySeconds * 1000.0);
    if (listenAtStart)
        StartListening();
}

void TournamentClient::StartListening() {
    if (discovery.isNull())
        return;
    discovery->Initialize();
    // A failure is only logged: the viewer keeps running with nothing to list.
    if (!discovery->StartAsClient())
        Debug::LogWarning(u"No host can be listed: the viewer cannot listen for hosts"_s);
}

void TournamentClient::AddTournamentInfo(const QString& ipAddress, const QString& data) {
    const std::optional<TournamentId> tournament = AdvertisementPayload::Read(data);
    if (!tournament) {
        NetworkLog::Write("unreadable advertisement", LogLevel::Information,
                          u"Ignored an advertisement from %1 that does not read"_s.arg(ipAddress));
        return;
    }
    // Done before the limits below, so a full list cannot keep the client from finding its host
    // again.
    if (_followed && tournament->id == _followed->id)
        HeardFollowedTournament(ipAddress);
    const qint64 now = _clock.elapsed();
    if (TournamentNetworkInfo* listed = Find(ipAddress, tournament->id)) {
        listed->heardAtMs = now;
        KeepForgetting();
        // The same tournament renamed: its row follows.
        if (listed->name != tournament->name) {
            listed->name = tournament->name;
            Messenger::Broadcast(Messages::AvailableTournaments);
        }
        return;
    }
    // The order of these tests matters, because MakeRoomForANewSender removes a row. It is reached
    // only when the list is full and the sender has no row yet; a sender already listed cannot
    // push out another's row to gain a second one.
    if (CountFrom(ipAddress) >= MaxTournamentsPerAddress ||
        (NbTournaments() >= MaxTournaments && (CountFrom(ipAddress) > 0 || !MakeRoomForANewSender()))) {
        NetworkLog::Write(
            "advertisement over the limit", LogLevel::Warning,
            u"Ignored an advertisement from %1: the list holds as many as it may from there"_s.arg(
                ipAddress));
        return;
    }
    _networkTournaments.append({ipAddress, tournament->name, tournament->id, now});
    KeepForgetting();
    Messenger::Broadcast(Messages::AvailableTournaments);
}

// The pointer leads into the list and is good only until rows are added or removed.
TournamentClient::TournamentNetworkInfo* TournamentClient::Find(const QString& address, const QString& id) {
    for (TournamentNetworkInfo& info : _networkTournaments) {
        if (info.ipAddress == address && info.id == id)
            return &info;
    }
    return nullptr;
}

qint32 TournamentClient::CountFrom(const QString& address) const {
    return static_cast<qint32>(
        std::count_if(_networkTournaments.cbegin(), _networkTournaments.cend(),
                      [&address](const TournamentNetworkInfo& info) { return info.ipAddress == address; }));
}

bool TournamentClient::MakeRoomForANewSender() {
    qsizetype stalest = -1;
    qint32 crowd = 0;
    // At clock time 10000 only rows last heard at 8500 or earlier can be given up.
    const qint64 heardBefore = _clock.elapsed() - MinAgeToMakeRoomMs;
    for (qsizetype index = 0; index < _networkTournaments.size(); ++index) {
        const TournamentNetworkInfo& info = _networkTournaments.at(index);
        if (info.heardAtMs > heardBefore)
            continue;
        const qint32 count = CountFrom(info.ipAddress);
        // The sender with more rows loses first, and age decides between equals: a sender with 4
        // rows gives one up before a sender with 1, even if the single row is older. The first
        // candidate counts at least its own row, so it beats the initial zero and sets `stalest`
        // before the second half reads it.
        if (count > crowd || (count == crowd && info.heardAtMs < _networkTournaments.at(stalest).heardAtMs)) {
            crowd = count;
            stalest = index;
        }
    }
    if (stalest < 0)
        return false;
    _networkTournaments.removeAt(stalest);
    return true;
}

// Wakes when the longest unheard host falls silent for the expiry time, and not before: hosts that keep
// advertising keep the timer from ever firing.
void TournamentClient::KeepForgetting() {
    if (_networkTournaments.isEmpty()) {
        _expiryTimer.stop();
        return;
    }
    const auto oldest = std::min_element(_networkTournaments.cbegin(), _networkTournaments.cend(),
                                         [](const TournamentNetworkInfo& a, const TournamentNetworkInfo& b) {
                                             return a.heardAtMs < b.heardAtMs;
                                         });
    // The extra millisecond matches the strict comparison in ForgetUnheard. Heard at 10000 with an
    // expiry of 5000, a row is due at 15001, so at 12000 the timer is set to 3001.
    const qint64 due = oldest->heardAtMs + _expiryMs + 1 - _clock.elapsed();
    _expiryTimer.start(static_cast<int>(std::clamp<qint64>(due, 0, _expiryMs + 1)));
}

void TournamentClient::ForgetUnheard() {
    const qint64 now = _clock.elapsed();
    const qsizetype removed = _networkTournaments.removeIf(
        [&](const TournamentNetworkInfo& info) { return now - info.heardAtMs > _expiryMs; });
    // Arms the timer for the next oldest row, also when nothing was removed because the timer
    // fired a little early.
    KeepForgetting();
    if (removed > 0)
        Messenger::Broadcast(Messages::AvailableTournaments);
}

void TournamentClient::ClearTournaments() {
    _networkTournaments.clear();
    KeepForgetting();
    Messenger::Broadcast(Messages::AvailableTournaments);
}

void TournamentClient::Connect(const QString& id) {
    // The same id may be listed from several addresses; the earliest row in the list wins, and an
    // unknown id does nothing.
    const auto found = std::find_if(_networkTournaments.cbegin(), _networkTournaments.cend(),
                                    [&id](const TournamentNetworkInfo& info) { return info.id == id; });
    if (found != _networkTournaments.cend())
        ConnectTo(*found);
}

bool TournamentClient::Connect(const QString& id, const QString& address) {
    const TournamentNetworkInfo* found = Find(address, id);
    if (found == nullptr)
        return false;
    ConnectTo(*found);
    return true;
}

void TournamentClient::ConnectTo(const TournamentNetworkInfo& entry) {
    // Comes first so that neither a pending retry nor the old `_followed` can draw the client back
    // to the previous host.
    Forget();
    // Kept through every reconnection, so that TournamentHandler can name the host again when its
    // tournament arrives.
    _connectingId = entry.id;
    SetNetworkAddress(entry.ipAddress);
    SetNetworkPort(TournamentPort::Number);
    StartClient();
}

// Routes each kind of message to its handler. Only a tournament or a running state counts as
// hearing from the host and ends a reconnection; structures and seats go straight to their own
// holders.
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
        // A tournament that does not read leaves the current one, and whom the client follows, as
        // they were.
        tournament = XmlSerializer::DeserializeXml<Tournament>(body->tournamentXml);
    } catch (const XmlParseError& error) {
        NetworkLog::Write(
            "unreadable tournament", LogLevel::Warning,
            u"Dropped a tournament from the host that does not read: "_s + QString::fromUtf8(error.what()));
        return;
    }
    // Null unless the viewer's own source is installed; the tournament is then dropped and the
    // host is not followed.
    auto* store = dynamic_cast<NetworkTournamentManager*>(TournamentManager::Instance());
    if (store == nullptr)
        return;
    ReceivedState::ClampCounts(tournament);
    // Following starts here, not at Connect: an attempt that fails before any tournament arrives
    // ends in hostLost instead of retries. After a reconnection this also records the address at
    // which the host was found.
    _followed = Followed{_connectingId, NetworkAddress()};
    // Before the update, so that listeners to the new tournament no longer see the client as
    // reconnecting.
    HeardFromTheHost();
    store->UpdateCurrentTournament(std::move(tournament));
}

void TournamentClient::TournamentRuntimeHandler(const NetworkMessage& message) {
    const std::optional<TournamentRuntimeMessage> body = message.ReadMessage<TournamentRuntimeMessage>();
    if (!body)
        return;
    HeardFromTheHost();
    const TournamentManager* store = TournamentManager::Instance();
    // Holds the schedule for the length of the call; before the first tournament it is null and
    // the level is limited only by MaxCount.
    const std::shared_ptr<Tournament> schedule = store != nullptr ? store->CurrentTournament() : nullptr;
    Messenger::Broadcast<RunningTournamentData>(Messages::TournamentRuntimeUpdated,
                                                ReceivedState::Clamped(body->tournamentData, schedule.get()));
}

void TournamentClient::TournamentDoneHandler(const NetworkMessage& message) {
    (void)message;
    // Nothing is closed here. The flag makes the disconnect that follows final, although
    // `_followed` is still set.
    _hostEnded = true;
    ClearTournaments();
}

void TournamentClient::NextLevelStartedHandler(const NetworkMessage& message) {
    (void)message;
    Device::Vibrate();
}

// Serves lost connections and failed attempts alike. While the client will try again, the list and
// the seats stay; the list is still needed to recognise the host's advertisements.
void TournamentClient::OnClientDisconnect() {
    if (_followed && !_hostEnded) {
        FollowAgainLater();
        return;
    }
    // State is reset before the signal, so a listener to hostLost may call Connect at once without
    // its new state being wiped afterwards.
    _followed.reset();
    _hostEnded = false;
    SetReconnecting(false);
    ClearTournaments();
    ReceivedSeats::Clear();
    emit hostLost();
}

void TournamentClient::Leave() {
    // Must precede StopClient: a disconnect reported with `_followed` still set would start the
    // retries.
    Forget();
    StopClient();
}

// Leaves `_attempt` alone, because a host becomes followed only in TournamentHandler, which also
// sets the counter back to zero.
void TournamentClient::Forget() {
    _followed.reset();
    _hostEnded = false;
    _retryTimer.stop();
    SetReconnecting(false);
}

void TournamentClient::FollowAgainLater() {
    SetReconnecting(true);
    // The counter rises with each failure and returns to zero only when the host is heard, so the
    // waits run 1, 2, 4, 5, 5 seconds.
    _retryTimer.start(RetryDelaySeconds(_attempt++) * 1000);
}

void TournamentClient::FollowAgainAt(const QString& address) {
    // An attempt prompted by an advertisement replaces the one the timer was waiting to make.
    _retryTimer.stop();
    _attemptAge.start();
    // `_followed` keeps the old address until a tournament arrives, so if an attempt at a new
    // address fails, the timed one returns to the old.
    SetNetworkAddress(address);
    SetNetworkPort(TournamentPort::Number);
    StartClient();
}

// The host is back (or moved): no need to wait for the next attempt. The address followed comes first
// while it is still heard; an attempt just begun is left to finish.
void TournamentClient::HeardFollowedTournament(const QString& address) {
    // The caller has checked that `_followed` is set. A connection that is up but has not
    // delivered yet is left alone.
    if (!_reconnecting || IsClientConnected())
        return;
    // Another address offering the same id is tried only once the followed address has dropped out
    // of the list.
    if (address != _followed->address && IsListed(_followed->address, _followed->id))
        return;
    // A stopped timer here means an attempt is under way. One begun 400 ms ago is left alone,
    // while one a second old or more gives way to a new start.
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
    // Runs for every running state received, so it signals only a real change.
    if (std::exchange(_reconnecting, reconnecting) != reconnecting)
        emit reconnectingChanged(reconnecting);
}

}  // namespace Zelvat
