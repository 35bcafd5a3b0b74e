/*
 * Paints, sorts, measures and steps through grids by calls on a pw::GridModel. One constant table
 * of position codes gives both the colours and the texts that size the position column, so a code
 * added there reaches both. The painting functions select a cell or block first and then set its
 * properties, which act on that selection, so the order of those calls matters. NavigateGrid
 * recomputes the row being left, takes one direction from the old and new cells and probes cells
 * that way until one accepts the cursor.
 */
#include "core/GridHelpers.h"

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>

#include "widgets/Seams.h"

namespace mdlGrid {

namespace {
// Every position code with its colour.
struct PosEntry {
    const char* pos;
    pw::VbColor color;
};
// Red is the low byte: 0xC0FFFF has blue C0 with green and red both FF, which gives the light
// yellow.
constexpr PosEntry kPosColors[] = {
    {"QB", 0xC0FFFF},  // light yellow
    {"RB", 0xC0FFC0},  // light green
    {"WR", 0xFDE7D7},  // light blue
    {"TE", 0xFFFFC0},  // light cyan
    {"PK", 0xFFC0FF},  // light pink
    {"DEF", 0xC0E0FF}, // light orange
    {"DB", 0xCEDBD0},  // grey green
    {"LB", 0xEBE2E2},  // grey lavender
    {"DL", 0xDDE0E6},  // warm grey
};
}  // namespace

pw::VbColor PosColor(const QString& pos)
{
    for (const PosEntry& e : kPosColors)
        if (pos == QLatin1String(e.pos)) return e.color;
    // SetLockedCell reads this 0 as "leave the colours alone", while ColorGridRow and ColorGridCol
    // hand it to the grid like any other colour.
    return 0;
}

void ColorGridRow(pw::GridModel& grid, const QString& pos, int16_t row)
{
    if (row < 0) return;  // -1 would address every row
    grid.GridSelectBlock(0, row, grid.GridColumnCount(), row);
    grid.GridBlockColorFlag(1);
    grid.GridCellBackColor(PosColor(pos));
}

void SortKeepingActiveRow(pw::GridModel& grid, int keyCol)
{
    const int active = grid.GridActiveRow();
    // With the cursor on the heading row or nowhere, there is no key to follow; the rows are still
    // sorted.
    const QString key = active >= 1 ? grid.GridGetText(keyCol, active) : QString();
    grid.GridSortRows(keyCol, 1);
    // A row added at the end of rows already in order stays where it was.
    if (active < 1 || grid.GridGetText(keyCol, active) == key) return;
    const int rows = grid.GridRowCount();
    // Example: a row added as row 5 with key "Baker" sorts to row 2; row 5 now holds another key,
    // so the search from the top moves the cursor to row 2.
    for (int r = 1; r <= rows; ++r) {
        if (grid.GridGetText(keyCol, r) == key) {
            grid.GridSetActiveCell(grid.GridActiveCol(), r);
            return;
        }
    }
}

double PosRankColumnChars(const pw::GridModel& grid, const QPaintDevice* device)
{
    const QFont font = grid.GridFont();
    const QFontMetricsF fm = device ? QFontMetricsF(font, const_cast<QPaintDevice*>(device)) : QFontMetricsF(font);
    double digit = 0;
    // Digits may differ in width in a proportional font, so three of the widest one cover every
    // three-digit rank.
    for (char d = '0'; d <= '9'; ++d) digit = std::max(digit, fm.horizontalAdvance(QLatin1Char(d)));
    double widest = 0;
    for (const PosEntry& e : kPosColors)
        widest = std::max(widest, fm.horizontalAdvance(QLatin1String(e.pos)) + 3 * digit);
    // In half characters, with a pixel to spare: never narrower than the
    // five characters the column has always had.
    const double dpi = device ? device->logicalDpiX() : fm.fontDpi();
    // Two pixels at 96 dpi, scaled so that the margin keeps its size on a finer device: 4 at 192
    // dpi.
    const double pad = 2.0 * dpi / 96.0;
    const double chars = pw::GridPixelsToChars(widest + 1 + 2 * pad, font, device);
    // Rounds up to the next half: 5.2 becomes 5.5, while 4.3 becomes 4.5 and is then raised to 5.
    return std::max(5.0, std::ceil(chars * 2) / 2);
}

void ColorGridCol(pw::GridModel& grid, const QString& pos, int16_t col)
{
    // Without data rows the block would run backwards, from row 1 to row 0, and take in the
    // heading.
    if (col < 0 || grid.GridRowCount() < 1) return;
    grid.GridSelectBlock(col, 1, col, grid.GridRowCount());
    grid.GridBlockColorFlag(1);
    grid.GridCellBackColor(PosColor(pos));
}

void SetTitleCell(pw::GridModel& grid, int col, int row, int span, const QString& text, int align,
                  pw::VbColor foreColor, pw::VbColor backColor, bool bold, bool border)
{
    // A span of 0 or less still formats the first cell and keeps the outline's right edge from
    // falling left of col.
    span = std::max(span, 1);
    grid.GridSetText(col, row, text);
    grid.GridSpanCells(col, row, span, 1);
    for (int c = col; c < col + span; ++c) {
        grid.GridSelectCell(c, row);
        grid.GridCellForeColor(foreColor);
        grid.GridCellBackColor(backColor);
        grid.GridCellBold(bold);
        grid.GridCellKind(pw::CellKind::Static);
        grid.GridCellAlign(align);
    }
    if (border) grid.GridSetBorder(col, row, col + span - 1, row, 16, 0, 1);
}

void SetCaptionCell(pw::GridModel& grid, int col, int row, int span, const QString& text, int align,
                    bool bold, bool border)
{
    SetTitleCell(grid, col, row, span, text, align, 0x000000, 0xFFFFFF, bold, border);
}

void SetEditCell(pw::GridModel& grid, int col, int row, pw::VbColor backColor, pw::CellKind kind,
                 int align, bool border, int16_t decimals)
{
    grid.GridSelectCell(col, row);
    grid.GridCellForeColor(0x000000);
    grid.GridCellBackColor(backColor);
    grid.GridCellBold(true);
    grid.GridCellLocked(false);
    if (border) grid.GridSetBorder(col, row, col, row, 16, 0, 1);
    // Selected again so that the remaining setters act on this cell, whatever drawing the border
    // did to the selection.
    grid.GridSelectCell(col, row);
    grid.GridCellKind(kind);
    grid.GridCellAlign(align);
    grid.GridCellDecimals(decimals);
}

void SetLockedCell(pw::GridModel& grid, int col, int row, pw::VbColor backColor, int align)
{
    grid.GridSelectCell(col, row);
    if (backColor != 0) {
        grid.GridCellForeColor(0x000000);
        grid.GridCellBackColor(backColor);
    }
    grid.GridCellLocked(true);
    grid.GridCellAlign(align);
}

namespace {

// A cell the cursor may land on: inside the grid (never the heading row or
// the key column) and not locked.
bool canLand(pw::GridModel& grid, int col, int row)
{
    // Tested before the selection, so a cell outside the grid is never selected. The lock can be
    // read only for the selected cell, so each probe moves the grid's selection.
    if (col < 1 || row < 1 || col > grid.GridColumnCount() || row > grid.GridRowCount()) return false;
    grid.GridSelectCell(col, row);
    return !grid.GridCellLocked();
}

}  // namespace

void NavigateGrid(pw::GridModel& grid, int16_t tabIndex, int col, int row, int newCol, int newRow,
                  bool& cancel, bool update)
{
    (void)cancel;
    // Runs before the check for focus leaving the grid, so an edit in the last cell visited is
    // still counted.
    if (update && UpdateFantasyPointsHook) UpdateFantasyPointsHook(grid, tabIndex, row);

    // The focus is leaving the grid: there is no cell to move to.
    if (newCol < 0 || newRow < 0) return;

    enum class Dir { None, Up, Down, Left, Right };
    Dir dir = Dir::None;
    // Rows are compared first, so a diagonal move is vertical: from column 5, row 2 to column 1,
    // row 3 is Down and searches column 1 alone.
    if (newRow < row) dir = Dir::Up;
    else if (newRow > row) dir = Dir::Down;
    else if (newCol < col) dir = Dir::Left;
    else if (newCol > col) dir = Dir::Right;

    int landCol = 0, landRow = 0;
    auto found = [&](int c, int r) {
        if (!canLand(grid, c, r)) return false;
        landCol = c;
        landRow = r;
        return true;
    };
    bool ok = false;
    switch (dir) {
    case Dir::Up:
        for (int r = std::min(newRow, grid.GridRowCount()); r >= 1 && !ok; --r) ok = found(newCol, r);
        break;
    case Dir::Down:
        for (int r = std::max(newRow, 1); r <= grid.GridRowCount() && !ok; ++r) ok = found(newCol, r);
        break;
    case Dir::Left:
        for (int c = std::min(newCol, grid.GridColumnCount()); c >= 1 && !ok; --c) ok = found(c, newRow);
        // The row itself is used up, so the search goes on from the right end of the row above, as
        // in reading backwards. Once ok is set, every loop stops and the first hit stands.
        for (int r = std::min(newRow - 1, grid.GridRowCount()); r >= 1 && !ok; --r)
            for (int c = grid.GridColumnCount(); c >= 1 && !ok; --c) ok = found(c, r);
        break;
    case Dir::Right:
        for (int c = std::max(newCol, 1); c <= grid.GridColumnCount() && !ok; ++c) ok = found(c, newRow);
        for (int r = std::max(newRow + 1, 1); r <= grid.GridRowCount() && !ok; ++r)
            for (int c = 1; c <= grid.GridColumnCount() && !ok; ++c) ok = found(c, r);
        break;
    case Dir::None:
        pw::Msg::Show(QStringLiteral("Didn't Move"));
        break;
    }

    if (ok) grid.GridSetActiveCell(landCol, landRow);
    else grid.GridSetActiveCell(col, row);
}

}  // namespace mdlGrid
