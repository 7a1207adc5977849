/*
 * Checks the message that tells viewers a tournament's currency and chip unit. Receive takes a
 * message, and what it accepts is then found through TournamentMoney::Of. That store outlives a
 * single call, so each test first puts in the value it later looks for.
 */
#include "lan/protocol/TournamentMoneyMessage.h"

#include <gtest/gtest.h>

#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "model/Tournament.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {
const QString FridayId = u"0f8fad5b-d9cb-469f-a165-70867728950e"_s;

// Makes a new object each time, so the money found for it cannot have been kept in the object; the
// id links the two.
Tournament Friday() {
    Tournament tournament = Tournament::CreateDefault();
    tournament.Id = FridayId;
    return tournament;
}
}  // namespace

TEST(TournamentMoneyMessage, IsCode101WithItsJsonAndAViewerKeepsWhatItSays) {
    TournamentMoneyMessage message;
    message.tournamentId = FridayId;
    message.money = {5, u"\u20AC"_s};
    const std::optional<QByteArray> bytes = NetworkMessage::Encode(ZelvatMsgType::TournamentMoney, message);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes,
              QByteArray("\x65\x00", 2) +
                  u"{\"currency\":\"\u20AC\",\"tournamentId\":\"0f8fad5b-d9cb-469f-a165-70867728950e\","
                  u"\"unit\":5,\"version\":1}"_s.toUtf8());

    TournamentMoneyMessage::Receive(NetworkMessage(ZelvatMsgType::TournamentMoney, bytes->mid(2)));
    EXPECT_EQ(TournamentMoney::Of(Friday()), message.money);
}

TEST(TournamentMoneyMessage, ABodyThatIsNotSuchAnObjectIsDroppedAndChangesNothing) {
    // Starts from a value unlike any of the bodies, so one that was accepted by mistake would
    // show.
    TournamentMoney::Receive(FridayId, {10, u"CHF"_s});
    // Not JSON, empty, an array, no tournament id, a unit of 3, version 2, and a currency that is
    // not valid UTF-8.
    for (
        const QByteArray& body :
        {QByteArray("not json"), QByteArray(), QByteArray("[1]"),
         QByteArray(R"({"currency":"$","unit":5,"version":1})"),
         QByteArray(
             R"({"currency":"$","tournamentId":"0f8fad5b-d9cb-469f-a165-70867728950e","unit":3,"version":1})"),
         QByteArray(
             R"({"currency":"$","tournamentId":"0f8fad5b-d9cb-469f-a165-70867728950e","unit":5,"version":2})"),
         QByteArray(
             "{\"currency\":\"\xff\",\"tournamentId\":\"0f8fad5b-d9cb-469f-a165-70867728950e\",\"unit\":5,"
             "\"version\":1}")}) {
        TournamentMoneyMessage::Receive(NetworkMessage(ZelvatMsgType::TournamentMoney, body));
        EXPECT_EQ(TournamentMoney::Of(Friday()), (TournamentMoney{10, u"CHF"_s})) << body.toStdString();
    }
}
