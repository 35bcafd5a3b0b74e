/*
 * Carries players between the pool grids, the team rosters and the Draft Summary. FindPoolPlayer
 * locates a picked player in both his position grid and the Overall grid, the two Fill functions
 * copy his cells out, and TakeFromPool deletes his pool rows. The way back is ReadRosterRow, which
 * copies a roster row, then PutBackInPool, which rebuilds the pool rows from that copy. The grids
 * belong to their windows, and rows are passed as plain numbers that hold only until a grid is
 * changed or sorted.
 */
#include "draft/DraftGrids.h"

#include "base/Numbers.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/GridRows.h"
#include "core/PickLabels.h"
#include "core/PosTable.h"
#include "draft/frmDraftSummary.h"
#include "draft/frmPlayers.h"
#include "teams/frmKeeperList.h"
#include "teams/frmTeams.h"
#include "widgets/GridModel.h"

namespace pw {

GridModel* PoolGrid(int tab)
{
    frmPlayers* p = frmPlayers::instance();
    // The range is tested before the cast, because a negative tab turned into size_t would become
    // a huge index.
    if (!p || tab < 0 || tab >= frmPlayers::kGridCount || !p->gridPlayers[size_t(tab)]) return nullptr;
    return &p->Pool(tab);
}

GridModel* RosterGrid(int Index)
{
    // Only the upper bound is tested here; ExistingRoster rejects a negative Index. With 10 teams,
    // Index 11 gives nullptr here although ExistingRoster may still return that grid.
    return Index < mdlGlobals::Setup.NumTeams ? ExistingRoster(Index) : nullptr;
}

GridModel* ExistingRoster(int Index)
{
    frmTeams* teams = frmTeams::instance();
    if (!teams || Index < 0 || Index >= teams->GridTeamsCount() || !teams->gridTeams(Index)) return nullptr;
    return &teams->Roster(Index);
}

GridModel* SummaryGrid()
{
    frmDraftSummary* ds = frmDraftSummary::instance();
    return (ds && ds->gridDraftSummary) ? &ds->Summary() : nullptr;
}

GridModel* KeeperGrid()
{
    frmKeeperList* k = frmKeeperList::instance();
    return (k && k->gridKeeperList) ? &k->Keepers() : nullptr;
}

namespace {

// The Overall row of the player of position grid `grid`: the first with his
// "Player" and "Team" whose pos-rank names that grid (two players of one
// name and NFL team may stand at different positions), else the first with
// his "Player" and "Team"; 0 when none.
int FindOverallRow(const GridModel& overall, int grid, const QString& player, const QString& team)
{
    using C = frmPlayers::Column;
    int first = 0;
    for (int r = 1; r <= overall.GridRowCount(); ++r) {
        if (overall.GridGetText(C::kColPlayer, r) != player || overall.GridGetText(C::kColTeam, r) != team) continue;
        // The Overall grid's Pos cell holds position and rank together, so Pos2Index is needed to
        // compare it with a grid number.
        if (mdlGlobals::Pos2Index(overall.GridGetText(C::kColPos, r)) == grid) return r;
        if (first == 0) first = r;
    }
    return first;
}

}  // namespace

PoolPlayer FindPoolPlayer(int tab, int row)
{
    using C = frmPlayers::Column;
    PoolPlayer out;
    GridModel* source = PoolGrid(tab);
    // Without the grid the result keeps its defaults: null grids and row 0.
    if (!source) return out;
    out.overall = PoolGrid(frmPlayers::kOverall);
    const QString player = source->GridGetText(C::kColPlayer, row);
    const QString nflTeam = source->GridGetText(C::kColTeam, row);
    if (tab == frmPlayers::kOverall) {
        out.overallRow = row;
        out.posRank = source->GridGetText(C::kColPos, row);
        const int p = mdlGlobals::Pos2Index(out.posRank);
        // Leaving out kOverall keeps this search within the position grids. If no grid lists him,
        // posGrid stays nullptr and posRank keeps the Overall grid's text.
        if (GridModel* g = (p >= 0 && p < frmPlayers::kOverall) ? PoolGrid(p) : nullptr) {
            if (const int found = mdlGrid::FindPlayerRow(*g, C::kColPlayer, C::kColTeam, player, nflTeam)) {
                out.posGrid = g;
                out.posRow = found;
                out.posRank = g->GridGetText(C::kColPos, found) + g->GridGetText(C::kColRank, found);
            }
        }
    } else {
        out.posGrid = source;
        out.posRow = row;
        // A position grid keeps position and rank in separate columns, so "RB" and "12" are joined
        // to "RB12", the form the Overall grid stores in one cell.
        out.posRank = source->GridGetText(C::kColPos, row) + source->GridGetText(C::kColRank, row);
        if (out.overall) out.overallRow = FindOverallRow(*out.overall, tab, player, nflTeam);
    }
    return out;
}

// Use p before any other change to the pool grids, since its row numbers go stale once a row is
// deleted or the grid is sorted.
void TakeFromPool(const PoolPlayer& p, GridModel& roster, int rosterRow)
{
    if (p.posGrid) mdlGrid::DeleteRow(*p.posGrid, p.posRow);
    if (p.overall && p.overallRow > 0) {
        // The rank has to be copied before its row is deleted. PutBackInPool later reads it from
        // the roster to give the player his old place in the Overall grid.
        mdlGrid::CopyCell(*p.overall, frmPlayers::kColRank, p.overallRow, roster, frmTeams::kColOverall, rosterRow);
        mdlGrid::DeleteRow(*p.overall, p.overallRow);
    }
}

// Reads row r of source, so it must run before TakeFromPool deletes that row. It leaves the
// roster's "Overall" cell alone, which TakeFromPool fills.
void FillRosterRow(GridModel& roster, int tr, const GridModel& source, int r, const QString& label,
                   const QString& posRank, double paid)
{
    using C = frmPlayers::Column;
    using T = frmTeams::Column;
    mdlGrid::CopyCell(source, C::kColId, r, roster, T::kColId, tr);
    roster.GridSetText(T::kColPick, tr, label);
    roster.GridSetText(T::kColPos, tr, posRank);
    mdlGrid::ColorGridRow(roster, frmMain::PosRank2Pos(posRank), int16_t(tr));
    mdlGrid::CopyCell(source, C::kColPlayer, r, roster, T::kColPlayer, tr);
    mdlGrid::CopyCell(source, C::kColTeam, r, roster, T::kColTeam, tr);
    mdlGrid::CopyCell(source, C::kColPoints, r, roster, T::kColPoints, tr);
    mdlGrid::CopyCell(source, C::kColVBD, r, roster, T::kColVBD, tr);
    mdlGrid::CopyCell(source, C::kColADP, r, roster, T::kColADP, tr);
    mdlGrid::CopyCell(source, C::kColAuction, r, roster, T::kColAuction, tr);
    roster.GridSetText(T::kColAmtPaid, tr, paid);
    roster.GridSetText(T::kColPosIndex, tr, double(frmMain::SortPos2Index(posRank)));
    roster.GridSetText(T::kColPosRank, tr, double(frmMain::Pos2Rank(posRank)));
}

void FillSummaryRow(GridModel& summary, int dr, const GridModel& source, int r, const QString& label,
                    const QString& posRank, double paid, int Index, const QString& status)
{
    using C = frmPlayers::Column;
    using D = frmDraftSummary::Column;
    summary.GridSetText(D::kColPick, dr, label);
    summary.GridSetText(D::kColPos, dr, posRank);
    mdlGrid::ColorGridRow(summary, frmMain::PosRank2Pos(posRank), int16_t(dr));
    mdlGrid::CopyCell(source, C::kColPlayer, r, summary, D::kColPlayer, dr);
    mdlGrid::CopyCell(source, C::kColTeam, r, summary, D::kColTeam, dr);
    summary.GridSetText(D::kColAmtPaid, dr, paid);
    // Index must be a valid position in TeamNames; it is used here without a range test.
    summary.GridSetText(D::kColSelectedBy, dr, mdlGlobals::Setup.TeamNames[size_t(Index)]);
    summary.GridSetText(D::kColTeamIndex, dr, double(Index));
    summary.GridSetText(D::kColStatus, dr, status);
    summary.GridSetActiveCell(D::kColPick, dr);
}

RosterRow ReadRosterRow(const GridModel& g, int row)
{
    RosterRow out;
    // The bound is inclusive: columns run from 0 to kColumnCount, which is why RosterRow has
    // kColumnCount + 1 cells.
    for (int c = 0; c <= frmTeams::kColumnCount; ++c) {
        out[size_t(c)].number = g.CellHasNumber(c, row);
        if (out[size_t(c)].number) out[size_t(c)].value = g.GridGetNumber(c, row);
        else out[size_t(c)].text = g.GridGetText(c, row);
    }
    return out;
}

QString CellText(const RosterCell& cell) { return cell.number ? FormatDouble(cell.value) : cell.text; }

void WriteCell(GridModel& g, int col, int row, const RosterCell& cell)
{
    if (cell.number) g.GridSetText(col, row, cell.value);
    else g.GridSetText(col, row, cell.text);
}

// Works on a copy of the row, so the roster row itself may already be gone when this is called.
void PutBackInPool(const RosterRow& roster)
{
    using C = frmPlayers::Column;
    using T = frmTeams::Column;
    const QString posRank = CellText(roster[T::kColPos]);
    const QString position = frmMain::PosRank2Pos(posRank);
    const int rank = frmMain::Pos2Rank(posRank);
    // The cell may hold a number or text, so it goes through CellText first and is then parsed,
    // rounded and clamped to 16 bits.
    const int overallRank = ClampInt16(RoundHalfEven(LeadingNumber(CellText(roster[T::kColOverall]))));
    auto putBack = [&](int grid, double rankValue, const QString& posText) {
        GridModel* g = PoolGrid(grid);
        // A missing grid skips only its own row; the other grid still gets the player.
        if (!g) return;
        const int pr = mdlGrid::AppendRow(*g);
        WriteCell(*g, C::kColId, pr, roster[T::kColId]);
        g->GridSetText(C::kColRank, pr, rankValue);
        g->GridSetText(C::kColPos, pr, posText);
        // One offset c serves both grids, so the six columns from kColPlayer on must stand in the
        // same order in both Column enums. Reordering one of them would put values under the wrong
        // headings.
        for (int c = 0; c < 6; ++c) WriteCell(*g, C::kColPlayer + c, pr, roster[size_t(T::kColPlayer + c)]);
        mdlGrid::ColorGridRow(*g, position, int16_t(pr));
        // Sorting comes last because it can move the new row, after which pr may point to another
        // player.
        g->GridSortRows(C::kColRank, 1);
    };
    const int p = mdlGlobals::Pos2Index(posRank);
    // The range test comes first, as p indexes PosTable.
    if (p < 0 || p >= frmPlayers::kOverall || !mdlGlobals::PosTable[size_t(p)].Active) return;
    // For "RB12" with overall rank 30, the position grid gets rank 12 and "RB", while the Overall
    // grid gets rank 30 and "RB12". FindPoolPlayer relies on this difference.
    if (rank > 0) putBack(p, rank, position);
    if (overallRank > 0) putBack(frmPlayers::kOverall, overallRank, posRank);
}

}  // namespace pw
