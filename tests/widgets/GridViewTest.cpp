// The grid on screen, driven as a user would: keys, clicks, edits, check
// boxes and frozen columns, on the offscreen platform.
#include <memory>
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include "EditorWarnings.h"
#include "widgets/Grid.h"

using pw::CellKind;
using pw::Grid;

namespace {

struct Leave {
    int col, row, newCol, newRow;
};

// A window holding a 4 x 6 editable grid and one other control.
class GridView : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* box = new QVBoxLayout(window.get());
        grid = new Grid(window.get());
        other = new QLineEdit(window.get());
        box->addWidget(grid);
        box->addWidget(other);
        window->resize(400, 300);
        grid->GridColumnCount(4);
        grid->GridRowCount(6);
        grid->GridColumnWidth(-1, 8);
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 4; ++c) grid->GridSetText(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
        QObject::connect(grid, &Grid::GridLeaveCell, grid, [this](int c, int r, int nc, int nr, bool& cancel) {
            leaves.push_back({c, r, nc, nr});
            if (onLeave) onLeave(c, r, nc, nr, cancel);
        });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid->setFocus();
        grid->GridSetActiveCell(1, 1);
        QApplication::processEvents();
        leaves.clear();
    }
    void TearDown() override { window.reset(); }

    void Click(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTableView* v = grid->ViewForCell(col, row);
        QTest::mouseClick(v->viewport(), button, Qt::NoModifier, grid->CellRect(col, row).center());
    }
    void Type(const QString& text)
    {
        for (QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }

    std::unique_ptr<QWidget> window;
    Grid* grid = nullptr;
    QLineEdit* other = nullptr;
    std::vector<Leave> leaves;
    std::function<void(int, int, int, int, bool&)> onLeave;
};

}  // namespace

TEST_F(GridView, LeaveCellComesBeforeAKeyMoveAndMayRedirectIt)
{
    QTest::keyClick(grid, Qt::Key_Right);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].col, 1);
    EXPECT_EQ(leaves[0].row, 1);
    EXPECT_EQ(leaves[0].newCol, 2);
    EXPECT_EQ(leaves[0].newRow, 1);
    EXPECT_EQ(grid->GridActiveCol(), 2);

    // the handler puts the cursor two rows down instead
    onLeave = [this](int c, int r, int, int, bool&) { grid->GridSetActiveCell(c, r + 2); };
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->GridActiveCol(), 2);
    EXPECT_EQ(grid->GridActiveRow(), 3);
    QApplication::processEvents();  // the view follows once control returns to the event loop
    EXPECT_EQ(grid->currentIndex(), grid->model().index(2, 2));

    // cancel keeps it where it is
    onLeave = [](int, int, int, int, bool& cancel) { cancel = true; };
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->GridActiveRow(), 3);
    EXPECT_EQ(leaves.size(), 3u);
}

TEST_F(GridView, ClickMovesTheCursorThenReportsTheClick)
{
    QSignalSpy clicks(grid, &Grid::GridClick);
    int activeAtClick = -1;
    QObject::connect(grid, &Grid::GridClick, grid, [&](int, int) { activeAtClick = grid->GridActiveRow(); });
    Click(3, 4);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].newCol, 3);
    EXPECT_EQ(leaves[0].newRow, 4);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 3);
    EXPECT_EQ(clicks[0][1].toInt(), 4);
    EXPECT_EQ(activeAtClick, 4);
    // a click on the active cell: no leave, still a click
    Click(3, 4);
    EXPECT_EQ(leaves.size(), 1u);
    EXPECT_EQ(clicks.count(), 2);
    // a right click reports and does not move
    QSignalSpy right(grid, &Grid::GridRightClick);
    Click(1, 2, Qt::RightButton);
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right[0][1].toInt(), 1);
    EXPECT_EQ(right[0][2].toInt(), 2);
    EXPECT_EQ(grid->GridActiveRow(), 4);
}

