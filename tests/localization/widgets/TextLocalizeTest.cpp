/*
 * Checks a label that shows the text of its key and follows the language. SetUp loads a table and
 * selects English, then a test builds its labels and calls Show, which brings them to life in the
 * window. Later calls to SelectLanguage change the labels in place, except a hidden one, which
 * catches up when shown.
 */
#include "localization/widgets/TextLocalize.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "localization/LocalizationFixtures.h"
#include "localization/TextLocalization.h"
#include "platform/runtime/ManualFrameDriver.h"
#include "platform/runtime/Runtime.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
class TextLocalizeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TextLocalization::Load(folder.Write(
            u"texts.csv"_s, "KEY,English,French\nSettings,Settings,Réglages\nBlank,,\nHalf,Half\n")));
        ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    }

    // Shows the window and runs the frame that wakes and starts its labels.
    void Show() {
        window.show();
        Runtime::WakeAll();
        frames.Step(0.1F);
    }

    TestSupport::LocalizationFolder folder;
    QWidget window;
    ManualFrameDriver frames;
};

TEST_F(TextLocalizeTest, ShowsTheTextOfItsKeyAndFollowsTheLanguage) {
    auto* label = new TextLocalize(u"Settings"_s, &window);
    Show();
    EXPECT_EQ(label->text(), u"Settings"_s);
    TextLocalization::SelectLanguage(u"French"_s);
    EXPECT_EQ(label->text(), u"Réglages"_s);
    // The wrong case matches no language and clears the selection, so the label falls back to its
    // key.
    TextLocalization::SelectLanguage(u"french"_s);
    EXPECT_EQ(label->text(), u"Settings"_s) << "no language: the key";
}

TEST_F(TextLocalizeTest, TakesItsTextAsKeyAndKeepsThatKey) {
    auto* label = new TextLocalize({}, &window);
    // With an empty key in the constructor, the text set before the label starts is taken as the
    // key. It must be set before Show.
    label->setText(u"Settings"_s);
    auto* unknown = new TextLocalize({}, &window);
    unknown->setText(u"Not a key"_s);
    ASSERT_TRUE(TextLocalization::SelectLanguage(u"French"_s));
    Show();
    EXPECT_EQ(label->text(), u"Réglages"_s);
    EXPECT_EQ(label->Key(), u"Settings"_s);
    EXPECT_EQ(unknown->text(), u"Not a key"_s);
    TextLocalization::SelectLanguage(u"English"_s);
    EXPECT_EQ(label->text(), u"Settings"_s) << "looked up by the kept key, not the shown text";
}

TEST_F(TextLocalizeTest, KeepsItsTextWhenTheTableHasNone) {
    // The row has its cells but they are empty, so the text set beforehand stays.
    auto* blank = new TextLocalize(u"Blank"_s, &window);
    blank->setText(u"before"_s);
    // The row has one cell for two languages. French has none, so the key is shown, where an empty
    // cell would have left the text alone.
    auto* half = new TextLocalize(u"Half"_s, &window);
    Show();
    EXPECT_EQ(blank->text(), u"before"_s);
    TextLocalization::SelectLanguage(u"French"_s);
    EXPECT_EQ(half->text(), u"Half"_s) << "a row too short shows the key";
}

TEST_F(TextLocalizeTest, AHiddenLabelRefreshesWhenShownAgain) {
    auto* label = new TextLocalize(u"Settings"_s, &window);
    Show();
    label->hide();
    TextLocalization::SelectLanguage(u"French"_s);
    // Still the English text: a hidden label does not take the change at once, and show() alone
    // brings it up to date, with no further frame.
    EXPECT_EQ(label->text(), u"Settings"_s);
    label->show();
    EXPECT_EQ(label->text(), u"Réglages"_s);
}
}  // namespace
