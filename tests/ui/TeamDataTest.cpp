// Team Data: one tab and roster per team, the roster's order by pick or by
// position, the values refreshed after a revaluation, the right-click popup,
// the tab click, the column widths shared by every roster and the guards on
// team lookups.
#include <gtest/gtest.h>

#include <memory>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>

#include "../core/PlayerFixture.h"
#include "Fixtures.h"
#include "core/Calc.h"
#include "core/Globals.h"
#include "base/Numbers.h"
#include "core/PickLabels.h"
#include "core/PlayerIndex.h"
#include "core/PosTable.h"
#include "core/Settings.h"
#include "teams/frmTeams.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/TabStrip.h"


namespace {

// Each test starts from a default league of 12 teams and a Team Data window attached to an
// on-screen QMdiArea. Tests write rows straight into a team's roster, a GridModel of its own, then
// drive the window and check either that roster or the single Grid that displays the shown one.
// Changes reach that Grid through the event loop, so tests run processEvents before they look at
// it. League settings, current pick, move mode and popup hook are globals shared with the window,
// so set-up and tear-down put them in a known state. The position table has to match the settings
// before rows are added, because AddRow takes its sort keys from it.
class TeamData : public pwtest::LeagueStateTest {
protected:
    void SetUp() override
    {
        pwtest::LeagueStateTest::SetUp();
        // Current round and pick are globals that the team lookup test overwrites, so they are
        // kept here and written back in TearDown.
        savedRound_ = mdlGlobals::CurRound;
        savedPick_ = mdlGlobals::CurPick;
        mdlGlobals::Setup = mdlGlobals::DefaultSetup();  // 12 teams, 16 rounds, the snake order
        mdlGlobals::Setup.AuctionSupport = true;
        // The table is built from Setup, so this has to follow the two assignments above; a test
        // that changes CombineTEWR must call it again.
        frmMain::BuildPosTable();
        area = std::make_unique<QMdiArea>();
        area->resize(1200, 800);
        area->show();
        // A failed assertion here leaves SetUp with teams still null. TearDown runs all the same,
        // and deleting a null pointer does nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
        teams = new frmTeams;
        teams->AttachTo(area.get());
        teams->LoadView();
        teams->InitTabTeams(mdlGlobals::Setup.NumTeams);
    }
    void TearDown() override
    {
        // The windows go first, then the area with their frames.
        delete teams;
        area.reset();
        // The hook is static and outlives the window, while the popup test gives it a lambda
        // holding a reference to a local list. Left in place, it would refer to a list that is
        // gone.
        frmTeams::OnPopupMoveTo = nullptr;
        mdlGlobals::MoveMode = 0;
        mdlGlobals::CurRound = savedRound_;
        mdlGlobals::CurPick = savedPick_;
        pwtest::LeagueStateTest::TearDown();
    }

    // Appends a roster row as a draft move writes it.
    static void AddRow(pw::GridModel& g, const QString& pick, const QString& posRank,
                       const QString& player, const QString& team = QStringLiteral("AAA"),
                       double id = 0, double amtPaid = 0)
    {
        // The row count leaves out the heading, which is row 0, so the new row's number is the old
        // count plus one. The count is raised before the cells of that row are written.
        const int r = g.GridRowCount() + 1;
        g.GridRowCount(r);
        // With the default id of 0 the Id cell stays empty, so a later refresh has nothing but the
        // row's texts to recognise the player by.
        if (id > 0) g.GridSetText(frmTeams::kColId, r, id);
        g.GridSetText(frmTeams::kColPick, r, pick);
        g.GridSetText(frmTeams::kColPos, r, posRank);
        g.GridSetText(frmTeams::kColPlayer, r, player);
        g.GridSetText(frmTeams::kColTeam, r, team);
        g.GridSetText(frmTeams::kColAmtPaid, r, amtPaid);
        // The last two columns have zero width and hold numbers derived from the pos-rank text.
        // They reflect the position table as it stands at this moment; a later BuildPosTable does
        // not itself go back over rows already written.
        g.GridSetText(frmTeams::kColPosIndex, r, double(frmMain::SortPos2Index(posRank)));
        g.GridSetText(frmTeams::kColPosRank, r, double(frmMain::Pos2Rank(posRank)));
    }
    static QStringList Picks(const pw::GridModel& g)
    {
        // Starting at row 1 leaves the heading "Pick" out of the list.
        return g.GridGetColumnText(frmTeams::kColPick, 1);
    }

