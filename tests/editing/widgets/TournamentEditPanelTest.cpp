/*
 * Runs the tournament editor inside the real main window and checks the three places where an edit
 * shows: the widgets, the current tournament in memory and the stored list. Most tests store one
 * default tournament, open the editor on it, type or click as a user would, and then compare these
 * places. An edit reaches the record in memory at once and the store on a save, so a test about
 * saving reads the stored list and not the current tournament. Time passes through a frame driver
 * that the tests step by hand, which is how the passing notice is made to come and go.
 */
#include "editing/widgets/TournamentEditPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <tuple>

#include "editing/widgets/EditingFixture.h"
#include "localization/TextLocalization.h"
#include "model/StartedTournaments.h"
#include "players/PlayersStore.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/PassingNotice.h"
#include "ui/widgets/StoreProblemMessage.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/TournamentSelectionElement.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {
// The two colours the total label can take in these tests: white for a total of a hundred, red for
// one above or below it.
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);

// Adds to the shared fixture what the editor's tests need: a way to open the editor on a known
// record, to change that record behind its back, and to read or edit table cells without going
// through the keyboard.
class TournamentEditPanelTest : public EditingFixture {
protected:
    // The editor open on a stored default tournament named "Friday".
    void OpenEditor(bool withClock = true) {
        // The order matters: the list has to be in the store before the app starts and reads it,
        // and the tournament has to be the current one before the editor opens, since the editor
        // shows the current one.
        StoreTournaments({u"Friday"_s});
        StartApp(withClock);
        Local()->ChangeCurrentTournament(*Local()->GetTournament(0)->Id);
        Ui()->ClosePanel(TournamentSelectionPanel::Name);
        ASSERT_NE(Ui()->OpenPanel(TournamentEditPanel::Name), nullptr);
        Frame();
    }
    // Closing leaves the focused field, which reads the fields once more: change the record after that.
    void Reopen(const std::function<void(Tournament&)>& change = {}) {
        // Between closing and opening no field is there to write its text back, so a change made
        // to the record here is what the editor shows next. The store is not touched: a value set
        // this way is found there only after something saves it.
        Ui()->ClosePanel(TournamentEditPanel::Name);
        if (change)
            change(*Current());
        Ui()->OpenPanel(TournamentEditPanel::Name);
    }

    static QStringList ColumnTexts(const DataTable* table, int column) {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts.append(table->item(row, column)->text());
        return texts;
    }
    // A cell changed as the table's editor commits it.
    static void Edit(DataTable* table, int row, int column, const QString& text) {
        // Setting the item's text takes the same way into the record as a typed edit but opens no
        // cell editor, so focus and page don't matter and a table on the hidden page can be edited
        // too.
        table->item(row, column)->setText(text);
    }

    QColor TotalColor() const {
        // A colour given by a style sheet reaches the palette when the widget is polished, which
        // may not have happened yet for a label that was never painted.
        Editor()->Widgets().totalLabel->ensurePolished();
        return Editor()->Widgets().totalLabel->palette().color(QPalette::WindowText);
    }
    // A missing list and an empty one both come back as an empty list here, so a test that cares
    // about the difference has to look at the record itself.
    QList<float> Payouts() const { return Current()->PayOutPercentages.value_or(QList<float>()); }
    // The notice that passes by itself, when one is on screen.
    PassingNotice* ShownNotice() const {
        // A notice that exists but is hidden counts as none, so a test can ask for nullptr without
        // knowing whether the object has been deleted.
        auto* notice = window->findChild<PassingNotice*>();
        return notice != nullptr && notice->isVisible() ? notice : nullptr;
    }
    // Moves the driver's time on instead of sleeping, then lets Qt handle what the frames have
    // posted.
    void Wait(double seconds) {
        frames.Run(seconds, 0.05F);
        QCoreApplication::processEvents();
    }
    // The blinds page shown and the editor of its cell open, as a tap on the cell does; none when none opens.
    QLineEdit* OpenBlindsCellEditor(int row, int column) {
        // This switches pages rather than choosing one, so the helper has to start from the
        // general page; from the blinds page it would hide the table it needs.
        Editor()->OnSwitchButtonClicked();
        DataTable* table = Editor()->Widgets().blindsTable;
        table->setFocus();
        table->setCurrentCell(row, column);
        QCoreApplication::processEvents();
        // Making the cell current may already have opened its editor. Only when no line edit has
        // the focus is the editor asked for explicitly.
        if (qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr)
            table->editItem(table->item(row, column));
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
};
}  // namespace

