#pragma once

namespace Zelvat {

// A termination request from outside (SIGTERM from a service manager or `kill`, SIGINT from Ctrl+C, SIGHUP
// from a closed terminal) ends the event loop as quitting does, so that what the app does on quitting (the
// clock pauses and saves) runs instead of the process dying on the spot. The signal handler only writes a
// byte to a socket; the quit itself happens on the main thread. Nothing on systems without these signals.
class QuitSignals {
public:
    static void Install();
};

}  // namespace Zelvat
