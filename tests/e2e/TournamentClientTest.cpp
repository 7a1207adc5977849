// The viewer's client in the viewer's layout, against a host made of the bare transport on the fixed port;
// each test runs in a network namespace of its own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <limits>
#include <memory>

#include "clock/widgets/GameControlPanel.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "e2e/LanFixtures.h"
#include "lan/host/TournamentServer.h"
#include "lan/protocol/AdvertisementPayload.h"
#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/StructureMessage.h"
#include "lan/protocol/TournamentMessage.h"
#include "lan/protocol/TournamentRuntimeMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "lan/transport/LanDiscovery.h"
#include "lan/transport/LanServer.h"
#include "lan/transport/LanTransport.h"
#include "lan/transport/NetworkSettings.h"
#include "lan/viewer/NetworkTournamentManager.h"
#include "lan/viewer/TournamentClient.h"
#include "lan/viewer/widgets/ConnectionLostBanner.h"
#include "lan/viewer/widgets/HostedTournamentElement.h"
#include "lan/viewer/widgets/TournamentClientSelectionPanel.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/ViewerLayout.h"
#include "model/TournamentStructure.h"
#include "model/XmlSerializer.h"
#include "platform/device/Device.h"
#include "platform/device/SoundPlayer.h"
#include "platform/log/LogCapture.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/Store.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/LoadingPanel.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/UIController.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// Two ids that differ, for tests that need one host to offer two tournaments or two rows to be
// told apart.
const QString FridayId = u"11111111-1111-4111-8111-111111111111"_s;
const QString SundayId = u"22222222-2222-4222-8222-222222222222"_s;

QString Advertisement(const QString& name, const QString& id) {
    return AdvertisementPayload::Write({name, id});
}

// Counts one event of the bus.
class EventCounter {
public:
    // Counts from here on, so where a test declares the counter decides which events it sees.
    explicit EventCounter(const QString& event) : _event(event) {
        Messenger::AddListener(_event, Callback<>(this, &EventCounter::Count));
    }
    // The callback is bound to this object, so it has to be removed before the object goes;
    // otherwise a later broadcast would call into a dead counter.
    ~EventCounter() { Messenger::RemoveListener(_event, Callback<>(this, &EventCounter::Count)); }
    void Count() { ++count; }
    int count = 0;

private:
    QString _event;
};

// Keeps each running state broadcast while it lives, in order, whether the host sent it or the
// viewer's own clock published it.
class RuntimeRecorder {
public:
    RuntimeRecorder() {
        Messenger::AddListener(Messages::TournamentRuntimeUpdated,
                               Callback<RunningTournamentData>(this, &RuntimeRecorder::Record));
    }
    ~RuntimeRecorder() {
        Messenger::RemoveListener(Messages::TournamentRuntimeUpdated,
                                  Callback<RunningTournamentData>(this, &RuntimeRecorder::Record));
    }
    void Record(RunningTournamentData data) { seen.append(data); }
    QList<RunningTournamentData> seen;
};

class TournamentClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment is filled before the layout is built and woken, so that the settings are
        // in place whenever its parts read them.
        UsePrivateDiscovery();
        // A ping every 2 s against a silence limit of 6 s: a living host gets about three pings in
        // before it would count as lost.
        qputenv("ZELVAT_HEARTBEAT_INTERVAL", "2");
        qputenv("ZELVAT_SILENCE_TIMEOUT", "6");
        qputenv("ZELVAT_HANDSHAKE_TIMEOUT", "10");
        qputenv("ZELVAT_ADVERTISEMENT_EXPIRY", "5");
        // With recording on, the tests can read back what the device was asked to do, such as the
        // number of vibrations.
        SoundPlayer::SetRecording(true);
        Device::SetRecording(true);
        Device::SetScreenSizeOverride(QSize(1280, 800));
        window.reset(ViewerLayout::Build());
        window->resize(1280, 800);
        window->show();
        Runtime::WakeAll();
        GameController::Main();
        frames.Step(0.016F);
        // Taken only once the layout is built and woken; the fixture borrows this pointer and the
        // one to the panels and does not own them.
        client = TournamentClient::Instance();
        ASSERT_NE(client, nullptr);
        panels = UIController::Instance();
    }

    // Hands the payload straight to the client's discovery without a socket, so a test can pick
    // any sender address, even one where nobody serves.
    void Hear(const QString& address, const QString& payload) {
        client->discovery->OnReceivedBroadcast(address, payload);
    }

    // Gives false when the address and port cannot be bound, so callers assert on it. A second
    // call replaces the host; tests that restart one let go of the old server first.
    bool StartHost() {
        host = TestSupport::Lan().CreateServer(NetworkSettings::FromEnvironment());
        return static_cast<bool>(
            host->Listen(IpAddress::FromText(u"127.0.0.1").value(), TournamentServer::Port));
    }

    // Only for messages that encode, as the result is used without a check. Tests of malformed
    // input hand their bytes to SendToAll themselves.
    void Send(qint16 code, const MessageBase& message) {
        host->SendToAll(*NetworkMessage::Encode(code, message));
    }
    void SendTournament(const Tournament& tournament) {
        TournamentMessage message;
        message.tournamentXml = XmlSerializer::SerializeToXml(tournament);
        Send(ZelvatMsgType::Tournament, message);
    }

    // Selects the row of the list panel and presses its connect button.
    void ConnectThroughThePanel(int row) {
        // The list has to be the topmost panel. A failed assertion here leaves only this helper,
        // and the test that called it runs on.
        auto* panel = qobject_cast<TournamentClientSelectionPanel*>(panels->TopMostPanel());
        ASSERT_NE(panel, nullptr);
        panel->findChild<QWidget*>(u"ListParent"_s)
            ->findChildren<HostedTournamentElement*>(Qt::FindDirectChildrenOnly)
            .at(row)
            ->Toggle()
            ->click();
        panel->OnLoadSelectedClicked();
    }

    // Connected through the panel, the host's tournament and running state arrived: the clock is open.
    void FollowTheHost(const QString& name) {
        // Needs a started host and an empty list, as the row connected to is row 0.
        Hear(u"127.0.0.1"_s, Advertisement(name, FridayId));
        ConnectThroughThePanel(0);
        // Both ends are waited for: the host can count the connection before the client knows of
        // it, and a state sent too early would miss the viewer.
        ASSERT_TRUE(WaitFor([&] { return host->ViewerCount() == 1 && client->IsClientConnected(); }));
        SendState(name, 3);
        ASSERT_TRUE(WaitFor([&] { return panels->IsOpen(GameControlPanel::Name); }));
    }

    void SendState(const QString& name, qint32 level) {
        Tournament tournament = Tournament::CreateDefault();
        tournament.Name = name;
        // The tournament goes first, so that the running state which follows finds the schedule it
        // belongs to.
        SendTournament(tournament);
        TournamentRuntimeMessage runtime;
        runtime.tournamentData = {level, 600.0F, false};
        Send(ZelvatMsgType::TournamentRuntime, runtime);
    }

    // For a server other than the fixture's host. It sends the tournament alone, with no running
    // state after it.
    void SendTo(LanServer& server, const QString& name) {
        Tournament tournament = Tournament::CreateDefault();
        tournament.Name = name;
        TournamentMessage message;
        message.tournamentXml = XmlSerializer::SerializeToXml(tournament);
        server.SendToAll(*NetworkMessage::Encode(ZelvatMsgType::Tournament, message));
    }

    // What the notice over the clock says; empty while it is hidden.
    QString Notice() const {
        // Joins the texts of all banners in the window, so a notice shown twice would fail the
        // comparison too.
        QString shown;
        for (const ConnectionLostBanner* banner : window->findChildren<ConnectionLostBanner*>())
            shown += banner->Text();
        return shown;
    }

    // Acts on loopback as a whole, so every connection and server in the namespace is cut at once.
    // Nothing in the fixture puts it back: a test that takes it down brings it up again itself.
    static void SetLoopback(const char* state) {
        ASSERT_EQ(QProcess::execute(u"ip"_s, {u"link"_s, u"set"_s, u"lo"_s, QString::fromLatin1(state)}), 0);
    }

    // No tournament and a tournament without a name both give an empty string.
    QString CurrentName() const {
        const std::shared_ptr<Tournament> current = TournamentManager::Instance()->CurrentTournament();
        return current != nullptr ? current->Name.value_or(QString()) : QString();
    }

    // Members are destroyed from the last to the first, so the host goes before the frame driver
    // and the window.
    std::unique_ptr<MainWindow> window;
    ManualFrameDriver frames;
    TournamentClient* client = nullptr;
    UIController* panels = nullptr;
    std::unique_ptr<LanServer> host;
};

}  // namespace

