// Row helpers of the draft-room grids, on the models alone: copying a cell,
// adding and deleting a row, finding a player's row, and the player-table
// slot a row's "Id" cell ties it to, with the drafted mark kept there.
#pragma once

#include <cstdint>
#include <QString>

#include "widgets/GridModel.h"

namespace mdlGrid {

// Copies one cell's content: a number stays a number, a text a text.
void CopyCell(const pw::GridModel& from, int fromCol, int fromRow, pw::GridModel& to, int toCol, int toRow);

// Appends one blank row; its number.
int AppendRow(pw::GridModel& g);

// Deletes row `row` (1..GridRowCount; any other row changes nothing).
void DeleteRow(pw::GridModel& g, int row);

// The first row, from row 1 down, holding this player ("Player" and "Team"
// both equal); 0 when none.
int FindPlayerRow(const pw::GridModel& g, int playerCol, int teamCol, const QString& player, const QString& team);

}  // namespace mdlGrid

namespace mdlPlayers {

// The player-table slot an "Id" cell ties a row to: Id - 1 for a whole
// number 1..998 (within the table), else -1 (a VBD import row, or 999 for a
// hand-added player).
int PlayerSlot(const QString& idText);

// Marks the player an "Id" text ties to the table as drafted by team
// Index (from 0) at the round and pick; a row with no tie marks nobody.
void MarkDrafted(const QString& idText, int Index, int16_t round, int16_t pick);

// Clears the drafted mark of the player an "Id" text ties to the table.
void ClearDraftMark(const QString& idText);

}  // namespace mdlPlayers
