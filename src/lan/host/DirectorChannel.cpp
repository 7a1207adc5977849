/*
 * Pairs phones with the host and checks each command they send before announcing it as a signal.
 * The transport calls Opened, Received and Closed with a connection number, and answers leave
 * through the functions given to SetOutlet. Received limits the rate, decodes the message and
 * hands it to Pair, Hello or Command together with the connection's session. A phone becomes known
 * either by Pair followed by AnswerPairing, or by Hello with a key it already holds; both end in
 * OpenSession, without which Command refuses. Sequence numbers are kept per device and outlive a
 * connection, while the session's nonce does not.
 */
#include "lan/host/DirectorChannel.h"

#include <QElapsedTimer>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <array>

#include "lan/host/DirectorDevices.h"
#include "lan/protocol/DirectorMessage.h"
#include "platform/log/Debug.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// Crockford's base 32: no I, L, O or U, so that a typed code is not misread.
constexpr char Alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int KeyBytes = 32;
constexpr qint64 LargestSequence = qint64(1) << 53;  // what a page's number holds exactly

QByteArray RandomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

// Takes five bits at a time from the top. Sixteen bytes are 128 bits: 25 characters use 125 of
// them, and the last three bits, filled up with two zero bits, make the 26th.
QString Base32(const QByteArray& bytes) {
    QString text;
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : bytes) {
        // Bits already written out may fall off the top: at most four are still waiting when a
        // byte comes in, so twelve are needed at once.
        buffer = (buffer << 8U) | static_cast<quint8>(byte);
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            text.append(QLatin1Char(Alphabet[(buffer >> static_cast<unsigned>(bits)) & 31U]));
        }
    }
    if (bits > 0)
        text.append(QLatin1Char(Alphabet[(buffer << static_cast<unsigned>(5 - bits)) & 31U]));
    return text;
}

// Goes through the whole text whatever differs, so the time taken does not tell how many leading
// characters were right. Only a different length ends it early.
bool SameInConstantTime(QByteArrayView left, QByteArrayView right) {
    if (left.size() != right.size())
        return false;
    unsigned difference = 0;
    for (qsizetype index = 0; index < left.size(); ++index)
        difference |= static_cast<unsigned>(left.at(index) ^ right.at(index));
    return difference == 0;
}

QByteArray KeyText(const QByteArray& key) {
    return key.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Anything but a string reads as empty text and fails the length check. Stray characters abort the
// decoding; by default they would be skipped, and several texts would then stand for one key.
std::optional<QByteArray> KeyFrom(const QJsonValue& value) {
    const auto decoded = QByteArray::fromBase64Encoding(
        value.toString().toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != KeyBytes)
        return std::nullopt;
    return decoded.decoded;
}

// A device's name as the host's question shows it: printable, and short.
QString CleanName(const QString& name) {
    // The filter sees single UTF-16 units, so both halves of a surrogate pair, and with them most
    // emoji, are dropped. Tabs and line breaks go here too, before simplified() could turn them
    // into spaces.
    QString clean;
    for (const QChar character : name) {
        if (character.isPrint())
            clean.append(character);
    }
    clean = clean.simplified().left(DirectorChannel::MaxNameLength);
    return clean.isEmpty() ? u"?"_s : clean;
}

// Counts from the first call, so only differences between two readings mean anything.
qint64 MonotonicMs() {
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}
}  // namespace

DirectorChannel::DirectorChannel(QObject* parent) : QObject(parent), _now(&MonotonicMs) {
    // Removing a device elsewhere in the program thereby ends its open connections as well.
    connect(DirectorDevices::Instance(), &DirectorDevices::removed, this, &DirectorChannel::CutOff);
}

void DirectorChannel::SetOutlet(std::function<void(quint64, const QByteArray&)> send,
                                std::function<void(quint64)> close) {
    _send = std::move(send);
    _close = std::move(close);
}

const QStringList& DirectorChannel::Commands() {
    static const QStringList commands{
        u"startPause"_s,   u"levelPrevious"_s, u"levelNext"_s,    u"minuteMinus"_s, u"minutePlus"_s,
        u"entriesMinus"_s, u"entriesPlus"_s,   u"playersMinus"_s, u"playersPlus"_s, u"reBuysMinus"_s,
        u"reBuysPlus"_s,   u"addOnsMinus"_s,   u"addOnsPlus"_s,
    };
    return commands;
}

