// The host's tournament list at a home game's size and at a thousand, each beside the list of one: opening
// it (at start-up and back from the editor, both reload the stored list), copying and deleting a
// tournament from it, and one save of the list. Runs the real host window on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>

#include "editing/widgets/TournamentSelectionPanel.h"
#include "layouts/widgets/HostLayout.h"
#include "layouts/widgets/MainWindow.h"
#include "model/LocalTournamentManager.h"
#include "model/Tournament.h"
#include "model/XmlSerializer.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/Store.h"
#include "ui/widgets/GameController.h"
#include "ui/widgets/MessagePanel.h"
#include "ui/widgets/TournamentSelectionElement.h"
#include "ui/widgets/UIController.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
ManualFrameDriver* frames = nullptr;

void Settle() {
    frames->Step(0.02F);
    QCoreApplication::processEvents();
}

// Stores `count` default tournaments, each named apart, as the list the next opening reads.
void StoreTournaments(int count) {
    TournamentList list;
    for (int index = 0; index < count; ++index) {
        auto tournament = std::make_shared<Tournament>(Tournament::CreateDefault());
        tournament->Name = u"Tuesday game %1"_s.arg(index + 1);
        list.append(tournament);
    }
    Store::SetString(u"zelvat_tournaments"_s, XmlSerializer::SerializeToXml(list));
    if (!Store::Save().Succeeded())
        qFatal("the list could not be stored");
}

void OpenTheList() {
    UIController* panels = UIController::Instance();
    panels->ClosePanel(TournamentSelectionPanel::Name);
    panels->OpenPanel(TournamentSelectionPanel::Name);
    Settle();
}

LocalTournamentManager& Tournaments() {
    return *static_cast<LocalTournamentManager*>(TournamentManager::Instance());
}

// Clicks the row of the tournament at `index` in store order (from the end when negative).
void Select(int index) {
    const qint32 count = Tournaments().NbTournaments();
    const QString id = Tournaments().GetTournament(index < 0 ? count + index : index)->Id.value_or(QString());
    auto* list = Runtime::FindObjectOfType<TournamentSelectionPanel>();
    for (TournamentSelectionElement* row : list->findChildren<TournamentSelectionElement*>()) {
        if (row->TournamentId() == id) {
            row->Toggle()->click();
            return;
        }
    }
    qFatal("no row shows the tournament");
}

// The list of `count` on screen, and nothing left over from an earlier benchmark's rows.
void ShowTheList(int count) {
    StoreTournaments(count);
    OpenTheList();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

// Back from the editor or the settings: the list is read from the store and shown again.
static void ListShowsAgain(benchmark::State& state) {
    ShowTheList(static_cast<int>(state.range(0)));
    for (auto _ : state)
        OpenTheList();
    state.counters["rows"] = Tournaments().NbTournaments();
}
BENCHMARK(ListShowsAgain)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each copy makes the list one longer: a few more than the thousand by the end.
static void ListCopiesTheSelected(benchmark::State& state) {
    ShowTheList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Select(0);
        state.ResumeTiming();
        Runtime::FindObjectOfType<TournamentSelectionPanel>()->OnCopySelectedClicked();
        Settle();
    }
}
BENCHMARK(ListCopiesTheSelected)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the moment the question is answered; each delete makes the list one shorter.
static void ListDeletesTheSelected(benchmark::State& state) {
    ShowTheList(static_cast<int>(state.range(0)) + 100);
    for (auto _ : state) {
        state.PauseTiming();
        Select(-1);
        Runtime::FindObjectOfType<TournamentSelectionPanel>()->OnDeleteSelectedClicked();
        Settle();
        state.ResumeTiming();
        Runtime::FindObjectOfType<MessagePanel>()->OnYesClicked();
        Settle();
    }
}
BENCHMARK(ListDeletesTheSelected)
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(50);

static void ListSavesItsTournaments(benchmark::State& state) {
    ShowTheList(static_cast<int>(state.range(0)));
    qint64 generation = 0;
    for (auto _ : state) {
        // A changed list each time, as the editor's save brings: an unchanged value is not written.
        Tournaments().GetTournament(0)->Name = u"Renamed %1"_s.arg(++generation);
        if (!Tournaments().SaveTournaments().Succeeded())
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(ListSavesItsTournaments)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir data;
    qputenv("ZELVAT_DATA_DIR", data.path().toUtf8());
    qputenv("ZELVAT_STORE_FILE", data.filePath(u"zelvat.db"_s).toUtf8());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    ManualFrameDriver driver;
    frames = &driver;
    MainWindow* window = HostLayout::Build();
    window->show();
    Runtime::WakeAll();
    GameController::Main();
    Settle();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete window;
    return 0;
}
