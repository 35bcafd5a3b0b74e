// The Player Pool window: the refill from the player table, the tabs, the
// click, double-click and right-click paths, Find / Find Next and the column
// width sync, driven through the window's own controls.
#include <algorithm>
#include <memory>
#include <numeric>
#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QScopeGuard>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "core/Calc.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/PosTable.h"
#include "draft/MDIMain.h"
#include "draft/frmPlayers.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"


using mdlPlayers::Players;

namespace {

// Holds the last call made to the OnShowPlayerMain hook. manFlag starts out true, so a test that
// finds it false knows that a call delivered that value. calls counts every delivery, which lets a
// test prove that nothing was shown.
struct Shown {
    QString pos, name, team;
    bool manFlag = true;
    int calls = 0;
};

// One row of the table below, with the ranks written out by hand. overall has to agree with the
// order of vbd, because LoadFixtureTable sorts by VBD but copies overall as it stands: 80.5 is 1,
// 70 is 2, down to -20, which is 11.
struct FixturePlayer {
    const char* first;
    const char* last;
    const char* pos;
    const char* team;
    float points, vbd;
    int posRank, overall, adp;
    float auction;
    // 0 means still available. Any other number takes the player out of the pool, as with Fox
    // here.
    int draftedBy;
};

// Slot order is not rank order, so the refill has to sort.
const FixturePlayer kPlayers[] = {
    {"Jo", "Jones", "QB", "KC", 200.5f, -4.5f, 3, 10, 40, 1.0f, 0},    // 0
    {"Bo", "Baker", "RB", "SF", 250.0f, 70.0f, 1, 2, 1, 55.5f, 0},     // 1
    {"Al", "Able", "QB", "KC", 301.5f, 80.5f, 1, 1, 13, 40.125f, 0},   // 2
    {"Di", "Dunn", "WR", "kc", 200.0f, 50.0f, 1, 4, 201, 30.0f, 0},    // 3
    {"Ed", "Eck", "TE", "DAL", 150.0f, 40.0f, 2, 5, 0, 12.0f, 0},      // 4
    {"Fy", "Fox", "RB", "SF", 180.0f, 30.0f, 2, 6, 20, 20.0f, 1},      // 5 drafted
    {"Gus", "Gray", "DL", "NYG", 100.0f, 20.0f, 1, 7, 90, 1.0f, 0},    // 6 individual defender
    {"", "Hawks", "DEF", "SEA", 120.0f, 10.0f, 1, 8, 120, 1.0f, 0},    // 7
    {"Ian", "Ives", "PK", "KC", 110.0f, 5.0f, 1, 9, 150, 1.0f, 0},     // 8
    {"Cy", "Cole", "QB", "BUF", 280.0f, 60.0f, 2, 3, 30, 35.0f, 0},    // 9
    {"Ty", "Todd", "WR", "DAL", 90.0f, -20.0f, 2, 11, 200, 1.0f, 0},   // 10
};
constexpr int kCount = int(std::size(kPlayers));

// Fills the global player table from kPlayers. Ids are slot + 1, and the tests rely on that to
// find a player's row again from his slot.
void LoadFixtureTable()
{
    // The whole table is cleared, not just the first kCount slots, since another test fills 45 of
    // them and those rows would otherwise stay behind.
    Players = {};
    for (int i = 0; i < kCount; ++i) {
        const FixturePlayer& f = kPlayers[i];
        mdlPlayers::PlayerData p;
        p.Id = int16_t(i + 1);
        mdlPlayers::SetField(p.First, QString::fromLatin1(f.first));
        mdlPlayers::SetField(p.Last, QString::fromLatin1(f.last));
        mdlPlayers::SetField(p.Pos, QString::fromLatin1(f.pos));
        mdlPlayers::SetField(p.Team, QString::fromLatin1(f.team));
        p.Points = f.points;
        p.VBD = f.vbd;
        p.PosRank = int16_t(f.posRank);
        p.Overall = int16_t(f.overall);
        p.ADP = int16_t(f.adp);
        p.Auction = f.auction;
        p.DraftedBy = int16_t(f.draftedBy);
        Players[size_t(i)] = p;
    }
    mdlPlayers::PlayerCount = kCount;
    // The overall order is by VBD, best first.
    std::iota(mdlPlayers::OverallOrder.begin(), mdlPlayers::OverallOrder.begin() + kCount, int16_t(0));
    // OverallOrder holds slot numbers, not Ids. With this data it becomes 2, 1, 9, 3, 4, 5, 6, 7,
    // 8, 0, 10: Able at 80.5 first, Todd at -20 last.
    std::stable_sort(mdlPlayers::OverallOrder.begin(), mdlPlayers::OverallOrder.begin() + kCount,
                     [](int16_t a, int16_t b) { return Players[size_t(a)].VBD > Players[size_t(b)].VBD; });
}

// Puts the global league state back to a known start: two teams, three rounds, first pick on the
// clock, draft not over. Tests change these globals freely, so each window is built only after
// this has run.
void ResetLeague(bool showIDP, bool combineTEWR)
{
    mdlGlobals::Setup = SetupData{};
    mdlGlobals::Setup.NumTeams = 2;
    mdlGlobals::Setup.NumRounds = 3;
    mdlGlobals::SnakeOrder(mdlGlobals::Setup, 2);
    mdlGlobals::Setup.TeamNames[0] = QStringLiteral("Alpha");
    mdlGlobals::Setup.TeamNames[1] = QStringLiteral("Beta");
    mdlGlobals::Setup.ShowIDP = showIDP;
    mdlGlobals::Setup.CombineTEWR = combineTEWR;
    // Rebuilt only once both options are stored in Setup, because the groups in use differ with
    // them.
    frmMain::BuildPosTable();
    mdlGlobals::CurRound = QStringLiteral("1");
    mdlGlobals::CurPick = QStringLiteral("1");
    mdlGlobals::DraftOver = false;
    mdlGlobals::MoveMode = 0;
    LoadFixtureTable();
}

// Reads one column from top to bottom. Data rows count from 1 and row 0 is the heading, so the
// heading is left out and a grid without rows gives an empty list.
QStringList Column(const pw::GridModel& m, int col)
{
    QStringList out;
    for (int r = 1; r <= m.GridRowCount(); ++r) out << m.GridGetText(col, r);
    return out;
}

// Owns one pool window per test, built with both league options off. A test that needs other
// options calls Build again, which replaces the window and the league but leaves the contents of
// shown as they were.
class PlayerPoolTest : public ::testing::Test {
protected:
    void SetUp() override { Build(false, false); }

