#pragma once

#include <QString>
#include <memory>

namespace Zelvat {

class DatagramSocket;
class LanTransport;

// The LAN module, found as every module of the app is (PluginModule).
class LanTransportModule {
public:
    // The running app's transport, loaded the first time the LAN is used; null when none loads (said once
    // in the log), and then the clock is not shared and no host is found.
    static LanTransport* Transport();
    // The module looked for from an app in `applicationFolder`; null when none loads, with why in `problem`.
    static LanTransport* LoadFrom(const QString& applicationFolder, QString* problem);
    // A socket to listen for the hosts' advertisements on, which needs no module: listening from the
    // start then costs neither the module's load nor its libraries' memory.
    static std::unique_ptr<DatagramSocket> CreateListeningSocket();
};

}  // namespace Zelvat
