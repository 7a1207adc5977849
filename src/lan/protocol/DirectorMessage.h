#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QtGlobal>
#include <optional>

namespace Zelvat {

// One message of the director's remote channel (its own WebSocket path): the 16-bit code, least
// significant byte first, then one compact JSON object in UTF-8 filling the rest. The codes are a range of
// our own, apart from the viewers' messages, which only ever go from the host to the viewers.
struct DirectorMessage {
    // The page asks to pair with a director code: {"token", "name"}.
    static constexpr qint16 Pair = 130;
    // The host allowed the pairing: {"device", "key", "session", "sequence"}.
    static constexpr qint16 Paired = 131;
    // The host refused a pairing, a hello or a command: {"reason"}, and "sequence" for a command.
    static constexpr qint16 Refused = 132;
    // A paired page opens its session: {"device", "key"}.
    static constexpr qint16 Hello = 133;
    // The session is open: {"session", "sequence"}, the last sequence number the host took.
    static constexpr qint16 Welcome = 134;
    // A command: {"device", "sequence", "command", "mac"}.
    static constexpr qint16 Command = 135;
    // The command was carried out: {"sequence"}.
    static constexpr qint16 Done = 136;
    static constexpr qint16 First = 130;
    static constexpr qint16 Last = 139;

    // More than a command ever needs; a longer message is refused unread.
    static constexpr qsizetype MaxBytes = 1024;

    qint16 code = 0;
    QJsonObject body;

    QByteArray Encode() const;
    // None for a message shorter than its code, longer than MaxBytes, with a code outside the range, or
    // whose body is not one JSON object.
    static std::optional<DirectorMessage> Decode(const QByteArray& bytes);
};

}  // namespace Zelvat
