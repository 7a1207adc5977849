/*
 * Broadcasts a host's packed text at an interval, or listens for such packets, over one socket
 * that serves one role at a time. A host calls Initialize, then SetBroadcastData, then
 * StartAsServer, which refuses to start without a packet, sends at once and leaves the rest to the
 * timer. The outcome of a round goes through CountRound, which turns repeated failures into a
 * single signal. For a viewer, the socket's callback drains the waiting datagrams and passes the
 * readable ones to OnReceivedBroadcast. Both starts begin with Close, so taking one role ends the
 * other.
 */
#include "lan/transport/LanDiscovery.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "lan/protocol/DiscoveryPacket.h"
#include "lan/transport/LanTransport.h"
#include "lan/transport/LanTransportModule.h"
#include "lan/transport/NetworkLog.h"
#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

LanDiscovery::LanDiscovery() : Component(this) {
    _timer.setInterval(1000);
    QObject::connect(&_timer, &QTimer::timeout, this, [this] {
        SendAdvertisement();
        // After a put-off one, the interval it was put off from.
        _timer.setInterval(IntervalMilliseconds());
    });
}

void LanDiscovery::Initialize() {
    Close();
    // A packet built earlier keeps the key and version it was written with until SetBroadcastData
    // runs again.
    _settings = NetworkSettings::FromEnvironment();
    _timer.setInterval(IntervalMilliseconds());
}

int LanDiscovery::IntervalMilliseconds() const {
    return static_cast<int>(std::lround(_settings.discoveryIntervalSeconds * 1000.0));
}

void LanDiscovery::AdvertiseAlong() {
    const int interval = IntervalMilliseconds();
    if (!_timer.isActive())
        return;
    // With an interval of 1000 ms, a call 600 ms after the last send sends now and sets the timer
    // about 1500 ms ahead; a call after 400 ms sends nothing and sets it 1100 ms ahead.
    if (!_sinceAdvertised.isValid() || _sinceAdvertised.elapsed() >= interval / 2)
        SendAdvertisement();
    // Also after a recent one: the timer's phase gives way to the caller's.
    const qint64 putOff =
        interval + interval / 2 - (_sinceAdvertised.isValid() ? _sinceAdvertised.elapsed() : 0);
    // This start also replaces the timer's interval, which is why the timeout handler sets the
    // usual one again.
    _timer.start(static_cast<int>(std::max<qint64>(putOff, 0)));
}

bool LanDiscovery::SetBroadcastData(const QString& payload) {
    std::optional<QByteArray> packet =
        DiscoveryPacket::Write(_settings.discoveryKey, _settings.discoveryVersion, payload);
    // The previous text and packet stay in place, so a running broadcast goes on with them.
    if (!packet) {
        Debug::LogWarning(u"The advertisement is longer than 1024 bytes and is not sent"_s);
        return false;
    }
    _payload = payload;
    _packet = std::move(*packet);
    return true;
}

bool LanDiscovery::StartAsServer() {
    Close();
    if (_packet.isEmpty() || !OpenSocket())
        return false;
    // A failed first send does not fail the start: it is counted like any other round, and the
    // timer tries again.
    SendAdvertisement();
    _timer.start();
    return true;
}

bool LanDiscovery::StartAsClient() {
    Close();
    _socket = LanTransportModule::CreateListeningSocket();
    // Shared, so that several viewers on one machine all hear the broadcasts.
    if (!_socket->BindShared(_settings.discoveryPort)) {
        Debug::LogWarning(u"Cannot listen for hosts on port %1: %2"_s.arg(_settings.discoveryPort)
                              .arg(_socket->ErrorString()));
        // Released only after the log line has taken its error text.
        _socket.reset();
        return false;
    }
    _listening = true;
    _socket->onReadyRead = [this] { ReadDatagrams(); };
    return true;
}

bool LanDiscovery::OpenSocket() {
    LanTransport* transport = LanTransportModule::Transport();
    if (transport == nullptr)
        return false;
    _socket = transport->CreateDatagramSocket();
    _listening = false;
    return true;
}

void LanDiscovery::StopBroadcast() {
    _timer.stop();
    // A listening socket stays open, so this call does not make a viewer deaf.
    if (!_listening)
        _socket.reset();
    ForgetFailedRounds();
}

