// The host's seat list over real sockets: sent to each new viewer and on each change, only for a
// tournament with named players. Each test runs in a network namespace of its own.
#include <gtest/gtest.h>

#include <QObject>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "e2e/LanFixtures.h"
#include "lan/LanLayout.h"
#include "lan/host/TournamentServer.h"
#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/SeatsMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "model/LocalTournamentManager.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "players/PlayersStore.h"
#include "players/SeatsView.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the host's side before each test: a new tournament in the local manager, then the
// server's objects under root, woken and stepped by one frame.
class PlayersShared : public ::testing::Test {
protected:
    void SetUp() override {
        UsePrivateDiscovery();
        LocalTournamentManager::Create();
        tournament =
            dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance())->CreateNewTournament();
        LanLayout::BuildServer(&root);
        Runtime::WakeAll();
        frames.Step(0.016F);
    }

    // Gives nothing when the seats text does not read; the message around it has to decode, as its
    // result is used without a check.
    static std::optional<SeatsView> SeatsOf(const QByteArray& body) {
        return SeatsView::Read(NetworkMessage(ZelvatMsgType::Seats, body).ReadMessage<SeatsMessage>()->seats);
    }

    QObject root;
    std::shared_ptr<Tournament> tournament;
    ManualFrameDriver frames;
};

}  // namespace

TEST_F(PlayersShared, ANewViewerGetsTheSeatsAfterTheTournamentAndEachChangeFollows) {
    TournamentPlayers players;
    for (const QString& name : {u"Ann"_s, u"Bob"_s, u"Cat"_s})
        players.Add(name);
    // A fixed seed keeps the draw the same on each run.
    QRandomGenerator random(3);
    players.Draw(1, random);
    // Kept before the broadcast and the connection, so the seats are in the store when the viewer
    // arrives.
    PlayersStore::Keep(*tournament->Id, players);
    Messenger::Broadcast(Messages::TournamentReady);

    RawViewer viewer;
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 2; }));
    EXPECT_EQ(viewer.Codes(), (QList<qint16>{ZelvatMsgType::Tournament, ZelvatMsgType::Seats}));
    ASSERT_TRUE(SeatsOf(viewer.received[1].second));
    EXPECT_EQ(SeatsOf(viewer.received[1].second)->seats.size(), 3);

    players.BustOut(players.Players()[0].id, 0, 10);
    // The store is changed first and the event sent second, as the event carries no seats itself.
    PlayersStore::Keep(*tournament->Id, players);
    Messenger::Broadcast(SeatsView::ChangedEvent);
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 3; }));
    EXPECT_EQ(viewer.Codes().last(), ZelvatMsgType::Seats);
    // Three were seated and one is bust out: 3 - 1 = 2 still in.
    EXPECT_EQ(SeatsOf(viewer.received[2].second)->playersIn, 2);
}

TEST_F(PlayersShared, ATournamentWithoutNamesSendsNoSeats) {
    Messenger::Broadcast(Messages::TournamentReady);
    RawViewer viewer;
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 1; }));
    // Nothing arriving cannot be waited for, so a tournament update follows the change as a
    // marker: a seats message sent for the change would stand before it in the codes.
    Messenger::Broadcast(SeatsView::ChangedEvent);
    Messenger::Broadcast(Messages::TournamentUpdated);
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 2; }));
    EXPECT_EQ(viewer.Codes(), (QList<qint16>{ZelvatMsgType::Tournament, ZelvatMsgType::Tournament}));
}
