// The director's remote as a director uses it: the host app's own layout runs a clock, headless Chromium
// opens /director with the code the host shows, the host allows it on its screen, and the page's buttons
// act on the host's clock and reach its viewers. Pages and sockets that may not act change nothing.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebSocket>
#include <memory>

#include "clock/widgets/GameControlPanel.h"
#include "lan/host/DirectorChannel.h"
#include "lan/host/DirectorDevices.h"
#include "lan/host/TournamentServer.h"
#include "lan/host/widgets/DirectorCodeDisplay.h"
#include "lan/protocol/DirectorMessage.h"
#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "model/LocalTournamentManager.h"
#include "model/Tournament.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/log/LogCapture.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "support/HeadlessChromium.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/UIController.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;
using namespace Zelvat::TestSupport;

namespace {

// Runs the host in the test process and drives it from outside through Chromium pages and raw web
// sockets on its real port. DirectorHost builds the window and keeps one viewer socket that
// records whether the clock plays; ShowCode and AnswerQuestion stand for the person at the host. A
// pairing goes in a fixed order: show a code, send its token, answer the question, then wait for
// the page's session or the socket's reply. Because host and test share one event loop, waits go
// through QTest, which keeps the host working while the test polls.
const QString Page = u"http://127.0.0.1:4567/director"_s;

// The host app's window with its clock open and playing, and an app viewer following it.
class DirectorHost {
public:
    // Builds the host up to a playing clock, in the order the app needs: the recording switches
    // and the screen size come before the window, and the tournament exists before the clock panel
    // opens on it. The viewer socket opens last and connects later, so a test must wait for
    // viewerSeesPlaying before relying on it.
    DirectorHost() {
        SoundPlayer::SetRecording(true);
        Device::SetRecording(true);
        Device::SetScreenSizeOverride(QSize(1280, 800));
        LocalTournamentManager::Create();
        window.reset(HostLayout::Build());
        window->resize(1280, 800);
        window->show();
        window->activateWindow();
        Runtime::WakeAll();
        GameController::Main();
        auto* local = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
        const std::shared_ptr<Tournament> tournament = local->CreateNewTournament();
        tournament->Name = u"Friday night"_s;
        tournament->NbEntries = 8;
        tournament->NbPlayers = 6;
        ui()->ClosePanel(u"TournamentSelection"_s);
        ui()->OpenPanel(GameControlPanel::Name, std::make_shared<PanelParams>());
        // One frame is stepped by hand between opening the panel and looking it up.
        frames.Step(0.02F);
        clock = window->PanelsParent(Orientation::Landscape)
                    ->findChild<GameControlPanel*>(GameControlPanel::Name);
        clock->OnStartButtonClicked();
        // The size check comes first because at(0), at(1) and back() need those bytes to exist.
        // The code is spread over two bytes, low byte first, so 49 arrives as 49, 0.
        QObject::connect(&viewer, &QWebSocket::binaryMessageReceived, &viewer,
                         [this](const QByteArray& message) {
                             // The running state: code 49, then the level and the game time, and last whether
                             // it plays.
                             if (message.size() > 2 && message.at(0) == 49 && message.at(1) == 0)
                                 viewerSeesPlaying = message.back() != 0;
                         });
        viewer.open(QUrl(u"ws://127.0.0.1:4567/"_s));
    }

    UIController* ui() const { return window->Controller(); }
    DirectorChannel* channel() const { return TournamentServer::Instance()->Director(); }

    // Shows the director code as the host's key does, and gives the token the QR code carries.
    QString ShowCode() {
        // The token is everything after the first '#' of the shown address: ".../director#abc"
        // gives "abc". The checks are EXPECT because ASSERT can only be used in a function
        // returning void.
        auto* code = clock->findChild<DirectorCodeDisplay*>(u"DirectorCode"_s);
        EXPECT_NE(code, nullptr);
        QTest::keyClick(clock, Qt::Key_D);
        EXPECT_TRUE(code->isVisible());
        return code->Address().section(u'#', 1);
    }

    // Waits up to 15 seconds for the host's question, since the pairing request has to travel from
    // the page or socket first. False means that no question came, and nothing was clicked.
    bool AnswerQuestion(bool allow) {
        if (!QTest::qWaitFor([this] { return ui()->IsOpen(MessagePanel::Name); }, 15000))
            return false;
        auto* message =
            window->PanelsParent(Orientation::Landscape)->findChild<MessagePanel*>(MessagePanel::Name);
        if (allow)
            message->OnYesClicked();
        else
            message->OnNoClicked();
        return true;
    }

