// The Draft Summary window: its layout, the slot lookup the pick walk uses,
// the sort by pick label, the team-name refresh and the click that shows the
// picking team on Team Data.
#include <memory>
#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QScopeGuard>
#include <QTest>

#include "Fixtures.h"
#include "core/Globals.h"
#include "draft/frmDraftSummary.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"



namespace {

// Checks the pick list by writing rows straight into the window's grid model, then calling the
// window's methods or clicking its view, and reading the cells back. SetUp builds a new window for
// a three-team league before each test, and TearDown destroys it. The league setup is global and
// the click hook is static, so both outlive a test and have to be reset around it. Grid rows count
// from 1, with the headings in row 0, while team indexes count from 0 and are stored as text.
struct PickRow {
    QString pick, player, teamIndex, status;
};

class DraftSummaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests change this global setup, the auction flag for instance, so each one starts from a
        // blank one.
        mdlGlobals::Setup = SetupData{};
        mdlGlobals::Setup.NumTeams = 3;
        mdlGlobals::Setup.NumRounds = 12;
        mdlGlobals::Setup.TeamNames[0] = "Alpha";
        mdlGlobals::Setup.TeamNames[1] = "Beta";
        mdlGlobals::Setup.TeamNames[2] = "Gamma";
        // The name is there to be caught: a refresh that ignored NumTeams would write "Delta" into
        // a row with index 3.
        mdlGlobals::Setup.TeamNames[3] = "Delta";  // beyond the team count
        w = std::make_unique<frmDraftSummary>();
        w->InitGridDraftSummary();
        w->resize(700, 400);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // The hook captures this fixture, so it must not stay set once the test object is gone.
        frmDraftSummary::OnShowTeam = [this](int team) { shownTeams << team; };
    }
    void TearDown() override
    {
        // The window goes first, so it can no longer call the hook when the hook is cleared.
        w.reset();
        frmDraftSummary::OnShowTeam = nullptr;
    }

    pw::GridModel& S() { return w->Summary(); }

    // Appends rows the way the draft transactions do.
    void Append(const QList<PickRow>& rows)
    {
        for (const PickRow& p : rows) {
            // The row count leaves out the heading row, so the next free row is count + 1. The
            // grid has to grow before the cells of that row are written.
            const int r = S().GridRowCount() + 1;
            S().GridRowCount(r);
            S().GridSetText(frmDraftSummary::kColPick, r, p.pick);
            S().GridSetText(frmDraftSummary::kColPlayer, r, p.player);
            // A placeholder that is no team's name, so a test can tell refreshed rows from
            // untouched ones.
            S().GridSetText(frmDraftSummary::kColSelectedBy, r, QStringLiteral("old"));
            S().GridSetText(frmDraftSummary::kColTeamIndex, r, p.teamIndex);
            S().GridSetText(frmDraftSummary::kColStatus, r, p.status);
        }
        QApplication::processEvents();
    }
    QStringList Col(int col)
    {
        QStringList out;
        // Starts below the headings, so list entry 0 is grid row 1.
        for (int r = 1; r <= S().GridRowCount(); ++r) out << S().GridGetText(col, r);
        return out;
    }
    void ClickRow(int row)
    {
        pw::Grid* g = w->gridDraftSummary;
        const int col = frmDraftSummary::kColSelectedBy;
        // The viewport and the point are both taken from the same cell, because the click position
        // is relative to the widget that receives it.
        QTest::mouseClick(g->ViewForCell(col, row)->viewport(), Qt::LeftButton, {}, g->CellRect(col, row).center());
    }

    std::unique_ptr<frmDraftSummary> w;
    // Team indexes in the order the clicks reported them.
    QList<int> shownTeams;
};

