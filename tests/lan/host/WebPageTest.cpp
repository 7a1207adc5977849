// The browser view in a real browser: its decoder against the messages' byte examples and the page
// itself laying out what a host sends, all in Debian's headless Chromium.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "lan/host/WebPageAssets.h"
#include "lan/transport/LanServer.h"
#include "support/HeadlessChromium.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;
using namespace Zelvat::TestSupport;

namespace {

// The name is taken from this test's own folder, so "../" reaches the files shared with the other
// tests. A file that can't be opened reads as empty.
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
    // A missing browser fails the test where it could have skipped it, so a machine without one
    // can't pass unnoticed. A fatal failure in SetUp also keeps the test's body from running.
    void SetUp() override {
        if (HeadlessChromium::Executable().isEmpty())
            FAIL() << "chromium is not installed (scripts/setup installs it) and ZELVAT_CHROMIUM is not set";
    }

    // Runs a test script with the page's decoder and reports each of its checks.
    void RunScript(const QString& script) {
        WebTestFolder folder;
        folder.AddPackaged(u"protocol.js"_s);
        for (const QString& name : {u"WebTestReport.js"_s, script})
            folder.AddTestScript(name);
        // JSON is a valid JavaScript expression, so the table becomes a constant just by being put
        // behind an equals sign. The page needs no request to read it.
        folder.Write(u"examples.js"_s,
                     "const MessageExamples = " + ReadTestFile(u"../MessageExamples.json"_s) + ";\n");
        // Plain script tags run in their order, so the test script comes last, when the examples,
        // the decoder and the report are all there for it.
        folder.Write(u"test.html"_s,
                     "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                     "<script src=\"examples.js\"></script><script src=\"protocol.js\"></script>"
                     "<script src=\"WebTestReport.js\"></script>"
                     "<script src=\"" +
                         script.toUtf8() + "\"></script></body></html>");
        // The number is the time in milliseconds the page is given before its DOM is taken, here
        // for the script to run and write its report.
        const QJsonArray report = ReadReport(chromium.DumpDom(folder.Url(u"test.html"_s), 1000));
        // A script that stops early reports nothing, and without this check the loop below would
        // pass over an empty list.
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

// The page as the host serves it, with a stand-in socket playing the host's side: each entry of
// hostScripts is the JavaScript list of steps of one connection. Figures[i] is the figures message of
// row i of the shared table's page figures.
class LivePage : public WebPage {
protected:
    // Each call writes host.js and index.html into the one folder of the fixture, under the same
    // names. A URL from an earlier call therefore shows the newer host: take every dump or picture
    // of one host before asking for the next.
    QUrl PageWithHost(const QString& hostScripts) {
        // The packaged files go in first; the files written after them take the place of any of
        // the same name.
        for (const QString& name : QDir(u":/web"_s).entryList(QDir::Files))
            folder.AddPackaged(name);
        folder.Write(u"texts.js"_s, WebPageAssets::TextsScript());
        folder.AddTestScript(u"FakeHostSocket.js"_s);
        // The message's bytes as hex digits. slice(2) in the script below cuts off the first byte,
        // so Done and NextLevel carry the same body and second byte under another code.
        const QString tournament = MessageExamples()[u"messages"_s].toArray().first()[u"bytes"_s].toString();
        QJsonArray figures;
        for (const auto& row : MessageExamples()[u"pageFigures"_s].toArray())
            figures.append(row[u"figures"_s]);
        // The three values go to arg in one call, which fills the places in a single pass: a
        // percent sign with a digit inside a value is not taken for another place. Figures is
        // built with ZelvatFakeHost, so FakeHostSocket.js has to be loaded before this file.
        folder.Write(
            u"host.js"_s,
            u"const Tournament = \"%1\";\nconst Done = \"32\" + Tournament.slice(2);\n"
            u"const NextLevel = \"33\" + Tournament.slice(2);\nconst Heartbeat = \"6d 00 7b 7d\";\n"
            u"const FigureRows = %2;\nconst Figures = FigureRows.map(ZelvatFakeHost.figures);\n"
            u"window.ZelvatFakeHostScripts = %3;\n"_s
                .arg(tournament, QString::fromUtf8(QJsonDocument(figures).toJson(QJsonDocument::Compact)),
                     hostScripts)
                .toUtf8());
        QByteArray page = WebPageAssets::Find("/")->body;
        page.replace("<script src=\"texts.js\">",
                     "<script src=\"FakeHostSocket.js\"></script><script src=\"host.js\"></script>"
                     "<script src=\"texts.js\">");
        folder.Write(u"index.html"_s, page);
        return folder.Url(u"index.html"_s);
    }

    // Looks for the hidden attribute within the element's own opening tag, and only after its id.
    // An id that is not in the page gives false too, just like an element in view.
    static bool IsHidden(const QString& dom, const QString& id) {
        return dom.contains(QRegularExpression(u"<\\w+[^>]*\\bid=\"%1\"[^>]*\\bhidden"_s.arg(id)));
    }

    WebTestFolder folder;
};

// A host that sends the tournament and the figures of level 1, playing.
const QString PlayingHost = uR"([[{at: 0, send: Tournament}, {at: 10, send: Figures[0]}]])"_s;

TEST_F(LivePage, LaysOutTheFiguresTheHostSends) {
    const QUrl url = PageWithHost(PlayingHost);
    const QString dom = chromium.DumpDom(url, 1000);

    // The title has an ampersand, a dash and an accented letter, so it comes out right only if
    // both the UTF-8 of the message and the escaping in the page's HTML are handled.
    EXPECT_EQ(ElementText(dom, u"title"_s), u"Friday & Co — é"_s) << chromium.Diagnostics().toStdString();
    EXPECT_EQ(ElementText(dom, u"levelNumber"_s), u"1"_s);
    EXPECT_EQ(ElementText(dom, u"blinds"_s), u"10/20"_s);
    EXPECT_TRUE(IsHidden(dom, u"anteBox"_s)) << "a zero ante the host hides";
    EXPECT_EQ(ElementText(dom, u"nextBlinds"_s), u"20/40"_s);
    EXPECT_EQ(ElementText(dom, u"nextAnte"_s), u"5"_s);
    EXPECT_EQ(ElementText(dom, u"nextTime"_s), u"00:15:00"_s);
    EXPECT_EQ(ElementText(dom, u"players"_s), u"7/10"_s);
    EXPECT_EQ(ElementText(dom, u"averageStack"_s), u"3571"_s);
    EXPECT_EQ(ElementText(dom, u"prizePool"_s), u"125"_s);
    // The text of the nested elements is run together without gaps: places and prizes in turn. 62,
    // 38 and 25 add up to the pool of 125.
    EXPECT_EQ(ElementText(dom, u"prizes"_s), u"First62Second38Third25"_s);
    EXPECT_EQ(ElementText(dom, u"levelTime"_s), u"00:10:00"_s);
    EXPECT_EQ(ElementText(dom, u"timeToBreak"_s), u"00:10:00"_s);
    EXPECT_EQ(ElementText(dom, u"gameTime"_s), u"00:10:00"_s);
    // Ten minutes are left and the bar stands at half, so the level is one of 20 minutes.
    EXPECT_TRUE(dom.contains(u"scaleX(0.5)"_s)) << "the bar drains with the time left of the level";
    EXPECT_TRUE(IsHidden(dom, u"paused"_s));
    EXPECT_TRUE(IsHidden(dom, u"breakLabel"_s));
    EXPECT_TRUE(IsHidden(dom, u"resultsLabel"_s)) << "no standings while the tournament plays on";
    EXPECT_EQ(ElementText(dom, u"status"_s), QString());
    // The part before the path may hold no slash, so the path has to follow the host and port at
    // once, and the closing quote ends it there.
    EXPECT_TRUE(dom.contains(
        QRegularExpression(u"data-socket-url=\"ws://[^\"/]*%1\""_s.arg(LanServer::PagePath.toString()))))
        << "the page asks for its own path, where the host sends it its figures";
}

TEST_F(LivePage, APausedClockSaysPausedOverItsTimeAndABreakTakesThePlaceOfTheBlinds) {
    // The second figures come at 900 ms. Each dump loads the page anew and plays the steps from
    // the start, so the one at 500 ms sees the pause and the one at 1500 ms the level that
    // follows.
    const QUrl url = PageWithHost(
        uR"([[{at: 0, send: Tournament}, {at: 10, send: Figures[1]}, {at: 900, send: Figures[2]}]])"_s);
    const QString paused = chromium.DumpDom(url, 500);
    EXPECT_FALSE(IsHidden(paused, u"paused"_s)) << chromium.Diagnostics().toStdString();
    EXPECT_EQ(ElementText(paused, u"paused"_s), u"PAUSED"_s);
    EXPECT_EQ(ElementText(paused, u"levelTime"_s), u"00:04:10"_s) << "the time stays under it";
    EXPECT_FALSE(IsHidden(paused, u"breakLabel"_s));
    EXPECT_TRUE(IsHidden(paused, u"blindsRow"_s));
    EXPECT_EQ(ElementText(paused, u"timeToBreak"_s), u"00:00:00"_s);

    const QString playing = chromium.DumpDom(url, 1500);
    EXPECT_TRUE(IsHidden(playing, u"paused"_s));
    EXPECT_TRUE(IsHidden(playing, u"next"_s)) << "after the last level nothing comes next";
    EXPECT_EQ(ElementText(playing, u"levelNumber"_s), u"2"_s);
    EXPECT_EQ(ElementText(playing, u"ante"_s), u"5"_s);
}

TEST_F(LivePage, NoPaidPlacesLeaveNoPrizesOfEarlierFigures) {
    // The first figures put three prizes on the page. The second are the same row with only the
    // prizes replaced, so an empty list has to clear what is there and leave the pool alone.
    const QUrl url = PageWithHost(
        uR"([[{at: 0, send: Tournament}, {at: 10, send: Figures[0]},
        {at: 300, send: ZelvatFakeHost.figures({...FigureRows[0], prizes: []})}]])"_s);
    const QString dom = chromium.DumpDom(url, 1000);
    EXPECT_EQ(ElementText(dom, u"prizes"_s), QString()) << chromium.Diagnostics().toStdString();
    EXPECT_EQ(ElementText(dom, u"prizePool"_s), u"125"_s);
}

