#include "platform/RealFrameDriver.h"

#include "platform/Runtime.h"

namespace Zelvat {

namespace {
constexpr int FrameIntervalMilliseconds = 16;
}

RealFrameDriver::RealFrameDriver(QObject* parent) : QObject(parent) {
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.setInterval(FrameIntervalMilliseconds);
    connect(&_timer, &QTimer::timeout, this, &RealFrameDriver::Tick);
}

void RealFrameDriver::Start() {
    _clock.start();
    _lastFrameNanoseconds = 0;
    _timer.start();
}

void RealFrameDriver::Stop() {
    _timer.stop();
}

void RealFrameDriver::Tick() {
    const qint64 now = _clock.nsecsElapsed();
    const float deltaTime = static_cast<float>(static_cast<double>(now - _lastFrameNanoseconds) / 1e9);
    _lastFrameNanoseconds = now;
    Runtime::Frame(deltaTime);
}

}  // namespace Zelvat
