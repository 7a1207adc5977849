/*
 * Passes each advertisement to the base class first, then to the tournament client, and drops the
 * second step without a client.
 */
#include "lan/viewer/TournamentDiscovery.h"

#include "lan/viewer/TournamentClient.h"

namespace Zelvat {

void TournamentDiscovery::OnReceivedBroadcast(const QString& fromAddress, const QString& data) {
    LanDiscovery::OnReceivedBroadcast(fromAddress, data);
    if (TournamentClient* client = TournamentClient::Instance())
        client->AddTournamentInfo(fromAddress, data);
}

}  // namespace Zelvat
