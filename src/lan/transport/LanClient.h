#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace Zelvat {

// The viewer's side of the transport: one WebSocket to a host, every binary message split into its
// 16-bit code and its body. Messages over the size limit, text messages and messages shorter than a
// code are dropped with a log line. The loss of the connection, a failed or timed-out attempt included,
// is reported once per connection. Made by the LAN module (LanTransport).
class LanClient {
public:
    // The longest message a host sends: the code, then a text field of the longest text.
    static constexpr qint64 MaxMessageBytes = 2 + 2 + 32767;

    virtual ~LanClient() = default;

    virtual void Connect(const QString& address, quint16 port, double timeoutSeconds) = 0;
    // Set before Connect. Once connected, the client pings the host this often, and takes the connection
    // for lost when nothing (no message, no ping, no answer) has come for the silence time; 0: never.
    double pingSeconds = 0.0;
    double silenceSeconds = 0.0;
    // Closes the connection without reporting a loss.
    virtual void Close() = 0;
    virtual bool IsConnected() const = 0;
    // Deletes the client when the event loop next runs: it may be stopped from inside one of its calls.
    virtual void DeleteLater() = 0;

    std::function<void(qint16 code, QByteArray body)> onMessage;
    std::function<void()> onConnected;
    std::function<void()> onLost;
};

}  // namespace Zelvat
