// The host's server over real sockets on its fixed port; each test runs in a network namespace of its
// own, so the port is free.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QWebSocket>
#include <memory>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "e2e/LanFixtures.h"
#include "lan/LanLayout.h"
#include "lan/host/TournamentServer.h"
#include "lan/protocol/AdvertisementPayload.h"
#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/PageFiguresMessage.h"
#include "lan/protocol/StructureMessage.h"
#include "lan/protocol/TournamentMessage.h"
#include "lan/protocol/TournamentRuntimeMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "lan/transport/LanDiscovery.h"
#include "lan/transport/LanServer.h"
#include "model/LocalTournamentManager.h"
#include "model/TournamentStructure.h"
#include "model/XmlSerializer.h"
#include "platform/log/LogCapture.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {

class Listener : public LanDiscovery {
public:
    QStringList heard;
    void OnReceivedBroadcast(const QString& fromAddress, const QString& data) override {
        (void)fromAddress;
        heard.append(data);
    }
};

// Stands in for the host's clock on the bus: it answers a joining viewer with its running state, as the
// clock does.
class ClockStandIn {
public:
    ClockStandIn() {
        Messenger::AddListener(Messages::PlayerJoined, Callback<>(this, &ClockStandIn::Publish));
    }
    ~ClockStandIn() {
        Messenger::RemoveListener(Messages::PlayerJoined, Callback<>(this, &ClockStandIn::Publish));
    }
    void Publish() { Messenger::Broadcast<RunningTournamentData>(Messages::TournamentRuntimeUpdated, data); }
    RunningTournamentData data{2, 1234.0F, false};
};

class TournamentServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UsePrivateDiscovery();
        // No heartbeat among the messages these tests count.
        qputenv("ZELVAT_HEARTBEAT_INTERVAL", "600");
        qputenv("ZELVAT_CONNECTIONS_PER_ADDRESS", "16");
        LocalTournamentManager::Create();
        tournament =
            dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance())->CreateNewTournament();
        tournament->Name = u"Friday \"night\""_s;
        server = LanLayout::BuildServer(&root);
        Runtime::WakeAll();
        frames.Step(0.016F);  // the server's start: its listeners
    }

    TournamentRuntimeMessage RuntimeOf(const QByteArray& body) {
        return *NetworkMessage(ZelvatMsgType::TournamentRuntime, body)
                    .ReadMessage<TournamentRuntimeMessage>();
    }
    QString XmlOf(const QByteArray& body) {
        return NetworkMessage(ZelvatMsgType::Tournament, body)
            .ReadMessage<TournamentMessage>()
            ->tournamentXml;
    }

    QObject root;
    std::shared_ptr<Tournament> tournament;
    TournamentServer* server = nullptr;
    ManualFrameDriver frames;
    ClockStandIn clock;
};

}  // namespace

// A join used to send the tournament and the running state to every viewer: a thousand joins, a million
// messages. The newcomer alone gets them; the others hold the same already.
TEST_F(TournamentServerTest, AJoiningViewerGetsTheTournamentThenTheRunningStateAndEarlierOnesNothing) {
    EXPECT_EQ(TournamentServer::Instance(), server);
    Messenger::Broadcast(Messages::TournamentReady);
    ASSERT_TRUE(server->IsServerActive());

    RawViewer first;
    ASSERT_TRUE(WaitFor([&] { return first.received.size() == 2; }));
    EXPECT_EQ(first.Codes(), (QList<qint16>{ZelvatMsgType::Tournament, ZelvatMsgType::TournamentRuntime}));
    EXPECT_EQ(XmlOf(first.received[0].second), XmlSerializer::SerializeToXml(*tournament));
    EXPECT_EQ(RuntimeOf(first.received[1].second).tournamentData, clock.data);

    RawViewer second;
    ASSERT_TRUE(WaitFor([&] { return second.received.size() == 2; }));
    EXPECT_EQ(second.Codes(), (QList<qint16>{48, 49}));

    // What the clock publishes from then on reaches both, in the order of the bus, and nothing before it
    // reached the first viewer.
    Messenger::Broadcast<RunningTournamentData>(Messages::TournamentRuntimeUpdated, {2, 1235.0F, true});
    Messenger::Broadcast(Messages::NextLevelStarted);
    Messenger::Broadcast(Messages::TournamentUpdated);
    for (auto [viewer, before] : {std::pair(&first, 2), std::pair(&second, 2)}) {
        ASSERT_TRUE(WaitFor([viewer, before] { return viewer->received.size() == before + 3; }));
        EXPECT_EQ(viewer->Codes().sliced(before), (QList<qint16>{49, 51, 48}));
        EXPECT_EQ(RuntimeOf(viewer->received[viewer->received.size() - 3].second).tournamentData,
                  (RunningTournamentData{2, 1235.0F, true}));
    }
}