TEST_F(TournamentEditPanelTest, OpensOnTheGeneralPageShowingTheTournament) {
    OpenEditor();
    TournamentEditPanel* editor = Editor();
    EXPECT_EQ(editor->Widgets().nameField->text(), u"Friday"_s);
    EXPECT_EQ(editor->Widgets().buyInCostField->text(), u"2"_s);
    EXPECT_EQ(editor->Widgets().addOnCostField->text(), u"1"_s);
    EXPECT_EQ(editor->Widgets().buyInChipsField->text(), u"2000"_s);
    EXPECT_EQ(editor->Widgets().paidPositionsField->text(), u"3"_s);
    EXPECT_EQ(ColumnTexts(editor->Widgets().payoutTable, 0), QStringList({u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(ColumnTexts(editor->Widgets().payoutTable, 1), QStringList({u"50"_s, u"30"_s, u"20"_s}));
    EXPECT_EQ(editor->Widgets().totalLabel->text(),
              TextLocalization::Get(u"TotalPercentage"_s).replace(u"{0}"_s, u"100"_s));
    EXPECT_EQ(TotalColor(), White);
    // The default schedule has 21 levels. Many tests below count from it: 22 after one insert, 20
    // after one delete.
    EXPECT_EQ(editor->Widgets().blindsTable->rowCount(), 21);
    // Headers are compared with the localized texts of their keys, not with fixed words, so the
    // check holds in whichever language the test runs.
    const auto headers = [](const DataTable* table) {
        QStringList texts;
        for (int column = 0; column < table->columnCount(); ++column)
            texts.append(table->horizontalHeaderItem(column)->text());
        return texts;
    };
    const auto localized = [](const QStringList& keys) {
        QStringList texts;
        for (const QString& key : keys)
            texts.append(TextLocalization::Get(key));
        return texts;
    };
    EXPECT_EQ(headers(editor->Widgets().payoutTable), localized({u"Position"_s, u"Percentage"_s}));
    EXPECT_EQ(headers(editor->Widgets().blindsTable),
              localized({u"Level"_s, u"SmallBlind"_s, u"BigBlind"_s, u"Ante"_s, u"Duration"_s, u"Break"_s}));
    EXPECT_TRUE(editor->Widgets().generalSettings->isVisible());
    EXPECT_FALSE(editor->Widgets().blindsSettings->isVisible());
    EXPECT_FALSE(editor->isOpening);
    // Opening puts text into the fields, and a change of text is also how an edit arrives. The
    // whole record is compared with the stored one to show that filling the fields was not taken
    // for editing.
    EXPECT_EQ(*Current(), *Stored().at(0)) << "opening writes nothing into the tournament";

    editor->OnSwitchButtonClicked();
    EXPECT_TRUE(editor->Widgets().blindsSettings->isVisible());
    EXPECT_EQ(editor->Widgets().switchButtonText->text(), TextLocalization::Get(u"GeneralSettingsButton"_s));
    // The editor is closed while the blinds page is up, so the general page seen after this can't
    // simply be the page it was left on.
    Reopen();
    EXPECT_TRUE(editor->Widgets().generalSettings->isVisible()) << "every opening starts on the general page";
    EXPECT_EQ(editor->Widgets().switchButtonText->text(), TextLocalization::Get(u"BlindsSettingsButton"_s));
}

TEST_F(TournamentEditPanelTest, EachFieldEditsItsOwnMember) {
    OpenEditor();
    TournamentEditPanel* editor = Editor();
    // Money is kept in hundredths, chips as they are.
    const std::tuple<QLineEdit*, qint32 Tournament::*, qint32> fields[] = {
        {editor->Widgets().buyInCostField, &Tournament::BuyInPrice, 100},
        {editor->Widgets().reBuyCostField, &Tournament::ReBuyPrice, 100},
        {editor->Widgets().addOnCostField, &Tournament::AddOnPrice, 100},
        {editor->Widgets().cashField, &Tournament::ExtraCash, 100},
        {editor->Widgets().buyInChipsField, &Tournament::NbBuyInChips, 1},
        {editor->Widgets().reBuyChipsField, &Tournament::NbReBuyChips, 1},
        {editor->Widgets().addOnChipsField, &Tournament::NbAddOnChips, 1},
    };
    // Each field gets its own number, 11 to 17, so a field tied to the wrong member can't pass by
    // chance. The first field stores 11 * 100 = 1100, the fifth, the first one for chips, stores
    // 15 as it is.
    qint32 typed = 11;
    for (const auto& [field, member, scale] : fields)
        Type(field, QString::number(typed++));
    typed = 11;
    // Checked in a second pass, after all the typing: a field that overwrites the member of an
    // earlier one would go unseen if each were checked right after its own edit. The counter
    // starts again at 11 to follow the same order.
    for (const auto& [field, member, scale] : fields) {
        EXPECT_EQ((*Current()).*member, typed * scale) << typed;
        ++typed;
    }
    Type(editor->Widgets().nameField, u"Saturday"_s);
    EXPECT_EQ(Current()->Name, u"Saturday"_s);
    Click(editor->Widgets().hide0AnteToggle);
    EXPECT_TRUE(Current()->HideAnteIfZero);
}

// Refused text used to be replaced by the record's value without a word; a negative price or chip count
// was stored. Now the field shows the record's value again and the hint under it says why.
TEST_F(TournamentEditPanelTest, ARefusedTextShowsTheKeptValueAndAHintSayingWhy) {
    // One table drives both outcomes: a text that is taken changes the record and hides the hint,
    // a text that is refused leaves the record, restores the field and shows a reason.
    OpenEditor();
    struct Case {
        QPointer<QLineEdit> TournamentEditPanel::Ui::*field;
        QString typed;
        qint32 Tournament::*member;
        qint32 stored;
        QString shown;
        QString hint;  // the key, none when the text was taken
    };
    using P = TournamentEditPanel::Ui;
    // The cases build on each other, as the record is not reset between them: 499 from the second
    // case is what the next four refusals must keep. Digits beyond the hundredths are cut, not
    // rounded: 4.999 gives 499 and 0.015 gives 1, shown as 0.01. 21474837 is a fine number by
    // itself, but its 2147483700 hundredths are above the qint32 limit of 2147483647.
    const Case cases[] = {
        {&P::buyInCostField, u"2.5"_s, &Tournament::BuyInPrice, 250, u"2.5"_s, {}},
        {&P::buyInCostField, u"4.999"_s, &Tournament::BuyInPrice, 499, u"4.99"_s, {}},
        {&P::buyInCostField, u"abc"_s, &Tournament::BuyInPrice, 499, u"4.99"_s, u"HintAmount"_s},
        {&P::buyInCostField, u"-3"_s, &Tournament::BuyInPrice, 499, u"4.99"_s, u"HintNotNegative"_s},
        {&P::buyInCostField, u" "_s, &Tournament::BuyInPrice, 499, u"4.99"_s, u"HintAmount"_s},
        {&P::buyInCostField, u"21474837"_s, &Tournament::BuyInPrice, 499, u"4.99"_s, u"HintAmount"_s},
        {&P::buyInCostField, u"0.015"_s, &Tournament::BuyInPrice, 1, u"0.01"_s, {}},
        {&P::cashField, u"1,000"_s, &Tournament::ExtraCash, 0, u"0"_s, u"HintAmount"_s},
        {&P::buyInChipsField, u"12.5"_s, &Tournament::NbBuyInChips, 2000, u"2000"_s, u"HintWholeNumber"_s},
        {&P::buyInChipsField, u"-5"_s, &Tournament::NbBuyInChips, 2000, u"2000"_s, u"HintNotNegative"_s},
        {&P::buyInChipsField, u"3000"_s, &Tournament::NbBuyInChips, 3000, u"3000"_s, {}},
    };
    // The fields below a refused one stay where they were: its note has its room already.
    QLineEdit* below = Editor()->Widgets().reBuyCostField;
    // Lets the layout settle first; a position taken before that could differ from the later ones
    // for reasons that have nothing to do with a hint.
    QApplication::processEvents();
    const int belowAt = below->mapTo(Editor(), QPoint(0, 0)).y();
    for (const Case& c : cases) {
        QLineEdit* field = Editor()->Widgets().*c.field;
        Type(field, c.typed);
        QApplication::processEvents();
        // Compared after taken and refused texts alike, so neither showing nor hiding a hint may
        // shift the field below.
        EXPECT_EQ(below->mapTo(Editor(), QPoint(0, 0)).y(), belowAt) << c.typed.toStdString();
        EXPECT_EQ(*Current().*c.member, c.stored) << c.typed.toStdString();
        EXPECT_EQ(field->text(), c.shown) << c.typed.toStdString();
        const QLabel* hint = Editor()->Widgets().fieldHints.value(field);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->isVisible(), !c.hint.isEmpty()) << c.typed.toStdString();
        if (!c.hint.isEmpty()) {
            EXPECT_EQ(hint->text(), TextLocalization::Get(c.hint)) << c.typed.toStdString();
        }
    }
    // The last price typed above was 0.015, so 2.5 is a new value again. It is seen after a
    // reopening too, which fills the field from the record and not from what was typed.
    Type(Editor()->Widgets().buyInCostField, u"2.5"_s);
    Reopen();
    EXPECT_EQ(Editor()->Widgets().buyInCostField->text(), u"2.5"_s);
}

// With a German locale "12,5" was stored as 125.00 while the field still showed "12,5".
TEST_F(TournamentEditPanelTest, TheLocalesDecimalCommaIsStoredAsThePoint) {
    // The default locale is set before the app starts, so the whole editor is built and filled
    // under it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    OpenEditor();
    Type(Editor()->Widgets().buyInCostField, u"12,5"_s);
    EXPECT_EQ(Current()->BuyInPrice, 1250);
    // The comma is accepted on the way in, but the field is rewritten from the record with a
    // point: 12,5 becomes 1250 hundredths and shows as 12.5. Payout cells read the comma the same
    // way.
    EXPECT_EQ(Editor()->Widgets().buyInCostField->text(), u"12.5"_s);
    Edit(Editor()->Widgets().payoutTable, 0, 1, u"45,5"_s);
    EXPECT_EQ(Payouts().at(0), 45.5F);
}

// Every change re-reads every field: an amount whose seven-digit text reads back rounded must keep its
// exact value while the user edits something else.
TEST_F(TournamentEditPanelTest, AnUntouchedAmountKeepsItsExactValueWhenAnotherFieldChanges) {
    OpenEditor();
    // 12345678 hundredths are 123456.78, which seven digits show as 123456.8. Reading that text
    // back would give 12345680, two hundredths too many, so the cash field must not write to the
    // record when its text was not edited.
    Reopen([](Tournament& tournament) { tournament.ExtraCash = 12345678; });
    ASSERT_EQ(Editor()->Widgets().cashField->text(), u"123456.8"_s);
    Type(Editor()->Widgets().nameField, u"Saturday"_s);
    EXPECT_EQ(Current()->ExtraCash, 12345678);
}

TEST_F(TournamentEditPanelTest, ATypedNameLosesWhatTheStoredDocumentCannotCarry) {
    OpenEditor();
    // The text is set directly because these characters are not ones a key press would give.
    // Return then commits it. XML 1.0 allows neither U+0001 nor U+FFFE, so both go while the
    // ordinary blank before "night" stays.
    Editor()->Widgets().nameField->setText(u"Fri\u0001day\uFFFE night"_s);
    QTest::keyClick(Editor()->Widgets().nameField, Qt::Key_Return);
    EXPECT_EQ(Current()->Name, u"Friday night"_s);
    EXPECT_EQ(Editor()->Widgets().nameField->text(), u"Friday night"_s);
}

TEST_F(TournamentEditPanelTest, PaidPositionsResizeThePayoutList) {
    OpenEditor();
    QLineEdit* field = Editor()->Widgets().paidPositionsField;
    struct Case {
        QString typed;
        QList<float> payouts;
    };
    // Each case starts from the list the one before it left. Growing to 5 adds zeros at the end,
    // shrinking to 2 cuts the end off, and the three refused texts keep those two entries. After 0
    // has emptied the list, 1 gives a single 0: the earlier 50 is not remembered.
    const Case cases[] = {
        {u"5"_s, {50, 30, 20, 0, 0}}, {u"2"_s, {50, 30}}, {u"x"_s, {50, 30}}, {u"-1"_s, {50, 30}},
        {u"1001"_s, {50, 30}},        {u"0"_s, {}},       {u"1"_s, {0}},
    };
    for (const Case& c : cases) {
        Type(field, c.typed);
        EXPECT_EQ(Editor()->Widgets().fieldHints.value(field)->isVisible(),
                  c.typed == u"x"_s || c.typed == u"-1"_s || c.typed == u"1001"_s)
            << c.typed.toStdString();
        EXPECT_EQ(Payouts(), c.payouts) << c.typed.toStdString();
        // The field shows the size of the list after a refusal as well, so "x" turns back into 2,
        // and the table has as many rows as the list has entries.
        EXPECT_EQ(field->text(), QString::number(c.payouts.size())) << c.typed.toStdString();
        EXPECT_EQ(Editor()->Widgets().payoutTable->rowCount(), c.payouts.size()) << c.typed.toStdString();
    }
}

// A total of 95 % stayed white: only a total above 100 was marked, yet under 100 leaves money unpaid.
TEST_F(TournamentEditPanelTest, APayoutTotalOtherThanAHundredIsMarked) {
    OpenEditor();
    DataTable* table = Editor()->Widgets().payoutTable;
    const QString format = TextLocalization::Get(u"TotalPercentage"_s);
    // The list starts as 50, 30, 20. With 25 in the last row the total is 105, with 15 it is 95,
    // and both are marked.
    Edit(table, 2, 1, u"25"_s);
    EXPECT_EQ(Editor()->Widgets().totalLabel->text(), QString(format).replace(u"{0}"_s, u"105"_s));
    EXPECT_EQ(TotalColor(), Red);
    Edit(table, 2, 1, u"15"_s);
    EXPECT_EQ(TotalColor(), Red);
    // 33.3 and 33.4 have no exact float form, yet their total has to read 100 and count as a full
    // hundred. The totals on the way, after one or two of the three edits, are not looked at.
    for (int row = 0; row < 3; ++row)
        Edit(table, row, 1, row == 2 ? u"33.4"_s : u"33.3"_s);
    EXPECT_EQ(Editor()->Widgets().totalLabel->text(), QString(format).replace(u"{0}"_s, u"100"_s));
    EXPECT_EQ(TotalColor(), White);

    Edit(table, 0, 1, u"1e2"_s);
    EXPECT_EQ(Payouts().at(0), 100.0F);
    // Row 1 still holds 33.3 from the loop above. Something that is no number and a number below
    // zero are refused alike: the list keeps its entry, the cell gets its old text back and the
    // hint appears.
    for (const QString& refused : {u"lots"_s, u"-5"_s}) {
        Edit(table, 1, 1, refused);
        EXPECT_EQ(Payouts().at(1), 33.3F) << "refused: the entry keeps its value";
        EXPECT_EQ(table->item(1, 1)->text(), u"33.3"_s) << "and the cell shows it again";
        EXPECT_TRUE(Editor()->Widgets().payoutHint->isVisible());
    }
    // A value that is accepted takes the hint away again; it doesn't stay until the editor is
    // reopened.
    Edit(table, 1, 1, u"30"_s);
    EXPECT_FALSE(Editor()->Widgets().payoutHint->isVisible());
}

// The total is for people: their own decimal separator, and no group separators inside the number.
TEST_F(TournamentEditPanelTest, TheTotalIsWrittenInTheUsersNumberForm) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    OpenEditor();
    DataTable* table = Editor()->Widgets().payoutTable;
    // 500 + 600.5 + 20 = 1120.5, which German writes as 1120,5. The total is above a thousand so
    // that a group separator would show, as in 1.120,5. The cell text uses a point and is read as
    // a fraction under this locale too.
    Edit(table, 0, 1, u"500"_s);
    Edit(table, 1, 1, u"600.5"_s);
    EXPECT_EQ(Editor()->Widgets().totalLabel->text(),
              TextLocalization::Get(u"TotalPercentage"_s).replace(u"{0}"_s, u"1120,5"_s));
}

// A stored tournament may carry no payout list at all: the editor shows none and makes one when asked.
TEST_F(TournamentEditPanelTest, ATournamentWithoutPayoutsGetsTheListItIsGiven) {
    OpenEditor();
    // Takes away the list itself, which is not the same as leaving an empty one: code that reads
    // the optional without checking it would fail here on opening.
    Reopen([](Tournament& tournament) { tournament.PayOutPercentages.reset(); });
    EXPECT_EQ(Editor()->Widgets().paidPositionsField->text(), u"0"_s);
    EXPECT_EQ(Editor()->Widgets().payoutTable->rowCount(), 0);
    EXPECT_EQ(Editor()->Widgets().totalLabel->text(),
              TextLocalization::Get(u"TotalPercentage"_s).replace(u"{0}"_s, u"0"_s));
    EXPECT_NE(TotalColor(), White);
    // Asking for two places creates the list with two zeros. The total is then still 0, so it
    // stays marked.
    Type(Editor()->Widgets().paidPositionsField, u"2"_s);
    EXPECT_EQ(Payouts(), QList<float>({0, 0}));
    EXPECT_EQ(Editor()->Widgets().payoutTable->rowCount(), 2);
    EXPECT_EQ(TotalColor(), Red) << "0 % is short of a hundred";
}

TEST_F(TournamentEditPanelTest, LevelCellsTakeWholeNumbersIntoTheirOwnField) {
    OpenEditor();
    DataTable* table = Editor()->Widgets().blindsTable;
    // The columns get 7, 14, 21, 28 and 35, and the level's members stand in the same order, so
    // two swapped columns would show. Column 0 holds the level's number and is left alone.
    for (int column = 1; column <= 5; ++column)
        Edit(table, 0, column, QString::number(column * 7));
    // A reference into the list, read again after the two refused edits below. It stays good as
    // long as no level is added or removed in between.
    const TournamentLevel& level = Current()->Levels->at(0);
    EXPECT_EQ(level, (TournamentLevel{7, 14, 21, 28, 35}));
    Edit(table, 0, 1, u"12.5"_s);
    Edit(table, 0, 2, u"-5"_s);
    EXPECT_EQ(level.SmallBlind, 7);
    EXPECT_EQ(level.BigBlind, 14) << "no blind below zero";
    EXPECT_EQ(ColumnTexts(table, 2).at(0), u"14"_s);
    EXPECT_EQ(Editor()->Widgets().blindsHint->text(), TextLocalization::Get(u"HintNotNegative"_s));
}

TEST_F(TournamentEditPanelTest, InsertAndDeleteActOnTheLastSelectedLevel) {
    OpenEditor();
    DataTable* table = Editor()->Widgets().blindsTable;
    // The default small blinds start 10, 20, 30, 50. The new level goes in at index 2, before the
    // selected one, which gives 10, 20, 0, 30, 50, and it takes its 20 minutes from the level at
    // index 1.
    table->selectRow(2);
    Editor()->OnInsertLevelButtonClicked();
    ASSERT_EQ(Current()->LevelCount(), 22);
    EXPECT_EQ(Current()->Levels->at(2), (TournamentLevel{0, 0, 0, 20, 0})) << "timed like the level before";
    EXPECT_EQ(Current()->Levels->at(3).SmallBlind, 30);
    EXPECT_EQ(ColumnTexts(table, 1).mid(1, 3), QStringList({u"20"_s, u"0"_s, u"30"_s}));
    EXPECT_EQ(ColumnTexts(table, 0).at(21), u"22"_s);

    // The row identifier 2 stays selected when the table is rebuilt. The first delete therefore
    // removes the new empty level and the second one the 30 that moves into its place, which
    // leaves 50 at index 2 and 22 - 2 = 20 levels.
    Editor()->OnDeleteLevelButtonClicked();
    Editor()->OnDeleteLevelButtonClicked();
    EXPECT_EQ(Current()->LevelCount(), 20);
    EXPECT_EQ(Current()->Levels->at(2).SmallBlind, 50) << "the former fourth level";
}

// A level deleted by mistake was gone: only leaving without saving brought it back, with every other edit.
TEST_F(TournamentEditPanelTest, DeletedLevelsComeBackInTurnUntilTheTournamentIsSaved) {
    OpenEditor();
    DataTable* table = Editor()->Widgets().blindsTable;
    QAbstractButton* undo = Editor()->Widgets().undoDeleteButton;
    EXPECT_FALSE(undo->isEnabled()) << "nothing to undo";
    // The undo button and the table belong to the blinds page, which has to be visible before a
    // key or a mouse click can reach them.
    Editor()->OnSwitchButtonClicked();
    // Takes out 30 at index 2 and then 10 at index 0, leaving 20, 50 and so on. Undo has to go
    // backwards: with 10 in front again, index 2 is once more the right place for 30.
    table->selectRow(2);
    Editor()->OnDeleteLevelButtonClicked();
    table->selectRow(0);
    Editor()->OnDeleteLevelButtonClicked();
    ASSERT_EQ(Current()->Levels->at(0).SmallBlind, 20);
    EXPECT_TRUE(undo->isEnabled());
    table->setFocus();
    QTest::keySequence(table, QKeySequence::Undo);
    EXPECT_EQ(Current()->Levels->at(0).SmallBlind, 10) << "Ctrl+Z puts back the last one first";
    Click(undo);
    EXPECT_EQ(Current()->LevelCount(), 21);
    // Comparing the whole schedule with the default shows that each level came back with all its
    // values and at its old place, which the count of 21 can't tell.
    EXPECT_EQ(*Current()->Levels, *Tournament::CreateDefault().Levels);
    EXPECT_FALSE(undo->isEnabled());

    table->selectRow(5);
    Editor()->OnDeleteLevelButtonClicked();
    Click(Button(Editor(), u"Save"_s));
    EXPECT_FALSE(undo->isEnabled()) << "a saved deletion stays";
    // Called directly because a disabled button takes no click. It has to do nothing by itself, as
    // the shortcut is another way to ask for it.
    Editor()->OnUndoDeleteClicked();
    EXPECT_EQ(Current()->LevelCount(), 20);
}

TEST_F(TournamentEditPanelTest, AStaleSelectionChangesNothingAndAnEmptyScheduleCanGrowAgain) {
    OpenEditor();
    DataTable* table = Editor()->Widgets().blindsTable;
    Editor()->OnInsertLevelButtonClicked();
    EXPECT_EQ(Current()->LevelCount(), 21) << "nothing selected";
    // Row 20 is the last of 21. Once it is deleted the identifiers end at 19, while the table
    // still remembers 20 as last selected, so the second delete and the insert find no level to
    // act on.
    table->selectRow(20);
    Editor()->OnDeleteLevelButtonClicked();
    Editor()->OnDeleteLevelButtonClicked();
    Editor()->OnInsertLevelButtonClicked();
    EXPECT_EQ(Current()->LevelCount(), 20) << "the identifier 20 names no level any more";

    // Ends only if each delete removes a level. Row 0 is selected anew in each turn, so the delete
    // has a level to name until none is left.
    while (Current()->LevelCount() > 0) {
        table->selectRow(0);
        Editor()->OnDeleteLevelButtonClicked();
    }
    EXPECT_EQ(table->rowCount(), 0);
    // With no row left to select, insert starts the schedule again rather than leave it empty for good.
    Editor()->OnInsertLevelButtonClicked();
    EXPECT_EQ(Current()->LevelCount(), 1);
    EXPECT_EQ(table->rowCount(), 1);
}

// Saying so needs no answer: a notice over the editor, gone a moment later, with nothing to press.
TEST_F(TournamentEditPanelTest, SaveStoresTheTournamentAndSaysSoInPassing) {
    OpenEditor();
    // One edit on each page, a field and a table cell, to show that a save writes the whole record
    // and not just the visible page.
    Type(Editor()->Widgets().nameField, u"Saturday"_s);
    Edit(Editor()->Widgets().blindsTable, 0, 1, u"25"_s);
    Click(Button(Editor(), u"Save"_s));
    PassingNotice* notice = ShownNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), TextLocalization::Get(u"TournamentIsSaved"_s));
    EXPECT_TRUE(window->rect().contains(notice->geometry()));
    EXPECT_FALSE(Ui()->IsOpen(u"MessagePanel"_s));
    EXPECT_TRUE(Ui()->IsOpen(TournamentEditPanel::Name));
    EXPECT_EQ(Stored().at(0)->Name, u"Saturday"_s);
    EXPECT_EQ(Stored().at(0)->Levels->at(0).SmallBlind, 25);

    // Stops half a second before the notice is due to go. The next second carries the time half a
    // second past it, so the two checks enclose the moment it disappears.
    Wait(PassingNotice::ShownSeconds - 0.5);
    EXPECT_NE(ShownNotice(), nullptr);
    Wait(1);
    EXPECT_EQ(ShownNotice(), nullptr) << "gone by itself";
    EXPECT_TRUE(Ui()->IsOpen(TournamentEditPanel::Name));
}

