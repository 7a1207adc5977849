#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

namespace Zelvat {

// Drives the frame loop from the event loop, and only when a frame is needed. Whenever the event loop is
// about to wait, the driver asks the runtime when the next frame is needed and sets its one timer to that
// moment, no sooner than a frame interval after the last frame; when nothing needs a frame it sets none
// and the app sleeps until input or a change. The frame time is read from the monotonic clock, so the
// first frame after a sleep carries the whole time slept and game time never depends on how regularly
// frames come.
class RealFrameDriver : public QObject {
    Q_OBJECT
public:
    explicit RealFrameDriver(QObject* parent = nullptr);
    ~RealFrameDriver() override;
    RealFrameDriver(const RealFrameDriver&) = delete;
    RealFrameDriver& operator=(const RealFrameDriver&) = delete;

    void Start();
    void Stop();
    bool IsSleeping() const { return !_timer.isActive(); }

private:
    void Tick();
    void Schedule();
    QTimer _timer;
    QElapsedTimer _clock;
    QMetaObject::Connection _beforeWaiting;
    qint64 _lastFrameNanoseconds = 0;
    // When the timer is set to fire, on the driver's clock; -1 while it sleeps.
    qint64 _dueNanoseconds = -1;
};

}  // namespace Zelvat
