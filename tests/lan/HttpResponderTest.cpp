/*
 * Checks the web responder without a socket, by handing a method and a target to
 * HttpResponder::Respond and looking at the HttpResponse that comes back. Two parameterised suites
 * cover the paths that are served and those that are refused; the single tests cover methods,
 * HEAD, the length limit and the bytes that ToBytes writes.
 */
#include "lan/HttpResponder.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace Zelvat;

namespace {

// One served target with its exact content type and a piece of text its body must contain, which
// tells the right file from another of the same type.
struct Served {
    const char* target;
    QByteArray contentType;
    QByteArray excerpt;
};

class HttpResponderServes : public ::testing::TestWithParam<Served> {};

// The target with "?build=2" shows that a query doesn't stop the file from being found.
TEST_P(HttpResponderServes, ThePageAndItsPackagedFiles) {
    const HttpResponse response = HttpResponder::Respond("GET", GetParam().target);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.contentType, GetParam().contentType);
    EXPECT_TRUE(response.body.contains(GetParam().excerpt)) << response.body.left(200).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HttpResponderServes,
    ::testing::Values(Served{"/", "text/html; charset=utf-8", "<script src=\"page.js\">"},
                      Served{"/zelvat.css", "text/css; charset=utf-8", ".time"},
                      Served{"/protocol.js?build=2", "text/javascript; charset=utf-8", "packedUInt32"},
                      // Made from the localization table, in every language.
                      Served{"/texts.js", "text/javascript; charset=utf-8", "\"HostEndedTournament\":[\"The host"}));

class HttpResponderRefuses : public ::testing::TestWithParam<const char*> {};

// Nothing outside the packaged page: not the other resources, not the disk, however the path is written.
TEST_P(HttpResponderRefuses, EveryOtherPath) {
    const HttpResponse response = HttpResponder::Respond("GET", GetParam());
    EXPECT_EQ(response.status, 404);
    // Looks for the start of the localization table, which several of the paths try to reach.
    EXPECT_FALSE(response.body.contains("KEY,English"));
}

INSTANTIATE_TEST_SUITE_P(Paths, HttpResponderRefuses,
                         ::testing::Values("/missing.js", "/../localization/Texts.csv", "/%2e%2e/localization/Texts.csv",
                                           "//localization/Texts.csv", "/web/index.html", "/localization/Texts.csv",
                                           "/etc/passwd", "/./page.js", "", "*", "page.js", "http://127.0.0.1:4567/"));

TEST(HttpResponder, OtherMethodsAreNotAllowed) {
    // "get" is among them because HTTP methods are case-sensitive.
    for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS", "get"}) {
        const HttpResponse response = HttpResponder::Respond(method, "/");
        EXPECT_EQ(response.status, 405) << method;
        EXPECT_TRUE(response.ToBytes().contains("\r\nAllow: GET, HEAD\r\n")) << method;
    }
}

TEST(HttpResponder, HeadGivesTheHeadersOfGetWithoutTheBody) {
    const HttpResponse get = HttpResponder::Respond("GET", "/");
    const QByteArray head = HttpResponder::Respond("HEAD", "/").ToBytes();
    // HEAD announces the length GET would send, although no body follows.
    EXPECT_TRUE(head.contains("\r\nContent-Length: " + QByteArray::number(get.body.size()) + "\r\n"));
    EXPECT_TRUE(head.endsWith("\r\n\r\n"));
    // Ending on the blank line shows that a refusal has no body for HEAD either.
    EXPECT_TRUE(HttpResponder::Respond("HEAD", "/missing").ToBytes().endsWith("\r\n\r\n"));
}

TEST(HttpResponder, OverlongTargetIsRefusedBeforeAnyLookup) {
    // With the slash this is one byte over the limit. Cut to exactly the limit it is looked up
    // again and gives 404, which pins the boundary.
    const QByteArray target = '/' + QByteArray(HttpResponder::TargetLimit, 'a');
    EXPECT_EQ(HttpResponder::Respond("GET", target).status, 414);
    EXPECT_EQ(HttpResponder::Respond("GET", target.first(HttpResponder::TargetLimit)).status, 404);
}

TEST(HttpResponse, WritesAWholeAnswerThatClosesTheConnection) {
    const QByteArray bytes = HttpResponder::Refuse(404).ToBytes();
    EXPECT_TRUE(bytes.startsWith("HTTP/1.1 404 Not Found\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\nContent-Type: text/plain; charset=utf-8\r\n"));
    // "Not Found" and its line feed are 9 + 1 = 10 bytes.
    EXPECT_TRUE(bytes.contains("\r\nContent-Length: 10\r\nCache-Control: no-cache\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nConnection: close\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n\r\nNot Found\n"));
}

}  // namespace
