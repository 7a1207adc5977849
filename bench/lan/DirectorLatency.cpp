// The director's remote on loopback: the time from a press (a signed command sent on the remote's
// channel) to the host's clock changing, and to a viewer app's connection receiving the new running
// state; p50 and p99 over 200 presses of start/pause. The host is the real tournament server and clock
// engine; the remote and the viewer are sockets of this process, so the figures include one turn of the
// event loop that all three share. Prints the rows of the bench table (CSV: figure,value,baseline,goal).
// Run it inside a private network namespace:
//     scripts/in-private-network build/zelvat_director_latency
#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "clock/TournamentClock.h"
#include "core/Messages.h"
#include "core/Messenger.h"
#include "lan/host/DirectorChannel.h"
#include "lan/host/TournamentServer.h"
#include "lan/protocol/DirectorMessage.h"
#include "model/LocalTournamentManager.h"
#include "model/Tournament.h"
#include "platform/runtime/Runtime.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int Presses = 200;

qint64 Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs the event loop until `done` or the time is up.
bool Wait(const std::function<bool()>& done, int milliseconds) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(0);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values.at(index);
}

class Bench {
public:
    Bench() : _remote(u"http://127.0.0.1:4567"_s) {
        LocalTournamentManager::Create();
        dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance())->CreateNewTournament()->Name =
            u"Remote"_s;
        _server = new TournamentServer();
        _server->setParent(&_root);
        Runtime::WakeAll();
        Messenger::AddListener(Messages::PlayerJoined, Callback<>(this, &Bench::Joined));
        _clock.Open();
        QObject::connect(
            _server->Director(), &DirectorChannel::pairingAsked, &_root,
            [this](quint64 connection) { _server->Director()->AnswerPairing(connection, true); });
        // What the clock panel does with a command: the engine acts and publishes its new state.
        QObject::connect(_server->Director(), &DirectorChannel::commandAccepted, &_root, [this] {
            _clock.StartOrPause();
            _hostAt = Now();
        });
        QObject::connect(&_viewer, &QWebSocket::binaryMessageReceived, &_root,
                         [this](const QByteArray& message) {
                             if (message.size() > 2 && message.at(0) == 49 && message.at(1) == 0) {
                                 _viewerPlaying = message.back() != 0;
                                 _viewerAt = Now();
                             }
                         });
        QObject::connect(&_remote, &QWebSocket::binaryMessageReceived, &_root,
                         [this](const QByteArray& message) {
                             if (const auto decoded = DirectorMessage::Decode(message);
                                 decoded && decoded->code == DirectorMessage::Paired)
                                 _paired = decoded->body;
                         });
    }

    ~Bench() { Messenger::RemoveListener(Messages::PlayerJoined, Callback<>(this, &Bench::Joined)); }

    bool Connect() {
        _viewer.open(QUrl(u"ws://127.0.0.1:4567/"_s));
        _remote.open(QUrl(u"ws://127.0.0.1:4567/director"_s));
        if (!Wait([this] { return _viewer.isValid() && _remote.isValid() && _viewerPlaying.has_value(); },
                  5000))
            return false;
        const DirectorChannel::Code code = _server->Director()->NewCode();
        _remote.sendBinaryMessage(
            DirectorMessage{DirectorMessage::Pair, {{u"token"_s, code.token}}}.Encode());
        return Wait([this] { return !_paired.isEmpty(); }, 5000);
    }

    void Press(std::vector<double>& toHost, std::vector<double>& toViewer) {
        const QString device = _paired.value(u"device"_s).toString();
        const QString session = _paired.value(u"session"_s).toString();
        const QByteArray key = QByteArray::fromBase64(_paired.value(u"key"_s).toString().toLatin1(),
                                                      QByteArray::Base64UrlEncoding);
        const bool playing = *_viewerPlaying;
        ++_sequence;
        const QJsonObject command{{u"device"_s, device},
                                  {u"sequence"_s, static_cast<double>(_sequence)},
                                  {u"command"_s, u"startPause"_s},
                                  {u"mac"_s, QString::fromLatin1(DirectorChannel::Mac(
                                                 key, device, session, _sequence, u"startPause"_s))}};
        const qint64 pressed = Now();
        _remote.sendBinaryMessage(DirectorMessage{DirectorMessage::Command, command}.Encode());
        _remote.flush();
        if (!Wait([&] { return _viewerPlaying != playing; }, 2000))
            return;
        toHost.push_back(static_cast<double>(_hostAt - pressed) / 1e6);
        toViewer.push_back(static_cast<double>(_viewerAt - pressed) / 1e6);
        // Presses a director makes, well under the channel's rate limit.
        Wait([] { return false; }, 60);
    }

private:
    void Joined() { _clock.BroadcastTime(); }

    QObject _root;
    TournamentServer* _server = nullptr;
    TournamentClock _clock;
    QWebSocket _viewer;
    QWebSocket _remote;
    QJsonObject _paired;
    std::optional<bool> _viewerPlaying;
    qint64 _hostAt = 0;
    qint64 _viewerAt = 0;
    qint64 _sequence = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir data;
    qputenv("ZELVAT_DATA_DIR", data.path().toUtf8());
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(u"zelvat=false"_s);
    Bench bench;
    if (!bench.Connect()) {
        std::fprintf(stderr, "director-latency: the remote could not pair\n");
        return 1;
    }
    std::vector<double> toHost;
    std::vector<double> toViewer;
    for (int press = 0; press < Presses; ++press)
        bench.Press(toHost, toViewer);
    if (toHost.size() != Presses) {
        std::fprintf(stderr, "director-latency: %zu of %d presses reached the viewer\n", toHost.size(),
                     Presses);
        return 1;
    }
    // QString::number keeps the decimal point whatever the locale: the table reads the rows as CSV.
    const auto row = [](const char* figure, double value, const char* goal) {
        std::fputs(
            u"\"Director's remote: %1 (ms)\",%2,,%3\n"_s
                .arg(QString::fromLatin1(figure), QString::number(value, 'f', 3), QString::fromLatin1(goal))
                .toUtf8()
                .constData(),
            stdout);
    };
    row("press to the host's clock, p50", Percentile(toHost, 0.5), "");
    row("press to the host's clock, p99", Percentile(toHost, 0.99), "< 20");
    row("press to a viewer, p50", Percentile(toViewer, 0.5), "");
    row("press to a viewer, p99", Percentile(toViewer, 0.99), "< 50");
    return 0;
}