    std::unique_ptr<MainWindow> window;
    ManualFrameDriver frames;
    // Found among the window's children, which own it; valid only as long as the window lives.
    GameControlPanel* clock = nullptr;
    QWebSocket viewer;
    // Empty until the first running state arrives. An empty optional equals neither true nor
    // false, so a wait for either value cannot pass before the viewer has heard from the host.
    std::optional<bool> viewerSeesPlaying;
};

// Evaluate gives the script's result as text, hence the comparison with "true". The host's
// question must be answered before this is called, or the wait runs out.
bool Paired(ChromiumPage& page) {
    return QTest::qWaitFor(
        [&] { return page.Evaluate(u"ZelvatDirector.state.session !== null"_s) == u"true"_s; }, 15000);
}

// Returns once the page has clicked, not once the host has acted, so callers poll the host's state
// afterwards. The selector has no quotes around the command, which works for plain identifiers
// such as startPause.
void Press(ChromiumPage& page, const QString& command) {
    page.Evaluate(u"document.querySelector('[data-command=%1]').click()"_s.arg(command));
}

// A socket of the test's own, speaking the channel's messages.
class DirectorSocket {
public:
    // The origin goes out with the handshake, as a browser would send it; the default is that of
    // the host's own page. The handlers are attached before open(), and the constructor then waits
    // up to 5 seconds. It returns even when no connection came about, which connected tells.
    explicit DirectorSocket(const QString& origin = u"http://127.0.0.1:4567"_s) : socket(origin) {
        QObject::connect(&socket, &QWebSocket::binaryMessageReceived, &socket,
                         [this](const QByteArray& message) {
                             // A message that does not decode is dropped and so does not count in
                             // the numbering that Next uses.
                             if (auto decoded = DirectorMessage::Decode(message))
                                 received.append(*decoded);
                         });
        QObject::connect(&socket, &QWebSocket::disconnected, &socket, [this] { closed = true; });
        socket.open(QUrl(u"ws://127.0.0.1:4567/director"_s));
        connected =
            QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }

    void Send(qint16 code, const QJsonObject& body) {
        socket.sendBinaryMessage(DirectorMessage{code, body}.Encode());
    }

    // With no reply in time the default message has an empty body, so the result is an empty
    // string and a comparison with an expected reason fails without a crash.
    QString Reason(qsizetype count) {
        return Next(count).value_or(DirectorMessage{}).body.value(u"reason"_s).toString();
    }

    // Counts from 1 over all messages since the socket opened; nothing is ever taken out of the
    // list. On one socket, Next(1) may be the pairing reply and Next(2) the answer to the first
    // command, so each caller must know how many replies came before.
    std::optional<DirectorMessage> Next(qsizetype count) {
        if (!QTest::qWaitFor([&] { return received.size() >= count; }, 5000))
            return std::nullopt;
        return received.at(count - 1);
    }

    QWebSocket socket;
    QList<DirectorMessage> received;
    // Set once, at the end of the constructor; a later disconnect shows only in closed.
    bool connected = false;
    bool closed = false;
};

TEST(DirectorRemote, APhonePairsWithTheCodeIsAllowedAndPausesTheHostAndItsViewers) {
    ASSERT_FALSE(HeadlessChromium::Executable().isEmpty()) << "chromium is not installed";
    DirectorHost host;
    ASSERT_TRUE(host.clock->IsPlaying());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.viewerSeesPlaying == true; }, 5000));

    ChromiumPage phone;
    const QString token = host.ShowCode();
    // The screenshots are written only when this variable names a folder; the checks on them are
    // skipped otherwise.
    const QString screenshots = qEnvironmentVariable("ZELVAT_SCREENSHOTS_DIR");
    if (!screenshots.isEmpty()) {
        EXPECT_TRUE(host.window->grab().save(screenshots + u"/director-code-1280x800.png"_s));
    }
    // The token travels in the fragment, which a browser keeps out of its HTTP request; the page's
    // script has to read it.
    ASSERT_TRUE(phone.Open(QUrl(Page + u'#' + token))) << phone.Diagnostics().toStdString();
    ASSERT_TRUE(host.AnswerQuestion(true));
    ASSERT_TRUE(Paired(phone)) << phone.Evaluate(u"document.body.innerText"_s).toStdString();
    EXPECT_EQ(DirectorDevices::All().size(), 1);
    EXPECT_FALSE(phone.Evaluate(u"location.href"_s).contains(u'#')) << "the used code leaves the address bar";
    if (!screenshots.isEmpty()) {
        EXPECT_TRUE(phone.Screenshot(QSize(412, 915), screenshots + u"/director-page-412x915.png"_s));
    }

    Press(phone, u"startPause"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.clock->IsPlaying(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.viewerSeesPlaying == false; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return phone.Evaluate(u"document.getElementById('paused').hidden"_s) == u"false"_s; }, 5000))
        << "the page shows PAUSED from the host's figures";

    // Read before the presses, so the expected count is relative: 6 players become 5.
    const qint32 players = TournamentManager::Instance()->CurrentTournament()->NbPlayers;
    Press(phone, u"levelNext"_s);
    Press(phone, u"playersMinus"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.clock->CurrentLevel() == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return TournamentManager::Instance()->CurrentTournament()->NbPlayers == players - 1; }, 5000));

    // A second phone pairs with a new code; what it does, the first one's page shows.
    ChromiumPage second;
    ASSERT_TRUE(second.Open(QUrl(Page + u'#' + host.ShowCode())));
    ASSERT_TRUE(host.AnswerQuestion(true));
    ASSERT_TRUE(Paired(second));
    Press(second, u"startPause"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.clock->IsPlaying(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return phone.Evaluate(u"document.getElementById('paused').hidden"_s) == u"true"_s; }, 5000));
    // Pauses the clock again so that the removed phone's press below would be visible: if it were
    // still obeyed, the clock would start playing.
    Press(second, u"startPause"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.clock->IsPlaying(); }, 5000));

    // After Remove on the host, the page's presses change nothing.
    ASSERT_TRUE(DirectorDevices::Remove(DirectorDevices::All().first().id).Succeeded());
    Press(phone, u"startPause"_s);
    // A fixed wait, since an ignored press gives nothing to wait for.
    QTest::qWait(300);
    EXPECT_FALSE(host.clock->IsPlaying());
    EXPECT_EQ(phone.Evaluate(u"localStorage.getItem('zelvat.director')"_s), QString())
        << "the page forgot its key";
}

