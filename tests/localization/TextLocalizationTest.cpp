/*
 * Pins down how the shared text table loads CSV files, selects a language and answers for a key. A
 * test writes its files into a temporary folder, loads them by path or through a list given to
 * Init, then reads the table and the captured log. Loading and selecting are separate steps, and
 * until both are done Get returns the key. The first file loaded fixes the languages and their
 * order, which later files are measured against. As the table outlives a test, each body starts
 * with the guard that gives it a fresh process.
 */
#include "localization/TextLocalization.h"

#include <gtest/gtest.h>

#include <QObject>

#include "localization/LocalizationFixtures.h"
#include "platform/log/LogCapture.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"
#include "support/TestEnvironment.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
// The first column is the key and the others are languages in the order of the header. Bye reads
// the same in English as its key, so a test that must tell a text from a key looks up Hello.
const QByteArray EnglishFrench = "KEY,English,French\nHello,Hi,Salut\nBye,Bye,Au revoir\n";

// Counts the notifications of a language change. Nothing here connects OnLocalize: the object is
// handed to its Component base and the slot is called from there. Q_OBJECT in a source file needs
// the .moc include at the end of that file.
class LocalizeListener : public QObject, public Component {
    Q_OBJECT
public:
    LocalizeListener() : Component(this) {}
    int calls = 0;
public slots:
    void OnLocalize() { ++calls; }
};

// The table is filled once for the life of a process, so each test reads it as a new process has it.
class TextLocalizationTest : public testing::Test {
protected:
    TestSupport::LocalizationFolder folder;
    LogCapture log;

    bool LoadFile(const QString& name, const QByteArray& content) {
        return TextLocalization::Load(folder.Write(name, content));
    }
};

TEST_F(TextLocalizationTest, GetsTheKeyBeforeAnythingIsLoadedOrSelected) {
    // When the guard answers true the test has had its run in a process of its own, and the body
    // must not run again here, where other tests may have filled the table.
    if (TestSupport::RanInAFreshProcess())
        return;
    EXPECT_EQ(TextLocalization::Get(u"Hello"_s), u"Hello"_s);
    EXPECT_EQ(TextLocalization::CurrentLanguage(), u""_s);
    ASSERT_TRUE(LoadFile(u"texts.csv"_s, EnglishFrench));
    // A loaded table is not enough: with no language selected there is no column to read, so the
    // key comes back just as it did before the load.
    EXPECT_EQ(TextLocalization::Get(u"Hello"_s), u"Hello"_s) << "no language selected yet";
    EXPECT_EQ(TextLocalization::CurrentLanguage(), u""_s);
}

TEST_F(TextLocalizationTest, GetsTheTextOfTheSelectedLanguage) {
    if (TestSupport::RanInAFreshProcess())
        return;
    ASSERT_TRUE(LoadFile(u"texts.csv"_s, EnglishFrench));
    EXPECT_EQ(TextLocalization::AvailableLanguages(), (QStringList{u"English"_s, u"French"_s}));
    EXPECT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    EXPECT_EQ(TextLocalization::Get(u"Hello"_s), u"Hi"_s);
    EXPECT_TRUE(TextLocalization::SelectLanguage(u"French"_s));
    EXPECT_EQ(TextLocalization::CurrentLanguage(), u"French"_s);
    EXPECT_EQ(TextLocalization::Get(u"Hello"_s), u"Salut"_s);
    EXPECT_EQ(TextLocalization::Get(u"hello"_s), u"hello"_s) << "keys are case-sensitive";
    EXPECT_EQ(TextLocalization::Get(u"Missing"_s), u"Missing"_s);
    // Neither the lookup in another case nor the missing key leaves a trace in the log, so a key
    // shown on screen is the only sign of a missing text.
    EXPECT_TRUE(log.Entries().isEmpty());
}

