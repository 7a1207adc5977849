/*
 * Obtains the LAN transport from a plugin module and routes its log lines into the app's own log.
 * Both ways of loading use the same hookup function.
 */
#include "platform/LanTransportModule.h"

#include "platform/Debug.h"
#include "platform/LanTransport.h"
#include "platform/PluginModule.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
const QString ModuleName = u"zelvat_lan"_s;

void WriteToOurLog(LanTransport* transport) {
    transport->SetLogWriter(&Debug::Write);
}
}  // namespace

LanTransport* LanTransportModule::LoadFrom(const QString& applicationFolder, QString* problem) {
    LanTransport* transport = PluginModule::LoadFrom<LanTransport>(ModuleName, applicationFolder, problem);
    // A failed load is passed on as null, with the reason left to the loader's problem text.
    if (transport != nullptr)
        WriteToOurLog(transport);
    return transport;
}

LanTransport* LanTransportModule::Transport() {
    return PluginModule::Loaded<LanTransport>(
        ModuleName, u"No LAN module, so no clock is shared or followed: "_s, &WriteToOurLog);
}

}  // namespace Zelvat
