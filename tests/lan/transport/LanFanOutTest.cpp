#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <QtEndian>
#include <algorithm>
#include <memory>
#include <vector>

#include "lan/transport/HandMadeViewer.h"
#include "lan/transport/LanClient.h"
#include "lan/transport/LanServer.h"
#include "lan/transport/LanTransport.h"
#include "lan/transport/NetworkSettings.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

// What the host writes reaches many viewers through the writers: whole, in order, and to each viewer
// alone when it goes, or when the server stops.

namespace {

constexpr qint16 NumberCode = 60;

// Enough viewers from loopback for every writer the server starts.
NetworkSettings ManyFromLoopback() {
    NetworkSettings settings;
    settings.connectionLimit = 512;
    settings.connectionsPerAddress = 512;
    return settings;
}

std::unique_ptr<LanServer> LoopbackServer(const NetworkSettings& settings = ManyFromLoopback()) {
    std::unique_ptr<LanServer> server = TestSupport::Lan().CreateServer(settings);
    EXPECT_TRUE(server->Listen(IpAddress::FromText(u"127.0.0.1").value(), 0));
    return server;
}

// A message of the numbered kind: its number, then `padding` bytes.
QByteArray Numbered(quint32 number, int padding = 0) {
    QByteArray message(6, '\0');
    qToLittleEndian<quint16>(NumberCode, message.data());
    qToLittleEndian<quint32>(number, message.data() + 2);
    return message + QByteArray(padding, 'x');
}

// A viewer of the module's own client, keeping the numbers in the order they came.
struct Viewer {
    explicit Viewer(quint16 port) : client(TestSupport::Lan().CreateClient()) {
        client->onMessage = [this](qint16 code, const QByteArray& body) {
            if (code == NumberCode && body.size() >= 4)
                numbers.append(qFromLittleEndian<quint32>(body.constData()));
        };
        client->onLost = [this] { ++lost; };
        client->Connect(u"127.0.0.1"_s, port, 10.0);
    }
    std::unique_ptr<LanClient> client;
    QList<quint32> numbers;
    int lost = 0;
};

QList<quint32> UpTo(quint32 count) {
    QList<quint32> numbers;
    for (quint32 number = 0; number < count; ++number)
        numbers.append(number);
    return numbers;
}

bool WaitFor(const std::function<bool()>& done, int milliseconds = 20000) {
    return QTest::qWaitFor(done, milliseconds);
}

int ThreadsNamed(const QString& name) {
    int count = 0;
    const QDir tasks(u"/proc/self/task"_s);
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + u"/comm"_s));
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == name)
            ++count;
    }
    return count;
}

std::vector<std::unique_ptr<Viewer>> Join(LanServer& server, int count) {
    std::vector<std::unique_ptr<Viewer>> viewers;
    for (int index = 0; index < count; ++index)
        viewers.push_back(std::make_unique<Viewer>(server.Port()));
    EXPECT_TRUE(WaitFor([&] { return server.ViewerCount() == count; }));
    return viewers;
}

}  // namespace

TEST(LanFanOut, ManyViewersAcrossEveryWriterGetEveryMessageInOrder) {
    NetworkSettings settings = ManyFromLoopback();
    settings.viewerWriters = 8;
    settings.viewersPerWriter = 10;
    std::unique_ptr<LanServer> server = LoopbackServer(settings);
    const std::vector<std::unique_ptr<Viewer>> viewers = Join(*server, 120);
    // Every writer took its share, and no more writers started than the settings allow. A thread takes
    // its name once it runs.
    EXPECT_TRUE(WaitFor([&] { return ThreadsNamed(u"viewer writer"_s) == settings.viewerWriters; }));
    constexpr quint32 Count = 200;
    for (quint32 number = 0; number < Count; ++number)
        server->SendToAll(Numbered(number, number % 25 == 0 ? 20000 : 0));
    for (const auto& viewer : viewers) {
        ASSERT_TRUE(WaitFor([&] { return viewer->numbers.size() >= static_cast<qsizetype>(Count); }));
        EXPECT_EQ(viewer->numbers, UpTo(Count));
        EXPECT_EQ(viewer->lost, 0);
    }
    EXPECT_EQ(ThreadsNamed(u"viewer writer"_s), settings.viewerWriters);
}

