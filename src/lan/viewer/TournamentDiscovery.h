#pragma once

#include "lan/transport/LanDiscovery.h"

namespace Zelvat {

// The viewer's discovery service: every advertisement heard goes to the tournament client, when the
// process has one.
class TournamentDiscovery : public LanDiscovery {
    Q_OBJECT
public:
    void OnReceivedBroadcast(const QString& fromAddress, const QString& data) override;
};

}  // namespace Zelvat
