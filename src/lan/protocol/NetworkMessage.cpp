/*
 * Writes the code and then the message's own body into one writer, so a single check covers both.
 */
#include "lan/protocol/NetworkMessage.h"

#include "lan/protocol/NetworkWriter.h"

namespace Zelvat {

std::optional<QByteArray> NetworkMessage::Encode(qint16 code, const MessageBase& message) {
    NetworkWriter writer;
    writer.WriteUInt16(static_cast<quint16>(code));
    message.Serialize(writer);
    // A text that was too long is missing from the bytes, so they are withheld.
    if (writer.Failed())
        return std::nullopt;
    return writer.Bytes();
}

}  // namespace Zelvat
