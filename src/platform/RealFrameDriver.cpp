#include "platform/RealFrameDriver.h"

#include <QAbstractEventDispatcher>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Runtime.h"

namespace Zelvat {

namespace {
// The shortest time between two frames: the frame rate of a component that needs every frame.
constexpr qint64 FrameIntervalNanoseconds = 16'000'000;
// A far deadline is reached in steps, so the timer's interval never overflows.
constexpr double LongestSleepSeconds = 3600.0;
constexpr qint64 NanosecondsPerMillisecond = 1'000'000;

qint64 ToNanoseconds(double seconds) {
    return static_cast<qint64>(std::ceil(seconds * 1e9));
}
}  // namespace

RealFrameDriver::RealFrameDriver(QObject* parent) : QObject(parent) {
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &RealFrameDriver::Tick);
}

RealFrameDriver::~RealFrameDriver() {
    Stop();
}

void RealFrameDriver::Start() {
    _clock.start();
    _lastFrameNanoseconds = 0;
    _dueNanoseconds = -1;
    Runtime::SetSecondsSinceFrame(
        [this] { return static_cast<double>(_clock.nsecsElapsed() - _lastFrameNanoseconds) / 1e9; });
    // Before every wait of the event loop: whatever ran since (a frame, a click, a network message) may
    // have changed when the next frame is needed.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
        _beforeWaiting =
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &RealFrameDriver::Schedule);
    Schedule();
}

void RealFrameDriver::Stop() {
    disconnect(_beforeWaiting);
    _timer.stop();
    _dueNanoseconds = -1;
    Runtime::SetSecondsSinceFrame({});
}

void RealFrameDriver::Tick() {
    const qint64 now = _clock.nsecsElapsed();
    const float deltaTime = static_cast<float>(static_cast<double>(now - _lastFrameNanoseconds) / 1e9);
    _lastFrameNanoseconds = now;
    _dueNanoseconds = -1;
    Runtime::Frame(deltaTime);
    Schedule();
}

void RealFrameDriver::Schedule() {
    const double need = Runtime::SecondsUntilNextFrameNeeded();
    if (!(need < std::numeric_limits<double>::infinity())) {
        _timer.stop();
        _dueNanoseconds = -1;
        return;
    }
    const double wait = std::clamp(need, 0.0, LongestSleepSeconds);
    const qint64 due = _lastFrameNanoseconds + std::max(ToNanoseconds(wait), FrameIntervalNanoseconds);
    if (_timer.isActive() && due == _dueNanoseconds)
        return;
    _dueNanoseconds = due;
    // Rounded up to the millisecond, so the frame never comes before the moment it is needed for.
    const qint64 left = std::max<qint64>(due - _clock.nsecsElapsed(), 0);
    _timer.start(static_cast<int>((left + NanosecondsPerMillisecond - 1) / NanosecondsPerMillisecond));
}

}  // namespace Zelvat
