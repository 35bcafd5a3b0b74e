/*
 * Checks the labels of draft picks in both directions, and the lookup of a position's index from
 * its text. FormatPickLabel and ParsePickLabel work from their arguments, while PickNumber2Label
 * depends on the shared Setup, and Pos2Index on the position table that BuildPosTable makes. The
 * fixture puts that shared state back after each test.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "core/PickLabels.h"
#include "core/PosTable.h"

using namespace mdlGlobals;

namespace {

class PickLabel : public pwtest::LeagueStateTest {};

TEST_F(PickLabel, FormatsRoundAndPickWithTwoDigits)
{
    struct Case { int round, pick; const char* label; };
    const Case cases[] = {
        {3, 7, "03.07"}, {12, 10, "12.10"}, {1, 1, "01.01"}, {0, 0, "00.00"},
        {100, 5, "100.05"}, {-3, 7, "-03.07"}, {40, 32, "40.32"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatPickLabel(c.round, c.pick), QString::fromLatin1(c.label)) << c.round << "," << c.pick;
}

TEST_F(PickLabel, ParsesTheLeadingNumbersOfBothEnds)
{
    struct Case { const char* label; int16_t round, pick; };
    // The ends are taken by place, not by the point: "1234" gives 12 and 34, while the short "3.7"
    // gives two zeros.
    const Case cases[] = {
        {"03.07", 3, 7}, {"12.10", 12, 10}, {"3.7", 0, 0}, {"Keeper", 0, 0}, {"", 0, 0},
        {" 3. 7", 3, 7}, {"ab.cd", 0, 0}, {"1234", 12, 34},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that a label without numbers really sets both to 0.
        int16_t round = -1, pick = -1;
        mdlINIFile::ParsePickLabel(QString::fromLatin1(c.label), round, pick);
        EXPECT_EQ(round, c.round) << c.label;
        EXPECT_EQ(pick, c.pick) << c.label;
    }
}

TEST_F(PickLabel, OverallPickNumberBecomesALabel)
{
    mdlGlobals::Setup.NumTeams = 12;
    struct Case { int n; const char* label; };
    // With 12 teams, 200 gives 199 / 12 = 16 remainder 7, so round 17, pick 8. Labels stop at 200,
    // although round 17 would run to 204.
    const Case twelve[] = {{1, "01.01"}, {12, "01.12"}, {13, "02.01"}, {200, "17.08"},
                           {201, "---"}, {0, "00.00"}, {5000, "---"}};
    for (const Case& c : twelve) EXPECT_EQ(PickNumber2Label(c.n), QString::fromLatin1(c.label)) << c.n;
    EXPECT_EQ(PickNumber2Label(-12), "-01.00");  // the remainder keeps the sign of N - 1

    // Without a team count a round has 12 picks.
    for (int teams : {0, -4}) {
        mdlGlobals::Setup.NumTeams = int16_t(teams);
        EXPECT_EQ(PickNumber2Label(13), "02.01");
        EXPECT_EQ(PickNumber2Label(24), "02.12");
    }
    mdlGlobals::Setup.NumTeams = 10;
    EXPECT_EQ(PickNumber2Label(11), "02.01");
}

TEST_F(PickLabel, PositionLookupFindsTheFirstTwoLettersInsideTheNames)
{
    mdlGlobals::Setup.CombineTEWR = false;
    mdlGlobals::Setup.ShowIDP = true;
    // Must follow the change of flags, since the names searched below are built from them.
    frmMain::BuildPosTable();
    struct Case { const char* text; int16_t index; };
    // Text that matches no name gives 9, as with "K5", whose two characters are not inside "PK".
    // Empty text is contained in any name, so it stops at the first, index 0.
    const Case separate[] = {
        {"QB", 0}, {"qb", 0}, {"RB12", 1}, {"WR", 2}, {"TE", 3}, {"TE7", 3}, {"PK", 4},
        {"DL", 5}, {"DB", 6}, {"LB", 7}, {"DEF", 8}, {"DEF3", 8}, {"Overall", 9},
        {"XX", 9}, {"K5", 9}, {"", 0}, {"Q", 0},
    };
    for (const Case& c : separate) EXPECT_EQ(Pos2Index(QString::fromLatin1(c.text)), c.index) << c.text;

    mdlGlobals::Setup.CombineTEWR = true;
    frmMain::BuildPosTable();
    EXPECT_EQ(Pos2Index("TE"), 2);  // found inside "WR+TE"
    EXPECT_EQ(Pos2Index("te4"), 2);
    EXPECT_EQ(Pos2Index("WR10"), 2);
}

}  // namespace