// Runs the same test once for each window size, since the layout, and with it the place of the
// buttons, depends on the size.
class SavedNoticeOverTheEditor : public TournamentEditPanelTest,
                                 public ::testing::WithParamInterface<QSize> {};

// Told where the eye is, and never over the buttons the user may want next: those stay in sight.
TEST_P(SavedNoticeOverTheEditor, LeavesTheEditorsButtonsInSight) {
    // The app's look: its sizes decide where the buttons lie.
    Theme::Apply(*static_cast<QApplication*>(QCoreApplication::instance()));
    StoreTournaments({u"Friday"_s});
    StartApp(true, GetParam());
    Local()->ChangeCurrentTournament(*Local()->GetTournament(0)->Id);
    Ui()->ClosePanel(TournamentSelectionPanel::Name);
    Ui()->OpenPanel(TournamentEditPanel::Name);
    Frame();
    // The fixture's Editor() gives the landscape panel, but two of the sizes are taller than wide.
    // The panel is therefore taken from the parent of the orientation now in use.
    auto* editor = window->PanelsParent(Ui()->IsLandscape() ? Orientation::Landscape : Orientation::Portrait)
                       ->findChild<TournamentEditPanel*>(TournamentEditPanel::Name);
    auto* save = editor->findChild<QPushButton*>(u"Save"_s);
    save->click();
    Frame();
    PassingNotice* notice = ShownNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(window->rect().contains(notice->geometry()));
    for (const QString& name : {u"SwitchPage"_s, u"Save"_s, u"Close"_s, u"Restart"_s, u"Continue"_s}) {
        const QWidget* button = editor->findChild<QPushButton*>(name);
        // The notice's geometry is in window coordinates, a button's is relative to its own
        // parent. The button's corner is mapped to the window so that the two rectangles can be
        // compared.
        const QRect area(button->mapTo(window.get(), QPoint(0, 0)), button->size());
        EXPECT_FALSE(area.intersects(notice->geometry())) << name.toStdString();
    }
    QTemporaryDir temporary;
    // The size is part of the file name, so the five runs don't overwrite each other's picture.
    const QString file =
        QDir(TestSupport::ScreenshotsFolder(temporary.path()))
            .filePath(u"editor-saved-%1x%2.png"_s.arg(GetParam().width()).arg(GetParam().height()));
    EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
}

