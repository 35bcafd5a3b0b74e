// Draft Status: the walk to the first free pick slot past the Draft Summary
// and the Keeper List, the display of the team on the clock, the window's
// views and the draft moves made from it (drafting, the recommendation, the
// clock, returns, trades, undo and applying a changed setup), all in the
// running program.
#include "DraftRoomFixture.h"

#include <numeric>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "core/PickLabels.h"
#include "core/PlayerTable.h"

namespace {

using pwtest::DraftRoom;

// Reads the colour from the palette's WindowText role, the one a QLabel draws plain text with, so
// the tests compare what the palette says and not rendered pixels.
QColor TextColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// Grid rows count from 1, so 0 is free to mean "not found". Duplicates give the topmost row. Tests
// use the 0 to check that a drafted player has left a pool grid.
int FindRow(const pw::GridModel& g, int col, const QString& text)
{
    for (int r = 1; r <= g.GridRowCount(); ++r)
        if (g.GridGetText(col, r) == text) return r;
    return 0;
}

// Adds up the nine counts that GetStats fills in for a team. The team number is zero-based: 0 asks
// for Team 1, whose total goes from 0 to 1 with its first pick.
int Owned(frmStats* stats, int team)
{
    std::array<int16_t, 9> counts{};
    stats->GetStats(team, counts);
    return std::accumulate(counts.begin(), counts.end(), 0);
}

// Two ways into a running draft room: StartLeague for tests of slots, clock and windows, which
// need no players, and StartWithPool for tests that draft somebody. The grid helpers below then
// either write slots straight into the models or act on the views with the mouse, so that the
// windows' own handlers run.
class DraftStatus : public DraftRoom {
protected:
    // Starts the program with these settings in the settings file.
    void StartLeague(const SetupData& s)
    {
        // The file has to be in the program folder before StartUp. The ASSERT macros return from
        // the function they stand in, so they can be used in helpers like this one because it
        // returns void.
        ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
        StartUp();
    }
    // A small league: 2 teams, 2 rounds, snake order.
    static SetupData Small()
    {
        SetupData s = mdlGlobals::DefaultSetup();
        s.NumTeams = 2;
        s.NumRounds = 2;
        // The pick order must be rebuilt for the new team count, since the defaults are for 12
        // teams. With 2 teams round 1 runs Team 1, Team 2 and round 2 starts again with Team 2.
        mdlGlobals::SnakeOrder(s, 2);
        return s;
    }
    // The program with the default data, its players valued and the pool filled.
    void StartWithPool()
    {
        // The order matters: data files first, then the program, then the cancelled setup, which
        // values the players and fills the pool grids from that data.
        ASSERT_TRUE(CopyDefaultData());
        StartUp();
        SetupCancelled();
        // More than 20 players leaves enough rows for the tests that draft several in a row and
        // still expect a recommendation afterwards.
        ASSERT_GT(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 20);
    }

    // Pick slots taken by rows written straight into the two grids.
    void TakeInSummary(const QString& label)
    {
        // The row is added first and its cells are written after. Nothing else is touched: rosters
        // and the player table do not know of this pick, so a slot taken this way counts for the
        // walk while every roster stays empty.
        pw::GridModel& g = summary()->Summary();
        const int r = g.GridRowCount() + 1;
        g.GridRowCount(r);
        g.GridSetText(frmDraftSummary::kColPick, r, label);
        g.GridSetText(frmDraftSummary::kColPlayer, r, QStringLiteral("P ") + label);
    }
    void KeepSlot(const QString& label)
    {
        // The label alone is enough for the walk to see the slot as held; the row has no player or
        // team.
        pw::GridModel& g = keepers()->Keepers();
        const int r = g.GridRowCount() + 1;
        g.GridRowCount(r);
        g.GridSetText(frmKeeperList::kColPick, r, label);
    }

    void ClickCell(pw::Grid* g, int col, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        // The event goes to the viewport of the view that holds this cell, since item views take
        // mouse input there and the cell's rectangle is given in the same coordinates. The grid
        // has to be laid out by then, which is why tests process events after switching tabs.
        QTest::mouseClick(g->ViewForCell(col, row)->viewport(), b, {}, g->CellRect(col, row).center());
    }
    void DoubleClickCell(pw::Grid* g, int col, int row)
    {
        // A single click comes before the double-click, as it does with a real mouse, so the cell
        // has had its first click when the second arrives. In the pool the draft itself then waits
        // for tmrDblClick, which the tests fire by hand.
        QWidget* port = g->ViewForCell(col, row)->viewport();
        const QPoint at = g->CellRect(col, row).center();
        QTest::mouseClick(port, Qt::LeftButton, {}, at);
        QTest::mouseDClick(port, Qt::LeftButton, {}, at);
    }
    // Both accessors return the live model, so a reference or a row count read through them
    // follows each draft move. Roster takes a zero-based team: Roster(0) belongs to Team 1.
    pw::GridModel& Overall() { return pool()->Pool(frmPlayers::kOverall); }
    pw::GridModel& Roster(int team) { return teams()->Roster(team); }
};

// --- the walk to the current pick --------------------------------------------------------

TEST_F(DraftStatus, WalkSkipsSlotsHeldInTheSummaryOrTheKeeperList)
{
    StartLeague(mdlGlobals::DefaultSetup());
    KeepSlot(QStringLiteral("01.01"));
    KeepSlot(QStringLiteral("01.02"));
    // With both flags false the walk only finds the slot and leaves the clock alone; with both
    // true, as further down, it also restarts the clock. Slots 01.01 and 01.02 are kept here, so
    // it stops at 01.03.
    status->SetNextRoundPick(false, false);
    EXPECT_EQ(mdlGlobals::CurRound, QStringLiteral("1"));
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("3"));
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Team 3"));
    EXPECT_EQ(TextColour(status->lblTeam), kBlack);
    // The box and the tabs count teams from 0 and the stats grid counts its rows from 1, so Team 3
    // is index 2 in the first two and row 3 in the last.
    EXPECT_EQ(status->cboMoveTo->currentIndex(), 2);
    EXPECT_EQ(teams()->TabTeams->TabActive(), 2) << "Team Data shows the team on the clock";
    EXPECT_EQ(stats()->Stats().GridActiveRow(), 3);
    EXPECT_EQ(stats()->Stats().GridActiveCol(), 1);
    EXPECT_FALSE(status->tmrDraftTimer.Enabled());

