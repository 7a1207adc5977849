// What the host's once-a-second send costs with its viewers connected: the running state to every
// WebSocket client, each speaking the viewers' binary protocol as the browser view does, until all of
// them have it (the clients' own reading, in the same process, is counted too). The page adds exactly
// this: one more send per connected page.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QWebSocket>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "lan/host/TournamentServer.h"
#include "model/RunningTournamentData.h"

namespace {

struct Viewers {
    explicit Viewers(int count) {
        // Every client connects from loopback, as one address: its share is the whole limit here.
        qputenv("ZELVAT_CONNECTIONS_PER_ADDRESS", "256");
        server.SetNetworkPort(0);
        if (!server.StartServer()) {
            std::fputs("The benchmark's server cannot listen on loopback\n", stderr);
            std::abort();
        }
        const QUrl url(QStringLiteral("ws://127.0.0.1:%1/").arg(server.ServerPort()));
        for (int i = 0; i < count; ++i) {
            auto& client = clients.emplace_back(std::make_unique<QWebSocket>());
            QObject::connect(client.get(), &QWebSocket::binaryMessageReceived, client.get(),
                             [this](const QByteArray&) { ++received; });
            client->open(url);
        }
        while (server.ConnectionCount() < count || !AllConnected())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        // Each new viewer's greeting (the tournament and the running state) goes to it alone: let those
        // arrive before the count starts.
        QDeadlineTimer settled(500);
        while (!settled.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        received = 0;
    }

    bool AllConnected() const {
        for (const auto& client : clients) {
            if (client->state() != QAbstractSocket::ConnectedState)
                return false;
        }
        return true;
    }

    void Flush(long long expected) {
        while (received < expected)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }

    Zelvat::TournamentServer server;
    std::vector<std::unique_ptr<QWebSocket>> clients;
    long long received = 0;
};

}  // namespace

static void RunningStateToBrowserProtocolViewers(benchmark::State& state) {
    Viewers viewers(static_cast<int>(state.range(0)));
    Zelvat::RunningTournamentData data{3, 1234.0F, true};
    for (auto _ : state) {
        const long long expected = viewers.received + state.range(0);
        viewers.server.BroadcastTime(data);
        viewers.Flush(expected);
        data.gameTime += 1.0F;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RunningStateToBrowserProtocolViewers)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
