// Team Stats: the layout for the league, the counts and money worked out
// from the rosters, the next pick (which skips slots already taken and is
// empty once the draft is over), the click that shows a team in Team Data
// and the guards on teams outside the league.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <QMdiArea>
#include <QTest>

#include "../core/PlayerFixture.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/PickLabels.h"
#include "core/PosTable.h"
#include "core/Settings.h"
#include "draft/frmDraftSummary.h"
#include "teams/frmKeeperList.h"
#include "teams/frmStats.h"
#include "teams/frmTeams.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/TabStrip.h"


namespace {

class TeamStats : public pwtest::LeagueStateTest {
protected:
    void SetUp() override
    {
        pwtest::LeagueStateTest::SetUp();
        mdlGlobals::Setup = mdlGlobals::DefaultSetup();  // 12 teams, 16 rounds, the snake order
        for (int i = 0; i < 32; ++i) mdlGlobals::Setup.TeamCaps[i] = 100 + i;
        frmMain::BuildPosTable();
        area = std::make_unique<QMdiArea>();
        area->resize(1200, 800);
        area->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
        // Start-up order: Team Stats, Team Data, Draft Summary, Keeper List.
        stats = Open<frmStats>();
        stats->InitGridStats();
        teams = Open<frmTeams>();
        teams->InitTabTeams(mdlGlobals::Setup.NumTeams);
        summary = Open<frmDraftSummary>();
        summary->InitGridDraftSummary();
        keepers = Open<frmKeeperList>();
        keepers->InitgridKeeperList();
    }
    void TearDown() override
    {
        // The windows go first, then the area with their frames.
        delete keepers;
        delete summary;
        delete teams;
        delete stats;
        area.reset();
        pwtest::LeagueStateTest::TearDown();
    }

    template <class W> W* Open()
    {
        auto* w = new W;
        w->AttachTo(area.get());
        w->LoadView();
        return w;
    }

    pw::GridModel& g() { return stats->Stats(); }
    QString Cell(int col, int row) { return g().GridGetText(col, row); }
    double Num(int col, int row) { return g().GridGetNumber(col, row); }

    static void AddPick(pw::GridModel& grid, int labelCol, const QString& label)
    {
        const int r = grid.GridRowCount() + 1;
        grid.GridRowCount(r);
        grid.GridSetText(labelCol, r, label);
    }
    void TakeInSummary(const QString& label) { AddPick(summary->Summary(), frmDraftSummary::kColPick, label); }
    // A player on team `team`'s roster (0-based), with his pos-rank and the amount paid.
    void OnRoster(int team, const QString& pos, double paid)
    {
        pw::GridModel& roster = teams->Roster(team);
        const int r = roster.GridRowCount() + 1;
        roster.GridRowCount(r);
        roster.GridSetText(frmTeams::kColPos, r, pos);
        roster.GridSetText(frmTeams::kColAmtPaid, r, paid);
    }
    void Keep(const QString& label) { AddPick(keepers->Keepers(), frmKeeperList::kColPick, label); }

