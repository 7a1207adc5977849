// "Find your seat" on the browser page, with a stand-in socket that sends the host's seat lists, in
// Debian's headless Chromium.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>

#include "lan/host/WebPageAssets.h"
#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/SeatsMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "players/SeatsView.h"
#include "support/HeadlessChromium.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;
using namespace Zelvat::TestSupport;

namespace {

// The spaces matter: the script in host.js splits the text at them to get the bytes back.
QString Hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' '));
}

// Gives the whole message, code included, as it would come through the socket.
QString SeatsBytes(const QJsonObject& seats) {
    SeatsMessage message;
    message.seats = seats;
    return Hex(*NetworkMessage::Encode(ZelvatMsgType::Seats, message));
}

// Six players at two tables of four sit three and three. The seed is fixed, so the browser tests
// get the same seats each time.
SeatsView Sample() {
    TournamentPlayers players;
    players.SetSeats(4);
    for (const QString& name : {u"Ann Lee"_s, u"Bob"_s, u"Chloé"_s, u"Dan"_s, u"Eve"_s, u"Fay"_s})
        players.Add(name);
    QRandomGenerator random(6);
    players.Draw(2, random);
    // Two out from one table leave it two below the other: a move to make.
    const qint32 table = players.Players()[0].table;
    int out = 0;
    for (const Player& player : players.Players()) {
        // Ann Lee is at this table but stays in, because the tests look for her on the page.
        if (player.table == table && player.name != u"Ann Lee"_s && out < 2) {
            players.BustOut(player.id, 1, 100);
            ++out;
        }
    }
    return SeatsView::Of(players);
}

// Each test gets a fresh browser and folder. PageWith fills the folder and returns the address,
// the browser loads it and runs its scripts, and the test then reads the resulting DOM or takes a
// picture.
class SeatsPage : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a machine without the browser
    // shows a failure and not a pass.
    void SetUp() override {
        if (HeadlessChromium::Executable().isEmpty())
            FAIL() << "chromium is not installed (scripts/setup installs it) and ZELVAT_CHROMIUM is not set";
    }

    // The page as the host serves it; its socket sends each of `messages` (hex bytes) in turn, then the
    // script types `typed` into the name field.
    QUrl PageWith(const QStringList& messages, const QString& typed) {
        // The packaged files go in first, so that none of them can replace the files written
        // below.
        for (const QString& name : QDir(u":/web"_s).entryList(QDir::Files))
            folder.AddPackaged(name);
        folder.Write(u"texts.js"_s, WebPageAssets::TextsScript());
        QJsonArray sent;
        for (const QString& message : messages)
            sent.append(message);
        // The JSON array is also a valid script literal, so it goes in as it is. Messages go out
        // at 10, 20, 30 ms and so on, and the typing comes at 200 ms, after a short list has
        // arrived. For the typed text, toJson() gives an array over several lines; mid(1) drops
        // its "[" and chopped(2) its "]" and line end, which leaves a quoted and escaped string.
        folder.Write(u"host.js"_s,
                     uR"(
const Sent = %1;
window.WebSocket = class extends EventTarget {
    constructor(url) {
        super();
        Sent.forEach((hex, index) => setTimeout(() => {
            const bytes = new Uint8Array(hex.split(" ").map((pair) => parseInt(pair, 16)));
            this.dispatchEvent(new MessageEvent("message", { data: bytes.buffer }));
        }, 10 + 10 * index));
    }
};
setTimeout(() => {
    const field = document.getElementById("seatName");
    field.value = %2;
    field.dispatchEvent(new Event("input"));
}, 200);
)"_s.arg(QString::fromUtf8(QJsonDocument(sent).toJson(QJsonDocument::Compact)),
         QString::fromUtf8(QJsonDocument(QJsonArray{typed}).toJson()).mid(1).chopped(2))
                         .toUtf8());
        QByteArray page = WebPageAssets::Find("/")->body;
        page.replace("<script src=\"texts.js\">",
                     "<script src=\"host.js\"></script><script src=\"texts.js\">");
        folder.Write(u"index.html"_s, page);
        return folder.Url(u"index.html"_s);
    }

    // Looks inside a single tag, since [^>]* cannot pass its end, and expects `hidden` after the
    // id, as in <div id="seats" hidden="">.
    static bool IsHidden(const QString& dom, const QString& id) {
        return dom.contains(QRegularExpression(u"<\\w+[^>]*\\bid=\"%1\"[^>]*\\bhidden"_s.arg(id)));
    }

    HeadlessChromium chromium;
    WebTestFolder folder;
};

}  // namespace

