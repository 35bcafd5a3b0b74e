/*
 * Edits and searches grid rows, and keeps the drafted mark in the shared Players table. Marking
 * and clearing both reach a record through PlayerSlot, so an id it rejects leaves the table
 * untouched.
 */
#include "core/GridRows.h"

#include <cmath>

#include "base/Numbers.h"
#include "core/PlayerTable.h"

namespace mdlGrid {

void CopyCell(const pw::GridModel& from, int fromCol, int fromRow, pw::GridModel& to, int toCol, int toRow)
{
    if (from.CellHasNumber(fromCol, fromRow)) to.GridSetText(toCol, toRow, from.GridGetNumber(fromCol, fromRow));
    else to.GridSetText(toCol, toRow, from.GridGetText(fromCol, fromRow));
}

int AppendRow(pw::GridModel& g)
{
    // Row 0 is the heading and is not counted, so the new last row's number equals the new count.
    const int r = g.GridRowCount() + 1;
    g.GridRowCount(r);
    return r;
}

void DeleteRow(pw::GridModel& g, int row)
{
    if (row < 1 || row > g.GridRowCount()) return;
    g.GridDeleteRow(row);
    g.GridRowCount(g.GridRowCount() - 1);
}

int FindPlayerRow(const pw::GridModel& g, int playerCol, int teamCol, const QString& player, const QString& team)
{
    for (int r = 1; r <= g.GridRowCount(); ++r)
        if (g.GridGetText(playerCol, r) == player && g.GridGetText(teamCol, r) == team) return r;
    return 0;
}

}  // namespace mdlGrid

namespace mdlPlayers {

int PlayerSlot(const QString& idText)
{
    const double id = pw::LeadingNumber(idText);
    // "12" gives slot 11; "12.5", "0" and "999" give -1. The range is tested before the conversion
    // to int, so a huge number never reaches it.
    if (id < 1 || id > 998 || id != std::floor(id)) return -1;
    const int slot = int(id) - 1;
    return slot < kTableSlots ? slot : -1;
}

void MarkDrafted(const QString& idText, int Index, int16_t round, int16_t pick)
{
    const int slot = PlayerSlot(idText);
    if (slot < 0) return;
    PlayerData& rec = Players[size_t(slot)];
    // Stored from 1, because 0 means undrafted: Index 0 is written as 1.
    rec.DraftedBy = int16_t(Index + 1);
    rec.DraftRound = round;
    rec.DraftPick = pick;
}

void ClearDraftMark(const QString& idText)
{
    const int slot = PlayerSlot(idText);
    if (slot < 0) return;
    PlayerData& rec = Players[size_t(slot)];
    rec.DraftedBy = 0;
    rec.DraftRound = 0;
    rec.DraftPick = 0;
}

}  // namespace mdlPlayers
