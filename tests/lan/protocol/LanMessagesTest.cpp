/*
 * Pins the bytes of the host's messages and the refusal of bodies that do not fit them. A message
 * serialises itself into a NetworkWriter, Encode puts the code in front, and ReadMessage turns a
 * body back into a message or nothing. The packed integer is tested alone first, because the
 * running state begins with one. Expected bytes are written as hex, so a change to the wire format
 * shows up here even when writer and reader still agree with each other.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/NetworkReader.h"
#include "lan/protocol/NetworkWriter.h"
#include "lan/protocol/TournamentMessage.h"
#include "lan/protocol/TournamentRuntimeMessage.h"
#include "lan/protocol/ZelvatMsgType.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

// Gives the body alone, without the two-byte code that Encode adds, and reports a failure if the
// writer could not take the message.
template <class Message>
QByteArray BodyOf(const Message& message) {
    NetworkWriter writer;
    message.Serialize(writer);
    EXPECT_FALSE(writer.Failed());
    return writer.Bytes();
}

struct PackedCase {
    quint32 value;
    const char* bytes;
};

}  // namespace

TEST(PackedUInt32, EachRangeWritesItsBytesAndReadsBack) {
    // The values sit on both sides of each change of length. Up to 240 the value is its own byte.
    // Then 300 is 60 over 240, giving f1 3c, and 2287 is 2047 over, giving f8 ff. From 2288 the
    // rest follows f9 with the high byte first: 67823 - 2288 = 65535. From 67824 the plain value
    // follows fa or fb, low byte first.
    const PackedCase cases[] = {
        {0, "00"},
        {240, "f0"},
        {241, "f101"},
        {300, "f13c"},
        {2287, "f8ff"},
        {2288, "f90000"},
        {67823, "f9ffff"},
        {67824, "faf00801"},
        {16777215, "faffffff"},
        {16777216, "fb00000001"},
        {0xFFFFFFFFU, "fbffffffff"},
    };
    for (const PackedCase& each : cases) {
        NetworkWriter writer;
        writer.WritePackedUInt32(each.value);
        EXPECT_EQ(writer.Bytes(), Hex(each.bytes)) << each.value;
        NetworkReader reader(writer.Bytes());
        EXPECT_EQ(reader.ReadPackedUInt32(), each.value);
        EXPECT_TRUE(reader.ReadWhole()) << each.value;
    }
}

TEST(PackedUInt32, AFirstByteAbove251ReadsFourBytes) {
    // The writer uses fb for four bytes, but the reader must take ff the same way: 01 00 00 00 is
    // 1.
    const QByteArray bytes = Hex("ff01000000");
    NetworkReader reader(bytes);
    EXPECT_EQ(reader.ReadPackedUInt32(), 1U);
    EXPECT_TRUE(reader.ReadWhole());
}

TEST(TournamentRuntimeMessage, BodiesAreTheWireBytes) {
    struct Case {
        RunningTournamentData data;
        const char* body;
    };
    // Level 3 packs to 03, 90.5 is the float 0x42B50000 sent low byte first, and the last byte is
    // the playing flag. Level -1 is packed as the unsigned 0xFFFFFFFF, so it takes five bytes and
    // must come back as -1.
    const Case cases[] = {
        {{3, 90.5F, true}, "030000b54201"},
        {{3, 90.5F, false}, "030000b54200"},
        {{-1, 0.0F, false}, "fbffffffff0000000000"},
    };
    for (const Case& each : cases) {
        TournamentRuntimeMessage message;
        message.tournamentData = each.data;
        EXPECT_EQ(BodyOf(message), Hex(each.body));

        NetworkMessage received(ZelvatMsgType::TournamentRuntime, Hex(each.body));
        const std::optional<TournamentRuntimeMessage> read = received.ReadMessage<TournamentRuntimeMessage>();
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->tournamentData, each.data);
    }
}

TEST(TournamentRuntimeMessage, OnlyTheByteOneReadsAsPlaying) {
    // The flag is 02 here: the message still reads, but as not playing.
    NetworkMessage received(ZelvatMsgType::TournamentRuntime, Hex("030000b54202"));
    const std::optional<TournamentRuntimeMessage> read = received.ReadMessage<TournamentRuntimeMessage>();
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->tournamentData.isPlaying);
}

TEST(TournamentMessage, AnEmptyTextIsTwoZeroBytesAndReadsBackEmpty) {
    TournamentMessage message;
    EXPECT_EQ(BodyOf(message), Hex("0000"));
    const std::optional<TournamentMessage> read =
        NetworkMessage(ZelvatMsgType::Tournament, Hex("0000")).ReadMessage<TournamentMessage>();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->tournamentXml.isEmpty());
}

TEST(TournamentMessage, TextGoesAsItsUtf8BytesAfterTheirCount) {
    TournamentMessage message;
    message.tournamentXml = u"<é/>"_s;
    // The count is of bytes, not characters: four characters, of which é takes two bytes, give 05
    // 00.
    EXPECT_EQ(BodyOf(message), Hex("05003cc3a92f3e"));
    const std::optional<TournamentMessage> read =
        NetworkMessage(ZelvatMsgType::Tournament, BodyOf(message)).ReadMessage<TournamentMessage>();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->tournamentXml, message.tournamentXml);
}

TEST(NetworkWriter, ATextOf32768BytesCannotBeWrittenAndTheMessageIsNotEncoded) {
    TournamentMessage message;
    // 32767 bytes is the largest text that can be sent; one more makes Encode return nothing
    // instead of a shortened message.
    message.tournamentXml = QString(32767, u'x');
    EXPECT_TRUE(NetworkMessage::Encode(ZelvatMsgType::Tournament, message).has_value());
    message.tournamentXml.append(u'x');
    EXPECT_FALSE(NetworkMessage::Encode(ZelvatMsgType::Tournament, message).has_value());
    // Two bytes of UTF-8 for each character: 16384 of them are over the limit too.
    message.tournamentXml = QString(16384, u'é');
    EXPECT_FALSE(NetworkMessage::Encode(ZelvatMsgType::Tournament, message).has_value());
}

TEST(NetworkMessage, BodiesThatDoNotReadAreDropped) {
    struct Case {
        const char* name;
        qint16 code;
        QByteArray body;
    };
    // A body must be used up exactly, so both a missing byte and a spare one refuse it. 05 00
    // promises five bytes where two follow, and 00 80 is a count of 32768, refused although that
    // many bytes are there. The UTF-8 cases are a lead byte without its continuation, the
    // surrogate U+D800, and a slash spelt in two bytes.
    const Case cases[] = {
        {"empty runtime body", ZelvatMsgType::TournamentRuntime, {}},
        {"runtime body cut in the float", ZelvatMsgType::TournamentRuntime, Hex("0300")},
        {"packed level cut short", ZelvatMsgType::TournamentRuntime, Hex("fbffff")},
        {"runtime body with a byte more", ZelvatMsgType::TournamentRuntime, Hex("030000b5420100")},
        {"text shorter than its count", ZelvatMsgType::Tournament, Hex("05003c3e")},
        {"text longer than its count", ZelvatMsgType::Tournament, Hex("01003c3e")},
        {"count alone cut short", ZelvatMsgType::Tournament, Hex("05")},
        {"count of 32768", ZelvatMsgType::Tournament, Hex("0080") + QByteArray(32768, 'x')},
        {"count of 65535", ZelvatMsgType::Tournament, Hex("ffff") + QByteArray(65535, 'x')},
        {"invalid UTF-8", ZelvatMsgType::Tournament, Hex("0200c328")},
        {"UTF-8 of a surrogate", ZelvatMsgType::Tournament, Hex("0300eda080")},
        {"overlong UTF-8", ZelvatMsgType::Tournament, Hex("0200c0af")},
    };
    for (const Case& each : cases) {
        const NetworkMessage message(each.code, each.body);
        if (each.code == ZelvatMsgType::Tournament)
            EXPECT_FALSE(message.ReadMessage<TournamentMessage>().has_value()) << each.name;
        else
            EXPECT_FALSE(message.ReadMessage<TournamentRuntimeMessage>().has_value()) << each.name;
    }
}

TEST(NetworkMessage, TheWireFormIsTheCodeLeastSignificantByteFirstThenTheBody) {
    TournamentRuntimeMessage message;
    message.tournamentData = {3, 90.5F, true};
    // Code 49 is 0x31, so the message starts with 31 00.
    EXPECT_EQ(NetworkMessage::Encode(ZelvatMsgType::TournamentRuntime, message), Hex("3100030000b54201"));
}
