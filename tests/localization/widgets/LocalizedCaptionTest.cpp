/*
 * Checks that a LocalizedCaption writes the text of its key onto a button and rewrites it when the
 * language changes. SetUp loads a small table and selects English before a caption is made, and
 * Runtime::WakeAll must run before captions can follow a change.
 */
#include "localization/widgets/LocalizedCaption.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

#include "localization/LocalizationFixtures.h"
#include "localization/TextLocalization.h"
#include "platform/runtime/Runtime.h"

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
class LocalizedCaptionTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TextLocalization::Load(
            folder.Write(u"texts.csv"_s, "KEY,English,French\nSave,Save,Enregistrer\nBlank,,\n")));
        ASSERT_TRUE(TextLocalization::SelectLanguage(u"English"_s));
    }

    TestSupport::LocalizationFolder folder;
    QWidget window;
};

TEST_F(LocalizedCaptionTest, FollowsTheLanguageOnButtonsShownOrNot) {
    auto* shown = new QPushButton(&window);
    new LocalizedCaption(u"Save"_s, shown);
    auto* hidden = new QCheckBox(&window);
    new LocalizedCaption(u"Save"_s, hidden);
    // Hiding does not stop the caption: it is changed along with the visible one, unlike a
    // TextLocalize label, which waits until it is shown.
    hidden->hide();
    window.show();
    Runtime::WakeAll();
    EXPECT_EQ(shown->text(), u"Save"_s);
    TextLocalization::SelectLanguage(u"French"_s);
    EXPECT_EQ(shown->text(), u"Enregistrer"_s);
    EXPECT_EQ(hidden->text(), u"Enregistrer"_s);
    TextLocalization::SelectLanguage(u"Klingon"_s);
    EXPECT_EQ(shown->text(), u"Save"_s) << "no language: the key";
}

TEST_F(LocalizedCaptionTest, AnEmptyTextKeepsTheCaption) {
    QPushButton button(u"before"_s);
    new LocalizedCaption(u"Blank"_s, &button);
    Runtime::WakeAll();
    // Selects the language already in use, which makes the woken caption look up its text again.
    // The cell is empty, so the button keeps what it had.
    TextLocalization::SelectLanguage(u"English"_s);
    EXPECT_EQ(button.text(), u"before"_s);
}
}  // namespace
