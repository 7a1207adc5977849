#pragma once

#include <QJsonObject>

#include "lan/protocol/MessageBase.h"

namespace Zelvat {

// Who sits where and the moves to make (SeatsView's JSON), as one JSON object in UTF-8 that fills the body
// (no length). Sent to the viewers and the browser view's pages; a viewer that does not know the code
// drops it.
class SeatsMessage : public MessageBase {
public:
    // Far above what a thousand players take; a larger body is no seat list of ours.
    static constexpr qsizetype MaxBodyBytes = 256 * 1024;

    QJsonObject seats;

    void Serialize(NetworkWriter& writer) const override;
    // A body that is no JSON object, or is larger than MaxBodyBytes, reads as an empty object.
    void Deserialize(NetworkReader& reader) override;
};

}  // namespace Zelvat