// Both ends must build exactly this text. The line breaks keep the fields apart, so that
// characters cannot move from one field to the next under the same MAC; command number 7 ends in
// "\n7\nstartPause".
QByteArray DirectorChannel::Mac(const QByteArray& key, const QString& device, const QString& session,
                                qint64 sequence, const QString& command) {
    const QString text = device + u'\n' + session + u'\n' + QString::number(sequence) + u'\n' + command;
    return QMessageAuthenticationCode::hash(text.toUtf8(), key, QCryptographicHash::Sha256).toHex();
}

QString DirectorChannel::Normalized(const QString& typed) {
    QString normal;
    for (QChar character : typed.toUpper()) {
        if (character == u' ' || character == u'-')
            continue;
        if (character == u'O')
            character = u'0';
        else if (character == u'I' || character == u'L')
            character = u'1';
        normal.append(character);
    }
    return normal;
}

DirectorChannel::Code DirectorChannel::NewCode() {
    const QString token = Base32(RandomBytes(16));
    // The typed form is the start of the same token, so both expire and are used up together. A
    // code made at 10,000 ms is good up to 129,999 ms. Replacing an earlier code does not emit
    // codeGone.
    _shown = ShownToken{{token, token.left(TypedLength)}, _now() + CodeLifetimeMs};
    return _shown->code;
}

void DirectorChannel::HideCode() {
    if (_shown) {
        // Cleared before the signal, so a slot that asks for the code finds none; a second call
        // emits nothing.
        _shown.reset();
        emit codeGone();
    }
}

// Expiry is noticed here and not by a timer: codeGone for an expired code is emitted when somebody
// asks for the code.
std::optional<DirectorChannel::Code> DirectorChannel::ShownCode() {
    if (_shown && _now() >= _shown->expires)
        HideCode();
    return _shown ? std::optional<Code>(_shown->code) : std::nullopt;
}

void DirectorChannel::Opened(quint64 connection, const Peer& peer) {
    // A page elsewhere on the web that a player opens must not reach the clock through their browser.
    if (peer.origin.isEmpty() || peer.origin != peer.ownOrigin) {
        Debug::LogWarning(u"Refused a director connection from %1: its page is not the host's own (%2)"_s.arg(
            peer.address, QString::fromLatin1(peer.origin.left(100))));
        if (_close)
            _close(connection);
        // No session is made, so anything this connection still sends is dropped at the start of
        // Received.
        return;
    }
    Session session;
    session.peer = peer;
    _sessions.insert(connection, session);
}

void DirectorChannel::Closed(quint64 connection) {
    _sessions.remove(connection);
}

void DirectorChannel::Received(quint64 connection, const QByteArray& message) {
    const auto found = _sessions.find(connection);
    if (found == _sessions.end())
        return;
    // Every message counts: a flood of pairings or hellos is cut as a flood of commands is.
    const qint64 now = _now();
    found->recent.push_back(now);
    // A sliding window of one second. The entry just added has age zero, which ends the loop
    // before the queue can run empty. After 20 messages at 0 ms, one at 999 ms is refused and one
    // at 1000 ms is taken.
    while (now - found->recent.front() >= 1000)
        found->recent.pop_front();
    // Refused messages stay in the window too, so a sender that does not slow down goes on being
    // refused. The connection stays open.
    if (static_cast<int>(found->recent.size()) > CommandsPerSecond) {
        Refuse(connection, u"rate"_s, u"more than 20 messages a second"_s);
        return;
    }
    const std::optional<DirectorMessage> decoded = DirectorMessage::Decode(message);
    if (!decoded) {
        Refuse(connection, u"message"_s, u"a message that does not read"_s);
        return;
    }
    switch (decoded->code) {
        case DirectorMessage::Pair:
            Pair(connection, *found, decoded->body);
            break;
        case DirectorMessage::Hello:
            Hello(connection, *found, decoded->body);
            break;
        case DirectorMessage::Command:
            Command(connection, *found, decoded->body);
            break;
        default:
            Refuse(connection, u"message"_s, u"a message only the host sends"_s);
            break;
    }
}

bool DirectorChannel::PairingPaused(const QString& address) {
    const auto until = _pausedUntil.find(address);
    if (until == _pausedUntil.end())
        return false;
    if (_now() < *until)
        return true;
    // A pause that has run out is forgotten on the next attempt from its address.
    _pausedUntil.erase(until);
    return false;
}

