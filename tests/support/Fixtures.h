// Shared test helpers.
#pragma once

#include <QString>

class QPaintDevice;
namespace pw {
class GridModel;
}

namespace pwtest {

// True when column `col` of the grid is wide enough on `device` for every
// pos-rank a league can make, a position code and three digits ("WR130",
// "DEF999"), inside the cell's padding, and no narrower than 5 characters.
bool ShowsEveryPosRank(const pw::GridModel& grid, int col, const QPaintDevice* device);

// The folder of the real-season player statistics beside the project, or an
// empty text when it is not there (tests then skip).
QString SharedDataDir();

// A fresh, empty program folder for one test (removed by the next call).
QString FreshProgramFolder();

// Fills the player table with 1500 valued players (QB 100, RB 250, WR 300,
// TE 150, PK 60, DEF 40, DL/DB/LB 200 each) on the 32 NFL clubs, with
// points, VBD, position ranks, ADP, auction values and OverallOrder set,
// as after a revaluation. For benchmarks of the draft room.
void BuildValuedTable1500();

}  // namespace pwtest
