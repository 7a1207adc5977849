// The host app killed outright while its clock runs (a crash, kill -9, a power cut): Continue finds the
// game where it was, within the last seconds, with every count.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <memory>

#include <csignal>

#include "clock/TournamentClock.h"
#include "model/StartedTournaments.h"
#include "model/Tournament.h"
#include "model/XmlSerializer.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Store.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString TournamentsKey = u"zelvat_tournaments"_s;
const QString Name = u"Friday night"_s;

// The tournament stored as an earlier evening left it, stopped at `savedTime`.
QString StoreTournament(float savedTime) {
    Tournament tournament = Tournament::CreateDefault();
    tournament.Name = Name;
    tournament.NbEntries = 8;
    tournament.NbPlayers = 6;
    tournament.NbReBuys = 2;
    tournament.LastSavedTime = savedTime;
    Store::SetString(TournamentsKey,
                     XmlSerializer::SerializeToXml(TournamentList{std::make_shared<Tournament>(tournament)}));
    EXPECT_TRUE(Store::Save().Succeeded());
    return *tournament.Id;
}

std::shared_ptr<Tournament> Stored() {
    Store::Reload();
    const TournamentList stored =
        XmlSerializer::DeserializeXml<TournamentList>(Store::GetString(TournamentsKey));
    return stored.size() == 1 ? stored.first() : nullptr;
}

// The host on this test's store, straight into the running clock of the tournament, as Continue opens it.
std::unique_ptr<QProcess> PlayHost() {
    auto host = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"ZELVAT_STORE_FILE"_s, DataFolder::StoreFile());
    host->setProcessEnvironment(environment);
    host->start(QStringLiteral(ZELVAT_APPS_DIR "/zelvat"), {u"--open"_s, Name, u"--play"_s});
    EXPECT_TRUE(host->waitForStarted(10000));
    QString seen;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            seen += QString::fromLocal8Bit(host->readAllStandardError());
            return seen.contains(u"Analytics: Tournament Started"_s);
        },
        20000))
        << "the clock runs";
    return host;
}

void Stop(QProcess& host, int signal) {
    ::kill(static_cast<pid_t>(host.processId()), signal);
    ASSERT_TRUE(host.waitForFinished(20000));
}

// A kill lost every second and count since the clock was opened; only closing the clock saved.
TEST(KilledHostContinues, ContinueResumesWithinTheSaveIntervalWithEveryCount) {
    // Ten seconds before the break that follows the third level, which begins at 3600 s.
    StoreTournament(3590.0F);
    std::unique_ptr<QProcess> host = PlayHost();
    QTest::qWait(12500);
    Stop(*host, SIGKILL);
    EXPECT_EQ(host->exitStatus(), QProcess::CrashExit);

    const std::shared_ptr<Tournament> killed = Stored();
    ASSERT_NE(killed, nullptr);
    EXPECT_GE(killed->LastSavedTime, 3600.0F) << "saved while it played";
    EXPECT_LE(killed->LastSavedTime, 3590.0F + 12.5F + 1.0F);
    EXPECT_EQ(std::tie(killed->NbEntries, killed->NbPlayers, killed->NbReBuys), std::make_tuple(8, 6, 2));

    // Continue goes on from there, in the break.
    host = PlayHost();
    QTest::qWait(2500);
    Stop(*host, SIGTERM);
    const std::shared_ptr<Tournament> continued = Stored();
    ASSERT_NE(continued, nullptr);
    EXPECT_GT(continued->LastSavedTime, killed->LastSavedTime + 2.0F);
    EXPECT_LT(continued->LastSavedTime, killed->LastSavedTime + TournamentClock::SaveIntervalSeconds);
    EXPECT_EQ(continued->NbEntries, 8);
}

// Continue needed a saved time above 0: a new tournament killed in its first seconds could only start again.
TEST(KilledHostContinues, ATournamentKilledInItsFirstSecondsCanStillBeContinued) {
    const QString id = StoreTournament(0.0F);
    std::unique_ptr<QProcess> host = PlayHost();
    QTest::qWait(3000);
    Stop(*host, SIGKILL);
    const std::shared_ptr<Tournament> killed = Stored();
    ASSERT_NE(killed, nullptr);
    EXPECT_EQ(killed->LastSavedTime, 0.0F) << "the start was saved, no ten seconds yet";
    EXPECT_TRUE(StartedTournaments::Has(id)) << "and it is known to have been played";
}

}  // namespace