TEST_F(TournamentClientTest, ListsEveryAdvertisementOnceByAddressNameAndId) {
    EventCounter available(Messages::AvailableTournaments);
    for (int repeat = 0; repeat < 3; ++repeat)
        Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    // Three hearings of the same address, name and id make one row, and the event is sent for the
    // new row only, not for the repeats.
    EXPECT_EQ(client->NbTournaments(), 1);
    EXPECT_EQ(available.count, 1);

    Hear(u"127.0.0.2"_s, Advertisement(u"Friday"_s, FridayId));
    Hear(u"127.0.0.1"_s, Advertisement(u"Sunday"_s, SundayId));
    // Neither this payload, which has no id, nor the next, which is no advertisement at all, adds
    // a row or sends an event.
    Hear(u"127.0.0.1"_s, u"{\"name\":\"Friday\"}"_s);
    Hear(u"127.0.0.1"_s, u"not an advertisement"_s);
    ASSERT_EQ(client->NbTournaments(), 3);
    // One event for each row added: the first Friday, the Friday from the second address, and
    // Sunday.
    EXPECT_EQ(available.count, 3);
    // Rows stand in the order they were first heard, so index 1 is the second address and index 2
    // is Sunday.
    EXPECT_EQ(client->GetTournamentAddress(1), u"127.0.0.2"_s);
    EXPECT_EQ(client->GetTournamentName(2), u"Sunday"_s);
    EXPECT_EQ(client->GetTournamentId(2), SundayId);
}

TEST_F(TournamentClientTest, AFloodOfAdvertisementsNeverHidesANewHostNorFloodsTheLog) {
    LogCapture log;
    EventCounter available(Messages::AvailableTournaments);
    // Each index makes a new id, so none of the 1000 is a repeat; only the limit for one address
    // stops them.
    for (int index = 0; index < 1000; ++index)
        Hear(u"127.0.0.5"_s, Advertisement(u"Spam"_s, QString::number(index)));
    EXPECT_EQ(client->NbTournaments(), TournamentClient::MaxTournamentsPerAddress);
    EXPECT_EQ(available.count, TournamentClient::MaxTournamentsPerAddress);

    // Forged from many addresses, the list fills; a host heard after them still gets its row.
    for (int sender = 0; sender < 100; ++sender) {
        // Ten ids from each of 100 addresses make 1000 more entries, so here the limit of the
        // whole list has to hold.
        for (int index = 0; index < 10; ++index)
            Hear(u"127.0.1.%1"_s.arg(sender), Advertisement(u"Spam"_s, QString::number(index)));
    }
    EXPECT_EQ(client->NbTournaments(), TournamentClient::MaxTournaments);
    // Forged entries are heard once; a host is heard every second.
    QTest::qWait(static_cast<int>(TournamentClient::MinAgeToMakeRoomMs) + 100);
    // By now the forged entries are old enough to give way, so the new host takes the place of one
    // of them: the count stays at its limit and the new row stands last.
    Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    EXPECT_EQ(client->NbTournaments(), TournamentClient::MaxTournaments);
    EXPECT_EQ(client->GetTournamentId(client->NbTournaments() - 1), FridayId);
    EXPECT_LE(log.Count(LogLevel::Warning), 5) << "thousands of advertisements dropped, a few lines";
}

TEST_F(TournamentClientTest, AHostNotHeardForFiveSecondsLeavesTheListAndTheSelectionStaysOnItsRow) {
    // Heard first, so it takes row 0 and Friday row 1. When it expires Friday moves up to row 0,
    // and a selection kept by index alone would be lost.
    Hear(u"127.0.0.2"_s, Advertisement(u"Gone"_s, SundayId));
    Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    auto* panel = qobject_cast<TournamentClientSelectionPanel*>(panels->TopMostPanel());
    ASSERT_NE(panel, nullptr);
    // Looked up anew on each call, because the rows change while the test runs and a kept list
    // could hold rows that are gone.
    const auto rows = [&] {
        return panel->findChild<QWidget*>(u"ListParent"_s)
            ->findChildren<HostedTournamentElement*>(Qt::FindDirectChildrenOnly);
    };
    ASSERT_EQ(rows().size(), 2);
    rows().at(1)->Toggle()->click();
    // Seven rounds of a second outlast the expiry of 5 s. Friday is heard in each round and stays;
    // the other host is never heard again.
    for (int second = 0; second < 7; ++second) {
        QTest::qWait(1000);
        Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    }
    ASSERT_EQ(client->NbTournaments(), 1);
    EXPECT_EQ(client->GetTournamentId(0), FridayId);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().at(0)->HostAddress(), u"127.0.0.1"_s);
    EXPECT_TRUE(rows().at(0)->Toggle()->isChecked()) << "the row picked is still the one picked";
}

