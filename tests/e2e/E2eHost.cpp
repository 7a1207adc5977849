// A host for the two-process tests: the host's real layout with its tournament server, and a stand-in
// for the clock that publishes on the bus what the clock publishes, on commands read from stdin:
//   runtime <level> <seconds> <playing 0|1>   the running state
//   next                                      the next level: its running state, the tournament, the new
//   level end                                       the end of the tournament
// It answers a joining viewer with the last running state, as the clock does, and prints "serving" once
// the server listens and "joined" for each viewer.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>

#include "ProcessOutput.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "lan/host/TournamentServer.h"
#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "model/LocalTournamentManager.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

class ClockStandIn : public QObject {
public:
    ClockStandIn() {
        Messenger::AddListener(Messages::PlayerJoined, Callback<>(this, &ClockStandIn::Joined));
        auto* input = new QSocketNotifier(fileno(stdin), QSocketNotifier::Read, this);
        QObject::connect(input, &QSocketNotifier::activated, this, &ClockStandIn::ReadCommand);
        // After the first frames, when the server has started listening to the bus, as a clock opens later.
        QTimer::singleShot(200, this, &ClockStandIn::Open);
    }

private:
    void Open() {
        LocalTournamentManager::Create();
        auto* local = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
        local->CreateNewTournament()->Name = qEnvironmentVariable("E2E_TOURNAMENT_NAME", u"E2E Cup"_s);
        Messenger::Broadcast(Messages::TournamentReady);
        Publish();
        if (TournamentServer::Instance() != nullptr && TournamentServer::Instance()->IsServerActive())
            Say(u"serving"_s);
    }
    void Joined() {
        Say(u"joined"_s);
        Publish();
    }
    void Publish() { Messenger::Broadcast<RunningTournamentData>(Messages::TournamentRuntimeUpdated, _data); }

    void ReadCommand() {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QCoreApplication::quit();
            return;
        }
        const QStringList words = QString::fromStdString(line).split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            return;
        if (words[0] == u"runtime"_s && words.size() == 4) {
            _data = {words[1].toInt(), QLocale::c().toFloat(words[2]), words[3] == u"1"_s};
            Publish();
        } else if (words[0] == u"next"_s) {
            ++_data.currentLevel;
            Publish();
            Messenger::Broadcast(Messages::TournamentUpdated);
            Messenger::Broadcast(Messages::NextLevelStarted);
        } else if (words[0] == u"end"_s) {
            Messenger::Broadcast(Messages::TournamentEnded);
            QTimer::singleShot(500, this, [] { Say(u"ended"_s); });
        }
    }

    RunningTournamentData _data;
};

MainWindow* Build() {
    MainWindow* window = HostLayout::Build();
    new ClockStandIn();
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    const MainWindow::Identity host{u"Zelvat"_s, u"zelvat"_s, u"A host for the two-process tests"_s};
    return MainWindow::Main(argc, argv, host, &Build);
}