// Once the last player is out, the standings (with their names where players are named) take the prizes'
// place under a caption of their own.
TEST_F(LivePage, TheStandingsTakeThePlaceOfThePrizesAtTheEnd) {
    const QUrl url = PageWithHost(
        uR"([[{at: 0, send: Tournament}, {at: 10, send: Figures[0]},
        {at: 300, send: ZelvatFakeHost.figures({...FigureRows[0], players: "1/10",
            standings: [{place: "1", name: "Ann", prize: "\u20AC70"}, {place: "2", name: "", prize: "\u20AC55"}]})}]])"_s);
    const QString dom = chromium.DumpDom(url, 1000);
    EXPECT_FALSE(IsHidden(dom, u"resultsLabel"_s)) << chromium.Diagnostics().toStdString();
    // A place with a name has it before the prize, two spaces apart. The second place has none, so
    // its prize follows with no spaces before it.
    EXPECT_EQ(ElementText(dom, u"prizes"_s), u"FirstAnn  \u20AC70Second\u20AC55"_s);
}

// Every text the page shows by key has a row in the table it is served from, in every language.
TEST_F(LivePage, EveryKeyOfThePageHasItsTexts) {
    // Both files are taken as the host serves them, and so is the table of texts further down.
    const QString page = QString::fromUtf8(WebPageAssets::Find("/")->body);
    const QString script = QString::fromUtf8(WebPageAssets::Find("/page.js")->body);
    QStringList keys;
    // In the page a key stands in a data-text attribute, in the script as the quoted argument of
    // texts or showStatus. A key the script passes in a variable is not found this way and has to
    // be added by hand, like the names of the places below.
    for (const auto& [text, pattern] : {std::pair{page, u"data-text=\"(\\w+)\""_s},
                                        std::pair{script, u"(?:texts|showStatus)\\(\"(\\w+)\"\\)"_s}}) {
        for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(text))
            keys << match.captured(1);
    }
    keys << u"First"_s << u"Second"_s << u"Third"_s;
    // Guards the patterns themselves: if they no longer fitted the files, few keys or none would
    // be found and the loop would have nothing to fail on.
    ASSERT_TRUE(keys.contains(u"Paused"_s) && keys.contains(u"HostEndedTournament"_s));
    // The script is an assignment around a JSON object. sizeof counts the string's closing zero,
    // so one is taken off to skip just the 21 characters of the prefix, and chopped(2) drops the
    // two characters after the object.
    const QJsonObject table =
        QJsonDocument::fromJson(
            WebPageAssets::TextsScript().sliced(qsizetype(sizeof "window.ZelvatTexts = ") - 1).chopped(2))
            .object();
    const qsizetype languages = table[u"languages"_s].toArray().size();
    // A language added to the table changes this number, and each key then needs a text in it: the
    // texts of a key are matched to the languages by count.
    ASSERT_EQ(languages, 4);
    for (const QString& key : keys) {
        const QJsonArray texts = table[u"texts"_s][key].toArray();
        ASSERT_EQ(texts.size(), languages) << key.toStdString();
        for (const auto& text : texts)
            EXPECT_FALSE(text.toString().isEmpty()) << key.toStdString();
    }
}

