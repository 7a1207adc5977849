/*
 * Puts a director message into its wire bytes and takes it apart again. The size and code limits
 * are checked in Decode alone; Encode writes whatever code and body it holds.
 */
#include "lan/protocol/DirectorMessage.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace Zelvat {

QByteArray DirectorMessage::Encode() const {
    QByteArray bytes;
    const auto value = static_cast<quint16>(code);
    bytes.append(static_cast<char>(value & 0xFFU));
    bytes.append(static_cast<char>(value >> 8U));
    bytes.append(QJsonDocument(body).toJson(QJsonDocument::Compact));
    return bytes;
}

std::optional<DirectorMessage> DirectorMessage::Decode(const QByteArray& bytes) {
    // Checked first: at(0), at(1) and sliced(2) below need two bytes, and an oversized message
    // never reaches the JSON parser.
    if (bytes.size() < 2 || bytes.size() > MaxBytes)
        return std::nullopt;
    const auto low = static_cast<quint8>(bytes.at(0));
    const auto high = static_cast<quint8>(bytes.at(1));
    // 130 arrives as the bytes 130 and 0. A high byte of 128 or more makes the code negative,
    // which fails the range check.
    const auto code = static_cast<qint16>(low | (high << 8U));
    if (code < First || code > Last)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes.sliced(2), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return DirectorMessage{code, document.object()};
}

}  // namespace Zelvat