    std::unique_ptr<QMdiArea> area;
    frmTeams* teams = nullptr;
    QString savedRound_, savedPick_;
};

TEST_F(TeamData, OneCaptionedTabAndEmptyRosterPerTeam)
{
    int rowsOfTwelve = 0;
    // The order matters: the pass with 12 teams records its number of tab rows, and the pass with
    // 32 is compared with it. The second pass also makes the same window grow.
    for (int n : {12, 32}) {
        SCOPED_TRACE(n);
        mdlGlobals::Setup.NumTeams = int16_t(n);
        for (int i = 0; i < n; ++i) mdlGlobals::Setup.TeamNames[i] = QStringLiteral("Owner %1").arg(i + 1);
        teams->InitTabTeams(n);
        pw::TabStrip* strip = teams->findChild<pw::TabStrip*>("TabTeams");
        ASSERT_EQ(strip, teams->TabTeams);
        EXPECT_EQ(strip->TabCount(), n);
        EXPECT_EQ(strip->TabsPerRow(), 1);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(strip->TabCaptionOf(i), mdlGlobals::Setup.TeamNames[i]);
            ASSERT_NE(teams->gridTeams(i), nullptr);
            const pw::GridModel& g = *teams->gridTeams(i);
            EXPECT_EQ(g.GridRowCount(), 0);
            // Column 0, the Id, is not part of this count, which is why the loops over columns
            // below run from 0 to 12 inclusive.
            EXPECT_EQ(g.GridColumnCount(), 12);
            EXPECT_EQ(g.GridFrozenColumns(), 4);
        }
        if (n == 12) rowsOfTwelve = strip->TabRowCount();
        else EXPECT_GT(strip->TabRowCount(), rowsOfTwelve) << "32 names need more rows of tabs";
    }

    const pw::GridModel& g = teams->Roster(0);
    QStringList headings;
    for (int c = 0; c <= 12; ++c) headings << g.GridGetText(c, 0);
    EXPECT_EQ(headings, QStringList({"Id", "Pick", "Pos", "Player", "Team", "Points", "VBD", "ADP",
                                     "Auction", "Amt Paid", "Overall", "Pos_Index", "Pos_Rank"}));
    const double widths[] = {0, 5, -1, 15, 6, 6, 6, 5, 6, 6, 6, 0, 0};  // -1: "Pos", wide enough for every pos-rank
    for (int c = 0; c <= 12; ++c) {
        if (widths[c] >= 0) {
            EXPECT_EQ(g.GridColumnWidth(c), widths[c]) << "column " << c;
        }
    }
    EXPECT_TRUE(pwtest::ShowsEveryPosRank(g, frmTeams::kColPos, teams->RosterView()->viewport()));
    // The cell kinds hold for rows appended later.
    teams->Roster(0).GridRowCount(1);
    EXPECT_EQ(g.Format(frmTeams::kColPick, 1).kind, pw::CellKind::Static);
    EXPECT_EQ(g.Format(frmTeams::kColPoints, 1).kind, pw::CellKind::Integer);
    EXPECT_EQ(g.Format(frmTeams::kColAuction, 1).kind, pw::CellKind::Number);
    EXPECT_EQ(g.Format(frmTeams::kColAmtPaid, 1).kind, pw::CellKind::Float);
    EXPECT_EQ(g.Format(frmTeams::kColAmtPaid, 1).EffectiveAlign(), 1);
    EXPECT_EQ(g.Format(frmTeams::kColOverall, 1).EffectiveAlign(), 2);