// Three landscape sizes and two portrait ones, down to a height of 600 and a width of 540, where
// there is least room for the notice beside the buttons.
INSTANTIATE_TEST_SUITE_P(Screens, SavedNoticeOverTheEditor,
                         ::testing::Values(QSize(1920, 1080), QSize(1280, 800), QSize(1024, 600),
                                           QSize(720, 1080), QSize(540, 960)));

// A second save while the first is still told keeps one notice, for the whole time from the second.
TEST_F(TournamentEditPanelTest, TwoQuickSavesShowOneNoticeForTheTimeFromTheLast) {
    OpenEditor();
    Click(Button(Editor(), u"Save"_s));
    // With S for the shown time, the second save comes at S - 0.5. One second later, at S + 0.5,
    // the first save's time is over, so a notice still on screen runs on the second save's time.
    // Another S after that it has to be gone.
    Wait(PassingNotice::ShownSeconds - 0.5);
    Type(Editor()->Widgets().nameField, u"Saturday"_s);
    Click(Button(Editor(), u"Save"_s));
    EXPECT_EQ(window->findChildren<PassingNotice*>().size(), 1);
    Wait(1);
    EXPECT_NE(ShownNotice(), nullptr);
    Wait(PassingNotice::ShownSeconds);
    EXPECT_EQ(ShownNotice(), nullptr);
    EXPECT_EQ(Stored().at(0)->Name, u"Saturday"_s);
}