    // Round 1 full (in either list), round 2 snakes back: team 12 picks first.
    for (int p = 3; p <= 12; ++p) TakeInSummary(mdlGlobals::FormatPickLabel(1, p));
    // With 01.01 and 01.02 in the Keeper List, 01.03 to 01.12 and 02.01 in the summary, the first
    // free slot is 02.02. Neither list covers round 1 alone, so the walk has to look in both.
    TakeInSummary(QStringLiteral("02.01"));
    status->SetNextRoundPick(true, true);
    EXPECT_EQ(status->lblRound->text(), QStringLiteral("2"));
    EXPECT_EQ(status->lblPick->text(), QStringLiteral("2"));
    // Round 2 runs backwards through 12 teams: pick 1 is Team 12 and pick 2 is Team 11.
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Team 11"));
    EXPECT_TRUE(status->tmrDraftTimer.Enabled()) << "a draft move restarts the clock";

    // A freed early slot becomes current again; the clock goes on as it was.
    ASSERT_TRUE(status->tmrDraftTimer.Fire());
    pw::GridModel& s = summary()->Summary();
    // The summary rows begin with 01.03, because the first two slots are in the Keeper List, so
    // 01.05 is row 3.
    s.GridDeleteRow(3);  // 01.05
    // Taking a row out by hand is done in two steps, the delete and then the lower row count; the
    // same pair is used wherever these tests remove a row.
    s.GridRowCount(s.GridRowCount() - 1);
    // The walk begins at the first slot of the draft each time, not at the current one; otherwise
    // it would stay at 02.02 and miss the gap at 01.05.
    status->SetNextRoundPick(false, false);
    EXPECT_EQ(mdlGlobals::CurRound, QStringLiteral("1"));
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("5"));
    // One tick has taken the full 120 down to 119. A walk that restarted the clock would show 120
    // again.
    EXPECT_EQ(status->lblTime->text(), QStringLiteral("119"));
    EXPECT_TRUE(status->tmrDraftTimer.Enabled());
}

TEST_F(DraftStatus, LastSlotTakenEndsTheDraftAndAFreedSlotReopensIt)
{
    // This league has four slots, 01.01 to 02.02, so the end of the draft can be reached with a
    // handful of rows spread over both lists.
    StartLeague(Small());
    TakeInSummary(QStringLiteral("01.01"));
    TakeInSummary(QStringLiteral("01.02"));
    status->SetNextRoundPick(false, false);
    ASSERT_EQ(status->lblTeam->text(), QStringLiteral("Team 2")) << "round 2 snakes back";
    TakeInSummary(QStringLiteral("02.01"));
    KeepSlot(QStringLiteral("02.02"));
    status->SetNextRoundPick(true, true);
    EXPECT_TRUE(mdlGlobals::DraftOver);
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Draft is Over!"));
    EXPECT_EQ(status->lblRound->text(), QString());
    EXPECT_EQ(status->lblPick->text(), QString());
    EXPECT_EQ(status->cboMoveTo->currentIndex(), -1);
    // Only the labels are blanked at the end. The globals keep 02.01, the last slot that was
    // current, so code that reads them must look at DraftOver as well.
    EXPECT_EQ(mdlGlobals::CurRound, QStringLiteral("2")) << "the last slot stays";
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("1"));
    // The restart after the last pick shows the full time; the first tick stops it.
    EXPECT_EQ(status->lblTime->text(), QStringLiteral("120"));
    // The tick sees that the draft is over and switches the timer off without counting, so the
    // display stays at 120 and no sound is played.
    ASSERT_TRUE(status->tmrDraftTimer.Fire());
    EXPECT_FALSE(status->tmrDraftTimer.Enabled());
    EXPECT_EQ(status->lblTime->text(), QStringLiteral("120"));
    EXPECT_TRUE(pw::Sound::Played().isEmpty());

    // Nothing is drafted once the draft is over.
    status->cmdMovePlayer->click();
    // The slots above were written into the grids only, so this roster was empty before the click
    // and must still be empty after it.
    EXPECT_EQ(Roster(0).GridRowCount(), 0);

    pw::GridModel& s = summary()->Summary();
    // The summary holds 01.01, 01.02 and 02.01 in that order, so row 2 is the second slot, which
    // belongs to Team 2. Freeing it must clear DraftOver and fill the labels again.
    s.GridDeleteRow(2);  // 01.02
    s.GridRowCount(s.GridRowCount() - 1);
    status->SetNextRoundPick(false, false);
    EXPECT_FALSE(mdlGlobals::DraftOver);
    EXPECT_EQ(status->lblRound->text(), QStringLiteral("1"));
    EXPECT_EQ(status->lblPick->text(), QStringLiteral("2"));
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Team 2"));
    EXPECT_EQ(status->cboMoveTo->currentIndex(), 1);
}

