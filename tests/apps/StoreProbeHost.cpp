// The host as main() starts it (command line, worker-opened store, the real layout and frames), with a probe
// that reports what the user meets, for the store-damage sweep (store-damage-sweep). ZELVAT_PROBE says
// what it does, one JSON line each on the standard output, then quits:
//   make    stores ZELVAT_PROBE_COUNT tournaments named "<ZELVAT_PROBE_NAME> <n>"
//   open    the first screen: {"listed": n, "told": text}
//   save    past what the first screen tells, New, "Fresh", Save: {"saved": text}
//   list    the list the next start shows: {"listed": n, "names": [...]}
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <cstdio>

#include "editing/widgets/TournamentEditPanel.h"
#include "editing/widgets/TournamentSelectionPanel.h"
#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "model/LocalTournamentManager.h"
#include "ui/MessagePanelParams.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/PassingNotice.h"
#include "ui/widgets/UIController.h"
#include "ui/widgets/UIDialog.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int ProbeDelayMs = 300;

void Report(const QJsonObject& line) {
    std::fputs((QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n').constData(), stdout);
    std::fflush(stdout);
}

template <class Panel>
Panel* Landscape(const MainWindow& window) {
    return window.PanelsParent(Orientation::Landscape)->findChild<Panel*>(Panel::Name);
}

QString Shown(const MainWindow& window) {
    const UIController& ui = *window.Controller();
    if (!ui.IsOpen(MessagePanel::Name))
        return {};
    const auto* message = dynamic_cast<MessagePanelParams*>(ui.ActivePanels().last()->Params().get());
    return message != nullptr ? message->Message : QString();
}

// A save that worked says so in passing, a failure in a message.
QString ToldAfterSave(const MainWindow& window) {
    const QString message = Shown(window);
    const auto* notice = window.findChild<PassingNotice*>();
    if (!message.isEmpty() || notice == nullptr || !notice->isVisible())
        return message;
    return notice->text();
}

void DismissAll(const MainWindow& window) {
    for (int i = 0; i < 10 && !Shown(window).isEmpty(); ++i)
        Landscape<MessagePanel>(window)->OnOkClicked();
}

LocalTournamentManager& Tournaments() {
    return *dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance());
}

void Probe(MainWindow* window) {
    const QString mode = qEnvironmentVariable("ZELVAT_PROBE");
    if (mode == u"make"_s) {
        const int count = qEnvironmentVariableIntValue("ZELVAT_PROBE_COUNT");
        for (int i = 1; i <= count; ++i)
            Tournaments().CreateNewTournament()->Name =
                qEnvironmentVariable("ZELVAT_PROBE_NAME") + u' ' + QString::number(i);
        Report({{u"made"_s, Tournaments().SaveTournaments().Succeeded()}});
    } else if (mode == u"open"_s) {
        Report({{u"listed"_s, Tournaments().NbTournaments()}, {u"told"_s, Shown(*window)}});
    } else if (mode == u"save"_s) {
        DismissAll(*window);
        Landscape<TournamentSelectionPanel>(*window)->OnCreateNewTournamentClicked();
        Tournaments().CurrentTournament()->Name = u"Fresh"_s;
        Landscape<TournamentEditPanel>(*window)->OnSaveTournamentClicked();
        Report({{u"saved"_s, ToldAfterSave(*window)}});
        DismissAll(*window);
    } else {
        QJsonArray names;
        for (qint32 i = 0; i < Tournaments().NbTournaments(); ++i)
            names.append(Tournaments().GetTournament(i)->Name.value_or(QString()));
        Report(
            {{u"listed"_s, Tournaments().NbTournaments()}, {u"names"_s, names}, {u"told"_s, Shown(*window)}});
    }
    QCoreApplication::quit();
}

MainWindow* BuildProbed() {
    MainWindow* window = HostLayout::Build();
    QTimer::singleShot(ProbeDelayMs, window, [window] { Probe(window); });
    return window;
}
}  // namespace

int main(int argc, char** argv) {
    const MainWindow::Identity host{u"Zelvat"_s, u"zelvat"_s,
                                    u"The host, probed for the store-damage sweep."_s, true};
    return MainWindow::Main(argc, argv, host, &BuildProbed);
}
