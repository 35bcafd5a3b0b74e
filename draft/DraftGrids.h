// The draft room's grids reached through their windows: each is nullptr
// while its window (or the grid itself) does not exist.
#pragma once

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

}  // namespace pw
