/*
 * Checks the manager that holds the tournament received from a host. UpdateCurrentTournament puts
 * the new tournament in place and then broadcasts the update, which UpdateRecorder catches by
 * asking the manager for its current tournament.
 */
#include <gtest/gtest.h>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "lan/viewer/NetworkTournamentManager.h"
#include "model/LocalTournamentManager.h"
#include "platform/store/Store.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// Records, at each "tournament_updated", the tournament current at that moment.
class UpdateRecorder {
public:
    UpdateRecorder() {
        Messenger::AddListener(Messages::TournamentUpdated, Callback<>(this, &UpdateRecorder::OnUpdated));
    }
    ~UpdateRecorder() {
        // An equal callback finds the listener to remove; left in place, it would point to a
        // recorder that is gone.
        Messenger::RemoveListener(Messages::TournamentUpdated, Callback<>(this, &UpdateRecorder::OnUpdated));
    }
    void OnUpdated() { seen.append(TournamentManager::Instance()->CurrentTournament()); }
    QList<std::shared_ptr<Tournament>> seen;
};

NetworkTournamentManager& Manager() {
    NetworkTournamentManager::Create();
    // Create has to come first: the cast gives null unless the instance is a network manager.
    return *dynamic_cast<NetworkTournamentManager*>(TournamentManager::Instance());
}

}  // namespace

TEST(NetworkTournamentManager, HoldsOneTournamentAndAnnouncesEveryArrival) {
    NetworkTournamentManager& manager = Manager();
    // The count is 1 even while the one tournament is still null.
    EXPECT_EQ(manager.NbTournaments(), 1);
    EXPECT_EQ(manager.CurrentTournament(), nullptr);

    UpdateRecorder recorder;
    const auto received = std::make_shared<Tournament>(Tournament::CreateDefault());
    manager.UpdateCurrentTournament(received);
    manager.UpdateCurrentTournament(received);
    // The same pointer sent twice is announced twice, so listeners must bear repeats.
    EXPECT_EQ(recorder.seen, (QList<std::shared_ptr<Tournament>>{received, received}));

    Tournament next = Tournament::CreateDefault();
    next.Name = u"Next"_s;
    manager.UpdateCurrentTournament(next);
    ASSERT_EQ(recorder.seen.size(), 3);
    EXPECT_EQ(recorder.seen.last()->Name, u"Next"_s);
    EXPECT_EQ(manager.CurrentTournament(), recorder.seen.last());
    EXPECT_EQ(manager.NbTournaments(), 1);
}

TEST(NetworkTournamentManager, SavesNothingAndStaysAgainstALaterLocalCreate) {
    NetworkTournamentManager& manager = Manager();
    manager.UpdateCurrentTournament(Tournament::CreateDefault());
    // Once a network manager is the instance, creating a local one does not replace it.
    LocalTournamentManager::Create();
    EXPECT_EQ(TournamentManager::Instance(), &manager);
    // Saving reports success although no tournaments are written to the store.
    EXPECT_TRUE(TournamentManager::Instance()->SaveTournaments().Succeeded());
    EXPECT_FALSE(Store::HasKey(u"zelvat_tournaments"_s));
}
