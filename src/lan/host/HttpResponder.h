#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "lan/transport/HttpRequest.h"
#include "lan/transport/HttpResponse.h"

namespace Zelvat {

// The plain HTTP side of the viewers' port: the browser view and nothing else. GET (and HEAD) of "/" and
// of the page's packaged files answer them; every other path is 404 and every other method 405. Nothing
// is read from the disk. The transport keeps the connection limit and the time-out, and counts these
// connections with the viewers'.
class HttpResponder {
public:
    // Longest request target taken; longer ones are answered 414 without a lookup.
    static constexpr qsizetype TargetLimit = 2048;
    // Most bytes of headers taken (names, values and their separators); more are answered 431. A browser
    // sends well under 2 KiB to a page that sets no cookies.
    static constexpr qsizetype HeaderLimit = 8192;

    // The answer to a request line's method and target (origin form, "/zelvat.css?v=2"; the query is
    // ignored), with the size of its headers.
    static HttpResponse Respond(QByteArrayView method, QByteArrayView target, qsizetype headerBytes = 0);

    // The transport's handler of plain HTTP requests.
    static HttpResponse Answer(const HttpRequest& request);

private:
    static HttpResponse Serve(QByteArrayView target);
    static HttpResponse Refuse(int status, QByteArray text);
};

}  // namespace Zelvat
