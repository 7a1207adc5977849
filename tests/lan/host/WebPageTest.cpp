// The browser view in a real browser: its decoder against the messages' byte examples, its clock rules,
// and the page itself following a host, all in Debian's headless Chromium.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "lan/host/WebPageAssets.h"
#include "support/HeadlessChromium.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;
using namespace Zelvat::TestSupport;

namespace {

QByteArray ReadTestFile(const QString& name) {
    QFile file(QStringLiteral(ZELVAT_TESTS_DIR "/lan/host/") + name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QJsonObject MessageExamples() {
    return QJsonDocument::fromJson(ReadTestFile(u"../MessageExamples.json"_s)).object();
}

class WebPage : public ::testing::Test {
protected:
    void SetUp() override {
        if (HeadlessChromium::Executable().isEmpty())
            FAIL() << "chromium is not installed (scripts/setup installs it) and ZELVAT_CHROMIUM is not set";
    }

    // Runs a test script with the page's decoder and clock rules and reports each of its checks.
    void RunScript(const QString& script) {
        WebTestFolder folder;
        for (const QString& name : {u"protocol.js"_s, u"clock.js"_s})
            folder.AddPackaged(name);
        for (const QString& name : {u"WebTestReport.js"_s, script})
            folder.AddTestScript(name);
        folder.Write(u"examples.js"_s,
                     "const MessageExamples = " + ReadTestFile(u"../MessageExamples.json"_s) + ";\n");
        folder.Write(u"test.html"_s,
                     "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                     "<script src=\"examples.js\"></script><script src=\"protocol.js\"></script>"
                     "<script src=\"clock.js\"></script><script src=\"WebTestReport.js\"></script>"
                     "<script src=\"" +
                         script.toUtf8() + "\"></script></body></html>");
        const QJsonArray report = ReadReport(chromium.DumpDom(folder.Url(u"test.html"_s), 1000));
        ASSERT_FALSE(report.isEmpty()) << "the script left no report\n"
                                       << chromium.Diagnostics().toStdString();
        for (const auto& entry : report) {
            const QJsonObject check = entry.toObject();
            EXPECT_TRUE(check[u"ok"_s].toBool()) << check[u"name"_s].toString().toStdString() << ": "
                                                 << check[u"detail"_s].toString().toStdString();
        }
    }

    HeadlessChromium chromium;
};

TEST_F(WebPage, DecoderReadsTheMessageExamples) {
    RunScript(u"WebDecoderTest.js"_s);
}

TEST_F(WebPage, ClockRulesGiveTheClocksTexts) {
    RunScript(u"WebClockTest.js"_s);
}

// The page as the host serves it, with a stand-in socket playing the host's side: each entry of
// hostScripts is the JavaScript list of steps of one connection.
class LivePage : public WebPage {
protected:
    QUrl PageWithHost(const QString& hostScripts) {
        for (const QString& name : QDir(u":/web"_s).entryList(QDir::Files))
            folder.AddPackaged(name);
        folder.Write(u"texts.js"_s, WebPageAssets::TextsScript());
        folder.AddTestScript(u"FakeHostSocket.js"_s);
        const QString tournament = MessageExamples()[u"messages"_s].toArray().first()[u"bytes"_s].toString();
        folder.Write(u"host.js"_s,
                     u"const Tournament = \"%1\";\nconst Done = \"32\" + Tournament.slice(2);\n"
                     u"window.ZelvatFakeHostScripts = %2;\n"_s.arg(tournament, hostScripts)
                         .toUtf8());
        QByteArray page = WebPageAssets::Find("/")->body;
        page.replace("<script src=\"texts.js\">",
                     "<script src=\"FakeHostSocket.js\"></script><script src=\"host.js\"></script>"
                     "<script src=\"texts.js\">");
        folder.Write(u"index.html"_s, page);
        return folder.Url(u"index.html"_s);
    }

    static bool IsHidden(const QString& dom, const QString& id) {
        return dom.contains(QRegularExpression(u"<\\w+[^>]*\\bid=\"%1\"[^>]*\\bhidden"_s.arg(id)));
    }

    WebTestFolder folder;
};

// A host that sends the tournament, then second after second of level 1 from 600 s on.
const QString PlayingHost =
    uR"([[
    {at: 0, send: Tournament},
    ...[0, 1, 2, 3, 4].map((second) => ({at: 10 + 1000 * second, send: ZelvatFakeHost.runningState(0, 600 + second, true)}))
]])"_s;

