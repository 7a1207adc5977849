#pragma once

#include <QPointer>
#include <QString>

#include "lan/protocol/TournamentPort.h"
#include "lan/transport/NetworkManager.h"
#include "model/RunningTournamentData.h"
#include "platform/runtime/Tasks.h"

namespace Zelvat {

class DirectorChannel;
class LanDiscovery;

// Makes the device that runs a tournament clock a host: while the clock is open it advertises the
// tournament, accepts viewers and forwards to all of them the tournament whenever it changes, the running
// state and each new level; when the tournament ends it tells them and stops. It listens to the clock
// only through the event bus.
class TournamentServer : public NetworkManager {
    Q_OBJECT
public:
    static constexpr quint16 Port = TournamentPort::Number;

    // The process's transport manager when it is a server; none otherwise.
    static TournamentServer* Instance();

    TournamentServer();
    ~TournamentServer() override;

    // Set in the layout: the service that advertises this host.
    QPointer<LanDiscovery> discovery;

    // Listeners of the bus.
    void TournamentReady();
    void OnTournamentEnded();
    void OnTournamentUpdated();
    void OnNextLevelStarted();
    void BroadcastTime(RunningTournamentData data);

    // The director's remote, on its own path of the same port.
    DirectorChannel* Director() const { return _director; }

protected:
    void Awake() override;
    void OnStartServer() override;
    void OnServerConnect() override;
    void OnStopClient() override;

private:
    Task DoStopServer();
    // The current tournament's XML when it can be sent; a tournament too long to send is logged once
    // for each new form of it.
    std::optional<QString> SendableTournamentXml();
    void SendTournament(qint16 code, bool withoutXmlWhenTooLong);
    void StopAdvertising();
    void RemoveListeners();
    // The tournament's money, to every viewer.
    void SendMoney();
    // The browser view's figures for the last running state, to the pages alone.
    void SendPageFigures();
    void SendStructure();
    // Who sits where, when the tournament has named players (SeatsMessage).
    void SendSeats();

    bool _listening = false;
    Tasks::Id _stopTask = 0;
    QString _refusedXml;
    RunningTournamentData _running;
    DirectorChannel* _director;
};

}  // namespace Zelvat
