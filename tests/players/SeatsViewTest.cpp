/*
 * Checks the view of the seats that is sent to others: what it takes from the players, how a name
 * is found in it, and that its JSON reads back to the same view. Read is strict, so the second
 * test gives it bodies with one thing wrong in each and expects no view at all.
 */
#include "players/SeatsView.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
// Text that is not a JSON object gives an empty object, which is refused too. A body below must
// therefore be well formed, or it is refused for the wrong reason.
QJsonObject Parsed(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}
}  // namespace

TEST(SeatsView, ShowsWhoSitsWhereByNameAndTheMovesToMake) {
    TournamentPlayers players;
    players.SetSeats(3);
    for (const QString& name : {u"Zoe"_s, u"Ann"_s, u"Bob"_s, u"Cat"_s, u"Dan"_s})
        players.Add(name);
    QRandomGenerator random(8);
    players.Draw(2, random);
    // Two go out from the table of three, and the three left fit at one table.
    QList<qint32> atThree;
    // Five players at two tables sit three and two, but the draw decides which table gets three.
    const qint32 fuller = [&] {
        QMap<qint32, qint32> counts;
        for (const Player& player : players.Players())
            ++counts[player.table];
        return counts.value(1) == 3 ? 1 : 2;
    }();
    // The ids are gathered first, so that the list is not walked while players go out.
    for (const Player& player : players.Players()) {
        if (player.table == fuller)
            atThree.append(player.id);
    }
    players.BustOut(atThree[0], 1, 10);
    // The first bust-out leaves two and two, and four do not fit at one table of three. This one
    // leaves one and two, so the lone player's table breaks.
    players.BustOut(atThree[1], 1, 20);
    const SeatsView view = SeatsView::Of(players);
    EXPECT_EQ(view.playersIn, 3);
    // Entries count the two who are out; the seats list does not.
    EXPECT_EQ(view.entries, 5);
    ASSERT_EQ(view.seats.size(), 3);
    EXPECT_TRUE(std::is_sorted(view.seats.cbegin(), view.seats.cend(),
                               [](const auto& a, const auto& b) { return a.name < b.name; }));
    ASSERT_EQ(view.moves.size(), 1) << "three fit at one table of three";
    EXPECT_TRUE(view.moves[0].tableBreaks);
    EXPECT_EQ(view.moves[0].fromTable, fuller);

    const std::optional<SeatsView> read = SeatsView::Read(view.Json());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Json(), view.Json());
    const QString first = view.seats[0].name;
    // Blanks in front and lower case must not matter. The five names all start with different
    // pairs of letters.
    ASSERT_EQ(read->Find(u"  "_s + first.left(2).toLower()).size(), 1) << "found as typed";
    EXPECT_EQ(read->Find(first.left(2))[0].table, view.seats[0].table);
    // An empty search finds everyone.
    EXPECT_EQ(read->Find(QString()).size(), 3);
}

TEST(SeatsView, TheJsonIsExactAndWhatIsNotSuchJsonIsRefused) {
    // The keys are in alphabetical order without spaces, as Qt writes them, so the bytes can be
    // compared. Places are pairs of table and seat: Bob goes from table 2 seat 1 to table 1 seat
    // 3.
    const char* exact =
        R"({"entries":2,"moves":[{"from":[2,1],"name":"Bob","tableBreaks":true,"to":[1,3]}],"playersIn":2,)"
        R"("recent":[],"seats":[{"name":"Ann","seat":4,"table":1},{"name":"Bob","seat":1,"table":2}],"version":1})";
    const std::optional<SeatsView> read = SeatsView::Read(Parsed(exact));
    ASSERT_TRUE(read);
    EXPECT_EQ(QJsonDocument(read->Json()).toJson(QJsonDocument::Compact), QByteArray(exact));

    // One character over the 200 that TournamentPlayers accepts for a name.
    const QByteArray longName(201, 'x');
    // In order: no "recent", a negative count, a seat too high, a seat that is not whole, a name
    // too long, a place with one number, and seats that are not an array.
    for (
        const QByteArray& refused :
        {QByteArray(R"({"version":1,"playersIn":0,"entries":0,"seats":[],"moves":[]})"),
         QByteArray(R"({"version":1,"playersIn":-1,"entries":0,"seats":[],"moves":[],"recent":[]})"),
         QByteArray(
             R"({"version":1,"playersIn":1,"entries":1,"seats":[{"name":"A","seat":13,"table":1}],"moves":[],"recent":[]})"),
         QByteArray(
             R"({"version":1,"playersIn":1,"entries":1,"seats":[{"name":"A","seat":1.5,"table":1}],"moves":[],"recent":[]})"),
         QByteArray(R"({"version":1,"playersIn":1,"entries":1,"seats":[{"name":")") + longName +
             R"(","seat":1,"table":1}],"moves":[],"recent":[]})",
         QByteArray(
             R"({"version":1,"playersIn":1,"entries":1,"seats":[],"moves":[{"name":"A","from":[1],"to":[1,2],"tableBreaks":false}],"recent":[]})"),
         QByteArray(R"({"version":1,"playersIn":1,"entries":1,"seats":{},"moves":[],"recent":[]})")})
        EXPECT_FALSE(SeatsView::Read(Parsed(refused.constData()))) << refused.toStdString();
    QJsonArray many;
    // The <= makes one entry more than the limit.
    for (int i = 0; i <= TournamentPlayers::MaxPlayers; ++i)
        many.append(QJsonObject{{u"name"_s, u"A"_s}, {u"table"_s, 1}, {u"seat"_s, 1}});
    QJsonObject tooMany = read->Json();
    tooMany[u"seats"_s] = many;
    EXPECT_FALSE(SeatsView::Read(tooMany));
}