void LanDiscovery::Close() {
    _timer.stop();
    _socket.reset();
    _listening = false;
    ForgetFailedRounds();
}

void LanDiscovery::OnReceivedBroadcast(const QString& fromAddress, const QString& data) {
    (void)fromAddress;
    (void)data;
}

QList<IpAddress> LanDiscovery::BroadcastAddresses(const NetworkSettings& settings,
                                                  const QList<InterfaceAddress>& interfaces) {
    if (settings.broadcastAddress)
        return {*settings.broadcastAddress};
    QList<IpAddress> addresses;
    for (const InterfaceAddress& interface : interfaces) {
        if (interface.up && interface.canBroadcast && interface.ip.IsIPv4() && interface.broadcast.IsIPv4() &&
            !addresses.contains(interface.broadcast))
            addresses.append(interface.broadcast);
    }
    return addresses;
}

void LanDiscovery::SendAdvertisement() {
    LanTransport* transport = LanTransportModule::Transport();
    if (_socket == nullptr || transport == nullptr)
        return;
    // Restarted before the outcome is known: a failed round counts as an attempt too, so
    // AdvertiseAlong does not repeat it within half an interval.
    _sinceAdvertised.start();
    // The interfaces are read at every send: a laptop may join the network after the host started.
    const QList<InterfaceAddress> interfaces =
        _settings.broadcastAddress ? QList<InterfaceAddress>() : transport->InterfaceAddresses();
    const QList<IpAddress> addresses = BroadcastAddresses(_settings, interfaces);
    if (addresses.isEmpty()) {
        CountRound(false, u"no network interface can broadcast"_s);
        return;
    }
    bool sent = false;
    QStringList failures;
    for (const IpAddress& address : addresses) {
        if (_socket->Send(_packet, address, _settings.discoveryPort))
            sent = true;
        else
            failures << address.ToString() + u": "_s + _socket->ErrorString();
    }
    // One address that takes it is enough for the viewers on that network.
    if (sent && !failures.isEmpty())
        Debug::Log(u"Could not advertise to "_s + failures.join(u"; "_s));
    CountRound(sent, failures.join(u"; "_s));
}

void LanDiscovery::CountRound(bool sent, const QString& why) {
    if (sent) {
        if (_failedRounds > 0)
            Debug::Log(u"The advertisement goes out again"_s);
        ForgetFailedRounds();
        return;
    }
    if (_failedRounds == 0)
        Debug::LogWarning(u"Could not advertise the clock: "_s + why);
    // The count stops at the limit, so a long outage cannot overflow it. The first failure logs,
    // the third emits the signal, and later ones find the flag set and stay quiet.
    _failedRounds = std::min(_failedRounds + 1, FailedRoundsTold);
    if (_failedRounds == FailedRoundsTold && !_toldFailing) {
        // Set before the signal, so that a slot asking IsAdvertisingFailing gets the new state.
        _toldFailing = true;
        emit advertisingFailing(true);
    }
}

void LanDiscovery::ForgetFailedRounds() {
    _failedRounds = 0;
    // The flag is cleared before the signal goes out, so a slot that stops the broadcast does not
    // set off a second one. Without a told failure nothing is emitted.
    if (std::exchange(_toldFailing, false))
        emit advertisingFailing(false);
}

void LanDiscovery::ReadDatagrams() {
    // The socket is tested on every turn because OnReceivedBroadcast may lead to a call that
    // closes it.
    while (_socket != nullptr && _socket->HasPendingDatagram()) {
        // One byte more than the largest packet tells an oversized datagram from one that fits.
        const DatagramSocket::Datagram datagram = _socket->Receive(DiscoveryPacket::MaxPacketBytes + 1);
        const QString& sender = datagram.sender;
        const std::optional<QString> payload =
            DiscoveryPacket::Read(datagram.data, _settings.discoveryKey, _settings.discoveryVersion);
        if (!payload) {
            NetworkLog::Write("unreadable datagram", LogLevel::Information,
                              u"Dropped a datagram of %1 bytes from %2: not an advertisement of ours"_s
                                  .arg(datagram.data.size())
                                  .arg(sender));
            continue;
        }
        OnReceivedBroadcast(sender, *payload);
    }
}

}  // namespace Zelvat