    // The window goes first, while its hooks are still in place. The hooks are static and hold
    // lambdas that capture this fixture or a test's local variables, so they must be emptied
    // before the next test can trigger them.
    void TearDown() override
    {
        w.reset();
        frmPlayers::OnShowPlayerMain = nullptr;
        frmPlayers::OnShowPlayerKeeper = nullptr;
        frmPlayers::OnDraftRequest = nullptr;
        frmPlayers::OnPopupMoveTo = nullptr;
        pw::Timer::SetManual(false);
        pw::Seams::Reset();
    }

    void Build(bool showIDP, bool combineTEWR)
    {
        // The old window must be gone before the new one is made. Assigning straight to w would
        // destroy the old one after the new one was constructed, and a window's destruction
        // empties mdlCalc::RefreshPlayerPool, which the new one needs.
        w.reset();
        ResetLeague(showIDP, combineTEWR);
        pw::Seams::Reset();
        // Timers do not run by themselves from here on; a test calls Fire() at the moment it wants
        // the tick.
        pw::Timer::SetManual(true);
        w = std::make_unique<frmPlayers>();
        w->InitTabPlayers();
        w->resize(900, 600);
        w->show();
        // The mouse helpers aim at real cell rectangles, so the window has to be on screen and
        // laid out first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        frmPlayers::OnShowPlayerMain = [this](const QString& pos, const QString& name, const QString& team,
                                              bool man) {
            // The right side is built in full before the assignment, so shown.calls still reads
            // the old count and goes up by one each time.
            shown = {pos, name, team, man, shown.calls + 1};
        };
        w->UpdateGridPlayers();
        QApplication::processEvents();
    }

    pw::GridModel& Pool(int i) { return w->Pool(i); }

