/*
 * Carries a termination signal into the event loop over a non-blocking socket pair: the handler
 * writes to one end, and a notifier on the other has the loop call Quit.
 */
#include "platform/runtime/QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/log/Debug.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#endif

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

#ifdef Q_OS_UNIX
namespace {
int requests[2] = {-1, -1};

void OnSignal(int /*signal*/) {
    const char byte = 1;
    // Only an async-signal-safe write here; a full socket means a quit is already on its way.
    (void)!::write(requests[1], &byte, 1);
}

void Quit() {
    char byte = 0;
    // Signals that piled up make one quit; once the socket is empty the non-blocking read returns
    // -1, which ends the loop.
    while (::read(requests[0], &byte, 1) > 0) {
    }
    QCoreApplication::quit();
}
}  // namespace

void QuitSignals::Install() {
    if (requests[0] >= 0 || QCoreApplication::instance() == nullptr)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, requests) != 0) {
        Debug::LogWarning(u"No socket for termination signals: a signal ends the app without saving"_s);
        return;
    }
    auto* notifier = new QSocketNotifier(requests[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(), &Quit);
    // The handlers go in last, because OnSignal writes to requests[1], which must be open by then.
    struct sigaction action = {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are restarted where possible instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}
#else
void QuitSignals::Install() {}
#endif

}  // namespace Zelvat
