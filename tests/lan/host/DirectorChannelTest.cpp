// The director's remote channel without sockets: what pairs, what is carried out and what is refused.
#include "lan/host/DirectorChannel.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include "lan/host/DirectorDevices.h"
#include "lan/protocol/DirectorMessage.h"
#include "platform/log/LogCapture.h"
#include "platform/store/Store.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {

// The origin of the host's own page. Open passes it as the expected one for each connection, so a
// test plays a foreign page by changing just the origin argument.
const QByteArray OwnOrigin = "http://127.0.0.1:4567";

// What a phone keeps after pairing, with the key as raw bytes. The sequence is the last number
// used, not the next one: Signed raises it first, so a fresh Remote at 0 sends its first command
// as 1.
struct Remote {
    quint64 connection = 0;
    QString device;
    QByteArray key;
    QString session;
    qint64 sequence = 0;
};

// Plays both sides of the channel: Open, Send and Press act for a phone, while the lambdas set in
// SetUp record what the host sends, closes, asks and carries out. The tests then compare these
// records.
class DirectorChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time stands still unless a test adds to it, so limits can be checked to the millisecond
        // without waiting.
        channel.SetClock([this] { return now; });
        channel.SetOutlet(
            [this](quint64 connection, const QByteArray& bytes) { sent[connection].append(bytes); },
            [this](quint64 connection) {
                // Closed comes back while the channel is still inside its call to this outlet, so
                // the channel must bear being re-entered at the points where it closes a
                // connection.
                closed.append(connection);
                channel.Closed(connection);
            });
        QObject::connect(&channel, &DirectorChannel::commandAccepted, &channel,
                         [this](const QString& command) { accepted.append(command); });
        QObject::connect(&channel, &DirectorChannel::pairingAsked, &channel,
                         [this](quint64 connection, const QString& name) {
                             asked.append({connection, name});
                         });
    }

    void Open(quint64 connection, const QString& address = u"127.0.0.1"_s,
              const QByteArray& origin = OwnOrigin) {
        channel.Opened(connection, {address, origin, OwnOrigin});
    }

    void Send(quint64 connection, qint16 code, const QJsonObject& body) {
        // Encoding first means that Received gets bytes, as from a socket, and has to decode them
        // itself.
        channel.Received(connection, DirectorMessage{code, body}.Encode());
    }

    DirectorMessage Last(quint64 connection) {
        // Reading with value() adds no entry for a connection that was sent nothing. That case and
        // bytes that do not decode both end in a default message.
        if (sent.value(connection).isEmpty())
            return {};
        return DirectorMessage::Decode(sent.value(connection).last()).value_or(DirectorMessage{});
    }

    QString LastRefusal(quint64 connection) {
        const DirectorMessage last = Last(connection);
        // Only the newest message counts: once anything else has been sent, an earlier refusal
        // gives an empty string here.
        return last.code == DirectorMessage::Refused ? last.body.value(u"reason"_s).toString() : QString();
    }

    // Opens a connection, presents the shown code and lets the host allow it.
    Remote Pair(quint64 connection, const QString& address = u"127.0.0.1"_s) {
        Open(connection, address);
        const DirectorChannel::Code code = channel.NewCode();
        Send(connection, DirectorMessage::Pair, {{u"token"_s, code.token}, {u"name"_s, u"Pixel"_s}});
        channel.AnswerPairing(connection, true);
        const DirectorMessage paired = Last(connection);
        // EXPECT and not ASSERT, because ASSERT returns without a value and works only in void
        // functions.
        EXPECT_EQ(paired.code, DirectorMessage::Paired);
        return {connection, paired.body.value(u"device"_s).toString(),
                QByteArray::fromBase64(paired.body.value(u"key"_s).toString().toLatin1(),
                                       QByteArray::Base64UrlEncoding),
                paired.body.value(u"session"_s).toString(), 0};
    }

    // Builds a command without sending it, so that a test can alter it or send it twice. The MAC
    // covers the device, session, sequence and command, but the session is not in the body: the
    // host has to check against the session it holds for the connection.
    QJsonObject Signed(Remote& remote, const QString& command) {
        ++remote.sequence;
        return {{u"device"_s, remote.device},
                {u"sequence"_s, static_cast<double>(remote.sequence)},
                {u"command"_s, command},
                {u"mac"_s, QString::fromLatin1(DirectorChannel::Mac(remote.key, remote.device, remote.session,
                                                                    remote.sequence, command))}};
    }

    void Press(Remote& remote, const QString& command) {
        Send(remote.connection, DirectorMessage::Command, Signed(remote, command));
    }

    qint64 now = 1'000'000;
    DirectorChannel channel;
    QHash<quint64, QList<QByteArray>> sent;
    QList<quint64> closed;
    QStringList accepted;
    QList<std::pair<quint64, QString>> asked;
    LogCapture log;
};

