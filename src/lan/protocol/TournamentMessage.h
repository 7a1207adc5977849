#pragma once

#include <QString>

#include "lan/protocol/MessageBase.h"

namespace Zelvat {

// A tournament in its XML form, as one text field. Its UTF-8 form must stay below 32768 bytes.
class TournamentMessage : public MessageBase {
public:
    QString tournamentXml;

    void Serialize(NetworkWriter& writer) const override;
    void Deserialize(NetworkReader& reader) override;
};

}  // namespace Zelvat
