#include "editing/widgets/TournamentEditPanel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <functional>
#include <tuple>

#include "editing/widgets/EditingFixture.h"
#include "editing/widgets/TournamentSelectionElement.h"
#include "localization/TextLocalization.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/StoreProblemMessage.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);

class TournamentEditPanelTest : public EditingFixture {
protected:
    // The editor open on a stored default tournament named "Friday".
    void OpenEditor(bool withClock = true) {
        StoreTournaments({u"Friday"_s});
        StartApp(withClock);
        Local()->ChangeCurrentTournament(*Local()->GetTournament(0)->Id);
        Ui()->ClosePanel(TournamentSelectionPanel::Name);
        ASSERT_NE(Ui()->OpenPanel(TournamentEditPanel::Name), nullptr);
        Frame();
    }
    // Closing leaves the focused field, which reads the fields once more: change the record after that.
    void Reopen(const std::function<void(Tournament&)>& change = {}) {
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
        table->item(row, column)->setText(text);
    }

    QColor TotalColor() const {
        Editor()->totalLabel->ensurePolished();
        return Editor()->totalLabel->palette().color(QPalette::WindowText);
    }
    QList<float> Payouts() const { return Current()->PayOutPercentages.value_or(QList<float>()); }
};
}  // namespace

TEST_F(TournamentEditPanelTest, OpensOnTheGeneralPageShowingTheTournament) {
    OpenEditor();
    TournamentEditPanel* editor = Editor();
    EXPECT_EQ(editor->nameField->text(), u"Friday"_s);
    EXPECT_EQ(editor->buyInCostField->text(), u"2"_s);
    EXPECT_EQ(editor->addOnCostField->text(), u"1"_s);
    EXPECT_EQ(editor->buyInChipsField->text(), u"2000"_s);
    EXPECT_EQ(editor->paidPositionsField->text(), u"3"_s);
    EXPECT_EQ(ColumnTexts(editor->payoutTable, 0), QStringList({u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(ColumnTexts(editor->payoutTable, 1), QStringList({u"50"_s, u"30"_s, u"20"_s}));
    EXPECT_EQ(editor->totalLabel->text(),
              TextLocalization::Get(u"TotalPercentage"_s).replace(u"{0}"_s, u"100"_s));
    EXPECT_EQ(TotalColor(), White);
    EXPECT_EQ(editor->blindsTable->rowCount(), 21);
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
    EXPECT_EQ(headers(editor->payoutTable), localized({u"Position"_s, u"Percentage"_s}));
    EXPECT_EQ(headers(editor->blindsTable),
              localized({u"Level"_s, u"SmallBlind"_s, u"BigBlind"_s, u"Ante"_s, u"Duration"_s, u"Break"_s}));
    EXPECT_TRUE(editor->generalSettings->isVisible());
    EXPECT_FALSE(editor->blindsSettings->isVisible());
    EXPECT_FALSE(editor->isOpening);
    EXPECT_EQ(*Current(), *Stored().at(0)) << "opening writes nothing into the tournament";

    editor->OnSwitchButtonClicked();
    EXPECT_TRUE(editor->blindsSettings->isVisible());
    EXPECT_EQ(editor->switchButtonText->text(), TextLocalization::Get(u"GeneralSettingsButton"_s));
    Reopen();
    EXPECT_TRUE(editor->generalSettings->isVisible()) << "every opening starts on the general page";
    EXPECT_EQ(editor->switchButtonText->text(), TextLocalization::Get(u"BlindsSettingsButton"_s));
}

TEST_F(TournamentEditPanelTest, EachFieldEditsItsOwnMember) {
    OpenEditor();
    TournamentEditPanel* editor = Editor();
    // Money is kept in hundredths, chips as they are.
    const std::tuple<QLineEdit*, qint32 Tournament::*, qint32> fields[] = {
        {editor->buyInCostField, &Tournament::BuyInPrice, 100},
        {editor->reBuyCostField, &Tournament::ReBuyPrice, 100},
        {editor->addOnCostField, &Tournament::AddOnPrice, 100},
        {editor->cashField, &Tournament::ExtraCash, 100},
        {editor->buyInChipsField, &Tournament::NbBuyInChips, 1},
        {editor->reBuyChipsField, &Tournament::NbReBuyChips, 1},
        {editor->addOnChipsField, &Tournament::NbAddOnChips, 1},
    };
    qint32 typed = 11;
    for (const auto& [field, member, scale] : fields)
        Type(field, QString::number(typed++));
    typed = 11;
    for (const auto& [field, member, scale] : fields) {
        EXPECT_EQ((*Current()).*member, typed * scale) << typed;
        ++typed;
    }
    Type(editor->nameField, u"Saturday"_s);
    EXPECT_EQ(Current()->Name, u"Saturday"_s);
    Click(editor->hide0AnteToggle);
    EXPECT_TRUE(Current()->HideAnteIfZero);
}

TEST_F(TournamentEditPanelTest, MoneyIsReadTimesAHundredAndBadTextShowsTheRecordAgain) {
    OpenEditor();
    QLineEdit* field = Editor()->buyInCostField;
    struct Case {
        QString typed;
        qint32 stored;
        QString shown;
    };
    const Case cases[] = {
        {u"2.5"_s, 250, u"2.5"_s},   {u"2.499"_s, 249, u"2.499"_s},
        {u"abc"_s, 249, u"2.49"_s},  {u"-3"_s, -300, u"-3"_s},
        {u""_s, -300, u"-3"_s},      {u"21474837"_s, -300, u"-3"_s},  // hundredths beyond 32 bits
        {u"0.015"_s, 1, u"0.015"_s},
    };
    for (const Case& c : cases) {
        Type(field, c.typed);
        EXPECT_EQ(Current()->BuyInPrice, c.stored) << c.typed.toStdString();
        EXPECT_EQ(field->text(), c.shown) << c.typed.toStdString();
    }
    Type(field, u"2.5"_s);
    Reopen();
    EXPECT_EQ(field->text(), u"2.5"_s);
    Type(Editor()->buyInChipsField, u"12.5"_s);
    EXPECT_EQ(Current()->NbBuyInChips, 2000) << "chips are whole numbers";
    EXPECT_EQ(Editor()->buyInChipsField->text(), u"2000"_s);
}

// Every change re-reads every field: an amount whose seven-digit text reads back rounded must keep its
// exact value while the user edits something else.
TEST_F(TournamentEditPanelTest, AnUntouchedAmountKeepsItsExactValueWhenAnotherFieldChanges) {
    OpenEditor();
    Reopen([](Tournament& tournament) { tournament.ExtraCash = 12345678; });
    ASSERT_EQ(Editor()->cashField->text(), u"123456.8"_s);
    Type(Editor()->nameField, u"Saturday"_s);
    EXPECT_EQ(Current()->ExtraCash, 12345678);
}

TEST_F(TournamentEditPanelTest, ATypedNameLosesWhatTheStoredDocumentCannotCarry) {
    OpenEditor();
    Editor()->nameField->setText(u"Fri\u0001day\uFFFE night"_s);
    QTest::keyClick(Editor()->nameField, Qt::Key_Return);
    EXPECT_EQ(Current()->Name, u"Friday night"_s);
    EXPECT_EQ(Editor()->nameField->text(), u"Friday night"_s);
}

TEST_F(TournamentEditPanelTest, PaidPositionsResizeThePayoutList) {
    OpenEditor();
    QLineEdit* field = Editor()->paidPositionsField;
    struct Case {
        QString typed;
        QList<float> payouts;
    };
    const Case cases[] = {
        {u"5"_s, {50, 30, 20, 0, 0}}, {u"2"_s, {50, 30}}, {u"x"_s, {50, 30}}, {u"-1"_s, {50, 30}},
        {u"1001"_s, {50, 30}},        {u"0"_s, {}},       {u"1"_s, {0}},
    };
    for (const Case& c : cases) {
        Type(field, c.typed);
        EXPECT_EQ(Payouts(), c.payouts) << c.typed.toStdString();
        EXPECT_EQ(field->text(), QString::number(c.payouts.size())) << c.typed.toStdString();
        EXPECT_EQ(Editor()->payoutTable->rowCount(), c.payouts.size()) << c.typed.toStdString();
    }
}

TEST_F(TournamentEditPanelTest, TheTotalTurnsRedOnlyAboveAHundred) {
    OpenEditor();
    DataTable* table = Editor()->payoutTable;
    const QString format = TextLocalization::Get(u"TotalPercentage"_s);
    Edit(table, 2, 1, u"25"_s);
    EXPECT_EQ(Editor()->totalLabel->text(), QString(format).replace(u"{0}"_s, u"105"_s));
    EXPECT_EQ(TotalColor(), Red);
    Edit(table, 2, 1, u"15"_s);
    EXPECT_EQ(TotalColor(), White);
    for (int row = 0; row < 3; ++row)
        Edit(table, row, 1, row == 2 ? u"33.4"_s : u"33.3"_s);
    EXPECT_EQ(Editor()->totalLabel->text(), QString(format).replace(u"{0}"_s, u"100"_s));
    EXPECT_EQ(TotalColor(), White);

    Edit(table, 0, 1, u"1e2"_s);
    EXPECT_EQ(Payouts().at(0), 100.0F);
    Edit(table, 1, 1, u"lots"_s);
    EXPECT_EQ(Payouts().at(1), 33.3F) << "unreadable: the entry keeps its value";
    EXPECT_EQ(table->item(1, 1)->text(), u"lots"_s) << "and the cell its text until the next rebuild";
    Type(Editor()->paidPositionsField, u"3"_s);
    EXPECT_EQ(table->item(1, 1)->text(), u"33.3"_s) << "the same count rebuilds the table";
}

// The total is for people: their own decimal separator, and no group separators inside the number.
TEST_F(TournamentEditPanelTest, TheTotalIsWrittenInTheUsersNumberForm) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    OpenEditor();
    DataTable* table = Editor()->payoutTable;
    Edit(table, 0, 1, u"500"_s);
    Edit(table, 1, 1, u"600.5"_s);
    EXPECT_EQ(Editor()->totalLabel->text(),
              TextLocalization::Get(u"TotalPercentage"_s).replace(u"{0}"_s, u"1120,5"_s));
}

// A stored tournament may carry no payout list at all: the editor shows none and makes one when asked.
TEST_F(TournamentEditPanelTest, ATournamentWithoutPayoutsGetsTheListItIsGiven) {
    OpenEditor();
    Reopen([](Tournament& tournament) { tournament.PayOutPercentages.reset(); });
    EXPECT_EQ(Editor()->paidPositionsField->text(), u"0"_s);
    EXPECT_EQ(Editor()->payoutTable->rowCount(), 0);
    EXPECT_EQ(Editor()->totalLabel->text(),
              TextLocalization::Get(u"TotalPercentage"_s).replace(u"{0}"_s, u"0"_s));
    EXPECT_NE(TotalColor(), White);
    Type(Editor()->paidPositionsField, u"2"_s);
    EXPECT_EQ(Payouts(), QList<float>({0, 0}));
    EXPECT_EQ(Editor()->payoutTable->rowCount(), 2);
    EXPECT_EQ(TotalColor(), White);
}

TEST_F(TournamentEditPanelTest, LevelCellsTakeWholeNumbersIntoTheirOwnField) {
    OpenEditor();
    DataTable* table = Editor()->blindsTable;
    for (int column = 1; column <= 5; ++column)
        Edit(table, 0, column, QString::number(column * 7));
    const TournamentLevel& level = Current()->Levels->at(0);
    EXPECT_EQ(level, (TournamentLevel{7, 14, 21, 28, 35}));
    Edit(table, 0, 1, u"12.5"_s);
    Edit(table, 0, 2, u"-5"_s);
    EXPECT_EQ(level.SmallBlind, 7);
    EXPECT_EQ(level.BigBlind, -5) << "no range is enforced";
}

TEST_F(TournamentEditPanelTest, InsertAndDeleteActOnTheLastSelectedLevel) {
    OpenEditor();
    DataTable* table = Editor()->blindsTable;
    table->selectRow(2);
    Editor()->OnInsertLevelButtonClicked();
    ASSERT_EQ(Current()->LevelCount(), 22);
    EXPECT_EQ(Current()->Levels->at(2), TournamentLevel{});
    EXPECT_EQ(Current()->Levels->at(3).SmallBlind, 30);
    EXPECT_EQ(ColumnTexts(table, 1).mid(1, 3), QStringList({u"20"_s, u"0"_s, u"30"_s}));
    EXPECT_EQ(ColumnTexts(table, 0).at(21), u"22"_s);

    Editor()->OnDeleteLevelButtonClicked();
    Editor()->OnDeleteLevelButtonClicked();
    EXPECT_EQ(Current()->LevelCount(), 20);
    EXPECT_EQ(Current()->Levels->at(2).SmallBlind, 50) << "the former fourth level";
}

TEST_F(TournamentEditPanelTest, AStaleSelectionChangesNothingAndAnEmptyScheduleCanGrowAgain) {
    OpenEditor();
    DataTable* table = Editor()->blindsTable;
    Editor()->OnInsertLevelButtonClicked();
    EXPECT_EQ(Current()->LevelCount(), 21) << "nothing selected";
    table->selectRow(20);
    Editor()->OnDeleteLevelButtonClicked();
    Editor()->OnDeleteLevelButtonClicked();
    Editor()->OnInsertLevelButtonClicked();
    EXPECT_EQ(Current()->LevelCount(), 20) << "the identifier 20 names no level any more";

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

TEST_F(TournamentEditPanelTest, SaveStoresTheTournamentAndSaysSo) {
    OpenEditor();
    Type(Editor()->nameField, u"Saturday"_s);
    Edit(Editor()->blindsTable, 0, 1, u"25"_s);
    Click(Button(Editor(), u"Save"_s));
    ASSERT_TRUE(Ui()->IsOpen(u"MessagePanel"_s));
    EXPECT_EQ(Message()->Message, TextLocalization::Get(u"TournamentIsSaved"_s));
    EXPECT_TRUE(Ui()->IsOpen(TournamentEditPanel::Name));
    EXPECT_EQ(Stored().at(0)->Name, u"Saturday"_s);
    EXPECT_EQ(Stored().at(0)->Levels->at(0).SmallBlind, 25);
}

TEST_F(TournamentEditPanelTest, ContinueIsOfferedOnlyAfterTheTournamentRan) {
    OpenEditor();
    EXPECT_FALSE(Editor()->continueButton->isEnabled());
    Reopen([](Tournament& tournament) { tournament.LastSavedTime = 600.0F; });
    EXPECT_TRUE(Editor()->continueButton->isEnabled());
    Click(Editor()->continueButton);
    ASSERT_TRUE(Ui()->IsOpen(u"GameControl"_s));
    EXPECT_FALSE(Ui()->IsOpen(TournamentEditPanel::Name));
    EXPECT_EQ(StandIn(u"GameControl"_s)->Params()->PreviousPanelName, TournamentEditPanel::Name);
    EXPECT_EQ(Stored().at(0)->LastSavedTime, 600.0F) << "saved before the clock opens";
}

// Tab reads the actions as the screen shows them, then comes back round to the first field with no
// stop that shows nothing.
TEST_F(TournamentEditPanelTest, TabGoesThroughTheActionsInTheOrderTheyAreShown) {
    OpenEditor();
    Reopen([](Tournament& tournament) { tournament.LastSavedTime = 600.0F; });
    QList<QWidget*> expected;
    for (const QString& name : {u"SwitchPage"_s, u"Save"_s, u"Close"_s, u"Restart"_s, u"Continue"_s})
        expected.append(Button(Editor(), name));
    expected.append(Editor()->nameField);
    EXPECT_EQ(TabChain(expected.first(), expected.size()), expected);
}

// Typed into the last cell of a table, Tab goes on to the next control, and back from the first cell to
// the one before, without a stop on the table itself.
TEST_F(TournamentEditPanelTest, TabLeavesATableFromItsFirstAndLastCells) {
    OpenEditor();
    DataTable* table = Editor()->payoutTable;
    const auto typeInto = [table](int row, const QString& text, Qt::Key tab) {
        table->setFocus();
        table->setCurrentCell(row, 1);
        QCoreApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, tab, tab == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    };
    typeInto(2, u"25"_s, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Button(Editor(), u"SwitchPage"_s));
    typeInto(0, u"45"_s, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Editor()->hide0AnteToggle);
    EXPECT_EQ(Payouts(), QList<float>({45, 30, 25})) << "both edits were kept";
}

TEST_F(TournamentEditPanelTest, RestartClearsTheCountsSavesAndStartsTheClock) {
    OpenEditor();
    Current()->NbEntries = 9;
    Current()->NbPlayers = 4;
    Current()->NbReBuys = 3;
    Current()->NbAddOns = 2;
    Current()->LastSavedTime = 5000.0F;
    Click(Button(Editor(), u"Restart"_s));
    ASSERT_TRUE(Ui()->IsOpen(u"GameControl"_s));
    const std::shared_ptr<Tournament> stored = Stored().at(0);
    EXPECT_EQ(std::tie(stored->NbEntries, stored->NbPlayers, stored->NbReBuys, stored->NbAddOns),
              std::make_tuple(0, 0, 0, 0));
    EXPECT_EQ(stored->LastSavedTime, 0.0F);
}

TEST_F(TournamentEditPanelTest, WithoutAClockToOpenStartingSavesAndKeepsTheEditor) {
    OpenEditor(false);
    Type(Editor()->nameField, u"Saturday"_s);
    Click(Button(Editor(), u"Restart"_s));
    EXPECT_TRUE(Ui()->IsOpen(TournamentEditPanel::Name));
    EXPECT_EQ(Stored().at(0)->Name, u"Saturday"_s);
}

TEST_F(TournamentEditPanelTest, ClosingDropsWhatWasNotSaved) {
    OpenEditor();
    Type(Editor()->nameField, u"Saturday"_s);
    Click(Button(Editor(), u"Close"_s));
    ASSERT_TRUE(Ui()->IsOpen(TournamentSelectionPanel::Name));
    EXPECT_FALSE(Ui()->IsOpen(TournamentEditPanel::Name));
    const auto* row = List()->listParent->findChild<TournamentSelectionElement*>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->displayText->text(), u"Friday"_s);
}

TEST_F(TournamentEditPanelTest, EscapeClosesTheEditorUnderTheSavedMessage) {
    OpenEditor();
    Click(Button(Editor(), u"Save"_s));
    PressEscape();
    EXPECT_FALSE(Ui()->IsOpen(TournamentEditPanel::Name));
    EXPECT_TRUE(Ui()->IsOpen(TournamentSelectionPanel::Name));
    EXPECT_TRUE(Ui()->IsOpen(u"MessagePanel"_s)) << "the message stays until its OK";
}

// Escape throws away what was typed in a cell; the same key must not also drop every unsaved change.
TEST_F(TournamentEditPanelTest, EscapeThatCancelsACellEditKeepsTheEditorOpen) {
    OpenEditor();
    Editor()->OnSwitchButtonClicked();
    DataTable* table = Editor()->blindsTable;
    table->setFocus();
    table->setCurrentCell(0, 1);
    QCoreApplication::processEvents();
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr)
        table->editItem(table->item(0, 1));
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    PressEscape();
    EXPECT_TRUE(Ui()->IsOpen(TournamentEditPanel::Name));
    PressEscape();
    EXPECT_FALSE(Ui()->IsOpen(TournamentEditPanel::Name));
}

TEST_F(TournamentEditPanelTest, EverythingSavedIsFoundAgainAfterARestart) {
    if (TestSupport::IsChildProcess()) {
        StartApp();
        ASSERT_EQ(Local()->NbTournaments(), 2);
        for (qint32 index = 0; index < 2; ++index) {
            const Tournament& tournament = *Local()->GetTournament(index);
            EXPECT_EQ(tournament.Name, u"Home game"_s);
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
    Type(Editor()->nameField, u"Home game"_s);
    Type(Editor()->buyInCostField, u"10.50"_s);
    Type(Editor()->buyInChipsField, u"5000"_s);
    Type(Editor()->paidPositionsField, u"2"_s);
    Edit(Editor()->payoutTable, 0, 1, u"60"_s);
    Edit(Editor()->payoutTable, 1, 1, u"40"_s);
    Edit(Editor()->blindsTable, 0, 1, u"25"_s);
    Editor()->blindsTable->selectRow(20);
    Editor()->OnDeleteLevelButtonClicked();
    Click(Button(Editor(), u"Save"_s));
    Answer(DialogResult::OK);
    Click(Button(Editor(), u"Close"_s));
    Click(List()->listParent->findChild<TournamentSelectionElement*>()->Toggle());
    Click(Button(List(), u"Copy"_s));
    EXPECT_EQ(TestSupport::RunCurrentTestInChildProcess(), 0);
}

// The editor said "The tournament has been saved." whatever the store did.
TEST_F(TournamentEditPanelTest, AFailedSaveSaysWhyKeepsTheChangesAndAWorkingSaveWritesThem) {
    OpenEditor();
    Type(Editor()->nameField, u"Saturday"_s);
    TestSupport::BlockStoreFile();
    Click(Button(Editor(), u"Save"_s));
    ASSERT_TRUE(Ui()->IsOpen(u"MessagePanel"_s));
    EXPECT_EQ(Message()->Message,
              StoreProblemMessage::SaveFailureText({StoreFailure::ReadOnly, {}},
                                                   StoreProblemMessage::Subject::Tournament));
    EXPECT_EQ(Current()->Name, u"Saturday"_s);
    Answer(DialogResult::OK);

    TestSupport::UnblockStoreFile();
    Click(Button(Editor(), u"Save"_s));
    EXPECT_EQ(Message()->Message, TextLocalization::Get(u"TournamentIsSaved"_s));
    Store::Reload();
    EXPECT_EQ(Stored().at(0)->Name, u"Saturday"_s);
}

TEST_F(TournamentEditPanelTest, AFailedSaveBeforeTheClockIsToldThenTheClockOpens) {
    OpenEditor();
    Type(Editor()->nameField, u"Saturday"_s);
    TestSupport::BlockStoreFile();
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
    Type(Editor()->nameField, QString(RecordLimits::MaxNameLength + 300, u'n'));
    EXPECT_EQ(Current()->Name->size(), RecordLimits::MaxNameLength);
    Reopen(
        [](Tournament& tournament) { tournament.Levels = QList<TournamentLevel>(RecordLimits::MaxLevels); });
    Click(Button(Editor(), u"SwitchPage"_s));
    Click(Button(Editor(), u"InsertLevel"_s));
    EXPECT_EQ(Current()->LevelCount(), RecordLimits::MaxLevels);
    Type(Editor()->paidPositionsField, QString::number(RecordLimits::MaxPaidPlaces + 1));
    EXPECT_LE(Current()->PayOutPercentages.value_or(QList<float>()).size(), RecordLimits::MaxPaidPlaces);
}
