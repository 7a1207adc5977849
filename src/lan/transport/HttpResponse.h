#pragma once

#include <QByteArray>
#include <QList>
#include <utility>

namespace Zelvat {

// An answer to one plain HTTP request: its status, every header and the body, written whole, after which
// the connection closes.
struct HttpResponse {
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // A HEAD request gets the headers of the GET without the body.
    bool headersOnly = false;
};

}  // namespace Zelvat