// Counted by address, not by connection, so connecting again does not start the count afresh.
// Failures at 0, 10, 20, 30 and 40 s pause the address until 100 s.
void DirectorChannel::CountFailedPairing(const QString& address) {
    std::deque<qint64>& failures = _failedPairings[address];
    const qint64 now = _now();
    failures.push_back(now);
    while (!failures.empty() && now - failures.front() >= FailedPairingWindowMs)
        failures.pop_front();
    if (static_cast<int>(failures.size()) >= FailedPairingsAllowed) {
        _pausedUntil.insert(address, now + PairingPauseMs);
        // The count starts from zero after the pause; otherwise a single further failure could
        // bring on the next one.
        _failedPairings.remove(address);
        Debug::LogWarning(u"Pairing from %1 is paused for a minute after %2 failed pairings"_s.arg(
            address, QString::number(FailedPairingsAllowed)));
    }
}

bool DirectorChannel::TokenMatches(const QString& presented) {
    const std::optional<Code> shown = ShownCode();
    if (!shown)
        return false;
    const QString normal = Normalized(presented);
    // Eight characters are compared with the typed form and any other length with the whole token,
    // so a longer beginning of the token does not match.
    const QString& expected = normal.size() == TypedLength ? shown->typed : shown->token;
    return SameInConstantTime(normal.toLatin1(), expected.toLatin1());
}

void DirectorChannel::Pair(quint64 connection, Session& session, const QJsonObject& body) {
    const QString address = session.peer.address;
    // Checked before the token: during a pause even the right code is refused, and the attempt
    // tells nothing about it. This refusal is not counted as a failure.
    if (PairingPaused(address)) {
        Refuse(connection, u"paused"_s, u"pairing from this address is paused"_s);
        return;
    }
    if (session.asking) {
        Refuse(connection, u"asking"_s, u"a pairing of this connection is already asked"_s);
        return;
    }
    // A missing or non-text token reads as empty and counts as a failure. The shown code stays
    // valid for the phone it was meant for.
    if (!TokenMatches(body.value(u"token"_s).toString())) {
        CountFailedPairing(address);
        Refuse(connection, u"token"_s, u"a wrong, used or expired director code"_s);
        return;
    }
    // Single use: the next phone needs a new code.
    HideCode();
    // Set before the signal, because AnswerPairing ignores a connection that is not asking; a slot
    // may therefore answer at once.
    session.asking = true;
    session.name = CleanName(body.value(u"name"_s).toString());
    Debug::Log(u"A director's remote at %1 asks to pair as %2"_s.arg(address, session.name));
    emit pairingAsked(connection, session.name);
}

void DirectorChannel::AnswerPairing(quint64 connection, bool allow) {
    const auto found = _sessions.find(connection);
    // The phone may have gone while the host was deciding, or the question may already have been
    // answered.
    if (found == _sessions.end() || !found->asking)
        return;
    found->asking = false;
    if (!allow) {
        Refuse(connection, u"refused"_s, u"the host refused the pairing"_s);
        return;
    }
    const QByteArray key = RandomBytes(KeyBytes);
    // The session opens only once the device is saved. After a failure the phone gets no key and
    // has to ask again with a new code.
    const std::optional<DirectorDevices::Device> device = DirectorDevices::Add(found->name, key);
    if (!device) {
        Refuse(connection, u"store"_s, u"the paired device could not be saved"_s);
        return;
    }
    OpenSession(*found, device->id, key);
    Debug::Log(u"Paired %1 as a director's remote"_s.arg(found->name));
    // The phone needs all four values: the device and key for a later Hello, the nonce and the
    // last sequence number for its next command. This message is the one that carries the key; the
    // device list keeps just its hash.
    Send(connection, DirectorMessage::Paired,
         {{u"device"_s, device->id},
          {u"key"_s, QString::fromLatin1(KeyText(key))},
          {u"session"_s, found->nonce},
          {u"sequence"_s, static_cast<double>(_lastSequence.value(device->id))}});
}

void DirectorChannel::OpenSession(Session& session, const QString& device, const QByteArray& key) {
    session.device = device;
    session.key = key;
    // Commands of an earlier session do not verify in this one.
    session.nonce = Base32(RandomBytes(16));
}

