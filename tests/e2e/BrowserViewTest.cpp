// The browser view served by a host that runs a tournament, read by headless Chromium over loopback:
// http://127.0.0.1:4567/ shows the tournament's name, the current level's blinds and a time text that
// follows the host's clock, read twice a second apart through the DevTools protocol. The test runs in a
// network namespace of its own, so the port is free.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QObject>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "clock/TournamentClock.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "e2e/LanFixtures.h"
#include "lan/LanLayout.h"
#include "lan/host/TournamentServer.h"
#include "model/LocalTournamentManager.h"
#include "model/Tournament.h"
#include "model/TournamentManager.h"
#include "platform/runtime/Runtime.h"
#include "support/HeadlessChromium.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;
using namespace Zelvat::TestSupport;

namespace {

// A host as the app makes it: the layout's tournament server, with the page on its port, and a running
// clock that answers a new viewer with its running state and steps in real time.
class Host {
public:
    Host() {
        Testing::UsePrivateDiscovery();
        LocalTournamentManager::Create();
        auto* local = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
        tournament = local->CreateNewTournament();
        tournament->Name = u"Friday night"_s;
        tournament->Levels = QList<TournamentLevel>{{100, 200, 25, 20, 0}, {200, 400, 50, 20, 5}};
        tournament->NbEntries = 8;
        tournament->NbPlayers = 6;

        server = LanLayout::BuildServer(&root);
        Runtime::WakeAll();
        Runtime::Frame(0);  // the server's start: its listeners
        Messenger::AddListener(Messages::PlayerJoined, Callback<>(this, &Host::AnswerViewer));
        clock.Open();
        clock.StartOrPause();
        sinceLastStep.start();
        QObject::connect(&ticks, &QTimer::timeout, &ticks,
                         [this] { clock.Step(static_cast<double>(sinceLastStep.restart()) / 1000.0); });
        ticks.start(20);
    }

    ~Host() { Messenger::RemoveListener(Messages::PlayerJoined, Callback<>(this, &Host::AnswerViewer)); }

    void AnswerViewer() { clock.BroadcastTime(); }

    QObject root;
    std::shared_ptr<Tournament> tournament;
    TournamentServer* server = nullptr;
    TournamentClock clock;
    QElapsedTimer sinceLastStep;
    QTimer ticks;
};

TEST(BrowserView, ChromiumFollowsTheHostsClockSecondBySecond) {
    ASSERT_FALSE(HeadlessChromium::Executable().isEmpty()) << "chromium is not installed";
    Host host;
    ASSERT_TRUE(host.server->IsServerActive());
    ASSERT_EQ(host.server->ServerPort(), TournamentServer::Port);

    ChromiumPage page;
    ASSERT_TRUE(page.Open(QUrl(u"http://127.0.0.1:4567/"_s))) << page.Diagnostics().toStdString();
    const auto text = [&](const char* id) {
        return page.Evaluate(u"document.getElementById('%1').textContent"_s.arg(QString::fromLatin1(id)));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text("gameTime").isEmpty(); }, 10000))
        << "the page shows no clock: " << text("status").toStdString() << page.Diagnostics().toStdString();

    EXPECT_EQ(text("title"), u"Friday night"_s);
    EXPECT_EQ(text("levelNumber"), u"1"_s);
    EXPECT_EQ(text("blinds"), u"100/200"_s);
    EXPECT_EQ(text("ante"), u"25"_s);
    EXPECT_EQ(text("nextBlinds"), u"200/400"_s);
    EXPECT_EQ(text("players"), u"6/8"_s);
    EXPECT_EQ(text("status"), QString());
    const QString before = text("levelTime");
    QTest::qWait(1100);
    const QString after = text("levelTime");
    EXPECT_TRUE(QRegularExpression(u"^00:(20:00|19:5\\d)$"_s).match(before).hasMatch())
        << before.toStdString();
    EXPECT_NE(before, after) << "the time text stands still";
    EXPECT_EQ(text("gameTime").left(7), u"00:00:0"_s);
}

}  // namespace
