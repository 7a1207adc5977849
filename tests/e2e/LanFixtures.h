/*
 * Gives the network tests a wait that keeps Qt's events running, a discovery set-up confined to
 * loopback, and a bare viewer that records what reaches it. The discovery settings travel through
 * the environment, so a test makes them before it builds anything that reads them. The viewer
 * fills its fields from callbacks, so a test waits on those fields.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QTest>
#include <QUdpSocket>
#include <functional>
#include <utility>

#include "lan/transport/LanClient.h"
#include "lan/transport/LanTransport.h"
#include "support/TestEnvironment.h"

namespace Zelvat::Testing {

inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000) {
    return QTest::qWaitFor(done, milliseconds);
}

// A discovery port of the test's own, on loopback, heard every 0.1 s.
inline void UsePrivateDiscovery() {
    QUdpSocket probe;
    // Port 0 lets the system pick a free one.
    probe.bind(QHostAddress::AnyIPv4, 0);
    qputenv("ZELVAT_DISCOVERY_PORT", QByteArray::number(probe.localPort()));
    qputenv("ZELVAT_BROADCAST_ADDRESS", "127.255.255.255");
    qputenv("ZELVAT_LISTEN_ADDRESS", "127.0.0.1");
    qputenv("ZELVAT_DISCOVERY_INTERVAL", "0.1");
}

// A viewer at the transport's level: every message as its code and body.
struct RawViewer {
    explicit RawViewer(quint16 port = 4567) : client(TestSupport::Lan().CreateClient()) {
        // Set before Connect so that no event is missed; they hold this object's address, so it
        // must stay where it was built.
        client->onMessage = [this](qint16 code, const QByteArray& body) { received.append({code, body}); };
        client->onConnected = [this] { connected = true; };
        client->onLost = [this] { ++lost; };
        client->Connect(QStringLiteral("127.0.0.1"), port, 5.0);
    }
    QList<qint16> Codes() const {
        QList<qint16> codes;
        for (const auto& message : received)
            codes.append(message.first);
        return codes;
    }
    std::unique_ptr<LanClient> client;
    QList<std::pair<qint16, QByteArray>> received;
    bool connected = false;
    int lost = 0;
};

}  // namespace Zelvat::Testing