TEST_F(LivePage, ShowsTheTournamentAndFollowsTheRunningState) {
    const QUrl url = PageWithHost(PlayingHost);
    const QString early = chromium.DumpDom(url, 1500);
    const QString later = chromium.DumpDom(url, 3500);

    EXPECT_EQ(ElementText(early, u"title"_s), u"Friday & Co — é"_s) << chromium.Diagnostics().toStdString();
    EXPECT_EQ(ElementText(early, u"levelNumber"_s), u"1"_s);
    EXPECT_EQ(ElementText(early, u"blinds"_s), u"10/20"_s);
    EXPECT_TRUE(IsHidden(early, u"anteBox"_s)) << "a zero ante is hidden when the tournament says so";
    EXPECT_EQ(ElementText(early, u"nextBlinds"_s), u"20/40"_s);
    EXPECT_EQ(ElementText(early, u"nextAnte"_s), u"5"_s);
    EXPECT_EQ(ElementText(early, u"players"_s), u"7/10"_s);
    EXPECT_EQ(ElementText(early, u"prizePool"_s), u"125"_s);
    EXPECT_EQ(ElementText(early, u"prizes"_s), u"First62Second38Third25"_s);
    EXPECT_EQ(ElementText(early, u"levelTime"_s), u"00:09:59"_s);
    EXPECT_EQ(ElementText(later, u"levelTime"_s), u"00:09:57"_s);
    EXPECT_EQ(ElementText(later, u"timeToBreak"_s), u"00:09:57"_s);
    EXPECT_EQ(ElementText(later, u"status"_s), QString());
}

TEST_F(LivePage, ShowsTheBreakInPlaceOfTheBlinds) {
    const QUrl url = PageWithHost(
        uR"([[{at: 0, send: Tournament}, {at: 10, send: ZelvatFakeHost.runningState(0, 1250.5, true)}]])"_s);
    const QString dom = chromium.DumpDom(url, 500);
    EXPECT_EQ(ElementText(dom, u"levelTime"_s), u"00:04:10"_s);
    EXPECT_FALSE(IsHidden(dom, u"breakLabel"_s));
    EXPECT_TRUE(IsHidden(dom, u"blindsRow"_s));
    EXPECT_EQ(ElementText(dom, u"timeToBreak"_s), u"00:00:00"_s);
    EXPECT_EQ(ElementText(dom, u"nextTime"_s), u"00:15:00"_s);
}

TEST_F(LivePage, SaysWhenTheHostEndsTheTournament) {
    const QUrl url =
        PageWithHost(uR"([[{at: 0, send: Tournament}, {at: 100, send: Done}, {at: 150, close: true}]])"_s);
    const QString dom = chromium.DumpDom(url, 1000);
    EXPECT_EQ(ElementText(dom, u"status"_s), u"The host has ended the tournament."_s);
    EXPECT_EQ(ElementText(dom, u"title"_s), u"Friday & Co — é"_s) << "the last clock stays in view";
}

TEST_F(LivePage, TriesAgainWhenTheConnectionIsLost) {
    const QUrl url =
        PageWithHost(uR"([[{at: 0, send: Tournament}, {at: 100, close: true}], [{at: 0, close: true}]])"_s);
    const QString retrying = chromium.DumpDom(url, 8000);
    EXPECT_EQ(ElementText(retrying, u"status"_s), u"Connection to the host lost. Trying again…"_s);
    EXPECT_TRUE(retrying.contains(u"data-connections=\"3\""_s)) << "it tries again every few seconds";
}

}  // namespace

// The page at a phone's size and a laptop's, for looking at: kept in ZELVAT_SCREENSHOTS_DIR when it is set.
TEST_F(LivePage, PageScreenshots) {
    const QUrl url = PageWithHost(PlayingHost);
    const QString kept = qEnvironmentVariable("ZELVAT_SCREENSHOTS_DIR");
    for (const auto& [name, size] : {std::pair{u"page-phone-390x844"_s, QSize(390, 844)},
                                     std::pair{u"page-phone-landscape-844x390"_s, QSize(844, 390)},
                                     std::pair{u"page-desktop-1280x800"_s, QSize(1280, 800)}}) {
        const QString file = kept.isEmpty() ? folder.Path(name + u".png"_s) : kept + u'/' + name + u".png"_s;
        EXPECT_TRUE(chromium.Screenshot(url, size, file, 2500)) << name.toStdString() << "\n"
                                                                << chromium.Diagnostics().toStdString();
    }
}