// A browser's page on its own path, recording the codes and the figures it gets.
struct PageSocket {
    explicit PageSocket(const QString& path) {
        QObject::connect(
            &socket, &QWebSocket::binaryMessageReceived, &socket, [this](const QByteArray& message) {
                const auto code = static_cast<qint16>(static_cast<quint8>(message[0]) |
                                                      (static_cast<quint8>(message[1]) << 8));
                codes.append(code);
                if (code == ZelvatMsgType::PageFigures)
                    figures =
                        NetworkMessage(code, message.sliced(2)).ReadMessage<PageFiguresMessage>()->figures;
            });
        socket.open(QUrl(u"ws://127.0.0.1:4567"_s + path));
    }
    QWebSocket socket;
    QList<qint16> codes;
    QJsonObject figures;
};

TEST_F(TournamentServerTest, ThePageAloneGetsItsFiguresAndTheViewersKeepTheirProtocol) {
    Messenger::Broadcast(Messages::TournamentReady);
    RawViewer viewer;
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 2; }));
    PageSocket page(LanServer::PagePath.toString() + u"?from=qr"_s);
    ASSERT_TRUE(WaitFor([&] { return page.codes.size() == 4; })) << page.codes.size();
    // A page is a viewer too; its figures follow the tournament and the running state.
    EXPECT_EQ(page.codes, (QList<qint16>{48, 100, 49, 100}));
    EXPECT_EQ(page.figures[u"name"_s], QJsonValue(u"Friday \"night\""_s));
    EXPECT_EQ(page.figures[u"level"_s], QJsonValue(u"3"_s));
    EXPECT_EQ(page.figures[u"playing"_s], QJsonValue(false));
    // Only the viewers' path and the page's are ours: another is answered 404 and joins nobody.
    PageSocket elsewhere(u"/elsewhere"_s);
    ASSERT_TRUE(WaitFor([&] { return elsewhere.socket.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(elsewhere.codes.isEmpty());

    Messenger::Broadcast<RunningTournamentData>(Messages::TournamentRuntimeUpdated, {2, 1235.0F, true});
    tournament->NbEntries = 12;
    Messenger::Broadcast(Messages::TournamentUpdated);
    ASSERT_TRUE(WaitFor([&] { return page.codes.size() == 8; }));
    EXPECT_EQ(page.codes.sliced(4), (QList<qint16>{49, 100, 48, 100})) << "nothing from the later join";
    EXPECT_EQ(page.figures[u"playing"_s], QJsonValue(true)) << "the running state is kept for the counts";
    EXPECT_EQ(page.figures[u"entries"_s], QJsonValue(u"12"_s));
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 4; }));
    EXPECT_EQ(viewer.Codes(), (QList<qint16>{48, 49, 49, 48}))
        << "the viewer app never sees the page's message, nor what the later joins were sent";
}

TEST_F(TournamentServerTest, AdvertisesNameAndIdWhileServingAndStopsAtTheEnd) {
    Listener listener;
    listener.Initialize();
    ASSERT_TRUE(listener.StartAsClient());
    Messenger::Broadcast(Messages::TournamentReady);
    ASSERT_TRUE(WaitFor([&] { return !listener.heard.isEmpty(); }));
    EXPECT_EQ(AdvertisementPayload::Read(listener.heard.first()),
              (TournamentId{u"Friday \"night\""_s, *tournament->Id}));

    RawViewer viewer;
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 2; }));
    Messenger::Broadcast(Messages::TournamentEnded);
    // The done message and the end of the advertisement at once; the connection closes a frame later.
    EXPECT_FALSE(server->discovery->IsAdvertising());
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 3; }));
    EXPECT_EQ(viewer.received.last().first, ZelvatMsgType::TournamentDone);
    EXPECT_EQ(viewer.lost, 0);
    EXPECT_TRUE(server->IsServerActive());
    frames.Step(0.016F);
    EXPECT_FALSE(server->IsServerActive());
    EXPECT_TRUE(WaitFor([&] { return viewer.lost == 1; }));

    // Nothing goes out once idle.
    const qsizetype heard = listener.heard.size();
    QTest::qWait(300);
    EXPECT_LE(listener.heard.size(), heard + 1);
}

