#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include "platform/runtime/FrameClock.h"

namespace Zelvat {

// Drives the frame loop from the event loop, and only when a frame is needed. Whenever the event loop is
// about to wait, the driver asks the runtime when the next frame is needed and sets its one timer to that
// moment, no sooner than a frame interval after the last frame; when nothing needs a frame it sets none
// and the app sleeps until input or a change.
//
// The frame time is read from the monotonic clock, so game time never depends on how regularly frames
// come: a frame that ends a wait for a deadline (the clock's next whole second) carries the whole time
// since the last frame. Only the time slept while nothing needed a frame at all is left out of the frame
// times: nothing was counting it, and the next frame then follows the click or key that ended the sleep
// as closely as it followed the last frame with a ticking loop. Input that comes while a frame is due
// later (the clock playing) is preceded by a frame when the last one is older than a frame interval.
class RealFrameDriver : public QObject, public FrameClock {
    Q_OBJECT
public:
    explicit RealFrameDriver(QObject* parent = nullptr);
    ~RealFrameDriver() override;
    RealFrameDriver(const RealFrameDriver&) = delete;
    RealFrameDriver& operator=(const RealFrameDriver&) = delete;

    void Start();
    void Stop();
    bool IsSleeping() const { return !_timer.isActive(); }

    double SecondsSinceFrame() const override;
    void BeforeInput() override;

private:
    void Tick();
    void Schedule();
    // The monotonic clock less the time slept with nothing needing a frame; it stands still while so.
    qint64 FrameTimeNow() const;
    QTimer _timer;
    QElapsedTimer _clock;
    QMetaObject::Connection _beforeWaiting;
    // On the frame clock.
    qint64 _lastFrameNanoseconds = 0;
    // When the timer is set to fire, on the frame clock; -1 while it sleeps.
    qint64 _dueNanoseconds = -1;
    qint64 _skippedNanoseconds = 0;
    bool _inFrame = false;
    // On the monotonic clock, since when nothing has needed a frame; -1 while something does.
    qint64 _asleepSinceNanoseconds = -1;
};

}  // namespace Zelvat
