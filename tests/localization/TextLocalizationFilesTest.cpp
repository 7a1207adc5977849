#include "localization/TextLocalizationFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include "localization/LocalizationFixtures.h"
#include "localization/TextLocalization.h"
#include "platform/LogCapture.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
TEST(TextLocalizationFiles, ListsTheFilesBesideTheListInOrder) {
    TestSupport::LocalizationFolder folder;
    const QString list =
        folder.Write(u"Localization"_s, "\nTexts.csv\r\n\n  Clock.csv \n/elsewhere/Extra.csv");
    const QDir beside = QFileInfo(list).dir();
    const std::optional<TextLocalizationFiles> loaded = TextLocalizationFiles::Load(list);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->files, (QStringList{beside.filePath(u"Texts.csv"_s), beside.filePath(u"Clock.csv"_s),
                                          u"/elsewhere/Extra.csv"_s}));
    EXPECT_FALSE(TextLocalizationFiles::Load(list + u".missing"_s).has_value());
}

QSet<QString> Placeholders(const QString& text) {
    static const QRegularExpression placeholder(u"\\{\\d+\\}"_s);
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// The English column of the packaged files is the one list of keys: every key must read well everywhere.
TEST(PackagedTexts, LoadCleanlyWithATextForEveryKeyInEveryLanguage) {
    LogCapture log;
    TextLocalization::Init();
    EXPECT_TRUE(log.Entries().isEmpty()) << log.Entries().first().text.toStdString();
    const QStringList languages{u"English"_s, u"French"_s, u"German"_s, u"Spanish"_s};
    ASSERT_EQ(TextLocalization::AvailableLanguages(), languages);
    const QStringList keys = TextLocalization::Keys();
    ASSERT_FALSE(keys.isEmpty());
    const QRegularExpression upperCamelCase(u"^[A-Z][A-Za-z0-9]*$"_s);
    for (const QString& key : keys) {
        EXPECT_TRUE(upperCamelCase.match(key).hasMatch()) << key.toStdString();
        const QStringList& texts = *TextLocalization::GetAll(key);
        ASSERT_EQ(texts.size(), languages.size()) << key.toStdString() << ": one text per language";
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const std::string where = key.toStdString() + " in " + languages[i].toStdString();
            EXPECT_FALSE(texts[i].trimmed().isEmpty()) << where;
            EXPECT_EQ(texts[i], texts[i].trimmed()) << where << ": no spaces around the text";
            EXPECT_EQ(Placeholders(texts[i]), Placeholders(texts[0])) << where << ": same placeholders";
        }
    }
}

TEST(PackagedTexts, HoldTheKeysTheCodeAsksFor) {
    TextLocalization::Init();
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    for (const QString& key :
         {u"AreYouSureToStop"_s, u"Second"_s, u"Third"_s, u"AreYouSureToDelete"_s, u"TournamentIsSaved"_s,
          u"BlindsSettingsButton"_s, u"GeneralSettingsButton"_s, u"Position"_s, u"Percentage"_s, u"Level"_s,
          u"SmallBlind"_s, u"BigBlind"_s, u"Ante"_s, u"Duration"_s, u"Break"_s, u"TotalPercentage"_s,
          u"StoredTournamentsUnreadable"_s, u"StoredSettingsUnreadable"_s})
        EXPECT_TRUE(TextLocalization::Exists(key)) << key.toStdString();
    EXPECT_TRUE(TextLocalization::Get(u"TotalPercentage"_s).contains(u"{0}"_s));
}
}  // namespace