// Ctrl+S saves what is being typed in a field as the button does, and the keyboard stays in the field.
TEST_F(TournamentEditPanelTest, CtrlSSavesWhatIsBeingTypedAndKeepsTheKeyboard) {
    OpenEditor();
    QLineEdit* name = Editor()->Widgets().nameField;
    // The name is typed key by key with no Return and without leaving the field, so the save
    // itself has to fetch the text.
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, u"Saturday"_s);
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Stored().at(0)->Name, u"Saturday"_s);
    ASSERT_NE(ShownNotice(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), name);
    // The keyboard came back with the whole name selected: the next letter typed replaced it.
    EXPECT_FALSE(name->hasSelectedText());
    // The letters go in at the cursor, so a kept selection or a cursor moved to the front would
    // give a different name.
    QTest::keyClicks(name, u" late"_s);
    EXPECT_EQ(name->text(), u"Saturday late"_s);
}

TEST_F(TournamentEditPanelTest, ContinueIsOfferedOnlyAfterTheTournamentRan) {
    OpenEditor();
    EXPECT_FALSE(Editor()->Widgets().continueButton->isEnabled());
    // Sets the time in memory only. That the store holds 600 further down therefore proves that
    // Continue saved the tournament itself before it opened the clock.
    Reopen([](Tournament& tournament) { tournament.LastSavedTime = 600.0F; });
    EXPECT_TRUE(Editor()->Widgets().continueButton->isEnabled());
    Click(Editor()->Widgets().continueButton);
    ASSERT_TRUE(Ui()->IsOpen(u"GameControl"_s));
    EXPECT_FALSE(Ui()->IsOpen(TournamentEditPanel::Name));
    EXPECT_EQ(StandIn(u"GameControl"_s)->Params()->PreviousPanelName, TournamentEditPanel::Name);
    EXPECT_EQ(Stored().at(0)->LastSavedTime, 600.0F) << "saved before the clock opens";
}

// Continue needed a saved time above 0, so a tournament whose clock was started, or whose counts changed,
// and which stood at 0 when it stopped (a crash in its first seconds) could only be started again.
TEST_F(TournamentEditPanelTest, ContinueIsOfferedForAPlayedTournamentAtTimeZeroUntilItIsRestarted) {
    OpenEditor();
    // The saved time stays 0 here. The tournament counts as played because it is marked as started
    // and has players kept under its Id.
    Reopen([](Tournament& tournament) {
        StartedTournaments::Mark(*tournament.Id);
        TournamentPlayers players;
        players.Add(u"Ann"_s);
        PlayersStore::Keep(*tournament.Id, players);
    });
    EXPECT_TRUE(Editor()->Widgets().continueButton->isEnabled());
    Click(Button(Editor(), u"Restart"_s));
    Answer(DialogResult::Yes);
    EXPECT_FALSE(StartedTournaments::Has(*Current()->Id)) << "a restarted tournament is a new game";
    EXPECT_FALSE(PlayersStore::Load(*Current()->Id)) << "with no players yet";
    // Reads the store again, so the two checks after it see what was written and not what was left
    // in memory.
    Store::Reload();
    EXPECT_FALSE(StartedTournaments::Has(*Current()->Id)) << "and the store says so";
    EXPECT_FALSE(PlayersStore::Load(*Current()->Id));
}

// Tab reads the actions as the screen shows them, then comes back round to the first field with no
// stop that shows nothing.
TEST_F(TournamentEditPanelTest, TabGoesThroughTheActionsInTheOrderTheyAreShown) {
    OpenEditor();
    // Qt passes over disabled widgets on Tab, and Continue is disabled until the tournament has
    // run. The saved time enables it so that it can take its place in the chain.
    Reopen([](Tournament& tournament) { tournament.LastSavedTime = 600.0F; });
    QList<QWidget*> expected;
    for (const QString& name : {u"SwitchPage"_s, u"Save"_s, u"Close"_s, u"Restart"_s, u"Continue"_s})
        expected.append(Button(Editor(), name));
    // The first field closes the chain: five buttons and the name field make six stops, so one
    // stray stop anywhere would push a widget out of its place.
    expected.append(Editor()->Widgets().nameField);
    EXPECT_EQ(TabChain(expected.first(), expected.size()), expected);
}