TEST_F(DraftSummaryTest, LayoutHoldsEightColumnsWithHiddenTeamIndex)
{
    // The count is the highest column index, not the number of columns: 0 to 7 makes eight.
    EXPECT_EQ(S().GridColumnCount(), 7);
    EXPECT_EQ(S().GridFrozenColumns(), 3);
    EXPECT_EQ(S().GridRowCount(), 0);
    const QStringList headings{"Pick", "Pos", "Player", "Team", "Selected By", "Amt Paid", "Team_Index", "Status"};
    const double widths[] = {6, -1, 15, 6, 15, 0, 0, 6};  // -1: "Pos", wide enough for every pos-rank
    for (int c = 0; c <= 7; ++c) {
        EXPECT_EQ(S().GridGetText(c, 0), headings[c]);
        if (widths[c] >= 0) {
            EXPECT_DOUBLE_EQ(S().GridColumnWidth(c), widths[c]) << "column " << c;
        }
    }
    EXPECT_TRUE(pwtest::ShowsEveryPosRank(S(), frmDraftSummary::kColPos, w->gridDraftSummary->viewport()));
    // The cell formats below are asked for row 1, so a row has to exist.
    Append({{"01.01", "A", "0", ""}});
    EXPECT_EQ(S().Format(frmDraftSummary::kColPick, 1).kind, pw::CellKind::Static);
    EXPECT_EQ(S().Format(frmDraftSummary::kColAmtPaid, 1).kind, pw::CellKind::Number);
    EXPECT_EQ(S().Format(frmDraftSummary::kColTeamIndex, 1).kind, pw::CellKind::Integer);

    // "Amt Paid" follows the auction setting; its values stay.
    S().GridSetText(frmDraftSummary::kColAmtPaid, 1, 12.5);
    mdlGlobals::Setup.AuctionSupport = true;
    w->ShowAuctionSupport();
    EXPECT_DOUBLE_EQ(S().GridColumnWidth(frmDraftSummary::kColAmtPaid), 7);
    mdlGlobals::Setup.AuctionSupport = false;
    w->ShowAuctionSupport();
    EXPECT_DOUBLE_EQ(S().GridColumnWidth(frmDraftSummary::kColAmtPaid), 0);
    // The stored text keeps 12.5 as entered; only the display text is padded to two decimals.
    EXPECT_EQ(S().GridGetText(frmDraftSummary::kColAmtPaid, 1), "12.5");
    EXPECT_EQ(S().DisplayText(frmDraftSummary::kColAmtPaid, 1), "12.50");

    // Initialising again also empties the grid, which holds one row at this point.
    w->InitGridDraftSummary();
    EXPECT_EQ(S().GridRowCount(), 0);
}

TEST_F(DraftSummaryTest, CheckDraftSummaryFindsTheFirstRowOfALabel)
{
    // 0 can mean "not found" because no pick row has that number.
    EXPECT_EQ(w->CheckDraftSummary(1, 1), 0);
    Append({{"01.02", "A", "1", ""}, {"02.01", "B", "2", "Keeper"}, {"01.02", "C", "0", ""},
            {"10.03", "D", "0", ""}});
    EXPECT_EQ(w->CheckDraftSummary(1, 2), 1);   // first of two
    EXPECT_EQ(w->CheckDraftSummary(2, 1), 2);   // keepers count too
    EXPECT_EQ(w->CheckDraftSummary(10, 3), 4);
    EXPECT_EQ(w->CheckDraftSummary(1, 1), 0);
    EXPECT_EQ(w->CheckDraftSummary(1, 20), 0);
}

TEST_F(DraftSummaryTest, PickIndexFindsWhatFindPickFinds)
{
    // Repeated labels, players on two teams, the same player twice, team
    // indexes that name no team, keepers among them.
    Append({{"01.02", "A", "1", ""}, {"01.02", "B", "0", ""}, {"01.02", "A", "0", "Keeper"},
            {"02.01", "A", "2", ""}, {"02.02", "C", "x", "Keeper"}, {"02.02", "C", "1", ""},
            {"03.01", "D", "1", "keeper "}, {"03.02", "D", "1", ""}, {"", "E", "2", ""}, {"04.01", "A", "7", ""}});
    // Append leaves the Team column unset, so it is filled here, one entry for each row.
    const QStringList nfl = {"NE", "NE", "NE", "KC", "NE", "NE", "GB", "GB", "NE", "NE"};
    for (int r = 1; r <= S().GridRowCount(); ++r) S().GridSetText(frmDraftSummary::kColTeam, r, nfl[r - 1]);
    const QStringList labels = {"01.02", "02.01", "02.02", "03.01", "03.02", "04.01", "", "09.09"};
    const QStringList players = {"A", "B", "C", "D", "E", "Z"};
    const QStringList teams = {"NE", "KC", "GB"};
    for (const bool keepers : {false, true}) {
        const frmDraftSummary::PickIndex index = w->MakePickIndex(keepers);
        // FindPick is the reference answer. Teams -1 and 3 lie outside the league, and the empty,
        // "09.09" and "Z" entries cover blank and unmatched keys.
        for (const QString& label : labels)
            for (int team = -1; team <= 3; ++team)
                for (const QString& player : players)
                    for (const QString& nflTeam : teams)
                        ASSERT_EQ(index.Find(label, team, player, nflTeam), w->FindPick(label, team, player, nflTeam, keepers))
                            << label.toStdString() << " " << team << " " << player.toStdString() << " "
                            << nflTeam.toStdString() << " keepers " << keepers;
    }
    EXPECT_EQ(w->MakePickIndex().Find("01.02", 0, "A", "NE"), 3);  // label, team and player
    // Team 2 does hold an "A" in row 4, but he is with KC, so the NFL team rules that row out and
    // the search ends at row 1.
    EXPECT_EQ(w->MakePickIndex().Find("09.09", 2, "A", "NE"), 1);  // no such label, no row of the team: the player's first row
}

