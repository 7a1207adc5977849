/*
 * Checks the list that names the localization files, then the packaged texts themselves. The first
 * test writes a list of its own into a temporary folder, while the PackagedTexts tests fill the
 * shared table through TextLocalization::Init and walk its keys and rows. A new key or translation
 * is therefore checked here for its form, its placeholders and its spacing without any change to
 * the tests.
 */
#include "localization/TextLocalizationFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include "localization/LocalizationFixtures.h"
#include "localization/TextLocalization.h"
#include "platform/log/LogCapture.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
TEST(TextLocalizationFiles, ListsTheFilesBesideTheListInOrder) {
    TestSupport::LocalizationFolder folder;
    // Blank lines are dropped and the carriage return and the spaces around a name are trimmed, so
    // five lines give three files. Relative names are resolved against the folder of the list, and
    // the absolute path stays as it is.
    const QString list =
        folder.Write(u"Localization"_s, "\nTexts.csv\r\n\n  Clock.csv \n/elsewhere/Extra.csv");
    const QDir beside = QFileInfo(list).dir();
    const std::optional<TextLocalizationFiles> loaded = TextLocalizationFiles::Load(list);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->files, (QStringList{beside.filePath(u"Texts.csv"_s), beside.filePath(u"Clock.csv"_s),
                                          u"/elsewhere/Extra.csv"_s}));
    // A list that cannot be found gives no value at all, which a caller can tell from a list
    // without files.
    EXPECT_FALSE(TextLocalizationFiles::Load(list + u".missing"_s).has_value());
}

// Gives a set, so neither order nor repetition counts: "{0} of {1}" and "{1}: {0}, {0}" both give
// {0} and {1}. A translation may thus move its placeholders but not drop one or add another.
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
    // The message is evaluated only when the check fails, so first() is not called on an empty
    // list.
    EXPECT_TRUE(log.Entries().isEmpty()) << log.Entries().first().text.toStdString();
    // The order matters: texts[i] below is the text of languages[i], and texts[0] is the English
    // one that the placeholders are compared with.
    const QStringList languages{u"English"_s, u"French"_s, u"German"_s, u"Spanish"_s};
    ASSERT_EQ(TextLocalization::AvailableLanguages(), languages);
    const QStringList keys = TextLocalization::Keys();
    ASSERT_FALSE(keys.isEmpty());
    const QRegularExpression upperCamelCase(u"^[A-Z][A-Za-z0-9]*$"_s);
    for (const QString& key : keys) {
        EXPECT_TRUE(upperCamelCase.match(key).hasMatch()) << key.toStdString();
        // The key comes from Keys(), so it has a row and the pointer can be dereferenced. GetAll
        // gives a null pointer for an unknown key.
        const QStringList& texts = *TextLocalization::GetAll(key);
        // Must stop the test on failure: a row can be shorter than the header, and a longer one
        // would run past the end of languages in the loop.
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
    // Needed for the two Get calls at the end, which read the selected language. Exists does not
    // depend on it.
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    const QStringList asked{u"AreYouSureToStop"_s,
                            u"Second"_s,
                            u"Third"_s,
                            u"AreYouSureToDelete"_s,
                            u"TournamentIsSaved"_s,
                            u"BlindsSettingsButton"_s,
                            u"GeneralSettingsButton"_s,
                            u"Position"_s,
                            u"Percentage"_s,
                            u"Level"_s,
                            u"SmallBlind"_s,
                            u"BigBlind"_s,
                            u"Ante"_s,
                            u"Duration"_s,
                            u"Break"_s,
                            u"TotalPercentage"_s,
                            u"StoredTournamentsUnreadable"_s,
                            u"StoredSettingsUnreadable"_s,
                            u"UnnamedTournament"_s,
                            u"BackgroundPictureOption"_s};
    // The captions and labels the panel layouts are built with.
    const QStringList captions{u"Ok"_s,
                               u"Yes"_s,
                               u"No"_s,
                               u"Cancel"_s,
                               u"Confirm"_s,
                               u"Back"_s,
                               u"Close"_s,
                               u"Exit"_s,
                               u"Save"_s,
                               u"New"_s,
                               u"Open"_s,
                               u"Copy"_s,
                               u"Delete"_s,
                               u"Settings"_s,
                               u"Continue"_s,
                               u"Restart"_s,
                               u"InsertLevel"_s,
                               u"DeleteLevel"_s,
                               u"Tournaments"_s,
                               u"NoTournaments"_s,
                               u"TournamentSettings"_s,
                               u"Payouts"_s,
                               u"HideAnteIfZero"_s,
                               u"Loading"_s,
                               u"ConnectingToHost"_s,
                               u"BackgroundPicture"_s,
                               u"BackgroundColor"_s,
                               u"ChangeColor"_s,
                               u"TournamentName"_s,
                               u"BuyInPrice"_s,
                               u"BuyInChips"_s,
                               u"ReBuyPrice"_s,
                               u"ReBuyChips"_s,
                               u"AddOnPrice"_s,
                               u"AddOnChips"_s,
                               u"ExtraCash"_s,
                               u"PaidPositions"_s};
    // Exists is asked rather than Get, because Get answers a missing key with the key itself and
    // would hide the gap.
    for (const QString& key : asked + captions)
        EXPECT_TRUE(TextLocalization::Exists(key)) << key.toStdString();
    // The number or name is filled in at {0}. If the key were missing, Get would return the bare
    // key, which has no {0}, and the check would fail as well.
    EXPECT_TRUE(TextLocalization::Get(u"TotalPercentage"_s).contains(u"{0}"_s));
    EXPECT_TRUE(TextLocalization::Get(u"BackgroundPictureOption"_s).contains(u"{0}"_s));
}

// A line break before "?", "%", "…" or a closing guillemet, or after an opening one, would leave the mark
// alone on a line: those spaces are no-break spaces.
TEST(PackagedTexts, KeepPunctuationOnTheLineOfItsWord) {
    TextLocalization::Init();
    // Matches the ordinary space only. "50 %" written with it is found, while the same text with a
    // no-break space passes. The last alternative covers the space after an opening guillemet.
    static const QRegularExpression breakable(u" [?!:;%…»]|« "_s);
    for (const QString& key : TextLocalization::Keys()) {
        for (const QString& text : *TextLocalization::GetAll(key))
            EXPECT_FALSE(breakable.match(text).hasMatch()) << key.toStdString() << ": " << text.toStdString();
    }
}
}  // namespace
