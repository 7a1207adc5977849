#pragma once

// Readable failure messages: gtest would print Qt strings as byte dumps. Included into every test.
#include <QByteArray>
#include <QString>
#include <ostream>
#include <string>

#include "lan/transport/IpAddress.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toStdString() << '"';
}

namespace Zelvat {
inline void PrintTo(const IpAddress& address, std::ostream* out) {
    *out << (address.IsAny() ? std::string("any") : address.ToString().toStdString());
}
}  // namespace Zelvat
