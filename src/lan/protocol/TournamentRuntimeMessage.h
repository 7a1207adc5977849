#pragma once

#include "lan/protocol/MessageBase.h"
#include "model/RunningTournamentData.h"

namespace Zelvat {

// The host clock's running state: the level (packed), the game time (float) and the playing flag (one
// byte), 6 to 10 bytes, no length.
class TournamentRuntimeMessage : public MessageBase {
public:
    RunningTournamentData tournamentData;

    void Serialize(NetworkWriter& writer) const override;
    void Deserialize(NetworkReader& reader) override;

    static void WriteRunningData(NetworkWriter& writer, const RunningTournamentData& data);
    static RunningTournamentData ReadRunningData(NetworkReader& reader);
};

}  // namespace Zelvat
