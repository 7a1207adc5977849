#pragma once

#include <QObject>

#include "lan/transport/LanTransport.h"

namespace Zelvat {

// The LAN module's entry, which the app finds by its interface.
class QtLanTransport : public QObject, public LanTransport {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZELVAT_LAN_TRANSPORT_IID)
    Q_INTERFACES(Zelvat::LanTransport)
public:
    void SetLogWriter(LogWriter writer, LimitedLogWriter limitedWriter) override;
    std::unique_ptr<LanServer> CreateServer(const NetworkSettings& settings) override;
    std::unique_ptr<LanClient> CreateClient() override;
    std::unique_ptr<DatagramSocket> CreateDatagramSocket() override;
    QList<InterfaceAddress> InterfaceAddresses() override;
};

}  // namespace Zelvat
