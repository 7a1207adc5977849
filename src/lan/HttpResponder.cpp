#include "lan/HttpResponder.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QUrl>

#include "lan/WebPageAssets.h"

namespace Zelvat {

namespace {

HttpResponse WithContent(int status, const QByteArray& contentType, QByteArray body) {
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

QByteArray MethodName(const QHttpServerRequest& request) {
    switch (request.method()) {
        case QHttpServerRequest::Method::Get:
            return "GET";
        case QHttpServerRequest::Method::Head:
            return "HEAD";
        default:
            // Every other method gets the same 405.
            return "OTHER";
    }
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
    response.headersOnly = head;
    return response;
}

HttpResponse HttpResponder::Serve(QByteArrayView target) {
    if (target.size() > TargetLimit)
        return Refuse(414, "URI Too Long\n");
    const qsizetype query = target.indexOf('?');
    const auto asset = WebPageAssets::Find(query < 0 ? target : target.first(query));
    if (!asset)
        return Refuse(404, "Not Found\n");
    return WithContent(200, asset->contentType, asset->body);
}

HttpResponse HttpResponder::Refuse(int status, QByteArray text) {
    return WithContent(status, "text/plain; charset=utf-8", std::move(text));
}

void HttpResponder::Answer(const QHttpServerRequest& request, QHttpServerResponder& responder) {
    // Qt's HTTP server hands the WebSocket upgrade to the handler too before it switches protocols; an
    // answer here would reach the browser ahead of the 101 and fail its handshake.
    if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0)
        return;
    const QByteArray target = request.url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    qsizetype headerBytes = 0;
    for (const auto& [name, value] : request.headers())
        headerBytes += name.size() + value.size() + 4;  // ": " and the line break
    const HttpResponse response = Respond(MethodName(request), target, headerBytes);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
    for (const auto& [name, value] : response.headers)
        responder.writeHeader(name, value);
    responder.writeBody(response.headersOnly ? QByteArray() : response.body);
    // Closing at once gives the connection's place under the limit back to the viewers.
    responder.socket()->disconnectFromHost();
}

}  // namespace Zelvat