// --- the team on the clock -----------------------------------------------------------------

TEST_F(DraftStatus, OwnTeamShowsInBlueAndTheMoveToBoxFollowsTheTeamNumber)
{
    // The colour is decided by comparing names, not team numbers. With own team 1, "Sharks"
    // against "Jets" stays black, while two teams called "Sharks" turn blue although Team 2 is on
    // the clock.
    struct Case {
        int ownTeam;
        const char* name1;
        const char* name2;
        bool blue;
    };
    // Team 2 is on the clock at round 1, pick 1.
    const Case cases[] = {
        {2, "Sharks", "Jets", true},
        {1, "Sharks", "Jets", false},
        {1, "Sharks", "Sharks", true},  // another team of the same name: blue too
        {0, "Sharks", "0", true},       // no own team: compared with the text "0"
        {0, "Sharks", "Jets", false},
    };
    SetupData s = Small();
    // Team 2 picks first so that the team number and the pick number differ; a box that followed
    // the pick would show index 0 instead of 1.
    s.PickOrder[0][0] = 2;
    s.PickOrder[0][1] = 1;
    StartLeague(s);
    for (const Case& c : cases) {
        mdlGlobals::Setup.TeamNumber = int16_t(c.ownTeam);
        mdlGlobals::Setup.TeamNames[0] = QString::fromLatin1(c.name1);
        mdlGlobals::Setup.TeamNames[1] = QString::fromLatin1(c.name2);
        // The names were changed directly in the live setup, so they are passed on to the window
        // first and the team on the clock is redrawn after that.
        status->SetTeamNames(2);
        status->UpdateDraftStatus();
        EXPECT_EQ(status->lblTeam->text(), QString::fromLatin1(c.name2));
        EXPECT_EQ(TextColour(status->lblTeam), c.blue ? kBlue : kBlack) << c.ownTeam << " " << c.name2;
        // In the case with two "Sharks" a lookup by name would find Team 1 at index 0; index 1
        // shows that the number is used.
        EXPECT_EQ(status->cboMoveTo->currentIndex(), 1) << "team 2, whatever its name";
    }
}

TEST_F(DraftStatus, APickOrderEntryOutsideTheLeagueHasNobodyOnTheClock)
{
    StartWithPool();
    // Entry [0][0] is round 1, pick 1 and holds a one-based team number, so 12 is the highest that
    // names a team here. The walk still stops at this slot and does not skip it.
    mdlGlobals::Setup.PickOrder[0][0] = 13;  // a 12-team league
    status->SetNextRoundPick(false, false);
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("1"));
    EXPECT_EQ(status->lblTeam->text(), QString());
    EXPECT_EQ(TextColour(status->lblTeam), kBlack);
    EXPECT_EQ(status->cboMoveTo->currentIndex(), -1);

    // Neither the button nor a double-click drafts for nobody; no recommendation.
    status->SelectRecommendPlayer();
    EXPECT_EQ(status->lblName->text(), QString());
    status->cmdMovePlayer->click();
    // The Overall grid has to be the visible tab before it can be clicked.
    pool()->tabPlayers->TabActive(frmPlayers::kOverall);
    DoubleClickCell(pool()->gridPlayers[frmPlayers::kOverall], frmPlayers::kColPlayer, 1);
    EXPECT_TRUE(pool()->tmrDblClick->Fire());
    // The double-click did start its timer, since Fire returned true; the refusal comes when the
    // timer runs, so the grids are checked after it.
    EXPECT_EQ(summary()->Summary().GridRowCount(), 0);
    for (int t = 0; t < 12; ++t) EXPECT_EQ(Roster(t).GridRowCount(), 0);
}

// --- views ------------------------------------------------------------------------------------