TEST_F(LivePage, SaysWhenTheHostEndsTheTournament) {
    // The connection closes 50 ms after the host says it is done. That close must not turn the
    // message into one of a lost connection.
    const QUrl url = PageWithHost(
        uR"([[{at: 0, send: Tournament}, {at: 10, send: Figures[0]}, {at: 100, send: Done},
        {at: 150, close: true}]])"_s);
    const QString dom = chromium.DumpDom(url, 1000);
    EXPECT_EQ(ElementText(dom, u"status"_s), u"The host has ended the tournament."_s);
    EXPECT_EQ(ElementText(dom, u"title"_s), u"Friday & Co — é"_s) << "the last clock stays in view";
}

TEST_F(LivePage, TriesAgainWhenTheConnectionIsLostWaitingLongerEachTime) {
    const QUrl url =
        PageWithHost(uR"([[{at: 0, send: Tournament}, {at: 100, close: true}], [{at: 0, close: true}]])"_s);
    // Lost at 0.1 s, then attempts at 1.1, 3.1 and 7.1 s.
    const QString retrying = chromium.DumpDom(url, 6000);
    EXPECT_EQ(ElementText(retrying, u"status"_s), u"Connection to the host lost — reconnecting"_s)
        << chromium.Diagnostics().toStdString();
    // The first connection and two further attempts.
    EXPECT_TRUE(retrying.contains(u"data-connections=\"3\""_s)) << "waits of 1 and 2 s";
}

