/*
 * Sends a tournament's structure through the message and back, then feeds the reader bodies it
 * must drop. The JSON carries the structure and the tournament's id in one object.
 */
#include "lan/protocol/StructureMessage.h"

#include <gtest/gtest.h>

#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "platform/log/LogCapture.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

TEST(StructureMessage, CarriesTheStoredFormWithTheTournamentsIdAndDropsWhatDoesNotRead) {
    StructureMessage sent;
    sent.tournamentId = u"3f2a"_s;
    sent.structure.chips = *ChipSet::From({{100, QColor(u"#000000"_s), u"black"_s, 9}});
    sent.structure.addOn = false;
    const QByteArray wire = *NetworkMessage::Encode(ZelvatMsgType::Structure, sent);
    EXPECT_EQ(wire.left(2), QByteArray::fromHex("6e00")) << "code 110, least significant byte first";
    // Pins the text exactly: members in alphabetical order, and the ones the test did not set with
    // their default values.
    EXPECT_EQ(
        wire.mid(2),
        R"({"addOn":false,"addOnAfterLevel":0,"chips":[{"colour":"#000000","count":9,"name":"black","value":100}],)"
        R"("id":"3f2a","reBuys":true,"reBuysUntilLevel":0,"version":1})");
    const std::optional<StructureMessage> read =
        NetworkMessage(ZelvatMsgType::Structure, wire.mid(2)).ReadMessage<StructureMessage>();
    // Having a message is not enough: `readable` tells whether its body made sense.
    ASSERT_TRUE(read && read->readable);
    EXPECT_EQ(read->tournamentId, sent.tournamentId);
    EXPECT_EQ(read->structure, sent.structure);

    LogCapture log;
    // Nothing at all, an array, no id, and a version other than the 1 that is written.
    for (const QByteArray& body : {QByteArray(), QByteArray("[]"), QByteArray(R"({"version":1})"),
                                   QByteArray(R"({"id":"a","version":7})")}) {
        const std::optional<StructureMessage> dropped =
            NetworkMessage(ZelvatMsgType::Structure, body).ReadMessage<StructureMessage>();
        // Either no message or one marked unreadable counts as dropped.
        EXPECT_FALSE(dropped && dropped->readable) << body.toStdString();
    }
    // One warning for each of the four bodies.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}
