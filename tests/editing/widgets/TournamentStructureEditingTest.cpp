/*
 * Drives the tournament editor through its widgets and checks that the tournament being edited,
 * the stored one and the chip and period structure under its own store key agree. Tests start with
 * OpenEditor; TypeEveningChips then fills the chip table where a stack is needed. The chips set
 * the buy-in stack, and with the generator's fields they lead to the blind levels. Edits stay in
 * the editor until a save, so expectations read Editor()->Structure() before it and
 * TournamentStructure::Of after it. The parameterised suite at the end walks the same path at two
 * window sizes and saves pictures.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include "clock/StructureNotices.h"
#include "editing/widgets/BlindGeneratorDialog.h"
#include "editing/widgets/ChipTable.h"
#include "editing/widgets/EditingFixture.h"
#include "localization/TextLocalization.h"
#include "model/TournamentStructure.h"
#include "support/TestEnvironment.h"
#include "ui/widgets/Theme.h"

using namespace Zelvat;
using namespace Zelvat::Testing;
using namespace Qt::Literals::StringLiterals;

namespace {
class TournamentStructureEditingTest : public EditingFixture {
protected:
    // The order matters: the tournament is stored before the app starts, and made current before
    // the edit panel opens on it. ASSERT_NE needs a function returning void, hence the return
    // type.
    void OpenEditor(QSize size = {1280, 800}) {
        StoreTournaments({u"Friday"_s});
        StartApp(true, size);
        Local()->ChangeCurrentTournament(*Local()->GetTournament(0)->Id);
        Ui()->ClosePanel(TournamentSelectionPanel::Name);
        ASSERT_NE(Ui()->OpenPanel(TournamentEditPanel::Name), nullptr);
        Frame();
    }
    // Closes the panel directly instead of through OnCloseClicked, which asks about unsaved
    // changes, so call it after a save.
    void Reopen() {
        Ui()->ClosePanel(TournamentEditPanel::Name);
        Ui()->OpenPanel(TournamentEditPanel::Name);
    }
    // The editor of the orientation on show.
    TournamentEditPanel* Shown() const {
        // Finds the panel by object name under the parent for the current orientation. The result
        // is null when no editor is there, and Chips() dereferences it at once, so the editor must
        // be open.
        return window->PanelsParent(Ui()->IsLandscape() ? Orientation::Landscape : Orientation::Portrait)
            ->findChild<TournamentEditPanel*>(TournamentEditPanel::Name);
    }
    ChipTable* Chips() const { return Shown()->Widgets().chipTable; }
    // A cell changed as the table's editor commits it.
    void EditChip(int row, int column, const QString& text) const {
        // The row must already exist, because item() gives null for a cell outside the table.
        // Setting a new text signals the change as typing would.
        Chips()->item(row, column)->setText(text);
    }
    // The evening's set: 25 ×8, 100 ×8, 500 ×4, 1000 ×1, added and typed as a director would.
    void TypeEveningChips() {
        // Together these make 25×8 + 100×8 + 500×4 + 1000×1 = 200 + 800 + 2000 + 1000 = 4000, the
        // stack the tests expect.
        const QStringList values{u"25"_s, u"100"_s, u"500"_s, u"1000"_s};
        const QStringList counts{u"8"_s, u"8"_s, u"4"_s, u"1"_s};
        const QStringList names{u"green"_s, u"black"_s, u"purple"_s, u"yellow"_s};
        for (int row = 0; row < values.size(); ++row) {
            // Each click has to add the row at index `row` before its cells are typed, so this
            // helper needs an empty chip table.
            Click(Button(Shown(), u"AddChipButton"_s));
            EditChip(row, ChipTable::ValueColumn, values[row]);
            EditChip(row, ChipTable::CountColumn, counts[row]);
            EditChip(row, ChipTable::NameColumn, names[row]);
        }
    }
    QString StoredStructure() const { return Store::GetString(TournamentStructure::StoreKey); }
};
}  // namespace

TEST_F(TournamentStructureEditingTest, TheChipsMakeTheBuyInStackAndAreSavedApartFromTheTournament) {
    OpenEditor();
    TypeEveningChips();
    EXPECT_EQ(Current()->NbBuyInChips, 4000);
    EXPECT_EQ(Editor()->Widgets().buyInChipsField->text(), u"4000"_s);
    EXPECT_TRUE(Editor()->Widgets().buyInChipsField->isReadOnly()) << "the chips decide the stack";
    EXPECT_FALSE(Editor()->Widgets().chipsHint->isVisible());
    EXPECT_TRUE(StoredStructure().isEmpty()) << "nothing reaches the store before a save";

    Click(Button(Editor(), u"Save"_s));
    // Read back by tournament id, so this sees what the save wrote and not the editor's own copy.
    const TournamentStructure stored = TournamentStructure::Of(*Current()->Id);
    ASSERT_EQ(stored.chips.Chips().size(), 4);
    EXPECT_EQ(stored.chips.Chips()[0].colourName, u"green"_s);
    EXPECT_EQ(stored.chips.StartingStack(), 4000);
    // The colour name serves as a marker: it was typed only into the chip table, so finding it in
    // the tournaments' entry would mean the chips were stored there too.
    EXPECT_FALSE(Store::GetString(u"zelvat_tournaments"_s).contains(u"green"_s));
    EXPECT_EQ(Stored().first()->NbBuyInChips, 4000);

    Reopen();
    EXPECT_EQ(Chips()->rowCount(), 4) << "shown again at the next opening";
    // The starting count is taken once, giving four clicks for four rows; no row is selected
    // first, so the button must remove one without a selection.
    for (int row = Chips()->rowCount(); row > 0; --row)
        Click(Editor()->Widgets().removeChipButton);
    EXPECT_EQ(Chips()->rowCount(), 0);
    EXPECT_FALSE(Editor()->Widgets().buyInChipsField->isReadOnly()) << "without chips the stack is typed";
    Type(Editor()->Widgets().buyInChipsField, u"5000"_s);
    EXPECT_EQ(Current()->NbBuyInChips, 5000);
}

TEST_F(TournamentStructureEditingTest, RowsThatMakeNoChipSetAreRefusedWithAHint) {
    OpenEditor();
    TypeEveningChips();
    // Each case spoils one cell of the first row, whose good values are 25, 8 and green. The 100
    // in the first case clashes with the second row.
    const struct {
        const char* name;
        int column;
        QString text;
    } refused[] = {
        {"a value taken by another chip", ChipTable::ValueColumn, u"100"_s},
        {"no value", ChipTable::ValueColumn, u"five"_s},
        {"a negative count", ChipTable::CountColumn, u"-1"_s},
        {"no colour", ChipTable::ColourColumn, u"not a colour"_s},
    };
    for (const auto& row : refused) {
        EditChip(0, row.column, row.text);
        // isVisibleTo asks whether the hint would show if the editor did, so the result doesn't
        // depend on the window itself being visible.
        EXPECT_TRUE(Editor()->Widgets().chipsHint->isVisibleTo(Editor())) << row.name;
        // The stack reveals a bad row that slipped through: a count of -1 for the 25s would give
        // 4000 - 200 - 25 = 3775.
        EXPECT_EQ(Editor()->Structure().chips.StartingStack(), 4000) << row.name;
        EXPECT_EQ(Chips()->item(0, ChipTable::ValueColumn)->text(), u"25"_s) << "the kept chips show again";
    }
    // A valid edit after the refusals must both be taken and clear the hint.
    EditChip(0, ChipTable::ColourColumn, u"red"_s);
    EXPECT_FALSE(Editor()->Widgets().chipsHint->isVisibleTo(Editor()));
    EXPECT_EQ(Editor()->Structure().chips.Chips()[0].colour, QColor(Qt::red)) << "a colour by its name";
}

TEST_F(TournamentStructureEditingTest, TheRebuyAndAddOnPeriodsAreEditedAndCountAsUnsavedChanges) {
    OpenEditor();
    const TournamentEditPanel::Ui& ui = Editor()->Widgets();
    Type(ui.rebuyLevelField, u"6"_s);
    Type(ui.addOnLevelField, u"x"_s);
    EXPECT_EQ(ui.addOnLevelField->text(), u"0"_s) << "letters refused";
    EXPECT_TRUE(ui.fieldHints.value(ui.addOnLevelField)->isVisibleTo(Editor()));
    // The add-on is on to begin with, so a single click turns it off, and its level field is
    // disabled along with it.
    ui.addOnToggle->click();
    EXPECT_EQ(Editor()->Structure().reBuysUntilLevel, 6);
    EXPECT_FALSE(Editor()->Structure().addOn);
    EXPECT_FALSE(ui.addOnLevelField->isEnabled());

    // The close button's path asks first when there are unsaved changes; answering Yes saves them,
    // which the stored structure then shows.
    Editor()->OnCloseClicked();
    ASSERT_TRUE(Ui()->IsOpen(u"MessagePanel"_s)) << "the periods are changes to keep";
    Answer(DialogResult::Yes);
    EXPECT_EQ(TournamentStructure::Of(Stored().first()->Id.value()).reBuysUntilLevel, 6);
}

// A director's evening: 12 players, 4 hours, 20-minute levels with a 10-minute break after every fourth,
// from a 25/100/500/1000 set.
TEST_F(TournamentStructureEditingTest, TheGeneratorPreviewsTheScheduleAndWritesAnOrdinaryOne) {
    OpenEditor();
    TypeEveningChips();
    // The button that opens the generator belongs to the editor's other page, so the page is
    // switched first.
    Click(Button(Editor(), u"SwitchPage"_s));
    Click(Button(Editor(), u"GenerateBlindsButton"_s));
    BlindGeneratorDialog* generator = Editor()->Generator();
    ASSERT_NE(generator, nullptr);
    // A reference into the dialog, valid only until the dialog is deleted after the write click.
    const BlindGeneratorDialog::Fields& fields = generator->Widgets();
    fields.players->setValue(12);
    fields.hours->setValue(4);
    fields.levelMinutes->setValue(20);
    fields.breakEvery->setValue(4);
    fields.breakMinutes->setValue(10);
    fields.antes->setCurrentIndex(0);
    ASSERT_TRUE(generator->Schedule().has_value());
    // Copied, because the generator is gone by the time the written levels are compared with it.
    const BlindSchedule schedule = *generator->Schedule();
    EXPECT_EQ(fields.preview->rowCount(), schedule.levels.size());
    EXPECT_TRUE(fields.plannedEnd->text().startsWith(u"Planned end: "_s))
        << fields.plannedEnd->text().toStdString();
    // 230 minutes are 3 hours 50, and 19:00 plus 3:50 is 22:50.
    EXPECT_EQ(BlindGeneratorDialog::PlannedEndText(230, QTime(19, 0)), u"Planned end: 3:50, at 22:50"_s);
    // The average at the planned end, two players left, between 10 and 20 big blinds.
    const auto atEnd = std::find_if(schedule.levels.crbegin(), schedule.levels.crend(),
                                    [](const PlannedLevel& level) { return !level.overtime; });
    ASSERT_NE(atEnd, schedule.levels.crend());
    // For scale: twelve stacks of 4000 are 48000 chips, or 24000 each for two players, which is 10
    // to 20 big blinds when the big blind is between 2400 and 1200.
    EXPECT_GE(atEnd->averageBigBlinds, 10);
    EXPECT_LE(atEnd->averageBigBlinds, 20);

    Click(fields.write);
    // An object given to deleteLater lives on until its DeferredDelete event is handled; sending
    // those events here destroys the dialog before Generator() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Editor()->Generator(), nullptr) << "the dialog closes";
    ASSERT_EQ(Current()->LevelCount(), schedule.levels.size());
    EXPECT_EQ(*Current()->Levels, schedule.Levels());
    EXPECT_EQ(Editor()->Widgets().blindsTable->rowCount(), schedule.levels.size())
        << "for the director to edit";

    // The 25s are told to go at the break after which no blind needs them.
    TextLocalization::SelectLanguage(u"English"_s);
    qsizetype told = 0;
    // For each colour-up, looks at the notices for the level it follows and counts those with
    // exactly its text. One match is enough, so later colour-ups may go unannounced without
    // failing the test.
    for (const ColourUp& colourUp : Editor()->Structure().chips.ColourUps(*Current()->Levels)) {
        const QStringList texts =
            StructureNotices::At(*Current(), Editor()->Structure(), colourUp.afterLevel, true).Texts();
        told += texts.count(StructureNotices::ColourUpText(colourUp.chip));
    }
    EXPECT_GE(told, 1);
    EXPECT_EQ(Editor()->Structure().chips.ColourUps(*Current()->Levels).first().chip.value, 25);
}

// Only a tournament is stored here and no chips are typed, so there is no stack to plan from: the
// message takes the place of the planned end, and writing is disabled.
TEST_F(TournamentStructureEditingTest, WithoutChipsTheGeneratorSaysWhatItNeeds) {
    OpenEditor();
    Editor()->OnGenerateClicked();
    ASSERT_NE(Editor()->Generator(), nullptr);
    EXPECT_EQ(Editor()->Generator()->Widgets().plannedEnd->text(),
              TextLocalization::Get(u"GeneratorNoChips"_s));
    EXPECT_FALSE(Editor()->Generator()->Widgets().write->isEnabled());
}

// The chips, the periods and the generator, for looking at: kept in ZELVAT_SCREENSHOTS_DIR when it is set.
class TournamentStructureScreenshots : public TournamentStructureEditingTest,
                                       public testing::WithParamInterface<QSize> {};

TEST_P(TournamentStructureScreenshots, TheEditorsChipsPeriodsAndGenerator) {
    const QSize size = GetParam();
    // Has to live until the last picture is saved, as its destructor removes the folder.
    QTemporaryDir temporary;
    const QString folder = TestSupport::ScreenshotsFolder(temporary.path());
    Theme::Apply(*static_cast<QApplication*>(QCoreApplication::instance()));
    OpenEditor(size);
    TypeEveningChips();
    const QStringList colours{u"#2e7d32"_s, u"#101010"_s, u"#6a1b9a"_s, u"#f9a825"_s};
    for (int row = 0; row < colours.size(); ++row)
        EditChip(row, ChipTable::ColourColumn, colours[row]);
    Type(Shown()->Widgets().rebuyLevelField, u"6"_s);
    // File names carry the size and the subject, as in editor-structure-540x960-general.png, so
    // the two runs don't overwrite each other.
    const auto shoot = [&](const QString& what, QWidget* widget) {
        Frame();
        const QString file = QDir(folder).filePath(
            u"editor-structure-%1x%2-%3.png"_s.arg(size.width()).arg(size.height()).arg(what));
        EXPECT_TRUE(widget->grab().save(file)) << file.toStdString();
    };
    TournamentEditPanel* editor = Shown();
    ASSERT_TRUE(editor->isVisible());
    shoot(u"general"_s, window.get());
    // The chip table may lie outside the visible part of the scrolled page, so it is scrolled into
    // view for a second picture; a page of another type skips that shot.
    if (auto* page = qobject_cast<QScrollArea*>(editor->Widgets().generalSettings.data())) {
        page->ensureWidgetVisible(editor->Widgets().chipTable);
        shoot(u"general-chips"_s, window.get());
    }
    editor->OnSwitchButtonClicked();
    editor->OnGenerateClicked();
    ASSERT_NE(editor->Generator(), nullptr);
    // Only the player count is set; the other fields keep their initial values.
    editor->Generator()->Widgets().players->setValue(12);
    shoot(u"generator"_s, editor->Generator());
    editor->Generator()->Widgets().write->click();
    // Destroys the closed dialog before the last picture is taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shoot(u"blinds"_s, window.get());
}

INSTANTIATE_TEST_SUITE_P(, TournamentStructureScreenshots,
                         testing::Values(QSize(1920, 1080), QSize(540, 960)), [](const auto& info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores, hence "at540x960".
                             return "at" + std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });
