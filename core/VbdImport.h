// The online VBD text file (".txt"): ready-made player values from outside
// the program, one player per line, that fill the Player Pool as read, in
// place of the player table's players until the next revaluation.
//
// Layout: text in the program's 8-bit code page (or, after a byte order
// mark, in the encoding it names); a line ends at CR LF, LF or CR; a line is
// split at every comma (no quoting) and is taken only when it gives exactly
// six fields:
//   rank (taken when its leading number is above 0; not stored), position
//   (mapped by ImportPosMap), player name, NFL team, projected points, VBD.
// Lines of another shape, header lines, empty lines and positions the map
// does not know are skipped without a message.
#pragma once

#include <functional>
#include <optional>
#include <vector>
#include <QByteArray>
#include <QString>

namespace pw {
class GridModel;
class XlsSheet;
}

namespace mdlGlobals {

// The message prefix of every failure to read an online VBD text file.
inline constexpr const char* kVbdTextError = "Error Reading CSV File - ";

// Where an imported position goes: the Player Pool grid (position table
// index) and the code written into its "Pos".
struct ImportPos {
    int Grid = 0;
    QString Code;
    bool operator==(const ImportPos&) const = default;
};

// The import's position map: the text, trimmed and upper-cased, to its grid
// and code (K gives PK, DE/DT give DL, FS/SS/CB give DB, OLB/MLB/ILB/SLB/WLB
// give LB; TE goes to the wide receivers' grid 2 when tight ends are listed
// with them, else to grid 3). Nothing for a text the map does not know.
std::optional<ImportPos> ImportPosMap(const QString& position, bool combineTEWR);

// One accepted line of the file.
struct ImportedPlayer {
    int Grid = 0;        // position grid (0..8)
    QString Pos;         // the mapped code
    QString Player;      // trimmed name
    QString Team;        // trimmed NFL team
    double Points = 0;   // leading number (0 beyond a single's range), decimals kept
    double VBD = 0;      // leading number (0 beyond a single's range), decimals kept
    // A spreadsheet row: whole numbers, its auction value written into
    // "Auction" (a text line has none and keeps its decimals).
    bool HasAuction = false;
    double Auction = 0;
};

// The accepted lines of an online VBD text file's text, in file order.
std::vector<ImportedPlayer> ParseOnlineVBDText(const QString& text, bool combineTEWR);
// The text of the file's bytes: after a UTF-8 or UTF-16 byte order mark in
// that encoding (the mark itself dropped), else in the program's code page.
QString OnlineVBDText(const QByteArray& bytes);
// ParseOnlineVBDText of OnlineVBDText.
std::vector<ImportedPlayer> ParseOnlineVBDBytes(const QByteArray& bytes, bool combineTEWR);

// Reads and parses the file at path before anything is changed. False with
// *error set (the description that follows kVbdTextError) when the file
// cannot be opened or read, is too large to be a player list, or holds no
// player line at all (a wrong or damaged file), so the caller can refuse it
// while the draft room is still untouched.
bool LoadOnlineVBDFile(const QString& path, bool combineTEWR, std::vector<ImportedPlayer>* players,
                       QString* error);

// The message prefix of every failure to read a VBD spreadsheet.
inline constexpr const char* kVbdExcelError = "Error Reading Excel File - ";

// The worksheet of a VBD spreadsheet that holds the values.
inline constexpr const char* kVbdSheetName = "Input";

// The accepted rows 3 to 802 of a VBD spreadsheet's worksheet, whose overall
// block starts at column firstCol (1-based): position, name, team, points,
// VBD, two unused columns, auction value. A row is taken when its VBD text,
// trimmed, is not empty and its leading number is not -2000, and its
// position is in the map; points, VBD and auction value become whole
// numbers. A cell read that holds an error value (#N/A of a failed formula),
// or a formula saved without its result, stops the read: false with *error
// naming its row and column.
bool ParseVBDSheet(const pw::XlsSheet& sheet, int firstCol, bool combineTEWR, std::vector<ImportedPlayer>* players,
                   QString* error);

// Reads the worksheet "Input" of the workbook at path and parses it before
// anything is changed. False with *error set (the description that follows
// kVbdExcelError) when the file cannot be read, is not a workbook or is
// damaged, has no worksheet "Input" or no player row at all.
bool LoadVBDSpreadsheet(const QString& path, int firstCol, bool combineTEWR, std::vector<ImportedPlayer>* players,
                        QString* error);

// Appends each player to his position grid and then to the Overall grid
// (poolGrid(9)), as rows "Id" empty, "Rank" the row's number in that grid,
// "Pos" the code, "Player", "Team", "Points", "VBD", "ADP" empty and
// "Auction" (empty unless the player has one), in the grids' own default
// colours, each number shown as the file gives it (a text line's with its
// decimals, a spreadsheet row's whole); rebuilds NFLTeams from the players' teams (first-seen order,
// exact comparison, at most 40). A grid with rows and no active row gets
// row 1 active. A grid poolGrid does not give (nullptr) gets no rows.
void FillPoolFromImport(const std::vector<ImportedPlayer>& players,
                        const std::function<pw::GridModel*(int grid)>& poolGrid);

}  // namespace mdlGlobals
