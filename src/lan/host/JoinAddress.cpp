#include "lan/host/JoinAddress.h"

#include <algorithm>

#include "lan/host/TournamentServer.h"
#include "lan/transport/LanTransport.h"
#include "lan/transport/LanTransportModule.h"
#include "lan/transport/NetworkSettings.h"

using namespace Qt::StringLiterals;

namespace Zelvat {

namespace {

bool IsSpecificIPv4(const IpAddress& address) {
    return address.IsIPv4() && address.ToIPv4() != 0;
}

}  // namespace

std::optional<IpAddress> JoinAddress::Pick(const QList<InterfaceAddress>& candidates,
                                           const IpAddress& listenAddress,
                                           const std::optional<IpAddress>& broadcastAddress) {
    if (IsSpecificIPv4(listenAddress))
        return listenAddress;
    const auto found =
        std::find_if(candidates.cbegin(), candidates.cend(), [&](const InterfaceAddress& candidate) {
            if (!candidate.up || !candidate.ip.IsIPv4())
                return false;
            if (broadcastAddress)
                return broadcastAddress->IsInSubnet(candidate.ip, candidate.prefixLength);
            return !candidate.loopback && candidate.canBroadcast;
        });
    if (found == candidates.cend())
        return std::nullopt;
    return found->ip;
}

QString JoinAddress::PageUrl(const IpAddress& address, quint16 port) {
    return u"http://%1:%2/"_s.arg(address.ToString()).arg(port);
}

QString JoinAddress::Current() {
    LanTransport* transport = LanTransportModule::Transport();
    if (transport == nullptr)
        return {};
    const NetworkSettings settings = NetworkSettings::FromEnvironment();
    const std::optional<IpAddress> address =
        Pick(transport->InterfaceAddresses(), settings.listenAddress, settings.broadcastAddress);
    return address ? PageUrl(*address, TournamentServer::Port) : QString();
}

}  // namespace Zelvat
