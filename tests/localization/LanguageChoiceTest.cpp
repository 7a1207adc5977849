/*
 * Checks how the language of the app's texts is picked, from a list of locales, a stored choice or
 * a name given outright. The parameterized cases hand ForLocales a fixed list of languages, so
 * they need no table. The fixture loads the packaged tables before its tests, because Choose and
 * SelectAtStart act on the shared TextLocalization and Store, and the results are read back from
 * those two.
 */
#include "localization/LanguageChoice.h"

#include <gtest/gtest.h>

#include "localization/TextLocalization.h"
#include "platform/log/LogCapture.h"
#include "platform/store/Store.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
const QStringList Packaged{u"English"_s, u"French"_s, u"German"_s, u"Spanish"_s};

struct Locales {
    const char* name;
    QStringList locales;
    QString language;
};

class LanguageForLocales : public testing::TestWithParam<Locales> {};

TEST_P(LanguageForLocales, IsTheFirstTheTablesHold) {
    EXPECT_EQ(LanguageChoice::ForLocales(GetParam().locales, Packaged), GetParam().language);
}

// The locales are tried in their order: pt-BR has no language in Packaged, so es-ES decides and
// gives Spanish. English is the answer when none fits, and for an empty list. The lambda turns the
// name into the test's name, so a new case needs a unique one of letters and digits.
INSTANTIATE_TEST_SUITE_P(, LanguageForLocales,
                         testing::Values(Locales{"French", {u"fr-FR"_s, u"fr"_s}, u"French"_s},
                                         Locales{"GermanOfAustria", {u"de-AT"_s}, u"German"_s},
                                         Locales{"SpanishOfMexico", {u"es-MX"_s}, u"Spanish"_s},
                                         Locales{"BritishEnglish", {u"en-GB"_s}, u"English"_s},
                                         Locales{"SecondChoiceHeld", {u"pt-BR"_s, u"es-ES"_s}, u"Spanish"_s},
                                         Locales{"NoneHeld", {u"ja-JP"_s, u"pt-PT"_s}, u"English"_s},
                                         Locales{"TheCLocale", {u"C"_s}, u"English"_s},
                                         Locales{"NoLocale", {}, u"English"_s}),
                         [](const auto& info) { return info.param.name; });

class LanguageChoiceTest : public testing::Test {
protected:
    void SetUp() override { TextLocalization::Init(); }
    LogCapture log;
};

// The tests run under the C locale.
TEST_F(LanguageChoiceTest, StartsInTheLocalesLanguageWithoutAStoredChoice) {
    LanguageChoice::SelectAtStart();
    EXPECT_EQ(TextLocalization::CurrentLanguage(), u"English"_s);
    ASSERT_FALSE(log.Entries().isEmpty());
    EXPECT_TRUE(log.Entries().last().text.startsWith(u"Language: English (from the locale "_s));
}

TEST_F(LanguageChoiceTest, AChoiceIsSelectedAtOnceAndKeptForTheNextStart) {
    ASSERT_TRUE(LanguageChoice::Choose(u"German"_s).Succeeded());
    EXPECT_EQ(TextLocalization::CurrentLanguage(), u"German"_s);
    // Leaves German in the store but not selected. The C locale would give English, so German at
    // the end can only come from the stored value.
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));

    Store::Reload();
    EXPECT_EQ(Store::GetString(LanguageChoice::StoreKey), u"German"_s);
    LanguageChoice::SelectAtStart();
    EXPECT_EQ(TextLocalization::CurrentLanguage(), u"German"_s);
}

TEST_F(LanguageChoiceTest, AnUnknownLanguageIsNeitherSelectedNorStored) {
    ASSERT_TRUE(LanguageChoice::Choose(u"French"_s).Succeeded());
    // A refused name still returns a result that succeeded, so the selection and the store have to
    // be read to see the refusal. The lower-case name shows that the match is case-sensitive.
    EXPECT_TRUE(LanguageChoice::Choose(u"french"_s).Succeeded());
    EXPECT_TRUE(LanguageChoice::Choose(u"Klingon"_s).Succeeded());
    EXPECT_EQ(TextLocalization::CurrentLanguage(), u"French"_s);
    EXPECT_EQ(Store::GetString(LanguageChoice::StoreKey), u"French"_s);
}

// A language the tables no longer hold, or a value edited by hand, must not leave the app showing keys.
TEST_F(LanguageChoiceTest, AStoredLanguageTheTablesLackGivesWayToTheLocale) {
    // Written straight to the store, since Choose does not store a name the tables lack.
    Store::SetString(LanguageChoice::StoreKey, u"Klingon"_s);
    LanguageChoice::SelectAtStart();
    EXPECT_EQ(TextLocalization::CurrentLanguage(), u"English"_s);
}
}  // namespace
