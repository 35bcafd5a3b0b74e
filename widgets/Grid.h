// The grid control on screen: a thin QTableView over its own GridModel, with
// a delegate for the look (cell colours, bold, borders, check and combo
// boxes) and overlay views for frozen rows and columns.
//
// Events are Qt signals raised for what the USER does, each once:
//  - GridLeaveCell(col, row, newCol, newRow, cancel): before the cursor moves
//    by a key or a click. (col, row) is the active cell, (newCol, newRow)
//    where the user is going. A handler that calls GridSetActiveCell decides
//    where the cursor lands; cancel = true keeps it where it is; otherwise it
//    lands on (newCol, newRow). When the focus leaves the grid for another
//    control of the same window, GridLeaveCell is raised with newCol and
//    newRow -1 (cancel is then ignored; the cursor stays). An open editor is
//    committed (GridChange) before GridLeaveCell.
//  - GridClick(col, row): after a left click has moved the cursor (the
//    clicked cell; row 0 for a click on the heading strip).
//  - GridDblClick(col, row), GridRightClick(type 1, col, row, x, y) with x, y
//    in pixels of the grid (a right click does not move the cursor).
//  - GridChange(col, row): once, when an edit is committed and changed the
//    cell; never for GridSetText from code.
//  - GridButtonClicked(col, row, down): a check box was clicked (or toggled
//    with the space bar); its value already holds the new state, which is
//    also passed as down (1 ticked, 0 clear).
//  - GridComboSelChange(col, row): another item was chosen in a combo box;
//    the cell already holds it. (No GridChange for combo or check boxes.)
//  - GridColWidthChange(col): the user dragged a column's width; the model
//    already holds the new width in characters.
// Keys in an edit: Enter commits it (the cursor stays), Escape drops it, Tab
// and Shift+Tab commit it and move the cursor one cell on or back, once,
// whichever pane shows the cell. An edit begun by typing over a cell also
// ends at a plain arrow key, keeping what was typed, and the cursor moves;
// in one opened with F2, Enter or a double click the arrows stay in the text
// (F2 during a typed edit switches to that).
// Where the grid shows its row heads (column 0), the user makes a row taller
// or shorter by dragging the lower edge of its head; the model keeps the
// height (GridRowHeight). Grids that hide column 0 keep their rows' heights.
// The signals pass references (GridLeaveCell's cancel): connect them
// directly (the default within the UI thread).
#pragma once

#include <algorithm>
#include <climits>
#include <vector>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include "widgets/GridModel.h"

namespace pw {

class Grid;


class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(Grid* grid);
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // The tool tip of a cell: its whole text where the cell shows it cut.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    QWidget* OpenEditor() const { return editor_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    Grid* grid_;
    mutable QPointer<QWidget> editor_;
};

