#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "lan/transport/DatagramSocket.h"
#include "lan/transport/InterfaceAddress.h"
#include "lan/transport/IpAddress.h"
#include "lan/transport/NetworkSettings.h"
#include "platform/runtime/Component.h"

namespace Zelvat {

// The LAN discovery service: a host advertises a short text by UDP broadcast every interval; a viewer
// listens and hears the sender's address with the text. Datagrams without our header, or over the size
// limit, are dropped. The settings (port, key, version, interval, broadcast address) are read by
// Initialize. A host's socket is the LAN module's, loaded when it first advertises; a viewer listens on
// a socket of the system's own, so that it loads the module only once it follows a host.
class LanDiscovery : public QObject, public Component {
    Q_OBJECT
public:
    LanDiscovery();

    // Reads the settings; stops whatever ran before.
    void Initialize();
    // The text of every advertisement from now on; false (and logged) when it is over the size limit.
    [[nodiscard]] bool SetBroadcastData(const QString& payload);
    const QString& BroadcastData() const { return _payload; }
    // Sends the advertisement now and then every interval, until StopBroadcast. False when there is nothing
    // to send or no socket opens. An advertisement that does not go out is logged when it first fails
    // and when it goes again; failing for FailedRoundsTold intervals in a row is told (advertisingFailing).
    [[nodiscard]] bool StartAsServer();
    // Listens on the discovery port for the rest of the process, or until Initialize again.
    [[nodiscard]] bool StartAsClient();
    void StopBroadcast();
    // For a host that is awake anyway, once a second or so: sends the advertisement now, unless one went
    // out within half an interval, and puts the timer's next one off to an interval and a half after the
    // last, so that it does not wake the host between two such calls. Nothing while not advertising.
    void AdvertiseAlong();

    bool IsAdvertising() const { return _timer.isActive(); }
    bool IsListening() const { return _socket != nullptr && _listening; }
    // Whether the advertisement has failed long enough to be told.
    bool IsAdvertisingFailing() const { return _toldFailing; }

    // One failed send is often the network changing under a laptop; three in a row is a problem.
    static constexpr int FailedRoundsTold = 3;

    // Called for every advertisement heard, with the sender's address in text form.
    virtual void OnReceivedBroadcast(const QString& fromAddress, const QString& data);

    // The addresses the advertisement goes to: the setting, or the broadcast address of every IPv4
    // interface that is up, once each.
    static QList<IpAddress> BroadcastAddresses(const NetworkSettings& settings,
                                               const QList<InterfaceAddress>& interfaces);

signals:
    // The advertisement has failed for FailedRoundsTold intervals in a row (true), or goes out again.
    void advertisingFailing(bool failing);

private:
    void SendAdvertisement();
    void CountRound(bool sent, const QString& why);
    // Stopped, or sent again: a failure told is over.
    void ForgetFailedRounds();
    int IntervalMilliseconds() const;
    void ReadDatagrams();
    void Close();
    bool OpenSocket();

    NetworkSettings _settings;
    QString _payload;
    QByteArray _packet;
    std::unique_ptr<DatagramSocket> _socket;
    bool _listening = false;
    int _failedRounds = 0;
    bool _toldFailing = false;
    QTimer _timer;
    QElapsedTimer _sinceAdvertised;
};

}  // namespace Zelvat
