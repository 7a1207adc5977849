/*
 * Carries the seats as compact JSON filling the body.
 */
#include "lan/protocol/SeatsMessage.h"

#include <QJsonDocument>

#include "lan/protocol/NetworkReader.h"
#include "lan/protocol/NetworkWriter.h"

namespace Zelvat {

void SeatsMessage::Serialize(NetworkWriter& writer) const {
    writer.WriteRest(QJsonDocument(seats).toJson(QJsonDocument::Compact));
}

void SeatsMessage::Deserialize(NetworkReader& reader) {
    const QByteArray body = reader.ReadRest();
    // The size is tested before parsing. The bytes are already taken, so an oversized body still
    // counts as read whole.
    seats = body.size() <= MaxBodyBytes ? QJsonDocument::fromJson(body).object() : QJsonObject();
}

}  // namespace Zelvat