    // One grid on the page shows the shown team's roster.
    teams->ShowTeam(5);
    EXPECT_TRUE(teams->RosterView()->isVisible());
    EXPECT_EQ(teams->ShownRoster(), 5);
    EXPECT_EQ(teams->RosterView()->geometry(), teams->TabTeams->TabClientArea());
    // The window has held 32 rosters by now, yet there is still one Grid widget: rosters are
    // models, and changing team changes what the one widget displays.
    EXPECT_EQ(teams->findChildren<pw::Grid*>().size(), 1);
}

TEST_F(TeamData, FallingTeamCountDropsTabsAndARiseBringsEmptyRosters)
{
    // This row is a marker on the last team: it shows whether the roster is kept while the league
    // shrinks and whether it is cleared when the team returns.
    AddRow(teams->Roster(11), "01.12", "QB1", "Al Alpha");
    mdlGlobals::Setup.NumTeams = 10;
    teams->InitTabTeams(10);
    EXPECT_EQ(teams->TabTeams->TabCount(), 10);
    EXPECT_EQ(teams->GridTeamsCount(), 12) << "the grids beyond the count stay";
    // Index 11 still has a roster but no longer a tab. ShowTeam goes by the tabs, so the request
    // is dropped and team 0 stays shown.
    teams->ShowTeam(11);
    EXPECT_EQ(teams->ActiveTeam(), 0) << "no tab for the rosters beyond the count";
    EXPECT_EQ(teams->ShownRoster(), 0);
    EXPECT_EQ(teams->Roster(11).GridRowCount(), 1);

    mdlGlobals::Setup.NumTeams = 12;
    // The returning teams get fresh rosters, so the marker row goes now and not when the count
    // fell.
    teams->InitTabTeams(12);
    EXPECT_EQ(teams->TabTeams->TabCount(), 12);
    EXPECT_EQ(teams->Roster(11).GridRowCount(), 0);
}

TEST_F(TeamData, RosterSortsByPickOrGroupedByPosition)
{
    pw::GridModel& g = teams->Roster(2);
    AddRow(g, "04.05", "RB20", "Rb Late");
    AddRow(g, "03.01", "WR4", "Wr One");
    AddRow(g, "01.05", "RB2", "Rb Early");
    AddRow(g, "05.01", "TE1", "Te One");
    AddRow(g, "02.08", "QB3", "Qb One");
    // The active cell is put on the player column of the fifth row. Sorting by pick moves "02.08"
    // to row 2 and grouping moves it to row 1; the selection follows the pick, but its column
    // becomes the pick column.
    g.GridSetActiveCell(frmTeams::kColPlayer, 5);  // "02.08"

    mdlGlobals::Setup.GroupByPos = false;
    teams->SortTeamView(2);
    EXPECT_EQ(Picks(g), QStringList({"01.05", "02.08", "03.01", "04.05", "05.01"}));
    EXPECT_EQ(g.GridActiveRow(), 2) << "the selected pick stays selected";
    EXPECT_EQ(g.GridActiveCol(), frmTeams::kColPick);

    mdlGlobals::Setup.GroupByPos = true;
    teams->SortTeamView(2);
    EXPECT_EQ(Picks(g), QStringList({"02.08", "01.05", "04.05", "03.01", "05.01"}))
        << "QB, RB, WR, TE; pick order within a position";
    EXPECT_EQ(g.GridActiveRow(), 1);

    // With tight ends among the receivers they still group apart.
    mdlGlobals::Setup.CombineTEWR = true;
    // "TE1" got its sort key from the table before this rebuild and "TE9" gets one after it. The
    // expected order still has 05.01 and 06.01 side by side, behind all the receivers.
    frmMain::BuildPosTable();
    AddRow(g, "06.01", "TE9", "Te Two");
    AddRow(g, "07.01", "WR30", "Wr Two");
    // Row 0 is the heading, so an active cell of 0,0 stands for no selection.
    g.GridSetActiveCell(0, 0);
    teams->SortTeamView(2);
    EXPECT_EQ(Picks(g), QStringList({"02.08", "01.05", "04.05", "03.01", "07.01", "05.01", "06.01"}));
    EXPECT_EQ(g.GridActiveRow(), 0) << "no row was selected, none is afterwards";
}

