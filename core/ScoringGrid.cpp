// The scoring rules on the Setup window's scoring grid: the cell map, the
// block readers and writers, and a plain layout of the 124 input cells.
#include <QList>

#include "base/Platform.h"
#include "core/Scoring.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"

namespace mdlInput {

namespace {

// First value number (field order) of each block of the cell map.
constexpr int kQBPass = 0, kQBRush = 11, kQBFum = 20, kRBRush = 21, kRBRec = 30, kRBFum = 39,
              kWRRush = 40, kWRRec = 49, kWRFum = 58, kTERec = 59, kTEFum = 68, kDEF = 69,
              kDL = 74, kLB = 80, kDB = 86, kPoints = 92, kYards = 104, kFGMade = 114,
              kFGMiss = 118, kEPMade = 122, kEPMiss = 123;

// Lists the input cells block by block. The block sizes must add up to 124: 21 for QB, 19 each for
// RB and WR, 10 for TE, 5 for the team defence, 18 for the individual defenders, 22 for the
// allowed bands and 10 for kicking. The positions repeat those used by UpdateGridScoring and
// SaveScoring, so moving a block means changing all three.
std::array<ScoringCell, kScoringFields> buildCells()
{
    std::array<ScoringCell, kScoringFields> cells{};
    int n = 0;
    // Maps a block without gaps: rows and value numbers rise together. The RB rushing call with
    // column 4, row 14 and first value 21 covers rows 14 to 22 and values 21 to 29.
    auto run = [&](int col, int row, int first, int count) {
        for (int i = 0; i < count; ++i) cells[n++] = {col, row + i, first + i};
    };
    // Maps a block whose rows have gaps: the value numbers stay consecutive while the rows come
    // from the list.
    auto rows = [&](int col, int first, std::initializer_list<int> rowList) {
        int i = 0;
        for (int row : rowList) cells[n++] = {col, row, first + i++};
    };
    run(3, 3, kQBPass, 11);
    run(3, 14, kQBRush, 9);
    run(3, 32, kQBFum, 1);
    run(4, 14, kRBRush, 9);
    run(4, 23, kRBRec, 9);
    run(4, 32, kRBFum, 1);
    run(5, 14, kWRRush, 9);
    run(5, 23, kWRRec, 9);
    run(5, 32, kWRFum, 1);
    run(6, 23, kTERec, 9);
    run(6, 32, kTEFum, 1);
    // These rows are the offsets +2, +3, +5, +6 and +7 of GetTeamDefenseRules counted from row 35.
    // Value 71, DEFInt, therefore sits at row 40, and row 39, passes deflected, has no team
    // defence cell.
    rows(3, kDEF, {37, 38, 40, 41, 42});
    // Row 38 is left out here and in the next two lines because it holds safeties, which the
    // individual positions have no rule for. DLPassDef, value 77, thus lands on row 39.
    rows(4, kDL, {35, 36, 37, 39, 40, 41});
    rows(5, kLB, {35, 36, 37, 39, 40, 41});
    rows(6, kDB, {35, 36, 37, 39, 40, 41});
    run(9, 3, kPoints, 12);
    run(9, 17, kYards, 10);
    // Kicking: each field-goal band made, then missed; then the extra points.
    for (int k = 0; k < 4; ++k) {
        // Made and missed alternate, so here the position in the list departs from the value
        // number: the entry at position 115 carries index 118. Code that walks the map must use
        // the index member and not its own loop counter.
        cells[n++] = {9, 29 + k, kFGMade + k};
        cells[n++] = {9, 33 + k, kFGMiss + k};
    }
    cells[n++] = {9, 37, kEPMade};
    cells[n++] = {9, 38, kEPMiss};
    // The writes above have no bounds check of their own. This catches a wrong block size in debug
    // builds only, and only after the array has been filled.
    Q_ASSERT(n == kScoringFields);
    return cells;
}

// Reads one cell; false (and *badRow) when it holds no number.
bool readCell(const pw::GridModel& grid, int col, int row, float& dest, int* badRow)
{
    // An empty cell has no digits and so fails like any other text without a number; it is not
    // taken as 0.
    const std::optional<float> v = CellTextToSingle(grid.GridGetText(col, row));
    if (!v) {
        if (badRow) *badRow = row;
        return false;
    }
    // Reached only after a successful conversion, so a failing cell leaves the caller's field as
    // it was.
    dest = *v;
    return true;
}

// The length comes from the array type, so a band array cannot be read with the wrong count. On
// failure at element i the elements before it have already been overwritten, which is why
// SaveScoring reads into a working copy.
template <std::size_t N>
bool readRun(const pw::GridModel& grid, int col, int row, float (&dest)[N], int* badRow)
{
    for (std::size_t i = 0; i < N; ++i)
        if (!readCell(grid, col, row + int(i), dest[i], badRow)) return false;
    return true;
}

// Widening a float to double is exact, so the grid receives the stored value itself: a rule of
// 0.1f arrives as about 0.1000000015, and rounding for display is left to the cell's decimals.
void put(pw::GridModel& grid, int col, int row, float v)
{
    grid.GridSetText(col, row, double(v));
}

template <std::size_t N>
void putRun(pw::GridModel& grid, int col, int row, const float (&src)[N])
{
    for (std::size_t i = 0; i < N; ++i) put(grid, col, row + int(i), src[i]);
}

// Row labels of the grid: column 2 (left blocks) and column 8 (right blocks).
struct Label {
    int col;
    int row;
    // Points to a string literal, which lives as long as the program; LayoutScoringGrid converts
    // it to a QString.
    const char* text;
};
// The rows must stay in step with buildCells: a label describes its whole row, shared by the
// position columns 3 to 6 on the left and belonging to column 9 on the right. SaveScoring also
// reads these texts back from the grid to name a bad cell, so a label on the wrong row would
// misdirect the user.
constexpr Label kLabels[] = {
    {2, 3, "Pts per Pass Attempt"},
    {2, 4, "Pts per Pass Completion"},
    {2, 5, "Pts per Passing Yard"},
    {2, 6, "Pts per Int"},
    {2, 7, "Pts per Passing TD (0-9 yards)"},
    {2, 8, "Pts per Passing TD (10-19 yards)"},
    {2, 9, "Pts per Passing TD (20-29 yards)"},
    {2, 10, "Pts per Passing TD (30-39 yards)"},
    {2, 11, "Pts per Passing TD (40-49 yards)"},
    {2, 12, "Pts per Passing TD (50+ yards)"},
    {2, 13, "Bonus for 300 yard passing game"},
    {2, 14, "Pts per Rushing Attempt"},
    {2, 15, "Pts per Rushing Yard"},
    {2, 16, "Pts per Rushing TD (0-9 yards)"},
    {2, 17, "Pts per Rushing TD (10-19 yards)"},
    {2, 18, "Pts per Rushing TD (20-29 yards)"},
    {2, 19, "Pts per Rushing TD (30-39 yards)"},
    {2, 20, "Pts per Rushing TD (40-49 yards)"},
    {2, 21, "Pts per Rushing TD (50+ yards)"},
    {2, 22, "Bonus for 100 yard rushing game"},
    {2, 23, "Pts per Reception"},
    {2, 24, "Pts per Receiving Yard"},
    {2, 25, "Pts per Receiving TD (0-9 yards)"},
    {2, 26, "Pts per Receiving TD (10-19 yards)"},
    {2, 27, "Pts per Receiving TD (20-29 yards)"},
    {2, 28, "Pts per Receiving TD (30-39 yards)"},
    {2, 29, "Pts per Receiving TD (40-49 yards)"},
    {2, 30, "Pts per Receiving TD (50+ yards)"},
    {2, 31, "Bonus for 100 yard receiving game "},
    {2, 32, "Pts per Fumbles Lost"},
    {2, 35, "Pts per Tackle"},
    {2, 36, "Pts per Assist"},
    {2, 37, "Pts per Sack"},
    {2, 38, "Pts per Safety"},
    {2, 39, "Pts per Pass Deflected"},
    {2, 40, "Pts per Interception"},
    {2, 41, "Pts per Fumble Recovery"},
    {2, 42, "Pts per Touchdowns"},
    {8, 3, "0 points allowed"},
    {8, 4, "2-5"},
    {8, 5, "6-10"},
    {8, 6, "11-15"},
    {8, 7, "16-20"},
    {8, 8, "21-25"},
    {8, 9, "26-30"},
    {8, 10, "31-35"},
    {8, 11, "36-40"},
    {8, 12, "41-45"},
    {8, 13, "46-50"},
    {8, 14, "50+"},
    {8, 17, "less than 100 yards"},
    {8, 18, "101-150"},
    {8, 19, "151-200"},
    {8, 20, "201-250"},
    {8, 21, "251-300"},
    {8, 22, "301-350"},
    {8, 23, "351-400"},
    {8, 24, "401-450"},
    {8, 25, "451-500"},
    {8, 26, "501+"},
    {8, 29, "Field Goals Made (1-29 yards)"},
    {8, 30, "Field Goals Made (30-39 yards)"},
    {8, 31, "Field Goals Made (40-49 yards)"},
    {8, 32, "Field Goals Made (50+ yards)"},
    {8, 33, "Field Goals Missed (1-29 yards)"},
    {8, 34, "Field Goals Missed (30-39 yards)"},
    {8, 35, "Field Goals Missed (40-49 yards)"},
    {8, 36, "Field Goals Missed (50+ yards)"},
    {8, 37, "Extra Point Made"},
    {8, 38, "Extra Point Missed"},
};

// The headings use rows 2, 16, 28 and 34 in columns where neither a label nor an input cell
// stands, so the order in which titles and labels are written does not matter.
constexpr Label kTitles[] = {
    {2, 2, "QB/RB/WR/TE Scoring:"}, {3, 2, "QB"},      {4, 2, "RB"},
    {5, 2, "WR"},                   {6, 2, "TE"},      {2, 34, "Defensive Scoring:"},
    {3, 34, "Def/ST"},              {4, 34, "DL"},     {5, 34, "LB"},
    {6, 34, "DB"},                  {8, 2, "Defensive - Points Allowed"},
    {8, 16, "Defensive - Yards Allowed"}, {8, 28, "Kicker Scoring"},
};

}  // namespace

const std::array<ScoringCell, kScoringFields>& ScoringCells()
{
    // Built on the first call and kept afterwards; later calls return a reference to the same
    // array, so callers may hold on to it.
    static const std::array<ScoringCell, kScoringFields> cells = buildCells();
    return cells;
}

// --- block readers ---------------------------------------------------------------

bool GetPassingRules(const pw::GridModel& grid, int col, int row, float& PassAtt, float& PassComp,
                     float& PassYard, float& PassInt, float (&PassTD)[6], float& PassBonus,
                     int* badRow)
{
    // The && chain stops at the first bad cell, so badRow names the topmost one in the block. With
    // row 3 the touchdown bands come from rows 7 to 12 and the bonus from row 13.
    return readCell(grid, col, row, PassAtt, badRow) && readCell(grid, col, row + 1, PassComp, badRow)
           && readCell(grid, col, row + 2, PassYard, badRow)
           && readCell(grid, col, row + 3, PassInt, badRow) && readRun(grid, col, row + 4, PassTD, badRow)
           && readCell(grid, col, row + 10, PassBonus, badRow);
}

// Takes nine cells: two single values, six touchdown bands from row + 2, and the bonus at row + 8.
// With row 14 the bands are rows 16 to 21 and the bonus is row 22.
bool GetRushingRules(const pw::GridModel& grid, int col, int row, float& RushAtt, float& RushYard,
                     float (&RushTD)[6], float& RushBonus, int* badRow)
{
    return readCell(grid, col, row, RushAtt, badRow) && readCell(grid, col, row + 1, RushYard, badRow)
           && readRun(grid, col, row + 2, RushTD, badRow)
           && readCell(grid, col, row + 8, RushBonus, badRow);
}

// Receiving has the same nine-cell shape as rushing, so the rushing reader does the work with the
// receptions in place of the attempts. A change to the rushing offsets moves both blocks, and
// PutRushRecRules must then follow.
bool GetReceivingRules(const pw::GridModel& grid, int col, int row, float& RecRec, float& RecYard,
                       float (&RecTD)[6], float& RecBonus, int* badRow)
{
    return GetRushingRules(grid, col, row, RecRec, RecYard, RecTD, RecBonus, badRow);
}

// Gives callers outside this file access to the file-local readCell, for rules that stand alone
// such as fumbles lost.
bool GetRuleCell(const pw::GridModel& grid, int col, int row, float& Rule, int* badRow)
{
    return readCell(grid, col, row, Rule, badRow);
}

// The row passed in is the top of the defensive block, not the first cell read: 35 gives rows 37,
// 38, 40, 41 and 42. The skipped offsets 0, 1 and 4 are tackles, assists and passes deflected.
bool GetTeamDefenseRules(const pw::GridModel& grid, int col, int row, float& Sack, float& Safety,
                         float& Int, float& Fumble, float& TD, int* badRow)
{
    return readCell(grid, col, row + 2, Sack, badRow) && readCell(grid, col, row + 3, Safety, badRow)
           && readCell(grid, col, row + 5, Int, badRow) && readCell(grid, col, row + 6, Fumble, badRow)
           && readCell(grid, col, row + 7, TD, badRow);
}

// Offset 3 is skipped because the shared row labels put safeties there; from row 35 the cells are
// 35, 36, 37, 39, 40 and 41.
bool GetPlayerDefenseRules(const pw::GridModel& grid, int col, int row, float& Tackle,
                           float& Assist, float& Sack, float& PassDef, float& Int, float& Fumbles,
                           int* badRow)
{
    return readCell(grid, col, row, Tackle, badRow) && readCell(grid, col, row + 1, Assist, badRow)
           && readCell(grid, col, row + 2, Sack, badRow) && readCell(grid, col, row + 4, PassDef, badRow)
           && readCell(grid, col, row + 5, Int, badRow) && readCell(grid, col, row + 6, Fumbles, badRow);
}

// The array's twelve elements fix the extent of the block: from row 3 it ends at row 14, clear of
// the yards-allowed heading at row 16.
bool GetPointsAllowedRules(const pw::GridModel& grid, int col, int row, float (&DefPoints)[12],
                           int* badRow)
{
    return readRun(grid, col, row, DefPoints, badRow);
}

bool GetYardsAllowedRules(const pw::GridModel& grid, int col, int row, float (&DefYards)[10],
                          int* badRow)
{
    return readRun(grid, col, row, DefYards, badRow);
}

// All four made bands are read before any missed one. If rows 30 and 33 both hold bad text, row 30
// is the one reported.
bool GetKickingRules(const pw::GridModel& grid, int col, int row, float (&FGMade)[4],
                     float (&FGMiss)[4], float& EPMade, float& EPMiss, int* badRow)
{
    return readRun(grid, col, row, FGMade, badRow) && readRun(grid, col, row + 4, FGMiss, badRow)
           && readCell(grid, col, row + 8, EPMade, badRow) && readCell(grid, col, row + 9, EPMiss, badRow);
}

// --- block writers ---------------------------------------------------------------

void PutPassingRules(pw::GridModel& grid, int col, int row, float PassAtt, float PassComp,
                     float PassYard, float PassInt, const float (&PassTD)[6], float PassBonus)
{
    // The offsets must equal those of GetPassingRules; otherwise a save after an update would put
    // values into the wrong rules.
    put(grid, col, row, PassAtt);
    put(grid, col, row + 1, PassComp);
    put(grid, col, row + 2, PassYard);
    put(grid, col, row + 3, PassInt);
    putRun(grid, col, row + 4, PassTD);
    put(grid, col, row + 10, PassBonus);
}

// One writer serves both kinds because rushing and receiving share their layout; First is the
// attempts or the receptions value.
void PutRushRecRules(pw::GridModel& grid, int col, int row, float First, float Yard,
                     const float (&TD)[6], float Bonus)
{
    put(grid, col, row, First);
    put(grid, col, row + 1, Yard);
    putRun(grid, col, row + 2, TD);
    put(grid, col, row + 8, Bonus);
}

// As in the reader, row is the top of the defensive block, so nothing is written at offsets 0, 1
// and 4.
void PutTeamDefenseRules(pw::GridModel& grid, int col, int row, float Sack, float Safety, float Int,
                         float Fumble, float TD)
{
    put(grid, col, row + 2, Sack);
    put(grid, col, row + 3, Safety);
    put(grid, col, row + 5, Int);
    put(grid, col, row + 6, Fumble);
    put(grid, col, row + 7, TD);
}

void PutPlayerDefenseRules(pw::GridModel& grid, int col, int row, float Tackle, float Assist,
                           float Sack, float PassDef, float Int, float Fumbles)
{
    put(grid, col, row, Tackle);
    put(grid, col, row + 1, Assist);
    put(grid, col, row + 2, Sack);
    put(grid, col, row + 4, PassDef);
    put(grid, col, row + 5, Int);
    put(grid, col, row + 6, Fumbles);
}

void PutPointsAllowedRules(pw::GridModel& grid, int col, int row, const float (&DefPoints)[12])
{
    putRun(grid, col, row, DefPoints);
}

void PutYardsAllowedRules(pw::GridModel& grid, int col, int row, const float (&DefYards)[10])
{
    putRun(grid, col, row, DefYards);
}

// Made and missed alternate here while the reader takes them in two runs. The cells are the same,
// so only the order of the writes differs.
void PutKickingRules(pw::GridModel& grid, int col, int row, const float (&FGMade)[4],
                     const float (&FGMiss)[4], float EPMade, float EPMiss)
{
    for (int k = 0; k < 4; ++k) {
        put(grid, col, row + k, FGMade[k]);
        put(grid, col, row + 4 + k, FGMiss[k]);
    }
    put(grid, col, row + 8, EPMade);
    put(grid, col, row + 9, EPMiss);
}

// --- the whole grid ----------------------------------------------------------------

void UpdateGridScoring(pw::GridModel& grid)
{
    // A reference, not a copy: the grid shows the live rules as they stand at the call. Edits not
    // yet stored by SaveScoring are overwritten.
    const ScoringSettings& S = Scoring;
    PutPassingRules(grid, 3, 3, S.QBPassAtt, S.QBPassComp, S.QBPassYard, S.QBPassInt, S.QBPassTD,
                    S.QBPassBonus);
    PutRushRecRules(grid, 3, 14, S.QBRushAtt, S.QBRushYard, S.QBRushTD, S.QBRushBonus);
    put(grid, 3, 32, S.QBFumbles);
    PutRushRecRules(grid, 4, 14, S.RBRushAtt, S.RBRushYard, S.RBRushTD, S.RBRushBonus);
    PutRushRecRules(grid, 4, 23, S.RBRecRec, S.RBRecYard, S.RBRecTD, S.RBRecBonus);
    put(grid, 4, 32, S.RBFumbles);
    PutRushRecRules(grid, 5, 14, S.WRRushAtt, S.WRRushYard, S.WRRushTD, S.WRRushBonus);
    PutRushRecRules(grid, 5, 23, S.WRRecRec, S.WRRecYard, S.WRRecTD, S.WRRecBonus);
    put(grid, 5, 32, S.WRFumbles);
    PutRushRecRules(grid, 6, 23, S.TERecRec, S.TERecYard, S.TERecTD, S.TERecBonus);
    put(grid, 6, 32, S.TEFumbles);
    // Row 35 is the shared top of the defensive block; the first team defence value appears at row
    // 37.
    PutTeamDefenseRules(grid, 3, 35, S.DEFSack, S.DEFSafety, S.DEFInt, S.DEFFumble, S.DEFTD);
    PutPlayerDefenseRules(grid, 4, 35, S.DLTackle, S.DLAssist, S.DLSack, S.DLPassDef, S.DLInt, S.DLFumbles);
    PutPlayerDefenseRules(grid, 5, 35, S.LBTackle, S.LBAssist, S.LBSack, S.LBPassDef, S.LBInt, S.LBFumbles);
    PutPlayerDefenseRules(grid, 6, 35, S.DBTackle, S.DBAssist, S.DBSack, S.DBPassDef, S.DBInt, S.DBFumbles);
    PutPointsAllowedRules(grid, 9, 3, S.DefPoints);
    PutYardsAllowedRules(grid, 9, 17, S.DefYards);
    PutKickingRules(grid, 9, 29, S.FGMade, S.FGMiss, S.EPMade, S.EPMiss);
}

bool SaveScoring(const pw::GridModel& grid)
{
    // Every cell is converted into a working record first; Scoring changes
    // only when all 124 were numbers.
    ScoringSettings S = Scoring;
    int badRow = 0;
    int badCol = 0;
    // The block readers report only a row, so this notes the column of the failing block. The
    // chain below stops at the first failure, hence badCol is set at most once and belongs to the
    // same cell as badRow.
    auto step = [&](int col, bool ok) {
        if (!ok) badCol = col;
        return ok;
    };
    // The blocks are checked in this order, not from the top of the grid down. With bad text at
    // column 3, row 37 and also at column 4, row 14, the message names the second cell, because
    // the offensive blocks come before the defensive ones.
    const bool ok =
        step(3, GetPassingRules(grid, 3, 3, S.QBPassAtt, S.QBPassComp, S.QBPassYard, S.QBPassInt,
                                S.QBPassTD, S.QBPassBonus, &badRow))
        && step(3, GetRushingRules(grid, 3, 14, S.QBRushAtt, S.QBRushYard, S.QBRushTD, S.QBRushBonus, &badRow))
        && step(3, GetRuleCell(grid, 3, 32, S.QBFumbles, &badRow))
        && step(4, GetRushingRules(grid, 4, 14, S.RBRushAtt, S.RBRushYard, S.RBRushTD, S.RBRushBonus, &badRow))
        && step(4, GetReceivingRules(grid, 4, 23, S.RBRecRec, S.RBRecYard, S.RBRecTD, S.RBRecBonus, &badRow))
        && step(4, GetRuleCell(grid, 4, 32, S.RBFumbles, &badRow))
        && step(5, GetRushingRules(grid, 5, 14, S.WRRushAtt, S.WRRushYard, S.WRRushTD, S.WRRushBonus, &badRow))
        && step(5, GetReceivingRules(grid, 5, 23, S.WRRecRec, S.WRRecYard, S.WRRecTD, S.WRRecBonus, &badRow))
        && step(5, GetRuleCell(grid, 5, 32, S.WRFumbles, &badRow))
        && step(6, GetReceivingRules(grid, 6, 23, S.TERecRec, S.TERecYard, S.TERecTD, S.TERecBonus, &badRow))
        && step(6, GetRuleCell(grid, 6, 32, S.TEFumbles, &badRow))
        && step(3, GetTeamDefenseRules(grid, 3, 35, S.DEFSack, S.DEFSafety, S.DEFInt, S.DEFFumble,
                                       S.DEFTD, &badRow))
        && step(4, GetPlayerDefenseRules(grid, 4, 35, S.DLTackle, S.DLAssist, S.DLSack, S.DLPassDef,
                                         S.DLInt, S.DLFumbles, &badRow))
        && step(5, GetPlayerDefenseRules(grid, 5, 35, S.LBTackle, S.LBAssist, S.LBSack, S.LBPassDef,
                                         S.LBInt, S.LBFumbles, &badRow))
        && step(6, GetPlayerDefenseRules(grid, 6, 35, S.DBTackle, S.DBAssist, S.DBSack, S.DBPassDef,
                                         S.DBInt, S.DBFumbles, &badRow))
        && step(9, GetPointsAllowedRules(grid, 9, 3, S.DefPoints, &badRow))
        && step(9, GetYardsAllowedRules(grid, 9, 17, S.DefYards, &badRow))
        && step(9, GetKickingRules(grid, 9, 29, S.FGMade, S.FGMiss, S.EPMade, S.EPMiss, &badRow));
    if (!ok) {
        // Column 9 takes its labels from column 8, the position columns from column 2. Bad text
        // "abc" at column 4, row 23 is reported as "abc" is not a number (Pts per Reception).
        const int labelCol = badCol == 9 ? 8 : 2;
        // Both texts go into a single arg call, which replaces the markers in one pass; a "%2"
        // typed into the cell is shown as typed and not filled with the label. The label is
        // trimmed because one of them ends in a space.
        pw::Msg::Show(QStringLiteral("Error Writing Scoring File - ")
                      + QStringLiteral("\"%1\" is not a number (%2)")
                            .arg(grid.GridGetText(badCol, badRow),
                                 grid.GridGetText(labelCol, badRow).trimmed()));
        return false;
    }
    // Set before the file is written, so the new rules apply in memory even when the write below
    // fails.
    Scoring = S;
    QString error;
    if (!WriteScoringFile(pw::ProgramFile(QStringLiteral("Scoring.dat")), Scoring, &error)) {
        pw::Msg::Show(QStringLiteral("Error Writing Scoring File - ") + error);
        return false;
    }
    return true;
}

void LayoutScoringGrid(pw::GridModel& grid)
{
    constexpr pw::VbColor kInput = 0xC0FFFF;
    constexpr pw::VbColor kNotApplicable = 0xC0C0C0;
    // Redrawing is held back while several hundred cells are changed and is switched on again as
    // the last step; a return added in between would have to restore it.
    grid.GridRedraw(false);
    grid.GridColumnCount(10);
    grid.GridRowCount(43);
    // Every cell locked, then the input cells opened.
    grid.GridSelectBlock(1, 1, 10, 43);
    // This must come before the loop over ScoringCells, which unlocks its cells one by one; run
    // afterwards, it would lock them again.
    grid.GridCellLocked(true);
    for (const Label& l : kTitles) grid.GridSetText(l.col, l.row, QString::fromLatin1(l.text));
    for (const Label& l : kLabels) grid.GridSetText(l.col, l.row, QString::fromLatin1(l.text));
    // Position columns: grey where a position has no such rule.
    for (int col = 3; col <= 6; ++col) {
        // The list skips row 33, which has no rule, and row 34, which holds headings. It greys 38
        // rows in four columns, 152 cells, including the 92 input cells there; the loop below
        // recolours those, leaving 60 grey. The two loops must therefore keep this order.
        for (int row : {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                        23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 35, 36, 37, 38, 39, 40, 41, 42}) {
            grid.GridSelectCell(col, row);
            grid.GridCellBackColor(kNotApplicable);
        }
    }
    for (const ScoringCell& c : ScoringCells()) {
        // The calls that follow take no coordinates and act on the selected cell, so the selection
        // has to come first for each cell.
        grid.GridSelectCell(c.col, c.row);
        grid.GridCellKind(pw::CellKind::Number);
        grid.GridCellDecimals(2);
        grid.GridCellAlign(1);
        grid.GridCellBackColor(kInput);
        grid.GridCellLocked(false);
    }
    grid.GridRedraw(true);
}

}  // namespace mdlInput