TEST_F(DraftStatus, WindowNeverShrinksBelowItsFrameAndDefaultViewsApplyToAllSix)
{
    StartLeague(mdlGlobals::DefaultSetup());
    QMdiSubWindow* sub = status->subWindow();
    // The size the window opens with is taken as its minimum. The resize to 40 by 30 asks for far
    // less and must be held at that size, with the inner frame still fully inside.
    const QSize smallest = sub->size();
    sub->resize(40, 30);
    EXPECT_GE(sub->width(), smallest.width());
    EXPECT_GE(sub->height(), smallest.height());
    EXPECT_GE(status->width(), status->Frame1->width());
    EXPECT_GE(status->height(), status->Frame1->height());
    EXPECT_EQ(status->Frame1->pos(), QPoint(0, 0));

    // Windows moved about, then Window > Default View.
    status->MoveTwips(3000, 3000, 9000, 7000);
    // The arguments are left, top, width and height in twips. Both windows are put away from their
    // defaults so that the checks after Default View cannot pass by chance.
    pool()->MoveTwips(0, 0, 3000, 3000);
    frame->mnuView[5]->trigger();
    frame->mnuWindow[0]->trigger();
    EXPECT_EQ(status->LeftTwips(), 100);
    EXPECT_EQ(status->TopTwips(), 100);
    EXPECT_EQ(status->WidthTwips(), status->MinWidthTwips());
    EXPECT_EQ(pool()->LeftTwips(), 100);
    // Half the area width less 500 twips, rounded to the even neighbour on a tie: an area of 15001
    // gives 7000.5 and so 7000.
    EXPECT_EQ(pool()->WidthTwips(), int(pw::RoundHalfEven(status->AreaWidthTwips() / 2.0 - 500)));
    EXPECT_FALSE(keepers()->IsChildVisible()) << "the Keeper List's default view hides it";
    EXPECT_TRUE(summary()->IsChildVisible());
}

