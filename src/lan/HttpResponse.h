#pragma once

#include <QByteArray>
#include <QList>
#include <utility>

namespace Zelvat {

// An answer to one plain HTTP request, written whole and followed by closing the connection.
struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    // Further headers, such as Allow on a 405.
    QList<std::pair<QByteArray, QByteArray>> headers;
    // A HEAD request gets the headers of the GET without the body.
    bool headersOnly = false;

    static QByteArray ReasonPhrase(int status);
    // The status line, the headers and the body, as they go on the wire.
    QByteArray ToBytes() const;
};

}  // namespace Zelvat