TEST_F(DirectorChannelTest, APairedPhoneCommandsTheClockInArrivalOrderAndComesBackWithItsKey) {
    Remote phone = Pair(1);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().second, u"Pixel"_s);
    ASSERT_EQ(phone.key.size(), 32);
    Press(phone, u"startPause"_s);
    Remote second = Pair(2);
    // Numbers are counted for each device: this is the second phone's 1, arriving after the first
    // phone's 1, and it is not refused as old. The first phone's next press is its 2.
    Press(second, u"levelNext"_s);
    Press(phone, u"playersMinus"_s);
    EXPECT_EQ(accepted, (QStringList{u"startPause"_s, u"levelNext"_s, u"playersMinus"_s}));
    EXPECT_EQ(Last(1).code, DirectorMessage::Done);
    EXPECT_EQ(Last(1).body.value(u"sequence"_s).toInt(), 2);

    // The store keeps the key's hash, never the key.
    const QString stored = Store::GetString(DirectorDevices::StoreKey);
    // 32 bytes encode to 43 characters and one padding sign. Without the sign, the search finds
    // the key whether or not it was stored with padding.
    EXPECT_FALSE(stored.contains(QString::fromLatin1(
        phone.key.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))));
    EXPECT_TRUE(stored.contains(QString::fromLatin1(DirectorDevices::HashOf(phone.key))));
    // Counts the devices in the whole store, so it holds only when the store has none as the test
    // begins.
    ASSERT_EQ(DirectorDevices::All().size(), 2);
    EXPECT_EQ(DirectorDevices::All().first().name, u"Pixel"_s);

    // Later, on a new connection, its key opens a new session; the numbering goes on from the host's.
    Remote back{3, phone.device, phone.key, {}, 0};
    Open(3);
    Send(3, DirectorMessage::Hello,
         {{u"device"_s, phone.device},
          {u"key"_s, QString::fromLatin1(phone.key.toBase64(QByteArray::Base64UrlEncoding))}});
    ASSERT_EQ(Last(3).code, DirectorMessage::Welcome);
    back.session = Last(3).body.value(u"session"_s).toString();
    back.sequence = Last(3).body.value(u"sequence"_s).toInteger();
    // The phone had two commands accepted on its first connection. The host remembers that across
    // connections, so the next press goes out as 3.
    EXPECT_EQ(back.sequence, 2);
    Press(back, u"minutePlus"_s);
    EXPECT_EQ(accepted.last(), u"minutePlus"_s);

    for (const LogEntry& entry : log.Entries()) {
        EXPECT_FALSE(entry.text.contains(phone.session)) << "no session or key in the log";
        EXPECT_FALSE(entry.text.contains(QString::fromLatin1(phone.key.toHex())));
    }
}

