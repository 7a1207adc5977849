#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtGlobal>
#include <functional>
#include <memory>

class QWebSocket;

namespace Zelvat {

// The viewer's side of the transport: one WebSocket to a host, every binary message split into its
// 16-bit code and its body. Messages over the size limit, text messages and messages shorter than a
// code are dropped with a log line. The loss of the connection, a failed or timed-out attempt included,
// is reported once per connection.
class LanClient : public QObject {
    Q_OBJECT
public:
    // The longest message a host sends: the code, then a text field of the longest text.
    static constexpr qint64 MaxMessageBytes = 2 + 2 + 32767;

    explicit LanClient(QObject* parent = nullptr);
    ~LanClient() override;

    void Connect(const QString& address, quint16 port, double timeoutSeconds);
    // Closes the connection without reporting a loss.
    void Close();
    bool IsConnected() const;

    std::function<void(qint16 code, QByteArray body)> onMessage;
    std::function<void()> onConnected;
    std::function<void()> onLost;

private:
    void Received(const QByteArray& message);
    void Lost(const QString& reason);

    std::unique_ptr<QWebSocket> _socket;
    QTimer _connectTimer;
    QString _peer;
};

}  // namespace Zelvat
