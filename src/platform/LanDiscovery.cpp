/*
 * Announces a host on the local network by repeated UDP broadcasts, and listens for such
 * announcements. One socket serves one role at a time, so each start closes whatever ran before. A
 * host calls Initialize, SetBroadcastData and StartAsServer in that order, because the packet is
 * built from the key and version in the settings. A listener's datagrams pass through
 * ReadDatagrams, which hands each accepted payload to OnReceivedBroadcast.
 */
#include "platform/LanDiscovery.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <cmath>

#include "platform/Debug.h"
#include "platform/DiscoveryPacket.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// An IPv4 sender seen through an IPv6 socket has the mapped form ::ffff:a.b.c.d; it is reduced to
// plain a.b.c.d, and real IPv6 addresses keep their own form.
QString AddressText(const QHostAddress& address) {
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : address.toString();
}
}  // namespace

LanDiscovery::LanDiscovery() : Component(this) {
    _timer.setInterval(1000);
    QObject::connect(&_timer, &QTimer::timeout, this, &LanDiscovery::SendAdvertisement);
}

void LanDiscovery::Initialize() {
    Close();
    _settings = NetworkSettings::FromEnvironment();
    // Rounded, so a product just below a whole number does not lose a millisecond: 2.5 seconds
    // gives 2500.
    _timer.setInterval(static_cast<int>(std::lround(_settings.discoveryIntervalSeconds * 1000.0)));
}

// A payload that does not fit leaves the previous packet in place. A new packet set while the
// timer runs goes out at the next tick.
bool LanDiscovery::SetBroadcastData(const QString& payload) {
    std::optional<QByteArray> packet =
        DiscoveryPacket::Write(_settings.discoveryKey, _settings.discoveryVersion, payload);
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
    // Checked after Close, so a refused start still ends the earlier role.
    if (_packet.isEmpty())
        return false;
    _socket = std::make_unique<QUdpSocket>();
    _listening = false;
    // The first packet goes out now; the timer alone would delay it by a whole interval.
    SendAdvertisement();
    _timer.start();
    return true;
}

bool LanDiscovery::StartAsClient() {
    Close();
    _socket = std::make_unique<QUdpSocket>();
    // Shared, so that several viewers on one machine all hear the broadcasts.
    if (!_socket->bind(QHostAddress::AnyIPv4, _settings.discoveryPort,
                       QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        Debug::LogWarning(u"Cannot listen for hosts on port %1: %2"_s.arg(_settings.discoveryPort)
                              .arg(_socket->errorString()));
        _socket.reset();
        return false;
    }
    _listening = true;
    QObject::connect(_socket.get(), &QUdpSocket::readyRead, this, &LanDiscovery::ReadDatagrams);
    return true;
}

// A listening socket is kept: only the host's role ends here.
void LanDiscovery::StopBroadcast() {
    _timer.stop();
    if (!_listening)
        _socket.reset();
}

void LanDiscovery::Close() {
    _timer.stop();
    _socket.reset();
    _listening = false;
}

void LanDiscovery::OnReceivedBroadcast(const QString& fromAddress, const QString& data) {
    (void)fromAddress;
    (void)data;
}

// A configured address replaces the search. Otherwise two interfaces on one subnet yield their
// shared broadcast address once, and no usable interface yields an empty list, so nothing is sent.
QList<QHostAddress> LanDiscovery::BroadcastAddresses(const NetworkSettings& settings) {
    if (settings.broadcastAddress)
        return {*settings.broadcastAddress};
    QList<QHostAddress> addresses;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (!interface.flags().testFlag(QNetworkInterface::IsUp) ||
            !interface.flags().testFlag(QNetworkInterface::CanBroadcast))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.broadcast().isNull() &&
                !addresses.contains(entry.broadcast()))
                addresses.append(entry.broadcast());
        }
    }
    return addresses;
}

void LanDiscovery::SendAdvertisement() {
    if (_socket == nullptr)
        return;
    // The interfaces are read at every send: a laptop may join the network after the host started.
    for (const QHostAddress& address : BroadcastAddresses(_settings)) {
        // A failed send is only logged, and the remaining addresses still get their packet.
        if (_socket->writeDatagram(_packet, address, _settings.discoveryPort) < 0)
            Debug::Log(u"Could not advertise to %1: %2"_s.arg(address.toString(), _socket->errorString()));
    }
}

void LanDiscovery::ReadDatagrams() {
    // Drains the queue, since readyRead is not repeated for datagrams left unread. The pointer is
    // tested before each read because Close leaves it null.
    while (_socket != nullptr && _socket->hasPendingDatagrams()) {
        // One byte more than the largest packet tells an oversized datagram from one that fits.
        const QNetworkDatagram datagram = _socket->receiveDatagram(DiscoveryPacket::MaxPacketBytes + 1);
        const QString sender = AddressText(datagram.senderAddress());
        const std::optional<QString> payload =
            DiscoveryPacket::Read(datagram.data(), _settings.discoveryKey, _settings.discoveryVersion);
        if (!payload) {
            Debug::Log(u"Dropped a datagram of %1 bytes from %2: not an advertisement of ours"_s
                           .arg(datagram.data().size())
                           .arg(sender));
            continue;
        }
        OnReceivedBroadcast(sender, *payload);
    }
}

}  // namespace Zelvat
