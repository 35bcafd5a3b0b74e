/*
 * Checks the grid helpers: colours by position, the formatting of title, edit and locked cells,
 * and the cursor rule that skips locked cells. The formatting tests also look at neighbouring
 * cells, since a helper must not touch more than its target. The navigation tests share one small
 * grid with a fixed lock pattern and call NavigateGrid as if the user were leaving a cell. Locks
 * and direct formatting go through the grid's selected cell, so a cell is selected before it is
 * set.
 */
#include <gtest/gtest.h>
#include <vector>

#include "core/GridHelpers.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"

using namespace mdlGrid;
using pw::CellKind;
using pw::GridModel;

namespace {

constexpr pw::VbColor kWhite = 0xFFFFFF;

// The counts leave out column 0 and row 0, the heading, so a grid of 12 columns has cells 0 to 12.
void makeGrid(GridModel& g, int cols, int rows)
{
    g.GridColumnCount(cols);
    g.GridRowCount(rows);
}

TEST(GridHelpers, PosColorTable)
{
    // The code must match exactly, without trimming or ignoring case. Anything else gives 0, which
    // as a colour is black.
    struct Case { const char* pos; pw::VbColor color; } cases[] = {
        {"QB", 0xC0FFFF}, {"RB", 0xC0FFC0}, {"WR", 0xFDE7D7}, {"TE", 0xFFFFC0}, {"PK", 0xFFC0FF},
        {"DEF", 0xC0E0FF}, {"DB", 0xCEDBD0}, {"LB", 0xEBE2E2}, {"DL", 0xDDE0E6},
        {"WR+TE", 0}, {"Overall", 0}, {"", 0}, {"qb", 0}, {"QB ", 0}, {" RB", 0}, {"DE", 0}, {"RB12", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(PosColor(c.pos), c.color) << '"' << c.pos << '"';
}

TEST(GridHelpers, RowAndColumnColouringCoverTheirCellsOnly)
{
    GridModel g;
    makeGrid(g, 12, 3);
    ColorGridRow(g, "RB", 2);
    for (int c = 0; c <= 12; ++c) EXPECT_EQ(g.Format(c, 2).backColor, 0xC0FFC0u) << c;
    for (int r : {0, 1, 3})
        for (int c = 0; c <= 12; ++c) EXPECT_EQ(g.Format(c, r).backColor, kWhite) << c << "," << r;

    ColorGridCol(g, "QB", 4);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(g.Format(4, r).backColor, 0xC0FFFFu) << r;
    EXPECT_EQ(g.Format(4, 0).backColor, kWhite);  // the heading row stays
    EXPECT_EQ(g.Format(5, 1).backColor, kWhite);

    ColorGridRow(g, "Overall", 1);  // no position: black
    EXPECT_EQ(g.Format(7, 1).backColor, 0u);

    GridModel empty;
    makeGrid(empty, 3, 0);
    ColorGridCol(empty, "QB", 2);  // no rows: nothing, not the heading
    EXPECT_EQ(empty.Format(2, 0).backColor, kWhite);
}

TEST(GridHelpers, TitleCellFormatsAndOutlinesExactlyItsSpan)
{
    GridModel g;
    makeGrid(g, 6, 2);
    SetTitleCell(g, 2, 1, 3, "Quarterbacks", 2, 0x0000FF, 0xC0FFFF, true, true);
    EXPECT_EQ(g.GridGetText(2, 1), "Quarterbacks");
    // ASSERT stops the test here, because the next lines read through the pointer.
    ASSERT_NE(g.SpanAt(3, 1), nullptr);
    EXPECT_EQ(g.SpanAt(3, 1)->col, 2);
    EXPECT_EQ(g.SpanAt(3, 1)->cols, 3);
    for (int c = 2; c <= 4; ++c) {
        const pw::CellFormat& f = g.Format(c, 1);
        EXPECT_EQ(f.foreColor, 0x0000FFu) << c;
        EXPECT_EQ(f.backColor, 0xC0FFFFu) << c;
        EXPECT_TRUE(f.bold) << c;
        EXPECT_EQ(f.kind, CellKind::Static) << c;
        EXPECT_EQ(f.EffectiveAlign(), 2) << c;
        EXPECT_TRUE(f.borders & pw::BorderTop) << c;
        EXPECT_TRUE(f.borders & pw::BorderBottom) << c;
    }
    // Only the ends of the span get side borders, so the title reads as one box from column 2 to
    // 4.
    EXPECT_EQ(g.Format(2, 1).borders & (pw::BorderLeft | pw::BorderRight), pw::BorderLeft);
    EXPECT_EQ(g.Format(3, 1).borders & (pw::BorderLeft | pw::BorderRight), 0);
    EXPECT_EQ(g.Format(4, 1).borders & (pw::BorderLeft | pw::BorderRight), pw::BorderRight);
    for (int c : {1, 5}) EXPECT_EQ(g.Format(c, 1), g.Format(c, 2)) << c;  // untouched

    SetCaptionCell(g, 1, 2, 1, "Rules", 0, false, false);
    EXPECT_EQ(g.GridGetText(1, 2), "Rules");
    EXPECT_EQ(g.Format(1, 2).foreColor, 0u);
    EXPECT_EQ(g.Format(1, 2).backColor, kWhite);
    EXPECT_EQ(g.Format(1, 2).kind, CellKind::Static);
    EXPECT_EQ(g.Format(1, 2).borders, 0);
    EXPECT_EQ(g.Format(2, 2).kind, CellKind::Text);  // span 1: one cell
}

TEST(GridHelpers, EditAndLockedCells)
{
    GridModel g;
    makeGrid(g, 3, 3);
    g.GridSelectCell(1, 1);
    // The cell starts locked and green so that the checks prove SetEditCell resets both.
    g.GridCellLocked(true);
    g.GridCellForeColor(0x00FF00);
    SetEditCell(g, 1, 1, 0xC0FFC0, CellKind::Number, 1, true, 2);
    const pw::CellFormat& e = g.Format(1, 1);
    EXPECT_FALSE(e.locked);
    EXPECT_TRUE(e.bold);
    EXPECT_EQ(e.foreColor, 0u);
    EXPECT_EQ(e.backColor, 0xC0FFC0u);
    EXPECT_EQ(e.kind, CellKind::Number);
    EXPECT_EQ(e.EffectiveAlign(), 1);
    EXPECT_EQ(e.decimals, 2);
    EXPECT_EQ(e.borders, pw::BorderLeft | pw::BorderTop | pw::BorderRight | pw::BorderBottom);

    // Background 0 leaves both colours; the lock and the alignment still apply.
    g.GridSelectCell(2, 2);
    g.GridCellForeColor(0x123456);
    g.GridCellBackColor(0xABCDEF);
    SetLockedCell(g, 2, 2, 0, 2);
    EXPECT_TRUE(g.Format(2, 2).locked);
    EXPECT_EQ(g.Format(2, 2).EffectiveAlign(), 2);
    EXPECT_EQ(g.Format(2, 2).foreColor, 0x123456u);
    EXPECT_EQ(g.Format(2, 2).backColor, 0xABCDEFu);

    SetLockedCell(g, 3, 3, 0xC0C0C0, 0);
    EXPECT_TRUE(g.Format(3, 3).locked);
    EXPECT_EQ(g.Format(3, 3).foreColor, 0u);
    EXPECT_EQ(g.Format(3, 3).backColor, 0xC0C0C0u);
}

// A 4 x 4 grid; X marks a locked cell:
//        1 2 3 4
//   1    . X . X
//   2    X X . .
//   3    . X X X
//   4    X X . X
class NavigateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeGrid(g_, 4, 4);
        // Each string is a row and each character a column; both counts start at 1 in the grid,
        // hence the - 1.
        const char* rows[] = {".X.X", "XX..", ".XXX", "XX.X"};
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c) {
                g_.GridSelectCell(c, r);
                g_.GridCellLocked(rows[r - 1][c - 1] == 'X');
            }
        pw::Msg::ClearShown();
        // UpdateFantasyPointsHook is global, and a test's lambda refers to that test's local
        // variables, so it is dropped before and after each test.
        UpdateFantasyPointsHook = nullptr;
    }
    void TearDown() override { UpdateFantasyPointsHook = nullptr; }

