/*
 * Follows a seat list from the host's players to the viewer: SeatsView makes the JSON,
 * NetworkMessage puts the code before it, and ReceivedSeats takes the body and tells its
 * listeners. The current list is static and outlives a test, so each test starts with Clear().
 */
#include "players/ReceivedSeats.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "core/Messenger.h"
#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/SeatsMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "platform/log/LogCapture.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
struct Counter {
    int told = 0;
    void Hit() { ++told; }
};

// What the viewer's handler of code 120 does with a body.
bool Received(const QByteArray& body) {
    // An empty result means the body did not read as a message, and then Take is not called. False
    // therefore covers both a body that does not read and a list that Take refuses.
    const std::optional<SeatsMessage> message =
        NetworkMessage(ZelvatMsgType::Seats, body).ReadMessage<SeatsMessage>();
    return message && ReceivedSeats::Take(message->seats);
}
}  // namespace

TEST(ReceivedSeats, TheHostsSeatListTravelsAsCode120WithItsJsonAsTheBody) {
    ReceivedSeats::Clear();
    TournamentPlayers players;
    players.Add(u"Ann"_s);
    players.Add(u"Bob"_s);
    QRandomGenerator random(1);
    players.Draw(1, random);
    SeatsMessage message;
    message.seats = SeatsView::Of(players).Json();
    const std::optional<QByteArray> wire = NetworkMessage::Encode(ZelvatMsgType::Seats, message);
    ASSERT_TRUE(wire);
    // The code goes first in two bytes, low byte first: 120 is 0x78, so 78 00. The JSON follows
    // directly, with no length between.
    EXPECT_EQ(wire->left(2), QByteArray::fromHex("7800"));
    EXPECT_EQ(wire->mid(2), QJsonDocument(message.seats).toJson(QJsonDocument::Compact));

    Counter counter;
    Messenger::AddListener(ReceivedSeats::ChangedEvent, Callback<>(&counter, &Counter::Hit));
    ASSERT_TRUE(Received(wire->mid(2)));
    EXPECT_EQ(counter.told, 1);
    ASSERT_TRUE(ReceivedSeats::Current());
    EXPECT_EQ(ReceivedSeats::Current()->seats.size(), 2);
    // Clearing tells the listeners too, which makes the second hit.
    ReceivedSeats::Clear();
    EXPECT_FALSE(ReceivedSeats::Current()) << "the host gone, its seats go";
    EXPECT_EQ(counter.told, 2);
    // The counter is a local, so the listener must go before it does.
    Messenger::RemoveListener(ReceivedSeats::ChangedEvent, Callback<>(&counter, &Counter::Hit));
}

TEST(ReceivedSeats, ABodyThatIsNoSeatListIsDroppedWithALogLineAndTheLastOneStays) {
    ReceivedSeats::Clear();
    ASSERT_TRUE(Received(
        R"({"entries":1,"moves":[],"playersIn":1,"recent":[],"seats":[{"name":"Ann","seat":1,"table":1}],"version":1})"));
    LogCapture log;
    QByteArray huge = R"({"entries":1,"moves":[],"playersIn":1,"recent":[],"seats":[],"version":1,"pad":")";
    // The padding alone is as long as the largest body allowed, so the whole is over the limit.
    huge += QByteArray(SeatsMessage::MaxBodyBytes, 'x') + "\"}";
    for (
        const QByteArray& body :
        {QByteArray("{\"seats\":["), QByteArray("[]"), QByteArray(),
         QByteArray(
             R"({"entries":1,"moves":[],"playersIn":1,"recent":[],"seats":[{"name":"Ann","seat":99,"table":1}],"version":1})"),
         huge}) {
        EXPECT_FALSE(Received(body)) << body.left(60).toStdString();
        // Seat 1 comes from the good list taken before the loop.
        EXPECT_EQ(ReceivedSeats::Current()->seats.first().seat, 1);
    }
    // One warning for each of the five bodies: cut short, an array, empty, seat 99 and too long.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
}
