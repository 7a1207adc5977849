/*
 * Builds and checks advertisement datagrams, placing each number byte by byte in little-endian
 * order so the host's own byte order does not matter. Write and Read agree only when both are
 * given the same key and version.
 */
#include "lan/protocol/DiscoveryPacket.h"

#include <QtEndian>

namespace Zelvat {

std::optional<QByteArray> DiscoveryPacket::Write(quint32 key, quint16 version, const QString& payload) {
    const qsizetype payloadBytes = payload.size() * 2;
    if (payloadBytes > MaxPayloadBytes)
        return std::nullopt;
    // The bytes may start unset because the header fills the first 6 and the loop the rest: a text
    // of two units takes 10 bytes, its units at offsets 6 and 8.
    QByteArray packet(HeaderBytes + payloadBytes, Qt::Uninitialized);
    qToLittleEndian<quint32>(key, packet.data());
    qToLittleEndian<quint16>(version, packet.data() + 4);
    for (qsizetype index = 0; index < payload.size(); ++index)
        qToLittleEndian<quint16>(payload.at(index).unicode(), packet.data() + HeaderBytes + 2 * index);
    return packet;
}

std::optional<QString> DiscoveryPacket::Read(QByteArrayView datagram, quint32 key, quint16 version) {
    // The length comes before the header, which needs 6 bytes to read. Exactly 6 bytes give an
    // empty text; 7 would leave half a code unit.
    if (datagram.size() < HeaderBytes || datagram.size() > MaxPacketBytes ||
        (datagram.size() - HeaderBytes) % 2 != 0)
        return std::nullopt;
    if (qFromLittleEndian<quint32>(datagram.data()) != key ||
        qFromLittleEndian<quint16>(datagram.data() + 4) != version)
        return std::nullopt;
    const qsizetype units = (datagram.size() - HeaderBytes) / 2;
    QString payload(units, Qt::Uninitialized);
    for (qsizetype index = 0; index < units; ++index)
        payload[index] = QChar(qFromLittleEndian<quint16>(datagram.data() + HeaderBytes + 2 * index));
    return payload;
}

}  // namespace Zelvat