// Where every window stands, in twips, and whether it is shown and normal.
struct Placement {
    // The order here is left, top, width, height, while the saved placements in the setup run top,
    // left, height, width. Expected values have to be swapped accordingly.
    int left, top, width, height;
    bool shown, normal;
    // The defaulted comparison covers all six members, which lets whole vectors of placements be
    // compared in one expectation.
    bool operator==(const Placement&) const = default;
};
// The result follows the order of ChildWindows, so entry i of two snapshots is the same window and
// can be compared by index.
std::vector<Placement> Placements(MDIMain* frame)
{
    std::vector<Placement> all;
    for (pw::ChildWindow* w : frame->ChildWindows()) {
        const QMdiSubWindow* sub = w->subWindow();
        all.push_back({w->LeftTwips(), w->TopTwips(), w->WidthTwips(), w->HeightTwips(), w->IsChildVisible(),
                       !sub->isMaximized() && !sub->isMinimized()});
    }
    return all;
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Placement. A failed comparison then prints, for example, "500,1000 4000x6000 shown" instead of
// raw bytes.
void PrintTo(const Placement& p, std::ostream* os)
{
    *os << p.left << "," << p.top << " " << p.width << "x" << p.height << (p.shown ? " shown" : " hidden")
        << (p.normal ? "" : " not normal");
}

TEST_F(DraftStatus, WindowViewsAfterAMaximisedWindowOrWithoutASavedPlacement)
{
    StartLeague(mdlGlobals::DefaultSetup());
    frame->mnuWindow[0]->trigger();
    const std::vector<Placement> defaults = Placements(frame.get());
    // The snapshot is the yardstick for the rest of the test, so it is checked first: a window of
    // size 0x0 in it would let a collapsed window pass later.
    for (const Placement& p : defaults) EXPECT_TRUE(p.width > 0 && p.height > 0 && p.normal);

    // Default View with one window maximised or minimised, Draft Status
    // closed by the user before: every window comes back to its normal
    // state and its default place.
    for (pw::ChildWindow* w : frame->ChildWindows()) {
        for (bool maximise : {true, false}) {
            // Default View has hidden the Keeper List, and the pass before may have closed Draft
            // Status, so the window is shown again before its state is changed.
            w->ShowChild();
            // Draft Status is closed in each pass except its own, where it has to stay open to be
            // maximised or minimised.
            if (w != status) status->subWindow()->close();
            frame->mdiArea()->setActiveSubWindow(w->subWindow());
            if (maximise) w->subWindow()->showMaximized();
            else w->subWindow()->showMinimized();
            frame->mnuWindow[0]->trigger();
            EXPECT_EQ(Placements(frame.get()), defaults)
                << w->windowTitle().toStdString() << (maximise ? " maximised" : " minimised");
        }
    }

    // Saved View before any placement was saved (placements are stored at
    // exit): each window takes its default view instead of shrinking to 0x0.
    status->MoveTwips(3000, 2000, 9000, 7000);
    pool()->subWindow()->showMaximized();
    frame->mnuWindow[1]->trigger();
    EXPECT_EQ(Placements(frame.get()), defaults);

    // A saved placement is used as saved; one that would not be seen in the
    // frame (off its client area, or with no size) gives the default view
    // for that window alone.
    mdlGlobals::Setup.PlayerPool = {1000, 500, 6000, 4000, true};                       // top, left, height, width
    // The first number is the top edge, here far above the visible area, so the window would be
    // out of sight even though its size is fine.
    mdlGlobals::Setup.DraftSummary = {-90000, 200, 3000, 3000, true};                   // above the frame
    mdlGlobals::Setup.TeamStats = {300, status->AreaWidthTwips() + 50, 3000, 3000, true};  // right of it
    mdlGlobals::Setup.TeamData = {300, 300, 3000, -5, true};                            // no width
    // The flag at the end is true, so the Saved View shows the Keeper List although its default
    // view hides it.
    mdlGlobals::Setup.KeeperList = {400, 400, 3000, 5000, true};
    frame->mnuWindow[1]->trigger();
    const std::vector<Placement> now = Placements(frame.get());
    const auto& all = frame->ChildWindows();
    for (qsizetype i = 0; i < all.size(); ++i) {
        // Each window is expected at its default unless named below. The two usable placements
        // change order on the way: the Player Pool's top 1000, left 500, height 6000, width 4000
        // becomes 500, 1000, 4000, 6000.
        Placement expected = defaults[size_t(i)];
        if (all[i] == pool()) expected = {500, 1000, 4000, 6000, true, true};
        if (all[i] == keepers()) expected = {400, 400, 5000, 3000, true, true};
        EXPECT_EQ(now[size_t(i)], expected) << all[i]->windowTitle().toStdString();
    }
}

TEST_F(DraftStatus, TileStacksTheShownWindowsWithoutOverlap)
{
    StartLeague(mdlGlobals::DefaultSetup());
    frame->mnuWindow[3]->trigger();
    // A subwindow's geometry is relative to the viewport of the MDI area, so that rectangle is the
    // one to compare with.
    const QRect area = frame->mdiArea()->viewport()->rect();
    QList<QRect> placed;
    for (pw::ChildWindow* w : frame->ChildWindows()) {
        if (!w->IsChildVisible()) continue;
        const QRect r = w->subWindow()->geometry();
        EXPECT_TRUE(area.contains(r)) << w->windowTitle().toStdString();
        // Each window is checked against those placed before it, which covers every pair once.
        // Rectangles that merely touch do not intersect.
        for (const QRect& other : placed) EXPECT_FALSE(r.intersects(other)) << w->windowTitle().toStdString();
        placed << r;
    }
    EXPECT_EQ(placed.size(), 5) << "the hidden Keeper List stays out";
    // Cascade puts them one below the other, offset.
    frame->mnuWindow[2]->trigger();
    EXPECT_TRUE(keepers()->subWindow()->isHidden());
}

// --- drafting ------------------------------------------------------------------------------------

TEST_F(DraftStatus, MovePlayerDraftsTheRecommendedPlayerAtTheCurrentPick)
{
    StartWithPool();
    // The recommendation is shown and selected on the Overall tab.
    const QString name = status->lblName->text();
    ASSERT_FALSE(name.isEmpty());
    ASSERT_EQ(pool()->tabPlayers->TabActive(), frmPlayers::kOverall);
    const int row = Overall().GridActiveRow();
    ASSERT_EQ(Overall().GridGetText(frmPlayers::kColPlayer, row), name);
    EXPECT_EQ(keepers()->lblName->text(), name);
    const QString posRank = Overall().GridGetText(frmPlayers::kColPos, row);
    // The id column counts from 1 and the player table from 0, so id 1 is entry 0.
    const int slot = int(Overall().GridGetNumber(frmPlayers::kColId, row)) - 1;
    const int posGrid = mdlGlobals::Pos2Index(posRank);
    // Both counts are read before the draft, because the player must leave the Overall grid and
    // the grid of his position together.
    const int overallRows = Overall().GridRowCount();
    const int posRows = pool()->Pool(posGrid).GridRowCount();

    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    ASSERT_EQ(Roster(0).GridRowCount(), 1);
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColPick, 1), QStringLiteral("01.01"));
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColPlayer, 1), name);
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColPos, 1), posRank);
    pw::GridModel& s = summary()->Summary();
    ASSERT_EQ(s.GridRowCount(), 1);
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColPick, 1), QStringLiteral("01.01"));
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColSelectedBy, 1), QStringLiteral("Team 1"));
    // The same team appears in two forms: the summary's index counts from 0, while DraftedBy
    // counts from 1 and keeps 0 for a player nobody has drafted.
    EXPECT_EQ(s.GridGetNumber(frmDraftSummary::kColTeamIndex, 1), 0);
    EXPECT_EQ(Overall().GridRowCount(), overallRows - 1);
    EXPECT_EQ(pool()->Pool(posGrid).GridRowCount(), posRows - 1);
    EXPECT_EQ(FindRow(Overall(), frmPlayers::kColPlayer, name), 0);
    EXPECT_EQ(mdlPlayers::Players[size_t(slot)].DraftedBy, 1);
    EXPECT_EQ(mdlPlayers::Players[size_t(slot)].DraftRound, 1);
    EXPECT_EQ(mdlPlayers::Players[size_t(slot)].DraftPick, 1);
    EXPECT_EQ(Owned(stats(), 0), 1);
    // Team 1's stats row now shows its next slot: first in round 1 of a 12-team snake means last
    // in round 2, so 02.12.
    EXPECT_EQ(stats()->Stats().GridGetText(frmStats::kColPick, 1), QStringLiteral("02.12"));

    // On to the next slot with a fresh clock and a new recommendation.
    EXPECT_EQ(status->lblPick->text(), QStringLiteral("2"));
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Team 2"));
    EXPECT_EQ(status->cboMoveTo->currentIndex(), 1);
    EXPECT_TRUE(status->tmrDraftTimer.Enabled());
    EXPECT_NE(status->lblName->text(), name);
    EXPECT_FALSE(status->lblName->text().isEmpty());
}

