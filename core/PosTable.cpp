/*
 * Fills the ten-entry position table from the Setup switches and takes pos-rank texts such as
 * "RB12" apart against it. BuildPosTable writes every entry, while the two Apply functions later
 * rewrite just the entries their own switch governs. The lookups compare with the names stored
 * there and read CombineTEWR directly, so the table must be built first and refreshed whenever a
 * switch changes.
 */
#include "core/PosTable.h"

#include "core/Globals.h"
#include "base/Numbers.h"
#include "core/PickLabels.h"

using mdlGlobals::PosTable;
using mdlGlobals::Setup;

namespace frmMain {

void SetPosition(int index, const QString& name, int16_t numPlayers, int16_t sheetCol, bool active)
{
    if (index < 0 || index >= int(PosTable.size())) return;
    auto& e = PosTable[index];
    e.Name = name;
    e.NumPlayers = numPlayers;
    e.SheetCol = sheetCol;
    e.Active = active;
}

namespace {
void setWideReceivers()
{
    if (Setup.CombineTEWR) SetPosition(2, QStringLiteral("WR+TE"), 190, 89, true);
    else SetPosition(2, QStringLiteral("WR"), 130, 37, true);
}
void setTightEnds()
{
    SetPosition(3, QStringLiteral("TE"), 60, 42, !Setup.CombineTEWR);
}
}  // namespace

void BuildPosTable()
{
    SetPosition(0, QStringLiteral("QB"), 70, 27, true);
    SetPosition(1, QStringLiteral("RB"), 110, 32, true);
    setWideReceivers();
    setTightEnds();
    SetPosition(4, QStringLiteral("PK"), 40, 47, true);
    SetPosition(5, QStringLiteral("DL"), 130, 52, Setup.ShowIDP);
    SetPosition(6, QStringLiteral("DB"), 130, 57, Setup.ShowIDP);
    SetPosition(7, QStringLiteral("LB"), 110, 62, Setup.ShowIDP);
    SetPosition(8, QStringLiteral("DEF"), 40, 67, true);
    SetPosition(9, QStringLiteral("Overall"), 750, 74, true);
}

void ApplyShowIDP()
{
    for (int i = 5; i <= 7; ++i) PosTable[i].Active = Setup.ShowIDP;
}

void ApplyCombineTEWR()
{
    setWideReceivers();
    setTightEnds();
}

QString PosRank2Pos(const QString& PosRank)
{
    const int i = mdlGlobals::Pos2Index(PosRank);
    if (Setup.CombineTEWR && i == 2) return PosRank.left(2);
    return PosTable[i].Name;
}

int16_t Pos2Rank(const QString& Pos)
{
    const QString key = Pos.left(2).toUpper();
    for (int i = 0; i < int(PosTable.size()); ++i) {
        if (!PosTable[i].Name.toUpper().contains(key, Qt::CaseSensitive)) continue;
        // The rank starts after the entry's name, but the combined entry is named "WR+TE" while
        // its texts carry only "WR" or "TE". So a combined "TE7" matches entry 2, is cut at 2 and
        // gives 7; "DEF3" is cut at 3.
        const int c = (Setup.CombineTEWR && i == 2) ? 2 : int(PosTable[i].Name.size());
        if (Pos.size() <= c) return 0;
        // The program writes whole numbers here; anything else reads as its
        // leading number (0 when there is none), never an error.
        return pw::ClampInt16(pw::LeadingNumber(QStringView(Pos).mid(c)));
    }
    return 0;
}

// Active is not consulted: with "WR+TE" in entry 2, "TE7" still lands in entry 3, apart from the
// wide receivers.
int16_t SortPos2Index(const QString& Pos)
{
    const QString key = Pos.left(2).toUpper();
    for (int i = 0; i < int(PosTable.size()); ++i)
        if (PosTable[i].Name.left(2).toUpper() == key) return int16_t(i);
    return 9;
}

}  // namespace frmMain