TEST_F(DirectorChannelTest, RefusedCommandsChangeNothingAndAreLogged) {
    struct Case {
        const char* name;
        const char* reason;
        // Takes the Remote by reference because signing advances its sequence. Some cases also
        // send a good command of their own before they return the one to be refused.
        std::function<QJsonObject(Remote&)> body;
    };
    // Each case spoils one thing and names the reason expected for it. The unknown command carries
    // a correct MAC and a new sequence, so only its name can be what is refused.
    const QList<Case> cases{
        {"forged MAC", "mac",
         [this](Remote& r) {
             QJsonObject body = Signed(r, u"startPause"_s);
             // Signed has already raised the sequence, so this MAC is made over the same values as
             // the right one and differs by its key alone.
             body[u"mac"_s] = QString::fromLatin1(
                 DirectorChannel::Mac(QByteArray(32, 'x'), r.device, r.session, r.sequence, u"startPause"_s));
             return body;
         }},
        {"MAC of another command", "mac",
         [this](Remote& r) {
             QJsonObject body = Signed(r, u"levelNext"_s);
             body[u"command"_s] = u"startPause"_s;
             return body;
         }},
        {"replayed", "sequence",
         [this](Remote& r) {
             const QJsonObject body = Signed(r, u"levelNext"_s);
             // The first sending is good and uses up sequence 1. The loop then sends the identical
             // body again, which is what must fail.
             Send(r.connection, DirectorMessage::Command, body);
             accepted.clear();
             return body;
         }},
        {"older sequence", "sequence",
         [this](Remote& r) {
             // From 0 the first command goes out as 6, which also shows that gaps are allowed.
             // Then 6 - 3 = 3, and signing makes it 4: never used before, but lower than 6 and so
             // refused.
             r.sequence += 5;
             Send(r.connection, DirectorMessage::Command, Signed(r, u"levelNext"_s));
             accepted.clear();
             r.sequence -= 3;
             return Signed(r, u"startPause"_s);
         }},
        {"fractional sequence", "sequence",
         [this](Remote& r) {
             QJsonObject body = Signed(r, u"startPause"_s);
             // The MAC was made for 1. Cutting 1.5 down to 1 would make it verify, so the number
             // has to be refused for not being whole.
             body[u"sequence"_s] = 1.5;
             return body;
         }},
        {"another device's id", "device",
         [this](Remote& r) {
             QJsonObject body = Signed(r, u"startPause"_s);
             // The MAC covers the device too and no longer fits, yet the reason is the device:
             // that check comes ahead of the MAC.
             body[u"device"_s] = u"00000000-0000-0000-0000-000000000000"_s;
             return body;
         }},
        {"unknown command", "command", [this](Remote& r) { return Signed(r, u"deleteEverything"_s); }},
    };
    quint64 connection = 10;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A new phone on a new connection for each case, so no sequence number or session carries
        // over. The log is cleared after the pairing, so the single warning counted below belongs
        // to the refused command.
        Remote phone = Pair(++connection);
        accepted.clear();
        log.Clear();
        Send(connection, DirectorMessage::Command, each.body(phone));
        EXPECT_TRUE(accepted.isEmpty());
        EXPECT_EQ(LastRefusal(connection), QString::fromLatin1(each.reason));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

TEST_F(DirectorChannelTest, WithoutAValidSessionNothingIsCarriedOut) {
    Remote phone = Pair(1);
    Press(phone, u"startPause"_s);
    accepted.clear();

    // A command recorded in one session and sent again on another connection, before and after a hello.
    Remote replay = phone;
    replay.connection = 2;
    // Press raises the sequence before signing, so stepping back from 1 to 0 produces exactly the
    // command that was sent before.
    --replay.sequence;
    Open(2);
    Press(replay, u"startPause"_s);
    EXPECT_EQ(LastRefusal(2), u"unauthenticated"_s);
    Send(2, DirectorMessage::Hello,
         {{u"device"_s, phone.device},
          {u"key"_s, QString::fromLatin1(phone.key.toBase64(QByteArray::Base64UrlEncoding))}});
    // The next press is 51, well above anything used, so an old sequence cannot be the reason and
    // the MAC has to be what fails.
    replay.sequence = 50;
    Press(replay, u"startPause"_s);
    EXPECT_EQ(LastRefusal(2), u"mac"_s) << "the old session's MAC does not verify in the new one";

    // A wrong key, an unknown device, a message that does not read, a message only the host sends.
    Open(3);
    // This key has the right length of 32 bytes and is refused for its value. An unknown device
    // below gets the same reason, so the answer does not tell which of the two was wrong.
    Send(3, DirectorMessage::Hello,
         {{u"device"_s, phone.device},
          {u"key"_s, QString::fromLatin1(QByteArray(32, 'k').toBase64(QByteArray::Base64UrlEncoding))}});
    EXPECT_EQ(LastRefusal(3), u"device"_s);
    Send(3, DirectorMessage::Hello, {{u"device"_s, u"nobody"_s}, {u"key"_s, u"AAAA"_s}});
    EXPECT_EQ(LastRefusal(3), u"device"_s);
    // The length is given because the zero byte would otherwise end the string. The JSON breaks
    // off after the colon.
    channel.Received(3, QByteArray("\x87\x00{\"device\":", 12));
    EXPECT_EQ(LastRefusal(3), u"message"_s);
    channel.Received(3, QByteArray(5000, 'x'));
    EXPECT_EQ(LastRefusal(3), u"message"_s);
    // This one decodes well but is a message for phones, so it is refused by its code and not by
    // its form.
    Send(3, DirectorMessage::Done, {{u"sequence"_s, 1}});
    EXPECT_EQ(LastRefusal(3), u"message"_s);
    EXPECT_TRUE(accepted.isEmpty());
}

TEST_F(DirectorChannelTest, AForeignPageIsNotHeard) {
    // The origin must match whole: another port on the same host is foreign, and so are a missing
    // origin and the literal null that browsers send for pages without an origin of their own.
    for (const QByteArray& origin : {QByteArray("http://evil.example"), QByteArray(),
                                     QByteArray("http://127.0.0.1:4568"), QByteArray("null")}) {
        SCOPED_TRACE(origin.constData());
        closed.clear();
        Open(7, u"127.0.0.1"_s, origin);
        EXPECT_EQ(closed, QList<quint64>{7});
        const DirectorChannel::Code code = channel.NewCode();
        // The token is good and the connection is already closed. Neither a question to the host
        // nor an answer to the phone may follow.
        Send(7, DirectorMessage::Pair, {{u"token"_s, code.token}});
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_TRUE(sent.value(7).isEmpty());
    }
}

TEST_F(DirectorChannelTest, ACodePairsOnePhoneOnceWhileShownAndWithinItsTime) {
    struct Case {
        const char* name;
        // Runs after the code is made and before the message is sent, so a case can move the
        // clock, hide the code or spend it in between.
        std::function<QString(const DirectorChannel::Code&)> presented;
        bool pairs;
    };
    // The wrong code changes only the last character, to Z or, if it is Z already, to Y, so it
    // always differs from the shown one.
    const QList<Case> cases{
        {"the whole token", [](const auto& code) { return code.token; }, true},
        {"typed, in small letters with a dash",
         [](const auto& code) { return code.typed.left(4).toLower() + u'-' + code.typed.mid(4); }, true},
        {"a wrong code",
         [](const auto& code) { return code.typed.left(7) + (code.typed.endsWith(u'Z') ? u'Y' : u'Z'); },
         false},
        {"nothing", [](const auto&) { return QString(); }, false},
        {"after its two minutes",
         [this](const auto& code) {
             // Adds exactly the lifetime: a code is already dead at that millisecond, not one
             // later.
             now += DirectorChannel::CodeLifetimeMs;
             return code.token;
         },
         false},
        {"once hidden",
         [this](const auto& code) {
             channel.HideCode();
             return code.token;
         },
         false},
        {"a second time",
         [this](const auto& code) {
             // Another connection spends the code first, which is why the check below looks for a
             // question from this connection and not just for any question.
             Open(99, u"127.0.0.9"_s);
             Send(99, DirectorMessage::Pair, {{u"token"_s, code.token}});
             return code.token;
         },
         false},
    };
    quint64 connection = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        asked.clear();
        ++connection;
        // Each from its own address: the failures do not add up to a pause here.
        const QString address = u"127.0.1."_s + QString::number(connection);
        Open(connection, address);
        const DirectorChannel::Code code = channel.NewCode();
        Send(connection, DirectorMessage::Pair, {{u"token"_s, each.presented(code)}});
        const bool askedHere =
            std::any_of(asked.begin(), asked.end(), [&](const auto& ask) { return ask.first == connection; });
        EXPECT_EQ(askedHere, each.pairs);
        if (!each.pairs) {
            EXPECT_EQ(LastRefusal(connection), u"token"_s);
        }
        // The host's yes is given in the failing cases too: without an open question it must not
        // produce a key.
        channel.AnswerPairing(connection, true);
        EXPECT_EQ(Last(connection).code == DirectorMessage::Paired, each.pairs);
    }
    // Letters easily taken for digits become those digits and separators are dropped: o gives 0, l
    // and i give 1, the dash and the space vanish, which leaves 01110.
    EXPECT_EQ(DirectorChannel::Normalized(u"o1l-i 0"_s), u"01110"_s);
}