TEST_F(DraftStatus, DoubleClickAndPopupDraftFromAPositionTab)
{
    StartWithPool();
    // A double-click on the second RB drafts him for team 1, on the clock.
    pool()->tabPlayers->TabActive(1);
    // Lets the switched tab finish its layout, so that the cell rectangle used for the click is
    // the one on screen.
    QApplication::processEvents();
    pw::GridModel& rb = pool()->Pool(1);
    const QString second = rb.GridGetText(frmPlayers::kColPlayer, 2);
    // A position tab keeps position and rank in two columns and the roster holds them joined, so
    // "RB" and "2" are expected as "RB2".
    const QString posRank = rb.GridGetText(frmPlayers::kColPos, 2) + rb.GridGetText(frmPlayers::kColRank, 2);
    DoubleClickCell(pool()->gridPlayers[1], frmPlayers::kColPlayer, 2);
    ASSERT_TRUE(pool()->tmrDblClick->Fire());
    ASSERT_EQ(Roster(0).GridRowCount(), 1);
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColPlayer, 1), second);
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColPos, 1), posRank);
    EXPECT_EQ(FindRow(rb, frmPlayers::kColPlayer, second), 0);
    EXPECT_EQ(FindRow(Overall(), frmPlayers::kColPlayer, second), 0);
    // The roster's overall column is filled even though he was picked from a position tab.
    EXPECT_FALSE(Roster(0).GridGetText(frmTeams::kColOverall, 1).isEmpty());

    // The popup from the pool offers only the teams; "Team 5" drafts to team 5.
    pool()->tabPlayers->TabActive(1);
    QApplication::processEvents();
    const QString next = rb.GridGetText(frmPlayers::kColPlayer, 1);
    ClickCell(pool()->gridPlayers[1], frmPlayers::kColTeam, 1, Qt::RightButton);
    // Mode 1 marks a popup opened from the pool and mode 2, in the roster test, one opened from a
    // team. Entry 33 sends a player back to the pool, so it is hidden here.
    EXPECT_EQ(mdlGlobals::MoveMode, 1);
    EXPECT_TRUE(frame->mnuMoveTo->isVisible());
    EXPECT_FALSE(frame->mnuMove[33]->isVisible());
    frame->mnuMove[4]->trigger();
    // Triggering the action from code does not close the popup as a mouse click would, so it is
    // hidden by hand before the test goes on.
    frame->mnuMoveTo->hide();
    ASSERT_EQ(Roster(4).GridRowCount(), 1);
    EXPECT_EQ(Roster(4).GridGetText(frmTeams::kColPlayer, 1), next);
    // The player goes to the team chosen in the popup but uses up the current slot, 01.02,
    // although Team 2 is on the clock there.
    EXPECT_EQ(Roster(4).GridGetText(frmTeams::kColPick, 1), QStringLiteral("01.02"));
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("3"));
}

TEST_F(DraftStatus, NothingIsDraftedWithoutAListedPlayerOrOnceTheDraftIsOver)
{
    ASSERT_TRUE(CopyDefaultData());
    StartLeague(Small());
    SetupCancelled();
    // The player shown is listed no more (his rows gone): nobody is drafted.
    for (int g = 0; g < frmPlayers::kGridCount; ++g) {
        pw::GridModel& m = pool()->Pool(g);
        // Rows are walked from the bottom up, so a delete does not move rows that are still to be
        // looked at.
        for (int r = m.GridRowCount(); r >= 1; --r) {
            if (m.GridGetText(frmPlayers::kColPlayer, r) != status->lblName->text()) continue;
            m.GridDeleteRow(r);
            m.GridRowCount(m.GridRowCount() - 1);
        }
    }
    // The label still shows the name, but no grid lists him any more, so the button finds no row
    // to draft from.
    status->cmdMovePlayer->click();
    EXPECT_EQ(summary()->Summary().GridRowCount(), 0);
    EXPECT_EQ(Roster(0).GridRowCount(), 0);

    // Four picks end a draft of two teams and two rounds.
    for (int i = 0; i < 4; ++i) {
        // The shown name is stale after the rows were removed, so a recommendation is asked for
        // before each pick.
        status->SelectRecommendPlayer();
        status->cmdMovePlayer->click();
    }
    ASSERT_TRUE(mdlGlobals::DraftOver);
    ASSERT_EQ(summary()->Summary().GridRowCount(), 4);
    EXPECT_EQ(status->lblName->text(), QString()) << "no recommendation after the draft";

    // Neither the pool's popup nor a double-click drafts a fifth player.
    pool()->tabPlayers->TabActive(frmPlayers::kOverall);
    QApplication::processEvents();
    ClickCell(pool()->gridPlayers[frmPlayers::kOverall], frmPlayers::kColPlayer, 1, Qt::RightButton);
    frame->mnuMove[0]->trigger();
    frame->mnuMoveTo->hide();
    DoubleClickCell(pool()->gridPlayers[frmPlayers::kOverall], frmPlayers::kColPlayer, 1);
    // Once the draft is over the double-click does not even start the timer, so Fire returns
    // false. With nobody on the clock it does start, and the refusal comes later.
    EXPECT_FALSE(pool()->tmrDblClick->Fire());
    EXPECT_EQ(summary()->Summary().GridRowCount(), 4);
    EXPECT_EQ(Roster(0).GridRowCount() + Roster(1).GridRowCount(), 4);
}

// --- the clock ---------------------------------------------------------------------------------

