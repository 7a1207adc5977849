// The viewer's client in the viewer's layout, against a host made of the bare transport on the fixed port;
// each test runs in a network namespace of its own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <memory>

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
#include "ui/widgets/UIController.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString FridayId = u"11111111-1111-4111-8111-111111111111"_s;
const QString SundayId = u"22222222-2222-4222-8222-222222222222"_s;

QString Advertisement(const QString& name, const QString& id) {
    return AdvertisementPayload::Write({name, id});
}

// Counts one event of the bus.
class EventCounter {
public:
    explicit EventCounter(const QString& event) : _event(event) {
        Messenger::AddListener(_event, Callback<>(this, &EventCounter::Count));
    }
    ~EventCounter() { Messenger::RemoveListener(_event, Callback<>(this, &EventCounter::Count)); }
    void Count() { ++count; }
    int count = 0;

private:
    QString _event;
};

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
        UsePrivateDiscovery();
        SoundPlayer::SetRecording(true);
        Device::SetRecording(true);
        Device::SetScreenSizeOverride(QSize(1280, 800));
        window.reset(ViewerLayout::Build());
        window->resize(1280, 800);
        window->show();
        Runtime::WakeAll();
        GameController::Main();
        frames.Step(0.016F);
        client = TournamentClient::Instance();
        ASSERT_NE(client, nullptr);
        panels = UIController::Instance();
    }

    void Hear(const QString& address, const QString& payload) {
        client->discovery->OnReceivedBroadcast(address, payload);
    }

    bool StartHost() {
        host = TestSupport::Lan().CreateServer(NetworkSettings::FromEnvironment());
        return static_cast<bool>(
            host->Listen(IpAddress::FromText(u"127.0.0.1").value(), TournamentServer::Port));
    }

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
        auto* panel = qobject_cast<TournamentClientSelectionPanel*>(panels->TopMostPanel());
        ASSERT_NE(panel, nullptr);
        panel->findChild<QWidget*>(u"ListParent"_s)
            ->findChildren<HostedTournamentElement*>(Qt::FindDirectChildrenOnly)
            .at(row)
            ->Toggle()
            ->click();
        panel->OnLoadSelectedClicked();
    }

    QString CurrentName() const {
        const std::shared_ptr<Tournament> current = TournamentManager::Instance()->CurrentTournament();
        return current != nullptr ? current->Name.value_or(QString()) : QString();
    }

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
    EXPECT_EQ(client->NbTournaments(), 1);
    EXPECT_EQ(available.count, 1);

    Hear(u"127.0.0.2"_s, Advertisement(u"Friday"_s, FridayId));
    Hear(u"127.0.0.1"_s, Advertisement(u"Sunday"_s, SundayId));
    Hear(u"127.0.0.1"_s, u"{\"name\":\"Friday\"}"_s);
    Hear(u"127.0.0.1"_s, u"not an advertisement"_s);
    ASSERT_EQ(client->NbTournaments(), 3);
    EXPECT_EQ(available.count, 3);
    EXPECT_EQ(client->GetTournamentAddress(1), u"127.0.0.2"_s);
    EXPECT_EQ(client->GetTournamentName(2), u"Sunday"_s);
    EXPECT_EQ(client->GetTournamentId(2), SundayId);
}

TEST_F(TournamentClientTest, AFloodOfAdvertisementsStopsAtTheLimitWithOneLogLine) {
    LogCapture log;
    EventCounter available(Messages::AvailableTournaments);
    for (int index = 0; index < 1000; ++index)
        Hear(u"127.0.0.5"_s, Advertisement(u"Spam"_s, QString::number(index)));
    EXPECT_EQ(client->NbTournaments(), TournamentClient::MaxTournaments);
    EXPECT_EQ(available.count, TournamentClient::MaxTournaments);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(TournamentClientTest, HearsAHostOnTheNetwork) {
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

    RuntimeRecorder runtimes;
    EventCounter updated(Messages::TournamentUpdated);
    Tournament tournament = Tournament::CreateDefault();
    tournament.Name = u"Friday"_s;
    SendTournament(tournament);
    TournamentRuntimeMessage runtime;
    runtime.tournamentData = {4, 3600.5F, true};
    Send(ZelvatMsgType::TournamentRuntime, runtime);
    const int vibrations = Device::VibrationCount();
    Send(ZelvatMsgType::NextLevelStarted, TournamentMessage());
    ASSERT_TRUE(WaitFor([&] { return Device::VibrationCount() == vibrations + 1; }));
    EXPECT_EQ(updated.count, 1);
    EXPECT_EQ(CurrentName(), u"Friday"_s);
    EXPECT_FALSE(panels->IsOpen(LoadingPanel::Name));
    // The viewer's clock publishes its own state as it opens, then follows the host's.
    ASSERT_FALSE(runtimes.seen.isEmpty());
    EXPECT_EQ(runtimes.seen.last(), (RunningTournamentData{4, 3600.5F, true}));

    // The end empties the list at once; the disconnection that follows leads back to it.
    EventCounter available(Messages::AvailableTournaments);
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
    EXPECT_EQ(client->NbTournaments(), 0);
}

TEST_F(TournamentClientTest, LosingTheHostWithOnlyTheListOpenEmptiesItAndOpensNothing) {
    ASSERT_TRUE(StartHost());
    Hear(u"127.0.0.1"_s, Advertisement(u"Friday"_s, FridayId));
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
    EventCounter available(Messages::AvailableTournaments);
    client->Connect(SundayId);
    ASSERT_TRUE(WaitFor([&] { return client->IsClientConnected(); }));
    // Only the new connection is left; leaving the old one was no loss of the host.
    EXPECT_TRUE(WaitFor([&] { return host->ViewerCount() == 1; }));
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
    LogCapture log;
    const QByteArray doctype =
        "<?xml version=\"1.0\"?><!DOCTYPE Tournament [<!ENTITY x \"boom\">]>"
        "<Tournament><Name>&x;</Name></Tournament>";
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
    TournamentRuntimeMessage runtime;
    runtime.tournamentData = {1, 2.0F, true};
    Send(ZelvatMsgType::TournamentRuntime, runtime);
    ASSERT_TRUE(WaitFor([&] { return runtimes.seen.size() == 1; }));
    EXPECT_EQ(CurrentName(), u"Kept"_s);
    EXPECT_EQ(updated.count, 0);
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
    host->SendToAll(QByteArray::fromHex("6e00") + R"({"id":"x","version":1,"reBuysUntilLevel":-3})");
    host->SendToAll(QByteArray::fromHex("6e00") + "not json");
    ASSERT_TRUE(WaitFor([&] { return log.Count(LogLevel::Warning) == 2; }));
    EXPECT_EQ(TournamentStructure::Of(FridayId).reBuysUntilLevel, 4);
    EXPECT_FALSE(Store::HasKey(TournamentStructure::StoreKey)) << "a viewer stores nothing of it";
}
