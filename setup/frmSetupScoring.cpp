// The Setup window's Scoring page: the 124 rules in five blocks. The cells
// that hold the rules are the scoring store's cell map (mdlInput), so the
// page, its fill and OK's save always agree cell for cell.
#include <algorithm>

#include "core/GridHelpers.h"
#include "core/Scoring.h"
#include "setup/SetupCells.h"
#include "setup/frmSetup.h"
#include "widgets/Grid.h"

using namespace setupcells;

namespace {

bool IsRuleCell(int col, int row)
{
    const auto& cells = mdlInput::ScoringCells();
    return std::any_of(cells.begin(), cells.end(),
                       [&](const mdlInput::ScoringCell& c) { return c.col == col && c.row == row; });
}

void Title(pw::GridModel& m, int col, int row, int span, const char* text, int align)
{
    mdlGrid::SetTitleCell(m, col, row, span, QString::fromLatin1(text), align, kWhite, kBlue, true, true);
}

void Outline(pw::GridModel& m, int col, int row, int col2, int row2)
{
    m.GridSetBorder(col, row, col2, row2, 16, 0, 1);
}

}  // namespace

void frmSetup::InitGridScoring()
{
    pw::GridModel& m = gridScoring->model();
    // The cell map with its row labels, then the page's own look on top.
    mdlInput::LayoutScoringGrid(m);
    m.GridRedraw(false);
    SetupGridStyle(m);
    m.GridColumnCount(10);
    m.GridRowCount(43);
    PlainCells(m, 1, 1, 10, 43);

    Title(m, 2, 2, 1, "QB/RB/WR/TE Scoring:", 0);
    const char* offenceHeads[] = {"QB", "RB", "WR", "TE"};
    for (int i = 0; i < 4; ++i) Title(m, 3 + i, 2, 1, offenceHeads[i], 2);
    const double widths[] = {2, 25, 6, 6, 6, 6, 2, 25, 6, 2};
    for (int c = 1; c <= 10; ++c) m.GridColumnWidth(c, widths[c - 1]);

    // The position columns: an input cell where the position has the rule,
    // grey where it has none.
    auto positionCells = [&](int firstRow, int lastRow) {
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = 3; col <= 6; ++col) {
                if (IsRuleCell(col, row))
                    mdlGrid::SetEditCell(m, col, row, kInput, pw::CellKind::Number, 1, true, 2);
                else
                    mdlGrid::SetLockedCell(m, col, row, kLocked, 0);
            }
    };
    Outline(m, 2, 2, 2, 13);
    Outline(m, 2, 14, 2, 22);
    Outline(m, 2, 23, 2, 31);
    Outline(m, 2, 32, 2, 32);
    positionCells(3, 32);
    Outline(m, 2, 3, 6, 32);

    Title(m, 2, 34, 1, "Defensive Scoring:", 0);
    const char* defenceHeads[] = {"Def/ST", "DL", "LB", "DB"};
    for (int i = 0; i < 4; ++i) Title(m, 3 + i, 34, 1, defenceHeads[i], 2);
    positionCells(35, 42);
    Outline(m, 2, 35, 2, 42);
    Outline(m, 2, 35, 6, 42);

    // The right-hand blocks: points allowed, yards allowed, kicking.
    Title(m, 8, 2, 2, "Defensive - Points Allowed", 0);
    Title(m, 8, 16, 2, "Defensive - Yards Allowed", 0);
    Title(m, 8, 28, 2, "Kicker Scoring", 0);
    for (int row = 3; row <= 38; ++row)
        if (IsRuleCell(9, row)) mdlGrid::SetEditCell(m, 9, row, kInput, pw::CellKind::Number, 1, true, 2);
    Outline(m, 8, 3, 9, 14);
    Outline(m, 8, 17, 9, 26);
    Outline(m, 8, 29, 9, 32);
    Outline(m, 8, 33, 9, 36);
    Outline(m, 8, 37, 9, 38);
    // Labels in full, whatever the font.
    QStringList left, right;
    for (int row = 3; row <= 42; ++row) left << m.GridGetText(2, row);
    for (int row = 3; row <= 38; ++row) right << m.GridGetText(8, row);
    FitColumn(m, 2, left);
    FitColumn(m, 2, {m.GridGetText(2, 2), m.GridGetText(2, 34)}, true);
    FitColumn(m, 8, right);
    FitColumn(m, 8, {m.GridGetText(8, 2), m.GridGetText(8, 16), m.GridGetText(8, 28)}, true, 2);
    m.GridRedraw(true);
}