// The frame's length takes one, three or nine bytes: each form arrives as it was sent.
TEST(LanFanOut, MessagesOfEverySizeArriveByteForByte) {
    std::unique_ptr<LanServer> server = LoopbackServer();
    QWebSocket viewer;
    QList<QByteArray> received;
    QObject::connect(&viewer, &QWebSocket::binaryMessageReceived, &viewer,
                     [&](const QByteArray& message) { received.append(message); });
    viewer.open(QUrl(u"ws://127.0.0.1:%1/"_s.arg(server->Port())));
    ASSERT_TRUE(WaitFor([&] { return server->ViewerCount() == 1; }));
    QList<QByteArray> sent;
    for (const int size : {0, 1, 125, 126, 127, 65535, 65536, 70000}) {
        QByteArray message(size, '\0');
        for (int index = 0; index < size; ++index)
            message[index] = static_cast<char>(index * 7 + size);
        sent.append(message);
        server->SendToAll(message);
    }
    ASSERT_TRUE(WaitFor([&] { return received.size() == sent.size(); }));
    EXPECT_EQ(received, sent);
}

TEST(LanFanOut, AViewerThatGoesMidStreamLeavesTheOthersWhole) {
    std::unique_ptr<LanServer> server = LoopbackServer();
    const std::vector<std::unique_ptr<Viewer>> viewers = Join(*server, 6);
    QWebSocket leaving;
    int leavingGot = 0;
    QObject::connect(&leaving, &QWebSocket::binaryMessageReceived, &leaving, [&] { ++leavingGot; });
    leaving.open(QUrl(u"ws://127.0.0.1:%1/"_s.arg(server->Port())));
    ASSERT_TRUE(WaitFor([&] { return server->ViewerCount() == 7; }));

    constexpr quint32 Count = 300;
    for (quint32 number = 0; number < Count; ++number) {
        server->SendToAll(Numbered(number, 8000));
        // Gone while the writer still has its share of what came before.
        if (number == 100) {
            ASSERT_TRUE(WaitFor([&] { return leavingGot > 0; }));
            leaving.abort();
        }
        // The others keep up, as viewers do: none of them is behind enough to be dropped.
        ASSERT_TRUE(WaitFor([&] {
            return std::all_of(viewers.cbegin(), viewers.cend(),
                               [number](const auto& viewer) { return viewer->numbers.size() + 4 > number; });
        }));
    }
    EXPECT_TRUE(WaitFor([&] { return server->ViewerCount() == 6; }));
    for (const auto& viewer : viewers) {
        ASSERT_TRUE(WaitFor([&] { return viewer->numbers.size() >= static_cast<qsizetype>(Count); }));
        EXPECT_EQ(viewer->numbers, UpTo(Count));
        EXPECT_EQ(viewer->lost, 0);
    }
}

// A stop while much is still unsent: the port is free on return, and every viewer, the one that does not
// read too, loses its connection with what it got whole and in order.
TEST(LanFanOut, ShutdownWithWritesPendingFreesThePortAndClosesEveryViewer) {
    std::unique_ptr<LanServer> server = LoopbackServer();
    const quint16 port = server->Port();
    const std::vector<std::unique_ptr<Viewer>> viewers = Join(*server, 4);
    QTcpSocket stalled;
    stalled.setReadBufferSize(1024);
    OpenByHand(stalled, port);
    ASSERT_TRUE(WaitFor([&] { return server->ViewerCount() == 5; }));

    constexpr quint32 Count = 60;
    for (quint32 number = 0; number < Count; ++number)
        server->SendToAll(Numbered(number, 3000));
    server->Shutdown();
    QTcpServer again;
    EXPECT_TRUE(again.listen(QHostAddress::LocalHost, port)) << again.errorString().toStdString();
    EXPECT_EQ(server->ViewerCount(), 0);
    for (const auto& viewer : viewers) {
        ASSERT_TRUE(WaitFor([&] { return viewer->lost == 1; }));
        EXPECT_EQ(viewer->numbers, UpTo(static_cast<quint32>(viewer->numbers.size())));
    }
    // What the stalled viewer was never sent is thrown away with its connection.
    QObject::connect(&stalled, &QTcpSocket::readyRead, &stalled, [&] { stalled.readAll(); });
    stalled.readAll();
    EXPECT_TRUE(WaitFor([&] { return stalled.state() == QAbstractSocket::UnconnectedState; }));
}