TEST_F(TournamentServerTest, ANewServingPeriodWhileTheLastIsStoppingKeepsThePort) {
    Messenger::Broadcast(Messages::TournamentReady);
    Messenger::Broadcast(Messages::TournamentEnded);
    Messenger::Broadcast(Messages::TournamentReady);
    frames.Step(0.016F);
    frames.Step(0.016F);
    ASSERT_TRUE(server->IsServerActive());
    EXPECT_EQ(server->ServerPort(), TournamentServer::Port);
    RawViewer viewer;
    EXPECT_TRUE(WaitFor([&] { return viewer.received.size() == 2; }));
}

TEST_F(TournamentServerTest, ATournamentTooLongToSendIsLoggedOnceAndTheEndStillGoes) {
    Messenger::Broadcast(Messages::TournamentReady);
    RawViewer viewer;
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 2; }));

    LogCapture log;
    tournament->Name = QString(33000, u'x');
    Messenger::Broadcast(Messages::TournamentUpdated);
    Messenger::Broadcast(Messages::TournamentUpdated);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    tournament->Name = QString(33001, u'x');
    Messenger::Broadcast(Messages::TournamentUpdated);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(server->CurrentSharingProblem(), SharingProblem::TooLongToSend) << "and told on the clock";
    tournament->Name = u"Friday"_s;
    Messenger::Broadcast(Messages::TournamentUpdated);
    EXPECT_EQ(server->CurrentSharingProblem(), SharingProblem::None) << "a shorter one goes, and the notice";
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 3; }));
    tournament->Name = QString(33001, u'x');

    Messenger::Broadcast(Messages::NextLevelStarted);
    Messenger::Broadcast(Messages::TournamentEnded);
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 5; }));
    EXPECT_EQ(viewer.Codes(), (QList<qint16>{48, 49, 48, 51, 50}));
    EXPECT_EQ(viewer.received.last().second, QByteArray::fromHex("0000"));
}

TEST_F(TournamentServerTest, EventsWhileNoClockIsOpenSendNothing) {
    LogCapture log;
    Messenger::Broadcast(Messages::TournamentUpdated);
    Messenger::Broadcast(Messages::NextLevelStarted);
    Messenger::Broadcast<RunningTournamentData>(Messages::TournamentRuntimeUpdated, {});
    EXPECT_FALSE(server->IsServerActive());
    EXPECT_TRUE(log.Entries().isEmpty());
}

// A tournament whose chips or periods the director set has them sent ahead of it, in a message of our own
// that a viewer of the older protocol passes over; one never set goes out in the older messages alone.
TEST_F(TournamentServerTest, ASetStructureGoesToTheViewersAheadOfTheTournament) {
    TournamentStructure structure;
    structure.chips = *ChipSet::From({{25, QColor(u"#2e7d32"_s), u"green"_s, 8}});
    structure.reBuysUntilLevel = 6;
    TournamentStructure::Keep(*tournament->Id, structure);
    Messenger::Broadcast(Messages::TournamentReady);
    RawViewer viewer;
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 3; }));
    EXPECT_EQ(viewer.Codes(), (QList<qint16>{ZelvatMsgType::Structure, ZelvatMsgType::Tournament,
                                             ZelvatMsgType::TournamentRuntime}));
    const std::optional<StructureMessage> sent =
        NetworkMessage(ZelvatMsgType::Structure, viewer.received[0].second).ReadMessage<StructureMessage>();
    ASSERT_TRUE(sent.has_value() && sent->readable);
    EXPECT_EQ(sent->tournamentId, *tournament->Id);
    EXPECT_EQ(sent->structure, structure);
}