    // A user's click on a cell of pool grid i (the cell must be in view).
    void Click(int i, int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        // The grid has frozen columns, so a cell may be drawn by a different view from its
        // neighbour. The click has to go to the viewport that ViewForCell names, because the
        // CellRect coordinates are used relative to it.
        pw::Grid* g = w->gridPlayers[size_t(i)];
        QTest::mouseClick(g->ViewForCell(col, row)->viewport(), button, {}, g->CellRect(col, row).center());
    }
    void DoubleClick(int i, int col, int row)
    {
        // A user's double-click: a click, then the double-click event.
        pw::Grid* g = w->gridPlayers[size_t(i)];
        QWidget* port = g->ViewForCell(col, row)->viewport();
        const QPoint at = g->CellRect(col, row).center();
        QTest::mouseClick(port, Qt::LeftButton, {}, at);
        QTest::mouseDClick(port, Qt::LeftButton, {}, at);
    }
    // Clicks need a visible cell, so a test brings the tab forward with this before it clicks in
    // that tab's grid.
    void ShowTab(int tab)
    {
        w->tabPlayers->TabActive(tab);
        QApplication::processEvents();
    }
    void Find() { QTest::mouseClick(w->cmdFind, Qt::LeftButton); }

    std::unique_ptr<frmPlayers> w;
    Shown shown;
};

// Checks what a refill leaves in the grids: who is listed, in which order, and how the numbers are
// turned into text. Fox is missing because he is drafted, Gray because individual defenders are
// off.
TEST_F(PlayerPoolTest, RefillListsUndraftedShownPlayersByRank)
{
    // Position grids: bare code, rank in the group, sorted by rank.
    EXPECT_EQ(Column(Pool(0), frmPlayers::kColPlayer), (QStringList{"Al Able", "Cy Cole", "Jo Jones"}));
    EXPECT_EQ(Column(Pool(0), frmPlayers::kColRank), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(Pool(0), frmPlayers::kColPos), (QStringList{"QB", "QB", "QB"}));
    // The drafted running back is in no grid.
    EXPECT_EQ(Column(Pool(1), frmPlayers::kColPlayer), QStringList{"Bo Baker"});
    EXPECT_EQ(Column(Pool(8), frmPlayers::kColPlayer), QStringList{"Hawks"});
    // Individual defenders are neither in their grid nor in Overall while not in use.
    EXPECT_EQ(Pool(5).GridRowCount(), 0);

    // Overall: every listed player once, by overall rank, with pos-ranks.
    const pw::GridModel& all = Pool(frmPlayers::kOverall);
    EXPECT_EQ(Column(all, frmPlayers::kColPlayer),
              (QStringList{"Al Able", "Bo Baker", "Cy Cole", "Di Dunn", "Ed Eck", "Hawks", "Ian Ives",
                           "Jo Jones", "Ty Todd"}));
    EXPECT_EQ(Column(all, frmPlayers::kColPos),
              (QStringList{"QB1", "RB1", "QB2", "WR1", "TE2", "DEF1", "PK1", "QB3", "WR2"}));
    // The ranks come from the table and are not renumbered, so 6 (Fox, drafted) and 7 (Gray,
    // hidden) leave a gap.
    EXPECT_EQ(Column(all, frmPlayers::kColRank), (QStringList{"1", "2", "3", "4", "5", "8", "9", "10", "11"}));

    // One row of values: rounding half to even, ADP labels, the key column.
    struct Row { int slot; QString points, vbd, adp, auction; };
    // ADP labels are round.pick, worked out from the number of teams. With 2 teams, pick 13 has 12
    // picks before it, six full rounds, so it is 07.01; pick 40 has 39 before it and is 20.02. The
    // league's three rounds do not limit the label, and an ADP of 0 gives 00.00.
    const Row rows[] = {
        {2, "302", "80", "07.01", "40.12"},   // 301.5 -> 302, 80.5 -> 80, 40.125 -> 40.12; pick 13 of 2 teams
        {0, "200", "-4", "20.02", "1"},       // 200.5 -> 200, -4.5 -> -4
        {3, "200", "50", "---", "30"},        // beyond pick 200
        {4, "150", "40", "00.00", "12"},
    };
    for (const Row& r : rows) {
        const QString id = QString::number(r.slot + 1);
        // indexOf counts from 0 and gives -1 for a missing Id, so adding 1 yields the grid row, or
        // 0 when the player is not listed, which the next check catches.
        const int row = int(Column(all, frmPlayers::kColId).indexOf(id)) + 1;
        ASSERT_GT(row, 0) << "slot " << r.slot;
        EXPECT_EQ(all.GridGetText(frmPlayers::kColPoints, row), r.points) << "slot " << r.slot;
        EXPECT_EQ(all.GridGetText(frmPlayers::kColVBD, row), r.vbd) << "slot " << r.slot;
        EXPECT_EQ(all.GridGetText(frmPlayers::kColADP, row), r.adp) << "slot " << r.slot;
        EXPECT_EQ(all.GridGetText(frmPlayers::kColAuction, row), r.auction) << "slot " << r.slot;
    }
    EXPECT_EQ(all.DisplayText(frmPlayers::kColAuction, 1), "40.12");
}

