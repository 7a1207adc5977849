/*
 * Drives a real, shown table with key presses and checks what its column handlers are told. The
 * fixture builds the columns, fills two rows, starts the table and gives it the focus; from then
 * on each committed edit that alters a cell lands in one shared list of changes. The tests reach a
 * cell, type into its open editor and compare that list, the current cell and the cell texts.
 */
#include "editing/widgets/DataTable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Zelvat;
using namespace Qt::Literals::StringLiterals;

namespace {
struct Change {
    QString row;
    int column;
    QString oldValue;
    QString newValue;
};

// A table of two rows with a read-only number column and two input columns, shown so it takes keys.
class DataTableTest : public testing::Test {
protected:
    void SetUp() override {
        table.ResetTable();
        table.AddTextColumn(u"Level"_s);
        const auto record = [this](const DataTable::Row& datum, const DataTable::Column& column,
                                   const QString& oldValue, const QString& newValue) {
            // Index counts the read-only column too, so the two input columns report 1 and 2, the
            // same numbers that item() takes.
            changes.push_back({datum.Identifier(), column.Index(), oldValue, newValue});
        };
        table.AddInputColumn(record, u"Small"_s);
        table.AddInputColumn(record, u"Big"_s);
        table.Initialize();
        Fill();
        table.StartRenderingTable();
        table.resize(600, 400);
        table.show();
        table.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
        table.setFocus();
    }

    // Row 0 reads 1, 10, 20 and row 1 reads 2, 20, 40, with the identifiers "0" and "1". It clears
    // first, so a test can call it again to rebuild the same rows.
    void Fill() {
        table.ClearRows();
        for (int i = 0; i < 2; ++i) {
            DataTable::Row row = table.CreateBodyRow(QString::number(i));
            row.AddCell(QString::number(i + 1));
            row.AddCell(QString::number(10 * (i + 1)));
            row.AddCell(QString::number(20 * (i + 1)));
            table.AddRow(row);
        }
    }

    // Focusing the table already makes its first editable cell the current one.
    void Reach(int row, int column) {
        table.setCurrentCell(row, column);
        QCoreApplication::processEvents();
        if (Editor() == nullptr)
            table.editItem(table.item(row, column));
    }

    // The open cell editor.
    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    // Events run before the typing so that a cell editor about to open has the focus, and after it
    // so that the commit and the move to the next cell are done when the caller looks.
    void Type(const QString& text, Qt::Key key) {
        QCoreApplication::processEvents();
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, key);
        QCoreApplication::processEvents();
    }

    QPair<int, int> Current() const { return {table.currentRow(), table.currentColumn()}; }

    DataTable table;
    std::vector<Change> changes;
};
}  // namespace

TEST_F(DataTableTest, CallsTheColumnHandlerOnlyForTheUsersEdits) {
    ASSERT_EQ(table.Rows().size(), 2);
    EXPECT_EQ(table.item(1, 2)->text(), u"40"_s);
    EXPECT_FALSE(table.item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(changes.empty()) << "filling is no change";

    Reach(1, 2);
    Type(u"45"_s, Qt::Key_Return);
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].row, u"1"_s);
    EXPECT_EQ(changes[0].column, 2);
    EXPECT_EQ(changes[0].oldValue, u"40"_s);
    EXPECT_EQ(changes[0].newValue, u"45"_s);

    // Cell (1, 1) already holds 20, so this commit leaves the text as it was and the count stays
    // at 1.
    Reach(1, 1);
    Type(u"20"_s, Qt::Key_Return);
    EXPECT_EQ(changes.size(), 1U) << "the same text again is no change";
}

// The path is (0, 1), (0, 2), (1, 1), back to (0, 2) and down to (1, 2). Each step types into the
// editor that the key before it opened, so a wrong move also puts a text into the wrong cell.
TEST_F(DataTableTest, TabMovesToTheNextEditableCellAndEnterMovesDown) {
    Reach(0, 1);
    Type(u"11"_s, Qt::Key_Tab);
    EXPECT_EQ(Current(), qMakePair(0, 2));
    Type(u"22"_s, Qt::Key_Tab);
    EXPECT_EQ(Current(), qMakePair(1, 1)) << "the read-only number column is passed over";
    Type(u"33"_s, Qt::Key_Backtab);
    EXPECT_EQ(Current(), qMakePair(0, 2));
    Type(u"44"_s, Qt::Key_Return);
    EXPECT_EQ(Current(), qMakePair(1, 2));
    ASSERT_EQ(changes.size(), 4U);
    EXPECT_EQ(changes[3].newValue, u"44"_s);
    EXPECT_EQ(table.item(1, 1)->text(), u"33"_s);
}

TEST_F(DataTableTest, EscapeThrowsTheTypedTextAway) {
    QSignalSpy cancelled(&table, &DataTable::editCancelled);
    Reach(0, 1);
    Type(u"99"_s, Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(table.item(0, 1)->text(), u"10"_s);
}

TEST_F(DataTableTest, KeepsTheLastSelectedRowAcrossARebuildUntilReset) {
    EXPECT_FALSE(table.LastSelectedRow());
    table.setCurrentCell(1, 1);
    // The rebuild makes new rows, so the selection can come back through the identifier "1" alone.
    Fill();
    ASSERT_TRUE(table.LastSelectedRow());
    EXPECT_EQ(table.LastSelectedRow()->Identifier(), u"1"_s);
    EXPECT_TRUE(table.selectionModel()->isRowSelected(1, {})) << "shown selected again";

    table.ClearRows();
    EXPECT_EQ(table.LastSelectedRow()->Identifier(), u"1"_s)
        << "a row that is gone is still the last selected";
    table.ResetTable();
    EXPECT_FALSE(table.LastSelectedRow());
    EXPECT_EQ(table.columnCount(), 0);
}