TEST(DirectorRemote, PagesAndSocketsThatMayNotActChangeNothing) {
    ASSERT_FALSE(HeadlessChromium::Executable().isEmpty()) << "chromium is not installed";
    DirectorHost host;
    // The three values that the presses below could change; taken as a tuple, they compare in one
    // step.
    const auto state = [&] {
        const auto tournament = TournamentManager::Instance()->CurrentTournament();
        return std::tuple{host.clock->IsPlaying(), host.clock->CurrentLevel(), tournament->NbEntries};
    };

    // A page without a code, and one whose code the host refuses.
    ChromiumPage stranger;
    ASSERT_TRUE(stranger.Open(QUrl(Page))) << stranger.Diagnostics().toStdString();
    ChromiumPage refused;
    ASSERT_TRUE(refused.Open(QUrl(Page + u'#' + host.ShowCode())));
    ASSERT_TRUE(host.AnswerQuestion(false));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return refused.Evaluate(u"ZelvatDirector.state.lastRefusal"_s) == u"refused"_s; }, 5000));
    const auto before = state();
    // Each page tries two ways: a click on the button, and a direct call of the page's own press
    // function, which does not depend on the button being enabled. The result is compared only
    // further down, after the other refusals.
    for (ChromiumPage* page : {&stranger, &refused}) {
        Press(*page, u"startPause"_s);
        page->Evaluate(u"ZelvatDirector.press('levelNext')"_s);
    }

    // The used code a second time, and a code past its two minutes.
    const QString token = host.ShowCode();
    DirectorSocket first;
    first.Send(DirectorMessage::Pair, {{u"token"_s, token}, {u"name"_s, u"Test"_s}});
    ASSERT_TRUE(host.AnswerQuestion(true));
    // Waiting for the reply makes sure the token is used up before the second socket presents it.
    // The reply also carries the device, key and session that the signed commands below need.
    const std::optional<DirectorMessage> paired = first.Next(1);
    ASSERT_TRUE(paired && paired->code == DirectorMessage::Paired);
    DirectorSocket reuse;
    reuse.Send(DirectorMessage::Pair, {{u"token"_s, token}});
    EXPECT_EQ(reuse.Reason(1), u"token"_s);
    const QString expiring = host.ShowCode();
    // The code is shown before the clock jumps, so it was issued at the ordinary time and is long
    // expired when the late socket sends it.
    host.channel()->SetClock([] { return std::numeric_limits<qint64>::max() / 2; });
    DirectorSocket late;
    late.Send(DirectorMessage::Pair, {{u"token"_s, expiring}});
    EXPECT_EQ(late.Reason(1), u"token"_s);

    // A foreign page's socket is closed before it can say anything.
    DirectorSocket foreign(u"http://evil.example"_s);
    // Sends the body of a genuine pairing, so missing data cannot be the cause of the silence. The
    // check accepts both a handshake that never completed and a connection closed afterwards.
    foreign.Send(DirectorMessage::Hello, paired->body);
    EXPECT_TRUE(QTest::qWaitFor([&] { return foreign.closed || !foreign.connected; }, 5000));
    EXPECT_TRUE(foreign.received.isEmpty());

    // A page from elsewhere, opened in a player's browser, with the key in hand: its socket is closed.
    WebTestFolder folder;
    // A browser fires onclose also for a connection that never opened, so the text ends as
    // "closed" either way.
    folder.Write(u"foreign.html"_s, QByteArray(R"(<!DOCTYPE html><pre id="state">opening</pre><script>
        const socket = new WebSocket("ws://127.0.0.1:4567/director");
        socket.onopen = () => { document.getElementById("state").textContent = "open"; socket.send(new Uint8Array([133, 0])); };
        socket.onclose = () => { document.getElementById("state").textContent = "closed"; };
        </script>)"));
    ChromiumPage elsewhere;
    ASSERT_TRUE(elsewhere.Open(folder.Url(u"foreign.html"_s)));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return elsewhere.Evaluate(u"document.getElementById('state').textContent"_s) == u"closed"_s; },
        5000));

    // A forged command, then a good one replayed, then a flood.
    const QString device = paired->body.value(u"device"_s).toString();
    const QByteArray key = QByteArray::fromBase64(paired->body.value(u"key"_s).toString().toLatin1(),
                                                  QByteArray::Base64UrlEncoding);
    const QString session = paired->body.value(u"session"_s).toString();
    qint64 sequence = 0;
    // Signs a command with the given key and takes the next sequence number on each call, even for
    // a command that will be refused: the forged one gets 1 and the good one 2.
    const auto command = [&](const QString& name, const QByteArray& underKey) {
        ++sequence;
        return QJsonObject{
            {u"device"_s, device},
            {u"sequence"_s, static_cast<double>(sequence)},
            {u"command"_s, name},
            {u"mac"_s, QString::fromLatin1(DirectorChannel::Mac(underKey, device, session, sequence, name))}};
    };
    // The device, session and sequence are right; only the key is wrong, 32 bytes of 'f', so the
    // refusal must come from the mac.
    first.Send(DirectorMessage::Command, command(u"startPause"_s, QByteArray(32, 'f')));
    EXPECT_EQ(first.Reason(2), u"mac"_s);
    EXPECT_EQ(state(), before) << "nothing acted on so far";

    const QJsonObject good = command(u"entriesPlus"_s, key);
    first.Send(DirectorMessage::Command, good);
    EXPECT_EQ(first.Next(3).value_or(DirectorMessage{}).code, DirectorMessage::Done);
    // The very same object again, sequence 2 and a matching mac, so only the repeated number can
    // give it away. The entries must therefore have risen by one, not two.
    first.Send(DirectorMessage::Command, good);
    EXPECT_EQ(first.Reason(4), u"sequence"_s);
    const qint32 entries = TournamentManager::Instance()->CurrentTournament()->NbEntries;
    EXPECT_EQ(entries, std::get<2>(before) + 1);

    LogCapture log;
    for (int press = 0; press < 200; ++press)
        first.Send(DirectorMessage::Command, command(u"entriesPlus"_s, key));
    // Four replies came before the flood and each of the 200 commands gets one, refused or not: 4
    // + 200 = 204. Only after the last reply is the count of entries final.
    ASSERT_TRUE(first.Next(204).has_value());
    const qint32 flooded = TournamentManager::Instance()->CurrentTournament()->NbEntries - entries;
    EXPECT_GE(flooded, 1);
    // Two seconds' worth is allowed, because the flood may stretch over more than one second.
    EXPECT_LE(flooded, 2 * DirectorChannel::CommandsPerSecond) << "the flood is cut at the rate limit";
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, u"Refused a director's message from 127.0.0.1: more than 20 messages a second"_s));
    // Read after the flood, so the growth checked below comes from the frames run next.
    const float time = host.clock->GameTime();
    host.frames.Run(1.0, 0.05F);
    EXPECT_TRUE(host.clock->IsPlaying());
    EXPECT_GT(host.clock->GameTime(), time) << "the clock goes on";
}

}  // namespace
