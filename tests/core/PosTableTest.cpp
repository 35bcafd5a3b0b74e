/*
 * Checks the ten-entry position table under the two options that shape it, and the functions that
 * split texts such as "RB12" into position, rank and sort index. The options live in the global
 * Setup and take effect only when BuildPosTable or one of the Apply functions runs, so each test
 * sets them first and then calls. Entry numbers stay fixed whatever the options, and the sort
 * index relies on that.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "core/PickLabels.h"
#include "core/PosTable.h"

using namespace mdlGlobals;

namespace {

class PositionTable : public pwtest::LeagueStateTest {};

TEST_F(PositionTable, BuiltFromTheTwoLeagueOptions)
{
    mdlGlobals::Setup.CombineTEWR = false;
    mdlGlobals::Setup.ShowIDP = false;
    frmMain::BuildPosTable();
    struct Row { const char* name; int players, col; bool active; };
    const Row separate[10] = {
        {"QB", 70, 27, true},   {"RB", 110, 32, true}, {"WR", 130, 37, true}, {"TE", 60, 42, true},
        {"PK", 40, 47, true},   {"DL", 130, 52, false}, {"DB", 130, 57, false}, {"LB", 110, 62, false},
        {"DEF", 40, 67, true},  {"Overall", 750, 74, true},
    };
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(PosTable[i].Name, QString::fromLatin1(separate[i].name)) << i;
        EXPECT_EQ(PosTable[i].NumPlayers, separate[i].players) << i;
        EXPECT_EQ(PosTable[i].SheetCol, separate[i].col) << i;
        EXPECT_EQ(PosTable[i].Active, separate[i].active) << i;
    }

    mdlGlobals::Setup.CombineTEWR = true;
    mdlGlobals::Setup.ShowIDP = true;
    frmMain::BuildPosTable();
    EXPECT_EQ(PosTable[2].Name, "WR+TE");
    // The sum of the separate entries: 130 for WR and 60 for TE.
    EXPECT_EQ(PosTable[2].NumPlayers, 190);
    EXPECT_EQ(PosTable[2].SheetCol, 89);
    EXPECT_EQ(PosTable[3].Name, "TE");
    // TE keeps its place and is only switched off, so the entries after it don't move.
    EXPECT_FALSE(PosTable[3].Active);
    for (int i = 5; i <= 7; ++i) EXPECT_TRUE(PosTable[i].Active) << i;
}

TEST_F(PositionTable, ChangedOptionsRewriteOnlyTheirEntries)
{
    mdlGlobals::Setup.CombineTEWR = false;
    mdlGlobals::Setup.ShowIDP = false;
    frmMain::BuildPosTable();
    // A copy of all entries, against which untouched and restored ones are compared whole.
    const auto before = PosTable;

    mdlGlobals::Setup.ShowIDP = true;
    frmMain::ApplyShowIDP();
    for (int i = 0; i < 10; ++i) {
        if (i >= 5 && i <= 7) EXPECT_TRUE(PosTable[i].Active);
        else EXPECT_EQ(PosTable[i], before[i]) << i;
    }

    mdlGlobals::Setup.CombineTEWR = true;
    frmMain::ApplyCombineTEWR();
    EXPECT_EQ(PosTable[2].Name, "WR+TE");
    EXPECT_FALSE(PosTable[3].Active);
    mdlGlobals::Setup.CombineTEWR = false;
    frmMain::ApplyCombineTEWR();
    // Switching back must undo every change to entries 2 and 3, not just the name.
    EXPECT_EQ(PosTable[2], before[2]);
    EXPECT_EQ(PosTable[3], before[3]);
}

TEST_F(PositionTable, PosRankTextsTakenApart)
{
    struct Case { bool combined; const char* text; const char* pos; int16_t rank; int16_t sortIndex; };
    // A known position comes back in the table's spelling, so "qb4" gives QB. With TE combined
    // away, "te3" keeps its own spelling but still sorts at 3. Unknown "K5" falls back to Overall
    // with rank 0, "RBxx" has no number and ranks 0, and 99999 is held at 32767, the top of
    // int16_t.
    const Case cases[] = {
        {false, "RB12", "RB", 12, 1},   {false, "DEF3", "DEF", 3, 8},   {true, "TE7", "TE", 7, 3},
        {true, "WR10", "WR", 10, 2},    {false, "TE7", "TE", 7, 3},     {false, "Overall", "Overall", 0, 9},
        {false, "QB", "QB", 0, 0},      {false, "qb4", "QB", 4, 0},     {false, "K5", "Overall", 0, 9},
        {false, "RB999", "RB", 999, 1}, {true, "te3", "te", 3, 3},      {false, "RBxx", "RB", 0, 1},
        {false, "WR99999", "WR", 32767, 2},
    };
    for (const Case& c : cases) {
        mdlGlobals::Setup.CombineTEWR = c.combined;
        mdlGlobals::Setup.ShowIDP = true;
        // Rebuilt for each case, because the combined flag changes the names that the lookups go
        // by.
        frmMain::BuildPosTable();
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(frmMain::PosRank2Pos(text), QString::fromLatin1(c.pos)) << c.text;
        EXPECT_EQ(frmMain::Pos2Rank(text), c.rank) << c.text;
        EXPECT_EQ(frmMain::SortPos2Index(text), c.sortIndex) << c.text;
    }
}

}  // namespace