// Hosts that are heard, by their heartbeat only; that fall silent; that end the tournament.
TEST_F(LivePage, ASilentHostIsToldWithinSixSecondsAndFollowedAgainAndAnEndedOneIsNot) {
    // The last heartbeat comes at 8 s, one second before the dump. The last figures came at 0.01
    // s, so if heartbeats did not count as hearing the host, the page would have given it up by
    // then.
    const QString heartbeats =
        u"{at: 2000, send: Heartbeat}, {at: 4000, send: Heartbeat}, "
        u"{at: 6000, send: Heartbeat}, {at: 8000, send: Heartbeat}"_s;
    // Dumped at once, before the next host is written over this one.
    const QString heard = chromium.DumpDom(
        PageWithHost(u"[[{at: 0, send: Tournament}, {at: 10, send: Figures[0]}, %1]]"_s.arg(heartbeats)),
        9000);
    EXPECT_EQ(ElementText(heard, u"status"_s), QString()) << chromium.Diagnostics().toStdString();
    EXPECT_TRUE(heard.contains(u"data-connections=\"1\""_s));

    // Two connections with the same steps: the first falls silent after 10 ms, the second is there
    // for the page to come back to.
    const QUrl silent = PageWithHost(
        uR"([[{at: 0, send: Tournament}, {at: 10, send: Figures[0]}],
        [{at: 0, send: Tournament}, {at: 10, send: Figures[0]}]])"_s);
    // By 6.6 s the silence has been noticed and told, but the wait of a second before the next
    // attempt is not over, so there is still one connection.
    const QString lost = chromium.DumpDom(silent, 6600);
    EXPECT_EQ(ElementText(lost, u"status"_s), u"Connection to the host lost — reconnecting"_s);
    EXPECT_EQ(ElementText(lost, u"title"_s), u"Friday & Co — é"_s) << "the last clock stays in view";
    EXPECT_TRUE(lost.contains(u"data-connections=\"1\""_s));
    // By 7.8 s the page has connected again and heard the host, which clears the status. The dump
    // is taken well before the second silence would be noticed.
    const QString back = chromium.DumpDom(silent, 7800);
    EXPECT_TRUE(back.contains(u"data-connections=\"2\""_s));
    EXPECT_EQ(ElementText(back, u"status"_s), QString());

    // A page that took this for a lost connection would try again after one second, so 3 s are
    // enough to show that it doesn't.
    const QString ended = chromium.DumpDom(
        PageWithHost(uR"([[{at: 0, send: Tournament}, {at: 100, send: Done}, {at: 150, close: true}]])"_s),
        3000);
    EXPECT_EQ(ElementText(ended, u"status"_s), u"The host has ended the tournament."_s);
    EXPECT_TRUE(ended.contains(u"data-connections=\"1\""_s)) << "a host that ended is not followed again";
}

