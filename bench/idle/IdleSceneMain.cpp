// One scene of the apps held still, for measuring what it costs to sit there: `zelvat_idle_scene <scene>`
// with the scene one of
//   bare-60hz    an empty Qt window (as zelvat_bare_window) with an empty 16 ms timer: what every frame loop
//                cost before it slept
//   editor       the host, moved from its list into the editor of a new tournament
//   stand-in     the host on a new tournament's clock engine, playing, its time in a big label that changes
//                each whole second: the clock without its panel
//   follow       the viewer, following the first host it hears of
//   seed NAME [COUNT]
//                no window: stores a new default tournament named NAME in the data folder, for the host
//                to open on its clock; with COUNT, that many (NAME 1 to NAME COUNT)
#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "StandInClock.h"
#include "core/CommandLine.h"
#include "editing/widgets/TournamentEditPanel.h"
#include "editing/widgets/TournamentSelectionPanel.h"
#include "lan/viewer/TournamentClient.h"
#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "layouts/widgets/ViewerLayout.h"
#include "model/LocalTournamentManager.h"
#include "model/Tournament.h"
#include "platform/runtime/Runtime.h"
#include "ui/widgets/UIController.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
int RunBareWindowWithTimer() {
    QWidget window;
    window.resize(MainWindow::DefaultSize(Orientation::Landscape));
    window.show();
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, &window, [] {});
    ticks.start(16);
    return QApplication::exec();
}

int SeedTournaments(const QString& name, int count) {
    LocalTournamentManager::Create();
    auto* manager = static_cast<LocalTournamentManager*>(TournamentManager::Instance());
    manager->LoadTournaments();
    for (int index = 1; index <= count; ++index)
        manager->CreateNewTournament()->Name = count == 1 ? name : u"%1 %2"_s.arg(name).arg(index);
    if (manager->SaveTournaments().Succeeded())
        return 0;
    QTextStream(stderr) << "zelvat_idle_scene: the tournament could not be stored\n";
    return 1;
}

MainWindow* HostWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget))
            return window;
    }
    return nullptr;
}

// Runs once the host's start-up frames have passed, as a user's first click would; a scene that cannot
// be set ends the app, so that nothing else is measured in its place.
void AfterStartUp(std::function<bool()> step) {
    QTimer::singleShot(500, qApp, [step = std::move(step)] {
        if (step())
            return;
        QTextStream(stderr) << "zelvat_idle_scene: the scene could not be set\n";
        QCoreApplication::exit(1);
    });
}

bool OpenTheEditor() {
    auto* list = Runtime::FindObjectOfType<TournamentSelectionPanel>();
    if (list == nullptr)
        return false;
    list->OnCreateNewTournamentClicked();
    return UIController::Instance()->IsOpen(TournamentEditPanel::Name);
}

bool ShowStandInClock() {
    MainWindow* window = HostWindow();
    auto* manager = dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
    if (window == nullptr || manager == nullptr)
        return false;
    manager->CreateNewTournament();
    // As big as a clock's time left in the level, over the middle of the window.
    auto* clock = new StandInClock(window);
    QRect area(QPoint(0, 0), clock->sizeHint());
    area.moveCenter(window->rect().center());
    clock->setGeometry(area);
    clock->show();
    clock->raise();
    return true;
}
// Asks twice a second until a host has been heard of, as a user picking the first row would; the asking
// stops with the connection, long before anything is measured.
void FollowTheFirstHost() {
    constexpr int AskingMs = 250;
    constexpr int GivingUpMs = 20000;
    auto* asking = new QTimer(qApp);
    QObject::connect(asking, &QTimer::timeout, qApp, [asking] {
        TournamentClient* client = TournamentClient::Instance();
        if (client == nullptr || client->NbTournaments() == 0)
            return;
        asking->stop();
        client->Connect(client->GetTournamentId(0));
    });
    asking->start(AskingMs);
    QTimer::singleShot(GivingUpMs, qApp, [asking] {
        if (!asking->isActive())
            return;
        QTextStream(stderr) << "zelvat_idle_scene: no host was heard of\n";
        QCoreApplication::exit(1);
    });
}
}  // namespace

int main(int argc, char** argv) {
    const QStringList arguments = CommandLine::Arguments(argc, argv);
    const QString scene = arguments.size() > 1 ? arguments.at(1) : QString();
    // The host's command line without the scene.
    const CommandLine commandLine = CommandLine::Parse({arguments.first()}, QString());
    QApplication application(argc, argv);
    if (scene == u"seed"_s && arguments.size() > 2)
        return SeedTournaments(arguments.at(2),
                               arguments.size() > 3 ? std::max(arguments.at(3).toInt(), 1) : 1);
    if (scene == u"bare-60hz"_s)
        return RunBareWindowWithTimer();
    if (scene == u"follow"_s) {
        FollowTheFirstHost();
        return MainWindow::Run(application, commandLine, &ViewerLayout::Build);
    }
    if (scene == u"editor"_s)
        AfterStartUp(OpenTheEditor);
    else if (scene == u"stand-in"_s)
        AfterStartUp(ShowStandInClock);
    else {
        QTextStream(stderr)
            << "usage: zelvat_idle_scene bare-60hz|editor|follow|stand-in|seed NAME [COUNT]\n";
        return 2;
    }
    return MainWindow::Run(application, commandLine, &HostLayout::Build);
}
