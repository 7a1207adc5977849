#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "lan/protocol/MessageBase.h"
#include "lan/protocol/NetworkReader.h"
#include "lan/transport/NetworkLog.h"
#include "platform/log/Debug.h"

namespace Zelvat {

// A message received by the transport's client: its code and its body, read as a message class by the
// handler that knows the code.
class NetworkMessage {
public:
    NetworkMessage(qint16 code, QByteArray body) : _code(code), _body(std::move(body)) {}

    qint16 Code() const { return _code; }
    const QByteArray& Body() const { return _body; }

    // The body as a T; none (with a log line) when the body is short, too long or unreadable.
    template <class T>
    std::optional<T> ReadMessage() const {
        T message;
        NetworkReader reader(_body);
        message.Deserialize(reader);
        if (!reader.ReadWhole()) {
            NetworkLog::Write(
                "unreadable message", LogLevel::Warning,
                QStringLiteral("Dropped a message with code %1: its body of %2 bytes does not read")
                    .arg(_code)
                    .arg(_body.size()));
            return std::nullopt;
        }
        return message;
    }

    // The wire form of a message: the code, least significant byte first, then the body. None when the body
    // cannot be written (a text too long).
    static std::optional<QByteArray> Encode(qint16 code, const MessageBase& message);

private:
    qint16 _code;
    QByteArray _body;
};

}  // namespace Zelvat