TEST_F(DraftStatus, ClockCountsDownWithItsSoundsAndStopsAtZero)
{
    SetupData s = mdlGlobals::DefaultSetup();
    // Twelve seconds with marks at 10 and 5 make each sound turn up: one warning, five countdown
    // sounds for 5 down to 1, and the expiry sound at 0.
    s.DraftTimer = 12;
    s.WarningAt = 10;
    s.CountDownAt = 5;
    StartLeague(s);
    frame->mnuResetTimer->trigger();
    EXPECT_EQ(status->lblTime->text(), QStringLiteral("12"));
    ASSERT_TRUE(status->tmrDraftTimer.Enabled());
    EXPECT_EQ(status->tmrDraftTimer.Interval(), 1000);
    // Fire returns false on a stopped timer, so each of the twelve assertions also checks that the
    // clock was still running before its tick.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(status->tmrDraftTimer.Fire());
    EXPECT_EQ(status->lblTime->text(), QStringLiteral("0"));
    EXPECT_FALSE(status->tmrDraftTimer.Enabled());
    EXPECT_EQ(pw::Sound::Played(),
              QStringList({"TimeWarning.wav", "TimeCountDown.wav", "TimeCountDown.wav", "TimeCountDown.wav",
                           "TimeCountDown.wav", "TimeCountDown.wav", "TimeExpired.wav"}));
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Team 1")) << "expiry drafts nobody";

    // Without sound it counts down in silence; with no clock it never runs.
    pw::Sound::ClearPlayed();
    mdlGlobals::Setup.DisableSound = true;
    status->StartTimer();
    // Ends by itself: at zero the clock switches its timer off and the next Fire returns false.
    while (status->tmrDraftTimer.Fire()) {
    }
    EXPECT_EQ(status->TimeLeft, QStringLiteral("0"));
    EXPECT_TRUE(pw::Sound::Played().isEmpty());
    // A clock length of 0 means no clock: the reset shows 0 and leaves the timer off.
    mdlGlobals::Setup.DraftTimer = 0;
    status->ResetTimer();
    EXPECT_EQ(status->lblTime->text(), QStringLiteral("0"));
    EXPECT_FALSE(status->tmrDraftTimer.Enabled());
}

// --- returns, trades and undo ------------------------------------------------------------------

TEST_F(DraftStatus, ReturnTradeAndUndoWorkFromTheRosters)
{
    StartWithPool();
    QStringList drafted;
    for (int i = 0; i < 3; ++i) {
        drafted << status->lblName->text();
        status->cmdMovePlayer->click();
    }
    ASSERT_EQ(summary()->Summary().GridRowCount(), 3);
    // Taken after three picks, so the later checks count from here: one return gives one row more,
    // and two undos on top make it three.
    const int overallRows = Overall().GridRowCount();

    // Team 2's player traded to team 6 by the roster's popup: he keeps pick 01.02.
    frame->mnuView[2]->trigger();
    teams()->ShowTeam(1);
    QApplication::processEvents();
    ClickCell(teams()->RosterView(), frmTeams::kColPlayer, 1, Qt::RightButton);
    EXPECT_EQ(mdlGlobals::MoveMode, 2);
    EXPECT_TRUE(frame->mnuMove[33]->isVisible());
    // The team entries count from 0, so entry 5 is Team 6. The trade rewrites the existing summary
    // row instead of adding one, and the pick label moves along with the player.
    frame->mnuMove[5]->trigger();
    frame->mnuMoveTo->hide();
    EXPECT_EQ(Roster(1).GridRowCount(), 0);
    ASSERT_EQ(Roster(5).GridRowCount(), 1);
    EXPECT_EQ(Roster(5).GridGetText(frmTeams::kColPick, 1), QStringLiteral("01.02"));
    EXPECT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColSelectedBy, 2), QStringLiteral("Team 6"));
    EXPECT_EQ(Owned(stats(), 1), 0);
    EXPECT_EQ(Owned(stats(), 5), 1);
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("4")) << "a trade keeps the slot";

    // Team 1's player back to the pool: his slot 01.01 is current again.
    teams()->ShowTeam(0);
    QApplication::processEvents();
    // The clock is stopped by hand first; if a return restarted it, the check below would find it
    // running.
    status->tmrDraftTimer.Enabled(false);
    ClickCell(teams()->RosterView(), frmTeams::kColPlayer, 1, Qt::RightButton);
    frame->mnuMove[33]->trigger();
    frame->mnuMoveTo->hide();
    EXPECT_EQ(Roster(0).GridRowCount(), 0);
    EXPECT_EQ(Overall().GridRowCount(), overallRows + 1);
    const int back = FindRow(Overall(), frmPlayers::kColPlayer, drafted[0]);
    ASSERT_GT(back, 0);
    // Compares each row with the one above it, starting at row 2, so a returned player added at
    // the end of the grid would be noticed.
    for (int r = 2; r <= Overall().GridRowCount(); ++r)
        ASSERT_LE(Overall().GridGetNumber(frmPlayers::kColRank, r - 1), Overall().GridGetNumber(frmPlayers::kColRank, r))
            << "back in rank order, row " << r;
    const int slot = int(Overall().GridGetNumber(frmPlayers::kColId, back)) - 1;
    EXPECT_EQ(mdlPlayers::Players[size_t(slot)].DraftedBy, 0);
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("1"));
    EXPECT_FALSE(status->tmrDraftTimer.Enabled()) << "a return leaves the clock alone";

    // Undo takes back the highest label: 01.03, then 01.02, then nothing.
    status->cmdUndoLastMove->click();
    EXPECT_EQ(summary()->Summary().GridRowCount(), 1);
    EXPECT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColPick, 1), QStringLiteral("01.02"));
    status->cmdUndoLastMove->click();
    // This third click has nothing left to undo; it must change nothing and, as checked at the
    // end, show no message.
    status->cmdUndoLastMove->click();
    EXPECT_EQ(summary()->Summary().GridRowCount(), 0);
    for (int t = 0; t < 12; ++t) EXPECT_EQ(Roster(t).GridRowCount(), 0);
    EXPECT_EQ(Overall().GridRowCount(), overallRows + 3);
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
}

