// The draft room's grids reached through their windows: each is nullptr
// while its window (or the grid itself) does not exist.
#pragma once

#include <array>
#include <QString>

#include "teams/frmTeams.h"

namespace pw {

class GridModel;

// The Player Pool grid of tab `tab` (0..frmPlayers::kGridCount - 1).
GridModel* PoolGrid(int tab);
// The roster of team Index when the team belongs to the league and has one.
GridModel* RosterGrid(int Index);
// The roster grid of team Index whenever it exists, also for a team the
// league no longer has (its grid stays after the team count falls): picks
// are taken back from where they are, so that a smaller league loses none.
GridModel* ExistingRoster(int Index);
// The Draft Summary.
GridModel* SummaryGrid();
// The Keeper List.
GridModel* KeeperGrid();

// The rows a player of the Player Pool stands in: his position grid's and
// the Overall grid's (the first row with his "Player" and "Team" where he
// was not the one picked: two players may share a name).
struct PoolPlayer {
    QString posRank;               // his pos-rank as his position grid gives it
    GridModel* posGrid = nullptr;  // nullptr: no position grid lists him
    int posRow = 0;
    GridModel* overall = nullptr;  // the Overall grid, when it exists
    int overallRow = 0;            // 0: the Overall grid does not list him
};
// The player of row `row` of the pool grid of tab `tab`.
PoolPlayer FindPoolPlayer(int tab, int row);
// The player leaves his position grid and the Overall grid; his overall rank
// goes to the "Overall" cell of row `rosterRow` of the roster.
void TakeFromPool(const PoolPlayer& p, GridModel& roster, int rosterRow);

// Fills row `tr` of a roster with the player of pool row `r` of `source`,
// taken at the pick `label` for `paid`: his cells, coloured by position.
void FillRosterRow(GridModel& roster, int tr, const GridModel& source, int r, const QString& label,
                   const QString& posRank, double paid);
// Fills row `dr` of the Draft Summary with that pick, made by team Index
// (from 0), with the status text ("Keeper", or empty for a pick), and makes
// it the active row.
void FillSummaryRow(GridModel& summary, int dr, const GridModel& source, int r, const QString& label,
                    const QString& posRank, double paid, int Index, const QString& status);

// One roster row as it stands: every cell, numbers kept as numbers.
struct RosterCell {
    bool number = false;
    double value = 0;
    QString text;
};
using RosterRow = std::array<RosterCell, frmTeams::kColumnCount + 1>;

RosterRow ReadRosterRow(const GridModel& g, int row);
// A cell's text as the grid shows it.
QString CellText(const RosterCell& cell);
void WriteCell(GridModel& g, int col, int row, const RosterCell& cell);

// Puts a player who leaves a roster back into the Player Pool: a row in his
// position grid (when his pos-rank has a rank) and one in the Overall grid
// (when he had an overall rank), each grid kept in rank order. A player of a
// position the league does not use goes nowhere: the pool lists him again
// when the position is used again.
void PutBackInPool(const RosterRow& roster);

}  // namespace pw
