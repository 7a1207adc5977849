/*
 * Appends values to one growing buffer, in forms that NetworkReader undoes when it reads them in
 * the same order. The packed form spends one to five bytes, fewer for smaller numbers. A failure
 * does not stop later writes, so Failed must be checked before Bytes is used.
 */
#include "lan/protocol/NetworkWriter.h"

#include <bit>

namespace Zelvat {

void NetworkWriter::WriteLittleEndian(quint32 value, int byteCount) {
    for (int index = 0; index < byteCount; ++index)
        WriteByte(value >> (8 * index));
}

void NetworkWriter::WriteUInt16(quint16 value) {
    WriteLittleEndian(value, 2);
}

void NetworkWriter::WritePackedUInt32(quint32 value) {
    if (value <= 240) {
        WriteByte(value);
    } else if (value <= 2287) {
        // 500 gives 260 above 240, so the bytes are 242 and 4. The top of this range, 2287, gives
        // 248 and 255.
        WriteByte(241 + (value - 240) / 256);
        WriteByte((value - 240) % 256);
    } else if (value <= 67823) {
        // The offset of 2288 lets two bytes reach 67823, which is 2288 + 65535.
        WriteByte(249);
        WriteByte((value - 2288) / 256);
        WriteByte((value - 2288) % 256);
    } else if (value <= 16777215) {
        WriteByte(250);
        WriteLittleEndian(value, 3);
    } else {
        WriteByte(251);
        WriteLittleEndian(value, 4);
    }
}

void NetworkWriter::WriteFloat(float value) {
    WriteLittleEndian(std::bit_cast<quint32>(value), 4);
}

void NetworkWriter::WriteBool(bool value) {
    WriteByte(value ? 1 : 0);
}

void NetworkWriter::WriteText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // Measured in UTF-8 bytes, not characters, and before the length is written, so a refused text
    // leaves no part of itself behind.
    if (utf8.size() > MaxTextBytes) {
        _failed = true;
        return;
    }
    WriteUInt16(static_cast<quint16>(utf8.size()));
    _bytes.append(utf8);
}

}  // namespace Zelvat