TEST_F(DraftStatus, KeeperPicksAreRefusedAndStartDraftKeepsThem)
{
    StartWithPool();
    status->cmdMovePlayer->click();
    status->cmdMovePlayer->click();
    // Pick 01.01 becomes a keeper pick.
    pw::GridModel& s = summary()->Summary();
    // The status text in the summary and a matching row in the Keeper List together turn the pick
    // into a keeper; the first seven columns of both grids line up, so they are copied by index.
    s.GridSetText(frmDraftSummary::kColStatus, 1, QStringLiteral("Keeper"));
    pw::GridModel& k = keepers()->Keepers();
    k.GridRowCount(1);
    for (int c = 0; c <= 6; ++c) k.GridSetText(c, 1, s.GridGetText(c, 1));

    teams()->ShowTeam(0);
    // Return and trade both act on the active row of the roster shown, so the keeper is selected
    // first.
    Roster(0).GridSetActiveCell(frmTeams::kColPlayer, 1);
    status->cmdReturn_Click();
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"Cannot Return a Keeper this way, use the Keeper List"}));
    status->TradeToTeam(3);
    EXPECT_EQ(pw::Msg::Shown().last(), QStringLiteral("Cannot Trade a Keeper this way, use the Keeper List"));
    EXPECT_EQ(Roster(0).GridRowCount(), 1);

    // Clear Teams answered No changes nothing; Start Draft answered Yes keeps
    // the keeper and restarts the clock.
    pw::Msg::SetNextAnswers({false});
    frame->mnuClearTeams->trigger();
    EXPECT_EQ(s.GridRowCount(), 2);
    // Stopped by hand so that the running clock seen below can only come from Start Draft.
    status->tmrDraftTimer.Enabled(false);
    pw::Msg::SetNextAnswers({true});
    frame->mnuStartDraft->trigger();
    EXPECT_TRUE(pw::Msg::Shown().last().startsWith(QStringLiteral("Are you sure you want Start the Draft?")));
    ASSERT_EQ(s.GridRowCount(), 1);
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColStatus, 1), QStringLiteral("Keeper"));
    EXPECT_EQ(Roster(1).GridRowCount(), 0);
    EXPECT_EQ(Roster(0).GridRowCount(), 1);
    // Slot 01.01 is still held by the keeper and 01.02 is free again, so the walk stops at pick 2.
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("2"));
    EXPECT_TRUE(status->tmrDraftTimer.Enabled());
    EXPECT_EQ(status->TimeLeft, QStringLiteral("120"));
    // Both queued answers must have been used up, which shows that each command really asked.
    EXPECT_EQ(pw::Msg::Unanswered(), 0);
}

// --- applying a setup ----------------------------------------------------------------------------

TEST_F(DraftStatus, ChangedTeamCountTakesBackPicksAndRebuildsTheTeams)
{
    StartWithPool();
    for (int i = 0; i < 3; ++i) status->cmdMovePlayer->click();
    const int overallRows = Overall().GridRowCount();

    // PrevSetup takes the state from before the change and so has to be copied before Setup is
    // edited.
    mdlGlobals::PrevSetup = mdlGlobals::Setup;
    mdlGlobals::Setup.NumTeams = 8;
    mdlGlobals::Setup.TeamNames[7] = QStringLiteral("Eights");
    // The order made for 12 teams would name teams that no longer exist, so it is rebuilt for 8.
    mdlGlobals::SnakeOrder(mdlGlobals::Setup, 8);
    status->InitializeSetup(true);
    EXPECT_EQ(summary()->Summary().GridRowCount(), 0);
    EXPECT_EQ(Overall().GridRowCount(), overallRows + 3);
    EXPECT_EQ(teams()->TabTeams->TabCount(), 8);
    EXPECT_EQ(stats()->TeamRows(), 8);
    EXPECT_EQ(status->cboMoveTo->count(), 8);
    EXPECT_EQ(frame->mnuMove[7]->text(), QStringLiteral("Eights"));
    // Entry 7 is the eighth and last team; entry 8 would be a ninth and has to be hidden.
    EXPECT_FALSE(frame->mnuMove[8]->isVisible());
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Team 1"));
    // Starts from the defaults with their 12 teams, so an 8 after reading can only have come from
    // the file.
    SetupData back = mdlGlobals::DefaultSetup();
    ASSERT_TRUE(mdlGlobals::ReadSetupFile(back));
    EXPECT_EQ(back.NumTeams, 8) << "the settings file is written";
}

}  // namespace
