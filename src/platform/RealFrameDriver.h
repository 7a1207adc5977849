#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace Zelvat {

// Drives the frame loop from the event loop: a precise timer asks for frames, and the frame time is read
// from the monotonic clock, so game time never depends on how regularly the timer ticks.
class RealFrameDriver : public QObject {
    Q_OBJECT
public:
    explicit RealFrameDriver(QObject* parent = nullptr);
    void Start();
    void Stop();

private:
    void Tick();
    QTimer _timer;
    QElapsedTimer _clock;
    qint64 _lastFrameNanoseconds = 0;
};

}  // namespace Zelvat
