#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <optional>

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
        // When it was last heard, in milliseconds of the client's own clock.
        qint64 heardAtMs = 0;
    };

    // The most tournaments listed, and the most from one sender address: a stranger advertising without
    // end cannot grow the list, nor make the panel rebuild it, without bound. When the list is full, a
    // sender not listed yet takes the place of the stalest entry of the sender with most entries, so that
    // a flood never hides a new host for long. Only an entry not heard again for longer than a host's
    // interval gives its place: a host that advertises keeps its row, and a flood changes the rows a few
    // dozen times a second at most, not once a datagram.
    static constexpr qint32 MaxTournaments = 64;
    static constexpr qint64 MinAgeToMakeRoomMs = 1500;
    static constexpr qint32 MaxTournamentsPerAddress = 4;

    // The process's transport manager when it is a client; none otherwise.
    static TournamentClient* Instance();

    TournamentClient();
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
    // Follows the host of the entry with that id heard from that address; false when none is listed.
    bool Connect(const QString& id, const QString& address);
    bool IsListed(const QString& address, const QString& id) const;

    // Once the host's tournament has arrived, a connection that drops or falls silent is not given up:
    // the client connects again by itself, at once when the tournament is advertised again (from the
    // same address first), otherwise after 1, 2, 4, then every 5 seconds. A host that ended the
    // tournament is not followed again.
    bool IsReconnecting() const { return _reconnecting; }
    // The user leaves the host: the connection closes and is not followed again; the list stays.
    void Leave();
    // The seconds before attempt `attempt` (from 0) of a reconnection.
    static int RetryDelaySeconds(int attempt);

signals:
    // The connection to the host is gone (a failed attempt included) and is not followed again; the list
    // is empty by then.
    void hostLost();
    // The followed host was lost and the client tries again (true), or it is heard again (false).
    void reconnectingChanged(bool reconnecting);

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

    void Forget();
    void FollowAgainLater();
    void FollowAgainAt(const QString& address);
    void HeardFollowedTournament(const QString& address);
    void HeardFromTheHost();
    void SetReconnecting(bool reconnecting);
    void ConnectTo(const TournamentNetworkInfo& entry);
    TournamentNetworkInfo* Find(const QString& address, const QString& id);
    qint32 CountFrom(const QString& address) const;
    bool MakeRoomForANewSender();
    void KeepForgetting();
    // A host not heard for the expiry time (ZELVAT_ADVERTISEMENT_EXPIRY, 5 s) leaves the list.
    void ForgetUnheard();

    struct Followed {
        QString id;
        QString address;
    };

    QList<TournamentNetworkInfo> _networkTournaments;
    // The id asked for by the last Connect, and the host followed since its tournament arrived.
    QString _connectingId;
    std::optional<Followed> _followed;
    bool _hostEnded = false;
    bool _reconnecting = false;
    int _attempt = 0;
    QTimer _retryTimer;
    QElapsedTimer _attemptAge;
    QElapsedTimer _clock;
    QTimer _expiryTimer;
    qint64 _expiryMs = 5000;
};

}  // namespace Zelvat