TEST_F(GridView, ChangeFiresOnceWhenAUserEditIsCommitted)
{
    QSignalSpy changes(grid, &Grid::GridChange);
    grid->GridSetText(1, 1, QStringLiteral("from code"));
    QApplication::processEvents();
    EXPECT_EQ(changes.count(), 0);

    QTest::keyClick(grid, Qt::Key_N);  // typing opens the editor with the key
    ASSERT_TRUE(grid->IsEditing());
    Type(QStringLiteral("ew"));
    EXPECT_EQ(changes.count(), 0);     // nothing while typing
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->GridGetText(1, 1), "new");
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toInt(), 1);
    EXPECT_EQ(changes[0][1].toInt(), 1);

    // an edit committed by moving away: the change comes before the leave
    std::vector<QString> order;
    QObject::connect(grid, &Grid::GridChange, grid, [&](int, int) { order.push_back("change"); });
    onLeave = [&](int, int, int, int, bool&) { order.push_back("leave"); };
    QTest::keyClick(grid, Qt::Key_X);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(order, (std::vector<QString>{"change", "leave"}));
    EXPECT_EQ(grid->GridGetText(1, 1), "x");
    EXPECT_EQ(grid->GridActiveCol(), 2);
    EXPECT_EQ(changes.count(), 2);

    // an edit that leaves the text as it was changes nothing
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(GridView, ACodeWriteReportedDuringTypingKeepsWhatWasTyped)
{
    // A write elsewhere in the grid whose change report arrives while the
    // user types (as when a row's points are recomputed) must not reset the
    // open editor.
    grid->GridSetActiveCell(2, 2);
    QTest::keyClick(grid, Qt::Key_4);
    ASSERT_TRUE(grid->IsEditing());
    grid->GridSetText(1, 1, QStringLiteral("recomputed"));
    grid->GridSetText(4, 6, QStringLiteral("too"));
    QApplication::processEvents();
    Type(QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->GridGetText(2, 2), "42");
    EXPECT_EQ(grid->GridGetText(1, 1), "recomputed");
}

TEST_F(GridView, NumberCellsTakeTheTypedNumber)
{
    grid->GridSelectCell(2, -1);
    grid->GridCellKind(CellKind::Integer);
    grid->GridSetActiveCell(2, 1);
    QTest::keyClick(grid, Qt::Key_2);
    Type(QStringLiteral(".5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->GridGetText(2, 1), "2");  // half to even
}

TEST_F(GridView, LockedAndSelectOnlyCellsOpenNoEditor)
{
    grid->GridSelectCell(1, 1);
    grid->GridCellLocked(true);
    QTest::keyClick(grid, Qt::Key_Z);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->GridGetText(1, 1), "1,1");
    grid->GridSelectionMode(3);
    grid->GridSetActiveCell(2, 2);
    QTest::keyClick(grid, Qt::Key_Z);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->CellRect(2, 2).center());
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(1, {}));  // the whole active row shows selected
}

TEST_F(GridView, CheckBoxClickReportsTheNewValue)
{
    grid->GridSelectCell(4, -1);
    grid->GridCellKind(CellKind::Check);
    grid->GridSelectCell(4, 3);
    grid->GridCellLocked(true);
    QSignalSpy buttons(grid, &Grid::GridButtonClicked);
    int valueSeen = -1;
    QObject::connect(grid, &Grid::GridButtonClicked, grid, [&](int c, int r, int) {
        grid->GridSelectCell(c, r);
        valueSeen = grid->GridCellValue();
    });
    Click(4, 2);
    ASSERT_EQ(buttons.count(), 1);
    EXPECT_EQ(buttons[0][0].toInt(), 4);
    EXPECT_EQ(buttons[0][1].toInt(), 2);
    EXPECT_EQ(buttons[0][2].toInt(), 1);
    EXPECT_EQ(valueSeen, 1);
    Click(4, 2);
    EXPECT_EQ(buttons.count(), 2);
    EXPECT_EQ(valueSeen, 0);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(valueSeen, 1);
    Click(4, 3);  // locked: no change
    EXPECT_EQ(buttons.count(), 3);
    EXPECT_EQ(grid->model().CellValue(4, 3), 0);
}