TEST_F(TeamData, RevaluationRefreshesTheRowsFoundInThePlayerTable)
{
    using mdlPlayers::Players;
    mdlGlobals::Setup.NumTeams = 12;
    mdlGlobals::Setup.StartersQB = 1;
    mdlGlobals::Setup.StartersRB = 2;
    mdlGlobals::Setup.StartersDef = 1;
    mdlPlayers::SetField(AddWithPoints("QB", 300, "Alpha").First, "Al");
    mdlPlayers::PlayerData& rb = AddWithPoints("RB", 200, "Beta");
    mdlPlayers::SetField(rb.First, "Bo");
    mdlPlayers::SetField(rb.Team, "BBB");
    mdlPlayers::SetField(AddWithPoints("DEF", 120, "Cats").Team, "CCC");
    // ADP is held as an overall pick number. With 12 teams, 13 is the first pick of the second
    // round, which the roster must show as "02.01".
    for (int i = 0; i < 3; ++i) Players[size_t(i)].ADP = int16_t(13 + i);
    // The name index is sorted after the names have been set, because an order made earlier would
    // not match them. The last argument is the index of the last player, not the count.
    mdlPlayers::SortPlayerIndex(Players, mdlPlayers::NameOrder, mdlPlayers::kKeyName,
                                mdlPlayers::PlayerCount - 1);

    pw::GridModel& a = teams->Roster(0);
    AddRow(a, "01.01", "QB7", "Al Alpha", "AAA", 0, 12.5);
    AddRow(a, "02.12", "RB999", "Zed Manual", "ZZZ", 999, 3);   // added by hand
    AddRow(a, "03.01", "RB1", "Bo Beta", "XXX", 0, 1);          // other NFL team: not him
    pw::GridModel& b = teams->Roster(1);
    AddRow(b, "01.02", "DEF9", "Cats", "CCC", 0, 7);
    // The cells are copied before the valuation runs, so that the row with an unknown id can be
    // compared cell by cell afterwards.
    const QStringList manualRow = [&] {
        QStringList cells;
        for (int c = 0; c <= 12; ++c) cells << a.GridGetText(c, 2);
        return cells;
    }();

    mdlCalc::CalcVBD();  // the valuation refreshes the rosters through its hook

    // The slot counts from 0 while the Id column holds slot plus one, so slot 2 must appear as
    // "3". The refresh fills in the Id of a row that had none, and replaces an outdated pos-rank
    // such as "QB7".
    auto expectRefreshed = [](const pw::GridModel& g, int r, int slot, const QString& pos) {
        const mdlPlayers::PlayerData& p = Players[size_t(slot)];
        EXPECT_EQ(g.GridGetText(frmTeams::kColId, r), pw::FormatInt(slot + 1));
        EXPECT_EQ(g.GridGetText(frmTeams::kColPos, r), pos + pw::FormatInt(p.PosRank));
        EXPECT_EQ(g.GridGetNumber(frmTeams::kColPoints, r), pw::RoundHalfEven(p.Points));
        EXPECT_EQ(g.GridGetNumber(frmTeams::kColVBD, r), pw::RoundHalfEven(p.VBD));
        // The price is expected as the number read back from its text with two decimals, not as
        // the raw float.
        EXPECT_EQ(g.GridGetNumber(frmTeams::kColAuction, r), pw::LeadingNumber(pw::FormatFixed(p.Auction, 2)));
        EXPECT_EQ(g.GridGetText(frmTeams::kColADP, r), mdlGlobals::PickNumber2Label(p.ADP));
        EXPECT_EQ(g.GridGetNumber(frmTeams::kColOverall, r), p.Overall);
    };
    expectRefreshed(a, 1, 0, "QB");
    expectRefreshed(b, 1, 2, "DEF");
    EXPECT_EQ(a.GridGetText(frmTeams::kColADP, 1), "02.01");
    // Pick and amount paid come from the draft and not from the valuation, so the refresh leaves
    // them as they were.
    EXPECT_EQ(a.GridGetText(frmTeams::kColPick, 1), "01.01");
    EXPECT_EQ(a.GridGetNumber(frmTeams::kColAmtPaid, 1), 12.5);
    EXPECT_EQ(a.GridGetNumber(frmTeams::kColPosIndex, 1), 0);
    for (int c = 0; c <= 12; ++c) EXPECT_EQ(a.GridGetText(c, 2), manualRow[c]) << "column " << c;
    EXPECT_EQ(a.GridGetText(frmTeams::kColPos, 3), "RB1");
    EXPECT_EQ(a.GridGetText(frmTeams::kColPoints, 3), "");

    // Points and VBD are rounded half to even; the price keeps its cents,
    // as the Player Pool shows it.
    Players[0].Points = 142.5f;
    // With 142.5 above, this covers both directions of a tie: 142.5 goes down to 142 and 13.5 goes
    // up to 14, the even neighbour each time.
    Players[0].VBD = 13.5f;
    Players[0].Auction = 6.5f;
    // The refresh is called directly, so the values just set by hand are what it reads, with no
    // new valuation in between.
    teams->UpdateGridTeams();
    EXPECT_EQ(a.GridGetNumber(frmTeams::kColPoints, 1), 142);
    EXPECT_EQ(a.GridGetNumber(frmTeams::kColVBD, 1), 14);
    EXPECT_EQ(a.GridGetNumber(frmTeams::kColAuction, 1), 6.5);
    // 40.125 is exact in binary, so it is a true tie between 40.12 and 40.13 and not a value
    // slightly to one side.
    Players[0].Auction = 40.125f;
    teams->UpdateGridTeams();
    EXPECT_EQ(a.GridGetNumber(frmTeams::kColAuction, 1), 40.12) << "two decimals, halves to even";
}

