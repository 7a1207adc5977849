// The time from the host's publication of a running state on its bus to each viewer's handler, over
// loopback, with 1, 50, 200 and 1000 viewers: p50, p99 and max, the messages lost or out of order, the time
// the host's thread spends in one publication and the time all of them take to join; then the host's CPU
// and resident memory while 1, 200 and 1000 viewers follow a clock that publishes once a second. The host is
// the real tournament server; the viewers are processes of this program
// (--viewers), up to 5 connections each (a viewer is a device of its own: few per process keeps one
// viewer's turn from adding to another's latency), reading every message with the real reader. Run it
// inside a private network namespace:
//     scripts/in-private-network build/zelvat_lan_latency
#include <sys/resource.h>

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "core/Messages.h"
#include "core/Messenger.h"
#include "lan/host/TournamentServer.h"
#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/TournamentRuntimeMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "lan/transport/LanClient.h"
#include "lan/transport/LanTransport.h"
#include "lan/transport/LanTransportModule.h"
#include "model/LocalTournamentManager.h"
#include "platform/runtime/RealFrameDriver.h"
#include "platform/runtime/Runtime.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ConnectionsPerProcess = 5;
constexpr int States = 300;
constexpr int IntervalMilliseconds = 20;

qint64 Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The process's resident memory now, in MiB.
double ResidentMiB() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop, asleep between events as the app is, until `done` or the time is up. `done` is
// asked after every event that a signal of `wake` follows, and every millisecond.
void Wait(const std::function<bool()>& done, int milliseconds) {
    if (done())
        return;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop for the time, doing nothing of its own.
void Sleep(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// A viewer process: `connections` viewers, each recording when every running state reached its handler.
int RunViewers(int connections, int messages) {
    struct Received {
        int sequence;
        qint64 at;
    };
    std::vector<std::unique_ptr<LanClient>> clients;
    std::vector<std::vector<Received>> received(static_cast<std::size_t>(connections));
    QEventLoop loop;
    int complete = 0;
    LanTransport* transport = LanTransportModule::Transport();
    if (transport == nullptr)
        return 1;
    for (int index = 0; index < connections; ++index) {
        std::unique_ptr<LanClient> client = transport->CreateClient();
        client->onMessage = [&, index](qint16 code, const QByteArray& body) {
            if (code != ZelvatMsgType::TournamentRuntime)
                return;
            const std::optional<TournamentRuntimeMessage> message =
                NetworkMessage(code, body).ReadMessage<TournamentRuntimeMessage>();
            if (!message || !message->tournamentData.isPlaying)
                return;
            const int sequence = static_cast<int>(message->tournamentData.gameTime);
            received[static_cast<std::size_t>(index)].push_back({sequence, Now()});
            if (sequence == messages - 1 && ++complete == connections)
                loop.quit();
        };
        client->Connect(u"127.0.0.1"_s, TournamentServer::Port, 10.0);
        clients.push_back(std::move(client));
    }
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    for (std::size_t index = 0; index < received.size(); ++index) {
        for (const Received& each : received[index])
            std::printf("%zu %d %lld\n", index, each.sequence, static_cast<long long>(each.at));
    }
    std::fflush(stdout);
    return 0;
}

struct Figures {
    double p50 = 0, p99 = 0, max = 0;
    // The time the host spends in one publication, writing to every viewer.
    double sending = 0;
    long long lost = 0, outOfOrder = 0;
    // From the first viewer's start to the last one's join.
    double joining = 0;
};

class Host {
public:
    Host() {
        LocalTournamentManager::Create();
        dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance())->CreateNewTournament()->Name =
            u"Latency"_s;
        auto* server = new TournamentServer();
        server->setParent(&_root);
        Runtime::WakeAll();
        _frames.Start();
        Sleep(100);
        Messenger::AddListener(Messages::PlayerJoined, Callback<>(this, &Host::Joined));
    }
    ~Host() {
        Messenger::RemoveListener(Messages::PlayerJoined, Callback<>(this, &Host::Joined));
        _frames.Stop();
    }

    // Starts the viewers, waits for all of them, publishes the states.
    std::vector<std::unique_ptr<QProcess>> Serve(int viewers, const QString& program,
                                                 double* joining = nullptr) {
        Messenger::Broadcast(Messages::TournamentReady);
        _joined = 0;
        const qint64 start = Now();
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int left = viewers; left > 0; left -= ConnectionsPerProcess) {
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(program, {u"--viewers"_s, QString::number(std::min(left, ConnectionsPerProcess)),
                                     QString::number(States)});
            processes.push_back(std::move(process));
        }
        Wait([&] { return _joined == viewers; }, 60000);
        if (joining != nullptr)
            *joining = _joined == viewers ? static_cast<double>(Now() - start) / 1e6 : -1;
        return processes;
    }

    Figures Round(int viewers, const QString& program) {
        double joining = 0;
        std::vector<std::unique_ptr<QProcess>> processes = Serve(viewers, program, &joining);
        std::vector<qint64> sent(States);
        QEventLoop loop;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        int sequence = 0;
        qint64 sendingNanoseconds = 0;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            sent[static_cast<std::size_t>(sequence)] = Now();
            Messenger::Broadcast<RunningTournamentData>(Messages::TournamentRuntimeUpdated,
                                                        {0, static_cast<float>(sequence), true});
            sendingNanoseconds += Now() - sent[static_cast<std::size_t>(sequence)];
            if (++sequence == States) {
                tick.stop();
                loop.quit();
            }
        });
        tick.start(IntervalMilliseconds);
        loop.exec();
        std::vector<double> latencies;
        Figures figures;
        figures.joining = joining;
        figures.sending = static_cast<double>(sendingNanoseconds) / States / 1e6;
        for (const auto& process : processes) {
            Wait([&] { return process->state() == QProcess::NotRunning; }, 60000);
            std::map<int, int> last;
            std::map<int, int> count;
            for (const QByteArray& line : process->readAllStandardOutput().split('\n')) {
                const QList<QByteArray> fields = line.split(' ');
                if (fields.size() != 3)
                    continue;
                const int connection = fields[0].toInt();
                const int sequence = fields[1].toInt();
                if (count[connection]++ > 0 && sequence <= last[connection])
                    ++figures.outOfOrder;
                last[connection] = sequence;
                latencies.push_back(
                    static_cast<double>(fields[2].toLongLong() - sent[static_cast<std::size_t>(sequence)]) /
                    1e6);
            }
        }
        figures.lost = static_cast<long long>(viewers) * States - static_cast<long long>(latencies.size());
        std::sort(latencies.begin(), latencies.end());
        if (!latencies.empty()) {
            figures.p50 = latencies[latencies.size() / 2];
            figures.p99 = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
            figures.max = latencies.back();
        }
        Stop();
        return figures;
    }

    struct Following {
        // In percent of one core.
        double cpu = 0;
        double residentMiB = 0;
    };
    // The host's CPU and memory while the viewers follow a clock of one state a second.
    Following Followed(int viewers, const QString& program, int seconds) {
        std::vector<std::unique_ptr<QProcess>> processes = Serve(viewers, program);
        const double cpuBefore = CpuSeconds();
        const qint64 start = Now();
        QTimer second;
        int published = 0;
        QObject::connect(&second, &QTimer::timeout, &second, [&published] {
            Messenger::Broadcast<RunningTournamentData>(Messages::TournamentRuntimeUpdated,
                                                        {0, static_cast<float>(published++), false});
        });
        second.start(1000);
        Sleep(seconds * 1000);
        second.stop();
        const Following following{
            (CpuSeconds() - cpuBefore) / (static_cast<double>(Now() - start) / 1e9) * 100.0, ResidentMiB()};
        Stop();
        for (const auto& process : processes) {
            process->kill();
            process->waitForFinished(3000);
        }
        return following;
    }

