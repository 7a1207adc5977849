#pragma once

#include <QString>

#include "lan/protocol/MessageBase.h"
#include "model/TournamentStructure.h"

namespace Zelvat {

// The chips and the re-buy and add-on periods of the host's tournament, as one JSON object in UTF-8 that
// fills the body (no length): the stored form of the structure with the tournament's "id" beside it.
class StructureMessage : public MessageBase {
public:
    QString tournamentId;
    TournamentStructure structure;

    void Serialize(NetworkWriter& writer) const override;
    // A body that is no structure reads as none: `readable` says which.
    void Deserialize(NetworkReader& reader) override;
    bool readable = false;
};

}  // namespace Zelvat
