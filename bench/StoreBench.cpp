// What a save of a home game's tournament list costs on this disk (one transaction, synced in full), and
// opening the store at start-up, which checks the file before reading it.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "model/Tournament.h"
#include "model/XmlSerializer.h"
#include "platform/store/Store.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// A store of its own in a temporary folder for each benchmark.
class TemporaryStore {
public:
    TemporaryStore() {
        qputenv("ZELVAT_STORE_FILE", _folder.filePath(u"zelvat.db"_s).toUtf8());
        Zelvat::Store::Reload();
    }
    ~TemporaryStore() {
        Zelvat::Store::Reload();
        qunsetenv("ZELVAT_STORE_FILE");
    }

private:
    QTemporaryDir _folder;
};

QString TournamentList(int count) {
    Zelvat::TournamentList list;
    for (int i = 0; i < count; ++i)
        list.append(std::make_shared<Zelvat::Tournament>(Zelvat::Tournament::CreateDefault()));
    return Zelvat::XmlSerializer::SerializeToXml(list);
}
}  // namespace

static void SaveTournamentList(benchmark::State& state) {
    const TemporaryStore store;
    const QString list = TournamentList(static_cast<int>(state.range(0)));
    qint64 generation = 0;
    for (auto _ : state) {
        // A changed list each time, as the editor's save brings.
        Zelvat::Store::SetString(u"zelvat_tournaments"_s, list + QString::number(++generation));
        if (!Zelvat::Store::Save().Succeeded())
            state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(state.iterations() * list.size() * 2);
}
BENCHMARK(SaveTournamentList)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

static void OpenStore(benchmark::State& state) {
    const TemporaryStore store;
    Zelvat::Store::SetString(u"zelvat_tournaments"_s, TournamentList(static_cast<int>(state.range(0))));
    if (!Zelvat::Store::Save().Succeeded())
        state.SkipWithError("the save failed");
    for (auto _ : state) {
        Zelvat::Store::Reload();
        benchmark::DoNotOptimize(Zelvat::Store::HasKey(u"zelvat_tournaments"_s));
    }
}
BENCHMARK(OpenStore)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
