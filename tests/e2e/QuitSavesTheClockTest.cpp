// The host app as a whole process: quitting it from outside never loses a running clock.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <memory>

#include <csignal>

#include "model/Tournament.h"
#include "model/XmlSerializer.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Store.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// The test writes this key before the host starts and reads it back after the host has gone.
const QString TournamentsKey = u"zelvat_tournaments"_s;

// A host started on this test's store, straight into the clock of the tournament of that name.
std::unique_ptr<QProcess> StartHost(const QStringList& arguments) {
    auto host = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // Points the child process at the same file this process saves to and reloads.
    environment.insert(u"ZELVAT_STORE_FILE"_s, DataFolder::StoreFile());
    host->setProcessEnvironment(environment);
    host->start(QStringLiteral(ZELVAT_APPS_DIR "/zelvat"), arguments);
    return host;
}

bool WaitForLine(QProcess& process, const QString& line) {
    // Output comes in pieces that may split a line, so they are joined before the search. Reading
    // drains the stream: what comes in along with the line is gone for a later call.
    QString seen;
    return QTest::qWaitFor(
        [&] {
            seen += QString::fromLocal8Bit(process.readAllStandardError());
            return seen.contains(line);
        },
        20000);
}

TEST(QuitSavesTheClock, ATerminationSignalPausesTheRunningClockAndSavesItsTime) {
    Tournament tournament = Tournament::CreateDefault();
    tournament.Name = u"Friday night"_s;
    tournament.NbEntries = 8;
    Store::SetString(TournamentsKey,
                     XmlSerializer::SerializeToXml(TournamentList{std::make_shared<Tournament>(tournament)}));
    ASSERT_TRUE(Store::Save().Succeeded());

    std::unique_ptr<QProcess> host = StartHost({u"--open"_s, u"Friday night"_s, u"--play"_s});
    ASSERT_TRUE(host->waitForStarted(10000));
    ASSERT_TRUE(WaitForLine(*host, u"Analytics: Tournament Started"_s)) << "the clock runs";
    // Lets the clock run for about 2.5 s, so the saved time has to pass 2.0; the upper bound of 60
    // leaves room for a slow machine.
    QTest::qWait(2500);
    ::kill(static_cast<pid_t>(host->processId()), SIGTERM);
    ASSERT_TRUE(host->waitForFinished(20000));
    // A process killed by the signal itself would be reported as CrashExit, so this shows that the
    // host handled the signal and left by its own exit.
    EXPECT_EQ(host->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host->exitCode(), 0);

    // This process still holds the store as it was before the host ran.
    Store::Reload();
    const auto stored = XmlSerializer::DeserializeXml<TournamentList>(Store::GetString(TournamentsKey));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_GT(stored.first()->LastSavedTime, 2.0F);
    EXPECT_LT(stored.first()->LastSavedTime, 60.0F);
    EXPECT_EQ(stored.first()->NbEntries, 8);
}

TEST(QuitSavesTheClock, AnUnknownTournamentIsToldAndTheListOpens) {
    std::unique_ptr<QProcess> host = StartHost({u"--open"_s, u"Nobody's game"_s});
    ASSERT_TRUE(host->waitForStarted(10000));
    // Expected, not asserted, so that the host is still told to quit when the line does not come.
    EXPECT_TRUE(WaitForLine(*host, u"No stored tournament is named \"Nobody's game\""_s));
    ::kill(static_cast<pid_t>(host->processId()), SIGTERM);
    ASSERT_TRUE(host->waitForFinished(20000));
    EXPECT_EQ(host->exitCode(), 0);
}

}  // namespace