// Typed into the last cell of a table, Tab goes on to the next control, and back from the first cell to
// the one before, without a stop on the table itself.
TEST_F(TournamentEditPanelTest, TabLeavesATableFromItsFirstAndLastCells) {
    OpenEditor();
    DataTable* table = Editor()->Widgets().payoutTable;
    // Works in column 1, the one the percentages are typed into, so row 0 holds the first cell to
    // edit and row 2 the last. The ASSERT inside leaves this lambda only; the test itself would go
    // on with its next line.
    const auto typeInto = [table](int row, const QString& text, Qt::Key tab) {
        table->setFocus();
        table->setCurrentCell(row, 1);
        QCoreApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        // Going back is sent as Backtab with Shift, the way a keyboard delivers it.
        QTest::keyClick(editor, tab, tab == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    };
    typeInto(2, u"25"_s, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Button(Editor(), u"SwitchPage"_s));
    typeInto(0, u"45"_s, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Editor()->Widgets().chipTable) << "the chips come before";
    // Leaving by Tab in either direction commits the cell as Return does: 50, 30, 20 has become
    // 45, 30, 25.
    EXPECT_EQ(Payouts(), QList<float>({45, 30, 25})) << "both edits were kept";
}

// "Start from the beginning", next to Continue, wiped a running game's counts and time without a question.
TEST_F(TournamentEditPanelTest, RestartAsksFirstWhenThereIsAGameToLose) {
    OpenEditor();
    // Six signs of a game, each set alone. One count, a saved time or the started mark must be
    // enough for the question, so dropping any of them from the condition makes its own round
    // fail.
    const std::function<void(Tournament&)> games[] = {
        [](Tournament& t) { t.NbEntries = 1; },     [](Tournament& t) { t.NbPlayers = 1; },
        [](Tournament& t) { t.NbReBuys = 1; },      [](Tournament& t) { t.NbAddOns = 1; },
        [](Tournament& t) { t.LastSavedTime = 1; }, [](Tournament& t) { StartedTournaments::Mark(*t.Id); },
    };
    for (const auto& game : games) {
        // Wipes what the round before left, both in the record and among the started tournaments,
        // so that the sign set last is the only one. The reference to the loop's function is good
        // because Reopen calls the change at once.
        Reopen([&game](Tournament& tournament) {
            tournament.Restart();
            StartedTournaments::Forget(*tournament.Id);
            game(tournament);
        });
        Click(Button(Editor(), u"Restart"_s));
        ASSERT_TRUE(Ui()->IsOpen(u"MessagePanel"_s));
        EXPECT_EQ(Message()->Message, TextLocalization::Get(u"AreYouSureToRestart"_s));
        EXPECT_EQ(Message()->Type, MessageType::YesNoQuestion);
        EXPECT_EQ(Landscape<MessagePanel>()->DefaultSelected()->objectName(), u"NoButton"_s)
            << "No is the default";
        Answer(DialogResult::No);
        EXPECT_TRUE(Ui()->IsOpen(TournamentEditPanel::Name));
        EXPECT_FALSE(Ui()->IsOpen(u"GameControl"_s));
        // Which sign is left depends on the round: a saved time or the started mark keeps Continue
        // enabled, a count is still found in the record.
        EXPECT_TRUE(Editor()->Widgets().continueButton->isEnabled() || Current()->NbEntries > 0 ||
                    Current()->NbPlayers > 0 || Current()->NbReBuys > 0 || Current()->NbAddOns > 0)
            << "nothing was wiped";
    }
}

TEST_F(TournamentEditPanelTest, RestartClearsTheCountsSavesAndStartsTheClock) {
    OpenEditor();
    // Written straight into the record, without a reopening: the question and the restart go by
    // the record as it is when the button is clicked.
    Current()->NbEntries = 9;
    Current()->NbPlayers = 4;
    Current()->NbReBuys = 3;
    Current()->NbAddOns = 2;
    Current()->LastSavedTime = 5000.0F;
    Click(Button(Editor(), u"Restart"_s));
    // Nothing may be cleared before the Yes. The values are then read from the store, which shows
    // that the cleared record was saved and not just changed in memory.
    Answer(DialogResult::Yes);
    ASSERT_TRUE(Ui()->IsOpen(u"GameControl"_s));
    const std::shared_ptr<Tournament> stored = Stored().at(0);
    EXPECT_EQ(std::tie(stored->NbEntries, stored->NbPlayers, stored->NbReBuys, stored->NbAddOns),
              std::make_tuple(0, 0, 0, 0));
    EXPECT_EQ(stored->LastSavedTime, 0.0F);
}

TEST_F(TournamentEditPanelTest, WithoutAClockToOpenStartingSavesAndKeepsTheEditor) {
    // No GameControl panel is made, so there is nothing to open after the save. The tournament was
    // never played either, so Restart asks no question and goes straight on to saving.
    OpenEditor(false);
    Type(Editor()->Widgets().nameField, u"Saturday"_s);
    Click(Button(Editor(), u"Restart"_s));
    EXPECT_TRUE(Ui()->IsOpen(TournamentEditPanel::Name));
    EXPECT_EQ(Stored().at(0)->Name, u"Saturday"_s);
}

// Close dropped every unsaved edit without a word. It asks now: save, discard, or go back to editing.
TEST_F(TournamentEditPanelTest, CloseWithUnsavedEditsAsksToSaveDiscardOrGoBack) {
    OpenEditor();
    struct Case {
        DialogResult answer;
        bool editorStays;
        QString listed;
    };
    // The order of the answers matters. Cancel leaves the editor open with its unsaved name for
    // the second case. No closes it and drops the name, so the list shows Friday and the third
    // case has to open the tournament again. Yes then stores Saturday.
    for (const Case& c : {Case{DialogResult::Cancel, true, {}}, Case{DialogResult::No, false, u"Friday"_s},
                          Case{DialogResult::Yes, false, u"Saturday"_s}}) {
        if (!Ui()->IsOpen(TournamentEditPanel::Name)) {
            // Open acts on the row picked in the list, so the row is chosen first.
            Click(ListRows().at(0)->Toggle());
            Click(Button(List(), u"Open"_s));
        }
        Type(Editor()->Widgets().nameField, u"Saturday"_s);
        Click(Button(Editor(), u"Close"_s));
        ASSERT_TRUE(Ui()->IsOpen(u"MessagePanel"_s));
        EXPECT_EQ(Message()->Type, MessageType::SaveOrDiscardQuestion);
        EXPECT_EQ(Message()->Message, TextLocalization::Get(u"UnsavedChanges"_s));
        Answer(c.answer);
        EXPECT_EQ(Ui()->IsOpen(TournamentEditPanel::Name), c.editorStays);
        if (!c.editorStays) {
            ASSERT_FALSE(ListRows().isEmpty());
            EXPECT_EQ(RowText(ListRows().at(0)), c.listed);
        }
    }
}

// Text typed into a field not yet left, then Escape twice: the editor closed and the text was gone.
TEST_F(TournamentEditPanelTest, EscapeTwiceAsksBeforeDroppingUnsavedEdits) {
    OpenEditor();
    QLineEdit* name = Editor()->Widgets().nameField;
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, u"Saturday"_s);
    // No Return was pressed, yet the record has the new name by the time the question is up. The
    // text has to be taken from the field before the check for unsaved changes, or that check
    // would find none.
    PressEscape();
    PressEscape();
    EXPECT_TRUE(Ui()->IsOpen(TournamentEditPanel::Name));
    ASSERT_TRUE(Ui()->IsOpen(u"MessagePanel"_s));
    EXPECT_EQ(Current()->Name, u"Saturday"_s);
    Answer(DialogResult::Yes);
    EXPECT_EQ(Stored().at(0)->Name, u"Saturday"_s);
    EXPECT_TRUE(Ui()->IsOpen(TournamentSelectionPanel::Name));
}