TEST_F(TeamData, RightClickSelectsTheRowAndOpensTheMoveToPopup)
{
    pw::Grid* grid = teams->RosterView();
    pw::GridModel& roster = teams->Roster(0);
    AddRow(roster, "01.01", "QB1", "Al Alpha");
    AddRow(roster, "02.12", "RB4", "Bo Beta");
    QApplication::processEvents();  // the view shows the rows
    QList<QPoint> popups;
    frmTeams::OnPopupMoveTo = [&](const QPoint& p) { popups << p; };

    // The grid has frozen columns, so the test asks it which view draws this cell. The rectangle
    // is in that view's viewport coordinates, which the click and the global position below both
    // rely on.
    QTableView* view = grid->ViewForCell(frmTeams::kColPlayer, 2);
    const QRect cell = grid->CellRect(frmTeams::kColPlayer, 2);
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_EQ(roster.GridActiveRow(), 2);
    EXPECT_EQ(roster.GridActiveCol(), frmTeams::kColPlayer);
    EXPECT_EQ(grid->model().GridActiveRow(), 2) << "the view shows the row selected";
    EXPECT_EQ(mdlGlobals::MoveMode, 2);
    // This has to stop the test on failure, as the next line reads the first entry.
    ASSERT_EQ(popups.size(), 1);
    EXPECT_EQ(popups[0], view->viewport()->mapToGlobal(cell.center()));

    // The heading row opens nothing.
    mdlGlobals::MoveMode = 1;
    // MoveMode was just set to 1, a value the popup does not leave behind, so a heading click that
    // wrongly ran the same path would show up as 2.
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::RightButton, {},
                      QPoint(header->sectionViewportPosition(frmTeams::kColPlayer) + 5, header->height() / 2));
    EXPECT_EQ(popups.size(), 1);
    EXPECT_EQ(mdlGlobals::MoveMode, 1);
}

