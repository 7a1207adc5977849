// Feeds the viewer's readers of untrusted network input with mutated forms of valid inputs: the message
// bodies (and the tournament XML inside), the discovery datagrams and the advertisement text; and the
// host's director channel with mutated remote messages. Nothing may
// crash, hang or read out of bounds (run it in the sanitizer build), and whatever reads must read the
// same again once written back.
//     zelvat_lan_fuzz [inputs] [seed]        (default: 1000000 inputs, seed 1)
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lan/host/DirectorChannel.h"
#include "lan/protocol/AdvertisementPayload.h"
#include "lan/protocol/DirectorMessage.h"
#include "lan/protocol/DiscoveryPacket.h"
#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/TournamentMessage.h"
#include "lan/protocol/TournamentRuntimeMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "model/Tournament.h"
#include "model/XmlSerializer.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr quint32 Key = 0x5A454C56;
constexpr quint16 Version = 1;

// A body as it comes; a tournament's XML text given its right length, so that the XML reader sees it;
// a runtime body; a discovery datagram; an advertisement's text.
enum class Target { TournamentBody, TournamentXml, RuntimeBody, Datagram, Advertisement, Director };

struct Seed {
    Target target;
    QByteArray bytes;
};

QByteArray Body(const MessageBase& message) {
    return NetworkMessage::Encode(0x7FFF, message)->sliced(2);
}

// The remote's messages as a phone sends them: a pairing, a hello and a signed command.
void AddDirectorSeeds(std::vector<Seed>& seeds) {
    const QByteArray key(32, 'k');
    const QString device = u"6f1c2a9e-0000-4000-8000-000000000001"_s;
    const QList<DirectorMessage> messages{
        {DirectorMessage::Pair, {{u"token"_s, u"0123456789ABCDEFGHJKMNPQRS"_s}, {u"name"_s, u"Pixel"_s}}},
        {DirectorMessage::Pair, {{u"token"_s, u"0123 4567"_s}}},
        {DirectorMessage::Hello, {{u"device"_s, device}, {u"key"_s, QString::fromLatin1(key.toBase64())}}},
        {DirectorMessage::Command,
         {{u"device"_s, device},
          {u"sequence"_s, 7},
          {u"command"_s, u"startPause"_s},
          {u"mac"_s, QString::fromLatin1(DirectorChannel::Mac(key, device, u"S"_s, 7, u"startPause"_s))}}},
    };
    for (const DirectorMessage& message : messages)
        seeds.push_back({Target::Director, message.Encode()});
}

// A host's channel that hears every mutated message on a connection of its own page, and must refuse it
// without acting; what reads must read the same once written back.
bool CheckDirector(const QByteArray& input) {
    static DirectorChannel channel;
    static quint64 connection = 0;
    static bool acted = false;
    if (connection == 0)
        QObject::connect(&channel, &DirectorChannel::commandAccepted, &channel, [] { acted = true; });
    ++connection;
    channel.Opened(connection, {u"127.0.0.1"_s, "http://127.0.0.1:4567", "http://127.0.0.1:4567"});
    channel.Received(connection, input);
    channel.Closed(connection);
    const std::optional<DirectorMessage> read = DirectorMessage::Decode(input);
    if (read) {
        const std::optional<DirectorMessage> again = DirectorMessage::Decode(read->Encode());
        if (!again || again->code != read->code || again->body != read->body)
            return false;
    }
    return !acted;
}

std::vector<Seed> Seeds() {
    Tournament tournament = Tournament::CreateDefault();
    tournament.Name = u"Friday \"night\" <&> été 🂡"_s;
    TournamentMessage full;
    full.tournamentXml = XmlSerializer::SerializeToXml(tournament);
    TournamentMessage small;
    small.tournamentXml = u"<?xml version=\"1.0\"?><Tournament><Name>x</Name><Levels/></Tournament>"_s;
    std::vector<Seed> seeds{{Target::TournamentBody, Body(full)},
                            {Target::TournamentBody, Body(small)},
                            {Target::TournamentBody, Body(TournamentMessage())},
                            {Target::TournamentXml, full.tournamentXml.toUtf8()},
                            {Target::TournamentXml, small.tournamentXml.toUtf8()}};
    for (const RunningTournamentData& data :
         {RunningTournamentData{3, 90.5F, true}, RunningTournamentData{-1, 0, false},
          RunningTournamentData{300, 1e7F, true}}) {
        TournamentRuntimeMessage runtime;
        runtime.tournamentData = data;
        seeds.push_back({Target::RuntimeBody, Body(runtime)});
    }
    const QString payload = AdvertisementPayload::Write({u"Cup \\ \"1\""_s, *tournament.Id});
    seeds.push_back({Target::Datagram, *DiscoveryPacket::Write(Key, Version, payload)});
    seeds.push_back({Target::Advertisement, payload.toUtf8()});
    AddDirectorSeeds(seeds);
    return seeds;
}