    // Leaves (col, row) for (newCol, newRow); gives where the cursor landed.
    std::pair<int, int> leave(int col, int row, int newCol, int newRow, bool update = false, int16_t tab = 0)
    {
        // The cursor starts on the cell being left, so a refused move shows as the old position.
        g_.GridSetActiveCell(col, row);
        bool cancel = false;
        NavigateGrid(g_, tab, col, row, newCol, newRow, cancel, update);
        return {g_.GridActiveCol(), g_.GridActiveRow()};
    }

    GridModel g_;
};

TEST_F(NavigateTest, LandsOnTheFirstUnlockedCellInTheDirectionOfTravel)
{
    // Up and down stay in their column and stop at the grid's edge, while left and right continue
    // into the neighbouring rows. Right from (1,3) meets X in columns 2 to 4, then in columns 1
    // and 2 of row 4, and lands on (3,4). With nothing open ahead the cursor stays where it was.
    struct Case { const char* what; int col, row, newCol, newRow, landCol, landRow; } cases[] = {
        {"down over a locked cell", 1, 1, 1, 2, 1, 3},
        {"down, nothing unlocked below", 4, 2, 4, 3, 4, 2},
        {"down past the last row", 1, 3, 1, 9, 1, 3},
        {"up over a locked cell", 3, 4, 3, 3, 3, 2},
        {"up to the first row", 1, 3, 1, 2, 1, 1},
        {"up, nothing unlocked above", 4, 2, 4, 1, 4, 2},
        {"up into the heading row", 1, 1, 1, 0, 1, 1},
        {"left onto an unlocked cell", 4, 2, 3, 2, 3, 2},
        {"left wraps to the end of an earlier row", 3, 2, 2, 2, 3, 1},
        {"left from column 1, never column 0", 1, 3, 0, 3, 4, 2},
        {"left from the first cell", 1, 1, 0, 1, 1, 1},
        {"right over locked cells to a later row", 1, 3, 2, 3, 3, 4},
        {"right from the last column, never column 0", 4, 2, 5, 2, 1, 3},
        {"right from the last unlocked cell", 3, 4, 4, 4, 3, 4},
        {"right onto a later column", 1, 1, 2, 1, 3, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leave(c.col, c.row, c.newCol, c.newRow), std::make_pair(c.landCol, c.landRow)) << c.what;
    }
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
}

