/*
 * Gets the LAN transport out of its plugin module and joins its log output to the app's. Both ways
 * of loading use the same hook, which gives the transport two writers: Debug for plain lines and
 * NetworkLog for lines limited by kind. The listening socket is made here directly, without
 * loading the module.
 */
#include "lan/transport/LanTransportModule.h"

#include "lan/transport/LanTransport.h"
#include "lan/transport/NetworkLog.h"
#include "lan/transport/PosixDatagramSocket.h"
#include "platform/log/Debug.h"
#include "platform/runtime/PluginModule.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
const QString ModuleName = u"zelvat_lan"_s;

void WriteToOurLog(LanTransport* transport) {
    transport->SetLogWriter(&Debug::Write, &NetworkLog::Write);
}
}  // namespace

LanTransport* LanTransportModule::LoadFrom(const QString& applicationFolder, QString* problem) {
    LanTransport* transport = PluginModule::LoadFrom<LanTransport>(ModuleName, applicationFolder, problem);
    if (transport != nullptr)
        WriteToOurLog(transport);
    return transport;
}

std::unique_ptr<DatagramSocket> LanTransportModule::CreateListeningSocket() {
    return std::make_unique<PosixDatagramSocket>();
}

LanTransport* LanTransportModule::Transport() {
    return PluginModule::Loaded<LanTransport>(
        ModuleName, u"No LAN module, so no clock is shared or followed: "_s, &WriteToOurLog);
}

}  // namespace Zelvat