void DirectorChannel::Hello(quint64 connection, Session& session, const QJsonObject& body) {
    const QString id = body.value(u"device"_s).toString();
    const std::optional<DirectorDevices::Device> device = DirectorDevices::Find(id);
    const std::optional<QByteArray> key = KeyFrom(body.value(u"key"_s));
    // A failed Hello leaves a session opened earlier on this connection as it was.
    if (!device || !key || !DirectorDevices::KeyMatches(*device, *key)) {
        Refuse(connection, u"device"_s, u"an unknown or removed device, or a wrong key"_s);
        return;
    }
    // The key is kept from the message, since checking a MAC needs the key itself and the stored
    // hash cannot replace it.
    OpenSession(session, id, *key);
    Send(connection, DirectorMessage::Welcome,
         {{u"session"_s, session.nonce}, {u"sequence"_s, static_cast<double>(_lastSequence.value(id))}});
}

void DirectorChannel::Command(quint64 connection, Session& session, const QJsonObject& body) {
    const QJsonValue sequenceValue = body.value(u"sequence"_s);
    const double sequenceNumber = sequenceValue.toDouble(-1);
    // The number is sent back as it came, in refusals too, so the phone can tell which command is
    // meant.
    const QJsonObject answer{{u"sequence"_s, sequenceValue}};
    if (session.device.isEmpty()) {
        Refuse(connection, u"unauthenticated"_s, u"a command before the device was known"_s, answer);
        return;
    }
    const QString device = body.value(u"device"_s).toString();
    if (device != session.device) {
        Refuse(connection, u"device"_s, u"a command for another device"_s, answer);
        return;
    }
    // Looked up again for each command, so an open session does not outlast the device's entry in
    // the list.
    if (!DirectorDevices::Find(device)) {
        Refuse(connection, u"removed"_s, u"a command from a removed device"_s, answer);
        if (_close)
            _close(connection);
        return;
    }
    const auto sequence = static_cast<qint64>(sequenceNumber);
    // The conversion back to double catches fractions: 2.5 becomes 2 and differs. Numbers must
    // grow but may skip: after 7, 9 is taken, and then 8 is refused.
    if (!sequenceValue.isDouble() || static_cast<double>(sequence) != sequenceNumber || sequence < 1 ||
        sequence > LargestSequence || sequence <= _lastSequence.value(device)) {
        Refuse(connection, u"sequence"_s, u"a repeated or old sequence number"_s, answer);
        return;
    }
    const QString command = body.value(u"command"_s).toString();
    const QByteArray mac = body.value(u"mac"_s).toString().toLatin1();
    // Uses the session's own key and nonce, so a command recorded in an earlier session fails even
    // if its number would still be accepted, as after a restart of the host.
    if (!SameInConstantTime(mac, Mac(session.key, device, session.nonce, sequence, command))) {
        Refuse(connection, u"mac"_s, u"a command whose MAC does not verify"_s, answer);
        return;
    }
    if (!Commands().contains(command)) {
        Refuse(connection, u"command"_s, u"an unknown command"_s, answer);
        return;
    }
    // Stored only after all checks, so a forged message with a huge number cannot lock out the
    // real phone. Stored before the signal, so the number is already used while slots run.
    _lastSequence.insert(device, sequence);
    emit commandAccepted(command);
    Send(connection, DirectorMessage::Done, answer);
}

void DirectorChannel::CutOff(const QString& device) {
    // A copy of the keys, as the loop removes entries from the hash.
    const QList<quint64> connections = _sessions.keys();
    for (const quint64 connection : connections) {
        if (_sessions.value(connection).device != device)
            continue;
        // The refusal comes before the removal because Refuse takes the address for the log from
        // the session.
        Refuse(connection, u"removed"_s, u"the device was removed"_s);
        _sessions.remove(connection);
        if (_close)
            _close(connection);
    }
}

// The reason is the short word sent to the phone; why goes to the log alone.
void DirectorChannel::Refuse(quint64 connection, const QString& reason, const QString& why,
                             QJsonObject extra) {
    const auto found = _sessions.constFind(connection);
    const QString address = found != _sessions.cend() ? found->peer.address : QString();
    Debug::LogWarning(u"Refused a director's message from %1: %2"_s.arg(address, why));
    extra.insert(u"reason"_s, reason);
    Send(connection, DirectorMessage::Refused, extra);
}

void DirectorChannel::Send(quint64 connection, qint16 code, const QJsonObject& body) {
    if (_send)
        _send(connection, DirectorMessage{code, body}.Encode());
}

}  // namespace Zelvat
