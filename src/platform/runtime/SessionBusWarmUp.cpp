#include "platform/runtime/SessionBusWarmUp.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <system_error>

#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

SessionBusWarmUp::SessionBusWarmUp() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr ||
        !BridgeConnectsOn(QGuiApplication::platformName()))
        return;
    try {
        _worker = std::thread([] { QDBusConnection::sessionBus(); });
    } catch (const std::system_error& error) {
        // No thread to be had: the bridge connects when the window is shown, as it would without this.
        Debug::LogWarning(u"The session bus is connected without a worker: "_s +
                          QString::fromLocal8Bit(error.what()));
    }
}

SessionBusWarmUp::~SessionBusWarmUp() {
    if (_worker.joinable())
        _worker.join();
}

bool SessionBusWarmUp::BridgeConnectsOn(const QString& platformName) {
    return platformName == u"xcb"_s || platformName.startsWith(u"wayland"_s);
}

}  // namespace Zelvat