// Turning the device re-opens the editor in the other layout: the changes are still known as unsaved.
TEST_F(TournamentEditPanelTest, UnsavedEditsAreStillKnownAfterTheDeviceTurned) {
    OpenEditor();
    Type(Editor()->Widgets().nameField, u"Saturday"_s);
    // The window is not really turned here: closing the panel and opening it with the same
    // parameters stands for it. They are fetched before the close, and the shared pointer keeps
    // them alive until the panel opens again.
    const std::shared_ptr<PanelParams> state = Editor()->Params();
    Ui()->ClosePanel(TournamentEditPanel::Name);
    Ui()->OpenPanel(TournamentEditPanel::Name, state);
    Editor()->OnCloseClicked();
    EXPECT_TRUE(Ui()->IsOpen(u"MessagePanel"_s));
}

// The page-switch button changed width with its caption, moving Save beside it.
TEST_F(TournamentEditPanelTest, SaveMovesWhenThePageChanges) {
    OpenEditor();
    // Geometry is valid only once the layout has run, so events are handled before each of the two
    // readings. The same rectangle is expected on both pages, although the switch button beside
    // Save has another caption on each.
    QCoreApplication::processEvents();
    const QRect general = Button(Editor(), u"Save"_s)->geometry();
    Editor()->OnSwitchButtonClicked();
    QCoreApplication::processEvents();
    EXPECT_EQ(Button(Editor(), u"Save"_s)->geometry(), general);
}

