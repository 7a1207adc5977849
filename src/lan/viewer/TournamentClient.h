#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "lan/transport/NetworkManager.h"

namespace Zelvat {

class LanDiscovery;

// Makes a device a viewer: from start-up it gathers the tournaments that hosts advertise; on Connect it
// follows one host, turning its messages into the viewer's tournament, the running state on the bus and
// a vibration at each new level. When the host ends or the connection is lost it empties the list; the
// loss of the host is signalled, so that the screens can go back to the list of hosts.
class TournamentClient : public NetworkManager {
    Q_OBJECT
public:
    struct TournamentNetworkInfo {
        QString ipAddress;
        QString name;
        QString id;
        bool operator==(const TournamentNetworkInfo&) const = default;
    };

    // The most tournaments listed: a stranger advertising without end cannot grow the list, nor make
    // the panel rebuild it, without bound.
    static constexpr qint32 MaxTournaments = 64;

    // The process's transport manager when it is a client; none otherwise.
    static TournamentClient* Instance();

    ~TournamentClient() override;

    // Set in the layout: a TournamentDiscovery, so that what it hears reaches this client.
    QPointer<LanDiscovery> discovery;
    // Set in the layout: false when the layout calls StartListening itself, later than the start (after the
    // window's first picture, which then needs no LAN module).
    bool listenAtStart = true;

    // Listens for the hosts' advertisements for the rest of the process.
    void StartListening();

    qint32 NbTournaments() const { return static_cast<qint32>(_networkTournaments.size()); }
    // Of entry `index` (from 0, below NbTournaments); empty text outside the list.
    QString GetTournamentName(qint32 index) const { return _networkTournaments.value(index).name; }
    QString GetTournamentId(qint32 index) const { return _networkTournaments.value(index).id; }
    QString GetTournamentAddress(qint32 index) const { return _networkTournaments.value(index).ipAddress; }

    // Follows the host of the first entry with that id; a host followed before is left first.
    void Connect(const QString& id);

signals:
    // The connection to the host is gone (a failed attempt included); the list is empty by then.
    void hostLost();

protected:
    void Start() override;
    void OnStartClient() override;
    void OnClientDisconnect() override;

private:
    friend class TournamentDiscovery;
    void AddTournamentInfo(const QString& ipAddress, const QString& data);
    void ClearTournaments();

    void TournamentHandler(const NetworkMessage& message);
    void TournamentRuntimeHandler(const NetworkMessage& message);
    void TournamentDoneHandler(const NetworkMessage& message);
    void NextLevelStartedHandler(const NetworkMessage& message);

    QList<TournamentNetworkInfo> _networkTournaments;
    bool _toldListIsFull = false;
};

}  // namespace Zelvat