// The notices of the host's clock on the re-buy and add-on periods and the colour-ups, and the re-buys
// greyed once their period is over; figures without them clear both.
TEST_F(LivePage, ShowsTheStructuresNoticesAndGreysTheRebuysAfterTheirPeriod) {
    // The second row with a structure of its own in place of whatever the row has. It is
    // JavaScript text, put into the list of steps below.
    const QString noticed =
        uR"(ZelvatFakeHost.figures({...FigureRows[1], structure: {reBuysClosed: true,
        notices: ["Add-on break", "Colour up the green 25 chips"]}}))"_s;
    const QUrl url = PageWithHost(
        uR"([[{at: 0, send: Tournament}, {at: 10, send: %1},
        {at: 1200, send: Figures[0]}]])"_s.arg(noticed));
    // Taken before the figures of 1200 ms arrive; the later dump at 2000 ms comes after them.
    const QString shown = chromium.DumpDom(url, 600);
    EXPECT_FALSE(IsHidden(shown, u"structureNotice"_s)) << chromium.Diagnostics().toStdString();
    EXPECT_EQ(ElementText(shown, u"structureNotice"_s),
              u"Add-on break  \u00b7  Colour up the green 25 chips"_s);
    // The order of the two attributes in the tag doesn't matter, so both are looked for.
    EXPECT_TRUE(shown.contains(
        QRegularExpression(u"id=\"reBuys\"[^>]*class=\"closed\"|class=\"closed\"[^>]*id=\"reBuys\""_s)));
    const QString cleared = chromium.DumpDom(url, 2000);
    EXPECT_TRUE(IsHidden(cleared, u"structureNotice"_s));
    EXPECT_FALSE(cleared.contains(u"class=\"closed\""_s));
    // The pictures are only for looking at and are left out unless a folder is named for them.
    if (const QString kept = qEnvironmentVariable("ZELVAT_SCREENSHOTS_DIR"); !kept.isEmpty()) {
        // A host of its own that sends nothing more: at 2500 ms, when the pictures are taken, the
        // steps above would already have cleared the notices. This replaces the files behind the
        // first URL, which is not used again.
        const QUrl still =
            PageWithHost(uR"([[{at: 0, send: Tournament}, {at: 10, send: %1}]])"_s.arg(noticed));
        EXPECT_TRUE(
            chromium.Screenshot(still, QSize(390, 844), kept + u"/page-colour-up-390x844.png"_s, 2500));
        EXPECT_TRUE(
            chromium.Screenshot(still, QSize(1280, 800), kept + u"/page-colour-up-1280x800.png"_s, 2500));
    }
}

}  // namespace