TEST_F(GridView, ComboChoiceReportsOnce)
{
    grid->GridSelectBlock(3, 1, 3, 6);
    grid->GridCellKind(CellKind::Combo);
    grid->GridComboList(QStringLiteral("Ann\tBob\tCid"));
    QSignalSpy sel(grid, &Grid::GridComboSelChange);
    QSignalSpy changes(grid, &Grid::GridChange);
    Click(3, 2);
    auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
    if (!box) box = grid->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    box->hidePopup();
    box->setCurrentIndex(1);
    emit box->activated(1);
    QApplication::processEvents();
    ASSERT_EQ(sel.count(), 1);
    EXPECT_EQ(sel[0][1].toInt(), 2);
    EXPECT_EQ(grid->GridGetText(3, 2), "Bob");
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(grid->IsEditing());
}

TEST_F(GridView, FocusLeavingTheGridReportsNoNewCell)
{
    grid->GridSetActiveCell(2, 3);
    other->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].col, 2);
    EXPECT_EQ(leaves[0].row, 3);
    EXPECT_EQ(leaves[0].newCol, -1);
    EXPECT_EQ(leaves[0].newRow, -1);
    EXPECT_EQ(grid->GridActiveRow(), 3);
}

TEST_F(GridView, FrozenColumnsStayInViewAndTakeClicks)
{
    grid->GridColumnCount(30);
    grid->GridColumnWidth(-1, 10);
    grid->GridFrozenColumns(2);
    grid->GridSetText(1, 5, QStringLiteral("key"));
    QApplication::processEvents();
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    QTableView* v = grid->ViewForCell(1, 5);
    ASSERT_NE(v, static_cast<QTableView*>(grid));
    EXPECT_TRUE(v->isVisible());
    const QRect r = grid->CellRect(1, 5);
    EXPECT_GE(r.left(), 0);  // still at the left edge although the grid scrolled
    EXPECT_LT(r.left(), 10);
    QSignalSpy clicks(grid, &Grid::GridClick);
    Click(1, 5);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(grid->GridActiveRow(), 5);
    // moving onto a scrolled column brings it out from under the frozen part
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->GridActiveCol(), 3);
    EXPECT_GE(grid->visualRect(grid->model().index(4, 3)).left(), grid->CellRect(2, 5).right());
}

TEST_F(GridView, UserColumnDragReportsTheWidthInCharacters)
{
    grid->GridStyleSettings(pw::GridStyleDisplay);
    QSignalSpy widths(grid, &Grid::GridColWidthChange);
    const int before = grid->columnWidth(2);
    grid->horizontalHeader()->resizeSection(2, before * 2);  // as a drag does
    ASSERT_EQ(widths.count(), 1);
    EXPECT_EQ(widths[0][0].toInt(), 2);
    EXPECT_GT(grid->GridColumnWidth(2), 15.0);
    grid->GridColumnWidth(2, 8);  // from code: no event
    EXPECT_EQ(widths.count(), 1);
    EXPECT_EQ(grid->columnWidth(2), before);
}

TEST_F(GridView, ATextTooLongForItsCellEndsInAnEllipsisAndIsItsToolTip)
{
    grid->GridStyleSettings(pw::GridStyleDisplay);
    grid->GridColumnWidth(2, 6);
    const QString whole = QStringLiteral("Commissioner's Revenge Squad");
    grid->GridSetText(2, 1, whole);
    grid->GridSetText(2, 2, QStringLiteral("Hawks"));
    // Bold, right-aligned: cut the same way, in its own font.
    grid->GridSelectCell(2, 3);
    grid->GridCellBold(true);
    grid->GridCellAlign(1);
    grid->GridSetText(2, 3, whole);
    QApplication::processEvents();

    const QFontMetrics fm(grid->model().GridFont());
    for (int row : {1, 3}) {
        const QString shown = grid->ShownText(2, row);
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_GT(shown.size(), 2);
        QFont font = grid->model().GridFont();
        font.setBold(row == 3);
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown), grid->columnWidth(2) - 4) << row;
    }
    EXPECT_EQ(grid->ShownText(2, 2), QStringLiteral("Hawks"));
    // The mouse resting on the cut cell shows the whole text; on the whole one, none.
    auto tipAt = [this](int row) {
        const QPoint at = grid->CellRect(2, row).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &help);
        const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        for (int i = 0; i < 100 && QToolTip::isVisible(); ++i) QTest::qWait(10);
        return tip;
    };
    EXPECT_EQ(tipAt(1), whole);
    EXPECT_EQ(tipAt(2), QString());

    // Wider, the whole text shows.
    grid->GridColumnWidth(2, 40);
    QApplication::processEvents();
    EXPECT_EQ(grid->ShownText(2, 1), whole);

    // A combo box cell keeps its text clear of its drop-down mark: a
    // column a few pixels wider than the text shows it whole in a text
    // cell, cut in a combo box cell.
    const QString name = QStringLiteral("Sunday Funday");
    grid->GridColumnWidth(2, pw::GridPixelsToChars(fm.horizontalAdvance(name) + 4 + 6, grid->model().GridFont(),
                                                   grid->viewport()));
    grid->GridSelectCell(2, 4);
    grid->GridCellKind(CellKind::Combo);
    grid->GridCellLocked(false);
    grid->GridComboList(name + QStringLiteral("\tOther"));
    grid->GridComboIndex(0);
    grid->GridSelectCell(2, 5);
    grid->GridSetText(2, 5, QStringLiteral("Sunday Funday"));
    QApplication::processEvents();
    ASSERT_EQ(grid->GridGetText(2, 4), QStringLiteral("Sunday Funday"));
    EXPECT_EQ(grid->ShownText(2, 5), QStringLiteral("Sunday Funday")) << "a text cell of the same width";
    EXPECT_TRUE(grid->ShownText(2, 4).endsWith(QChar(0x2026))) << grid->ShownText(2, 4).toStdString();
}