TEST_F(DirectorChannelTest, FiveFailedPairingsFromOneAddressPauseItsPairingForAMinute) {
    Open(1, u"127.0.0.5"_s);
    for (int attempt = 0; attempt < DirectorChannel::FailedPairingsAllowed; ++attempt)
        Send(1, DirectorMessage::Pair, {{u"token"_s, u"WRONGONE"_s}});
    DirectorChannel::Code code = channel.NewCode();
    // The code is right this time. The pause is checked before the token, so the host is not even
    // asked.
    Send(1, DirectorMessage::Pair, {{u"token"_s, code.token}});
    EXPECT_EQ(LastRefusal(1), u"paused"_s);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             u"Pairing from 127.0.0.5 is paused for a minute after 5 failed pairings"_s));

    // Another address pairs meanwhile; the paused one again after its minute.
    Pair(2, u"127.0.0.6"_s);
    // One millisecond short of the end. The attempt made here is refused but must neither lengthen
    // the pause nor use up the code, since the same code works one millisecond later.
    now += DirectorChannel::PairingPauseMs - 1;
    code = channel.NewCode();
    Send(1, DirectorMessage::Pair, {{u"token"_s, code.token}});
    EXPECT_EQ(LastRefusal(1), u"paused"_s);
    now += 1;
    Send(1, DirectorMessage::Pair, {{u"token"_s, code.token}});
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(DirectorChannelTest, FailuresSpreadOverMoreThanAMinuteDoNotPause) {
    Open(1);
    for (int attempt = 0; attempt < 2 * DirectorChannel::FailedPairingsAllowed; ++attempt) {
        Send(1, DirectorMessage::Pair, {{u"token"_s, u"WRONGONE"_s}});
        // With five failures allowed, each step is a quarter of the window. The fifth failure
        // comes a full window after the first, which has dropped out by then, so no more than four
        // ever count together.
        now += DirectorChannel::FailedPairingWindowMs / (DirectorChannel::FailedPairingsAllowed - 1);
    }
    EXPECT_EQ(LastRefusal(1), u"token"_s);
}