// One of the usual mutations, a few times over.
QByteArray Mutate(QByteArray bytes, QRandomGenerator& random) {
    const int rounds = 1 + static_cast<int>(random.bounded(4));
    for (int round = 0; round < rounds; ++round) {
        const qsizetype size = bytes.size();
        const auto at = [&](qsizetype extra = 0) {
            return static_cast<qsizetype>(random.bounded(size + extra + 1));
        };
        switch (random.bounded(8)) {
            case 0:  // flip a bit
                if (size > 0)
                    bytes[at(-1)] ^= static_cast<char>(1 << random.bounded(8));
                break;
            case 1:  // a byte of the edge values
                if (size > 0) {
                    static constexpr char edges[] = {'\0',   '\x01', '\x7f', '\x80', '\xf0',
                                                     '\xfb', '\xff', '<',    '&'};
                    bytes[at(-1)] = edges[random.bounded(static_cast<int>(sizeof edges))];
                }
                break;
            case 2:  // cut the end
                bytes.truncate(at());
                break;
            case 3:  // drop a run
                if (size > 0)
                    bytes.remove(at(-1), 1 + random.bounded(16));
                break;
            case 4:  // insert random bytes
                for (int count = static_cast<int>(random.bounded(8)); count >= 0; --count)
                    bytes.insert(at(), static_cast<char>(random.bounded(256)));
                break;
            case 5:  // repeat a run
                if (size > 0) {
                    const qsizetype start = at(-1);
                    bytes.insert(at(), bytes.mid(start, 1 + random.bounded(64)));
                }
                break;
            case 6:  // a length field of the edges
                if (size >= 2) {
                    static constexpr quint16 lengths[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF};
                    const quint16 length = lengths[random.bounded(5)];
                    bytes[0] = static_cast<char>(length & 0xFF);
                    bytes[1] = static_cast<char>(length >> 8);
                }
                break;
            default:  // an XML construct the reader must refuse or take safely
                static const QByteArray constructs[] = {"<!DOCTYPE x [<!ENTITY a \"aaaa\">]>",
                                                        "&a;",
                                                        "<![CDATA[",
                                                        "<?xml version=\"1.0\"?>",
                                                        "\"name\":",
                                                        "\\u0000",
                                                        "}"};
                bytes.insert(at(), constructs[random.bounded(7)]);
        }
    }
    return bytes;
}

QByteArray WithLength(const QByteArray& text) {
    const auto length = static_cast<quint16>(std::min<qsizetype>(text.size(), 0xFFFF));
    return QByteArray(1, static_cast<char>(length & 0xFF)) + static_cast<char>(length >> 8) + text;
}

bool Check(Target target, const QByteArray& input) {
    switch (target) {
        case Target::TournamentXml:
            return Check(Target::TournamentBody, WithLength(input));
        case Target::TournamentBody: {
            const std::optional<TournamentMessage> message =
                NetworkMessage(ZelvatMsgType::Tournament, input).ReadMessage<TournamentMessage>();
            if (!message)
                return true;
            if (NetworkMessage(ZelvatMsgType::Tournament, Body(*message))
                    .ReadMessage<TournamentMessage>()
                    ->tournamentXml != message->tournamentXml)
                return false;
            try {
                const Tournament tournament =
                    XmlSerializer::DeserializeXml<Tournament>(message->tournamentXml);
                (void)XmlSerializer::SerializeToXml(tournament);
            } catch (const XmlParseError&) {
            }
            return true;
        }
        case Target::RuntimeBody: {
            const std::optional<TournamentRuntimeMessage> message =
                NetworkMessage(ZelvatMsgType::TournamentRuntime, input)
                    .ReadMessage<TournamentRuntimeMessage>();
            if (!message)
                return true;
            const auto again = NetworkMessage(ZelvatMsgType::TournamentRuntime, Body(*message))
                                   .ReadMessage<TournamentRuntimeMessage>();
            const RunningTournamentData& a = message->tournamentData;
            const RunningTournamentData& b = again->tournamentData;
            // NaN is never equal to itself: compare the bits.
            return a.currentLevel == b.currentLevel &&
                   std::bit_cast<quint32>(a.gameTime) == std::bit_cast<quint32>(b.gameTime) &&
                   a.isPlaying == b.isPlaying;
        }
        case Target::Datagram: {
            const std::optional<QString> payload = DiscoveryPacket::Read(input, Key, Version);
            if (!payload)
                return true;
            if (DiscoveryPacket::Write(Key, Version, *payload) != input)
                return false;
            (void)AdvertisementPayload::Read(*payload);
            return true;
        }
        case Target::Advertisement: {
            const std::optional<TournamentId> read = AdvertisementPayload::Read(QString::fromUtf8(input));
            return !read || AdvertisementPayload::Read(AdvertisementPayload::Write(*read)) == read;
        }
        case Target::Director:
            return CheckDirector(input);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const long long inputs = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const quint32 seed = argc > 2 ? static_cast<quint32>(std::atoll(argv[2])) : 1;
    QRandomGenerator random(seed);
    // The Debug log of each refused input would drown the run; the readers' results are what is checked.
    QLoggingCategory::setFilterRules(u"zelvat=false"_s);

    const std::vector<Seed> seeds = Seeds();
    const auto start = std::chrono::steady_clock::now();
    long long failures = 0;
    for (long long index = 0; index < inputs; ++index) {
        const Seed& base =
            seeds[static_cast<std::size_t>(random.bounded(static_cast<quint32>(seeds.size())))];
        const QByteArray input = Mutate(base.bytes, random);
        if (!Check(base.target, input)) {
            ++failures;
            std::fprintf(stderr, "input %lld does not read back the same: %s\n", index,
                         input.toHex().constData());
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%lld mutated inputs in %.1f s, %lld failures\n", inputs, seconds, failures);
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