// A copied store: two machines advertise one tournament; each row leads to its own machine.
TEST_F(TournamentClientTest, TwoHostsWithOneIdAreEachReachedByTheirOwnRow) {
    ASSERT_TRUE(StartHost());
    std::unique_ptr<LanServer> other = TestSupport::Lan().CreateServer(NetworkSettings::FromEnvironment());
    // Both servers can use the one fixed port because each listens on a loopback address of its
    // own.
    ASSERT_TRUE(other->Listen(IpAddress::FromText(u"127.0.0.2").value(), TournamentServer::Port));
    Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    Hear(u"127.0.0.2"_s, Advertisement(u"Friday"_s, FridayId));
    ConnectThroughThePanel(1);
    ASSERT_TRUE(WaitFor([&] { return other->ViewerCount() == 1; }));
    // The id is the same on both rows, so a client that looked up the address by id alone could
    // have ended up here.
    EXPECT_EQ(host->ViewerCount(), 0);
}

TEST_F(TournamentClientTest, HearsAHostOnTheNetwork) {
    // This one goes through real sockets: it advertises on the private port the fixture set, and
    // the client takes the host's address from the sender of the datagram.
    LanDiscovery advertiser;
    advertiser.Initialize();
    ASSERT_TRUE(advertiser.SetBroadcastData(Advertisement(u"Friday"_s, FridayId)));
    ASSERT_TRUE(advertiser.StartAsServer());
    ASSERT_TRUE(WaitFor([&] { return client->NbTournaments() == 1; }));
    EXPECT_EQ(client->GetTournamentAddress(0), u"127.0.0.1"_s);
    EXPECT_EQ(client->GetTournamentName(0), u"Friday"_s);
}

TEST_F(TournamentClientTest, FollowsTheHostItPickedFirstHeardAddressFirst) {
    ASSERT_TRUE(StartHost());
    // The same tournament heard from an address where nobody serves, after the real one.
    Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    Hear(u"127.0.0.3"_s, Advertisement(u"Friday"_s, FridayId));
    ConnectThroughThePanel(0);
    EXPECT_TRUE(panels->IsOpen(LoadingPanel::Name));
    ASSERT_TRUE(WaitFor([&] { return host->ViewerCount() == 1 && client->IsClientConnected(); }));

    // Made after the connection, so they see only what the host's messages cause from here on.
    RuntimeRecorder runtimes;
    EventCounter updated(Messages::TournamentUpdated);
    Tournament tournament = Tournament::CreateDefault();
    tournament.Name = u"Friday"_s;
    SendTournament(tournament);
    TournamentRuntimeMessage runtime;
    runtime.tournamentData = {4, 3600.5F, true};
    Send(ZelvatMsgType::TournamentRuntime, runtime);
    // Read before the level message is sent. That message is the last of the three, so once the
    // vibration comes, the tournament and the running state before it have been handled too.
    const int vibrations = Device::VibrationCount();
    Send(ZelvatMsgType::NextLevelStarted, TournamentMessage());
    ASSERT_TRUE(WaitFor([&] { return Device::VibrationCount() == vibrations + 1; }));
    EXPECT_EQ(updated.count, 1);
    EXPECT_EQ(CurrentName(), u"Friday"_s);
    EXPECT_FALSE(panels->IsOpen(LoadingPanel::Name));
    // The viewer's clock publishes its own state as it opens, then follows the host's.
    ASSERT_FALSE(runtimes.seen.isEmpty());
    // Only the last state is compared, as the clock's own comes earlier. 3600.5 is exact in a
    // float, so plain equality holds.
    EXPECT_EQ(runtimes.seen.last(), (RunningTournamentData{4, 3600.5F, true}));

    // The end empties the list at once; the disconnection that follows leads back to it.
    EventCounter available(Messages::AvailableTournaments);
    // The counter starts at zero just before this: the end of the tournament brings it to 1, the
    // disconnection below to 2.
    Send(ZelvatMsgType::TournamentDone, TournamentMessage());
    ASSERT_TRUE(WaitFor([&] { return client->NbTournaments() == 0; }));
    EXPECT_EQ(available.count, 1);
    host->Shutdown();
    ASSERT_TRUE(WaitFor([&] { return !client->IsClientConnected(); }));
    EXPECT_EQ(available.count, 2);
}