TEST_F(DirectorChannelTest, TheHostsRefusalGivesNoKeyAndStoresNothing) {
    Open(1);
    Send(1, DirectorMessage::Pair,
         {{u"token"_s, channel.NewCode().token}, {u"name"_s, u"Evil\u0007 phone"_s}});
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().second, u"Evil phone"_s) << "control characters are dropped from the name";
    channel.AnswerPairing(1, false);
    EXPECT_EQ(LastRefusal(1), u"refused"_s);
    EXPECT_TRUE(DirectorDevices::All().isEmpty());
    // The question was closed by the first answer. A late yes changes nothing, and the refusal
    // stays the last message sent.
    channel.AnswerPairing(1, true);
    EXPECT_EQ(LastRefusal(1), u"refused"_s) << "one answer per question";
}

TEST_F(DirectorChannelTest, ARemovedDeviceIsCutOffAtOnceAndStaysOut) {
    Remote phone = Pair(1);
    Remote other = Pair(2);
    // The channel is not called here: it has to learn of the removal from the device list itself,
    // tell the phone why and then close its connection.
    ASSERT_TRUE(DirectorDevices::Remove(phone.device).Succeeded());
    EXPECT_EQ(closed, QList<quint64>{1});
    EXPECT_EQ(LastRefusal(1), u"removed"_s);
    Press(phone, u"startPause"_s);
    Open(3);
    Send(3, DirectorMessage::Hello,
         {{u"device"_s, phone.device},
          {u"key"_s, QString::fromLatin1(phone.key.toBase64(QByteArray::Base64UrlEncoding))}});
    EXPECT_EQ(LastRefusal(3), u"device"_s);
    // The other phone's session goes on undisturbed, and its command is the only one accepted.
    Press(other, u"levelNext"_s);
    EXPECT_EQ(accepted, QStringList{u"levelNext"_s});
}

TEST_F(DirectorChannelTest, AFloodIsCutAtTwentyMessagesASecond) {
    Remote phone = Pair(1);
    // Moves the pairing message out of the current second, so that it does not take one of the
    // places counted below.
    now += 1000;
    for (int press = 0; press < 100; ++press) {
        // 100 presses at 5 ms fill half a second, so all fall into one window: the first 20 pass
        // and the other 80 are refused. The phone's sequence still rises with each, and the later
        // press is accepted despite the gap.
        Press(phone, u"minutePlus"_s);
        now += 5;
    }
    EXPECT_EQ(accepted.size(), DirectorChannel::CommandsPerSecond);
    EXPECT_EQ(LastRefusal(1), u"rate"_s);
    now += 1000;
    Press(phone, u"startPause"_s);
    EXPECT_EQ(accepted.last(), u"startPause"_s) << "the remote works again once the flood stops";

    // Pairings count as well: the 21st in a second is not even read.
    Open(2, u"127.0.0.8"_s);
    now += 1000;
    // Runs 21 times, one more than allowed, with a good token each time, so wrong codes cannot
    // start a pause and hide the rate limit.
    for (int attempt = 0; attempt <= DirectorChannel::CommandsPerSecond; ++attempt)
        Send(2, DirectorMessage::Pair, {{u"token"_s, channel.NewCode().token}});
    // One question is from Pair(1) and one from connection 2: further requests raise no second
    // question while the first waits for its answer.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(LastRefusal(2), u"rate"_s);
}

TEST(DirectorDevices, UnreadableStoredDevicesAreKeptAsideAndTrustNoOne) {
    // JSON cut off in the middle, as stored text that cannot be parsed. Reading it must give no
    // devices and log an error.
    Store::SetString(DirectorDevices::StoreKey, u"{\"version\":1,\"devices\":"_s);
    LogCapture log;
    EXPECT_TRUE(DirectorDevices::All().isEmpty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The second read finds the bad text already moved away, so it is empty again but logs nothing
    // new.
    EXPECT_TRUE(DirectorDevices::All().isEmpty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "kept aside once";
}

}  // namespace
