#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "lan/transport/LanClient.h"

class QWebSocket;

namespace Zelvat {

// The viewer's side of the transport on Qt's WebSocket.
class QtLanClient : public QObject, public LanClient {
    Q_OBJECT
public:
    QtLanClient();
    ~QtLanClient() override;

    void Connect(const QString& address, quint16 port, double timeoutSeconds) override;
    void Close() override;
    bool IsConnected() const override;
    void DeleteLater() override { deleteLater(); }

private:
    void Received(const QByteArray& message);
    void Lost(const QString& reason);
    // The host is heard (a message, a ping, an answer to ours): the silence starts again.
    void Heard();
    void StartHeartbeat();
    void WatchTheLink(QWebSocket* socket);

    std::unique_ptr<QWebSocket> _socket;
    QTimer _connectTimer;
    QTimer _pingTimer;
    QTimer _silenceTimer;
    QString _peer;
};

}  // namespace Zelvat