TEST_F(TournamentClientTest, LosingTheHostWhileLoadingGoesBackToTheList) {
    Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    ConnectThroughThePanel(0);  // nobody serves: the attempt fails
    ASSERT_TRUE(panels->IsOpen(LoadingPanel::Name));
    ASSERT_TRUE(WaitFor([&] { return panels->IsOpen(TournamentClientSelectionPanel::Name); }));
    EXPECT_FALSE(panels->IsOpen(LoadingPanel::Name));
    // The failed attempt empties the list as well, though the host had been heard only a moment
    // before.
    EXPECT_EQ(client->NbTournaments(), 0);
}

TEST_F(TournamentClientTest, LosingTheHostWithOnlyTheListOpenEmptiesItAndOpensNothing) {
    ASSERT_TRUE(StartHost());
    Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    // Connects without the panel, so no loading panel opens and the list is all there is to go
    // back to.
    client->Connect(FridayId);
    ASSERT_TRUE(WaitFor([&] { return client->IsClientConnected(); }));
    const QList<UIDialog*> open = panels->ActivePanels();
    host->Shutdown();
    ASSERT_TRUE(WaitFor([&] { return client->NbTournaments() == 0; }));
    EXPECT_EQ(panels->ActivePanels(), open);
}

TEST_F(TournamentClientTest, ConnectingAgainLeavesTheEarlierHostFirst) {
    ASSERT_TRUE(StartHost());
    Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    Hear(u"127.0.0.1"_s, Advertisement(u"Sunday"_s, SundayId));
    client->Connect(FridayId);
    ASSERT_TRUE(WaitFor([&] { return host->ViewerCount() == 1 && client->IsClientConnected(); }));
    // Both tournaments are listed by now, so an event counted from here would mean that leaving
    // the first connection was taken for a lost host.
    EventCounter available(Messages::AvailableTournaments);
    client->Connect(SundayId);
    ASSERT_TRUE(WaitFor([&] { return client->IsClientConnected(); }));
    // Only the new connection is left; leaving the old one was no loss of the host.
    EXPECT_TRUE(WaitFor([&] { return host->ViewerCount() == 1; }));
    // The host's count can read 1 while the change of connections is still under way, so it is
    // read again after a pause.
    QTest::qWait(100);
    EXPECT_EQ(host->ViewerCount(), 1);
    EXPECT_EQ(available.count, 0);
    EXPECT_EQ(client->NbTournaments(), 2);
}

TEST_F(TournamentClientTest, MessagesThatDoNotReadAreDroppedAndTheViewerKeepsItsState) {
    ASSERT_TRUE(StartHost());
    Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    client->Connect(FridayId);
    ASSERT_TRUE(WaitFor([&] { return host->ViewerCount() == 1 && client->IsClientConnected(); }));
    Tournament tournament = Tournament::CreateDefault();
    tournament.Name = u"Kept"_s;
    SendTournament(tournament);
    ASSERT_TRUE(WaitFor([&] { return CurrentName() == u"Kept"_s; }));

    RuntimeRecorder runtimes;
    EventCounter updated(Messages::TournamentUpdated);
    // Started after the good tournament has arrived, so it counts only the lines that the bad
    // messages cause.
    LogCapture log;
    // An entity declared in the document and used in the name: if it were read, the tournament
    // would be called "boom" and no longer "Kept".
    const QByteArray doctype =
        "<?xml version=\"1.0\"?><!DOCTYPE Tournament [<!ENTITY x \"boom\">]>"
        "<Tournament><Name>&x;</Name></Tournament>";
    // Where there is a text, two bytes of code are followed by two bytes of length, low byte
    // first, and then the text. The document type entry puts its own size into the low length
    // byte, 104 here, so that text has to stay under 256 bytes.
    const QByteArray hostile[] = {
        QByteArray::fromHex("3400"),                                        // unknown code 52
        QByteArray::fromHex("3000") + QByteArray::fromHex("0500") + "<a/",  // text cut short
        QByteArray::fromHex("3000") + QByteArray::fromHex("0200c328"),      // invalid UTF-8
        QByteArray::fromHex("30000080") + QByteArray(100, 'x'),             // length of 32768
        QByteArray::fromHex("3000") + QByteArray::fromHex("0900") + "not xml!!",
        QByteArray::fromHex("3000") +
            QByteArray::fromHex("0200").replace(0, 1, QByteArray(1, char(doctype.size()))) + doctype,
        QByteArray::fromHex("3100030000b5420100"),  // running state with a byte more
        QByteArray::fromHex("31000300"),            // running state cut short
        QByteArray::fromHex("0100"),                // a code of the transport's own
    };
    for (const QByteArray& message : hostile)
        host->SendToAll(message);
    // A good message sent last marks the end of the bad ones: once it is seen, everything before
    // it has been handled.
    TournamentRuntimeMessage runtime;
    runtime.tournamentData = {1, 2.0F, true};
    Send(ZelvatMsgType::TournamentRuntime, runtime);
    // Exactly one state: neither of the two malformed running states was passed on.
    ASSERT_TRUE(WaitFor([&] { return runtimes.seen.size() == 1; }));
    EXPECT_EQ(CurrentName(), u"Kept"_s);
    EXPECT_EQ(updated.count, 0);
    // One warning for each of the nine messages, so none is dropped silently and none is reported
    // twice.
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(std::size(hostile)));
    EXPECT_TRUE(client->IsClientConnected());
}