TEST_F(DraftSummaryTest, SortByLabelIsDraftOrder)
{
    Append({{"10.01", "J", "0", ""}, {"02.01", "C", "0", ""}, {"01.12", "B", "2", "Keeper"},
            {"01.02", "A", "1", ""}, {"40.32", "Z", "1", ""}, {"02.10", "D", "0", ""}});
    w->SortDraftSummary();
    // Both halves of a label are padded to two digits, so 02.10 follows 02.01 and 10.01 comes
    // after every round 2 pick.
    EXPECT_EQ(Col(frmDraftSummary::kColPick), (QStringList{"01.02", "01.12", "02.01", "02.10", "10.01", "40.32"}));
    EXPECT_EQ(Col(frmDraftSummary::kColPlayer), (QStringList{"A", "B", "C", "D", "J", "Z"}));
    // The keeper mark moves with its row, from third place to second.
    EXPECT_EQ(Col(frmDraftSummary::kColStatus), (QStringList{"", "Keeper", "", "", "", ""}));
    // The lookup follows the new order: 02.10 was appended sixth and is now row 4.
    EXPECT_EQ(w->CheckDraftSummary(2, 10), 4);
}

TEST_F(DraftSummaryTest, TeamNamesRefreshOnlyRowsOfTeamsInForce)
{
    // Only "0" and "2" name teams in force. "1.5" must not be rounded or cut to a valid index.
    Append({{"01.01", "A", "0", ""}, {"01.02", "B", "2", "Keeper"}, {"01.03", "C", "", ""},
            {"01.04", "D", "3", ""}, {"01.05", "E", "-1", ""}, {"01.06", "F", "1.5", ""}});
    w->UpdateTeamNames();
    EXPECT_EQ(Col(frmDraftSummary::kColSelectedBy),
              (QStringList{"Alpha", "Gamma", "old", "old", "old", "old"}));
}

TEST_F(DraftSummaryTest, ClickShowsThePickingTeamAndIgnoresTeamsOutsideTheLeague)
{
    Append({{"01.01", "A", "2", "Keeper"}, {"01.02", "B", "1", ""}, {"01.03", "C", "3", ""},
            {"01.04", "D", "", ""}, {"01.05", "E", "-1", ""}});
    ClickRow(1);
    ClickRow(2);
    EXPECT_EQ(shownTeams, (QList<int>{2, 1}));
    // Team 4 of a 3-team league, an empty and a negative index: nothing.
    ClickRow(3);
    ClickRow(4);
    ClickRow(5);
    EXPECT_EQ(shownTeams, (QList<int>{2, 1}));
    // The heading strip does nothing.
    auto* head = w->gridDraftSummary->horizontalHeader();
    // Five pixels inside the left edge of the same column ClickRow uses, so only the row differs
    // from a click that counts.
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {},
                      QPoint(head->sectionViewportPosition(frmDraftSummary::kColSelectedBy) + 5, head->height() / 2));
    EXPECT_EQ(shownTeams.size(), 2);
}

TEST_F(DraftSummaryTest, ViewsTopRightAndSavedViewKeepsNegativePosition)
{
    // The area is a local that dies before the fixture's window, and a parent widget deletes its
    // children. The guard below is declared later, so it runs first and takes the window out in
    // time.
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    w->hide();
    w->AttachTo(&area);
    // The window belongs to the fixture, not to the area.
    const auto detach = qScopeGuard([&] { area.removeSubWindow(w.get()); });
    const int W = w->AreaWidthTwips(), H = w->AreaHeightTwips();

    w->DefaultView();
    EXPECT_EQ(w->TopTwips(), 100);
    // With H at 9000 the height is 3000 - 500 = 2500. The tolerance of 1 allows for rounding to
    // whole units.
    EXPECT_NEAR(w->HeightTwips(), H / 3.0 - 500, 1);
    EXPECT_NEAR(w->WidthTwips(), W / 2.0 - 500, 1);
    // With W at 18000 the width is 8500, so the left edge is at 18000 - 8500 - 100 = 9400, leaving
    // a margin of 100 on the right.
    EXPECT_NEAR(w->LeftTwips(), W - w->WidthTwips() - 100, 1);
    EXPECT_TRUE(w->IsChildVisible());

    // Top and left differ, so swapping them would show. Both are negative, so moving the window
    // back inside the area would show too.
    mdlGlobals::Setup.DraftSummary = {-150, -300, 3000, 5000, true};  // top, left, height, width, visible
    w->SavedView();
    EXPECT_EQ(w->LeftTwips(), -300);
    EXPECT_EQ(w->TopTwips(), -150);
    EXPECT_TRUE(w->IsChildVisible());
}

}  // namespace