    std::unique_ptr<QMdiArea> area;
    frmStats* stats = nullptr;
    frmTeams* teams = nullptr;
    frmDraftSummary* summary = nullptr;
    frmKeeperList* keepers = nullptr;
};

TEST_F(TeamStats, LayoutForTheLeague)
{
    struct Case {
        bool combineTEWR, showIDP, auction;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(c.combineTEWR);
        mdlGlobals::Setup.CombineTEWR = c.combineTEWR;
        mdlGlobals::Setup.ShowIDP = c.showIDP;
        mdlGlobals::Setup.AuctionSupport = c.auction;
        stats->InitGridStats();

        ASSERT_EQ(g().GridRowCount(), 13);
        EXPECT_EQ(g().GridColumnCount(), 13);
        EXPECT_EQ(g().GridFrozenColumns(), 2);
        EXPECT_EQ(g().GridColumnWidth(0), 0);
        QStringList headings;
        for (int col = 1; col <= 13; ++col) headings << Cell(col, 0);
        EXPECT_EQ(headings, QStringList({"Pick", "Team Name", "QB", "RB", "WR", "TE", "PK", "DL", "DB",
                                         "LB", "DEF", "Amt Paid", "Amt Left"}));
        EXPECT_EQ(g().GridColumnWidth(6), c.combineTEWR ? 0 : 3);
        for (int col = 8; col <= 10; ++col) EXPECT_EQ(g().GridColumnWidth(col), c.showIDP ? 3 : 0);
        EXPECT_EQ(g().GridColumnWidth(12), c.auction ? 8 : 0);
        EXPECT_EQ(g().GridColumnWidth(13), c.auction ? 8 : 0);

        double budgets = 0;
        for (int t = 1; t <= 12; ++t) {
            EXPECT_EQ(Cell(2, t), mdlGlobals::Setup.TeamNames[t - 1]);
            EXPECT_EQ(Cell(1, t), mdlGlobals::FormatPickLabel(1, t)) << "first slot of the snake";
            EXPECT_EQ(Num(12, t), 0);
            EXPECT_EQ(Num(13, t), 100 + t - 1);
            EXPECT_FALSE(g().Format(2, t).bold);
            for (int col = 3; col <= 11; ++col) EXPECT_EQ(Cell(col, t), "0");
            budgets += 100 + t - 1;
        }
        EXPECT_EQ(Cell(1, 13), "");
        EXPECT_EQ(Cell(2, 13), "TOTALS:");
        EXPECT_TRUE(g().Format(2, 13).bold);
        EXPECT_EQ(Num(13, 13), budgets);
        EXPECT_EQ(g().Format(3, 13).backColor, mdlGrid::PosColor("QB"));
        EXPECT_EQ(g().Format(11, 1).backColor, mdlGrid::PosColor("DEF"));
        EXPECT_EQ(g().Format(12, 1).kind, pw::CellKind::Float);
    }
}

TEST_F(TeamStats, CountsAndMoneyAreWhatTheRostersHold)
{
    OnRoster(0, "RB12", 25);
    OnRoster(0, "QB3", 10.5);
    OnRoster(4, "RB1", 0);
    stats->RecountStats();
    EXPECT_EQ(Num(4, 1), 1);
    EXPECT_EQ(Num(3, 1), 1);
    EXPECT_EQ(Num(4, 5), 1);
    EXPECT_EQ(Num(4, 13), 2) << "TOTALS";
    EXPECT_EQ(Num(12, 1), 35.5);
    EXPECT_EQ(Num(13, 1), 100 - 35.5);
    EXPECT_EQ(Num(12, 13), 35.5);
    EXPECT_EQ(Num(13, 13), 100 * 12 + 66 - 35.5);

    std::array<int16_t, 9> counts{};
    stats->GetStats(0, counts);
    EXPECT_EQ(counts, (std::array<int16_t, 9>{1, 1, 0, 0, 0, 0, 0, 0, 0}));

    // A text of no group counts only its money.
    OnRoster(1, "XX4", 5);
    stats->RecountStats();
    for (int col = 3; col <= 11; ++col) EXPECT_EQ(Num(col, 2), 0);
    EXPECT_EQ(Num(12, 2), 5);

    // A player who leaves is counted off, his money with him.
    teams->Roster(0).GridDeleteRow(1);
    teams->Roster(0).GridRowCount(1);
    stats->RecountStats();
    EXPECT_EQ(Num(4, 1), 0);
    EXPECT_EQ(Num(4, 13), 1);
    EXPECT_EQ(Num(12, 1), 10.5);
    EXPECT_EQ(Num(13, 1), 89.5);

    // Tight ends count with the receivers while they are combined, and
    // apart again once they are not.
    OnRoster(2, "TE7", 0);
    mdlGlobals::Setup.CombineTEWR = true;
    frmMain::BuildPosTable();
    stats->RecountStats();
    EXPECT_EQ(Num(5, 3), 1);
    EXPECT_EQ(Num(6, 3), 0);
    mdlGlobals::Setup.CombineTEWR = false;
    frmMain::BuildPosTable();
    stats->RecountStats();
    EXPECT_EQ(Num(5, 3), 0);
    EXPECT_EQ(Num(6, 3), 1);
}

TEST_F(TeamStats, NextPickSkipsTakenSlotsAndIsEmptyOnceTheDraftIsOver)
{
    // Team 3 picks 01.03, 02.10, 03.03 in the snake. Its first slot went to a
    // draft move, its second is held by a keeper.
    TakeInSummary("01.01");
    TakeInSummary("01.02");
    TakeInSummary("01.03");
    Keep("02.10");
    EXPECT_EQ(stats->GetNextPick(3, "0", "0"), "03.03");
    EXPECT_EQ(stats->GetNextPick(3, "1", "3"), "03.03");
    EXPECT_EQ(stats->GetNextPick(4, "1", "4"), "01.04") << "the current slot is free";
    stats->RecountStats();
    EXPECT_EQ(Cell(1, 3), "03.03");
    EXPECT_EQ(Cell(1, 1), "02.12");

    // Two teams, one round: once both slots are taken nobody has a next pick,
    // even when handed the last slot used.
    mdlGlobals::Setup.NumTeams = 2;
    mdlGlobals::Setup.NumRounds = 1;
    mdlGlobals::SnakeOrder(mdlGlobals::Setup, 2);
    summary->InitGridDraftSummary();
    keepers->InitgridKeeperList();
    stats->InitGridStats();
    EXPECT_EQ(Cell(1, 2), "01.02");
    Keep("01.02");
    TakeInSummary("01.01");
    stats->RecountStats();
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(Cell(1, 2), "");

    // A freed slot is named again.
    keepers->Keepers().GridRowCount(0);
    stats->RecountStats();
    EXPECT_EQ(Cell(1, 2), "01.02");
}

TEST_F(TeamStats, EmptiedRostersLeaveNothingCountedAndTotalsFollow)
{
    OnRoster(0, "QB1", 30);
    OnRoster(1, "WR1", 20);
    stats->RecountStats();
    EXPECT_EQ(Num(12, 13), 50);
    teams->InitGridTeams(0);
    stats->RecountStats();
    EXPECT_EQ(Num(12, 1), 0);
    EXPECT_EQ(Num(13, 1), 100);
    EXPECT_EQ(Cell(1, 1), "01.01");
    EXPECT_EQ(Num(3, 1), 0) << "the count goes with the player";
    EXPECT_EQ(Num(3, 13), 0);
    EXPECT_EQ(Num(12, 13), 20) << "TOTALS is the sum of the rows";
}

TEST_F(TeamStats, ChangedBudgetRecomputesMoneyLeft)
{
    OnRoster(2, "QB1", 30);
    mdlGlobals::Setup.TeamCaps[2] = 250;
    stats->RecountStats();
    EXPECT_EQ(Num(13, 3), 220);
    double left = 0;
    for (int t = 1; t <= 12; ++t) left += Num(13, t);
    EXPECT_EQ(Num(13, 13), left);
    EXPECT_EQ(Num(12, 13), 30);
}

TEST_F(TeamStats, ClickOnATeamRowShowsThatTeamInTeamData)
{
    pw::Grid* grid = stats->findChild<pw::Grid*>("gridStats");
    ASSERT_EQ(grid, stats->gridStats);
    g().FlushChanges();
    auto click = [&](int row) {
        QTableView* view = grid->ViewForCell(3, row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, grid->CellRect(3, row).center());
    };
    click(5);
    EXPECT_EQ(teams->TabTeams->TabActive(), 4);
    click(13);  // "TOTALS:"
    EXPECT_EQ(teams->TabTeams->TabActive(), 4);
}

TEST_F(TeamStats, TeamsOutsideTheLeagueChangeNothing)
{
    // A pick-order entry naming no team: nobody's next pick is that slot.
    mdlGlobals::Setup.PickOrder[0][0] = 40;
    stats->InitGridStats();
    EXPECT_EQ(Cell(1, 1), "02.12");

    // The roster of a team the league no longer has is not counted.
    const QStringList before = g().GridGetColumnText(12, 0) + g().GridGetColumnText(3, 0);
    teams->InitTabTeams(13);
    OnRoster(12, "QB1", 10);
    teams->InitTabTeams(12);
    ASSERT_EQ(teams->Roster(12).GridRowCount(), 1);
    stats->RecountStats();
    EXPECT_EQ(g().GridGetColumnText(12, 0) + g().GridGetColumnText(3, 0), before);

    std::array<int16_t, 9> counts{};
    counts.fill(7);
    stats->GetStats(40, counts);
    EXPECT_EQ(counts, (std::array<int16_t, 9>{}));

    stats->SelectTeamRow(4);
    stats->SelectTeamRow(0);
    stats->SelectTeamRow(13);
    EXPECT_EQ(g().GridActiveRow(), 4);
    EXPECT_EQ(g().GridActiveCol(), 1);
}

}  // namespace