TEST_F(NavigateTest, LockChangesAreSeenAtOnce)
{
    EXPECT_EQ(leave(1, 1, 1, 2), std::make_pair(1, 3));
    g_.GridSelectCell(1, 3);
    g_.GridCellLocked(true);
    // Cell (1,3) is now locked and (1,4) always was, so only the new row offers a landing place. A
    // cached lock pattern or row count would miss it.
    g_.GridRowCount(5);  // a row added below, unlocked
    EXPECT_EQ(leave(1, 1, 1, 2), std::make_pair(1, 5));
}

TEST_F(NavigateTest, SameCellSaysDidntMoveOnceAndStays)
{
    EXPECT_EQ(leave(3, 2, 3, 2), std::make_pair(3, 2));
    EXPECT_EQ(pw::Msg::Shown(), QStringList{"Didn't Move"});
}

TEST_F(NavigateTest, FocusLeavingTheGridMovesNothing)
{
    // A row of -1 means the focus has left the grid, even when the column is still valid, and no
    // message may appear.
    EXPECT_EQ(leave(3, 2, -1, -1), std::make_pair(3, 2));
    EXPECT_EQ(leave(3, 2, 3, -1), std::make_pair(3, 2));
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
}

TEST_F(NavigateTest, UpdateFlagRecomputesTheRowBeingLeftFirst)
{
    struct Call { int16_t tab; int32_t row; int activeRow; };
    std::vector<Call> calls;
    UpdateFantasyPointsHook = [&](GridModel& grid, int16_t tab, int32_t row) {
        EXPECT_EQ(&grid, &g_);
        // Noting the active row at the time of the call shows whether the update ran before the
        // cursor moved.
        calls.push_back({tab, row, grid.GridActiveRow()});
    };
    // The row is the one being left, not the target, and the tab number is passed through
    // unchanged.
    EXPECT_EQ(leave(3, 2, 3, 2, true, 5), std::make_pair(3, 2));  // even without a move
    EXPECT_EQ(leave(1, 1, 1, 2, true, 7), std::make_pair(1, 3));
    EXPECT_EQ(leave(1, 3, 1, 2, false), std::make_pair(1, 1));
    // The third move had the flag off and must add no call; the entries are indexed below, so a
    // wrong count ends the test.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].tab, 5);
    EXPECT_EQ(calls[0].row, 2);
    EXPECT_EQ(calls[1].tab, 7);
    EXPECT_EQ(calls[1].row, 1);
    EXPECT_EQ(calls[1].activeRow, 1);  // before the cursor moved
}

}  // namespace
