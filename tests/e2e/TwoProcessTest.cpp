// A host and its viewers as separate processes over loopback, inside the test's own network namespace.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "model/LocalTournamentManager.h"
#include "model/Tournament.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

// A program of the test, its output read line by line.
class Program {
public:
    Program(const QString& path, const QStringList& arguments, const QString& dataFolder) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.insert(u"ZELVAT_DATA_DIR"_s, dataFolder);
        environment.insert(u"ZELVAT_DISCOVERY_INTERVAL"_s, u"0.2"_s);
        _process.setProcessEnvironment(environment);
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&_process, &QProcess::readyReadStandardOutput, &_process, [this] {
            while (_process.canReadLine())
                lines.append(QString::fromUtf8(_process.readLine()).trimmed());
        });
        _process.start(path, arguments);
    }
    ~Program() {
        _process.kill();
        _process.waitForFinished(3000);
    }

    bool Started() { return _process.waitForStarted(5000); }
    void Command(const QByteArray& command) { _process.write(command + '\n'); }

    // Waits for the line, after the one found by the last wait.
    bool Next(const QString& line, int milliseconds = 15000) {
        const bool found = QTest::qWaitFor([&] { return lines.indexOf(line, _read) >= 0; }, milliseconds);
        if (found)
            _read = lines.indexOf(line, _read) + 1;
        return found;
    }
    // The same for the first line that matches.
    bool NextMatching(const QString& pattern, int milliseconds = 15000) {
        const QRegularExpression expression(u'^' + pattern + u'$');
        const auto find = [&] { return lines.indexOf(expression, _read); };
        const bool found = QTest::qWaitFor([&] { return find() >= 0; }, milliseconds);
        if (found)
            _read = find() + 1;
        return found;
    }
    void Terminate() { _process.terminate(); }
    int Count(const QString& line) const { return static_cast<int>(lines.count(line)); }
    QStringList LinesStartingWith(const QString& start) const {
        QStringList found;
        for (const QString& line : lines) {
            if (line.startsWith(start))
                found.append(line);
        }
        return found;
    }

    QStringList lines;

private:
    QProcess _process;
    qsizetype _read = 0;
};

class TwoProcesses : public ::testing::Test {
protected:
    std::unique_ptr<Program> StartHost() {
        auto host = std::make_unique<Program>(QStringLiteral(ZELVAT_E2E_HOST), QStringList(),
                                              _folder.filePath(u"host"_s));
        EXPECT_TRUE(host->Started());
        EXPECT_TRUE(host->Next(u"serving"_s));
        return host;
    }
    QString Folder(const QString& name) const { return _folder.filePath(name); }
    std::unique_ptr<Program> StartViewer(const QStringList& arguments, int number) {
        auto viewer = std::make_unique<Program>(QStringLiteral(ZELVAT_E2E_VIEWER), arguments,
                                                _folder.filePath(u"viewer%1"_s.arg(number)));
        EXPECT_TRUE(viewer->Started());
        return viewer;
    }

private:
    QTemporaryDir _folder;
};

}  // namespace

TEST_F(TwoProcesses, AViewerFindsTheHostFollowsItsClockAndReturnsToItsListAtTheEnd) {
    std::unique_ptr<Program> host = StartHost();
    std::unique_ptr<Program> viewer = StartViewer({}, 0);
    for (const QString& line : {u"panels TournamentSelection"_s, u"listed 1"_s, u"connect"_s,
                                u"panels Loading"_s, u"tournament E2E Cup"_s})
        ASSERT_TRUE(viewer->Next(line)) << line.toStdString() << "\n"
                                        << viewer->lines.join(u'\n').toStdString();
    // The clock opens as the first running state arrives: either may be told first.
    const qsizetype connected = viewer->lines.indexOf(u"connect"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return viewer->lines.lastIndexOf(u"panels GameControl"_s) > connected; }, 15000))
        << viewer->lines.join(u'\n').toStdString();
    ASSERT_TRUE(viewer->Next(u"runtime 0 0.0 0"_s));
    EXPECT_TRUE(host->Next(u"joined"_s));

    // Second by second through the end of the first level and its break, then the next level.
    for (const char* state : {"0 1.0 1", "0 2.0 1", "0 1200.0 1", "0 1201.0 1"}) {
        host->Command(QByteArray("runtime ") + state);
        ASSERT_TRUE(viewer->Next(u"runtime "_s + QLatin1StringView(state))) << state;
    }
    host->Command("next");
    ASSERT_TRUE(viewer->Next(u"runtime 1 1201.0 1"_s));
    ASSERT_TRUE(viewer->Next(u"tournament E2E Cup"_s));
    ASSERT_TRUE(viewer->Next(u"vibrate 1"_s));

    host->Command("end");
    EXPECT_TRUE(host->Next(u"ended"_s));
    ASSERT_TRUE(viewer->Next(u"panels TournamentSelection"_s)) << viewer->lines.join(u'\n').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer->lines.contains(u"listed 0"_s); }, 5000));
}

