/*
 * Checks the list of player names through Add, Names and Search, and through text put straight
 * into the store under the book's key, which the next PlayerBook call has to take up.
 */
#include "players/PlayerBook.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/log/LogCapture.h"
#include "platform/store/Store.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

TEST(PlayerBook, NamesAreFoundAsTheyAreTypedTheBeginningsFirst) {
    for (const QString& name : {u"Marianne"_s, u"Anna"_s, u"Bob"_s, u"Ann"_s, u"Joanna"_s})
        PlayerBook::Add(name);
    // Trimmed and compared without case, this is the Anna already held, so it replaces that entry
    // and moves to the front.
    PlayerBook::Add(u"  anna "_s);
    EXPECT_EQ(PlayerBook::Names(), (QStringList{u"anna"_s, u"Joanna"_s, u"Ann"_s, u"Bob"_s, u"Marianne"_s}))
        << "once, the latest first, as last typed";
    // Anna and Ann begin with the text; Joanna and Marianne only contain it. Within each group the
    // newest stays first.
    EXPECT_EQ(PlayerBook::Search(u"ANN"_s), (QStringList{u"anna"_s, u"Ann"_s, u"Joanna"_s, u"Marianne"_s}));
    EXPECT_EQ(PlayerBook::Search(u"ann"_s, 2), (QStringList{u"anna"_s, u"Ann"_s}));
    EXPECT_EQ(PlayerBook::Search(QString()).size(), 5);
    EXPECT_TRUE(PlayerBook::Search(u"zed"_s).isEmpty());
}

TEST(PlayerBook, TheBookKeepsItsNewestNamesAndIgnoresWhatIsNoName) {
    // A full book, the newest first, as the store keeps it; then one name more.
    QStringList full;
    // Counting down puts "0" last, as the oldest name, so it is the one the extra Add pushes out.
    for (qsizetype i = PlayerBook::MaxNames - 1; i >= 0; --i)
        full.append(QString::number(i));
    const QJsonObject book{{u"version"_s, 1}, {u"names"_s, QJsonArray::fromStringList(full)}};
    Store::SetString(PlayerBook::StoreKey,
                     QString::fromUtf8(QJsonDocument(book).toJson(QJsonDocument::Compact)));
    ASSERT_EQ(PlayerBook::Names().size(), PlayerBook::MaxNames);
    PlayerBook::Add(QString::number(PlayerBook::MaxNames));
    PlayerBook::Add(u"   "_s);
    // Had the blank or the 201-character name been taken, it would stand first below.
    PlayerBook::Add(QString(201, u'x'));
    const QStringList names = PlayerBook::Names();
    EXPECT_EQ(names.size(), PlayerBook::MaxNames);
    EXPECT_EQ(names.first(), QString::number(PlayerBook::MaxNames));
    EXPECT_FALSE(names.contains(u"0"_s));
}

TEST(PlayerBook, AnUnreadableBookIsKeptAside) {
    LogCapture log;
    // The missing closing bracket makes this invalid JSON.
    Store::SetString(PlayerBook::StoreKey, u"[\"Ann\""_s);
    EXPECT_TRUE(PlayerBook::Names().isEmpty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    PlayerBook::Add(u"Ann"_s);
    EXPECT_EQ(PlayerBook::Names(), QStringList{u"Ann"_s});
}
