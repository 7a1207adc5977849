/*
 * Passes the figures through as compact JSON; ReadRest takes the whole body, so ReadWhole holds
 * even when the JSON does not parse.
 */
#include "lan/protocol/PageFiguresMessage.h"

#include <QJsonDocument>

#include "lan/protocol/NetworkReader.h"
#include "lan/protocol/NetworkWriter.h"

namespace Zelvat {

void PageFiguresMessage::Serialize(NetworkWriter& writer) const {
    writer.WriteRest(QJsonDocument(figures).toJson(QJsonDocument::Compact));
}

void PageFiguresMessage::Deserialize(NetworkReader& reader) {
    figures = QJsonDocument::fromJson(reader.ReadRest()).object();
}

}  // namespace Zelvat