class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    GridModel& model() { return *model_; }
    const GridModel& model() const { return *model_; }

    // Commits an open editor (GridChange when it changed the cell) and closes it.
    void CommitEdit();
    bool IsEditing() const;
    // The view rectangle of a cell (viewport coordinates of the view that
    // shows it; frozen cells lie in an overlay), for tests and pop-ups.
    QRect CellRect(int col, int row) const;
    // The text a cell shows where it is now: its whole text, or as much as
    // fits followed by an ellipsis where the cell is too narrow for it
    // (the whole text is then the cell's tool tip).
    QString ShownText(int col, int row) const;
    // The view (this grid or one of its frozen overlays) showing a cell.
    QTableView* ViewForCell(int col, int row) const;
    // How far the cells are scrolled (pixels), and a scroll there once the
    // rows are laid out (kept within the scroll range).
    QPoint ScrollPosition() const;
    void ScrollToPosition(const QPoint& scroll);
    // Scrolls the active cell into sight (nothing without one).
    void ScrollToActiveCell();

    // --- the grid roles, forwarded to the model -------------------------------
    int GridRowCount() const { return model_->GridRowCount(); }
    void GridRowCount(int n) { model_->GridRowCount(n); }
    int GridColumnCount() const { return model_->GridColumnCount(); }
    void GridColumnCount(int n) { model_->GridColumnCount(n); }
    int GridLastDataRow() const { return model_->GridLastDataRow(); }
    void GridSetText(int col, int row, const QString& t) { model_->GridSetText(col, row, t); }
    void GridSetText(int col, int row, const char* t) { model_->GridSetText(col, row, t); }
    void GridSetText(int col, int row, double v) { model_->GridSetText(col, row, v); }
    void GridSetText(int col, int row, float v) { model_->GridSetText(col, row, v); }
    void GridSetText(int col, int row, int v) { model_->GridSetText(col, row, v); }
    QString GridGetText(int col, int row) const { return model_->GridGetText(col, row); }
    double GridGetNumber(int col, int row) const { return model_->GridGetNumber(col, row); }
    QStringList GridGetColumnText(int col, int fromRow) const { return model_->GridGetColumnText(col, fromRow); }
    void GridDeleteRow(int row, int count = 1) { model_->GridDeleteRow(row, count); }
    void GridSortRows(int keyCol, int order = 1) { model_->GridSortRows(keyCol, order); }
    void GridSelectCell(int col, int row) { model_->GridSelectCell(col, row); }
    void GridSelectBlock(int col, int row, int col2, int row2) { model_->GridSelectBlock(col, row, col2, row2); }
    void GridCellKind(CellKind k) { model_->GridCellKind(k); }
    CellKind GridCellKind() const { return model_->GridCellKind(); }
    void GridCellAlign(int a) { model_->GridCellAlign(a); }
    int GridCellAlign() const { return model_->GridCellAlign(); }
    void GridCellDecimals(int d) { model_->GridCellDecimals(d); }
    int GridCellDecimals() const { return model_->GridCellDecimals(); }
    void GridCellBold(bool b) { model_->GridCellBold(b); }
    bool GridCellBold() const { return model_->GridCellBold(); }
    void GridCellBackColor(VbColor c) { model_->GridCellBackColor(c); }
    VbColor GridCellBackColor() const { return model_->GridCellBackColor(); }
    void GridCellForeColor(VbColor c) { model_->GridCellForeColor(c); }
    VbColor GridCellForeColor() const { return model_->GridCellForeColor(); }
    void GridCellLocked(bool l) { model_->GridCellLocked(l); }
    bool GridCellLocked() const { return model_->GridCellLocked(); }
    void GridBlockColorFlag(int f) { model_->GridBlockColorFlag(f); }
    void GridFontSize(double s) { model_->GridFontSize(s); }
    double GridFontSize() const { return model_->GridFontSize(); }
    void GridFontName(const QString& n) { model_->GridFontName(n); }
    QString GridFontName() const { return model_->GridFontName(); }
    void GridComboList(const QString& items) { model_->GridComboList(items); }
    void GridComboIndex(int i) { model_->GridComboIndex(i); }
    int GridComboIndex() const { return model_->GridComboIndex(); }
    void GridCellValue(int v) { model_->GridCellValue(v); }
    int GridCellValue() const { return model_->GridCellValue(); }
    void GridCheckPicture(int state, const QImage& picture) { model_->GridCheckPicture(state, picture); }
    QImage GridCheckPicture(int state) const { return model_->GridCheckPicture(state); }
    // Column widths in characters; also read back after a user drag.
    void GridColumnWidth(int col, double chars) { model_->GridColumnWidth(col, chars); }
    double GridColumnWidth(int col) const { return model_->GridColumnWidth(col); }
    void GridHideColumn(int col, bool hide) { model_->GridHideColumn(col, hide); }
    void GridRowHeight(int row, double points) { model_->GridRowHeight(row, points); }
    void GridFrozenColumns(int n) { model_->GridFrozenColumns(n); }
    int GridFrozenColumns() const { return model_->GridFrozenColumns(); }
    void GridFrozenRows(int n) { model_->GridFrozenRows(n); }
    int GridFrozenRows() const { return model_->GridFrozenRows(); }
    void GridSetBorder(int col, int row, int col2, int row2, int type, VbColor color = 0, int style = 1)
    {
        model_->GridSetBorder(col, row, col2, row2, type, color, style);
    }
    void GridSpanCells(int col, int row, int cols, int rows) { model_->GridSpanCells(col, row, cols, rows); }
    void GridRedraw(bool on) { model_->GridRedraw(on); }
    bool GridRedraw() const { return model_->GridRedraw(); }
    void GridSelectionMode(int m) { model_->GridSelectionMode(m); }
    int GridSelectionMode() const { return model_->GridSelectionMode(); }
    void GridStyleSettings(int s) { model_->GridStyleSettings(s); }
    int GridStyleSettings() const { return model_->GridStyleSettings(); }
    int GridActiveCol() const { return model_->GridActiveCol(); }
    int GridActiveRow() const { return model_->GridActiveRow(); }
    void GridSetActiveCell(int col, int row) { model_->GridSetActiveCell(col, row); }
    GridPrintLayout& PrintLayout() { return model_->PrintLayout(); }