// The blinds table could not grow at its end, and a new level came with a duration of 0 minutes.
TEST_F(TournamentEditPanelTest, ALevelAddedAfterTheLastIsTimedLikeItAndOpenForTyping) {
    OpenEditor();
    Editor()->OnSwitchButtonClicked();
    Click(Button(Editor(), u"AddLevelButton"_s));
    ASSERT_EQ(Current()->LevelCount(), 22);
    // The level before it, the last of the default schedule, runs 60 minutes, and the new one
    // takes that over with its blinds at 0.
    EXPECT_EQ(Current()->Levels->at(21), (TournamentLevel{0, 0, 0, 60, 0})) << "timed like the level before";
    DataTable* table = Editor()->Widgets().blindsTable;
    EXPECT_EQ(table->currentRow(), 21);
    EXPECT_EQ(table->currentColumn(), 1) << "the small blind is open for typing";
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    // Typed into whatever has the focus, with no cell chosen by the test, so the number reaches
    // index 21 only if the editor really opened there.
    QTest::keyClicks(QApplication::focusWidget(), u"10000"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();  // the cell's editor commits on the next turn of the loop
    EXPECT_EQ(Current()->Levels->at(21).SmallBlind, 10000);
}

// The cell editor let the old value show through the text being typed.
TEST_F(TournamentEditPanelTest, TheOldValueShowsThroughTheCellEditor) {
    Theme::Apply(*qApp);
    OpenEditor();
    QLineEdit* cellEditor = OpenBlindsCellEditor(0, 1);
    ASSERT_NE(cellEditor, nullptr);
    DataTable* table = Editor()->Widgets().blindsTable;
    // Emptied so that what is painted inside the editor is its background. Digits seen there would
    // be those of the cell below it.
    cellEditor->clear();
    // A cell editor is a child of the table's viewport, so its geometry fits the grab without
    // mapping. Four pixels are cut off on each side to leave its frame out.
    const QRect area = cellEditor->geometry().adjusted(4, 4, -4, -4);
    const QImage image = table->viewport()->grab(area).toImage();
    const QRgb first = image.pixel(0, 0);
    // Counts the pixels that differ from the corner one and lets less than a fiftieth pass: in an
    // area of 100 by 20 that is fewer than 40 of 2000, which leaves room for a thin text cursor.
    // An empty picture fails as well, since 0 is not below 0.
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differing += image.pixel(x, y) != first ? 1 : 0;
    EXPECT_LT(differing, image.width() * image.height() / 50) << "an empty editor paints one colour";
}

// Escape pressed twice right after a save leaves the editor for the list, as it did under the message
// that used to say so; the notice goes on over the list, and the keys are the list's from the start: a
// key must reach what the user sees it reach, never a notice that cannot answer it.
TEST_F(TournamentEditPanelTest, EscapeTwiceAfterASaveLeavesForTheListWhoseKeysTheNoticeLeavesAlone) {
    OpenEditor();
    Click(Button(Editor(), u"Save"_s));
    Frame();
    PressEscape();
    PressEscape();
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_FALSE(Ui()->IsOpen(TournamentEditPanel::Name));
    ASSERT_TRUE(Ui()->IsOpen(TournamentSelectionPanel::Name));
    EXPECT_FALSE(Ui()->IsOpen(u"MessagePanel"_s));
    PassingNotice* notice = ShownNotice();
    ASSERT_NE(notice, nullptr) << "still told over the list";
    // Among sibling widgets Qt paints later children over earlier ones, so a higher index means
    // that the notice lies above the panels.
    const QObjectList& stacked = window->children();
    EXPECT_GT(stacked.indexOf(notice), stacked.indexOf(window->PanelsParent(Orientation::Landscape)));
    for (const QPushButton* button : List()->findChildren<QPushButton*>()) {
        const QRect area(button->mapTo(window.get(), QPoint(0, 0)), button->size());
        // Hidden buttons are left out, as their geometry says nothing about what the user can see.
        EXPECT_FALSE(button->isVisible() && area.intersects(notice->geometry()))
            << "the list's " << button->objectName().toStdString() << " stays in sight";
    }
    EXPECT_EQ(QApplication::focusWidget(), Button(List(), u"New"_s)) << "the keyboard is the list's";
    // Space presses the focused button. The second tournament proves that the key reached New and
    // was not swallowed by the notice lying over the list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(Local()->NbTournaments(), 2) << "Space reached the list's New under the notice";
}

// A click under the notice is the panel's, as if the notice were not there.
TEST_F(TournamentEditPanelTest, TheSavedNoticeLetsClicksThroughToThePanelBeneath) {
    OpenEditor();
    Click(Button(Editor(), u"Save"_s));
    PassingNotice* notice = ShownNotice();
    ASSERT_NE(notice, nullptr);
    // Asks the window which widget it finds at the middle of the notice. Neither the notice nor a
    // child of it may be the answer, and it must not take the keyboard either.
    const QPoint middle = notice->geometry().center();
    EXPECT_FALSE(window->childAt(middle) == notice || notice->isAncestorOf(window->childAt(middle)));
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
}

TEST_F(TournamentEditPanelTest, EscapeClosesTheEditorUnderTheSavedNoticeWhichThenGoesByItself) {
    OpenEditor();
    Click(Button(Editor(), u"Save"_s));
    // One Escape is enough here: the save left no unsaved changes to ask about, and no text is
    // being typed. The notice belongs to the window and so outlives the closed panel.
    PressEscape();
    EXPECT_FALSE(Ui()->IsOpen(TournamentEditPanel::Name));
    EXPECT_TRUE(Ui()->IsOpen(TournamentSelectionPanel::Name));
    EXPECT_NE(ShownNotice(), nullptr);
    Wait(PassingNotice::ShownSeconds);
    EXPECT_EQ(ShownNotice(), nullptr);
    EXPECT_TRUE(Ui()->IsOpen(TournamentSelectionPanel::Name));
}

// Leaving with Save in the unsaved-changes question tells the save over the list it leads to.
TEST_F(TournamentEditPanelTest, SavingOnTheWayOutSaysSoOverTheList) {
    OpenEditor();
    Type(Editor()->Widgets().nameField, u"Saturday"_s);
    Click(Button(Editor(), u"Close"_s));
    ASSERT_TRUE(Ui()->IsOpen(u"MessagePanel"_s));
    // Presses the real button instead of calling Answer(), so the message panel's own way of
    // closing and passing on the answer is part of the test.
    Click(Button(Landscape<MessagePanel>(), u"SaveButton"_s));
    EXPECT_TRUE(Ui()->IsOpen(TournamentSelectionPanel::Name));
    ASSERT_NE(ShownNotice(), nullptr);
    EXPECT_EQ(ShownNotice()->text(), TextLocalization::Get(u"TournamentIsSaved"_s));
    EXPECT_EQ(Stored().at(0)->Name, u"Saturday"_s);
}

// Escape throws away what was typed in a cell; the same key must not also drop every unsaved change.
TEST_F(TournamentEditPanelTest, EscapeThatCancelsACellEditKeepsTheEditorOpen) {
    OpenEditor();
    ASSERT_NE(OpenBlindsCellEditor(0, 1), nullptr);
    // The first Escape goes to the cell editor and ends there, both press and release. With no
    // edit in progress and nothing unsaved, the second one closes the panel without a question.
    PressEscape();
    EXPECT_TRUE(Ui()->IsOpen(TournamentEditPanel::Name));
    PressEscape();
    EXPECT_FALSE(Ui()->IsOpen(TournamentEditPanel::Name));
}

TEST_F(TournamentEditPanelTest, EverythingSavedIsFoundAgainAfterARestart) {
    // The test runs twice. The first process makes and saves the tournaments, then starts this
    // same test as a child process, which takes this branch and finds only what was stored. The
    // return keeps the child from going on to the part that would start yet another child.
    if (TestSupport::IsChildProcess()) {
        StartApp();
        ASSERT_EQ(Local()->NbTournaments(), 2);
        for (qint32 index = 0; index < 2; ++index) {
            const Tournament& tournament = *Local()->GetTournament(index);
            EXPECT_EQ(tournament.Name,
                      index == 0 ? u"Home game"_s
                                 : TextLocalization::Get(u"CopyName"_s).replace(u"{0}"_s, u"Home game"_s));
            // 10.50 is kept as 1050 hundredths. The copy is checked against the same values as its
            // source, name aside, and 21 default levels less the deleted one make 20.
            EXPECT_EQ(tournament.BuyInPrice, 1050);
            EXPECT_EQ(tournament.NbBuyInChips, 5000);
            EXPECT_EQ(tournament.PayOutPercentages, QList<float>({60, 40}));
            EXPECT_EQ(tournament.Levels->at(0).SmallBlind, 25);
            EXPECT_EQ(tournament.LevelCount(), 20);
        }
        return;
    }
    StartApp();
    Click(Button(List(), u"New"_s));
    Type(Editor()->Widgets().nameField, u"Home game"_s);
    Type(Editor()->Widgets().buyInCostField, u"10.50"_s);
    Type(Editor()->Widgets().buyInChipsField, u"5000"_s);
    Type(Editor()->Widgets().paidPositionsField, u"2"_s);
    Edit(Editor()->Widgets().payoutTable, 0, 1, u"60"_s);
    Edit(Editor()->Widgets().payoutTable, 1, 1, u"40"_s);
    Edit(Editor()->Widgets().blindsTable, 0, 1, u"25"_s);
    // Row 20 is the last level, so the deletion leaves the edited first level at index 0.
    Editor()->Widgets().blindsTable->selectRow(20);
    Editor()->OnDeleteLevelButtonClicked();
    Click(Button(Editor(), u"Save"_s));
    Click(Button(Editor(), u"Close"_s));
    Click(ListRows().at(0)->Toggle());
    Click(Button(List(), u"Copy"_s));
    // Fails for any result but 0, so a failed check in the child fails this test too.
    EXPECT_EQ(TestSupport::RunCurrentTestInChildProcess(), 0);
}

// The editor said "The tournament has been saved." whatever the store did.
TEST_F(TournamentEditPanelTest, AFailedSaveSaysWhyKeepsTheChangesAndAWorkingSaveWritesThem) {
    OpenEditor();
    Type(Editor()->Widgets().nameField, u"Saturday"_s);
    // Blocked only after the app has started and the name is typed, so the save is the first thing
    // to meet the store that can't be written.
    TestSupport::BlockStoreFile();
    Click(Button(Editor(), u"Save"_s));
    ASSERT_TRUE(Ui()->IsOpen(u"MessagePanel"_s));
    EXPECT_EQ(Message()->Message,
              StoreProblemMessage::SaveFailureText({StoreFailure::ReadOnly, {}},
                                                   StoreProblemMessage::Subject::Tournament));
    EXPECT_EQ(Current()->Name, u"Saturday"_s);
    EXPECT_EQ(ShownNotice(), nullptr) << "a failure is not also said to be a save";
    Answer(DialogResult::OK);

    TestSupport::UnblockStoreFile();
    Click(Button(Editor(), u"Save"_s));
    ASSERT_NE(ShownNotice(), nullptr);
    EXPECT_EQ(ShownNotice()->text(), TextLocalization::Get(u"TournamentIsSaved"_s));
    EXPECT_FALSE(Ui()->IsOpen(u"MessagePanel"_s));
    // Reads the store anew, so the name found is the one that was written and not the copy in
    // memory that the failed save had left.
    Store::Reload();
    EXPECT_EQ(Stored().at(0)->Name, u"Saturday"_s);
}

TEST_F(TournamentEditPanelTest, AFailedSaveBeforeTheClockIsToldThenTheClockOpens) {
    OpenEditor();
    Type(Editor()->Widgets().nameField, u"Saturday"_s);
    TestSupport::BlockStoreFile();
    // The tournament was never played, so the panel that opens is not the restart question but the
    // failed save. The clock waits for the OK and then opens all the same: a store that can't be
    // written must not stop a game.
    Click(Button(Editor(), u"Restart"_s));
    ASSERT_TRUE(Ui()->IsOpen(u"MessagePanel"_s));
    EXPECT_EQ(Message()->Message,
              StoreProblemMessage::SaveFailureText({StoreFailure::ReadOnly, {}},
                                                   StoreProblemMessage::Subject::Tournament));
    EXPECT_FALSE(Ui()->IsOpen(u"GameControl"_s));
    Answer(DialogResult::OK);
    EXPECT_TRUE(Ui()->IsOpen(u"GameControl"_s));
    EXPECT_FALSE(Ui()->IsOpen(TournamentEditPanel::Name));
}

TEST_F(TournamentEditPanelTest, TheEditorCannotMakeATournamentBeyondTheLimits) {
    OpenEditor();
    Type(Editor()->Widgets().nameField, QString(RecordLimits::MaxNameLength + 300, u'n'));
    // The name is cut at the limit rather than refused: the 300 letters too many are dropped and
    // the rest is kept.
    EXPECT_EQ(Current()->Name->size(), RecordLimits::MaxNameLength);
    Reopen(
        [](Tournament& tournament) { tournament.Levels = QList<TournamentLevel>(RecordLimits::MaxLevels); });
    Click(Button(Editor(), u"SwitchPage"_s));
    Click(Button(Editor(), u"InsertLevelButton"_s));
    EXPECT_EQ(Current()->LevelCount(), RecordLimits::MaxLevels);
    Type(Editor()->Widgets().paidPositionsField, QString::number(RecordLimits::MaxPaidPlaces + 1));
    // One place above the limit must not resize the list. The upper bound is all that is checked
    // here, whatever the list held before.
    EXPECT_LE(Current()->PayOutPercentages.value_or(QList<float>()).size(), RecordLimits::MaxPaidPlaces);
}