TEST_F(GridView, AShownColumnIsAsWideAsItsHeading)
{
    grid->GridStyleSettings(pw::GridStyleDisplay);
    grid->GridSetText(3, 0, QStringLiteral("Amt Paid"));
    grid->GridColumnWidth(3, 2);
    grid->GridColumnWidth(4, 2);  // no heading: as narrow as set
    QApplication::processEvents();
    const QFontMetrics fm(grid->horizontalHeader()->font());
    EXPECT_GE(grid->columnWidth(3), fm.horizontalAdvance(QStringLiteral("Amt Paid")) + 4);
    EXPECT_LT(grid->columnWidth(4), fm.horizontalAdvance(QStringLiteral("Amt Paid")));
    // Hidden stays hidden; without the heading strip the width is as set.
    grid->GridColumnWidth(3, 0);
    QApplication::processEvents();
    EXPECT_TRUE(grid->isColumnHidden(3));
    grid->GridColumnWidth(3, 2);
    grid->GridStyleSettings(0);
    QApplication::processEvents();
    EXPECT_LT(grid->columnWidth(3), fm.horizontalAdvance(QStringLiteral("Amt Paid")));
}

TEST_F(GridView, FrozenRowsStayOnTop)
{
    grid->GridRowCount(200);
    grid->GridFrozenRows(2);
    grid->GridSetText(2, 2, QStringLiteral("Heading"));
    QApplication::processEvents();
    QScrollBar* sb = grid->verticalScrollBar();
    sb->setValue(sb->maximum() / 2 + 3);  // an odd place: the view keeps whole rows at the top
    QApplication::processEvents();
    EXPECT_EQ(sb->value() % grid->rowHeight(5), 0);
    const QRect heading = grid->CellRect(2, 2);
    EXPECT_LT(heading.top(), 2 * grid->rowHeight(1) + 2);
    QSignalSpy clicks(grid, &Grid::GridClick);
    Click(2, 2);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][1].toInt(), 2);
    // a key move up from a scrolled row brings that row out from under the frozen ones
    grid->GridSetActiveCell(2, 150);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->GridActiveRow(), 149);
    EXPECT_GE(grid->visualRect(grid->model().index(148, 2)).top(), heading.bottom());
}

TEST_F(GridView, RedrawOffHoldsTheViewUntilBackOn)
{
    grid->GridRedraw(false);
    EXPECT_FALSE(grid->updatesEnabled());
    grid->GridRowCount(40);
    grid->GridSpanCells(1, 3, 3, 1);
    EXPECT_EQ(grid->model().rowCount(), 6);  // what the view was told
    grid->GridRedraw(true);
    EXPECT_TRUE(grid->updatesEnabled());
    EXPECT_EQ(grid->model().rowCount(), 40);
    EXPECT_EQ(grid->columnSpan(2, 1), 3);
    grid->GridSetActiveCell(1, 40);
    QApplication::processEvents();
    EXPECT_EQ(grid->currentIndex().row(), 39);
}

