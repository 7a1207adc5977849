#pragma once

#include <QByteArrayView>

#include "lan/HttpResponse.h"

namespace Zelvat {

// The plain HTTP side of the viewers' port: the browser view and nothing else. GET (and HEAD) of "/" and
// of the page's packaged files answer them; every other path is 404 and every other method 405. Nothing
// is read from the disk.
class HttpResponder {
public:
    // Longest request target taken; longer ones are answered 414 without a lookup.
    static constexpr qsizetype TargetLimit = 2048;

    // The answer to a request line's method and target (origin form, "/zelvat.css?v=2"; the query is
    // ignored).
    static HttpResponse Respond(QByteArrayView method, QByteArrayView target);

    // The answer for a request that cannot be served: a status of 400, 408, 414, 431 or 503.
    static HttpResponse Refuse(int status);

private:
    static HttpResponse Serve(QByteArrayView target);
};

}  // namespace Zelvat
