#include "platform/runtime/RealFrameDriver.h"

#include <QAbstractEventDispatcher>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Runtime.h"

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
    _skippedNanoseconds = 0;
    _asleepSinceNanoseconds = -1;
    Runtime::SetFrameClock(this);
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
    Runtime::SetFrameClock(nullptr);
}

double RealFrameDriver::SecondsSinceFrame() const {
    return static_cast<double>(FrameTimeNow() - _lastFrameNanoseconds) / 1e9;
}

void RealFrameDriver::BeforeInput() {
    // Asleep with nothing needing a frame, no one counts the time; within a frame, the frame goes on.
    if (_inFrame || !_timer.isActive() || FrameTimeNow() - _lastFrameNanoseconds < FrameIntervalNanoseconds)
        return;
    Tick();
}

qint64 RealFrameDriver::FrameTimeNow() const {
    const qint64 now = _asleepSinceNanoseconds >= 0 ? _asleepSinceNanoseconds : _clock.nsecsElapsed();
    return now - _skippedNanoseconds;
}

void RealFrameDriver::Tick() {
    const qint64 now = FrameTimeNow();
    const float deltaTime = static_cast<float>(static_cast<double>(now - _lastFrameNanoseconds) / 1e9);
    _lastFrameNanoseconds = now;
    _dueNanoseconds = -1;
    _timer.stop();
    _inFrame = true;
    Runtime::Frame(deltaTime);
    _inFrame = false;
    Schedule();
}

void RealFrameDriver::Schedule() {
    const double need = Runtime::SecondsUntilNextFrameNeeded();
    if (!(need < std::numeric_limits<double>::infinity())) {
        _timer.stop();
        _dueNanoseconds = -1;
        if (_asleepSinceNanoseconds < 0)
            _asleepSinceNanoseconds = _clock.nsecsElapsed();
        return;
    }
    // Nothing measured time while the loop slept with no frame needed: that time belongs to no frame, so
    // a clock started by the click that ends the sleep counts from the click, not from the last frame.
    if (_asleepSinceNanoseconds >= 0) {
        _skippedNanoseconds += _clock.nsecsElapsed() - _asleepSinceNanoseconds;
        _asleepSinceNanoseconds = -1;
    }
    const double wait = std::clamp(need, 0.0, LongestSleepSeconds);
    const qint64 due = _lastFrameNanoseconds + std::max(ToNanoseconds(wait), FrameIntervalNanoseconds);
    if (_timer.isActive() && due == _dueNanoseconds)
        return;
    _dueNanoseconds = due;
    // Rounded up to the millisecond, so the frame never comes before the moment it is needed for.
    const qint64 left = std::max<qint64>(due - FrameTimeNow(), 0);
    _timer.start(static_cast<int>((left + NanosecondsPerMillisecond - 1) / NanosecondsPerMillisecond));
}

}  // namespace Zelvat
