/*
 * Turns a plain HTTP request into a finished response without keeping any state between calls.
 * Answer unpacks the request for Respond, which checks the method first, then the header size, and
 * leaves the target's length and the lookup of the packaged file to Serve. Refusals and pages
 * alike are built by WithContent, so they all carry the same caching and closing headers.
 */
#include "lan/host/HttpResponder.h"

#include "lan/host/WebPageAssets.h"

namespace Zelvat {

namespace {

HttpResponse WithContent(int status, const QByteArray& contentType, QByteArray body) {
    // The body is moved here, so Content-Length below must be measured on response.body; the
    // parameter no longer holds the bytes.
    HttpResponse response{status, {}, std::move(body), false};
    response.headers = {
        {"Content-Type", contentType},
        {"Content-Length", QByteArray::number(response.body.size())},
        // The page follows a live clock: a cached copy of an older build must not speak to a newer host.
        {"Cache-Control", "no-cache"},
        {"X-Content-Type-Options", "nosniff"},
        {"Connection", "close"},
    };
    return response;
}

}  // namespace

HttpResponse HttpResponder::Respond(QByteArrayView method, QByteArrayView target, qsizetype headerBytes) {
    const bool head = method == "HEAD";
    if (method != "GET" && !head) {
        HttpResponse response = Refuse(405, "Method Not Allowed\n");
        response.headers.emplaceBack("Allow", "GET, HEAD");
        return response;
    }
    HttpResponse response =
        headerBytes > HeaderLimit ? Refuse(431, "Request Header Fields Too Large\n") : Serve(target);
    // Content-Length still gives the size that a GET would get, because the body is built in full
    // and only marked as not to be sent.
    response.headersOnly = head;
    return response;
}

HttpResponse HttpResponder::Serve(QByteArrayView target) {
    if (target.size() > TargetLimit)
        return Refuse(414, "URI Too Long\n");
    const qsizetype query = target.indexOf('?');
    // For "/zelvat.css?v=2" the query starts at index 11, so the first 11 bytes are looked up;
    // without a "?" the index is -1 and the whole target is used.
    const auto asset = WebPageAssets::Find(query < 0 ? target : target.first(query));
    if (!asset)
        return Refuse(404, "Not Found\n");
    return WithContent(200, asset->contentType, asset->body);
}

HttpResponse HttpResponder::Refuse(int status, QByteArray text) {
    return WithContent(status, "text/plain; charset=utf-8", std::move(text));
}

HttpResponse HttpResponder::Answer(const HttpRequest& request) {
    return Respond(request.method, request.target, request.headerBytes);
}

}  // namespace Zelvat