// The chips and periods the host sends are kept for its tournament, in memory; a body that does not read
// is dropped with a line and keeps what was kept.
TEST_F(TournamentClientTest, KeepsTheStructureTheHostSendsForItsTournament) {
    ASSERT_TRUE(StartHost());
    Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    client->Connect(FridayId);
    ASSERT_TRUE(WaitFor([&] { return host->ViewerCount() == 1 && client->IsClientConnected(); }));
    StructureMessage message;
    message.tournamentId = FridayId;
    message.structure.reBuysUntilLevel = 4;
    Send(ZelvatMsgType::Structure, message);
    ASSERT_TRUE(WaitFor([&] { return TournamentStructure::Of(FridayId).reBuysUntilLevel == 4; }));

    LogCapture log;
    // Proper JSON, but with a negative level; the next body is not JSON at all. Each has to be
    // refused with a line of its own.
    host->SendToAll(QByteArray::fromHex("6e00") + R"({"id":"x","version":1,"reBuysUntilLevel":-3})");
    host->SendToAll(QByteArray::fromHex("6e00") + "not json");
    ASSERT_TRUE(WaitFor([&] { return log.Count(LogLevel::Warning) == 2; }));
    EXPECT_EQ(TournamentStructure::Of(FridayId).reBuysUntilLevel, 4);
    // The structure was found by its id above, yet the store has no key for it: it is held in
    // memory alone.
    EXPECT_FALSE(Store::HasKey(TournamentStructure::StoreKey)) << "a viewer stores nothing of it";
}

TEST_F(TournamentClientTest, AQuietHostThatPingsKeepsItsViewers) {
    ASSERT_TRUE(StartHost());
    FollowTheHost(u"Friday"_s);
    // A paused clock sends nothing for minutes; the pings say the host is there.
    QTest::qWait(8000);
    // The 8 s that have passed are longer than the silence limit of 6 s, and no message was sent
    // in them, so only the pings can have kept the connection.
    EXPECT_TRUE(client->IsClientConnected());
    EXPECT_EQ(Notice(), QString());
    EXPECT_EQ(host->ViewerCount(), 1);
}

TEST_F(TournamentClientTest, ADroppedLinkIsToldOverTheClockAndFollowedAgainWhenItReturns) {
    ASSERT_TRUE(StartHost());
    FollowTheHost(u"Friday"_s);
    const QString lost = u"Connection to the host lost — reconnecting"_s;

    SetLoopback("down");
    // With the link down no closing packet reaches the viewer, so it learns of the loss by silence
    // alone: 6 s, and 1.5 s of margin.
    ASSERT_TRUE(WaitFor([&] { return Notice() == lost; }, 7500));
    // The last state stays in view under the notice.
    EXPECT_TRUE(panels->IsOpen(GameControlPanel::Name));
    // A picture is kept only when the variable names a folder.
    if (const QString kept = qEnvironmentVariable("ZELVAT_SCREENSHOTS_DIR"); !kept.isEmpty())
        window->grab().save(kept + u"/viewer-host-lost-1280x800.png"_s);
    EXPECT_EQ(CurrentName(), u"Friday"_s);
    QTest::qWait(3000);
    // The attempts made in the meantime fail, and the notice must not flicker away between them.
    EXPECT_EQ(Notice(), lost);

    SetLoopback("up");
    // The host keeps its half of the dead connection until it hears of it; the new one is a second.
    ASSERT_TRUE(WaitFor([&] { return client->IsClientConnected(); }, 6000));
    // A new name and level tell a state sent after the return from the one kept in view since
    // before the loss.
    SendState(u"Friday again"_s, 4);
    ASSERT_TRUE(WaitFor([&] { return Notice().isEmpty(); }));
    EXPECT_EQ(CurrentName(), u"Friday again"_s);
    EXPECT_TRUE(panels->IsOpen(GameControlPanel::Name));
}

