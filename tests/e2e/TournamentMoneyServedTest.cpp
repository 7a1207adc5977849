/*
 * Runs the host's server and a raw viewer in one process and checks what the viewer receives as
 * the tournament's money changes. Money is kept under the tournament's id, bus messages make the
 * server send, and the viewer's growing list of received messages shows the result. Each stage
 * builds on the count left by the one before, so their order matters.
 */
#include <gtest/gtest.h>

#include <QObject>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "e2e/LanFixtures.h"
#include "lan/LanLayout.h"
#include "lan/host/TournamentServer.h"
#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/TournamentMoneyMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "model/LocalTournamentManager.h"
#include "model/Tournament.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;
using namespace Zelvat::Testing;

// A viewer app computes the board itself: it learns the host's money before each tournament.
TEST(TournamentMoneyServed, AViewerGetsTheMoneyBeforeEachTournamentThatHasMoneyOfItsOwn) {
    UsePrivateDiscovery();
    LocalTournamentManager::Create();
    std::shared_ptr<Tournament> tournament =
        dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance())->CreateNewTournament();
    QObject root;
    TournamentServer* server = LanLayout::BuildServer(&root);
    Runtime::WakeAll();
    ManualFrameDriver frames;
    // The server sets up its listeners in this first frame; a broadcast sent earlier would go
    // unheard.
    frames.Step(0.016F);
    const TournamentMoney euros{5, u"\u20AC"_s};
    // Kept before the broadcast and the join, so that the viewer's first messages already carry
    // it.
    euros.Keep(*tournament->Id);
    Messenger::Broadcast(Messages::TournamentReady);
    ASSERT_TRUE(server->IsServerActive());

    RawViewer viewer;
    // Nothing here answers the join with a running state, hence two messages and not three.
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 2; }));
    EXPECT_EQ(viewer.Codes(), (QList<qint16>{ZelvatMsgType::TournamentMoney, ZelvatMsgType::Tournament}));
    const std::optional<TournamentMoneyMessage> money =
        NetworkMessage(ZelvatMsgType::TournamentMoney, viewer.received[0].second)
            .ReadMessage<TournamentMoneyMessage>();
    ASSERT_TRUE(money && money->valid);
    EXPECT_EQ(money->money, euros);
    EXPECT_EQ(money->tournamentId, *tournament->Id);

    // Set back to the default, the money still goes, so that the viewer drops the euros.
    TournamentMoney{}.Keep(*tournament->Id);
    Messenger::Broadcast(Messages::TournamentUpdated);
    // The update adds a pair, 2 + 2 = 4, so index 2 holds the second money message.
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 4; }));
    EXPECT_EQ(NetworkMessage(ZelvatMsgType::TournamentMoney, viewer.received[2].second)
                  .ReadMessage<TournamentMoneyMessage>()
                  ->money,
              TournamentMoney{});

    // A tournament that never had money of its own sends none.
    tournament->Id = u"1b2c3d4e-0000-4000-8000-000000000001"_s;
    Messenger::Broadcast(Messages::TournamentUpdated);
    // Nothing is kept under the new id, so the count grows by one, from 4 to 5.
    ASSERT_TRUE(WaitFor([&] { return viewer.received.size() == 5; }));
    EXPECT_EQ(viewer.Codes().last(), ZelvatMsgType::Tournament);
}