// The page at a phone's size and a laptop's, for looking at: kept in ZELVAT_SCREENSHOTS_DIR when it is set.
TEST_F(LivePage, PageScreenshots) {
    // Without the variable the pictures go into the test's own folder, so taking them is still
    // tried on every run.
    const QString kept = qEnvironmentVariable("ZELVAT_SCREENSHOTS_DIR");
    const auto take = [&](const QUrl& url, const QString& name, QSize size) {
        const QString file = kept.isEmpty() ? folder.Path(name + u".png"_s) : kept + u'/' + name + u".png"_s;
        EXPECT_TRUE(chromium.Screenshot(url, size, file, 2500)) << name.toStdString() << "\n"
                                                                << chromium.Diagnostics().toStdString();
    };
    // The three pictures of the playing host come before the paused one is set up, because both
    // use the same files.
    const QUrl playing = PageWithHost(PlayingHost);
    take(playing, u"page-phone-390x844"_s, QSize(390, 844));
    take(playing, u"page-phone-landscape-844x390"_s, QSize(844, 390));
    take(playing, u"page-desktop-1280x800"_s, QSize(1280, 800));
    // Paused in a break.
    const QUrl paused = PageWithHost(uR"([[{at: 0, send: Tournament}, {at: 10, send: Figures[1]}]])"_s);
    take(paused, u"page-paused-phone-390x844"_s, QSize(390, 844));
    take(paused, u"page-paused-desktop-1280x800"_s, QSize(1280, 800));
}

// The director's remote shares the viewer page's script: an element the script draws into that one page
// lacked stopped the drawing there (its PAUSED never showed).
TEST(WebPageFiles, BothPagesHoldEveryElementTheSharedScriptDrawsInto) {
    // Reads the pages from the source tree and not as they are packaged or served, so the test
    // needs neither a server nor a browser.
    const auto read = [](const QString& name) {
        QFile file(QStringLiteral(ZELVAT_TESTS_DIR "/../assets/web/") + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return QString::fromUtf8(file.readAll());
    };
    const QString script = read(u"page.js"_s);
    QStringList ids;
    // By name, or in the sets of names a level is drawn into ({blinds: "blinds", anteBox: "anteBox", …}).
    const QRegularExpression named(
        uR"re((?:byId|setText)\("(\w+)"|\b(?:blinds|anteBox|ante|time): "(\w+)")re"_s);
    // Each match fills just one of the two groups: the first for a name passed to byId or setText,
    // the second for a name in a set.
    for (auto match = named.globalMatch(script); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        ids.append(found.captured(1).isEmpty() ? found.captured(2) : found.captured(1));
    }
    // Were the script written in another way, the pattern might find next to nothing and the loops
    // below would pass without checking.
    ASSERT_GT(ids.size(), 10);
    for (const QString& page : {u"index.html"_s, u"director.html"_s}) {
        const QString html = read(page);
        // Found as literal text, so the pages have to write their ids in double quotes with no
        // spaces around the equals sign.
        for (const QString& id : ids)
            EXPECT_TRUE(html.contains(u"id=\"%1\""_s.arg(id)))
                << page.toStdString() << " lacks " << id.toStdString();
    }
}
