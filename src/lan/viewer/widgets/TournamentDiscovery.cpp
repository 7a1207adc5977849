/*
 * Passes a received broadcast to the base discovery first and then, if a client instance exists,
 * to that client.
 */
#include "lan/viewer/widgets/TournamentDiscovery.h"

#include "lan/viewer/widgets/TournamentClient.h"

namespace Zelvat {

void TournamentDiscovery::OnReceivedBroadcast(const QString& fromAddress, const QString& data) {
    LanDiscovery::OnReceivedBroadcast(fromAddress, data);
    if (TournamentClient* client = TournamentClient::Instance())
        client->AddTournamentInfo(fromAddress, data);
}

}  // namespace Zelvat
