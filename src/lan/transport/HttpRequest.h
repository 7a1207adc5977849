#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Zelvat {

// What the transport hands on of one plain HTTP request: its request line and the size of its headers.
struct HttpRequest {
    QByteArray method;
    // Origin form, query included: "/zelvat.css?v=2".
    QByteArray target;
    // Names, values and their separators.
    qsizetype headerBytes = 0;
};

}  // namespace Zelvat
