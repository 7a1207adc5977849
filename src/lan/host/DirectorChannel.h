#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <optional>

namespace Zelvat {

// The host's side of the director's remote: the phones on the channel's own WebSocket path pair with a
// director code shown on the clock and, once the host has allowed them, send commands that the clock
// carries out as if its own buttons were pressed. Everything that arrives is untrusted: a message is acted
// on only from an allowed device, with its key's MAC over the device, the session, a sequence number never
// used before and the command, and at most CommandsPerSecond messages a second; anything else is refused with
// a log line and changes nothing. No key or token is ever logged.
class DirectorChannel : public QObject {
    Q_OBJECT
public:
    // Who is at the other end of a connection, as the transport saw its handshake.
    struct Peer {
        QString address;
        // The Origin header of the handshake, and the origin of the host's own page on the address and
        // port that connection reached ("http://192.168.1.20:4567").
        QByteArray origin;
        QByteArray ownOrigin;
    };
    // What the pairing display shows: the whole token for the QR code, its first characters to type.
    struct Code {
        QString token;
        QString typed;
    };

    static constexpr qint64 CodeLifetimeMs = 120'000;
    static constexpr int TypedLength = 8;
    static constexpr int CommandsPerSecond = 20;
    static constexpr int FailedPairingsAllowed = 5;
    static constexpr qint64 FailedPairingWindowMs = 60'000;
    static constexpr qint64 PairingPauseMs = 60'000;
    static constexpr qsizetype MaxNameLength = 40;

    explicit DirectorChannel(QObject* parent = nullptr);

    // How messages reach a connection and how one is closed: the transport's.
    void SetOutlet(std::function<void(quint64, const QByteArray&)> send, std::function<void(quint64)> close);
    // Monotonic milliseconds; tests set their own.
    void SetClock(std::function<qint64()> now) { _now = std::move(now); }

    void Opened(quint64 connection, const Peer& peer);
    void Received(quint64 connection, const QByteArray& message);
    void Closed(quint64 connection);

    // A new code, 128 bits from the system's random source, replacing any earlier one; it pairs one phone
    // once, within CodeLifetimeMs, while it is shown.
    Code NewCode();
    void HideCode();
    std::optional<Code> ShownCode();

    // The host's answer to pairingAsked.
    void AnswerPairing(quint64 connection, bool allow);

    // The commands a remote may send, by the name it sends.
    static const QStringList& Commands();
    // Lower-case hex of HMAC-SHA256 under key of "<device>\n<session>\n<sequence>\n<command>".
    static QByteArray Mac(const QByteArray& key, const QString& device, const QString& session,
                          qint64 sequence, const QString& command);
    // What a typed code is compared as: upper case, no spaces or dashes, O read as 0, I and L as 1.
    static QString Normalized(const QString& typed);

signals:
    // A phone has presented the shown code; the host answers with AnswerPairing.
    void pairingAsked(quint64 connection, const QString& name);
    // The shown code was used or has expired: the display hides it.
    void codeGone();
    // An authenticated command, in the order the commands arrived.
    void commandAccepted(const QString& command);

private:
    struct Session {
        Peer peer;
        QString name;
        bool asking = false;
        QString device;
        QByteArray key;
        QString nonce;
        std::deque<qint64> recent;
    };
    struct ShownToken {
        Code code;
        qint64 expires = 0;
    };

    void Pair(quint64 connection, Session& session, const QJsonObject& body);
    void Hello(quint64 connection, Session& session, const QJsonObject& body);
    void Command(quint64 connection, Session& session, const QJsonObject& body);
    void OpenSession(Session& session, const QString& device, const QByteArray& key);
    bool PairingPaused(const QString& address);
    void CountFailedPairing(const QString& address);
    bool TokenMatches(const QString& presented);
    void Refuse(quint64 connection, const QString& reason, const QString& why, QJsonObject extra = {});
    void Send(quint64 connection, qint16 code, const QJsonObject& body);
    void CutOff(const QString& device);

    std::function<void(quint64, const QByteArray&)> _send;
    std::function<void(quint64)> _close;
    std::function<qint64()> _now;
    QHash<quint64, Session> _sessions;
    std::optional<ShownToken> _shown;
    // Per address: the times of its recent failed pairings, and until when its pairing is paused.
    QHash<QString, std::deque<qint64>> _failedPairings;
    QHash<QString, qint64> _pausedUntil;
    // Per device, the last sequence number taken, for the life of the host.
    QHash<QString, qint64> _lastSequence;
};

}  // namespace Zelvat
