/*
 * Builds the bytes of an HTTP/1.1 answer from its fields: status line, headers, a blank line, then
 * the body unless headersOnly withholds it.
 */
#include "lan/HttpResponse.h"

namespace Zelvat {

QByteArray HttpResponse::ReasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 414:
        return "URI Too Long";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    // A status without a phrase here still gives a well-formed status line, such as "HTTP/1.1 500
    // Error".
    default:
        return "Error";
    }
}

QByteArray HttpResponse::ToBytes() const {
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonPhrase(status) + "\r\n";
    if (!contentType.isEmpty())
        bytes += "Content-Type: " + contentType + "\r\n";
    // Counted from the body even when headersOnly leaves it out, so the answer to HEAD states the
    // length a GET would bring.
    bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // The page follows a live clock: a cached copy of an older build must not speak to a newer host.
    bytes += "Cache-Control: no-cache\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n";
    for (const auto& [name, value] : headers)
        bytes += name + ": " + value + "\r\n";
    bytes += "\r\n";
    if (!headersOnly)
        bytes += body;
    return bytes;
}

}  // namespace Zelvat
