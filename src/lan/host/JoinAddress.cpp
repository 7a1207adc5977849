/*
 * Works out which web addresses the host can offer for its page, and in what order. Candidates
 * filters and ranks the interfaces it is given, and Pick takes the first of its result; both
 * depend on their arguments alone. The other path starts from the live system: CurrentCandidates
 * gathers the transport's interfaces and settings for Candidates, CurrentAll moves a pinned
 * address to the front and makes URLs, and Current takes the first of those.
 */
#include "lan/host/JoinAddress.h"

#include <algorithm>

#include "lan/host/PinnedJoinAddress.h"
#include "lan/host/TournamentServer.h"
#include "lan/transport/InterfaceFacts.h"
#include "lan/transport/LanTransport.h"
#include "lan/transport/LanTransportModule.h"
#include "lan/transport/NetworkSettings.h"

using namespace Qt::StringLiterals;

namespace Zelvat {

namespace {

bool IsSpecificIPv4(const IpAddress& address) {
    return address.IsIPv4() && address.ToIPv4() != 0;
}

bool IsPrivate(const IpAddress& address) {
    return address.IsInSubnet(IpAddress::FromIPv4(0xC0A80000), 16) ||
           address.IsInSubnet(IpAddress::FromIPv4(0x0A000000), 8) ||
           address.IsInSubnet(IpAddress::FromIPv4(0xAC100000), 12);
}

// Lower first.
int Preference(const InterfaceAddress& interface) {
    // Tested before the default route, so a virtual interface ranks last even when it carries that
    // route.
    if (interface.virtualInterface)
        return 3;
    if (interface.defaultRoute)
        return 0;
    return IsPrivate(interface.ip) ? 1 : 2;
}

}  // namespace

QList<IpAddress> JoinAddress::Candidates(const QList<InterfaceAddress>& interfaces,
                                         const IpAddress& listenAddress,
                                         const std::optional<IpAddress>& broadcastAddress) {
    // A single listening address is returned without looking at the interfaces, since the page
    // answers nowhere else.
    if (IsSpecificIPv4(listenAddress))
        return {listenAddress};
    QList<InterfaceAddress> reachable;
    std::copy_if(interfaces.cbegin(), interfaces.cend(), std::back_inserter(reachable),
                 [&](const InterfaceAddress& candidate) {
                     if (!candidate.up || !candidate.ip.IsIPv4())
                         return false;
                     if (broadcastAddress)
                         return broadcastAddress->IsInSubnet(candidate.ip, candidate.prefixLength);
                     return !candidate.loopback && candidate.canBroadcast;
                 });
    // The sort is stable, so interfaces of equal preference keep the order in which they were
    // given.
    std::stable_sort(
        reachable.begin(), reachable.end(),
        [](const InterfaceAddress& a, const InterfaceAddress& b) { return Preference(a) < Preference(b); });
    QList<IpAddress> addresses;
    // Runs after the sort, so an address found on two interfaces keeps its better place.
    for (const InterfaceAddress& candidate : reachable)
        if (!addresses.contains(candidate.ip))
            addresses.append(candidate.ip);
    return addresses;
}

std::optional<IpAddress> JoinAddress::Pick(const QList<InterfaceAddress>& interfaces,
                                           const IpAddress& listenAddress,
                                           const std::optional<IpAddress>& broadcastAddress) {
    const QList<IpAddress> candidates = Candidates(interfaces, listenAddress, broadcastAddress);
    if (candidates.isEmpty())
        return std::nullopt;
    return candidates.first();
}

QString JoinAddress::PageUrl(const IpAddress& address, quint16 port) {
    return u"http://%1:%2/"_s.arg(address.ToString()).arg(port);
}

QString JoinAddress::Current() {
    const QList<QString> all = CurrentAll();
    return all.isEmpty() ? QString() : all.first();
}

QList<IpAddress> JoinAddress::CurrentCandidates() {
    LanTransport* transport = LanTransportModule::Transport();
    // Without a transport the list is empty, which CurrentAll passes on and Current turns into an
    // empty string.
    if (transport == nullptr)
        return {};
    QList<InterfaceAddress> interfaces = transport->InterfaceAddresses();
    InterfaceFacts::Annotate(interfaces);
    const NetworkSettings settings = NetworkSettings::FromEnvironment();
    return Candidates(interfaces, settings.listenAddress, settings.broadcastAddress);
}

QList<QString> JoinAddress::CurrentAll() {
    QList<QString> urls;
    // The address the settings pinned leads, when the host still has it.
    for (const IpAddress& address : PinnedJoinAddress::First(CurrentCandidates(), PinnedJoinAddress::Load()))
        urls.append(PageUrl(address, TournamentServer::Port));
    return urls;
}

}  // namespace Zelvat
