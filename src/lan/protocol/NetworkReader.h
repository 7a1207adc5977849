#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace Zelvat {

// Reads a message body written by NetworkWriter from bytes that came over the network. Nothing it is
// given can make it read outside the bytes: a read past the end, a text length of 32768 or more, or
// text that is not UTF-8 makes the reader fail, and every later read returns zero or empty text.
// The bytes must outlive the reader.
class NetworkReader {
public:
    explicit NetworkReader(QByteArrayView bytes) : _bytes(bytes) {}

    quint16 ReadUInt16();
    quint32 ReadPackedUInt32();
    float ReadFloat();
    // Only the byte 1 reads as true.
    bool ReadBool();
    QString ReadText();
    // Every byte not read yet: a body that fills the rest of its message.
    QByteArray ReadRest();

    bool Failed() const { return _failed; }
    // Whether every byte has been read, and none was missing.
    bool ReadWhole() const { return !_failed && _position == _bytes.size(); }
    qsizetype Remaining() const { return _bytes.size() - _position; }

private:
    bool Take(qsizetype count);
    quint32 Byte(qsizetype offset) const { return static_cast<quint8>(_bytes[offset]); }
    quint32 ReadLittleEndian(int byteCount);

    QByteArrayView _bytes;
    qsizetype _position = 0;
    bool _failed = false;
};

}  // namespace Zelvat
