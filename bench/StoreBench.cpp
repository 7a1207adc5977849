// What a save of a home game's tournament list costs on this disk (one transaction, synced in full), and
// opening the store at start-up, which checks the whole file before reading it: on a home game's store and
// on one of tournaments at the limits (RecordLimits), where the full check is compared with the quick one
// that missed index damage.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "model/RecordLimits.h"
#include "model/Tournament.h"
#include "model/XmlSerializer.h"
#include "platform/store/DataFolder.h"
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

// The largest tournament the app accepts: the longest name, the most levels and paid places.
std::shared_ptr<Zelvat::Tournament> AtTheLimits() {
    auto tournament = std::make_shared<Zelvat::Tournament>(Zelvat::Tournament::CreateDefault());
    tournament->Name = QString(Zelvat::RecordLimits::MaxNameLength, u'N');
    QList<Zelvat::TournamentLevel> levels;
    for (int i = 0; i < Zelvat::RecordLimits::MaxLevels; ++i)
        levels.append({100000 + i, 200000 + i, 20000 + i, 20, i % 4 == 3 ? 10 : 0});
    tournament->Levels = levels;
    tournament->PayOutPercentages = QList<float>(Zelvat::RecordLimits::MaxPaidPlaces, 0.1F);
    return tournament;
}

QString TournamentsAtTheLimits(int count) {
    Zelvat::TournamentList list;
    for (int i = 0; i < count; ++i)
        list.append(AtTheLimits());
    return Zelvat::XmlSerializer::SerializeToXml(list);
}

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

static void OpenStoreAtTheLimits(benchmark::State& state) {
    const TemporaryStore store;
    Zelvat::Store::SetString(u"zelvat_tournaments"_s,
                             TournamentsAtTheLimits(static_cast<int>(state.range(0))));
    if (!Zelvat::Store::Save().Succeeded())
        state.SkipWithError("the save failed");
    for (auto _ : state) {
        Zelvat::Store::Reload();
        benchmark::DoNotOptimize(Zelvat::Store::HasKey(u"zelvat_tournaments"_s));
    }
    state.counters["file_bytes"] = static_cast<double>(QFileInfo(Zelvat::DataFolder::StoreFile()).size());
}
BENCHMARK(OpenStoreAtTheLimits)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The check alone, full or quick, on the same store at the limits.
static void CheckStoreAtTheLimits(benchmark::State& state, const QString& pragma) {
    const TemporaryStore store;
    Zelvat::Store::SetString(u"zelvat_tournaments"_s,
                             TournamentsAtTheLimits(static_cast<int>(state.range(0))));
    if (!Zelvat::Store::Save().Succeeded())
        state.SkipWithError("the save failed");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bench"_s);
        database.setDatabaseName(Zelvat::DataFolder::StoreFile());
        if (!database.open())
            state.SkipWithError("the store did not open");
        for (auto _ : state) {
            QSqlQuery query(database);
            if (!query.exec(pragma) || !query.next() || query.value(0).toString() != u"ok"_s)
                state.SkipWithError("the check failed");
        }
    }
    QSqlDatabase::removeDatabase(u"bench"_s);
}
BENCHMARK_CAPTURE(CheckStoreAtTheLimits, integrity_check, u"PRAGMA integrity_check(1)"_s)
    ->Arg(1)
    ->Arg(20)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(CheckStoreAtTheLimits, quick_check, u"PRAGMA quick_check"_s)
    ->Arg(1)
    ->Arg(20)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