// A row added to a grid showing both scroll bars repaints the rows and, at
// most, the part of the vertical bar where its slider moved: the scroll area's
// relayout (which raises both bars' holders) repaints neither bar whole.
TEST(GridViewBars, ARowAddedWithBothBarsShownRepaintsNoBarWhole)
{
    Grid grid;
    grid.GridStyleSettings(pw::GridStyleDisplay);
    grid.GridColumnCount(12);
    for (int c = 1; c <= 12; ++c) grid.GridColumnWidth(c, 12);
    grid.GridRowCount(60);
    grid.resize(420, 320);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QApplication::processEvents();
    QScrollBar* v = grid.verticalScrollBar();
    QScrollBar* h = grid.horizontalScrollBar();
    ASSERT_TRUE(v->isVisible() && h->isVisible());

    struct Painted : QObject {
        QList<QRect> rects;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) rects << static_cast<QPaintEvent*>(e)->rect();
            return false;
        }
    } hPaints, vPaints;
    h->installEventFilter(&hPaints);
    v->installEventFilter(&vPaints);
    for (int rows = 61; rows <= 64; ++rows) {
        grid.GridRowCount(rows);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    EXPECT_TRUE(hPaints.rects.isEmpty()) << "the horizontal bar did not change";
    for (const QRect& r : vPaints.rects) EXPECT_LT(r.height(), v->height()) << "only where the slider moved";

    // A holder that really changes is repainted.
    grid.resize(440, 320);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_FALSE(hPaints.rects.isEmpty());
    EXPECT_EQ(hPaints.rects.last(), h->rect());
}

// --- editing in every pane -----------------------------------------------------------------

namespace {

struct Panes {
    const char* name;
    int frozenCols, frozenRows;
};

// The same grid with its leading columns and/or rows frozen: a cell may be
// edited in the scrolling part or in any of the overlays.
class GridEditing : public GridView, public ::testing::WithParamInterface<Panes> {
protected:
    void SetUp() override
    {
        GridView::SetUp();
        grid->GridFrozenColumns(GetParam().frozenCols);
        grid->GridFrozenRows(GetParam().frozenRows);
        QApplication::processEvents();
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QApplication::processEvents();
    }
    // Types into the cell under the cursor, as a user does.
    void TypeHere(const QString& text)
    {
        Type(text);
        QApplication::processEvents();
    }
    std::pair<int, int> Active() const { return {grid->GridActiveCol(), grid->GridActiveRow()}; }
};

const Panes kPanes[] = {
    {"None", 0, 0},
    {"Columns", 2, 0},
    {"Rows", 0, 2},
    {"Both", 2, 2},
};

// One cell of each part: the part that scrolls, the frozen columns, the
// frozen rows and the corner (the same cells whichever parts are frozen).
const std::pair<int, int> kStarts[] = {{3, 4}, {1, 4}, {3, 1}, {1, 1}};

}  // namespace

// An edit ended by Tab moves the cursor one cell on, Shift+Tab one cell
// back, whichever view shows the cell: the overlays share the grid's editor
// and must neither move the cursor again nor take an editor they did not
// open (Qt complains of those).
TEST_P(GridEditing, TabEndingAnEditMovesOneCell)
{
    pwtest::ForeignEditorWarnings warnings;
    for (const auto& [col, row] : kStarts) {
        SCOPED_TRACE(testing::Message() << "from (" << col << ", " << row << ")");
        grid->GridSetActiveCell(col, row);
        QApplication::processEvents();
        leaves.clear();
        TypeHere(QStringLiteral("7"));
        ASSERT_TRUE(grid->IsEditing());
        Key(Qt::Key_Tab);
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(grid->GridGetText(col, row), "7");
        EXPECT_EQ(Active(), std::make_pair(col + 1, row));
        EXPECT_EQ(leaves.size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), grid);

        TypeHere(QStringLiteral("8"));
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(grid->GridGetText(col + 1, row), "8");
        EXPECT_EQ(Active(), std::make_pair(col, row));
        EXPECT_EQ(leaves.size(), 2u);

        // an edit opened with F2 ends at Tab the same way
        Key(Qt::Key_F2);
        ASSERT_TRUE(grid->IsEditing());
        Key(Qt::Key_End);
        TypeHere(QStringLiteral("9"));
        Key(Qt::Key_Tab);
        EXPECT_EQ(grid->GridGetText(col, row), "79");
        EXPECT_EQ(Active(), std::make_pair(col + 1, row));
        EXPECT_EQ(leaves.size(), 3u);
    }
    EXPECT_TRUE(pwtest::ForeignEditorWarnings::Caught().isEmpty()) << pwtest::ForeignEditorWarnings::Summary();
}

