/*
 * Checks that a copied league setup is independent of its source, and how pick orders are built
 * and read. Rounds, picks and team numbers count from 1, while the arrays behind them count from
 * 0; 0 as a result means no team. Tests that touch the global Setup, CurRound or CurPick save and
 * restore them.
 */
#include <gtest/gtest.h>

#include "core/Globals.h"

using namespace mdlGlobals;

namespace {

TEST(Globals, PrevSetupIsUnaffectedByLaterEditsOfSetup)
{
    const SetupData saved = mdlGlobals::Setup;
    mdlGlobals::Setup = SetupData{};
    mdlGlobals::Setup.NumTeams = 12;
    mdlGlobals::Setup.TeamNames[0] = "Bombers";
    mdlGlobals::Setup.TeamNames[1] = "Hawks";
    mdlGlobals::Setup.PickOrder[0][0] = 3;
    mdlGlobals::Setup.PlayerPool.Height = 4000;

    PrevSetup = mdlGlobals::Setup;
    // QString shares its data between copies until one is written, so an in-place edit is the case
    // that could reach the saved setup.
    mdlGlobals::Setup.TeamNames[0][0] = QChar('T');  // edited in place
    mdlGlobals::Setup.TeamNames[1].append(" II");
    mdlGlobals::Setup.NumTeams = 10;
    mdlGlobals::Setup.PickOrder[0][0] = 1;
    mdlGlobals::Setup.PlayerPool.Height = 0;

    EXPECT_EQ(PrevSetup.TeamNames[0], "Bombers");
    EXPECT_EQ(PrevSetup.TeamNames[1], "Hawks");
    EXPECT_EQ(PrevSetup.NumTeams, 12);
    EXPECT_EQ(PrevSetup.PickOrder[0][0], 3);
    EXPECT_EQ(PrevSetup.PlayerPool.Height, 4000);
    EXPECT_EQ(mdlGlobals::Setup.TeamNames[0], "Tombers");
    EXPECT_FALSE(PrevSetup == mdlGlobals::Setup);
    mdlGlobals::Setup = saved;
}

TEST(Globals, IsOddNumber)
{
    // Negative numbers count by their size, and the fraction 2.5 is odd.
    struct Case { double n; bool odd; } cases[] = {
        {1, true}, {2, false}, {0, false}, {3, true}, {40, false}, {-1, true}, {-2, false}, {2.5, true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOddNumber(c.n), c.odd) << c.n;
}

TEST(Globals, SnakeOrderFillsTheLeaguesSlotsOfEveryRound)
{
    SetupData s{};
    for (auto& round : s.PickOrder) round.fill(77);
    SnakeOrder(s, 12);
    for (int r = 1; r <= 40; ++r) {
        // Even rounds run backwards: with 12 teams, slot 1 of round 2 is team 12.
        for (int slot = 1; slot <= 12; ++slot)
            EXPECT_EQ(s.PickOrder[r - 1][slot - 1], r % 2 ? slot : 13 - slot) << r << "/" << slot;
        EXPECT_EQ(s.PickOrder[r - 1][12], 77);  // beyond the league: untouched
    }
    EXPECT_EQ(SnakePick(2, 1, 1), 1);
    // Round 0, slot 13 of 12 and 33 teams are all out of range.
    EXPECT_EQ(SnakePick(0, 1, 12), 0);
    EXPECT_EQ(SnakePick(1, 13, 12), 0);
    EXPECT_EQ(SnakePick(1, 1, 33), 0);
}

TEST(Globals, TeamOnClockNeverLeavesThePickOrder)
{
    SetupData s{};
    s.NumTeams = 4;
    s.PickOrder[0] = {2, 0, 5, 4};
    s.PickOrder[39][3] = 3;
    struct Case { int round, pick, team; } cases[] = {
        {1, 1, 2}, {1, 2, 0},  // entry 0: no team
        {1, 3, 0},             // entry above the team count
        {1, 4, 4}, {40, 4, 3}, {0, 1, 0}, {41, 1, 0}, {1, 0, 0}, {1, 33, 0}, {-1, -1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TeamOnClock(s, c.round, c.pick), c.team) << c.round << "." << c.pick;

    const SetupData saved = mdlGlobals::Setup;
    const QString round = CurRound, pick = CurPick;
    mdlGlobals::Setup = s;
    // Blanks are ignored; empty, non-numeric or too large text gives no team.
    struct TextCase { const char* round; const char* pick; int team; } texts[] = {
        {"1", "4", 4}, {" 1", "1 ", 2}, {"", "", 0}, {"40", "4", 3}, {"99999", "1", 0}, {"x", "1", 0},
    };
    for (const auto& c : texts) {
        CurRound = c.round;
        CurPick = c.pick;
        EXPECT_EQ(TeamOnClock(), c.team) << c.round << "." << c.pick;
    }
    mdlGlobals::Setup = saved;
    CurRound = round;
    CurPick = pick;
}

}  // namespace