// The host's process killed and started again: the viewer stays on its clock, says so, and follows the
// new one by itself, without a second Connect.
TEST_F(TwoProcesses, AKilledAndRestartedHostIsFollowedAgainWithoutATouch) {
    qputenv("ZELVAT_HEARTBEAT_INTERVAL", "2");
    qputenv("ZELVAT_SILENCE_TIMEOUT", "6");
    qputenv("ZELVAT_ADVERTISEMENT_EXPIRY", "5");
    std::unique_ptr<Program> host = StartHost();
    std::unique_ptr<Program> viewer = StartViewer({}, 0);
    ASSERT_TRUE(viewer->Next(u"tournament E2E Cup"_s)) << viewer->lines.join(u'\n').toStdString();
    ASSERT_TRUE(host->Next(u"joined"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->lines.contains(u"panels GameControl"_s); }, 15000));

    host.reset();  // killed
    host = StartHost();
    ASSERT_TRUE(host->Next(u"joined"_s, 10000)) << viewer->lines.join(u'\n').toStdString();
    ASSERT_TRUE(viewer->Next(u"tournament E2E Cup"_s));
    host->Command("runtime 0 5.0 1");
    ASSERT_TRUE(viewer->Next(u"runtime 0 5.0 1"_s));
    EXPECT_EQ(viewer->Count(u"connect"_s), 1) << "nobody pressed Connect again";
    EXPECT_EQ(viewer->LinesStartingWith(u"panels"_s).last(), u"panels GameControl"_s)
        << viewer->lines.join(u'\n').toStdString();
}

TEST_F(TwoProcesses, FiftyViewersReceiveEveryRunningStateInOrder) {
    constexpr int Viewers = 50;
    constexpr int States = 30;
    // Every viewer connects from loopback, one address.
    qputenv("ZELVAT_CONNECTIONS_PER_ADDRESS", "64");
    std::unique_ptr<Program> host = StartHost();
    std::vector<std::unique_ptr<Program>> viewers;
    for (int number = 0; number < Viewers; ++number)
        viewers.push_back(StartViewer({u"--headless"_s}, number));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->Count(u"joined"_s) == Viewers; }, 60000))
        << host->Count(u"joined"_s);

    QStringList expected;
    for (int second = 1; second <= States; ++second) {
        host->Command("runtime 0 " + QByteArray::number(second) + " 1");
        expected.append(u"runtime 0 %1.0 1"_s.arg(second));
        QTest::qWait(20);
    }
    for (std::size_t number = 0; number < viewers.size(); ++number) {
        Program& viewer = *viewers[number];
        ASSERT_TRUE(viewer.Next(expected.last(), 30000)) << number;
        // Every join before the first state also sent the state of then (paused at 0): drop those.
        QStringList received = viewer.LinesStartingWith(u"runtime "_s);
        received.removeAll(u"runtime 0 0.0 0"_s);
        EXPECT_EQ(received, expected) << number;
    }
}

// The real host app, straight into a stored tournament's clock, playing, 2.5 s before the end of a
// one-minute first level; the second level is all break (no play, a minute of break), so that the next
// level and a break come within seconds. Quitting the host ends the tournament for its viewers.
TEST_F(TwoProcesses, TheRealHostsClockReachesAViewerThroughItsNextLevelAndABreak) {
    qputenv("ZELVAT_DATA_DIR", Folder(u"realhost"_s).toUtf8());
    LocalTournamentManager::Create();
    auto* store = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    const std::shared_ptr<Tournament> tournament = store->CreateNewTournament();
    tournament->Name = u"Real Cup"_s;
    tournament->Levels = QList<TournamentLevel>{{25, 50, 0, 1, 0}, {50, 100, 0, 0, 1}, {100, 200, 0, 1, 0}};
    tournament->LastSavedTime = 57.5F;
    ASSERT_TRUE(store->SaveTournaments().Succeeded());

    Program host(QStringLiteral(ZELVAT_HOST_APP), {u"--open"_s, u"Real Cup"_s, u"--play"_s},
                 Folder(u"realhost"_s));
    ASSERT_TRUE(host.Started());
    std::unique_ptr<Program> viewer = StartViewer({}, 0);
    for (const QString& line :
         {u"listed 1"_s, u"connect"_s, u"tournament Real Cup"_s, u"panels GameControl"_s})
        ASSERT_TRUE(viewer->Next(line)) << line.toStdString() << "\n"
                                        << viewer->lines.join(u'\n').toStdString();
    // Second by second to the end of the first level, the next level, then its break (from 60 s on).
    ASSERT_TRUE(viewer->NextMatching(u"runtime 0 (59|60)\\.[0-9] 1"_s))
        << viewer->lines.join(u'\n').toStdString();
    ASSERT_TRUE(viewer->Next(u"runtime 1 60.0 1"_s)) << viewer->lines.join(u'\n').toStdString();
    ASSERT_TRUE(viewer->Next(u"tournament Real Cup"_s));
    ASSERT_TRUE(viewer->Next(u"vibrate 1"_s));
    ASSERT_TRUE(viewer->NextMatching(u"runtime 1 6[1-9]\\.[0-9] 1"_s));

    host.Terminate();
    // The list emptied and shown again, seen at one look.
    ASSERT_TRUE(viewer->Next(u"panels TournamentSelection"_s)) << viewer->lines.join(u'\n').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer->lines.contains(u"listed 0"_s); }, 5000));
}