// As in a spreadsheet: an edit begun by typing over a cell ends at an arrow
// key, keeps what was typed and moves; an edit begun by F2, Enter or a
// double click keeps the arrows inside the text.
TEST_P(GridEditing, ArrowsEndAnEditBegunByTypingAndStayInsideAnOpenedOne)
{
    pwtest::ForeignEditorWarnings warnings;
    for (const auto& [col, row] : kStarts) {
        SCOPED_TRACE(testing::Message() << "from (" << col << ", " << row << ")");
        grid->GridSetActiveCell(col, row);
        QApplication::processEvents();
        TypeHere(QStringLiteral("1"));
        Key(Qt::Key_Right);
        TypeHere(QStringLiteral("2"));
        Key(Qt::Key_Down);
        TypeHere(QStringLiteral("3"));
        Key(Qt::Key_Left);
        TypeHere(QStringLiteral("4"));
        Key(Qt::Key_Up);
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(grid->GridGetText(col, row), "1");
        EXPECT_EQ(grid->GridGetText(col + 1, row), "2");
        EXPECT_EQ(grid->GridGetText(col + 1, row + 1), "3");
        EXPECT_EQ(grid->GridGetText(col, row + 1), "4");
        EXPECT_EQ(Active(), std::make_pair(col, row));

        // F2: the arrows move inside the text; the cursor stays
        Key(Qt::Key_F2);
        Key(Qt::Key_Left);
        TypeHere(QStringLiteral("0"));
        Key(Qt::Key_Right);
        TypeHere(QStringLiteral("5"));
        Key(Qt::Key_Up);
        Key(Qt::Key_Down);
        EXPECT_TRUE(grid->IsEditing());
        EXPECT_EQ(Active(), std::make_pair(col, row));
        Key(Qt::Key_Return);
        EXPECT_EQ(grid->GridGetText(col, row), "015");

        // Enter opens the cell the same way
        Key(Qt::Key_Return);
        ASSERT_TRUE(grid->IsEditing());
        Key(Qt::Key_Home);
        Key(Qt::Key_Right);
        TypeHere(QStringLiteral("x"));
        Key(Qt::Key_Return);
        EXPECT_EQ(grid->GridGetText(col, row), "0x15");
        EXPECT_EQ(Active(), std::make_pair(col, row));

        // a double click too
        QTableView* v = grid->ViewForCell(col + 1, row);
        const QPoint at = grid->CellRect(col + 1, row).center();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        ASSERT_TRUE(grid->IsEditing());
        Key(Qt::Key_Home);
        TypeHere(QStringLiteral("-"));
        Key(Qt::Key_Right);
        Key(Qt::Key_Down);
        EXPECT_EQ(Active(), std::make_pair(col + 1, row));
        Key(Qt::Key_Return);
        EXPECT_EQ(grid->GridGetText(col + 1, row), "-2");

        // F2 during an edit begun by typing keeps the arrows inside from then on
        TypeHere(QStringLiteral("6"));
        Key(Qt::Key_F2);
        Key(Qt::Key_Left);
        TypeHere(QStringLiteral("5"));
        Key(Qt::Key_Return);
        EXPECT_EQ(grid->GridGetText(col + 1, row), "56");
        EXPECT_EQ(Active(), std::make_pair(col + 1, row));
    }
    EXPECT_TRUE(pwtest::ForeignEditorWarnings::Caught().isEmpty()) << pwtest::ForeignEditorWarnings::Summary();
}

INSTANTIATE_TEST_SUITE_P(Frozen, GridEditing, ::testing::ValuesIn(kPanes),
                         [](const testing::TestParamInfo<Panes>& info) { return std::string(info.param.name); });
