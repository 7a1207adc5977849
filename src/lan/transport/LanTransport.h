#pragma once

#include <QList>
#include <QtPlugin>
#include <memory>

#include "lan/transport/InterfaceAddress.h"
#include "platform/log/Debug.h"

namespace Zelvat {

class DatagramSocket;
class LanClient;
class LanServer;
struct NetworkSettings;

// The LAN module's entry. The network libraries (sockets, WebSockets, the HTTP server) are many and slow
// to load, and a host needs them only once it shares a clock, so they live in a module of their own that
// is loaded when the LAN is first used.
class LanTransport {
public:
    // Where the module's log lines go: the app's log (Debug::Write), which the module does not hold.
    using LogWriter = void (*)(LogLevel level, const QString& text);
    // Where the lines that the network causes go, by kind: the app's limited log (NetworkLog::Write).
    using LimitedLogWriter = void (*)(const char* kind, LogLevel level, const QString& text);

    virtual ~LanTransport() = default;
    virtual void SetLogWriter(LogWriter writer, LimitedLogWriter limitedWriter) = 0;
    virtual std::unique_ptr<LanServer> CreateServer(const NetworkSettings& settings) = 0;
    virtual std::unique_ptr<LanClient> CreateClient() = 0;
    virtual std::unique_ptr<DatagramSocket> CreateDatagramSocket() = 0;
    // The system's IPv4 addresses, in the order of its interfaces.
    virtual QList<InterfaceAddress> InterfaceAddresses() = 0;
};

}  // namespace Zelvat

#define ZELVAT_LAN_TRANSPORT_IID "app.zelvat.LanTransport/1"
Q_DECLARE_INTERFACE(Zelvat::LanTransport, ZELVAT_LAN_TRANSPORT_IID)
