#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace Zelvat {

// One advertisement datagram: our header (the key, 4 bytes, and the version, 2 bytes, least significant
// byte first), so that the broadcasts of other programs are told apart, then the payload text as UTF-16
// code units, least significant byte first, at most MaxPayloadBytes.
class DiscoveryPacket {
public:
    static constexpr qsizetype HeaderBytes = 6;
    static constexpr qsizetype MaxPayloadBytes = 1024;
    static constexpr qsizetype MaxPacketBytes = HeaderBytes + MaxPayloadBytes;

    // None when the payload is longer than MaxPayloadBytes.
    static std::optional<QByteArray> Write(quint32 key, quint16 version, const QString& payload);
    // The payload of a datagram that carries our key and version and a payload of whole code units within
    // the limit; none for anything else.
    static std::optional<QString> Read(QByteArrayView datagram, quint32 key, quint16 version);
};

}  // namespace Zelvat