TEST_F(TextLocalizationTest, ALanguageInAnotherCaseClearsTheSelection) {
    if (TestSupport::RanInAFreshProcess())
        return;
    ASSERT_TRUE(LoadFile(u"texts.csv"_s, EnglishFrench));
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"French"_s));
    // A failed selection does not keep the former language. French is dropped, the current
    // language becomes empty, and Hello reads as its key again.
    EXPECT_FALSE(TextLocalization::SelectLanguage(u"english"_s));
    EXPECT_EQ(TextLocalization::CurrentLanguage(), u""_s);
    EXPECT_EQ(TextLocalization::Get(u"Hello"_s), u"Hello"_s);
}

TEST_F(TextLocalizationTest, SelectingNotifiesActiveComponentsOnlyOnceAFileIsLoaded) {
    if (TestSupport::RanInAFreshProcess())
        return;
    LocalizeListener listener;
    // Wakes the listener first, so that the zero below is due to the empty table and not to a
    // component that is still asleep.
    Runtime::WakeAll();
    EXPECT_FALSE(TextLocalization::SelectLanguage(u"English"_s));
    EXPECT_EQ(listener.calls, 0) << "nothing loaded: no notification";

    ASSERT_TRUE(LoadFile(u"texts.csv"_s, EnglishFrench));
    EXPECT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    // The selection fails but the texts on screen still have to change, from English back to keys,
    // so the listeners are called: one call for English and one for this make two.
    EXPECT_FALSE(TextLocalization::SelectLanguage(u"Klingon"_s));
    EXPECT_EQ(listener.calls, 2) << "an unknown language notifies too";
}

TEST_F(TextLocalizationTest, ShortRowsGiveTheKeyAndEmptyCellsTheEmptyText) {
    if (TestSupport::RanInAFreshProcess())
        return;
    // The header has two languages. OnlyKey has no cell, Half has one of two, and Blank has an
    // empty English cell. The doubled backslash writes a backslash and an n into the file, which
    // the table turns into a line break.
    ASSERT_TRUE(
        LoadFile(u"texts.csv"_s, "KEY,English,French\nOnlyKey\nHalf,Half\nBlank,,Vide\nTwo,a\\nb,c\n"));
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"French"_s));
    EXPECT_EQ(TextLocalization::Get(u"OnlyKey"_s), u"OnlyKey"_s);
    EXPECT_EQ(TextLocalization::Get(u"Half"_s), u"Half"_s);
    EXPECT_EQ(TextLocalization::Get(u"Blank"_s), u"Vide"_s);
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    EXPECT_EQ(TextLocalization::Get(u"OnlyKey"_s), u"OnlyKey"_s);
    // An empty cell is a text of its own and comes back empty, whereas a cell that the row does
    // not have gives the key, as for OnlyKey.
    EXPECT_EQ(TextLocalization::Get(u"Blank"_s), u""_s);
    EXPECT_EQ(TextLocalization::Get(u"Two"_s), u"a\nb"_s);
    ASSERT_NE(TextLocalization::GetAll(u"OnlyKey"_s), nullptr);
    // A row without cells still exists: GetAll gives an empty list for it, not the null pointer of
    // an unknown key.
    EXPECT_TRUE(TextLocalization::GetAll(u"OnlyKey"_s)->isEmpty());
}

TEST_F(TextLocalizationTest, ADoubledKeyIsReportedEachTimeAndTheFirstRowWins) {
    if (TestSupport::RanInAFreshProcess())
        return;
    // A appears three times in the first file, which makes two errors, and B comes back in the
    // second, which makes the third. Load still returns true for both files.
    const QString first = folder.Write(u"first.csv"_s, "KEY,English\nA,one\nA,two\nB,b\nA,three\n");
    const QString second = folder.Write(u"second.csv"_s, "KEY,English\nB,again\nC,c\n");
    EXPECT_TRUE(TextLocalization::Load(first));
    EXPECT_TRUE(TextLocalization::Load(second));
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     u"Unable to add 'A' to the Localization dictionary. Found the double in "_s + first));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     u"Unable to add 'B' to the Localization dictionary. Found the double in "_s + second));
    EXPECT_EQ(TextLocalization::Get(u"A"_s), u"one"_s);
    EXPECT_EQ(TextLocalization::Get(u"B"_s), u"b"_s);
    EXPECT_EQ(TextLocalization::Get(u"C"_s), u"c"_s) << "the rest of the second file is loaded";
}