TEST_F(TeamData, ClickOnAnotherTabShowsThatTeamWithNoRowSelected)
{
    pw::GridModel& g = teams->Roster(3);
    AddRow(g, "01.04", "QB1", "Al Alpha");
    g.GridSetActiveCell(frmTeams::kColPick, 1);
    teams->TabTeams->resize(teams->TabTeams->width(), teams->TabTeams->height());

    QTest::mouseClick(teams->TabTeams, Qt::LeftButton, {}, teams->TabTeams->TabRect(3).center());
    EXPECT_EQ(teams->TabTeams->TabActive(), 3);
    EXPECT_EQ(teams->ActiveTeam(), 3);
    // The row was selected before the click; showing the team by its tab clears that selection.
    EXPECT_EQ(g.GridActiveRow(), 0);

    // A click on the tab shown changes nothing.
    g.GridSetActiveCell(frmTeams::kColPick, 1);
    QTest::mouseClick(teams->TabTeams, Qt::LeftButton, {}, teams->TabTeams->TabRect(3).center());
    EXPECT_EQ(g.GridActiveRow(), 1);
}

TEST_F(TeamData, ColumnWidthChangedOnOneTabChangesItOnEveryTab)
{
    struct Case {
        double dragged;
        double everywhere;
    };
    // The dragged width is rounded to whole characters with halves going to the even number: 7.5
    // becomes 8, but 6.5 becomes 6.
    for (const Case& c : {Case{7.5, 8}, Case{6.5, 6}, Case{11.2, 11}}) {
        SCOPED_TRACE(c.dragged);
        teams->ShowTeam(4);
        pw::Grid* grid = teams->RosterView();
        // The width is changed on the view's own model, as a drag would do. The rosters learn of
        // it through the signal emitted next, whose handler rounds it and writes it to all of
        // them.
        grid->model().GridColumnWidth(frmTeams::kColPlayer, c.dragged);
        emit grid->GridColWidthChange(frmTeams::kColPlayer);  // what a drag of the edge reports
        for (int i = 0; i < teams->GridTeamsCount(); ++i)
            EXPECT_EQ(teams->Roster(i).GridColumnWidth(frmTeams::kColPlayer), c.everywhere) << "team " << i;
        EXPECT_EQ(teams->Roster(0).GridColumnWidth(frmTeams::kColTeam), 6) << "other columns stay";
    }

    // Dragging the heading's edge on the shown tab.
    teams->ShowTeam(4);
    pw::Grid* grid = teams->RosterView();
    grid->horizontalHeader()->resizeSection(frmTeams::kColTeam, 137);
    // How many characters 137 pixels make depends on the font, so the test reads the width from
    // one roster, checks that it grew and is whole, and compares the others with it.
    const double width = teams->Roster(0).GridColumnWidth(frmTeams::kColTeam);
    EXPECT_GT(width, 6);
    EXPECT_EQ(width, pw::RoundHalfEven(width)) << "a whole number of characters";
    for (int i = 0; i < teams->GridTeamsCount(); ++i)
        EXPECT_EQ(teams->Roster(i).GridColumnWidth(frmTeams::kColTeam), width) << "team " << i;
}