TEST_F(TournamentClientTest, ARestartedHostIsFollowedAgainAsSoonAsItIsAdvertised) {
    ASSERT_TRUE(StartHost());
    FollowTheHost(u"Friday"_s);
    host->Shutdown();
    host.reset();
    // Closing the server ends the connection openly, so this wait does not need the silence limit.
    ASSERT_TRUE(WaitFor([&] { return client->IsReconnecting(); }));
    EXPECT_TRUE(panels->IsOpen(GameControlPanel::Name));
    // Down long enough for the waits between attempts to grow (1, 2, then 4 s).
    QTest::qWait(3500);
    ASSERT_TRUE(StartHost());
    Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    // With waits of 1, 2 and 4 s the attempts fall at about 1, 3 and 7 s. At 3.5 s the next is
    // still some 3.5 s off, so a connection within half a second can only come from the
    // advertisement.
    ASSERT_TRUE(WaitFor([&] { return host->ViewerCount() == 1; }, 500));
    SendState(u"Friday"_s, 5);
    ASSERT_TRUE(WaitFor([&] { return !client->IsReconnecting(); }));
    EXPECT_EQ(Notice(), QString());
    EXPECT_TRUE(panels->IsOpen(GameControlPanel::Name));
}

// The same tournament from another machine (the host moved): followed there once its old address is
// no longer heard, and not before.
TEST_F(TournamentClientTest, ALostTournamentHeardFromAnotherAddressIsFollowedThereOnceItsOwnIsSilent) {
    ASSERT_TRUE(StartHost());
    FollowTheHost(u"Friday"_s);
    host->Shutdown();
    host.reset();
    ASSERT_TRUE(WaitFor([&] { return client->IsReconnecting(); }));
    std::unique_ptr<LanServer> moved = TestSupport::Lan().CreateServer(NetworkSettings::FromEnvironment());
    ASSERT_TRUE(moved->Listen(IpAddress::FromText(u"127.0.0.2").value(), TournamentServer::Port));
    Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    Hear(u"127.0.0.2"_s, Advertisement(u"Friday"_s, FridayId));
    // Long enough for the first attempt, due after 1 s. It goes to the old address, where nobody
    // listens any more, though the new one is already serving.
    QTest::qWait(1500);
    EXPECT_EQ(moved->ViewerCount(), 0) << "its own address first, while it is heard";

    // The old address is not heard again, so its row expires 5 s after the hearing above; 1.5 s of
    // that are already over.
    ASSERT_TRUE(WaitFor([&] { return !client->IsListed(u"127.0.0.1"_s, FridayId); }, 7000));
    // Advertised every half second, as a host does: followed there within about a second.
    ASSERT_TRUE(WaitFor(
        [&] {
            // Each check advertises again before it looks, since the row of the new address was
            // last heard as long ago as the expired one.
            Hear(u"127.0.0.2"_s, Advertisement(u"Friday"_s, FridayId));
            QTest::qWait(500);
            return moved->ViewerCount() == 1;
        },
        2000));
    // The tournament without a running state is enough to end the reconnecting.
    SendTo(*moved, u"Friday"_s);
    ASSERT_TRUE(WaitFor([&] { return !client->IsReconnecting(); }));
    EXPECT_TRUE(panels->IsOpen(GameControlPanel::Name));
}

TEST_F(TournamentClientTest, AHostThatEndedTheTournamentIsNotFollowedAgain) {
    ASSERT_TRUE(StartHost());
    FollowTheHost(u"Friday"_s);
    Send(ZelvatMsgType::TournamentDone, TournamentMessage());
    ASSERT_TRUE(WaitFor([&] { return client->NbTournaments() == 0; }));
    host->Shutdown();
    ASSERT_TRUE(WaitFor([&] { return panels->IsOpen(TournamentClientSelectionPanel::Name); }));
    EXPECT_FALSE(client->IsReconnecting());
    EXPECT_EQ(Notice(), QString());
    // A new server on the same address and port, so its count starts at zero and an attempt to
    // reconnect would show in it.
    host.reset();
    ASSERT_TRUE(StartHost());
    // The first attempt would come after 1 s, so it would fall well within this wait.
    QTest::qWait(2500);
    EXPECT_EQ(host->ViewerCount(), 0);
}

