#pragma once

#include <QString>
#include <memory>

#include "lan/transport/DatagramSocket.h"

class QSocketNotifier;

namespace Zelvat {

// An IPv4 UDP socket of the system's own, with the options the LAN module's sets (broadcast, a port
// shared with other listeners): a viewer listens for hosts with it from its start without loading the LAN
// module, which it needs only once it follows a host.
class PosixDatagramSocket : public DatagramSocket {
public:
    PosixDatagramSocket();
    ~PosixDatagramSocket() override;
    PosixDatagramSocket(const PosixDatagramSocket&) = delete;
    PosixDatagramSocket& operator=(const PosixDatagramSocket&) = delete;

    [[nodiscard]] bool BindShared(quint16 port) override;
    [[nodiscard]] bool Send(const QByteArray& datagram, const IpAddress& address, quint16 port) override;
    QString ErrorString() const override { return _error; }
    bool HasPendingDatagram() const override;
    Datagram Receive(qint64 maxBytes) override;

private:
    // Records why the last call failed (from errno) and returns false.
    bool Failed(const QString& what);

    int _descriptor = -1;
    std::unique_ptr<QSocketNotifier> _readable;
    QString _error;
};

}  // namespace Zelvat
