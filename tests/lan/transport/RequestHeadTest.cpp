/*
 * Feeds raw HTTP request bytes to RequestHead::Judge and checks the verdict and status: accepted,
 * still incomplete, or refused with an HTTP error code. The table mixes WebSocket handshakes,
 * which Upgrade builds with varying paths and keys, with plain and malformed requests.
 */
#include "lan/transport/RequestHead.h"

#include <gtest/gtest.h>

using namespace Zelvat;
using Kind = RequestHead::Verdict::Kind;

namespace {
// A WebSocket key is 16 bytes in base64: 22 characters and two of padding, 24 in all.
const QByteArray Key = "dGhlIHNhbXBsZSBub25jZQ==";

// A null key leaves its header out altogether; an empty one that is not null would send the header
// without a value.
QByteArray Upgrade(const QByteArray& path, const QByteArray& key, const QByteArray& version = "HTTP/1.1") {
    return "GET " + path + " " + version +
           "\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" +
           (key.isNull() ? QByteArray() : "Sec-WebSocket-Key: " + key + "\r\n") +
           "Sec-WebSocket-Version: 13\r\n\r\n";
}

struct Head {
    const char* name;
    QByteArray bytes;
    Kind kind;
    // 0 unless the request is refused.
    int status;
};
}  // namespace

TEST(RequestHead, JudgesTheRequestBeforeAnythingParsesIt) {
    const Head cases[] = {
        {"a viewer", Upgrade("/", Key), Kind::Accepted, 0},
        {"the page, with a query", Upgrade("/page?v=2", Key), Kind::Accepted, 0},
        {"the director's remote", Upgrade("/director", Key), Kind::Accepted, 0},
        {"a browser's page", "GET /zelvat.css HTTP/1.0\r\nHost: x\r\n\r\n", Kind::Accepted, 0},
        {"not all there yet", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n", Kind::Incomplete, 0},
        {"headers without end", "GET / HTTP/1.1\r\nX: " + QByteArray(RequestHead::MaxBytes, 'a'),
         Kind::Refused, 431},
        {"an unknown version", "GET / HTTP/9.9\r\nHost: x\r\n\r\n", Kind::Refused, 505},
        {"HTTP/2 in the clear", "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n", Kind::Refused, 505},
        {"a request line of two words", "GET /\r\nHost: x\r\n\r\n", Kind::Refused, 400},
        {"no key", Upgrade("/", QByteArray()), Kind::Refused, 400},
        {"a key too short", Upgrade("/", "c2hvcnQ="), Kind::Refused, 400},
        {"a key of other characters", Upgrade("/", "dGhlIHNhbXBsZSBub25jZQ!="), Kind::Refused, 400},
        {"a key of 24 without its padding", Upgrade("/", "dGhlIHNhbXBsZSBub25jZQab"), Kind::Refused, 400},
        {"another path", Upgrade("/../etc", Key), Kind::Refused, 404},
    };
    for (const Head& head : cases) {
        // The query takes no part in the match, so "/page?v=2" passes as "/page". The stylesheet
        // is not among these paths and is still accepted, being a plain GET and no upgrade.
        const RequestHead::Verdict verdict = RequestHead::Judge(head.bytes, {u"/", u"/page", u"/director"});
        EXPECT_EQ(verdict.kind, head.kind) << head.name;
        EXPECT_EQ(verdict.status, head.status) << head.name;
    }
}