// The page's one grid shows the shown team's roster: every change to that
// roster reaches it, another roster's changes do not, and each team comes
// back scrolled where it was left.
TEST_F(TeamData, TheViewShowsTheShownRosterThroughItsChanges)
{
    pw::Grid* view = teams->RosterView();
    // Pending events run first because the view catches up with its roster through them. A failed
    // ASSERT inside the lambda leaves the lambda and not the test.
    auto expectShows = [&](int team) {
        QApplication::processEvents();
        const pw::GridModel& v = view->model();
        const pw::GridModel& r = teams->Roster(team);
        ASSERT_EQ(teams->ShownRoster(), team);
        ASSERT_EQ(v.GridRowCount(), r.GridRowCount());
        ASSERT_EQ(v.GridColumnCount(), r.GridColumnCount());
        // Both loops start at 0 and include the count, so the heading row and the Id column are
        // compared too.
        for (int row = 0; row <= r.GridRowCount(); ++row)
            for (int c = 0; c <= r.GridColumnCount(); ++c) {
                EXPECT_EQ(v.DisplayText(c, row), r.DisplayText(c, row)) << c << "," << row;
                EXPECT_TRUE(v.Format(c, row) == r.Format(c, row)) << c << "," << row;
            }
        for (int c = 0; c <= r.GridColumnCount(); ++c) EXPECT_EQ(v.GridColumnWidth(c), r.GridColumnWidth(c));
        EXPECT_EQ(v.GridActiveRow(), r.GridActiveRow());
        // rowCount is what Qt's views go by, so it has to agree with the roster's own count as
        // well.
        EXPECT_EQ(view->model().rowCount(), r.GridRowCount()) << "the view was told";
    };
    pw::GridModel& two = teams->Roster(2);
    pw::GridModel& three = teams->Roster(3);
    // Thirty rows are enough to overflow the page, which the scrolling check further down needs.
    // The round is padded to two digits, giving "01.03" to "30.03".
    for (int i = 1; i <= 30; ++i)
        AddRow(two, QStringLiteral("%1.03").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("RB%1").arg(i),
               QStringLiteral("Runner %1").arg(i));
    AddRow(three, "01.04", "QB1", "Al Alpha");
    teams->ShowTeam(2);
    expectShows(2);

    // Rows added, a colour, the grouping by position, a width: all shown.
    AddRow(two, "31.03", "QB9", "Late Passer");
    two.GridSelectBlock(1, 4, frmTeams::kColumnCount, 4);
    two.GridCellBackColor(0xC0FFC0);
    mdlGlobals::Setup.GroupByPos = true;
    teams->SortTeamView(2);
    // The first call runs with auction support on and the second with it off, so the latter sets
    // two column widths to 0 and the view has to follow.
    teams->ShowAuctionSupport();
    mdlGlobals::Setup.AuctionSupport = false;
    teams->ShowAuctionSupport();
    expectShows(2);
    // "Late Passer" has the last pick, 31.03, but is the one quarterback among running backs, so
    // grouping by position puts him first.
    ASSERT_EQ(view->model().GridGetText(frmTeams::kColPlayer, 1), "Late Passer");

    // Another roster's changes stay off the page until its team is shown.
    AddRow(three, "02.09", "WR3", "Wide Out");
    QApplication::processEvents();
    // 31 is the shown roster's 30 runners plus the passer; the row just added to team 3 must not
    // alter it.
    EXPECT_EQ(view->model().GridRowCount(), 31);

    // Where each team was left.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const int scrolled = view->verticalScrollBar()->value();
    // Without a scroll position above 0, finding the same value after switching away and back
    // would prove nothing.
    ASSERT_GT(scrolled, 0);
    teams->ShowTeam(3);
    expectShows(3);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    teams->ShowTeam(2);
    expectShows(2);
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled);

    // A click on the page selects the roster's own row.
    const int row = view->rowAt(view->viewport()->height() / 2) + 1;
    // The row comes from rowAt, which counts from 0, plus one for the grid's numbering. It is
    // taken from the middle of the scrolled page, so the click lands on a visible row.
    QTest::mouseClick(view->ViewForCell(frmTeams::kColPlayer, row)->viewport(), Qt::LeftButton, {},
                      view->CellRect(frmTeams::kColPlayer, row).center());
    EXPECT_EQ(two.GridActiveRow(), row);
    expectShows(2);

    // A roster written with its drawing off shows when drawing is back on.
    two.GridRedraw(false);
    // The roster itself takes the new text at once, but the view keeps the old one even after
    // events have run, until drawing is turned back on.
    two.GridSetText(frmTeams::kColPlayer, 1, QStringLiteral("Renamed"));
    QApplication::processEvents();
    EXPECT_EQ(view->model().GridGetText(frmTeams::kColPlayer, 1), "Late Passer");
    two.GridRedraw(true);
    expectShows(2);
}