TEST_F(PlayerPoolTest, RowsArePaintedInTheirPositionsColour)
{
    const pw::GridModel& all = Pool(frmPlayers::kOverall);
    for (int r = 1; r <= all.GridRowCount(); ++r) {
        // Overall holds codes such as "QB1"; the rank has to come off before the colour can be
        // looked up.
        const QString code = frmMain::PosRank2Pos(all.GridGetText(frmPlayers::kColPos, r));
        for (int c = 0; c <= all.GridColumnCount(); ++c)
            EXPECT_EQ(all.Format(c, r).backColor, mdlGrid::PosColor(code)) << "row " << r << " col " << c;
    }
    // A literal colour, so that the test does not rest on PosColor alone.
    EXPECT_EQ(Pool(0).Format(frmPlayers::kColPlayer, 2).backColor, 0xC0FFFFu);  // QB light yellow
}

TEST_F(PlayerPoolTest, TabsFollowTheLeagueOptions)
{
    // perRow follows the number of visible tabs. Without individual defenders, 7 or 6 tabs fit in
    // a single row; with them, 10 or 9 tabs are split into rows of 5.
    struct Case { bool idp, tewr; int perRow; QString wrCaption; bool teHidden, idpHidden; };
    const Case cases[] = {
        {false, false, 7, "WR", false, true},
        {false, true, 6, "WR+TE", true, true},
        {true, false, 5, "WR", false, false},
        {true, true, 5, "WR+TE", true, false},
    };
    for (const Case& c : cases) {
        Build(c.idp, c.tewr);
        SCOPED_TRACE(testing::Message() << "ShowIDP " << c.idp << " CombineTEWR " << c.tewr);
        pw::TabStrip* tabs = w->tabPlayers;
        EXPECT_EQ(tabs->TabCount(), 10);
        EXPECT_EQ(tabs->TabsPerRow(), c.perRow);
        EXPECT_EQ(tabs->TabCaptionOf(2), c.wrCaption);
        EXPECT_EQ(tabs->TabCaptionOf(9), "Overall");
        EXPECT_EQ(tabs->TabHiddenOf(3), c.teHidden);
        for (int i : {5, 6, 7}) EXPECT_EQ(tabs->TabHiddenOf(i), c.idpHidden);
        // Every grid exists and keeps its index, hidden tab or not.
        for (int i = 0; i < 10; ++i) {
            ASSERT_NE(w->gridPlayers[size_t(i)], nullptr);
            EXPECT_EQ(w->gridPlayers[size_t(i)]->objectName(), QStringLiteral("gridPlayers_%1").arg(i));
            EXPECT_EQ(tabs->TabOfControl(w->gridPlayers[size_t(i)]), i);
        }
    }
}

// Eck and Todd both have position rank 2, so the merged list also pins the order of a tie: Eck,
// who is ahead overall, comes first. He keeps the code and colour of a tight end, and the tight
// ends' own grid stays empty.
TEST_F(PlayerPoolTest, CombinedTightEndsListWithReceiversInTheirOwnColour)
{
    Build(true, true);
    const pw::GridModel& wr = Pool(2);
    EXPECT_EQ(Column(wr, frmPlayers::kColPlayer), (QStringList{"Di Dunn", "Ed Eck", "Ty Todd"}));
    EXPECT_EQ(Column(wr, frmPlayers::kColPos), (QStringList{"WR", "TE", "WR"}));
    EXPECT_EQ(wr.Format(frmPlayers::kColPlayer, 2).backColor, mdlGrid::PosColor("TE"));
    EXPECT_EQ(Pool(3).GridRowCount(), 0);
    // With individual defenders in use the lineman is listed twice.
    EXPECT_EQ(Column(Pool(5), frmPlayers::kColPlayer), QStringList{"Gus Gray"});
    EXPECT_TRUE(Column(Pool(9), frmPlayers::kColPos).contains("DL1"));
    EXPECT_TRUE(Column(Pool(9), frmPlayers::kColPos).contains("TE2"));
}

