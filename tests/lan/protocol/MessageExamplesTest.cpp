// The messages' byte examples (MessageExamples.json) through the host's writers and the viewer's readers:
// the same table that the browser view's decoder reads in headless Chromium.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/NetworkReader.h"
#include "lan/protocol/NetworkWriter.h"
#include "lan/protocol/TournamentMessage.h"
#include "lan/protocol/TournamentRuntimeMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "model/Tournament.h"
#include "model/XmlSerializer.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {

// Reads the table afresh on each call. The section must be spelt as its key in the JSON, since an
// absent key gives an empty array and a loop with no rows.
QJsonArray Rows(const char* section) {
    QFile file(QStringLiteral(ZELVAT_TESTS_DIR "/lan/MessageExamples.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object()[QString::fromLatin1(section)].toArray();
}

// The table keeps bytes as hex text, so every expected or received body passes through here.
QByteArray Bytes(const QJsonValue& row) {
    return QByteArray::fromHex(row[u"bytes"_s].toString().toLatin1());
}

std::string Name(const QJsonValue& row) {
    return row[u"name"_s].toString().toStdString();
}

// Takes any object with these three members: a row of "runningStates" itself, or the
// "tournamentData" object inside a row of "messages".
RunningTournamentData RunningState(const QJsonValue& row) {
    return {row[u"currentLevel"_s].toInt(), static_cast<float>(row[u"gameTime"_s].toDouble()),
            row[u"isPlaying"_s].toBool()};
}

// Builds the tournament field by field from JSON instead of through XmlSerializer, so that the
// serializer can be compared with something it did not produce itself.
Tournament TournamentOf(const QJsonObject& expected) {
    Tournament tournament;
    tournament.Id = expected[u"Id"_s].toString();
    tournament.Name = expected[u"Name"_s].toString();
    // Pointers to the integer fields, paired by position with the names below. A field added to
    // one list must be added at the same place in the other, or values land in the wrong fields.
    qint32* counts[] = {&tournament.BuyInPrice,   &tournament.ReBuyPrice,   &tournament.AddOnPrice,
                        &tournament.ExtraCash,    &tournament.NbAddOns,     &tournament.NbReBuys,
                        &tournament.NbBuyInChips, &tournament.NbReBuyChips, &tournament.NbAddOnChips,
                        &tournament.NbEntries,    &tournament.NbPlayers};
    const char* names[] = {"BuyInPrice",   "ReBuyPrice", "AddOnPrice",   "ExtraCash",
                           "NbAddOns",     "NbReBuys",   "NbBuyInChips", "NbReBuyChips",
                           "NbAddOnChips", "NbEntries",  "NbPlayers"};
    // Runs over the names, so there must be at least as many pointers as names.
    for (std::size_t i = 0; i < std::size(names); ++i)
        *counts[i] = expected[QString::fromLatin1(names[i])].toInt();
    QList<float> percentages;
    for (const auto& percentage : expected[u"PayOutPercentages"_s].toArray())
        percentages.append(static_cast<float>(percentage.toDouble()));
    tournament.PayOutPercentages = percentages;
    QList<TournamentLevel> levels;
    for (const auto& level : expected[u"Levels"_s].toArray()) {
        // The order here is the order of TournamentLevel's members: small blind, big blind, ante,
        // duration, break.
        levels.append({level[u"SmallBlind"_s].toInt(), level[u"BigBlind"_s].toInt(), level[u"Ante"_s].toInt(),
                       level[u"Duration"_s].toInt(), level[u"Break"_s].toInt()});
    }
    tournament.Levels = levels;
    tournament.LastSavedTime = static_cast<float>(expected[u"LastSavedTime"_s].toDouble());
    tournament.HideAnteIfZero = expected[u"HideAnteIfZero"_s].toBool();
    return tournament;
}

TEST(MessageExamples, PackedIntegersWriteAndReadAsTheTableSays) {
    for (const auto& row : Rows("packedUInt32")) {
        // Read as a double because the upper half of the unsigned range, such as 4294967295, does
        // not fit the int that toInt returns.
        const auto value = static_cast<quint32>(row[u"value"_s].toDouble());
        NetworkWriter writer;
        writer.WritePackedUInt32(value);
        EXPECT_EQ(writer.Bytes(), Bytes(row)) << Name(row);
        const QByteArray bytes = Bytes(row);
        NetworkReader reader(bytes);
        EXPECT_EQ(reader.ReadPackedUInt32(), value) << Name(row);
        // The value alone is not enough: the reader must also have taken every byte of the row.
        EXPECT_TRUE(reader.ReadWhole()) << Name(row);
    }
}

TEST(MessageExamples, RunningStatesWriteAndReadAsTheTableSays) {
    for (const auto& row : Rows("runningStates")) {
        TournamentRuntimeMessage message;
        message.tournamentData = RunningState(row);
        // Only rows marked "writes" are compared with the writer. The others are just read, which
        // leaves room for bytes that are readable but not what the writer would produce.
        if (row[u"writes"_s].toBool()) {
            // The row holds the body alone, so the code 0x31 is put in front, low byte first. The
            // _ba literal keeps its zero byte, where a plain C string would end at it.
            EXPECT_EQ(NetworkMessage::Encode(ZelvatMsgType::TournamentRuntime, message),
                      "\x31\x00"_ba + Bytes(row))
                << Name(row);
        }
        const auto read = NetworkMessage(ZelvatMsgType::TournamentRuntime, Bytes(row))
                              .ReadMessage<TournamentRuntimeMessage>();
        // Stops the test at the first row that does not read, since the next line looks inside the
        // result.
        ASSERT_TRUE(read) << Name(row);
        EXPECT_EQ(read->tournamentData, message.tournamentData) << Name(row);
    }
}

// Uses the writer and reader directly, so the bytes in these rows are the count and the text with
// no message code before them.
TEST(MessageExamples, TextsWriteAndReadAsTheTableSays) {
    for (const auto& row : Rows("texts")) {
        NetworkWriter writer;
        writer.WriteText(row[u"text"_s].toString());
        EXPECT_EQ(writer.Bytes(), Bytes(row)) << Name(row);
        const QByteArray bytes = Bytes(row);
        NetworkReader reader(bytes);
        EXPECT_EQ(reader.ReadText(), row[u"text"_s].toString()) << Name(row);
    }
}

TEST(MessageExamples, WholeMessagesAndTheirTournament) {
    for (const auto& row : Rows("messages")) {
        // Unlike the sections above, these rows hold whole messages, code included. Any code but
        // TournamentRuntime is handled as a Tournament message.
        const auto code = static_cast<qint16>(row[u"code"_s].toInt());
        const QByteArray bytes = Bytes(row);
        // Stays optional so that a message that could not be encoded fails the comparison with the
        // row's bytes below.
        std::optional<QByteArray> written;
        if (code == ZelvatMsgType::TournamentRuntime) {
            TournamentRuntimeMessage message;
            message.tournamentData = RunningState(row[u"tournamentData"_s]);
            written = NetworkMessage::Encode(code, message);
        } else {
            TournamentMessage message;
            message.tournamentXml = row[u"tournamentXml"_s].toString();
            written = NetworkMessage::Encode(code, message);
            // The first two bytes are the code, which NetworkMessage takes separately, so only
            // what follows is handed over as the body.
            EXPECT_EQ(NetworkMessage(code, bytes.sliced(2)).ReadMessage<TournamentMessage>()->tournamentXml,
                      message.tournamentXml)
                << Name(row);
        }
        EXPECT_EQ(written, bytes) << Name(row);
        // Only some rows need to describe the tournament as an object; for the rest, the bytes and
        // the text are the whole check.
        if (row[u"tournament"_s].isObject()) {
            // The host writes exactly the document of the table, and the viewer reads it back.
            const Tournament expected = TournamentOf(row[u"tournament"_s].toObject());
            EXPECT_EQ(XmlSerializer::SerializeToXml(expected), row[u"tournamentXml"_s].toString())
                << Name(row);
            EXPECT_EQ(XmlSerializer::DeserializeXml<Tournament>(row[u"tournamentXml"_s].toString()), expected)
                << Name(row);
        }
    }
}

TEST(MessageExamples, MalformedMessagesDoNotRead) {
    for (const auto& row : Rows("malformed")) {
        const QByteArray bytes = Bytes(row);
        // Shorter than a code: the transport drops it before any reader sees it.
        if (bytes.size() < 2)
            continue;
        // Each byte goes through quint8 first because char may be signed: a byte of ff would
        // otherwise widen to -1 and set all the upper bits. With 31 00 this gives 0x0031, which is
        // 49.
        const auto code =
            static_cast<qint16>(static_cast<quint8>(bytes[0]) | (static_cast<quint8>(bytes[1]) << 8));
        const NetworkMessage message(code, bytes.sliced(2));
        // The code chooses the reader as a viewer would have to, and every code other than
        // TournamentRuntime goes to the Tournament reader.
        const bool read = code == ZelvatMsgType::TournamentRuntime
                              ? message.ReadMessage<TournamentRuntimeMessage>().has_value()
                              : message.ReadMessage<TournamentMessage>().has_value();
        EXPECT_FALSE(read) << Name(row);
    }
}

}  // namespace
