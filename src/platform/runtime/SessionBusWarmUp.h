#pragma once

#include <QString>
#include <thread>

namespace Zelvat {

// Qt's accessibility bridge connects to the session bus when the first window is shown, and the main
// thread waits for the connection there (without a bus address, for the bus library's attempt to launch
// a bus). Connecting on a worker while the window is built takes that wait off the first picture; the
// bridge then finds the connection made. Held for as long as the application object lives.
class SessionBusWarmUp {
public:
    // Starts the worker on a platform whose accessibility bridge uses the session bus; else does nothing.
    SessionBusWarmUp();
    // Waits for the worker, which must not outlive the application object.
    ~SessionBusWarmUp();
    SessionBusWarmUp(const SessionBusWarmUp&) = delete;
    SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

    bool IsConnecting() const { return _worker.joinable(); }

    // The platforms (by Qt's plugin name) whose windows bring up the accessibility bridge.
    static bool BridgeConnectsOn(const QString& platformName);

private:
    std::thread _worker;
};

}  // namespace Zelvat
