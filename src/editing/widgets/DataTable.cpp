/*
 * Extends QTableWidget with its own lists of columns and rows, kept in step with the cells on
 * screen. A table is built in order: ResetTable, the columns, Initialize, the rows, then
 * StartRenderingTable, which turns drawing back on. Each cell remembers the text last shown, so
 * that an edit reaches its column's handler with both the old and the new value. While _filling is
 * true, item and selection changes count as the code's own and are ignored. FitHeaders sets the
 * column widths and header font, and FitHeight then follows the rows if asked to.
 */
#include "editing/widgets/DataTable.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "ui/widgets/Theme.h"

using namespace Qt::Literals::StringLiterals;

namespace Zelvat {

namespace {
// The text the cell showed before the user's edit, for the change handler.
constexpr int ShownTextRole = Qt::UserRole;
}  // namespace

DataTable::DataTable(QWidget* parent) : QTableWidget(parent) {
    setProperty("role", u"table"_s);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Reaching a cell opens its editor, so a number can be typed at once with the keyboard or a tap.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(Theme::FieldHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumHeight(Theme::FieldHeight);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(this, &QTableWidget::itemChanged, this, &DataTable::OnItemChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &DataTable::OnSelectionChanged);
}

void DataTable::ResetTable() {
    setUpdatesEnabled(false);
    _filling = true;
    clear();
    setRowCount(0);
    setColumnCount(0);
    _filling = false;
    _columns.clear();
    _rows.clear();
    // The remembered selection ends here, while ClearRows keeps it for the rows that follow.
    _lastSelected.reset();
}

void DataTable::AddTextColumn(const QString& header) {
    // The index is the position in _columns and also the table's column number; look-ups by column
    // rely on the two being equal.
    _columns.append(Column(static_cast<int>(_columns.size()), header, {}));
}

// The handler is what makes a column editable: with an empty one the column would behave as a text
// column.
void DataTable::AddInputColumn(ChangeHandler handler, const QString& header) {
    _columns.append(Column(static_cast<int>(_columns.size()), header, std::move(handler)));
}

void DataTable::Initialize() {
    setColumnCount(static_cast<int>(_columns.size()));
    QStringList headers;
    for (const Column& column : _columns)
        headers.append(column.Header());
    setHorizontalHeaderLabels(headers);
    // Qt stretches the input columns itself; the fixed text columns get their widths from
    // FitHeaders.
    for (const Column& column : _columns) {
        horizontalHeader()->setSectionResizeMode(
            column.Index(), column.IsEditable() ? QHeaderView::Stretch : QHeaderView::Fixed);
    }
    FitHeaders();
}

void DataTable::SetHeightFollowsRows(bool follows) {
    _heightFollowsRows = follows;
    setVerticalScrollBarPolicy(follows ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    FitHeight();
}

void DataTable::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // The input columns share the viewport's width, so a new width can change which headers fit.
    FitHeaders();
}

void DataTable::showEvent(QShowEvent* event) {
    QTableWidget::showEvent(event);
    FitHeaders();
}

// A header wider than its column goes onto one line per word, and when a word is still too wide the
// headers take a smaller font, rather than being cut at both ends on a narrow screen ("mall blin"). The
// widths are worked out from the table's width, so that the result does not feed back into itself: text
// columns are as wide as their widest line, the input columns share the rest.
void DataTable::FitHeaders() {
    constexpr int padding = 16;  // the section's padding and a little air
    constexpr int smallestPixelSize = 11;
    const auto widest = [](const QFontMetrics& metrics, const QString& text) {
        int width = 0;
        for (const QString& line : text.split(u'\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
        return width + padding;
    };
    const auto wrapped = [](const QString& header) { return QString(header).replace(u' ', u'\n'); };
    const QFontMetrics cellMetrics(font());
    // The header counts in its wrapped form, so a text column always has room for it. Only the
    // input columns can force a smaller font.
    const auto textColumnWidth = [&](const Column& column, const QFontMetrics& headerMetrics) {
        int width = widest(headerMetrics, wrapped(column.Header()));
        for (int row = 0; row < rowCount(); ++row) {
            if (const QTableWidgetItem* cell = item(row, column.Index()))
                width = std::max(width, widest(cellMetrics, cell->text()));
        }
        return width;
    };

    QFont headerFont = horizontalHeader()->font();
    headerFont.setWeight(QFont::DemiBold);
    QStringList shown;
    QList<int> widths;
    // Tries each size from the largest down and stops at the first where every header fits. If
    // none does, the texts and widths of the last and smallest size are used.
    for (int pixelSize = Theme::BodyPixelSize; pixelSize >= smallestPixelSize; --pixelSize) {
        headerFont.setPixelSize(pixelSize);
        const QFontMetrics headerMetrics(headerFont);
        widths.clear();
        int fixed = 0;
        int inputs = 0;
        for (const Column& column : _columns) {
            // Input columns add a zero, so that widths can be looked up by column index.
            widths.append(column.IsEditable() ? 0 : textColumnWidth(column, headerMetrics));
            fixed += widths.constLast();
            inputs += column.IsEditable() ? 1 : 0;
        }
        // With a viewport of 400 and text columns of 60 and 90, two input columns get (400 - 150)
        // / 2 = 125 each. This needs all text widths first, hence the second loop over the
        // columns.
        const int shared = inputs > 0 ? (viewport()->width() - fixed) / inputs : 0;
        shown.clear();
        bool fits = true;
        for (const Column& column : _columns) {
            const int available = column.IsEditable() ? shared : widths.at(column.Index());
            const bool oneLine = widest(headerMetrics, column.Header()) <= available;
            shown.append(oneLine ? column.Header() : wrapped(column.Header()));
            fits = fits && widest(headerMetrics, shown.constLast()) <= available;
        }
        if (fits)
            break;
    }
    // A new style sheet makes Qt polish the header again, so it is set only when the size differs,
    // not at every resize.
    if (_headerPixelSize != headerFont.pixelSize()) {
        _headerPixelSize = headerFont.pixelSize();
        horizontalHeader()->setStyleSheet(
            u"QHeaderView::section { font-size: %1px; }"_s.arg(_headerPixelSize));
    }
    for (const Column& column : _columns) {
        if (QTableWidgetItem* header = horizontalHeaderItem(column.Index());
            header != nullptr && header->text() != shown.value(column.Index()))
            header->setText(shown.value(column.Index()));
        if (!column.IsEditable())
            horizontalHeader()->resizeSection(column.Index(), widths.value(column.Index()));
    }
    FitHeight();
}

QFont DataTable::HeaderFont() const {
    QFont font = horizontalHeader()->font();
    font.setWeight(QFont::DemiBold);
    // Zero means that FitHeaders has not chosen a size yet; the header's own size then stands.
    if (_headerPixelSize > 0)
        font.setPixelSize(_headerPixelSize);
    return font;
}

void DataTable::FitHeight() {
    if (!_heightFollowsRows)
        return;
    // The header's size comes from the style sheet, which it takes on when polished.
    horizontalHeader()->ensurePolished();
    // A frame of 1, a header of 40 and three rows of 40 add up to 2 + 40 + 120 = 162.
    int height = 2 * frameWidth() +
                 std::max(horizontalHeader()->sizeHint().height(), horizontalHeader()->minimumHeight());
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    // The scroll bar lies inside the fixed height and would take its space from the rows.
    if (horizontalScrollBar()->isVisible())
        height += horizontalScrollBar()->height();
    setFixedHeight(height);
}

void DataTable::StartRenderingTable() {
    // AddRow does not measure its texts, so the widths are worked out here, before drawing
    // resumes, and the first paint already has them.
    FitHeaders();
    setUpdatesEnabled(true);
    viewport()->update();
}

void DataTable::ClearRows() {
    _filling = true;
    setRowCount(0);
    _filling = false;
    _rows.clear();
    FitHeight();
}

void DataTable::AddRow(const Row& row) {
    _filling = true;
    const int index = rowCount();
    insertRow(index);
    // A row with too few cells gets empty ones, and cells beyond the last column are dropped.
    for (const Column& column : _columns)
        setItem(index, column.Index(), MakeCell(row.Cells().value(column.Index()), column));
    _rows.append(row);
    _filling = false;
    FitHeight();
    // This comes after the row is in _rows and _filling is false. SelectLastSelectedRow takes the
    // last entry of _rows, and OnSelectionChanged can then replace the remembered row by the new
    // one, with its new texts.
    if (_lastSelected && _lastSelected->Identifier() == row.Identifier())
        SelectLastSelectedRow();
}

// Gives the first match if an identifier occurs twice, and -1 if there is none.
int DataTable::RowIndex(const QString& identifier) const {
    const auto found = std::find_if(_rows.cbegin(), _rows.cend(),
                                    [&identifier](const Row& row) { return row.Identifier() == identifier; });
    return found == _rows.cend() ? -1 : static_cast<int>(found - _rows.cbegin());
}

void DataTable::SetCellText(const QString& rowIdentifier, int column, const QString& text) {
    // An unknown identifier gives row -1, for which item returns null.
    QTableWidgetItem* cell = item(RowIndex(rowIdentifier), column);
    if (cell == nullptr)
        return;
    _filling = true;
    cell->setText(text);
    // The remembered text must change too, or the user's next edit would report an outdated old
    // value.
    cell->setData(ShownTextRole, text);
    _filling = false;
}

void DataTable::EditCell(const QString& rowIdentifier, int column) {
    const int row = RowIndex(rowIdentifier);
    if (row < 0 || column < 0 || column >= columnCount())
        return;
    const QModelIndex cell = model()->index(row, column);
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(cell);
    setFocus(Qt::OtherFocusReason);
    // Making the cell current can already have opened its editor, through the CurrentChanged
    // trigger; a second request would fail.
    if (state() != EditingState)
        edit(cell);
}

// After a rebuild the row that carries the last selected identifier shows as selected again, without
// opening an editor.
void DataTable::SelectLastSelectedRow() {
    const int index = static_cast<int>(_rows.size()) - 1;
    // Only selects: setCurrentIndex would set off the CurrentChanged trigger.
    selectionModel()->select(model()->index(index, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QTableWidgetItem* DataTable::MakeCell(const QString& text, const Column& column) const {
    auto* cell = new QTableWidgetItem(text);
    cell->setData(ShownTextRole, text);
    cell->setTextAlignment(Qt::AlignCenter);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (column.IsEditable())
        flags |= Qt::ItemIsEditable;
    cell->setFlags(flags);
    return cell;
}

void DataTable::OnItemChanged(QTableWidgetItem* item) {
    // The last test covers a table row that has no entry in _rows yet.
    if (_filling || !IsEditableColumn(item->column()) || item->row() >= _rows.size())
        return;
    const QString oldValue = item->data(ShownTextRole).toString();
    const QString newValue = item->text();
    // Leaving an editor without typing anything new ends here, so tabbing through the cells calls
    // no handler.
    if (oldValue == newValue)
        return;
    // Storing the text raises itemChanged again, hence the guard. It is done before the handler
    // runs, as the item may be gone afterwards. After an edit from 3 to 5, the next edit reports 5
    // as its old value.
    _filling = true;
    item->setData(ShownTextRole, newValue);
    _filling = false;
    // Copies: the handler may rebuild the table.
    const Row datum = _rows.at(item->row());
    const Column column = _columns.at(item->column());
    // The row's cells are still those given to AddRow; the typed text is only in newValue.
    column._handler(datum, column, oldValue, newValue);
}

// Follows the selection rather than the current cell: focusing the table makes a cell current without
// selecting its row.
void DataTable::OnSelectionChanged(const QItemSelection& selected) {
    // An empty selection means that rows were only deselected, and the last selected one stays
    // remembered.
    if (_filling || selected.isEmpty())
        return;
    const int row = selected.indexes().constFirst().row();
    if (row < _rows.size())
        _lastSelected = _rows.at(row);
}

bool DataTable::IsEditableColumn(int column) const {
    return column >= 0 && column < _columns.size() && _columns.at(column).IsEditable();
}

// The editable cell after (step 1) or before (step -1) the given one, row by row; none past either end.
QModelIndex DataTable::NextEditable(int fromRow, int fromColumn, int step) const {
    const int columns = columnCount();
    if (columns == 0)
        return {};
    const int cells = rowCount() * columns;
    // Cells are numbered row by row. With four columns, a step forward from row 1, column 3 gives
    // 1 * 4 + 3 + 1 = 8, which is row 2, column 0.
    for (int cell = fromRow * columns + fromColumn + step; cell >= 0 && cell < cells; cell += step) {
        if (IsEditableColumn(cell % columns))
            return model()->index(cell / columns, cell % columns);
    }
    return {};
}

QModelIndex DataTable::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    if (cursorAction != MoveNext && cursorAction != MovePrevious)
        return QTableWidget::moveCursor(cursorAction, modifiers);
    const QModelIndex current = currentIndex();
    const int step = cursorAction == MoveNext ? 1 : -1;
    // Without a current cell, going forward starts from column -1, so that the search begins with
    // the very first cell.
    if (!current.isValid())
        return step > 0 ? NextEditable(0, -1, 1) : QModelIndex();
    return NextEditable(current.row(), current.column(), step);
}

void DataTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint == QAbstractItemDelegate::RevertModelCache)
        emit editCancelled();
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    const bool tab = forward || hint == QAbstractItemDelegate::EditPreviousItem;
    if (tab && !NextEditable(currentRow(), currentColumn(), forward ? 1 : -1).isValid()) {
        // Tab past the last cell, or back past the first, leaves the table at once.
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        // Called on the scroll area by name, because the item view's own version turns the request
        // into another Tab key press inside the table while tab navigation is on.
        QAbstractScrollArea::focusNextPrevChild(forward);
        return;
    }
    // For Tab within the table, Qt finds the next cell through moveCursor, so read-only cells are
    // passed over.
    if (hint != QAbstractItemDelegate::SubmitModelCache) {
        QTableWidget::closeEditor(editor, hint);
        return;
    }
    // Enter: the edit is committed; go on in the cell below, as in a spreadsheet.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // Read only after closing, since the committed edit may have led its handler to rebuild the
    // rows. In the last row the current cell stays where it is.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() + 1 < rowCount())
        setCurrentIndex(model()->index(current.row() + 1, current.column()));
}

void DataTable::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Without a current cell the column is -1, which is not editable, so the key goes to the base
    // class.
    if (enter && state() != EditingState && IsEditableColumn(currentIndex().column())) {
        edit(currentIndex());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace Zelvat
