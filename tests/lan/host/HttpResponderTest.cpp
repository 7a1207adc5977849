/*
 * Checks the answers that serve the phones' web page, first as plain values and then over real
 * sockets. Respond turns a method, a target and a header size into a status, headers and a body,
 * and most checks call it directly. The fixture at the end sets Answer as the handler of a running
 * server and compares the raw bytes on the wire with what Respond gives.
 */
#include "lan/host/HttpResponder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTcpSocket>
#include <QTest>

#include "lan/transport/LanServer.h"
#include "lan/transport/LanTransport.h"
#include "lan/transport/NetworkSettings.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;

namespace {

// Compares names with their exact case and returns the first match. A missing header and an empty
// one look the same to the caller.
QByteArray Header(const HttpResponse& response, const QByteArray& name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name)
            return value;
    }
    return {};
}

// One path with the type it must be sent as and a piece of text that only the right file should
// hold, so a wrong file sent with status 200 still fails.
struct Served {
    const char* target;
    QByteArray contentType;
    QByteArray excerpt;
};

class HttpResponderServes : public ::testing::TestWithParam<Served> {};

TEST_P(HttpResponderServes, ThePageAndItsPackagedFiles) {
    const HttpResponse response = HttpResponder::Respond("GET", GetParam().target);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(Header(response, "Content-Type"), GetParam().contentType);
    // Shows just the start of the body on failure, since a whole page would bury the message.
    EXPECT_TRUE(response.body.contains(GetParam().excerpt)) << response.body.left(200).toStdString();
}

// The query in /protocol.js?build=2 must be left out of the lookup, and the bare slash has to lead
// to the page itself.
INSTANTIATE_TEST_SUITE_P(
    Paths, HttpResponderServes,
    ::testing::Values(Served{"/", "text/html; charset=utf-8", "<script src=\"page.js\">"},
                      Served{"/zelvat.css", "text/css; charset=utf-8", ".time"},
                      Served{"/protocol.js?build=2", "text/javascript; charset=utf-8", "packedUInt32"},
                      // Made from the localization table, in every language.
                      Served{"/texts.js", "text/javascript; charset=utf-8",
                             "\"HostEndedTournament\":[\"The host"}));

class HttpResponderRefuses : public ::testing::TestWithParam<const char*> {};

// Nothing outside the packaged page: not the other resources, not the disk, however the path is written.
TEST_P(HttpResponderRefuses, EveryOtherPath) {
    const HttpResponse response = HttpResponder::Respond("GET", GetParam());
    EXPECT_EQ(response.status, 404);
    // The status alone would not show resource text sent along with a 404, so the body is searched
    // too.
    EXPECT_FALSE(response.body.contains("KEY,English"));
}

// %2e is an encoded dot, so both spellings of the parent path are tried. /./page.js would lead to
// the script that the page loads if dots were resolved; the 404 shows that paths are matched as
// written.
INSTANTIATE_TEST_SUITE_P(Paths, HttpResponderRefuses,
                         ::testing::Values("/missing.js", "/../localization/Texts.csv",
                                           "/%2e%2e/localization/Texts.csv", "//localization/Texts.csv",
                                           "/web/index.html", "/localization/Texts.csv", "/etc/passwd",
                                           "/./page.js", "", "*", "page.js", "http://127.0.0.1:4567/"));

TEST(HttpResponder, OtherMethodsAreNotAllowed) {
    // Method names are case-sensitive in HTTP, so the lower-case get is a different method. A 405
    // has to name the allowed ones in its Allow header.
    for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS", "get"}) {
        const HttpResponse response = HttpResponder::Respond(method, "/");
        EXPECT_EQ(response.status, 405) << method;
        EXPECT_EQ(Header(response, "Allow"), "GET, HEAD") << method;
    }
}

TEST(HttpResponder, HeadGivesTheHeadersOfGetWithoutTheBody) {
    const HttpResponse get = HttpResponder::Respond("GET", "/");
    const HttpResponse head = HttpResponder::Respond("HEAD", "/");
    EXPECT_EQ(head.headers, get.headers);
    // HEAD announces the size of the body GET would send, although none follows. The headersOnly
    // flag is what tells the sender to leave the body out, and a 404 to HEAD carries it as well.
    EXPECT_EQ(Header(head, "Content-Length"), QByteArray::number(get.body.size()));
    EXPECT_TRUE(head.headersOnly);
    EXPECT_FALSE(get.headersOnly);
    EXPECT_TRUE(HttpResponder::Respond("HEAD", "/missing").headersOnly);
}

TEST(HttpResponder, OverlongTargetAndHeadersAreRefusedBeforeAnyLookup) {
    // The slash makes this one byte longer than the limit, which gives 414. Cut to exactly the
    // limit it is looked up and gives 404, so the limit itself is still allowed. The header limit
    // works the same way.
    const QByteArray target = '/' + QByteArray(HttpResponder::TargetLimit, 'a');
    EXPECT_EQ(HttpResponder::Respond("GET", target).status, 414);
    EXPECT_EQ(HttpResponder::Respond("GET", target.first(HttpResponder::TargetLimit)).status, 404);
    EXPECT_EQ(HttpResponder::Respond("GET", "/", HttpResponder::HeaderLimit + 1).status, 431);
    EXPECT_EQ(HttpResponder::Respond("GET", "/", HttpResponder::HeaderLimit).status, 200);
}

TEST(HttpResponder, EveryAnswerSaysItsLengthAndClosesTheConnection) {
    // One answer each with status 200, 404 and 405, so error answers are held to the same headers
    // as the page.
    for (const HttpResponse& response :
         {HttpResponder::Respond("GET", "/"), HttpResponder::Respond("GET", "/x"),
          HttpResponder::Respond("POST", "/")}) {
        EXPECT_EQ(Header(response, "Content-Length"), QByteArray::number(response.body.size()));
        EXPECT_EQ(Header(response, "Connection"), "close");
        EXPECT_EQ(Header(response, "X-Content-Type-Options"), "nosniff");
    }
    EXPECT_EQ(HttpResponder::Respond("GET", "/x").body, "Not Found\n");
}

// Over real sockets, as the transport hands the requests on: the answer comes whole and the connection
// closes, so that a browser does not keep a viewer's place under the connection limit.
class HttpResponderOnTheTransport : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler is set before listening, so it is there for the first request. Port 0 lets
        // the system choose a free port, which Port() then reports; if listening fails, the
        // assertion keeps the test body from running.
        server->SetHttpHandler(&HttpResponder::Answer);
        ASSERT_TRUE(server->Listen(IpAddress::FromText(u"127.0.0.1").value(), 0));
    }

    // Sends one raw request and collects bytes until the server closes the connection, so the end
    // of the answer is found without reading Content-Length. qWaitFor keeps the event loop
    // running, which the sockets need to make progress.
    QByteArray Exchange(const QByteArray& request) {
        QTcpSocket client;
        client.connectToHost(QHostAddress(QHostAddress::LocalHost), server->Port());
        EXPECT_TRUE(client.waitForConnected(5000));
        client.write(request);
        QByteArray answer;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                answer += client.readAll();
                return client.state() == QAbstractSocket::UnconnectedState;
            },
            5000))
            << "the connection stays open";
        // Picks up bytes that arrived together with the close, after the last read in the loop.
        return answer + client.readAll();
    }

    std::unique_ptr<LanServer> server = TestSupport::Lan().CreateServer(NetworkSettings::FromEnvironment());
};

TEST_F(HttpResponderOnTheTransport, ServesThePageAndClosesTheConnection) {
    const QByteArray answer = Exchange("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.left(300).toStdString();
    const QByteArray page = HttpResponder::Respond("GET", "/").body;
    // The body has to follow the blank line directly and end the stream, with nothing added behind
    // it.
    EXPECT_TRUE(answer.endsWith("\r\n\r\n" + page));
    // The client can see the close before the server has dropped the connection from its count, so
    // this waits.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server->ConnectionCount() == 0; }, 5000));
}

TEST_F(HttpResponderOnTheTransport, RefusesWhatItDoesNotServe) {
    EXPECT_TRUE(
        Exchange("GET /../localization/Texts.csv HTTP/1.1\r\nHost: x\r\n\r\n").startsWith("HTTP/1.1 404"));
    const QByteArray post = Exchange("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nab");
    EXPECT_TRUE(post.startsWith("HTTP/1.1 405")) << post.left(200).toStdString();
    EXPECT_TRUE(post.contains("\r\nAllow: GET, HEAD\r\n"));
    // The value alone fills the limit, so the header name and the Host line push the total over
    // it.
    const QByteArray cookie = "Cookie: " + QByteArray(HttpResponder::HeaderLimit, 'c') + "\r\n";
    EXPECT_TRUE(Exchange("GET / HTTP/1.1\r\nHost: x\r\n" + cookie + "\r\n").startsWith("HTTP/1.1 431"));
    const QByteArray head = Exchange("HEAD /zelvat.css HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(head.startsWith("HTTP/1.1 200")) << head.left(200).toStdString();
    EXPECT_TRUE(head.endsWith("\r\n\r\n"));
}

// Qt's HTTP server shows the handler the WebSocket upgrade before it switches protocols: an answer
// written then came ahead of the 101, and Chromium gave up on the handshake.
TEST_F(HttpResponderOnTheTransport, WebSocketUpgradeGetsNoHttpAnswerBeforeTheSwitch) {
    // Exchange would not do here: after a successful upgrade the connection stays open, and
    // waiting for its close would time out.
    QTcpSocket client;
    client.connectToHost(QHostAddress(QHostAddress::LocalHost), server->Port());
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write(
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
        "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n");
    QByteArray answer;
    // The blank line ends the headers of the first answer. Whatever was written first stands at
    // the front, so an early HTTP answer would fail the check for 101.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            answer += client.readAll();
            return answer.contains("\r\n\r\n");
        },
        5000));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 101 ")) << answer.toStdString();
}

}  // namespace
