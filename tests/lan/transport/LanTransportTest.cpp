/*
 * Runs a host and its viewers in one process over loopback sockets and checks what each end sees:
 * messages, refusals, dropped connections, HTTP answers and log lines. The host end is a Host,
 * which is a manager that serves from its constructor, or a bare LanServer; the viewer end is a
 * Viewer, a Follower, a QWebSocket or a raw QTcpSocket that can misbehave. Sockets are
 * asynchronous, so a test acts, then turns the Qt event loop through WaitFor until the counters
 * kept by callbacks show the result. Settings come from ZELVAT_ environment variables, which have
 * to be set before the Host is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QCryptographicHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

#include "lan/protocol/MessageBase.h"
#include "lan/protocol/NetworkReader.h"
#include "lan/protocol/NetworkWriter.h"
#include "lan/transport/HandMadeViewer.h"
#include "lan/transport/LanClient.h"
#include "lan/transport/LanServer.h"
#include "lan/transport/LanTransport.h"
#include "lan/transport/NetworkManager.h"
#include "lan/transport/NetworkSettings.h"
#include "platform/log/LogCapture.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// On the wire the code goes low byte first, so 60 is the bytes 3c 00, as the hex messages further
// down spell it. It has to stay above NetworkManager::HighestReservedCode, or sending it would be
// refused.
constexpr qint16 NumberCode = 60;

class NumberMessage : public MessageBase {
public:
    quint32 number = 0;
    // Writer and reader have to mirror each other. The packed form is short for small values: 5
    // takes a single byte.
    void Serialize(NetworkWriter& writer) const override { writer.WritePackedUInt32(number); }
    void Deserialize(NetworkReader& reader) override { number = reader.ReadPackedUInt32(); }
};

// The body is a two-byte length followed by the text, one byte for each 'x', so the tests can set
// a message's size through the length of its text.
class TextMessage : public MessageBase {
public:
    QString text;
    void Serialize(NetworkWriter& writer) const override { writer.WriteText(text); }
    void Deserialize(NetworkReader& reader) override { text = reader.ReadText(); }
};

// A host on a port of its own, recording what the transport tells it.
class Host : public NetworkManager {
public:
    // Port 0 lets the system pick a free port, which tests then read from ServerPort(). The server
    // starts here, so OnStartServer runs during construction; the counters already hold their
    // initial zeros by then, and Host's own override is the one called.
    Host() {
        SetNetworkPort(0);
        EXPECT_TRUE(StartServer());
    }
    int started = 0;
    // Counts joins and never goes down when a viewer leaves; ConnectionCount() tells how many are
    // there now.
    int viewers = 0;

protected:
    void OnStartServer() override { ++started; }
    void OnServerConnect() override { ++viewers; }
};

// A viewer at the level below the manager: what arrives, as code and body.
struct Viewer {
    // The callbacks are set before Connect, so no event can slip past them. They capture this, so
    // a Viewer has to stay where it was built: moved elsewhere, it would leave them writing to the
    // old object.
    explicit Viewer(quint16 port) : client(TestSupport::Lan().CreateClient()) {
        client->onMessage = [this](qint16 code, const QByteArray& body) { received.append({code, body}); };
        client->onConnected = [this] { connected = true; };
        client->onLost = [this] { ++lost; };
        client->Connect(u"127.0.0.1"_s, port, 5.0);
    }
    std::unique_ptr<LanClient> client;
    // The body comes without the two code bytes, which are handed over as the number beside it.
    QList<std::pair<qint16, QByteArray>> received;
    bool connected = false;
    // A count and not a flag, so that a loss reported twice would show.
    int lost = 0;
};

// A server of the module's own, without a manager, on a free loopback port.
std::unique_ptr<LanServer> LoopbackServer() {
    // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a value.
    // A failed Listen is reported and the server is still returned.
    std::unique_ptr<LanServer> server = TestSupport::Lan().CreateServer(NetworkSettings());
    EXPECT_TRUE(server->Listen(IpAddress::FromText(u"127.0.0.1").value(), 0));
    return server;
}

NumberMessage Number(quint32 value) {
    NumberMessage message;
    message.number = value;
    return message;
}

// Turns the event loop until done() holds, and returns false if the time runs out first. A
// condition that already holds returns at once, so waiting for a count to stay the same proves
// nothing; such checks use a fixed QTest::qWait.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000) {
    return QTest::qWaitFor(done, milliseconds);
}

// Asynchronous: the server answers from the same event loop.
QByteArray HttpGet(quint16 port, const QByteArray& path) {
    QTcpSocket socket;
    QByteArray answer;
    // The request can be written once the connection stands, and connectToHost returns before
    // that.
    QObject::connect(&socket, &QTcpSocket::connected, &socket,
                     [&] { socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"); });
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { answer += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    (void)QTest::qWaitFor([&] { return answer.contains("\r\n\r\n") && !answer.endsWith("\r\n\r\n"); }, 3000);
    // The wait above ends when something follows the blank line, which may be just the first piece
    // of the body; the extra 50 ms collects the rest. An answer without a body takes the full
    // three seconds. Whatever came is returned, and that is empty if nothing did.
    QTest::qWait(50);
    return answer;
}

}  // namespace

// Sends 300 small messages with one large one after number 100, so each viewer must end with 301.
// A large frame in the middle would show up any mix-up between frames of different size.
TEST(LanTransport, EveryViewerGetsEveryMessageWholeAndInOrder) {
    Host host;
    EXPECT_EQ(host.started, 1);
    Viewer first(host.ServerPort());
    Viewer second(host.ServerPort());
    ASSERT_TRUE(WaitFor([&] { return host.viewers == 2; }));

    TextMessage large;
    // The longest text that is accepted; one character more is refused in the next test.
    large.text = QString(32767, u'x');
    for (quint32 value = 0; value < 300; ++value) {
        ASSERT_TRUE(host.SendToAll(NumberCode, Number(value)));
        if (value == 100) {
            ASSERT_TRUE(host.SendToAll(NumberCode + 1, large));
        }
    }
    for (Viewer* viewer : {&first, &second}) {
        ASSERT_TRUE(WaitFor([viewer] { return viewer->received.size() == 301; }));
        // Advances on numbers alone, so the large message leaves no gap: the numbers must read 0
        // to 299 without a break. For the large one just the size is checked, two length bytes and
        // 32767 characters.
        quint32 expected = 0;
        for (const auto& [code, body] : viewer->received) {
            if (code == NumberCode + 1) {
                EXPECT_EQ(body.size(), 2 + 32767);
                continue;
            }
            NetworkReader reader(body);
            EXPECT_EQ(reader.ReadPackedUInt32(), expected++);
        }
    }
}

// Each call has one thing wrong: the first an allowed code with a text one character too long, the
// second a good body under a reserved code.
TEST(LanTransport, RefusesBodiesTooLongAndCodesKeptForItself) {
    Host host;
    LogCapture log;
    TextMessage tooLong;
    tooLong.text = QString(32768, u'x');
    EXPECT_FALSE(host.SendToAll(NumberCode, tooLong));
    EXPECT_FALSE(host.SendToAll(NetworkManager::HighestReservedCode, Number(1)));
    // One line for each refusal, whichever of the two levels it is logged at.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 2);
}

TEST(LanTransport, AViewerThatSendsDataIsDroppedAndTheOthersGoOn) {
    Host host;
    Viewer quiet(host.ServerPort());
    QWebSocket talker;
    talker.open(QUrl(u"ws://127.0.0.1:%1/"_s.arg(host.ServerPort())));
    // Both ends must have finished the handshake: the host counts the viewer on its side, while
    // the talker may not send until its own state is connected.
    ASSERT_TRUE(
        WaitFor([&] { return host.viewers == 2 && talker.state() == QAbstractSocket::ConnectedState; }));

    // Opened after the joins, so the count below covers the drop alone.
    LogCapture log;
    talker.sendBinaryMessage("hello");
    ASSERT_TRUE(WaitFor([&] { return talker.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(host.SendToAll(NumberCode, Number(7)));
    EXPECT_TRUE(WaitFor([&] { return quiet.received.size() == 1; }));
    EXPECT_EQ(quiet.lost, 0);
}

TEST(LanTransport, AViewerThatStopsReadingIsDroppedAndTheOthersGetEverything) {
    Host host;
    Viewer reader(host.ServerPort());
    // A WebSocket handshake by hand, then nothing more is read.
    QTcpSocket stalled;
    // Qt stops reading from the system once this buffer is full. The system's buffers then fill as
    // well, TCP holds the sender back, and the rest piles up at the host.
    stalled.setReadBufferSize(1024);
    OpenByHand(stalled, host.ServerPort());
    ASSERT_TRUE(WaitFor([&] { return host.viewers == 2 && reader.connected; }));

    LogCapture log;
    TextMessage large;
    large.text = QString(32000, u'x');
    // 400 messages of some 32,000 bytes come to about 12.8 MB, far beyond what the stalled
    // socket's small buffer takes in.
    constexpr int Count = 400;
    for (int index = 0; index < Count; ++index) {
        // The wait below lets the reader be at most four messages behind: at index 10, eleven are
        // sent and at least seven must have arrived.
        ASSERT_TRUE(host.SendToAll(NumberCode, large));
        // The reader keeps up, as a viewer does; the stalled one falls further behind with each.
        ASSERT_TRUE(WaitFor([&] { return reader.received.size() + 4 > index; }, 20000));
    }
    EXPECT_TRUE(WaitFor([&] {
        return log.Contains(
            LogLevel::Warning,
            u"Dropped the viewer at 127.0.0.1:%1: it does not read what is sent"_s.arg(stalled.localPort()));
    }));
    EXPECT_TRUE(WaitFor([&] { return reader.received.size() == Count; }, 20000));
    EXPECT_EQ(reader.lost, 0);
}

// One device holding silent connections open: it gets its share, and a viewer elsewhere still joins.
TEST(LanTransport, ConnectionsFromOneAddressStopAtItsLimitAndAnotherAddressStillJoins) {
    // The total limit is far above the 40 attempts, so the limit per address is what refuses them.
    // The long handshake time-out keeps the four admitted sockets from being closed for their
    // silence while the test counts.
    qputenv("ZELVAT_CONNECTION_LIMIT", "256");
    qputenv("ZELVAT_CONNECTIONS_PER_ADDRESS", "4");
    qputenv("ZELVAT_HANDSHAKE_TIMEOUT", "10");
    Host host;
    LogCapture log;
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    for (int index = 0; index < 40; ++index) {
        silent.push_back(std::make_unique<QTcpSocket>());
        silent.back()->connectToHost(QHostAddress::LocalHost, host.ServerPort());
    }
    // 40 attempts less the 4 admitted leaves 36 closed by the host.
    ASSERT_TRUE(WaitFor([&] {
        return std::count_if(silent.cbegin(), silent.cend(), [](const auto& socket) {
                   return socket->state() == QAbstractSocket::UnconnectedState;
               }) == 36;
    }));
    EXPECT_EQ(host.ConnectionCount(), 4);
    EXPECT_LE(log.Count(LogLevel::Warning), 6) << "36 refusals, a few lines";

    QTcpSocket honest;
    ASSERT_TRUE(honest.bind(QHostAddress(u"127.0.0.2"_s)));
    QByteArray answer;
    QObject::connect(&honest, &QTcpSocket::readyRead, &honest, [&] { answer += honest.readAll(); });
    OpenByHand(honest, host.ServerPort());
    // The four silent sockets never shook hands and so are not counted as viewers; this is the
    // first one.
    ASSERT_TRUE(WaitFor([&] { return host.viewers == 1 && answer.contains("\r\n\r\n"); }));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 101")) << answer.toStdString();
}

// Viewers that never read, each under its own cap: together they may not hold the host's memory.
TEST(LanTransport, ViewersThatLeaveTooMuchUnsentTogetherAreDroppedAndAReaderGetsEverything) {
    qputenv("ZELVAT_UNSENT_BUDGET_KIB", "300");
    qputenv("ZELVAT_CONNECTIONS_PER_ADDRESS", "16");
    Host host;
    Viewer reader(host.ServerPort());
    std::vector<std::unique_ptr<QTcpSocket>> stalled;
    for (int index = 0; index < 3; ++index) {
        stalled.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket* socket = stalled.back().get();
        socket->setReadBufferSize(1024);
        OpenByHand(*socket, host.ServerPort());
    }
    ASSERT_TRUE(WaitFor([&] { return host.viewers == 4 && reader.connected; }));

    LogCapture log;
    TextMessage large;
    large.text = QString(32000, u'x');
    constexpr int Count = 600;
    for (int index = 0; index < Count; ++index) {
        ASSERT_TRUE(host.SendToAll(NumberCode, large));
        ASSERT_TRUE(WaitFor([&] { return reader.received.size() + 4 > index; }, 20000));
    }
    EXPECT_TRUE(WaitFor([&] { return reader.received.size() == Count; }, 20000));
    EXPECT_EQ(reader.lost, 0);
    // The reader's connection is the one left; all three stalled ones are gone.
    EXPECT_TRUE(WaitFor([&] { return host.ConnectionCount() == 1; }));
    // Matches the end of the line, so it does not matter which viewer it names.
    EXPECT_TRUE(std::any_of(log.Entries().cbegin(), log.Entries().cend(), [](const LogEntry& entry) {
        return entry.text.endsWith(u"the viewers together leave too much unsent"_s);
    }));
}

TEST(LanTransport, ConnectionsOverTheLimitAreRefusedPlainHttpIncluded) {
    qputenv("ZELVAT_CONNECTION_LIMIT", "2");
    Host host;
    // Never sends a request, yet takes one of the two places: the host counts two connections but
    // one viewer.
    QTcpSocket idle;
    idle.connectToHost(QHostAddress::LocalHost, host.ServerPort());
    Viewer viewer(host.ServerPort());
    ASSERT_TRUE(WaitFor([&] { return host.viewers == 1; }));
    EXPECT_EQ(host.ConnectionCount(), 2);

    LogCapture log;
    // Turned away before its handshake, so it reports a loss without ever having been connected.
    Viewer refused(host.ServerPort());
    EXPECT_TRUE(WaitFor([&] { return refused.lost == 1; }));
    EXPECT_FALSE(refused.connected);
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning, u"Refused a connection from 127.0.0.1: the limit of 2 connections is reached"_s));

    // Room again once a connection has gone.
    idle.abort();
    // The host learns of the abort through the event loop. Connecting before it has would meet the
    // full limit again.
    ASSERT_TRUE(WaitFor([&] { return host.ConnectionCount() == 1; }));
    Viewer admitted(host.ServerPort());
    // Two joins in all, the first viewer and this one; the refused one never counted.
    EXPECT_TRUE(WaitFor([&] { return host.viewers == 2; }));
}

TEST(LanTransport, AConnectionThatStallsBeforeItsHandshakeIsDroppedAndABrowsersIsClosed) {
    qputenv("ZELVAT_HANDSHAKE_TIMEOUT", "0.3");
    Host host;
    QTcpSocket stalled;
    stalled.connectToHost(QHostAddress::LocalHost, host.ServerPort());
    // Blocks without turning the event loop. That works because the system completes the
    // connection for a listening port before the host accepts it.
    ASSERT_TRUE(stalled.waitForConnected(3000));
    // Without the closing blank line the request is never complete, so the host can neither answer
    // it nor upgrade it.
    stalled.write("GET / HTTP/1.1\r\nUpgrade: websocket\r\n");  // and never the rest
    // A browser's connection closes after its answer, as a normal end: only the stalled one is a warning.
    QTcpSocket browser;
    QObject::connect(&browser, &QTcpSocket::connected, &browser,
                     [&] { browser.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"); });
    browser.connectToHost(QHostAddress::LocalHost, host.ServerPort());
    LogCapture log;
    EXPECT_TRUE(WaitFor([&] {
        return stalled.state() == QAbstractSocket::UnconnectedState &&
               browser.state() == QAbstractSocket::UnconnectedState;
    }));
    // No HTTP handler is set, so a plain request gets 404.
    EXPECT_TRUE(browser.readAll().startsWith("HTTP/1.1 404"));
    EXPECT_EQ(host.ConnectionCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Requests the host cannot serve are answered at once, not held until the handshake time-out.
TEST(LanTransport, RequestsThatCannotBeServedAreAnsweredAtOnceAndClosed) {
    qputenv("ZELVAT_HANDSHAKE_TIMEOUT", "10");
    qputenv("ZELVAT_CONNECTIONS_PER_ADDRESS", "16");
    Host host;
    // All that an upgrade needs except the key, so that each request below fails for one reason.
    const QByteArray upgrade = "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n";
    // In order: headers of over 100 KiB, an unknown HTTP version, a key of the wrong length, and a
    // proper upgrade on a path that is not served.
    const std::pair<QByteArray, QByteArray> requests[] = {
        {"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Long: " + QByteArray(100 * 1024, 'a') + "\r\n\r\n",
         "HTTP/1.1 431"},
        {"GET / HTTP/9.9\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 505"},
        {"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n" + upgrade + "Sec-WebSocket-Key: short\r\n\r\n",
         "HTTP/1.1 400"},
        {"GET /elsewhere HTTP/1.1\r\nHost: 127.0.0.1\r\n" + upgrade +
             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n",
         "HTTP/1.1 404"},
    };
    for (const auto& [request, answer] : requests) {
        QTcpSocket socket;
        QByteArray received;
        QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] { socket.write(request); });
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { received += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, host.ServerPort());
        // Two seconds is well within the handshake time-out of 10, so a close by then comes from
        // the answer and not from the time-out.
        EXPECT_TRUE(WaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 2000))
            << answer.toStdString();
        EXPECT_TRUE(received.startsWith(answer)) << received.left(80).toStdString();
    }
    EXPECT_EQ(host.viewers, 0);
    EXPECT_TRUE(WaitFor([&] { return host.ConnectionCount() == 0; }));
}

TEST(LanTransport, PlainHttpGoesToTheHandlerOnTheSamePort) {
    Host host;
    const QByteArray notFound = HttpGet(host.ServerPort(), "/");
    EXPECT_TRUE(notFound.startsWith("HTTP/1.1 404")) << notFound.toStdString();

    // Set while the server is already running, and used from the next request on. It echoes the
    // path, so "/viewer" gives a Content-Length of 7 and a body that the check below can
    // recognise.
    host.SetHttpHandler([](const HttpRequest& request) {
        return HttpResponse{
            200, {{"Content-Length", QByteArray::number(request.target.size())}}, request.target};
    });
    const QByteArray answer = HttpGet(host.ServerPort(), "/viewer");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.toStdString();
    EXPECT_TRUE(answer.endsWith("/viewer"));

    // WebSockets still come through beside it.
    Viewer viewer(host.ServerPort());
    EXPECT_TRUE(WaitFor([&] { return host.viewers == 1; }));
}

TEST(LanTransport, StartingAgainWhileServingFreesThePortForTheNewServer) {
    Host host;
    const quint16 port = host.ServerPort();
    Viewer viewer(port);
    ASSERT_TRUE(WaitFor([&] { return host.viewers == 1; }));
    // The Host was set to port 0, which would pick a new port. Naming the old one makes the second
    // start depend on the first server having let go of it.
    host.SetNetworkPort(port);
    ASSERT_TRUE(host.StartServer());
    EXPECT_EQ(host.ServerPort(), port);
    // Viewers are not carried over to the new server: the old connection ends, once.
    EXPECT_TRUE(WaitFor([&] { return viewer.lost == 1; }));
}

// Another program holds the port: the server says why it does not serve, and a later start that gets the
// port says the problem is gone.
TEST(LanTransport, APortHeldByAnotherProgramIsToldAsTheSharingProblemUntilAStartGetsIt) {
    // Puts the manager on the same address the other program listens on, so that the two collide.
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    QTcpServer otherProgram;
    ASSERT_TRUE(otherProgram.listen(QHostAddress::LocalHost, 0));
    const quint16 port = otherProgram.serverPort();
    LogCapture log;
    // The server is a temporary and is gone at the end of this statement; the result is held by
    // value and outlives it.
    const ListenResult listening = TestSupport::Lan()
                                       .CreateServer(NetworkSettings())
                                       ->Listen(IpAddress::FromText(u"127.0.0.1").value(), port);
    EXPECT_FALSE(listening);
    EXPECT_EQ(listening.problem, SharingProblem::PortInUse);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    NetworkManager manager;
    QList<SharingProblem> told;
    QObject::connect(&manager, &NetworkManager::sharingProblemChanged, &manager,
                     [&](SharingProblem problem) { told << problem; });
    manager.SetNetworkPort(port);
    EXPECT_FALSE(manager.StartServer());
    EXPECT_FALSE(manager.IsServerActive());
    EXPECT_EQ(manager.CurrentSharingProblem(), SharingProblem::PortInUse);
    EXPECT_FALSE(manager.StartServer()) << "the same problem again is not told twice";
    // Frees the port, so the next start with unchanged settings succeeds.
    otherProgram.close();
    EXPECT_TRUE(manager.StartServer());
    EXPECT_EQ(manager.CurrentSharingProblem(), SharingProblem::None);
    // Three starts, two notices: the repeated failure adds none, and the start that succeeds
    // reports None.
    EXPECT_EQ(told, (QList<SharingProblem>{SharingProblem::PortInUse, SharingProblem::None}));
}

namespace {
// A viewer manager recording what reaches its handler and its notifications.
class Follower : public NetworkManager {
public:
    QList<quint32> numbers;
    int started = 0;
    int lost = 0;
    bool connected = false;

    // Starts the client towards the loopback port.
    void Follow(quint16 port) {
        // Address and port have to be set before StartClient, which connects to them.
        SetNetworkAddress(u"127.0.0.1"_s);
        SetNetworkPort(port);
        StartClient();
    }

protected:
    // Runs inside StartClient, so the handler is in place before the first message can arrive. A
    // body that cannot be read gives an empty optional and adds no number.
    void OnStartClient() override {
        ++started;
        RegisterHandler(NumberCode, [this](const NetworkMessage& message) {
            if (const std::optional<NumberMessage> read = message.ReadMessage<NumberMessage>())
                numbers.append(read->number);
        });
    }
    void OnClientConnect() override { connected = true; }
    void OnClientDisconnect() override { ++lost; }
};
}  // namespace

TEST(LanTransport, TheClientReadsBodiesByCodeAndDropsWhatItDoesNotKnow) {
    const std::unique_ptr<LanServer> server = LoopbackServer();
    Follower follower;
    follower.Follow(server->Port());
    EXPECT_EQ(follower.started, 1);
    ASSERT_TRUE(WaitFor([&] { return server->ViewerCount() == 1 && follower.connected; }));

    LogCapture log;
    // 3c 00 is code 60, low byte first, and 05 is the packed number 5. The three messages in the
    // middle cost one warning each and are dropped without ending the connection. Messages arrive
    // in order, so once 6 is in, those before it have been dealt with.
    server->SendToAll(QByteArray::fromHex("3c0005"));    // 60: 5
    server->SendToAll(QByteArray::fromHex("3d0005"));    // 61: no handler
    server->SendToAll(QByteArray::fromHex("3c00fbff"));  // 60: cut short
    server->SendToAll(QByteArray::fromHex("3c"));        // not even a code
    server->SendToAll(QByteArray::fromHex("3c0006"));    // 60: 6
    ASSERT_TRUE(WaitFor([&] { return follower.numbers.size() == 2; }));
    EXPECT_EQ(follower.numbers, (QList<quint32>{5, 6}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(follower.IsClientConnected());

    server->Shutdown();
    EXPECT_TRUE(WaitFor([&] { return follower.lost == 1; }));
    EXPECT_FALSE(follower.IsClientConnected());
}

TEST(LanTransport, AFailedAttemptIsTheLossOfTheConnectionOnce) {
    // The server below lives for one statement, which leaves a port number that was free a moment
    // ago and has nobody listening.
    quint16 closedPort = 0;
    { closedPort = LoopbackServer()->Port(); }
    Follower follower;
    follower.Follow(closedPort);
    ASSERT_TRUE(WaitFor([&] { return follower.lost == 1; }));
    // Time for a second, mistaken report of the loss to arrive; the count must still be one.
    QTest::qWait(200);
    EXPECT_EQ(follower.lost, 1);
    EXPECT_FALSE(follower.connected);
}

TEST(LanTransport, AnOversizedMessageFromAHostIsRefused) {
    const std::unique_ptr<LanServer> server = LoopbackServer();
    Follower follower;
    follower.Follow(server->Port());
    ASSERT_TRUE(WaitFor([&] { return server->ViewerCount() == 1; }));
    // With the two code bytes the message is two bytes longer than LanClient::MaxMessageBytes. The
    // client gives up the connection instead of passing the message to its handler.
    server->SendToAll(QByteArray::fromHex("3c00") + QByteArray(LanClient::MaxMessageBytes, 'x'));
    EXPECT_TRUE(WaitFor([&] { return follower.lost == 1; }));
    EXPECT_TRUE(follower.numbers.isEmpty());
}

// A viewer whose link dropped answers no ping: the host lets it go, and one that answers stays; also while
// the host publishes more often than its heartbeat, as a playing clock does, whose publications carry the
// heartbeat.
TEST(LanTransport, AViewerThatAnswersNoPingIsLetGoAndOneThatAnswersStays) {
    for (const bool publishing : {false, true}) {
        SCOPED_TRACE(publishing ? "publishing" : "quiet");
        // A heartbeat every half second and a silence limit of three heartbeats. The publications
        // run every 200 ms, so in the second round a message always goes out before a heartbeat
        // falls due.
        qputenv("ZELVAT_HEARTBEAT_INTERVAL", "0.5");
        qputenv("ZELVAT_SILENCE_TIMEOUT", "1.5");
        Host host;
        // Declared after the host and so destroyed before it: the timer cannot fire into a host
        // that is gone.
        QTimer publications;
        QObject::connect(&publications, &QTimer::timeout, &publications,
                         [&] { ASSERT_TRUE(host.SendToAll(NumberCode, Number(1))); });
        if (publishing)
            publications.start(200);
        Viewer answering(host.ServerPort());
        QTcpSocket mute;
        // Reads everything, pings included, and never answers.
        QObject::connect(&mute, &QTcpSocket::readyRead, &mute, [&] { mute.readAll(); });
        OpenByHand(mute, host.ServerPort());
        ASSERT_TRUE(WaitFor([&] { return host.viewers == 2 && answering.connected; }));
        // Kept now, because a socket no longer has its local port once it is disconnected.
        const quint16 mutePort = mute.localPort();
        LogCapture log;
        // Four seconds leaves ample room for the silence limit of 1.5 to pass and be noticed.
        ASSERT_TRUE(WaitFor([&] { return mute.state() == QAbstractSocket::UnconnectedState; }, 4000));
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 u"Dropped the viewer at 127.0.0.1:%1: it answers no ping"_s.arg(mutePort)));
        // Longer than the silence limit, so a viewer still connected afterwards must have been
        // heard from in the meantime.
        QTest::qWait(2000);
        EXPECT_TRUE(answering.client->IsConnected());
        EXPECT_EQ(answering.lost, 0);
    }
}