signals:
    void GridClick(int col, int row);
    void GridDblClick(int col, int row);
    void GridRightClick(int type, int col, int row, int x, int y);
    void GridLeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void GridButtonClicked(int col, int row, int down);
    void GridComboSelChange(int col, int row);
    void GridChange(int col, int row);
    void GridColWidthChange(int col);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void keyboardSearch(const QString&) override {}
    void updateGeometries() override;
    bool event(QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    // Every view of the grid hears of every editor (they share the
    // delegate): each commits and closes only its own.
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
    void doItemsLayout() override;

public:
    // Rows added or taken away since the last layout of a view's items.
    struct PendingRows {
        int from = INT_MAX;  // the model rows added or taken away, from..to
        int to = -1;
        bool whole = false;  // a change that repaints the whole view
        void Add(int oldCount, int newCount)
        {
            from = std::min({from, oldCount, newCount});
            to = std::max({to, oldCount - 1, newCount - 1});
        }
    };

private:
    friend class GridDelegate;
    friend class FrozenGridView;
    void applyLayout();
    void applySpans(QTableView* v);
    void paintBorders(QTableView* v);
    void syncCurrent();
    // Brings the views to the model's active cell now, when that is pending.
    void followCursor();
    void rowsMovedUp(int row, int count);
    void requestMove(int newCol, int newRow);
    bool handleMousePress(QTableView* v, QMouseEvent* e);
    bool handleMouseDoubleClick(QTableView* v, QMouseEvent* e);
    bool handleMouseMove(QTableView* v, QMouseEvent* e);
    bool handleMouseRelease(QTableView* v, QMouseEvent* e);
    // The row (model row) whose lower edge is at pos in the row heads
    // (column 0) of view v, or -1; -1 as well where column 0 is not shown.
    int rowEdgeAt(QTableView* v, const QPoint& pos) const;
    void handleKey(QKeyEvent* e);
    // An editor is about to open by this trigger (typing: AnyKeyPressed).
    void editOpening(EditTrigger trigger);
    // The view that owned an editor has closed it: the end of the edit (Tab,
    // Shift+Tab) moves the cursor once.
    void editClosed(QAbstractItemDelegate::EndEditHint hint, bool overlayHadFocus);
    // An arrow key pressed in the open editor: true when it was the grid's
    // (the edit, begun by typing, ended and the cursor moved; or, in an edit
    // opened with F2, a key that stays in the text and does nothing there).
    bool editKey(QKeyEvent* e);
    void toggleCheck(int col, int row);
    void openComboEditor(QTableView* v, int col, int row);
    void updateFrozenGeometry();
    void raiseOverlays();
    void syncFrozenScroll();
    void onFocusChanged(QWidget* old, QWidget* now);
    void editCommitted(int col, int row, const QString& before);
    void comboChosen(int col, int row, int index);
    int frozenWidth() const;
    int frozenHeight() const;

    GridModel* model_;
    GridDelegate* delegate_;
    QTableView* frozenLeft_ = nullptr;    // frozen columns (scroll vertically with the grid)
    QTableView* frozenTop_ = nullptr;     // frozen rows (scroll horizontally)
    QTableView* frozenCorner_ = nullptr;  // both
    bool syncing_ = false;
    bool applying_ = false;
    bool inLeave_ = false;
    bool redirected_ = false;
    bool editTyped_ = false;  // the open edit was begun by typing over the cell
    int rowPixels_ = 17;
    int shownActiveRow_ = 0;  // the row last shown as the active one
    bool cursorPosted_ = false;  // the views are yet to follow the active cell
    PendingRows pendingRows_;
    int resizingRow_ = -1;       // the row whose height the user drags (model row), -1 none
    int resizeStartY_ = 0;
    int resizeStartHeight_ = 0;
    std::vector<int> customRows_;
};

}  // namespace pw