TEST_F(TextLocalizationTest, LaterFilesAreReadByColumnPositionOfTheFirst) {
    if (TestSupport::RanInAFreshProcess())
        return;
    ASSERT_TRUE(LoadFile(u"first.csv"_s, EnglishFrench));
    // The header swaps the languages but their number fits, so the file is accepted. Its first
    // cell, Carte, goes to the first language of the first file, which is English.
    ASSERT_TRUE(LoadFile(u"second.csv"_s, "KEY,French,English\nCard,Carte,Card\n"));
    EXPECT_EQ(TextLocalization::AvailableLanguages(), (QStringList{u"English"_s, u"French"_s}));
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    EXPECT_EQ(TextLocalization::Get(u"Card"_s), u"Carte"_s);
}

TEST_F(TextLocalizationTest, AFileWithAnotherLanguageCountIsRejected) {
    if (TestSupport::RanInAFreshProcess())
        return;
    ASSERT_TRUE(LoadFile(u"first.csv"_s, EnglishFrench));
    // The counts in the message leave out the KEY column: four header cells are three languages,
    // against the two of the first file. The file is turned down whole, so Card is not added.
    const QString wrong = folder.Write(u"wrong.csv"_s, "KEY,English,French,German\nCard,Card,Carte,Karte\n");
    EXPECT_FALSE(TextLocalization::Load(wrong));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             u"Localization file "_s + wrong +
                                 u" does not have the correct amount of languages, expected 2 but got 3"_s));
    EXPECT_FALSE(TextLocalization::Exists(u"Card"_s));
    EXPECT_TRUE(TextLocalization::Exists(u"Hello"_s));
}

TEST_F(TextLocalizationTest, AHeaderNotStartingWithKEYIsRejectedWithAWarning) {
    if (TestSupport::RanInAFreshProcess())
        return;
    const char* const warning =
        "Invalid localization CSV file. The first value is expected to be 'KEY', followed by language "
        "columns.\nInstead found '";
    EXPECT_FALSE(LoadFile(u"lower.csv"_s, "Key,English\nA,a\n"));
    // The byte order mark is not stripped: it is decoded as U+FEFF and stays in front of KEY, so
    // the header does not match. The warning quotes the value with that character in it.
    EXPECT_FALSE(LoadFile(u"bom.csv"_s, "\xEF\xBB\xBFKEY,English\nA,a\n"));
    EXPECT_FALSE(LoadFile(u"spaced.csv"_s, "KEY ,English\nA,a\n"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, QString::fromUtf8(warning) + u"Key'"_s));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, QString::fromUtf8(warning) + u"\uFEFFKEY'"_s));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, QString::fromUtf8(warning) + u"KEY '"_s));
    // A rejected header must not fix the languages, or a proper file loaded next would be measured
    // against them.
    EXPECT_FALSE(TextLocalization::AvailableLanguages().has_value());
    EXPECT_FALSE(TextLocalization::Exists(u"A"_s));
}