TEST_F(PlayerPoolTest, RefillKeepsTheActiveRowNumberWithinTheRows)
{
    // Never clicked: row 1 is active in every grid that holds rows.
    EXPECT_EQ(Pool(0).GridActiveRow(), 1);
    EXPECT_EQ(Pool(9).GridActiveRow(), 1);
    EXPECT_EQ(Pool(5).GridActiveRow(), 0);

    Click(0, frmPlayers::kColTeam, 3);
    ASSERT_EQ(Pool(0).GridActiveRow(), 3);
    ShowTab(9);
    Click(9, frmPlayers::kColTeam, 4);
    ASSERT_EQ(Pool(9).GridActiveRow(), 4);

    // Jones was in the active row 3, and with two rows left the active row drops to 2. In Overall
    // he was row 8, so row 4 is still valid and stays. It is the row number that is kept, not the
    // player.
    Players[0].DraftedBy = 2;  // Jo Jones (QB 3) gone: two QBs left
    w->UpdateGridPlayers();
    EXPECT_EQ(Pool(0).GridRowCount(), 2);
    EXPECT_EQ(Pool(0).GridActiveRow(), 2);
    EXPECT_EQ(Pool(9).GridActiveRow(), 4);
}

TEST_F(PlayerPoolTest, ValuationRefillsThePool)
{
    // With Fox already drafted, Baker is the last running back, so the refill must leave that grid
    // empty.
    Players[1].DraftedBy = 1;
    ASSERT_TRUE(bool(mdlCalc::RefreshPlayerPool));
    mdlCalc::RefreshPlayerPool();
    EXPECT_EQ(Pool(1).GridRowCount(), 0);
    // The callback is tied to the window's life: destroying the window empties it, so a later
    // valuation cannot call into a window that is gone.
    w.reset();
    EXPECT_FALSE(bool(mdlCalc::RefreshPlayerPool));
}

TEST_F(PlayerPoolTest, NFLTeamsAreDistinctExactAndCappedAt40)
{
    // The fixture: first seen first, drafted and hidden players included,
    // "kc" apart from "KC".
    QStringList teams;
    // The order is that of the table slots, not of the ranking: BUF comes last because Cole sits
    // in slot 9, although he is third overall.
    for (int i = 0; i < mdlGlobals::NFLTeamCount; ++i) teams << mdlGlobals::NFLTeams[size_t(i)];
    EXPECT_EQ(teams, (QStringList{"KC", "SF", "kc", "DAL", "NYG", "SEA", "BUF"}));

    mdlPlayers::PlayerCount = 45;
    for (int i = 0; i < 45; ++i) {
        mdlPlayers::PlayerData p;
        p.Id = int16_t(i + 1);
        mdlPlayers::SetField(p.Pos, "QB");
        mdlPlayers::SetField(p.Team, QStringLiteral("T%1").arg(i));
        Players[size_t(i)] = p;
        // The order table must grow along with PlayerCount, since the fixture filled only its
        // first 11 entries. All 45 teams differ, so T0 to T39 are kept and the last five are
        // dropped.
        mdlPlayers::OverallOrder[size_t(i)] = int16_t(i);
    }
    w->UpdateGridPlayers();
    EXPECT_EQ(mdlGlobals::NFLTeamCount, 40);
    EXPECT_EQ(mdlGlobals::NFLTeams[39], "T39");
}

TEST_F(PlayerPoolTest, ClickShowsTheClickedPlayerAndHeadingClickDoesNothing)
{
    Click(0, frmPlayers::kColTeam, 2);
    EXPECT_EQ(shown.calls, 1);
    EXPECT_EQ(shown.name, "Cy Cole");
    EXPECT_EQ(shown.pos, "QB");
    EXPECT_EQ(shown.team, "BUF");
    EXPECT_FALSE(shown.manFlag);

    // The Overall grid's pos-rank is shown as its group.
    ShowTab(9);
    // Switching tabs shows a player as well, so the count is taken after the switch and only the
    // click is measured.
    const int before = shown.calls;
    Click(9, frmPlayers::kColTeam, 2);
    EXPECT_EQ(shown.calls, before + 1);
    EXPECT_EQ(shown.name, "Bo Baker");
    EXPECT_EQ(shown.pos, "RB");

    // The heading strip.
    pw::Grid* g = w->gridPlayers[9];
    QHeaderView* head = g->horizontalHeader();
    const int x = head->sectionViewportPosition(frmPlayers::kColTeam) + 5;
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, QPoint(x, head->height() / 2));
    EXPECT_EQ(shown.calls, before + 1);
    EXPECT_EQ(Pool(9).GridActiveRow(), 2);
}

