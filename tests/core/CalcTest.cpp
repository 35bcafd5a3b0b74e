/*
 * Checks the valuation code from fantasy points through baselines, VBD and overall order to
 * auction prices. A typical test sets up the league, adds players whose points are known, runs
 * Revalue() and looks the players up again by last name. Setup, Scoring, the player table, the
 * auction curve and AuctionScale are globals that the tests and the code under test share, so
 * changes to them must stand before the call that reads them. Expected values are worked out by
 * hand from the same rules, mostly with round point ladders so that a rank can be read off a
 * value.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "PlayerFixture.h"

using namespace mdlCalc;
using mdlInput::Scoring;
using mdlPlayers::PlayerData;
using mdlPlayers::Players;

namespace {

// The helpers below write straight into the global Setup and player table. Last names double as
// keys, so they must be unique within a test.
class Calc : public pwtest::LeagueStateTest {
protected:
    // Overwrites every field it lists, so a test that wants another value sets it after this call.
    // Fields not listed, such as StartersDB, ShowIDP and CombineTEWR, keep what they had.
    static void League(int teams)
    {
        mdlGlobals::Setup.NumTeams = int16_t(teams);
        mdlGlobals::Setup.StartersQB = 1;
        mdlGlobals::Setup.StartersRB = 2;
        mdlGlobals::Setup.StartersWR = 2;
        mdlGlobals::Setup.StartersTE = 1;
        mdlGlobals::Setup.StartersPK = 1;
        mdlGlobals::Setup.StartersDef = 1;
        mdlGlobals::Setup.FlexRB = 2;
        mdlGlobals::Setup.FlexWR = 2;
        mdlGlobals::Setup.FlexTE = 1;
        mdlGlobals::Setup.DefTeamCap = 200;
        mdlGlobals::Setup.MinBid = 1;
        mdlGlobals::Setup.FudgeFactor = 0;
    }
    // `count` players of a position, rank r (from 1) scoring top - step x (r - 1).
    static void Ladder(const QString& pos, int count, float top, float step)
    {
        // Ladder("QB", 30, 1000, 10) gives QB1 1000 points, QB8 930 and QB30 710. The name carries
        // the rank, which is how Ranked() finds the player again.
        for (int r = 1; r <= count; ++r) AddWithPoints(pos, top - step * float(r - 1), pos + QString::number(r));
    }
    static const PlayerData& Ranked(const QString& pos, int r)
    {
        // With an empty table slot 0 is returned without a search, so no failure is recorded.
        return Players[mdlPlayers::PlayerCount == 0 ? 0 : slotOf(pos + QString::number(r))];
    }
    static int slotOf(const QString& last)
    {
        for (int i = 0; i < mdlPlayers::PlayerCount; ++i)
            if (mdlPlayers::FieldTrimmed(Players[i].Last) == last) return i;
        // ADD_FAILURE records the failure but lets the test run on, so a usable slot must still be
        // returned.
        ADD_FAILURE() << "no player " << last.toStdString();
        return 0;
    }
};

// --- fantasy points ------------------------------------------------------------

TEST_F(Calc, QuarterbackScoresHisPassingOnlyAsAQuarterback)
{
    struct Case { const char* pos; float points; };
    // Blanks around the code are ignored, while case, inner blanks and extra letters make it
    // another position. "QB        X" fails because the text after the blanks still belongs to the
    // field.
    const Case cases[] = {{"QB", 310}, {"  QB ", 310}, {"qb", 0}, {"WR", 0}, {"TE", 0}, {"K", 0},
                          {"Q B", 0}, {"QBB", 0}, {"QB        X", 0}, {"QB            ", 310}};
    for (const Case& c : cases) {
        PlayerData p;
        mdlPlayers::SetField(p.Pos, c.pos);
        p.PassYards = 4000;
        p.PassTD = 30;
        // The shares add up to 1, so all 30 touchdowns are paid for.
        const float shares[6] = {0.5f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
        std::copy(std::begin(shares), std::end(shares), p.PassTDDist);
        p.PassInt = 10;
        CalcFantasyPoints(p);
        EXPECT_FLOAT_EQ(p.Points, c.points) << c.pos;
    }
}

TEST_F(Calc, EachPositionUsesItsOwnRules)
{
    // Only the rules named here are changed. The receiver gets no catch rule, which is why his
    // expected sum has no term for the 20 catches that earn the back 20 and the tight end 10.
    Scoring.RBRecRec = 1;
    Scoring.TERecRec = 0.5f;
    Scoring.FGMiss[3] = -2;
    Scoring.EPMiss = -1;
    Scoring.DLSack = 4;
    Scoring.LBTackle = 1;
    Scoring.DBInt = 3;
    // Worked totals: RB 10 + 6 + 20 + 20 + 12 = 68, TE 10 + 20 + 12 = 42 with his rushing left
    // out, PK 90 - 8 + 40 - 2 = 120.
    struct Case { const char* pos; double points; };
    // Every projection set on one record; each position picks its own terms.
    const Case cases[] = {
        {"QB", 100 * 0.1 + 1 * 6},                             // rushing only (no passing given)
        {"RB", 100 * 0.1 + 1 * 6 + 20 * 1 + 200 * 0.1 + 2 * 6},
        {"WR", 100 * 0.1 + 1 * 6 + 200 * 0.1 + 2 * 6},
        {"TE", 20 * 0.5 + 200 * 0.1 + 2 * 6},
        {"PK", 30 * 3 + 4 * -2 + 40 * 1 + 2 * -1},
        {"DL", 5 * 4},
        {"LB", 50},
        {"DB", 2 * 3},
    };
    for (const Case& c : cases) {
        PlayerData p;
        mdlPlayers::SetField(p.Pos, c.pos);
        p.RushYards = 100;
        p.RushTD = 1;
        p.RushTDDist[0] = 1;
        p.RecAtt = 20;
        p.RecYards = 200;
        p.RecTD = 2;
        // Half of the two touchdowns falls in each of two distance bands. Both pay 6, so the total
        // stays 12 and a lost band would show as 6.
        p.RecTDDist[2] = 0.5f;
        p.RecTDDist[5] = 0.5f;
        p.FieldGoalsMade = 30;
        p.FGMadeDist[1] = 1;
        p.FieldGoalsMissed = 4;
        // All four misses go to band 3, the one given -2 above: 4 x -2 = -8.
        p.FGMissDist[3] = 1;
        p.ExtraPointsMade = 40;
        p.ExtraPointsMissed = 2;
        p.IDPSacks = 5;
        p.IDPTackles = 50;
        p.IDPInt = 2;
        CalcFantasyPoints(p);
        EXPECT_NEAR(p.Points, c.points, 1e-3) << c.pos;
    }
}

// The cases sit on the edges of the rows. For points allowed a limit belongs to the row below it:
// 351 is above 350, while 350 itself falls into the next row, and 250 already shares the lowest
// row with 0.
TEST_F(Calc, SpreadRowsFollowTheSeasonTotals)
{
    struct Points { float allowed; float shares[12]; };
    const Points points[] = {
        {351, {0, 0, 0.01f, 0.08f, 0.17f, 0.24f, 0.24f, 0.17f, 0.08f, 0.01f, 0, 0}},
        {350, {0, 0.01f, 0.08f, 0.17f, 0.24f, 0.24f, 0.17f, 0.08f, 0.01f, 0, 0, 0}},
        {300, {0.01f, 0.08f, 0.17f, 0.24f, 0.24f, 0.17f, 0.08f, 0.01f, 0, 0, 0, 0}},
        {250, {0.02f, 0.16f, 0.24f, 0.29f, 0.17f, 0.08f, 0.04f, 0, 0, 0, 0, 0}},
        {0, {0.02f, 0.16f, 0.24f, 0.29f, 0.17f, 0.08f, 0.04f, 0, 0, 0, 0, 0}},
    };
    for (const Points& c : points) {
        float shares[12];
        PointsAllowedSpread(c.allowed, shares);
        // A row divides the games among the bands, so its shares must add up to 1; otherwise a
        // defence would be paid for more or fewer games than it plays.
        double sum = 0;
        for (int j = 0; j < 12; ++j) {
            EXPECT_NEAR(shares[j], c.shares[j], 1e-6) << c.allowed << " band " << j;
            sum += shares[j];
        }
        EXPECT_NEAR(sum, 1.0, 1e-6);
    }
    // Here 5500 itself is in the top row. 5499 and 4502 share the next one, and 4501 drops to the
    // lowest.
    struct Yards { float allowed; float shares[10]; };
    const Yards yards[] = {
        {5500, {0, 0, 0.01f, 0.06f, 0.12f, 0.21f, 0.24f, 0.21f, 0.12f, 0.03f}},
        {5499, {0, 0.01f, 0.08f, 0.17f, 0.24f, 0.24f, 0.17f, 0.08f, 0.01f, 0}},
        {4502, {0, 0.01f, 0.08f, 0.17f, 0.24f, 0.24f, 0.17f, 0.08f, 0.01f, 0}},
        {4501, {0.01f, 0.08f, 0.17f, 0.24f, 0.24f, 0.17f, 0.08f, 0.01f, 0, 0}},
    };
    for (const Yards& c : yards) {
        float shares[10];
        YardsAllowedSpread(c.allowed, shares);
        double sum = 0;
        for (int j = 0; j < 10; ++j) {
            EXPECT_NEAR(shares[j], c.shares[j], 1e-6) << c.allowed << " band " << j;
            sum += shares[j];
        }
        EXPECT_NEAR(sum, 1.0, 1e-6);
    }
}

TEST_F(Calc, TeamDefenceEarnsItsPerGameBands)
{
    // Each band pays a different amount, 12 down to 1 for points and 5 down to 0.5 for yards, so
    // shares shifted by one band change the total.
    for (int j = 0; j < 12; ++j) Scoring.DefPoints[j] = float(12 - j);
    for (int j = 0; j < 10; ++j) Scoring.DefYards[j] = float(10 - j) / 2;
    Scoring.DEFSack = 1;
    Scoring.DEFTD = 6;

    // Nothing projected: the lowest rows of both tables.
    PlayerData zero;
    mdlPlayers::SetField(zero.Pos, "DEF");
    CalcFantasyPoints(zero);
    // This is the payment per band times its share for one game: 9.17 for points and 3.25 for
    // yards. Over 16 games that makes 198.72.
    const double lowPoints = 12 * 0.02 + 11 * 0.16 + 10 * 0.24 + 9 * 0.29 + 8 * 0.17 + 7 * 0.08 + 6 * 0.04;
    const double lowYards = 5 * 0.01 + 4.5 * 0.08 + 4 * 0.17 + 3.5 * 0.24 + 3 * 0.24 + 2.5 * 0.17 + 2 * 0.08
                            + 1.5 * 0.01;
    EXPECT_NEAR(zero.Points, 16 * (lowPoints + lowYards), 1e-3);

    // 350 points allowed is the "more than 300" row; 5500 yards the top row.
    PlayerData d = zero;
    d.DefSacks = 40;
    d.DefTD = 2;
    d.DefPtsAllowed = 350;
    d.DefYdsAllowed = 5500;
    CalcFantasyPoints(d);
    // The two sums are 7.5 and 2.065 a game, so 16 games give 153.04. With 40 sacks at 1 and 2
    // touchdowns at 6 the defence ends at 205.04.
    const double p300 = 11 * 0.01 + 10 * 0.08 + 9 * 0.17 + 8 * 0.24 + 7 * 0.24 + 6 * 0.17 + 5 * 0.08 + 4 * 0.01;
    const double y5499 = 4 * 0.01 + 3.5 * 0.06 + 3 * 0.12 + 2.5 * 0.21 + 2 * 0.24 + 1.5 * 0.21 + 1 * 0.12
                         + 0.5 * 0.03;
    EXPECT_NEAR(d.Points, 40 + 12 + 16 * (p300 + y5499), 1e-3);
}

// --- baselines and VBD ---------------------------------------------------------

TEST_F(Calc, QuarterbackBaselineFollowsTeamsAndStarters)
{
    // The baseline adds the points at ranks n - 2, n and n + 2 and divides by three even when some
    // of these ranks do not exist. With nine quarterbacks and n = 10 only rank 8 is there, so it
    // is 930 / 3 = 310.
    struct Case { int teams; float starters; int count; double baseline; };
    const Case cases[] = {
        {12, 1, 30, (930 + 910 + 890) / 3.0},  // n = round(9.6) = 10: ranks 8, 10, 12
        {10, 1, 30, (950 + 930 + 910) / 3.0},  // n = 8
        {12, 2, 30, (790 + 770 + 750) / 3.0},  // n = 24
        {12, 1, 9, 930 / 3.0},                 // only rank 8 exists
    };
    for (const Case& c : cases) {
        // The ladder reuses the names QB1, QB2 and so on, so the players of the previous case have
        // to go first.
        ClearTable();
        League(c.teams);
        // This must follow League(), which sets one starter.
        mdlGlobals::Setup.StartersQB = c.starters;
        Ladder("QB", c.count, 1000, 10);
        Revalue();
        EXPECT_FLOAT_EQ(Baselines[0].Value, float(c.baseline)) << c.teams << " teams";
        EXPECT_EQ(Baselines[0].Name, "QB");
        const PlayerData& best = Ranked("QB", 1);
        EXPECT_FLOAT_EQ(best.VBD, best.Points - float(c.baseline));
        EXPECT_EQ(best.PosRank, 1);
        EXPECT_EQ(Ranked("QB", 7).BaselineRank, 7);
    }
}

TEST_F(Calc, RunningBackCountSwitchesAtFlexTwoPointOne)
{
    // The count is 12 x 2.0 x 1.1 = 26.4 for the first case and 12 x 2.1 x 1.2 = 30.24 for the
    // second. Ranks 24, 26 and 28 score 770, 750 and 730; ranks 28, 30 and 32 score 730, 710 and
    // 690.
    struct Case { float flex; double baseline; };
    const Case cases[] = {
        {2.0f, (770 + 750 + 730) / 3.0},  // n = round(26.4) = 26
        {2.1f, (730 + 710 + 690) / 3.0},  // n = round(30.24) = 30
    };
    for (const Case& c : cases) {
        ClearTable();
        League(12);
        mdlGlobals::Setup.FlexRB = c.flex;
        Ladder("RB", 40, 1000, 10);
        Revalue();
        EXPECT_FLOAT_EQ(Baselines[1].Value, float(c.baseline)) << c.flex;
    }
}

TEST_F(Calc, SmallCountsUseWhatRanksExist)
{
    // Ranks below 1 contribute nothing. For n = 0 the ranks are -2, 0 and 2, so 200 / 3 remains;
    // for n = 1 they are -1, 1 and 3, so 300 and 100 count.
    struct Case { int teams; float flexWR; double baseline; };
    const Case cases[] = {
        {12, 0, 200 / 3.0},       // n = 0: rank 2 alone
        {1, 1, (300 + 100) / 3.0},  // n = 1: ranks 1 and 3
    };
    for (const Case& c : cases) {
        ClearTable();
        League(c.teams);
        mdlGlobals::Setup.FlexWR = c.flexWR;
        Ladder("WR", 3, 300, 100);
        Revalue();
        EXPECT_FLOAT_EQ(Baselines[2].Value, float(c.baseline)) << c.flexWR;
    }
}

TEST_F(Calc, PositionsWithoutStartersHaveTheFixedBaseline)
{
    League(12);
    mdlGlobals::Setup.StartersPK = 0;
    mdlGlobals::Setup.StartersDef = 0;
    mdlGlobals::Setup.StartersDB = 0;
    mdlGlobals::Setup.ShowIDP = true;
    Scoring.DEFSack = 1;
    Scoring.DBSack = 1;
    Ladder("PK", 3, 150, 10);
    Ladder("DEF", 2, 120, 10);
    Ladder("DB", 2, 90, 10);
    // A marker value that no ranking of three kickers could produce; it shows later whether the
    // field was written.
    Players[slotOf("PK2")].BaselineRank = 77;
    // No tight-end starters: the tight ends are counted like the receivers.
    mdlGlobals::Setup.StartersTE = 0;
    // 12 teams x 0.25 gives n = 3. The flex setting of the receivers is what drives the tight ends
    // once they have no starters of their own.
    mdlGlobals::Setup.FlexWR = 0.25f;  // n = 3
    Ladder("TE", 6, 60, 10);
    Revalue();

    for (int s : {4, 5, 6, 7, 8}) EXPECT_EQ(Baselines[s].Value, 2000.0f) << s;
    // Kickers and defences have their distance to the baseline scaled by 0.8: (150 - 2000) x 0.8 =
    // -1480. Defensive backs are not scaled, so DB1 stands at 90 - 2000 = -1910.
    EXPECT_FLOAT_EQ(Ranked("PK", 1).VBD, float((150 - 2000) * 0.8));
    EXPECT_FLOAT_EQ(Ranked("DEF", 2).VBD, float((110 - 2000) * 0.8));
    EXPECT_FLOAT_EQ(Ranked("DB", 1).VBD, 90 - 2000);
    EXPECT_EQ(Ranked("PK", 2).BaselineRank, 77);  // not renumbered
    EXPECT_FLOAT_EQ(Baselines[3].Value, (60 + 40 + 20) / 3.0f);  // TE ranks 1, 3 and 5 (n = 3)
    EXPECT_EQ(Ranked("TE", 4).BaselineRank, 4);
}

// Two rankings run side by side. PosRank covers receivers and tight ends together while they are
// combined, but BaselineRank still counts within the exact position.
TEST_F(Calc, CombinedTightEndsShareTheReceiverBaselineAndRanks)
{
    League(1);
    mdlGlobals::Setup.CombineTEWR = true;
    mdlGlobals::Setup.StartersTE = 0;
    mdlGlobals::Setup.FlexWR = 3;  // n = 3
    AddWithPoints("WR", 100, "W1");
    AddWithPoints("TE", 90, "T1");
    AddWithPoints("WR", 80, "W2");
    AddWithPoints("TE", 70, "T2");
    AddWithPoints("WR", 60, "W3");
    AddWithPoints("TE", 50, "T3");
    AddWithPoints("WR", 40, "W4");
    Revalue();

    // Rank 5 would be the third term, but there are only four receivers, so the sum stays 160 and
    // the baseline is 53.33.
    const float wrBaseline = (100 + 60) / 3.0f;  // WR ranks 1 and 3 (the exact position)
    EXPECT_FLOAT_EQ(Baselines[2].Value, wrBaseline);
    EXPECT_FLOAT_EQ(Players[slotOf("T1")].VBD, 90 - wrBaseline);
    const char* byPoints[] = {"W1", "T1", "W2", "T2", "W3", "T3", "W4"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Players[slotOf(byPoints[i])].PosRank, i + 1) << byPoints[i];
    // T3 is sixth in the combined ranking but third among the tight ends alone.
    EXPECT_EQ(Players[slotOf("T3")].BaselineRank, 3);
    EXPECT_EQ(Players[slotOf("W4")].BaselineRank, 4);

    // Revaluing without the option must rewrite the ranks: T3 goes from 6 back to 3 and W4 from 7
    // to 4.
    mdlGlobals::Setup.CombineTEWR = false;
    Revalue();
    EXPECT_EQ(Players[slotOf("T3")].PosRank, 3);
    EXPECT_EQ(Players[slotOf("W4")].PosRank, 4);
}

// --- auction values ------------------------------------------------------------

TEST_F(Calc, AuctionTablesAndScale)
{
    League(12);
    InitAuctionTables();
    EXPECT_EQ(AuctionScale, 1.0f);  // an empty curve
    // Tiers are divisors, indexed by rank: a defence costs teams / tier x minimum bid. A higher
    // tier therefore means a lower price.
    const float def[] = {0, 1, 1.5f, 2, 3, 3, 4, 4, 5, 5, 6, 6, 8, 8, 10, 10, 12};
    const float pk[] = {0, 3, 4, 4, 5, 6, 6, 7, 7, 8, 8, 8, 10, 10, 12, 12, 12};
    for (int r = 0; r <= 16; ++r) {
        EXPECT_EQ(DefTiers[r], def[r]) << r;
        EXPECT_EQ(PKTiers[r], pk[r]) << r;
    }
    // Beyond rank 16 the last tier still holds at the far end of the table, so late ranks end at
    // the minimum bid in a 12-team league.
    EXPECT_EQ(DefTiers[60], 12.0f);
    EXPECT_EQ(PKTiers[60], 12.0f);

    for (int k = 0; k < 200; ++k) mdlPlayers::AuctionCurve[k] = 12;
    mdlPlayers::AuctionCurve[200] = 30000;  // beyond the first 200: not counted
    InitAuctionTables();
    // The scale is teams x 200 over the sum of the first 200 entries. Were entry 200 counted too,
    // the sum would be 32400 and the scale about 0.074.
    EXPECT_FLOAT_EQ(AuctionScale, 12 * 200 / 2400.0f);
}

TEST_F(Calc, DefenceAndKickerPricesFollowTheirTiers)
{
    League(12);
    mdlPlayers::AuctionCurve.fill(1000);
    InitAuctionTables();
    // This must follow InitAuctionTables(), which would leave 12 x 200 / 200000 = 0.012. The cap
    // from the curve would then be 12 instead of 1000 and could hide a tier price that is too
    // high.
    AuctionScale = 1;  // the curve is far above every tier price
    struct Case { const char* pos; int baselineRank; double minBid; float value; };
    // Prices for 12 teams: DEF rank 2 has tier 1.5, so 12 / 1.5 = 8; PK rank 1 has tier 3, so 12 /
    // 3 = 4. Ranks outside the table, and rank 0, get the minimum bid, and a minimum bid of 0
    // makes the price 0.
    const Case cases[] = {
        {"DEF", 1, 1, 12},  {"DEF", 2, 1, 8},  {"DEF", 16, 1, 1}, {"DEF", 60, 1, 1},
        {"PK", 1, 1, 4},    {"PK", 15, 1, 1},  {"PK", 0, 1, 1},   {"PK", 75, 1, 1},
        {"DEF", -3, 1, 1},  {" DEF ", 1, 1, 12}, {"DEF", 1, 0, 0}, {"PK", 3, 0, 0},
        {"DEF", 4, 2, 8},   // 12 / 3 x 2 = 8
    };
    for (const Case& c : cases) {
        mdlGlobals::Setup.MinBid = c.minBid;
        EXPECT_FLOAT_EQ(CalcAuctionValue(c.pos, c.baselineRank, 0), c.value)
            << c.pos << " " << c.baselineRank << " minbid " << c.minBid;
    }
    // The curve caps a defence's price; never below the minimum bid.
    mdlGlobals::Setup.MinBid = 1;
    // The tier price would be 12, but scale 1 x 3 caps it at 3. With the entry at 0 the cap falls
    // below the minimum bid, which then wins.
    mdlPlayers::AuctionCurve[5] = 3;
    EXPECT_FLOAT_EQ(CalcAuctionValue("DEF", 1, 5), 3);
    mdlPlayers::AuctionCurve[5] = 0;
    EXPECT_FLOAT_EQ(CalcAuctionValue("DEF", 1, 5), 1);
}

TEST_F(Calc, OtherPricesComeFromTheCurveDownToAWholeMinimumBid)
{
    League(10);
    mdlGlobals::Setup.MinBid = 1;
    // Set directly, without InitAuctionTables(), so that 179 x 0.1 = 17.9 has a fraction to round
    // away.
    AuctionScale = 0.1f;
    mdlPlayers::AuctionCurve[0] = 179;
    mdlPlayers::AuctionCurve[199] = 179;
    mdlPlayers::AuctionCurve[200] = 179;
    EXPECT_FLOAT_EQ(CalcAuctionValue("RB", 1, 0), 17);     // 17.9 rounded down
    EXPECT_FLOAT_EQ(CalcAuctionValue("RB", 1, 199), 17);
    EXPECT_FLOAT_EQ(CalcAuctionValue("RB", 1, 200), 1);    // the 201st player: the minimum bid
    // The fudge factor is applied before rounding: 17.9 x 1.5 = 26.85 becomes 26. Rounding first
    // would give 17 x 1.5 = 25.5.
    mdlGlobals::Setup.FudgeFactor = 0.5;
    EXPECT_FLOAT_EQ(CalcAuctionValue("WR", 1, 0), 26);     // 26.85
    mdlGlobals::Setup.FudgeFactor = 0;
    // With no minimum bid there is no unit to round to, so the fraction stays, and places past the
    // curve cost 0.
    mdlGlobals::Setup.MinBid = 0;
    EXPECT_FLOAT_EQ(CalcAuctionValue("RB", 1, 0), 0.1f * 179);  // not rounded
    EXPECT_FLOAT_EQ(CalcAuctionValue("QB", 1, 300), 0);
}

TEST_F(Calc, RoundingDownToTheMinimumBidLosesNoUnitToBinaryFractions)
{
    // In binary 0.3 / 0.1 comes out just under 3, and a plain floor would give 0.2. The tolerance
    // must also cover values that passed through a float, such as 0.7f, yet be small enough that
    // 0.6999 still drops to 0.6.
    struct Case { double v, unit; float expected; };
    const Case cases[] = {
        {0.3, 0.1, 0.3f}, {0.1 * 3, 0.1, 0.3f}, {double(0.7f), 0.1, 0.7f}, {double(0.3f), 0.1, 0.3f},
        {0.29, 0.1, 0.2f}, {0.6999, 0.1, 0.6f}, {17.9, 1, 17}, {18, 1, 18}, {double(17.99f), 1, 17},
        {2.5, 0.5, 2.5f}, {2.74, 0.25, 2.5f}, {double(1.15f), 0.05, 1.15f}, {0.1, 0.1, 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(float(FloorToMultiple(c.v, c.unit)), c.expected) << c.v << " / " << c.unit;

    // Through the prices: 7 teams x tier 1 x 0.1 and 3 teams x tier 1 x 0.1.
    League(7);
    mdlGlobals::Setup.MinBid = 0.1;
    mdlPlayers::AuctionCurve.fill(1000);
    InitAuctionTables();
    EXPECT_FLOAT_EQ(CalcAuctionValue("DEF", 1, 0), 0.7f);
    // The team count is read when the price is calculated, so the tables need no rebuild. The cap
    // keeps the scale of 7 teams, 0.007 x 1000 = 7, well above both prices.
    mdlGlobals::Setup.NumTeams = 3;
    EXPECT_FLOAT_EQ(CalcAuctionValue("DEF", 1, 0), 0.3f);
}

TEST_F(Calc, OverallRankCountsOnlyShownPositions)
{
    // Only the exact codes LB, DB and DL are hidden while ShowIDP is off. Unlike the scoring, this
    // check does not trim, so " LB" counts as shown.
    struct Case { bool showIDP; const char* pos; bool shown; };
    const Case cases[] = {
        {false, "LB", false}, {false, "DB", false}, {false, "DL", false}, {false, "QB", true},
        {false, "DEF", true}, {false, "lb", true},  {false, " LB", true}, {true, "LB", true},
        {true, "DL", true},
    };
    for (const Case& c : cases) {
        mdlGlobals::Setup.ShowIDP = c.showIDP;
        EXPECT_EQ(IsPosShown(c.pos), c.shown) << c.pos << " " << c.showIDP;
    }

    League(1);
    mdlGlobals::Setup.ShowIDP = false;
    Scoring.LBSack = 1;
    Scoring.DLSack = 1;
    AddWithPoints("QB", 500, "Q1");
    // The preset ranks show whether hidden players are skipped or overwritten.
    AddWithPoints("LB", 3000, "L1").Overall = 555;
    AddWithPoints("RB", 400, "R1");
    AddWithPoints("DL", 2500, "D1").Overall = 444;
    AddWithPoints("WR", 300, "W1");
    Revalue();
    // VBD: LB 1000, DL 500, RB 400, QB 333.3, WR 300.
    EXPECT_EQ(Players[slotOf("R1")].Overall, 1);
    EXPECT_EQ(Players[slotOf("Q1")].Overall, 2);
    EXPECT_EQ(Players[slotOf("W1")].Overall, 3);
    EXPECT_EQ(Players[slotOf("L1")].Overall, 555);
    EXPECT_EQ(Players[slotOf("D1")].Overall, 444);

    mdlGlobals::Setup.ShowIDP = true;
    Revalue();
    // Now every player counts, in VBD order.
    for (int k = 0; k < mdlPlayers::PlayerCount; ++k)
        EXPECT_EQ(Players[mdlPlayers::OverallOrder[k]].Overall, k + 1);
}

TEST_F(Calc, ThePlaceInTheOverallOrderPricesThePlayer)
{
    League(10);
    // The curve falls by 1 per place from 200, so each place has its own raw price and a shift by
    // one place can show.
    for (int k = 0; k < 200; ++k) mdlPlayers::AuctionCurve[k] = int16_t(200 - k);  // sum 20100
    mdlPlayers::AuctionCurve[200] = 5;
    // There are 250 players so that places 200 and 249, beyond the priced part of the curve, are
    // filled.
    Ladder("RB", 250, 3000, 10);
    Revalue();
    const float scale = float(10 * 200.0 / 20100);
    EXPECT_FLOAT_EQ(AuctionScale, scale);
    for (int k : {0, 1, 50, 199, 200, 249}) {
        const PlayerData& p = Players[mdlPlayers::OverallOrder[k]];
        // The scale is about 0.0995: place 0 gives 19.9 and costs 19, place 50 gives 14.9 and
        // costs 14, and place 199 gives 0.1 and is raised to 1. The 1e-9 keeps a product just
        // under a whole number from losing a unit.
        const float expected = k > 199 ? 1.0f : float(std::floor(std::max(1.0, double(scale * mdlPlayers::AuctionCurve[k])) + 1e-9));
        EXPECT_FLOAT_EQ(p.Auction, expected) << k;
        EXPECT_EQ(p.Overall, k + 1);
    }
}

TEST_F(Calc, AnUnknownPositionIsValuedWithTheQuarterbacks)
{
    League(1);
    mdlGlobals::Setup.StartersQB = 3;  // n = 3
    Ladder("QB", 3, 300, 100);
    PlayerData& odd = Add("K", "Oddball");
    odd.RushYards = 5000;  // no rules apply
    PlayerData& junk = Add("", "Junk");
    // The bytes include control characters, values above 127 and a zero in the middle, so the
    // position code must cope with a field that is not text.
    const char bytes[16] = {'\x01', '\xFF', '\x7F', 'Q', 'B', '\0', ' ', '\x80', '\x9D', 'z', 'z', 'z', 'z', 'z', 'z', 'z'};
    std::copy(std::begin(bytes), std::end(bytes), junk.Pos);
    junk.BaselineRank = 9999;
    Revalue();

    // Ranks 1 and 3 score 300 and 100 and rank 5 does not exist, giving 133.33. Both odd players
    // have 0 points, so their VBD is that amount below zero.
    const float qbBaseline = (100 + 300) / 3.0f;
    for (const PlayerData* p : {&odd, &junk}) {
        EXPECT_EQ(p->Points, 0.0f);
        EXPECT_FLOAT_EQ(p->VBD, -qbBaseline);
        EXPECT_GT(p->PosRank, 3);  // after the three quarterbacks, in the same sequence
        EXPECT_GE(p->Overall, 4);
        EXPECT_EQ(p->Auction, 1.0f);
    }
    // Equal points must still give separate ranks.
    EXPECT_NE(odd.PosRank, junk.PosRank);
    EXPECT_EQ(GetBaselineIndex("K"), 0);
    EXPECT_EQ(junk.BaselineRank, 9999);
}

TEST_F(Calc, RevaluationEndsWithBothRefreshes)
{
    QStringList calls;
    // Each hook notes its name, so the list shows both that it ran and in which order.
    RefreshPlayerPool = [&] { calls << "pool"; };
    RefreshTeamData = [&] { calls << "teams"; };
    League(12);
    Revalue();  // the core alone refreshes nothing, also with an empty table
    EXPECT_TRUE(calls.isEmpty());
    Ladder("QB", 2, 100, 10);
    // CalcVBD() revalues first and then refreshes the pool before the team data.
    CalcVBD();
    EXPECT_EQ(calls, QStringList({"pool", "teams"}));
    EXPECT_FLOAT_EQ(Ranked("QB", 1).Points, 100);
}

TEST_F(Calc, MinAndMaxHelpers)
{
    EXPECT_EQ(MinSingle(1, 2), 1);
    EXPECT_EQ(MaxSingle(1, 2), 2);
    // 0.0 and -0.0 compare equal, so only the sign bit tells which argument came back.
    EXPECT_TRUE(std::signbit(MinSingle(0.0f, -0.0f)));  // B when equal
    EXPECT_TRUE(std::signbit(MaxSingle(0.0f, -0.0f)));
    // The result is a float although the arguments are doubles: 0.2f differs from the double 0.2,
    // so a result kept in double would fail here.
    EXPECT_EQ(MaxDouble(0.1, 0.2), 0.2f);
    EXPECT_EQ(MinDouble(0.1, 0.2), 0.1f);
}

}  // namespace