TEST_F(TextLocalizationTest, EmptyOrHeaderlessFilesAndMissingAssetsAreRejectedSilently) {
    if (TestSupport::RanInAFreshProcess())
        return;
    EXPECT_FALSE(LoadFile(u"empty.csv"_s, ""));
    EXPECT_FALSE(LoadFile(u"blank.csv"_s, "\n\r\n"));
    // A header of KEY alone names no language, so the file is turned down although its first value
    // is right.
    EXPECT_FALSE(LoadFile(u"single.csv"_s, "KEY\nA\n"));
    EXPECT_FALSE(TextLocalization::Load(u"/nonexistent/texts.csv"_s));
    EXPECT_FALSE(TextLocalization::Load(u""_s));
    EXPECT_TRUE(log.Entries().isEmpty());
    EXPECT_FALSE(TextLocalization::AvailableLanguages().has_value());
}

TEST_F(TextLocalizationTest, ListsKeysAndRows) {
    if (TestSupport::RanInAFreshProcess())
        return;
    ASSERT_TRUE(LoadFile(u"texts.csv"_s, EnglishFrench));
    QStringList keys = TextLocalization::Keys();
    // Sorted so that the test does not rely on the order in which Keys lists them.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{u"Bye"_s, u"Hello"_s}));
    ASSERT_NE(TextLocalization::GetAll(u"Bye"_s), nullptr);
    EXPECT_EQ(*TextLocalization::GetAll(u"Bye"_s), (QStringList{u"Bye"_s, u"Au revoir"_s}));
    EXPECT_EQ(TextLocalization::GetAll(u"Missing"_s), nullptr);
    EXPECT_FALSE(TextLocalization::Exists(u"Missing"_s));
}

TEST_F(TextLocalizationTest, InitReloadsOnlyWhenTheNumberOfFilesChanges) {
    if (TestSupport::RanInAFreshProcess())
        return;
    const QString list = folder.Write(u"Localization"_s, "one.csv\n");
    folder.Write(u"one.csv"_s, "KEY,English\nA,first\n");
    TextLocalization::Init(list);
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    EXPECT_EQ(TextLocalization::Get(u"A"_s), u"first"_s);

    // The list still names one file, and only the number of files is compared. A text changed on
    // disk is not seen until that number changes.
    folder.Write(u"one.csv"_s, "KEY,English\nA,changed\n");
    TextLocalization::Init(list);
    EXPECT_EQ(TextLocalization::Get(u"A"_s), u"first"_s) << "same number of files: nothing reloaded";

    // Anglais is accepted in place of English because only the number of languages is checked, one
    // in both. The third file has two, so it is turned down and accounts for the single error.
    folder.Write(u"two.csv"_s, "KEY,Anglais\nB,second\n");
    folder.Write(u"three.csv"_s, "KEY,English,French\nC,third,troisième\n");
    folder.Write(u"Localization"_s, "one.csv\n\n  two.csv  \nthree.csv\n");
    TextLocalization::Init(list);
    // The list has grown from one file to three, so A is read anew. English is still selected
    // after the reload, with no second call to SelectLanguage.
    EXPECT_EQ(TextLocalization::Get(u"A"_s), u"changed"_s);
    EXPECT_EQ(TextLocalization::Get(u"B"_s), u"second"_s);
    EXPECT_FALSE(TextLocalization::Exists(u"C"_s)) << "checked against the languages of the first load";
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(TextLocalizationTest, InitWithoutTheListLeavesTheTableEmpty) {
    if (TestSupport::RanInAFreshProcess())
        return;
    const QString list = folder.Write(u"Localization"_s, "one.csv\n");
    folder.Write(u"one.csv"_s, "KEY,English\nA,first\n");
    TextLocalization::Init(list);
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    // Builds a path inside the temporary folder at which no file exists. The texts go, but the
    // languages stay, so A reads as its key.
    TextLocalization::Init(folder.Write(u"unused"_s, "") + u".missing"_s);
    EXPECT_TRUE(TextLocalization::Keys().isEmpty());
    EXPECT_EQ(TextLocalization::Get(u"A"_s), u"A"_s);
    EXPECT_EQ(TextLocalization::AvailableLanguages(), QStringList{u"English"_s}) << "languages are kept";
}
}  // namespace

#include "TextLocalizationTest.moc"
