#pragma once

#include <QJsonObject>

#include "lan/protocol/MessageBase.h"

namespace Zelvat {

// What the browser view's page shows, as one JSON object in UTF-8 that fills the body (no length). The
// host writes it; the page lays it out and computes nothing of its own.
class PageFiguresMessage : public MessageBase {
public:
    QJsonObject figures;

    void Serialize(NetworkWriter& writer) const override;
    // A body that is no JSON object reads as an empty object.
    void Deserialize(NetworkReader& reader) override;
};

}  // namespace Zelvat
