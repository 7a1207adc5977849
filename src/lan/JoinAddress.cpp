/*
 * Chooses one IPv4 address of this host and turns it into the URL of the clock's page. Current
 * takes the settings from the environment, lists the system's addresses, lets Pick choose among
 * them and formats the choice with the server's port. Pick works on its arguments alone, so its
 * rules can be tried with any made-up list.
 */
#include "lan/JoinAddress.h"

#include "lan/TournamentServer.h"
#include "platform/NetworkSettings.h"

#include <QNetworkInterface>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace Zelvat {

namespace {

bool IsSpecificIPv4(const QHostAddress& address) {
    return address.protocol() == QAbstractSocket::IPv4Protocol &&
           address != QHostAddress(QHostAddress::AnyIPv4);
}

bool Contains(const JoinAddress::Candidate& candidate, const QHostAddress& address) {
    return address.isInSubnet(candidate.ip, candidate.prefixLength);
}

}  // namespace

std::optional<QHostAddress> JoinAddress::Pick(const QList<Candidate>& candidates,
                                              const QHostAddress& listenAddress,
                                              const std::optional<QHostAddress>& broadcastAddress) {
    // A wildcard or IPv6 listening address names no single IPv4 address, so the candidates decide.
    if (IsSpecificIPv4(listenAddress))
        return listenAddress;
    // The first match wins, so the order of the candidates matters when several networks are up.
    const auto found = std::find_if(candidates.cbegin(), candidates.cend(), [&](const Candidate& candidate) {
        if (!candidate.up || candidate.ip.protocol() != QAbstractSocket::IPv4Protocol)
            return false;
        // A set broadcast address settles the matter alone: the loopback and broadcast flags are
        // not looked at, and without a matching network the result is empty, not some other
        // interface.
        if (broadcastAddress)
            return Contains(candidate, *broadcastAddress);
        return !candidate.loopback && candidate.canBroadcast;
    });
    if (found == candidates.cend())
        return std::nullopt;
    return found->ip;
}

QList<JoinAddress::Candidate> JoinAddress::SystemCandidates() {
    QList<Candidate> candidates;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            candidates.append({entry.ip(), entry.prefixLength(), flags.testFlag(QNetworkInterface::IsUp),
                               flags.testFlag(QNetworkInterface::IsLoopBack),
                               flags.testFlag(QNetworkInterface::CanBroadcast)});
        }
    }
    return candidates;
}

QString JoinAddress::PageUrl(const QHostAddress& address, quint16 port) {
    return u"http://%1:%2/"_s.arg(address.toString()).arg(port);
}

QString JoinAddress::Current() {
    const NetworkSettings settings = NetworkSettings::FromEnvironment();
    const std::optional<QHostAddress> address =
        Pick(SystemCandidates(), settings.listenAddress, settings.broadcastAddress);
    return address ? PageUrl(*address, TournamentServer::Port) : QString();
}

}  // namespace Zelvat