TEST_F(SeatsPage, APlayerTypesTheirNameAndSeesTheirSeatAndTheMoves) {
    const SeatsView view = Sample();
    ASSERT_FALSE(view.moves.isEmpty());
    const SeatsView::Seat ann = view.Find(u"Ann"_s).first();
    // Typed in lower case, while the name on the list is "Ann Lee".
    const QString dom = chromium.DumpDom(PageWith({SeatsBytes(view.Json())}, u"ann"_s), 1000);
    EXPECT_FALSE(IsHidden(dom, u"seats"_s)) << chromium.Diagnostics().toStdString();
    EXPECT_EQ(ElementText(dom, u"seatFound"_s),
              u"Ann Lee — Table %1, seat %2"_s.arg(ann.table).arg(ann.seat));
    const SeatsView::Move& move = view.moves.first();
    const QString expected = move.tableBreaks ? u"%1: table %2 breaks, seat %3 → table %4 seat %5"_s
                                              : u"%1: table %2 seat %3 → table %4 seat %5"_s;
    // Each arg() fills the lowest number still open, so the order is name, from table, from seat,
    // to table, to seat. Only the start is compared, because more moves may follow.
    EXPECT_TRUE(ElementText(dom, u"seatMoves"_s)
                    .startsWith(expected.arg(move.name)
                                    .arg(move.fromTable)
                                    .arg(move.fromSeat)
                                    .arg(move.toTable)
                                    .arg(move.toSeat)))
        << ElementText(dom, u"seatMoves"_s).toStdString();
}

TEST_F(SeatsPage, ASeatListThatDoesNotReadIsDroppedAndTheLastOneStays) {
    const SeatsView view = Sample();
    QJsonObject badSeat = view.Json();
    // Table 0 is below the lowest table number. The name is the same as in the good list, so if
    // this list were taken, the page would show "Table 0" for her.
    badSeat[u"seats"_s] = QJsonArray{QJsonObject{{u"name"_s, u"Ann Lee"_s}, {u"table"_s, 0}, {u"seat"_s, 1}}};
    // The code is right but the JSON is cut short, so it reaches the reader of seat lists and
    // fails there.
    const QString notJson = Hex(QByteArray::fromHex("7800") + "{\"seats\":[");
    const QString dom =
        chromium.DumpDom(PageWith({SeatsBytes(view.Json()), SeatsBytes(badSeat), notJson}, u"Ann"_s), 1000);
    EXPECT_TRUE(ElementText(dom, u"seatFound"_s).startsWith(u"Ann Lee — Table"_s))
        << chromium.Diagnostics().toStdString();
    EXPECT_FALSE(ElementText(dom, u"seatFound"_s).contains(u"Table 0"_s));
}

TEST_F(SeatsPage, WithoutASeatListThePageShowsNoSeats) {
    const QString dom = chromium.DumpDom(PageWith({}, u"Ann"_s), 1000);
    EXPECT_TRUE(IsHidden(dom, u"seats"_s)) << chromium.Diagnostics().toStdString();
}

TEST_F(SeatsPage, Screenshots) {
    const QString kept = qEnvironmentVariable("ZELVAT_SCREENSHOTS_DIR");
    const QUrl url = PageWith({SeatsBytes(Sample().Json())}, u"a"_s);
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        const QString name = u"page-seats-%1x%2.png"_s.arg(size.width()).arg(size.height());
        // Without the variable the pictures go to the test's own folder. The test checks that they
        // can be taken, not what they show.
        const QString file = kept.isEmpty() ? folder.Path(name) : kept + u'/' + name;
        EXPECT_TRUE(chromium.Screenshot(url, size, file, 1000)) << chromium.Diagnostics().toStdString();
    }
}
