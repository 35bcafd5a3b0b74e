// Building and changing the position table (mdlGlobals::PosTable) and the
// three operations that take a pos-rank text apart (a position code
// followed by the player's rank within his group: "RB12", "DEF3").
// They belong to the Draft Status window and are kept here, beside the
// table, so that every window and module can call them.
#pragma once

#include <cstdint>
#include <QString>

namespace frmMain {

// Writes entry `index` (0..9) of the table; other indexes are ignored.
void SetPosition(int index, const QString& name, int16_t numPlayers, int16_t sheetCol, bool active);

// The ten entries from Setup.CombineTEWR and Setup.ShowIDP (start-up).
void BuildPosTable();

// After a setup was applied: the DL, DB and LB entries follow Setup.ShowIDP.
void ApplyShowIDP();
// After a setup was applied: entries 2 ("WR" or "WR+TE") and 3 ("TE", active
// unless combined) follow Setup.CombineTEWR.
void ApplyCombineTEWR();

// The group name to show for a pos-rank text ("WR" or "TE" for the combined
// entry, "Overall" for a text that matches no entry).
QString PosRank2Pos(const QString& PosRank);

// The rank part of a pos-rank text; 0 for a bare code or a text that matches
// no entry.
int16_t Pos2Rank(const QString& Pos);

// The index by which rosters are grouped: the first entry whose name starts
// with the text's first two characters (upper-cased); 9 when none does.
int16_t SortPos2Index(const QString& Pos);

}  // namespace frmMain
