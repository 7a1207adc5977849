// The browser view's figures as the host computes them, against the table the page's tests read too.
#include "lan/host/PageFigures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <limits>

#include "lan/protocol/NetworkMessage.h"
#include "lan/protocol/PageFiguresMessage.h"
#include "lan/protocol/ZelvatMsgType.h"
#include "localization/TextLocalization.h"
#include "model/LocalTournamentManager.h"
#include "model/Tournament.h"
#include "model/TournamentMoney.h"
#include "model/TournamentStructure.h"
#include "model/XmlSerializer.h"
#include "results/ResultsBook.h"

using namespace Qt::StringLiterals;
using namespace Zelvat;

namespace {

// A file that can't be opened fails the test but does not stop it: ASSERT_TRUE can't stand in a
// function that returns a value, so the reading goes on and gives an empty object.
QJsonObject MessageExamples() {
    QFile file(QStringLiteral(ZELVAT_TESTS_DIR "/lan/MessageExamples.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

class PageFiguresTest : public ::testing::Test {
protected:
    // Each test starts with a new tournament. Create has to come first, as Instance gives the
    // manager it made. CreateNewTournament is reached through the local manager's own type, so the
    // cast must succeed here.
    void SetUp() override {
        LocalTournamentManager::Create();
        tournament =
            dynamic_cast<LocalTournamentManager*>(TournamentManager::Instance())->CreateNewTournament();
    }
    // The current tournament becomes the one of the table's tournament message.
    void UseTheExampleTournament() {
        // The example is assigned into the object and not to the pointer: Compute is handed no
        // tournament, so the tests have to change the very one the manager holds.
        const QJsonObject message = examples[u"messages"_s].toArray().first().toObject();
        *tournament = XmlSerializer::DeserializeXml<Tournament>(message[u"tournamentXml"_s].toString());
    }

    // Read anew for each test, since gtest builds a new fixture each time, and before SetUp runs.
    QJsonObject examples = MessageExamples();
    std::shared_ptr<Tournament> tournament;
};

TEST_F(PageFiguresTest, TheTablesRunningStatesGiveItsFigures) {
    UseTheExampleTournament();
    const QJsonArray rows = examples[u"pageFigures"_s].toArray();
    // With no rows the loop would check nothing and the test would still pass.
    ASSERT_FALSE(rows.isEmpty());
    for (const auto& row : rows) {
        const std::string name = row[u"name"_s].toString().toStdString();
        const QJsonObject state = row[u"runningState"_s].toObject();
        // The table's numbers are doubles, while the game time of a running tournament is a float.
        const RunningTournamentData data{state[u"currentLevel"_s].toInt(),
                                         static_cast<float>(state[u"gameTime"_s].toDouble()),
                                         state[u"isPlaying"_s].toBool()};
        const std::optional<QJsonObject> figures = PageFigures::Compute(data);
        ASSERT_TRUE(figures.has_value()) << name;
        // Compared as JSON text, so a failure prints both sides in full. The order of the keys in
        // the table is of no account, as QJsonObject keeps them sorted.
        EXPECT_EQ(QJsonDocument(*figures).toJson(), QJsonDocument(row[u"figures"_s].toObject()).toJson())
            << name;

        // On the wire: the code, then the figures as compact JSON in UTF-8, and nothing else.
        PageFiguresMessage message;
        message.figures = *figures;
        const std::optional<QByteArray> wire = NetworkMessage::Encode(ZelvatMsgType::PageFigures, message);
        ASSERT_TRUE(wire.has_value());
        // The code takes the first two bytes, so the body begins at the third, which is what
        // sliced(2) leaves.
        EXPECT_TRUE(wire->startsWith(QByteArray::fromHex("6400"))) << name;
        const QByteArray body = wire->sliced(2);
        // Only the indented form of JSON has line breaks between its members; one inside a string
        // would be escaped.
        EXPECT_FALSE(body.contains('\n')) << name;
        EXPECT_EQ(NetworkMessage(ZelvatMsgType::PageFigures, body).ReadMessage<PageFiguresMessage>()->figures,
                  *figures)
            << name;
    }
}

// Each row: a level of 2 minutes with a break of 1 (or none) after one of 1 minute, the game time, what
// the second level's display shows.
TEST_F(PageFiguresTest, ALevelDisplayCountsDownItsLevelThenItsBreak) {
    // Times are in seconds. The first level takes 0 to 60, so the second runs from 60 to 180 and
    // its break, where it has one, from 180 to 240. At 100.5 the half second is dropped and 180 -
    // 100 = 80 are left, "00:01:20". At 180 the break has already begun, with its own length of
    // 60. After 240 nothing is left, yet the length stays that of the break.
    struct Case {
        const char* name;
        qint32 breakMinutes;
        float gameTime;
        const char* time;
        qint64 left, length;
        bool onBreak;
    };
    // Infinity and the NaN below are in the table because converting either to an integer is
    // undefined in C++: they have to be dealt with before the seconds are counted. Infinity shows
    // a level that is over, NaN one that has not begun.
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"before it starts, its whole length", 1, 10.0F, "00:02:00", 120, 120, false},
        {"at its start", 1, 60.0F, "00:02:00", 120, 120, false},
        {"a fraction of a second counts as none", 1, 60.9F, "00:02:00", 120, 120, false},
        {"into it", 1, 100.5F, "00:01:20", 80, 120, false},
        {"its last second", 1, 179.0F, "00:00:01", 1, 120, false},
        {"its break", 1, 180.0F, "00:01:00", 60, 60, true},
        {"after its break", 1, 300.0F, "00:00:00", 0, 60, true},
        {"after it, without a break", 0, 300.0F, "00:00:00", 0, 120, false},
        {"a time beyond every schedule", 0, Infinity, "00:00:00", 0, 120, false},
        {"a time that is no number", 1, std::nanf(""), "00:02:00", 120, 120, false},
    };
    for (const Case& each : cases) {
        // A level is its small blind, big blind, ante, minutes and minutes of break. The list is
        // set again for each row because the break differs.
        tournament->Levels = QList<TournamentLevel>{{5, 10, 0, 1, 0}, {10, 20, 0, 2, each.breakMinutes}};
        const QJsonObject shown = PageFigures::LevelShown(*tournament, 1, each.gameTime).toObject();
        EXPECT_EQ(shown[u"time"_s].toString(), QString::fromLatin1(each.time)) << each.name;
        EXPECT_EQ(shown[u"left"_s].toInteger(), each.left) << each.name;
        EXPECT_EQ(shown[u"length"_s].toInteger(), each.length) << each.name;
        EXPECT_EQ(shown[u"onBreak"_s].toBool(), each.onBreak) << each.name;
    }
    // Levels count from 0 here, so with two of them 2 is the first index past the end. Both ends
    // give JSON null, not an empty object.
    EXPECT_TRUE(PageFigures::LevelShown(*tournament, 2, 0).isNull()) << "past the last level";
    EXPECT_TRUE(PageFigures::LevelShown(*tournament, -1, 0).isNull());
}

TEST_F(PageFiguresTest, AnAnteShowsADashOrNothingWhenZeroAndAZeroLengthLevelIsOver) {
    // The first level has neither ante nor length; the second has an ante of 5, to show that
    // hiding touches zeros only.
    tournament->Levels = QList<TournamentLevel>{{10, 20, 0, 0, 0}, {20, 40, 5, 10, 0}};
    tournament->HideAnteIfZero = false;
    // Half a second counts as none, so the level of no length is over from its very start: nothing
    // left of a length of 0, which must not be divided by.
    QJsonObject zero = PageFigures::LevelShown(*tournament, 0, 0.5F).toObject();
    EXPECT_EQ(zero[u"ante"_s], QJsonValue(u"-"_s));
    EXPECT_EQ(zero[u"length"_s].toInteger(), 0) << "the page draws an empty bar";
    EXPECT_EQ(zero[u"time"_s].toString(), u"00:00:00"_s);
    tournament->HideAnteIfZero = true;
    EXPECT_TRUE(PageFigures::LevelShown(*tournament, 0, 0).toObject()[u"ante"_s].isNull());
    // HideAnteIfZero is still set here, and the ante of 5 is shown all the same, as text.
    EXPECT_EQ(PageFigures::LevelShown(*tournament, 1, 0).toObject()[u"ante"_s], QJsonValue(u"5"_s));
}

TEST_F(PageFiguresTest, NoPaidPlacesSendNoPrizesButThePool) {
    UseTheExampleTournament();
    tournament->PayOutPercentages = QList<float>{};
    const std::optional<QJsonObject> figures = PageFigures::Compute({0, 0, false});
    ASSERT_TRUE(figures.has_value());
    // An empty list is sent and not a missing key, so the page has something to replace its
    // earlier prizes with.
    EXPECT_EQ((*figures)[u"prizes"_s], QJsonArray());
    EXPECT_EQ((*figures)[u"prizePool"_s], QJsonValue(u"125"_s));
}

}  // namespace

// The page shows the standings in the money of the tournament once the last player is out, or once a
// deal was made, and none while the tournament plays on.
TEST_F(PageFiguresTest, TheStandingsOnceTheLastPlayerIsOutOrADealIsMade) {
    // The default locale holds for the whole process and shapes the money texts, so it is fixed
    // for this test and set to the C locale again at its end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The buy-in is in hundredths: 23 entries of 20.00 make a pool of 460. Shares of 50, 30 and 20
    // percent are 230, 138 and 92, which in steps of 5 become 230, 140 and 90 and still add up to
    // 460.
    tournament->BuyInPrice = 2000;
    tournament->PayOutPercentages = QList<float>{50, 30, 20};
    tournament->NbEntries = 23;
    // The money settings are kept under the tournament's id and not in the tournament itself, so
    // they need the id of the one being computed.
    TournamentMoney{5, u"\u20AC"_s}.Keep(*tournament->Id);
    // Computed anew at each call, so that it follows the changes made to the tournament between
    // calls. The expectations below ask for null, which a missing key would not satisfy: that
    // reads as undefined.
    const auto standings = []() -> QJsonValue {
        return PageFigures::Compute({0, 0.0F, false})->value(u"standings"_s);
    };
    for (const qint32 players : {23, 2}) {
        tournament->NbPlayers = players;
        EXPECT_TRUE(standings().isNull()) << players << " players left";
    }
    EXPECT_EQ((*PageFigures::Compute({0, 0.0F, false}))[u"prizes"_s].toArray().first(),
              QJsonValue(u"\u20AC230"_s))
        << "the page's prizes carry the currency";
    tournament->NbPlayers = 1;
    EXPECT_EQ(standings(),
              QJsonValue(QJsonArray{
                  QJsonObject{{u"place"_s, u"1"_s}, {u"name"_s, u""_s}, {u"prize"_s, u"\u20AC230"_s}},
                  QJsonObject{{u"place"_s, u"2"_s}, {u"name"_s, u""_s}, {u"prize"_s, u"\u20AC140"_s}},
                  QJsonObject{{u"place"_s, u"3"_s}, {u"name"_s, u""_s}, {u"prize"_s, u"\u20AC90"_s}},
              }));
    // Two players left gave no standings above, so it is the deal alone that brings them here.
    tournament->NbPlayers = 2;
    // The deal shares out the first two prizes: 230 + 140 = 370, now 200 and 170. Second place
    // thus goes from 140 to 170.
    ResultsBook::AcceptDeal(*tournament, {20000, 17000});
    EXPECT_EQ(standings().toArray()[1].toObject()[u"prize"_s], QJsonValue(u"\u20AC170"_s));
    QLocale::setDefault(QLocale::c());
}

// The page tells what the clock tells of the re-buy and add-on periods and the colour-ups, in the host's
// language, and greys the re-buys once they are over; with nothing to tell it is sent nothing of them.
TEST_F(PageFiguresTest, TheStructuresNoticesGoToThePageWhileThereIsSomethingToTell) {
    // The notices are compared as English words, so the texts have to be loaded and the language
    // chosen before anything is computed.
    TextLocalization::Init();
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    // The first level runs to 600 s and its break to 900 s; the second level follows until 1500 s.
    // The times used below fall in the first level (30), its break (650) and the second level
    // (1000).
    tournament->Levels =
        QList<TournamentLevel>{{25, 50, 0, 10, 5}, {100, 200, 0, 10, 0}, {200, 400, 0, 10, 0}};
    TournamentStructure structure;
    // From the second level on the blinds are 100/200 and 200/400, which black chips of 100 can
    // pay, so the green 25s can go in the break before it.
    structure.chips =
        *ChipSet::From({{25, QColor(Qt::green), u"green"_s, 8}, {100, QColor(Qt::black), u"black"_s, 9}});
    // This counts levels from 1, while the running state counts from 0: level 0 is the last with
    // re-buys and level 1 finds them closed.
    structure.reBuysUntilLevel = 1;
    TournamentStructure::Keep(*tournament->Id, structure);
    const auto shown = [](float gameTime, qint32 level) {
        return PageFigures::Compute({level, gameTime, true})->value(u"structure"_s);
    };
    EXPECT_EQ(shown(30, 0), QJsonValue(QJsonObject{{u"notices"_s, QJsonArray{u"Last level for re-buys"_s}},
                                                   {u"reBuysClosed"_s, false}}));
    // In the break the notice of the first level stays and two more join it. Arrays are compared
    // in order, so the order of the notices is checked as well.
    EXPECT_EQ(
        shown(650, 0)[u"notices"_s].toArray(),
        (QJsonArray{u"Last level for re-buys"_s, u"Add-on break"_s, u"Colour up the green 25 chips"_s}));
    // With no notice left the object is still sent, because the page needs reBuysClosed to grey
    // the re-buys.
    EXPECT_EQ(shown(1000, 1),
              QJsonValue(QJsonObject{{u"notices"_s, QJsonArray()}, {u"reBuysClosed"_s, true}}));
    // Keeping an empty structure replaces the one above. The key is then left out altogether,
    // unlike the standings, which are sent as null.
    TournamentStructure::Keep(*tournament->Id, TournamentStructure());
    EXPECT_TRUE(shown(1000, 1).isUndefined());
}
