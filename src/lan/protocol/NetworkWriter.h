#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Zelvat {

// Writes a message body in the wire encoding: little-endian numbers, a packed form for 32-bit counts, and
// text as its UTF-8 bytes after a 16-bit length. A text of MaxTextBytes or more cannot be written: the
// writer then fails, and a failed body must not be sent.
class NetworkWriter {
public:
    static constexpr qsizetype MaxTextBytes = 32767;

    void WriteUInt16(quint16 value);
    void WritePackedUInt32(quint32 value);
    void WriteFloat(float value);
    // 1 for true, 0 for false.
    void WriteBool(bool value);
    // An empty text is the length 0 alone.
    void WriteText(const QString& text);
    // Bytes as they are, without a length: a body that fills the rest of its message.
    void WriteRest(const QByteArray& bytes) { _bytes.append(bytes); }

    bool Failed() const { return _failed; }
    const QByteArray& Bytes() const { return _bytes; }

private:
    void WriteByte(quint32 value) { _bytes.append(static_cast<char>(value & 0xFFU)); }
    void WriteLittleEndian(quint32 value, int byteCount);

    QByteArray _bytes;
    bool _failed = false;
};

}  // namespace Zelvat