private:
    void Joined() { ++_joined; }
    void Stop() {
        Messenger::Broadcast(Messages::TournamentEnded);
        Sleep(100);
    }

    QObject _root;
    RealFrameDriver _frames;
    int _joined = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(u"zelvat.info=false"_s);
    if (argc == 4 && QByteArray(argv[1]) == "--viewers")
        return RunViewers(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());

    // A thousand viewers: over the default connection limit and, with the host's other files, near the
    // usual limit of open files.
    qputenv("ZELVAT_CONNECTION_LIMIT", "2000");
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    // Every viewer process connects from loopback, as one address: the host's share per address is the
    // whole limit here.
    qputenv("ZELVAT_CONNECTIONS_PER_ADDRESS", "2000");
    Host host;
    std::printf(
        "LAN latency: publication of a running state on the host's bus to each viewer's handler, "
        "%d states %d ms apart\n",
        States, IntervalMilliseconds);
    std::printf("%8s %10s %10s %10s %8s %13s %16s %14s\n", "viewers", "p50 ms", "p99 ms", "max ms", "lost",
                "out of order", "host send ms", "all joined ms");
    for (int viewers : {1, 50, 200, 1000}) {
        const Figures figures = host.Round(viewers, QCoreApplication::applicationFilePath());
        std::printf("%8d %10.3f %10.3f %10.3f %8lld %13lld %16.3f %14.0f\n", viewers, figures.p50,
                    figures.p99, figures.max, figures.lost, figures.outOfOrder, figures.sending,
                    figures.joining);
        std::fflush(stdout);
    }
    for (int viewers : {1, 200, 1000}) {
        const Host::Following following = host.Followed(viewers, QCoreApplication::applicationFilePath(), 10);
        std::printf(
            "host while %d viewers follow (one state a second, frame loop running): CPU %.2f %% of a core, "
            "resident %.1f MiB\n",
            viewers, following.cpu, following.residentMiB);
        std::fflush(stdout);
    }
    return 0;
}
