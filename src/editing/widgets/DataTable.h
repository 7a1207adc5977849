#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <optional>

namespace Zelvat {

// The table of the editor's blinds and payouts: read-only text columns and editable input columns, rows
// that carry an identifier, and a handler per input column called after the user changed one of its
// cells. Tab moves to the next editable cell, Enter commits and moves down.
class DataTable : public QTableWidget {
    Q_OBJECT
public:
    class Row {
    public:
        explicit Row(QString identifier) : _identifier(std::move(identifier)) {}
        const QString& Identifier() const { return _identifier; }
        // Cells are filled in column order.
        void AddCell(const QString& text) { _cells.append(text); }
        const QStringList& Cells() const { return _cells; }

    private:
        QString _identifier;
        QStringList _cells;
    };

    class Column;
    using ChangeHandler = std::function<void(const Row& datum, const Column& column, const QString& oldValue,
                                             const QString& newValue)>;

    class Column {
    public:
        int Index() const { return _index; }
        const QString& Header() const { return _header; }
        bool IsEditable() const { return static_cast<bool>(_handler); }

    private:
        friend class DataTable;
        Column(int index, QString header, ChangeHandler handler)
            : _index(index), _header(std::move(header)), _handler(std::move(handler)) {}
        int _index;
        QString _header;
        ChangeHandler _handler;
    };

    explicit DataTable(QWidget* parent = nullptr);

    // Removes every column and row; the table stops drawing until StartRenderingTable.
    void ResetTable();
    void AddTextColumn(const QString& header);
    void AddInputColumn(ChangeHandler handler, const QString& header);
    // The column set-up is complete.
    void Initialize();
    void StartRenderingTable();

    Row CreateBodyRow(const QString& identifier) const { return Row(identifier); }
    void ClearRows();
    // Appends the row and shows it.
    void AddRow(const Row& row);

    // Shows the text in the cell of the row with that identifier, without calling the column's handler.
    void SetCellText(const QString& rowIdentifier, int column, const QString& text);
    // Selects the row with that identifier and opens the cell's editor, for the user to type at once.
    void EditCell(const QString& rowIdentifier, int column);

    // The font the headers are painted in: smaller than the table's when a caption would not fit.
    QFont HeaderFont() const;

    // The table as tall as its rows, for a table inside a page that scrolls: it never scrolls itself.
    void SetHeightFollowsRows(bool follows);

    // The row the user selected last, also after the rows were rebuilt; none before any selection.
    const std::optional<Row>& LastSelectedRow() const { return _lastSelected; }
    const QList<Row>& Rows() const { return _rows; }

signals:
    // The user left a cell's editor with Escape, throwing the typed text away.
    void editCancelled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnItemChanged(QTableWidgetItem* item);
    void OnSelectionChanged(const QItemSelection& selected);
    void SelectLastSelectedRow();
    int RowIndex(const QString& identifier) const;
    void FitHeaders();
    void FitHeight();
    QTableWidgetItem* MakeCell(const QString& text, const Column& column) const;
    QModelIndex NextEditable(int fromRow, int fromColumn, int step) const;
    bool IsEditableColumn(int column) const;

    QList<Column> _columns;
    QList<Row> _rows;
    std::optional<Row> _lastSelected;
    bool _filling = false;
    bool _heightFollowsRows = false;
    int _headerPixelSize = 0;
};

}  // namespace Zelvat
