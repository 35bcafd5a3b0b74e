// The league file (".pwf"): a saved league with its draft in progress, as a
// text file of INI-like sections. It holds the league settings (without the
// window placements), the scoring rules, the current pick and the rows of
// the Player Pool, Team Data, Team Stats, Draft Summary and Keeper List
// grids. The writer and the reader work on the windows' grid models, which
// the caller hands in through LeagueGrids (the windows live above this
// library).
//
// Layout, in this order, every line ending in CR LF and every section
// ending in one blank line:
//   [Setup] with 29 settings lines, a blank line, the 124 scoring lines,
//   [Team Names] Team1..Team32, [Team Caps] Team1..Team32,
//   [Pick Order] "Round 1".."Round 40" (32 team numbers joined by ", "),
//   one section per Player Pool tab ("[QB]", ..., "[Overall]", rows "P<n>="),
//   one per team ("[Team <n>]", rows "P<n>="), [Stats] ("T<n>="),
//   [DraftSummary] ("D<n>="), [KeeperList] ("K<n>=").
// A row line holds the texts of columns 0..GridColumnCount joined by ", ";
// a text holding a comma or a double quote, or starting or ending with a
// blank, stands in double quotes with its quotes doubled (the reader takes
// quoted and unquoted cells alike, so files of older versions read as
// before). Numbers are written locale-free in their shortest form, flags as
// YES / NO, texts in the program's 8-bit code page.
#pragma once

#include <functional>
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pw {
class GridModel;
}

namespace mdlGlobals {

// The grids the league file reads and writes. Every member is asked when it
// is needed, so that the reader sees the grids a setup applied halfway
// through the file has rebuilt.
struct LeagueGrids {
    // Player Pool: tab count, a tab's caption, a tab's grid (nullptr: no rows).
    std::function<int()> PoolTabCount;
    std::function<QString(int tab)> PoolTabCaption;
    std::function<pw::GridModel*(int tab)> PoolGrid;
    // Team Data: number of team tabs and a team's roster (nullptr: none).
    std::function<int()> TeamCount;
    std::function<pw::GridModel*(int team)> Roster;
    std::function<pw::GridModel*()> Stats;
    std::function<pw::GridModel*()> Summary;
    std::function<pw::GridModel*()> Keepers;
    // Applies the settings read so far to the windows (the reader calls it
    // when the first Player Pool section begins).
    std::function<void()> ApplySetup;
};

// The whole file text as the writer produces it (bytes in the code page).
QByteArray LeagueFileBytes(const QString& CurRound, const QString& CurPick, const LeagueGrids& grids);

// File > Save > League: writes the file at `path` as a completely written new
// file (an existing one is replaced only when the new one was written whole).
// A failure shows "Error Putting Draft Data - " and the reason; nothing in
// memory changes. True when written.
bool PutDraftData(const QString& path, const QString& CurRound, const QString& CurPick,
                  const LeagueGrids& grids);

// The checks made before anything is reset: the whole file is read and
// checked against itself, with its sections in any order: it holds a league
// ("[Setup]" section, a team count of 1 to 32 and a round count of 1 to 40),
// it ends with the "[KeeperList]" section as the writer always ends (else it
// was cut short), every whole-number value fits its field, and every row of
// the rosters, the Draft Summary and the Keeper List names a team and a
// position of the league and agrees with the other grids (each pick on its
// team's roster and in the Draft Summary, each keeper on his roster and in
// the Keeper List, no pick slot held twice), so that every pick and keeper
// read can be taken back. Rows too short for their grid and rows that repeat
// another are dropped and named in *repairs. Returns the file's text, or an
// empty text with *error set (naming the row at fault).
QString LoadLeagueFile(const QString& path, QString* error, QStringList* repairs = nullptr);
// The same checks on the file's bytes.
QString CheckLeagueBytes(const QByteArray& bytes, QString* error, QStringList* repairs = nullptr);

// Reads a league file's text into Setup, Scoring, the current pick, the
// grids and the players' drafted marks: the checks above first, then the
// settings applied (ApplySetup, once), then the rows. The caller has emptied
// the grids and cleared the marks. A text that fails the checks changes
// nothing and gives false with *error set.
bool ReadLeagueText(const QString& text, QString& CurRound, QString& CurPick, const LeagueGrids& grids,
                    QString* error = nullptr, QStringList* repairs = nullptr);

// The message naming the rows a read mended ("League File Repaired - ...").
QString RepairMessage(const QStringList& repairs);

// The whole read for the file-open step: LoadLeagueFile, then ReadLeagueText.
// A file that fails the checks shows "Error Getting Draft Data - " and the
// reason and changes nothing; one that was mended says what was. True when
// read.
bool GetDraftData(const QString& path, QString& CurRound, QString& CurPick, const LeagueGrids& grids);

}  // namespace mdlGlobals
