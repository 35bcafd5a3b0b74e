// The league's scoring rules: 124 single-precision values, the image of
// "Scoring.dat" in the program folder, and their exchange with the Setup
// window's scoring grid.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <QByteArray>
#include <QString>

namespace pw {
class GridModel;
}

namespace mdlInput {

struct ScoringSettings {
    float QBPassAtt = 0, QBPassComp = 0, QBPassYard = 0, QBPassInt = 0;
    float QBPassTD[6] = {};   // touchdown bands 0-9, 10-19, 20-29, 30-39, 40-49, 50+ yards
    float QBPassBonus = 0;
    float QBRushAtt = 0, QBRushYard = 0;
    float QBRushTD[6] = {};
    float QBRushBonus = 0;
    float QBFumbles = 0;
    float RBRushAtt = 0, RBRushYard = 0;
    float RBRushTD[6] = {};
    float RBRushBonus = 0;
    float RBRecRec = 0, RBRecYard = 0;
    float RBRecTD[6] = {};
    float RBRecBonus = 0;
    float RBFumbles = 0;
    float WRRushAtt = 0, WRRushYard = 0;
    float WRRushTD[6] = {};
    float WRRushBonus = 0;
    float WRRecRec = 0, WRRecYard = 0;
    float WRRecTD[6] = {};
    float WRRecBonus = 0;
    float WRFumbles = 0;
    float TERecRec = 0, TERecYard = 0;
    float TERecTD[6] = {};
    float TERecBonus = 0;
    float TEFumbles = 0;
    float DEFSack = 0, DEFSafety = 0, DEFInt = 0, DEFFumble = 0, DEFTD = 0;
    float DLTackle = 0, DLAssist = 0, DLSack = 0, DLPassDef = 0, DLInt = 0, DLFumbles = 0;
    float LBTackle = 0, LBAssist = 0, LBSack = 0, LBPassDef = 0, LBInt = 0, LBFumbles = 0;
    float DBTackle = 0, DBAssist = 0, DBSack = 0, DBPassDef = 0, DBInt = 0, DBFumbles = 0;
    float DefPoints[12] = {};  // per game in each points-allowed band: 0, 2-5, ..., 46-50, 50+
    float DefYards[10] = {};   // per game in each yards-allowed band: <100, 101-150, ..., 501+
    float FGMade[4] = {};      // field goals made: 1-29, 30-39, 40-49, 50+ yards
    float FGMiss[4] = {};
    float EPMade = 0, EPMiss = 0;
};

constexpr int kScoringFields = 124;
constexpr int kScoringFileSize = 496;
static_assert(sizeof(ScoringSettings) == kScoringFileSize, "124 floats, no padding");
static_assert(offsetof(ScoringSettings, QBRushBonus) == 76);
static_assert(offsetof(ScoringSettings, DEFSack) == 276);
static_assert(offsetof(ScoringSettings, DefPoints) == 368);
static_assert(offsetof(ScoringSettings, DefYards) == 416);
static_assert(offsetof(ScoringSettings, FGMade) == 456);
static_assert(offsetof(ScoringSettings, EPMiss) == 492);

// Value number i (0..123) of the record in field order, read and written
// through the record's bytes.
float ScoringValue(const ScoringSettings& s, int index);
void SetScoringValue(ScoringSettings& s, int index, float v);

// The live rules.
inline ScoringSettings Scoring;

// The built-in rules used when there is no "Scoring.dat".
ScoringSettings DefaultScoring();

// --- "Scoring.dat" --------------------------------------------------------------
// The 496-byte file image: the 124 values in field order, little-endian.
QByteArray ScoringFileBytes(const ScoringSettings& s);
// The first record of an image (its first 496 bytes); nothing when the image
// is shorter. A value that is not a finite number reads as 0.
std::optional<ScoringSettings> ScoringFromBytes(const QByteArray& image);
// Writes the image to `path`, replacing the file only when written whole.
bool WriteScoringFile(const QString& path, const ScoringSettings& s, QString* error = nullptr);

// Start-up load: "Scoring.dat" into Scoring when the file exists, otherwise
// the defaults. A file that cannot be read or is shorter than one record
// shows "Error Reading Scoring File - " and the reason, and gives the
// defaults too.
void LoadScoring();

// --- the Setup window's scoring grid ---------------------------------------------
// One input cell of the grid: its column and row and the value number
// (0..123, field order) it holds.
struct ScoringCell {
    int col;
    int row;
    int index;
};
// The 124 input cells in the order the grid is read and written.
const std::array<ScoringCell, kScoringFields>& ScoringCells();

// A grid laid out with the 124 input cells: 10 columns, 43 rows, every cell
// locked, the row labels in columns 2 and 8, each input cell an unlocked
// number cell with 2 decimals. (The Setup window adds its own look.)
void LayoutScoringGrid(pw::GridModel& grid);

// Writes every value of Scoring into its cell as a single-precision number.
void UpdateGridScoring(pw::GridModel& grid);

// Reads the 124 cells into Scoring and writes "Scoring.dat". Every cell is
// converted first: when one holds no number, nothing is stored, "Error
// Writing Scoring File - " and the cell's place are shown and the result is
// false. When the file cannot be written, Scoring holds the grid's values,
// the old file is left as it was, the message is shown and the result is
// false. True when both were stored.
bool SaveScoring(const pw::GridModel& grid);

// Converts a cell text to a single-precision value: the whole text, blanks
// around it aside, must be a number with a point as decimal separator.
std::optional<float> CellTextToSingle(const QString& text);

// --- block readers and writers (cells counted from `row`) --------------------------
// A reader gives false and leaves the remaining fields alone at the first
// cell that holds no number; *badRow then names that cell's row.
bool GetPassingRules(const pw::GridModel& grid, int col, int row, float& PassAtt, float& PassComp,
                     float& PassYard, float& PassInt, float (&PassTD)[6], float& PassBonus,
                     int* badRow = nullptr);
bool GetRushingRules(const pw::GridModel& grid, int col, int row, float& RushAtt, float& RushYard,
                     float (&RushTD)[6], float& RushBonus, int* badRow = nullptr);
bool GetReceivingRules(const pw::GridModel& grid, int col, int row, float& RecRec, float& RecYard,
                       float (&RecTD)[6], float& RecBonus, int* badRow = nullptr);
bool GetRuleCell(const pw::GridModel& grid, int col, int row, float& Rule, int* badRow = nullptr);
// Cells row+2, +3, +5, +6, +7.
bool GetTeamDefenseRules(const pw::GridModel& grid, int col, int row, float& Sack, float& Safety,
                         float& Int, float& Fumble, float& TD, int* badRow = nullptr);
// Cells row, +1, +2, +4, +5, +6.
bool GetPlayerDefenseRules(const pw::GridModel& grid, int col, int row, float& Tackle,
                           float& Assist, float& Sack, float& PassDef, float& Int, float& Fumbles,
                           int* badRow = nullptr);
bool GetPointsAllowedRules(const pw::GridModel& grid, int col, int row, float (&DefPoints)[12],
                           int* badRow = nullptr);
bool GetYardsAllowedRules(const pw::GridModel& grid, int col, int row, float (&DefYards)[10],
                          int* badRow = nullptr);
bool GetKickingRules(const pw::GridModel& grid, int col, int row, float (&FGMade)[4],
                     float (&FGMiss)[4], float& EPMade, float& EPMiss, int* badRow = nullptr);

void PutPassingRules(pw::GridModel& grid, int col, int row, float PassAtt, float PassComp,
                     float PassYard, float PassInt, const float (&PassTD)[6], float PassBonus);
// Rushing (Att, Yard, TD 1-6, Bonus) and receiving (Rec, Yard, TD 1-6, Bonus) alike.
void PutRushRecRules(pw::GridModel& grid, int col, int row, float First, float Yard,
                     const float (&TD)[6], float Bonus);
void PutTeamDefenseRules(pw::GridModel& grid, int col, int row, float Sack, float Safety, float Int,
                         float Fumble, float TD);
void PutPlayerDefenseRules(pw::GridModel& grid, int col, int row, float Tackle, float Assist,
                           float Sack, float PassDef, float Int, float Fumbles);
void PutPointsAllowedRules(pw::GridModel& grid, int col, int row, const float (&DefPoints)[12]);
void PutYardsAllowedRules(pw::GridModel& grid, int col, int row, const float (&DefYards)[10]);
void PutKickingRules(pw::GridModel& grid, int col, int row, const float (&FGMade)[4],
                     const float (&FGMiss)[4], float EPMade, float EPMiss);

}  // namespace mdlInput