TEST_F(PlayerPoolTest, SwitchingTabsShowsThatTabsPlayer)
{
    pw::TabStrip* tabs = w->tabPlayers;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->TabRect(1).center());
    EXPECT_EQ(tabs->TabActive(), 1);
    EXPECT_EQ(shown.name, "Bo Baker");
    EXPECT_EQ(shown.pos, "RB");
    // An empty grid shows nobody.
    Build(false, false);
    // InitGridPlayers empties a grid. shown still holds a name from the tab click above, so the
    // empty strings below can only come from a new call.
    for (int i = 0; i < 10; ++i) w->InitGridPlayers(i);
    w->SetNextPlayer();
    EXPECT_EQ(shown.name, "");
    EXPECT_EQ(shown.pos, "");
}

// The double-click only arms a timer, and the draft request goes out when that timer fires.
// Drafting refills the grids, which should not happen while the grid is still handling its own
// mouse event.
TEST_F(PlayerPoolTest, DoubleClickDraftsForTheTeamOnTheClockFromTheTimer)
{
    QList<int> drafted;
    frmPlayers::OnDraftRequest = [&](int team) { drafted << team; };
    mdlGlobals::CurRound = "1";
    mdlGlobals::CurPick = "2";  // round 1, pick 2: team 2 (index 1)

    DoubleClick(0, frmPlayers::kColTeam, 2);
    EXPECT_EQ(shown.name, "Cy Cole");  // the first click showed him
    EXPECT_TRUE(drafted.isEmpty());    // nothing inside the grid's event
    EXPECT_TRUE(w->tmrDblClick->Enabled());
    EXPECT_EQ(w->tmrDblClick->Interval(), 10);
    EXPECT_TRUE(w->tmrDblClick->Fire());
    EXPECT_EQ(drafted, QList<int>{1});
    EXPECT_FALSE(w->tmrDblClick->Enabled());

    // A slot naming no team of the league drafts nobody (team -1).
    mdlGlobals::CurPick = "5";
    DoubleClick(0, frmPlayers::kColTeam, 1);
    EXPECT_TRUE(w->tmrDblClick->Fire());
    EXPECT_EQ(drafted, (QList<int>{1, -1}));

    // Draft over: the double-click arms nothing.
    mdlGlobals::DraftOver = true;
    DoubleClick(0, frmPlayers::kColTeam, 1);
    EXPECT_FALSE(w->tmrDblClick->Enabled());
    EXPECT_EQ(drafted.size(), 2);
}

// A right click moves the active cell and sets MoveMode to 1 before the menu opens, but unlike a
// left click it does not show the player.
TEST_F(PlayerPoolTest, RightClickSelectsTheRowAndOpensMoveTo)
{
    QList<QPoint> popups;
    frmPlayers::OnPopupMoveTo = [&](const QPoint& at) { popups << at; };
    mdlGlobals::DraftOver = true;  // the popup does not look at it
    const int calls = shown.calls;

    Click(0, frmPlayers::kColTeam, 3, Qt::RightButton);
    EXPECT_EQ(popups.size(), 1);
    EXPECT_EQ(Pool(0).GridActiveRow(), 3);
    EXPECT_EQ(Pool(0).GridActiveCol(), frmPlayers::kColTeam);
    EXPECT_EQ(mdlGlobals::MoveMode, 1);
    EXPECT_EQ(shown.calls, calls);  // Draft Status keeps its player
    pw::Grid* g = w->gridPlayers[0];
    const QRect cell = g->CellRect(frmPlayers::kColTeam, 3);
    // The hook receives a screen position, so the cell's rectangle is mapped to the screen before
    // the two are compared.
    EXPECT_TRUE(QRect(g->ViewForCell(frmPlayers::kColTeam, 3)->viewport()->mapToGlobal(cell.topLeft()), cell.size())
                    .contains(popups[0]));

    // A right click on the heading strip does nothing.
    mdlGlobals::MoveMode = 0;
    QHeaderView* head = g->horizontalHeader();
    QTest::mouseClick(head->viewport(), Qt::RightButton, {},
                      QPoint(head->sectionViewportPosition(frmPlayers::kColTeam) + 5, head->height() / 2));
    EXPECT_EQ(popups.size(), 1);
    EXPECT_EQ(mdlGlobals::MoveMode, 0);
}

