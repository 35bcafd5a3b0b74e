// Cell helpers shared by the windows: the background colour of each player
// position, painting a grid row or column in it, the formatters of the Setup
// pages and the printed cheat sheets, and the leave-cell navigation of the
// Setup grids, which steps over locked cells.
#pragma once

#include <cstdint>
#include <functional>
#include <QString>

#include "base/Platform.h"
#include "widgets/GridModel.h"

class QPaintDevice;

namespace mdlGrid {

// The background colour (&H00BBGGRR) of a position code, compared exactly
// ("QB", "RB", "WR", "TE", "PK", "DEF", "DB", "LB", "DL"); 0 for any other
// text ("WR+TE", "Overall", "qb", "QB ").
pw::VbColor PosColor(const QString& pos);

// Paints columns 0..GridColumnCount of the row in the position's colour.
void ColorGridRow(pw::GridModel& grid, const QString& pos, int16_t row);
// Paints rows 1..GridRowCount of the column (never the heading row).
void ColorGridCol(pw::GridModel& grid, const QString& pos, int16_t col);

// Sorts rows 1..GridRowCount by the text of keyCol (ascending) and keeps the
// active row on the row whose key it held before (the first such row), so
// that a row just added and made active stays the active one where the sort
// puts it. The active column stays.
void SortKeepingActiveRow(pw::GridModel& grid, int keyCol);

// The width (characters of the grid's font on `device`) of a "Pos" column
// that shows every pos-rank text a league can make whole: any position code
// followed by a rank of up to three digits (a hand-added player's 999).
double PosRankColumnChars(const pw::GridModel& grid, const QPaintDevice* device);

// A static heading spanning `span` columns from col: text, colours, bold and
// alignment on each covered cell, and an outline round them when `border`.
void SetTitleCell(pw::GridModel& grid, int col, int row, int span, const QString& text, int align,
                  pw::VbColor foreColor, pw::VbColor backColor, bool bold, bool border);
// The same in black on white.
void SetCaptionCell(pw::GridModel& grid, int col, int row, int span, const QString& text, int align,
                    bool bold, bool border);
// An input cell: black bold text on the colour, unlocked, of the given kind,
// alignment and decimals, outlined when `border`.
void SetEditCell(pw::GridModel& grid, int col, int row, pw::VbColor backColor, pw::CellKind kind,
                 int align, bool border, int16_t decimals);
// A locked cell with the alignment; a background other than 0 also sets
// black text on it (0 leaves both colours alone).
void SetLockedCell(pw::GridModel& grid, int col, int row, pw::VbColor backColor, int align);

// The Setup window's recomputation of a player's points for a row of one of
// its projection grids (grid, projection tab, row). Set by the Setup window;
// while it is empty nothing is recomputed.
inline std::function<void(pw::GridModel& grid, int16_t tabIndex, int32_t row)> UpdateFantasyPointsHook;

// Leave-cell handler of the Setup grids: (col, row) is the cell being left,
// (newCol, newRow) the cell the grid is moving to. With `update` set, the row
// being left is first recomputed through UpdateFantasyPointsHook. The cursor
// then lands on the first unlocked cell in the direction of travel (up and
// down stay in the new column; left and right continue on earlier or later
// rows), or goes back to the cell being left when there is none. A move to
// the same cell shows "Didn't Move". A new cell with a negative column or row
// (the focus leaving the grid) moves nothing. `cancel` is not used.
void NavigateGrid(pw::GridModel& grid, int16_t tabIndex, int col, int row, int newCol, int newRow,
                  bool& cancel, bool update);

}  // namespace mdlGrid
