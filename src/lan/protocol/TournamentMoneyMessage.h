#pragma once

#include <QString>

#include "lan/protocol/MessageBase.h"
#include "model/TournamentMoney.h"

namespace Zelvat {

class NetworkMessage;

// How the host's tournament shows its money (the prizes' rounding unit and the currency), for the viewer
// apps, which compute the board themselves. One compact JSON object in UTF-8 that fills the body:
// {"currency":"€","tournamentId":"…","unit":5,"version":1}.
class TournamentMoneyMessage : public MessageBase {
public:
    QString tournamentId;
    TournamentMoney money;
    // Whether the body read as such an object.
    bool valid = false;

    void Serialize(NetworkWriter& writer) const override;
    void Deserialize(NetworkReader& reader) override;

    // A viewer's handler: the money is kept for the tournament it names (TournamentMoney::Receive); a body
    // that does not read is dropped with a log line.
    static void Receive(const NetworkMessage& message);
};

}  // namespace Zelvat
