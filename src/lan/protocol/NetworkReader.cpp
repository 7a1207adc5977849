/*
 * Reads values in the order they were written, moving one position through the bytes. The
 * fixed-size reads and the text go through Take, which checks the room before a byte is touched
 * and makes a failure permanent. A zero may therefore be a real value or a failure, which Failed
 * or ReadWhole tells apart after the reads.
 */
#include "lan/protocol/NetworkReader.h"

#include <QStringDecoder>
#include <bit>

#include "lan/protocol/NetworkWriter.h"

namespace Zelvat {

bool NetworkReader::Take(qsizetype count) {
    // Compared with what remains, not added to the position, so a huge count cannot overflow. Take
    // does not advance; its callers do.
    if (_failed || count > Remaining()) {
        _failed = true;
        return false;
    }
    return true;
}

quint32 NetworkReader::ReadLittleEndian(int byteCount) {
    if (!Take(byteCount))
        return 0;
    quint32 value = 0;
    for (int index = 0; index < byteCount; ++index)
        value |= Byte(_position + index) << (8 * index);
    _position += byteCount;
    return value;
}

quint16 NetworkReader::ReadUInt16() {
    return static_cast<quint16>(ReadLittleEndian(2));
}

quint32 NetworkReader::ReadPackedUInt32() {
    const quint32 first = ReadLittleEndian(1);
    if (_failed)
        return 0;
    if (first <= 240)
        return first;
    // The first byte carries part of the value: 242 then 4 reads as 240 + 256 + 4 = 500.
    if (first <= 248)
        return 240 + 256 * (first - 241) + ReadLittleEndian(1);
    if (first == 249) {
        // Read in its own statement, since C++ does not fix the order of two calls within one sum.
        const quint32 high = ReadLittleEndian(1);
        return 2288 + 256 * high + ReadLittleEndian(1);
    }
    if (first == 250)
        return ReadLittleEndian(3);
    // 251 to 255 all lead here; the writer uses 251.
    return ReadLittleEndian(4);
}

float NetworkReader::ReadFloat() {
    return std::bit_cast<float>(ReadLittleEndian(4));
}

bool NetworkReader::ReadBool() {
    return ReadLittleEndian(1) == 1;
}

QString NetworkReader::ReadText() {
    const quint32 length = ReadUInt16();
    if (_failed)
        return {};
    if (length > NetworkWriter::MaxTextBytes || !Take(length)) {
        _failed = true;
        return {};
    }
    // Stateless makes a character cut off at the end an error, and ConvertInitialBom keeps a
    // leading byte order mark as part of the text.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(_bytes.sliced(_position, length));
    _position += length;
    if (decoder.hasError()) {
        _failed = true;
        return {};
    }
    return text;
}

QByteArray NetworkReader::ReadRest() {
    if (_failed)
        return {};
    QByteArray rest = _bytes.sliced(_position).toByteArray();
    _position = _bytes.size();
    return rest;
}

}  // namespace Zelvat