TEST_F(TeamData, AuctionColumnsFollowTheSetting)
{
    mdlGlobals::Setup.AuctionSupport = false;
    teams->ShowAuctionSupport();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(teams->Roster(i).GridColumnWidth(frmTeams::kColAuction), 0);
        EXPECT_EQ(teams->Roster(i).GridColumnWidth(frmTeams::kColAmtPaid), 0);
    }
    // Laying out a roster afresh gives the auction columns their width whatever the setting says.
    // With auction support off, ShowAuctionSupport has to run afterwards to hide them again.
    teams->InitGridTeams(3);
    EXPECT_EQ(teams->Roster(3).GridColumnWidth(frmTeams::kColAuction), 6) << "a fresh layout shows them";
    mdlGlobals::Setup.AuctionSupport = true;
    teams->ShowAuctionSupport();
    EXPECT_EQ(teams->Roster(0).GridColumnWidth(frmTeams::kColAmtPaid), 6);
}

TEST_F(TeamData, DefaultViewFillsTheBottomRightCorner)
{
    const int W = teams->AreaWidthTwips();
    const int H = teams->AreaHeightTwips();
    teams->DefaultView();
    // For an area 12000 high the height is 12000 / 3 - 500 = 3500 and the top 12000 - 3500 - 100 =
    // 8400, which leaves a margin of 100 below. Dividing by 3.0 keeps the fraction until the
    // rounding.
    const int height = int(pw::RoundHalfEven(H / 3.0 - 500));
    const int width = int(pw::RoundHalfEven(W / 2.0 - 500));
    EXPECT_EQ(teams->HeightTwips(), height);
    EXPECT_EQ(teams->WidthTwips(), width);
    EXPECT_EQ(teams->TopTwips(), H - height - 100);
    EXPECT_EQ(teams->LeftTwips(), W - width - 100);
    EXPECT_TRUE(teams->IsChildVisible());
}

TEST_F(TeamData, TeamLookupsOutsideTheLeagueAreIgnored)
{
    teams->ShowTeam(2);
    // A pick-order entry naming no team of the league gives "no team".
    mdlGlobals::Setup.PickOrder[0][0] = 40;
    // Round and pick are texts counted from 1, so "1" and "1" lead to the entry at [0][0] that was
    // just changed.
    mdlGlobals::CurRound = "1";
    mdlGlobals::CurPick = "1";
    ASSERT_EQ(mdlGlobals::TeamOnClock(), 0);
    // Teams on the clock count from 1 and tabs from 0, so "no team" arrives here as -1. The next
    // two calls try an index far outside and the first one past the end; team 2 must stay shown.
    teams->ShowTeam(mdlGlobals::TeamOnClock() - 1);
    teams->ShowTeam(39);
    teams->ShowTeam(12);
    EXPECT_EQ(teams->ActiveTeam(), 2);
    EXPECT_EQ(teams->gridTeams(-1), nullptr);
    EXPECT_EQ(teams->gridTeams(12), nullptr);
    teams->InitGridTeams(40);  // no such roster: nothing happens
    teams->SortTeamView(-1);
    // Asking for the layout of roster 40 must not create any rosters on the way.
    EXPECT_EQ(teams->GridTeamsCount(), 12);
}

}  // namespace