TEST(TournamentClientRetries, WaitOneTwoFourThenFiveSeconds) {
    // Attempts count from 0. The wait doubles from 1 s, but the fourth is held at 5 s where
    // doubling would give 8, and it stays there.
    const int expected[] = {1, 2, 4, 5, 5, 5};
    for (int attempt = 0; attempt < static_cast<int>(std::size(expected)); ++attempt)
        EXPECT_EQ(TournamentClient::RetryDelaySeconds(attempt), expected[attempt]) << attempt;
}

// A host that accepts and sends nothing: the user is never held on the loading panel.
TEST_F(TournamentClientTest, TheLoadingPanelLeavesASilentHostByCancelEscapeOrAfterTenSeconds) {
    qputenv("ZELVAT_LOADING_TIMEOUT", "10");
    ASSERT_TRUE(StartHost());
    Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
    // Run three times against the one advertisement heard above: the host stays listed after each
    // departure, so it is row 0 again. Waiting for the host to count the viewer makes sure there
    // is a live connection to leave.
    const auto waitOnTheLoadingPanel = [&] {
        ConnectThroughThePanel(0);
        ASSERT_TRUE(panels->IsOpen(LoadingPanel::Name));
        ASSERT_TRUE(WaitFor([&] { return host->ViewerCount() == 1; }));
    };
    // The host's own count is part of the condition: the next round waits for it to reach 1, and a
    // viewer left over from this round would satisfy that too early.
    const auto leftTheHost = [&] {
        return panels->IsOpen(TournamentClientSelectionPanel::Name) && !panels->IsOpen(LoadingPanel::Name) &&
               !client->IsClientConnected() && host->ViewerCount() == 0;
    };

    waitOnTheLoadingPanel();
    panels->TopMostPanel()->findChild<QPushButton*>(u"CancelButton"_s)->click();
    ASSERT_TRUE(WaitFor(leftTheHost));
    EXPECT_EQ(client->NbTournaments(), 1) << "the host is still listed, to pick again";

    waitOnTheLoadingPanel();
    QWidget* loading = panels->TopMostPanel();
    QTest::keyPress(loading, Qt::Key_Escape);
    // A frame is stepped with the key down and another after its release, so that the panel gets
    // to see both states.
    frames.Step(0.016F);
    QTest::keyRelease(loading, Qt::Key_Escape);
    frames.Step(0.016F);
    ASSERT_TRUE(WaitFor(leftTheHost));

    waitOnTheLoadingPanel();
    // Time passes here by stepped frames, not by waiting: 9.5 s is just short of the limit of 10,
    // and 0.6 more makes 10.1, just past it.
    frames.Step(9.5F);
    EXPECT_TRUE(panels->IsOpen(LoadingPanel::Name));
    frames.Step(0.6F);
    ASSERT_TRUE(WaitFor(leftTheHost));
    ASSERT_TRUE(panels->IsOpen(MessagePanel::Name));
    QString told;
    // The window may hold message panels that are not shown, so only the text of a visible one is
    // taken.
    for (const MessagePanel* message : window->findChildren<MessagePanel*>()) {
        if (message->isVisible())
            told = message->findChild<QLabel*>(u"Text"_s)->text();
    }
    EXPECT_EQ(told, u"The host did not send its tournament in time. Pick it again to try once more."_s);
}

// The host's level reaches the clock as the clock can show it: a level past the schedule, or one that
// would overflow its number, shows the last level.
TEST_F(TournamentClientTest, ALevelPastTheScheduleShowsTheLastLevelOnTheClock) {
    ASSERT_TRUE(StartHost());
    FollowTheHost(u"Friday"_s);
    auto* clock = qobject_cast<GameControlPanel*>(panels->TopMostPanel());
    ASSERT_NE(clock, nullptr);
    // The host sends the default tournament, so the last level is read from the same default
    // rather than written here as a number.
    const QString last = QString::number(Tournament::CreateDefault().LevelCount());
    // The first is merely past the end of the schedule; the second is the largest value the
    // message can carry, where adding even one would overflow.
    for (const qint32 level : {1000, std::numeric_limits<qint32>::max()}) {
        TournamentRuntimeMessage runtime;
        runtime.tournamentData = {level, 600.0F, false};
        Send(ZelvatMsgType::TournamentRuntime, runtime);
        EXPECT_TRUE(WaitFor([&] { return clock->Widgets().currentLevelText->text() == last; }))
            << level << ": " << clock->Widgets().currentLevelText->text().toStdString();
        EXPECT_TRUE(clock->Widgets().currentLevelText->isVisible());
    }
}