TEST_F(PlayerPoolTest, RightClickPopsUpTheFramesMoveToWithTeamsOnly)
{
    MDIMain frame;
    ASSERT_NE(frame.mnuMoveTo, nullptr);
    Click(0, frmPlayers::kColTeam, 2, Qt::RightButton);
    // The menu can be checked right after the click only because the popup does not wait for a
    // choice before it returns.
    EXPECT_TRUE(frame.mnuMoveTo->isVisible());
    EXPECT_FALSE(frame.mnuMove[32]->isVisible());
    EXPECT_FALSE(frame.mnuMove[33]->isVisible());
    // An open popup would take the mouse input and outlive the test's last step, so it is closed
    // before the frame is destroyed.
    frame.mnuMoveTo->hide();
}

TEST_F(PlayerPoolTest, ColumnWidthChangeReachesAllTenGrids)
{
    pw::Grid* g = w->gridPlayers[0];
    // The user drags "Team" to about ten characters.
    const double px = pw::GridCharsToPixels(10.2, g->model().GridFont(), g->viewport());
    // int(px) drops a part of a pixel, and the extra 0.2 of a character leaves room for that.
    // Every grid then reports exactly 10, a whole number of characters.
    g->horizontalHeader()->resizeSection(frmPlayers::kColTeam, int(px));
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(Pool(i).GridColumnWidth(frmPlayers::kColTeam), 10.0) << "grid " << i;
    // Only the dragged column is passed on; a different column in another grid keeps its width.
    EXPECT_DOUBLE_EQ(Pool(3).GridColumnWidth(frmPlayers::kColPlayer), 15.0);
}

TEST_F(PlayerPoolTest, AuctionColumnFollowsTheSettingUntilGridsAreReinitialised)
{
    w->ShowAuctionSupport();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Pool(i).GridColumnWidth(frmPlayers::kColAuction), 0);
    mdlGlobals::Setup.AuctionSupport = true;
    w->ShowAuctionSupport();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Pool(i).GridColumnWidth(frmPlayers::kColAuction), 6);
    mdlGlobals::Setup.AuctionSupport = false;
    // InitGridPlayers brings the Auction column back to 6 even though the setting is off. To hide
    // it again, ShowAuctionSupport has to be called after the grids are set up.
    w->InitGridPlayers(4);
    EXPECT_EQ(Pool(4).GridColumnWidth(frmPlayers::kColAuction), 6);
    EXPECT_EQ(Pool(4).GridRowCount(), 0);
    EXPECT_EQ(Pool(4).GridFrozenColumns(), 3);
    EXPECT_EQ(Pool(4).GridGetText(frmPlayers::kColAuction, 0), "Auction");
}

// Find looks through the position tabs first and Overall last, so a listed player is found twice.
// The search text is kept trimmed and in upper case, which makes the match ignore case.
TEST_F(PlayerPoolTest, FindWalksPositionTabsThenOverallThenEnds)
{
    QTest::keyClicks(w->txtLookupName, "  cOLe ");
    EXPECT_EQ(w->SearchText, "COLE");

    Find();
    EXPECT_EQ(w->tabPlayers->TabActive(), 0);
    EXPECT_EQ(Pool(0).GridActiveRow(), 2);
    EXPECT_EQ(Pool(0).GridActiveCol(), frmPlayers::kColPlayer);
    EXPECT_EQ(shown.name, "Cy Cole");

    Find();
    EXPECT_EQ(w->tabPlayers->TabActive(), 9);
    EXPECT_EQ(Pool(9).GridActiveRow(), 3);
    EXPECT_EQ(shown.name, "Cy Cole");
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());

    Find();
    EXPECT_EQ(pw::Msg::Shown(), QStringList{"End of Search"});
    // Running off the end resets the position but keeps the text, so the next Find begins a new
    // round with the same name.
    EXPECT_EQ(w->SearchTab, 0);
    EXPECT_EQ(w->SearchRow, 1);
    EXPECT_EQ(w->SearchText, "COLE");

    Find();  // starts over at the first tab
    EXPECT_EQ(w->tabPlayers->TabActive(), 0);
    EXPECT_EQ(Pool(0).GridActiveRow(), 2);
}

TEST_F(PlayerPoolTest, ChangingTheTextRestartsAndEmptyTextMatchesEveryName)
{
    QTest::keyClicks(w->txtLookupName, "o");
    Find();
    Find();
    // SearchRow is the row where the next search starts, one below the last match: Jones was found
    // in row 3, so it is 4.
    EXPECT_EQ(w->SearchRow, 4);  // Cy Cole (row 2), then Jo Jones (row 3) on the QB tab
    EXPECT_EQ(shown.name, "Jo Jones");

    QTest::keyClick(w->txtLookupName, Qt::Key_Backspace);
    EXPECT_EQ(w->SearchRow, 1);
    EXPECT_EQ(w->SearchTab, 0);
    EXPECT_EQ(w->SearchText, "");
    Find();
    EXPECT_EQ(shown.name, "Al Able");
    Find();
    EXPECT_EQ(shown.name, "Cy Cole");

    // Enter in the box runs the next step too.
    QTest::keyClicks(w->txtLookupName, "hawks");
    QTest::keyClick(w->txtLookupName, Qt::Key_Return);
    EXPECT_EQ(w->tabPlayers->TabActive(), 8);
    EXPECT_EQ(shown.name, "Hawks");
}

TEST_F(PlayerPoolTest, TopPlayerValuesAndNames)
{
    std::array<float, 10> vbd{};
    w->GetTopPlayerVBD(vbd);
    // The value is read as the grid shows it: 80.5 rounds half to even and gives 80.
    EXPECT_EQ(vbd[0], 80.0f);   // shown value, rounded
    EXPECT_EQ(vbd[1], 70.0f);
    EXPECT_EQ(vbd[3], 40.0f);
    // -2000 marks a group with nobody to offer. Gray is undrafted with a VBD of 20, but his grid
    // is empty while individual defenders are off.
    EXPECT_EQ(vbd[5], -2000.0f);  // not in use
    EXPECT_EQ(vbd[9], 80.0f);
    w->InitGridPlayers(4);         // an empty group offers nobody
    w->GetTopPlayerVBD(vbd);
    EXPECT_EQ(vbd[4], -2000.0f);

    QString pos, name, team;
    // Besides filling in the three strings, the call brings the Overall tab forward and selects
    // the same player there, so asking for a name changes what the user sees.
    w->GetTopPlayerName(1, pos, name, team);
    EXPECT_EQ(pos, "RB");
    EXPECT_EQ(name, "Bo Baker");
    EXPECT_EQ(team, "SF");
    EXPECT_EQ(w->tabPlayers->TabActive(), 9);
    EXPECT_EQ(Pool(9).GridActiveRow(), 2);
    EXPECT_EQ(Pool(9).GridActiveCol(), 1);

    // Not in the Overall grid: no row is selected there.
    Pool(9).GridDeleteRow(2);
    Pool(9).GridRowCount(Pool(9).GridRowCount() - 1);
    // Baker is still in the running backs' grid, so he is found there but has no row in Overall.
    // The active row then becomes 0 rather than staying on a neighbour.
    w->GetTopPlayerName(1, pos, name, team);
    EXPECT_EQ(Pool(9).GridActiveRow(), 0);
    // name still holds "Bo Baker" from the call before, so this also proves that an empty group
    // overwrites the strings.
    w->GetTopPlayerName(4, pos, name, team);  // the emptied group
    EXPECT_EQ(name, "");
}

TEST_F(PlayerPoolTest, DefaultViewSitsBottomLeftAndSavedViewClampsNegatives)
{
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    w->hide();
    w->AttachTo(&area);
    // The window belongs to the fixture, not to the area.
    const auto detach = qScopeGuard([&] { area.removeSubWindow(w.get()); });
    const int W = w->AreaWidthTwips(), H = w->AreaHeightTwips();
    // The default size is half the area less 500, so a width above 2000 keeps the expected value
    // well above zero.
    ASSERT_GT(W, 2000);

    w->DefaultView();
    EXPECT_EQ(w->LeftTwips(), 100);
    EXPECT_NEAR(w->HeightTwips(), H / 2.0 - 500, 1);
    EXPECT_NEAR(w->WidthTwips(), W / 2.0 - 500, 1);
    // The window ends 100 above the bottom edge. With an area height of 13500, the window is 6250
    // high and its top is at 7150.
    EXPECT_NEAR(w->TopTwips(), H - w->HeightTwips() - 100, 1);
    EXPECT_TRUE(w->IsChildVisible());

    // The top of -300 and the left of -200 must both come out as 0, so a saved position cannot put
    // the window beyond the area's top left corner. The last field also hides it.
    mdlGlobals::Setup.PlayerPool = {-300, -200, 4000, 6000, false};  // top, left, height, width, visible
    w->SavedView();
    EXPECT_EQ(w->LeftTwips(), 0);
    EXPECT_EQ(w->TopTwips(), 0);
    EXPECT_FALSE(w->IsChildVisible());
}

}  // namespace
