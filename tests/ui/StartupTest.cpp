// Start-up and shut-down of the whole program: the order in which the
// windows come up, their first views from the settings file (or their
// defaults), the first pick, the splash, and the exit that stores every
// placement in the settings file.
#include "DraftRoomFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <map>

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stand in QRect's
// own; the macros open that namespace when Qt is built inside one and expand to nothing otherwise.
// A failed comparison then prints a rectangle as, for instance, "(500, 700) 6000x4000".
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace {

using pwtest::DraftRoom;

class Startup : public DraftRoom {};

QColor TextColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

TEST_F(Startup, NoSettingsFileGivesTheDefaultLeagueAndViews)
{
    ASSERT_TRUE(CopyDefaultData());
    StartFrame();
    // Until the start-up step runs only the frame and Draft Status exist.
    EXPECT_EQ(frmPlayers::instance(), nullptr);
    EXPECT_EQ(frmKeeperList::instance(), nullptr);
    // The start-up step hangs on this timer. Calling Fire() runs it on the spot, so the state
    // before it and the state after it can both be checked without waiting for the event loop.
    EXPECT_TRUE(status->Timer1.Enabled());
    EXPECT_EQ(status->Timer1.Interval(), 10);
    EXPECT_EQ(status->LeftTwips(), 250);
    EXPECT_EQ(status->TopTwips(), 250);
    EXPECT_EQ(status->lblName->text(), QString());
    EXPECT_EQ(mdlGlobals::PosTable[9].Name, QStringLiteral("Overall"));

    ASSERT_TRUE(status->Timer1.Fire());
    EXPECT_FALSE(status->Timer1.Enabled()) << "the step runs once";
    EXPECT_EQ(mdlGlobals::Setup.NumTeams, 12);
    EXPECT_EQ(mdlGlobals::Setup.NumRounds, 16);
    EXPECT_EQ(status->lblRound->text(), QStringLiteral("1"));
    EXPECT_EQ(status->lblPick->text(), QStringLiteral("1"));
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Team 1"));
    EXPECT_EQ(TextColour(status->lblTeam), QColor(0, 0, 255)) << "team 1 is the user's team";
    EXPECT_EQ(status->lblTime->text(), QStringLiteral("120"));
    EXPECT_FALSE(status->tmrDraftTimer.Enabled()) << "the clock waits";
    EXPECT_FALSE(mdlGlobals::DraftOver);

    // Every window built; all shown but the Keeper List.
    ASSERT_TRUE(pool() && stats() && teams() && summary() && keepers());
    EXPECT_TRUE(pool()->IsChildVisible());
    EXPECT_TRUE(stats()->IsChildVisible());
    EXPECT_TRUE(teams()->IsChildVisible());
    EXPECT_TRUE(summary()->IsChildVisible());
    EXPECT_FALSE(keepers()->IsChildVisible());
    EXPECT_EQ(pool()->tabPlayers->TabCount(), 10);
    EXPECT_EQ(teams()->TabTeams->TabCount(), 12);
    EXPECT_EQ(stats()->TeamRows(), 12);
    EXPECT_EQ(keepers()->cboMoveTo->count(), 12);
    // An empty grid here does not mean a failed read: the next check shows that players were
    // loaded.
    EXPECT_EQ(pool()->Pool(9).GridRowCount(), 0) << "the pool waits for the first revaluation";
    EXPECT_GT(mdlPlayers::PlayerCount, 0) << "the player table is read";
    // Message boxes are recorded in this list, so a data file that failed to load would show up
    // here with its text.
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join('\n').toStdString();

    // Team names in the Move To box and the popup.
    EXPECT_EQ(status->cboMoveTo->count(), 12);
    EXPECT_EQ(status->cboMoveTo->currentIndex(), 0);
    EXPECT_EQ(frame->mnuMove[11]->text(), QStringLiteral("Team 12"));
    // The entries count from 0, so index 11 is team 12. Index 12 exists too but stays hidden in a
    // league of 12 teams.
    EXPECT_TRUE(frame->mnuMove[11]->isVisible());
    EXPECT_FALSE(frame->mnuMove[12]->isVisible());

    // Default views for the frame's client area.
    const int W = status->AreaWidthTwips(), H = status->AreaHeightTwips();
    // Guards the formulas below: an area 4000 wide would leave the pool W / 2 - 500 = 1500, and a
    // much smaller one would give a width of zero or less.
    ASSERT_GT(W, 4000);
    EXPECT_EQ(status->WidthTwips(), status->MinWidthTwips());
    EXPECT_EQ(status->HeightTwips(), status->MinHeightTwips());
    // Halves round to the even number: H = 9001 gives 4000.5 and so 4000, not 4001. The top is
    // then reckoned from this rounded height, 9001 - 4000 - 100 = 4901, which keeps the margin
    // below the pool at exactly 100.
    const int poolH = int(pw::RoundHalfEven(H / 2.0 - 500));
    EXPECT_EQ(pool()->LeftTwips(), 100);
    EXPECT_EQ(pool()->HeightTwips(), poolH);
    EXPECT_EQ(pool()->WidthTwips(), int(pw::RoundHalfEven(W / 2.0 - 500)));
    EXPECT_EQ(pool()->TopTwips(), int(pw::RoundHalfEven(H - poolH - 100.0)));

    // Last comes the splash, closing itself after 3 seconds.
    frmSplash* splash = frmSplash::instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(splash->isModal());
    EXPECT_EQ(splash->Timer1.Interval(), 3000);
    EXPECT_TRUE(splash->Timer1.Fire());
    // The closed splash is removed by deferred deletion, which waits for an event loop. None runs
    // here, so the pending deletions are delivered by hand before instance() is expected to be
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmSplash::instance(), nullptr);
}

TEST_F(Startup, SavedPlacementsAreTakenButDraftStatusStartsAt250)
{
    ASSERT_TRUE(CopyDefaultData());
    SetupData saved = mdlGlobals::DefaultSetup();
    saved.DraftStatus = {3000, 4000, 5000, 7000, true};   // top, left, height, width
    saved.PlayerPool = {1200, 300, 4200, 6600, true};
    saved.TeamStats = {600, 8000, 3000, 5000, false};
    saved.KeeperList = {900, 900, 3900, 6200, true};
    // The file must be in place before StartUp(), which takes the placements from it.
    ASSERT_TRUE(mdlGlobals::WriteSetupFile(saved));

    StartUp();
    // Of the saved {3000, 4000, 5000, 7000} only the size is taken at start-up, width 7000 and
    // height 5000. The saved left 4000 and top 3000 come into force with Saved View at the end of
    // this test.
    EXPECT_EQ(status->LeftTwips(), 250);
    EXPECT_EQ(status->TopTwips(), 250);
    EXPECT_EQ(status->WidthTwips(), 7000);
    EXPECT_EQ(status->HeightTwips(), 5000);
    EXPECT_EQ(pool()->LeftTwips(), 300);
    EXPECT_EQ(pool()->TopTwips(), 1200);
    EXPECT_EQ(pool()->WidthTwips(), 6600);
    EXPECT_EQ(pool()->HeightTwips(), 4200);
    EXPECT_TRUE(keepers()->IsChildVisible());

    // Team Stats was saved hidden: it is built all the same, and View shows it.
    ASSERT_FALSE(stats()->IsChildVisible());
    // Read while the window is still hidden, so the grid must have been filled by start-up and not
    // by the first showing.
    EXPECT_EQ(stats()->Stats().GridGetText(frmStats::kColTeamName, 12), QStringLiteral("Team 12"));
    frame->mnuView[3]->trigger();
    EXPECT_TRUE(stats()->IsChildVisible());
    // The View command also makes the window the active one, besides showing it.
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), stats()->subWindow());
    EXPECT_EQ(stats()->LeftTwips(), 8000);
    EXPECT_EQ(stats()->Stats().GridGetText(frmStats::kColTeamName, 12), QStringLiteral("Team 12"));

    // Window > Saved View puts Draft Status at its saved place.
    frame->mnuWindow[1]->trigger();
    EXPECT_EQ(status->LeftTwips(), 4000);
    EXPECT_EQ(status->TopTwips(), 3000);
    EXPECT_FALSE(stats()->IsChildVisible()) << "the saved view hides it again";
}

TEST_F(Startup, ClosingAChildOnlyHidesIt)
{
    ASSERT_TRUE(CopyDefaultData());
    StartUp();
    pw::GridModel& g = stats()->Stats();
    // A marker that no start-up code writes. If closing destroyed the window, or showing it filled
    // the grid afresh, the text would be gone at the last check.
    g.GridSetText(frmStats::kColTeamName, 1, QStringLiteral("kept"));
    stats()->subWindow()->close();
    EXPECT_FALSE(stats()->IsChildVisible());
    // The reference g points into this window, so the test stops here unless the same object is
    // still alive.
    ASSERT_EQ(frmStats::instance(), stats());
    status->subWindow()->close();
    EXPECT_FALSE(status->IsChildVisible());
    frame->mnuView[3]->trigger();
    frame->mnuView[0]->trigger();
    EXPECT_TRUE(stats()->IsChildVisible());
    EXPECT_TRUE(status->IsChildVisible());
    EXPECT_EQ(g.GridGetText(frmStats::kColTeamName, 1), QStringLiteral("kept"));
}

TEST_F(Startup, ExitStoresEveryPlacementOnlyOnYes)
{
    ASSERT_TRUE(CopyDefaultData());
    StartUp();
    // Writes the settings once so that there are bytes to compare with after the exit is refused.
    ASSERT_TRUE(mdlGlobals::WriteSetupFile(mdlGlobals::Setup));
    const QByteArray before = SettingsBytes();

    pool()->MoveTwips(500, 700, 6000, 4000);
    teams()->subWindow()->close();  // the user hides Team Data
    frame->mnuView[5]->trigger();   // and shows the Keeper List
    keepers()->MoveTwips(1500, 1600, 6100, 4900);

    // The answer has to be queued before the command that asks the question; false stands for No.
    pw::Msg::SetNextAnswers({false});
    frame->mnuFileExit->trigger();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(SettingsBytes(), before) << "No writes nothing";
    // The settings in memory are untouched as well: the pool now stands at left 500, yet Setup
    // still has the default. Placements may be gathered only after a Yes.
    EXPECT_EQ(mdlGlobals::Setup.PlayerPool.Left, mdlGlobals::DefaultSetup().PlayerPool.Left);

    pw::Msg::SetNextAnswers({true});
    // Closes the frame directly this time, so the window's own close asks the same question as
    // File > Exit.
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    SetupData back = mdlGlobals::DefaultSetup();
    ASSERT_TRUE(mdlGlobals::ReadSetupFile(back));
    // FormInfo lists top, left, height, width, while MoveTwips takes left, top, width, height.
    // MoveTwips(500, 700, 6000, 4000) is therefore stored as {700, 500, 4000, 6000}.
    EXPECT_EQ(back.PlayerPool, (FormInfo{700, 500, 4000, 6000, true}));
    EXPECT_EQ(back.KeeperList, (FormInfo{1600, 1500, 4900, 6100, true}));
    EXPECT_FALSE(back.TeamData.Visible);
    EXPECT_TRUE(back.DraftStatus.Visible);
    EXPECT_EQ(back.DraftStatus.Left, 250);
    EXPECT_EQ(back.DraftStatus.Width, status->MinWidthTwips());
    for (const FormInfo* f : {&back.TeamStats, &back.DraftSummary, &back.TeamData})
        EXPECT_GT(f->Height, 0) << "every window's placement is stored";
    EXPECT_EQ(pw::Msg::Unanswered(), 0);
}

class StartupAgain : public Startup {
protected:
    // File > Exit answered Yes, then the program started again in the same
    // program folder (the settings file written at the exit is the one read).
    void Again()
    {
        pw::Msg::SetNextAnswers({true});
        frame->mnuFileExit->trigger();
        ASSERT_FALSE(frame->isVisible());
        ASSERT_EQ(pw::Msg::Unanswered(), 0);
        // The old frame is destroyed before the next start builds a new one. Window pointers and
        // grid references taken before Again() must not be used after it; fetch them anew through
        // pool(), stats() and the like.
        frame.reset();
        StartUpWithoutSplash();
    }
    void StartUpWithoutSplash()
    {
        StartUp();
        if (frmSplash* splash = frmSplash::instance()) splash->close();
    }
    static QRect Twips(const pw::ChildWindow* w)
    {
        // The order is left, top, width, height, as in MoveTwips and unlike FormInfo.
        return QRect(w->LeftTwips(), w->TopTwips(), w->WidthTwips(), w->HeightTwips());
    }
    // Where the window's default view puts it (the window is put back).
    static QRect DefaultPlacement(pw::ChildWindow* w)
    {
        // Only position and size are remembered, not whether the window was visible. The result
        // depends on the frame's present client area, so call this once the program is up, and
        // compare only placements made at the same frame size.
        const QRect was = Twips(w);
        w->DefaultView();
        const QRect placed = Twips(w);
        w->MoveTwips(was.x(), was.y(), was.width(), was.height());
        return placed;
    }
};

TEST_F(StartupAgain, AWindowMinimisedOrMaximisedAtExitComesBackAtItsNormalPlacement)
{
    ASSERT_TRUE(CopyDefaultData());
    StartUpWithoutSplash();
    pool()->MoveTwips(500, 700, 6000, 4000);
    stats()->MoveTwips(7000, 300, 5200, 3100);
    summary()->MoveTwips(900, 800, 5500, 2600);
    // Minimised and restored before the exit: this round trip must leave the stored placement as
    // it was.
    summary()->subWindow()->setWindowState(Qt::WindowMinimized);
    summary()->subWindow()->setWindowState(Qt::WindowNoState);  // and back again
    // The new state is added to the present flags, so others such as Qt::WindowActive are kept.
    // Unlike Draft Summary, this window and Team Stats are still in their changed state when the
    // program exits.
    pool()->subWindow()->setWindowState(pool()->subWindow()->windowState() | Qt::WindowMinimized);
    stats()->subWindow()->setWindowState(stats()->subWindow()->windowState() | Qt::WindowMaximized);
    ASSERT_TRUE(pool()->subWindow()->isMinimized());
    ASSERT_TRUE(stats()->subWindow()->isMaximized());

    Again();
    SetupData back = mdlGlobals::DefaultSetup();
    ASSERT_TRUE(mdlGlobals::ReadSetupFile(back));
    EXPECT_EQ(back.PlayerPool, (FormInfo{700, 500, 4000, 6000, true})) << "a minimised window keeps its normal place";
    EXPECT_EQ(back.TeamStats, (FormInfo{300, 7000, 3100, 5200, true})) << "a maximised one too";
    EXPECT_EQ(back.DraftSummary, (FormInfo{800, 900, 2600, 5500, true}));
    for (pw::ChildWindow* w : {static_cast<pw::ChildWindow*>(pool()), static_cast<pw::ChildWindow*>(stats())})
        EXPECT_FALSE(w->subWindow()->isMinimized() || w->subWindow()->isMaximized()) << w->windowTitle().toStdString();
    EXPECT_EQ(Twips(pool()), QRect(500, 700, 6000, 4000));
    EXPECT_EQ(Twips(stats()), QRect(7000, 300, 5200, 3100));
    // The second start reads the file written at the exit, so Saved View must give the same
    // rectangles as start-up did.
    frame->mnuWindow[1]->trigger();
    EXPECT_EQ(Twips(pool()), QRect(500, 700, 6000, 4000)) << "Saved View takes the normal placement";
    EXPECT_EQ(Twips(summary()), QRect(900, 800, 5500, 2600));
}

TEST_F(StartupAgain, APlacementTooSmallToUseGivesTheDefaultView)
{
    ASSERT_TRUE(CopyDefaultData());
    // what a minimised window left in the settings file: a title bar's size
    SetupData saved = mdlGlobals::DefaultSetup();
    // Top 7000, left 0, height 360, width 2940: the height is what makes it unusable. Team Data
    // below is the opposite case, with a height of 2000 but a width of only 300, so either measure
    // alone must lead to the default view.
    saved.PlayerPool = {7000, 0, 360, 2940, true};
    saved.TeamData = {100, 100, 2000, 300, true};  // a sliver
    saved.DraftSummary = {600, 700, 3000, 5000, true};
    ASSERT_TRUE(mdlGlobals::WriteSetupFile(saved));
    StartUpWithoutSplash();
    // The expected rectangles are measured on the live windows, since default views follow the
    // frame's area. DefaultPlacement puts each window back, so the checks below still see where
    // start-up placed it.
    const QRect poolDefault = DefaultPlacement(pool());
    const QRect teamsDefault = DefaultPlacement(teams());
    EXPECT_EQ(Twips(pool()), poolDefault) << "start-up";
    EXPECT_EQ(Twips(teams()), teamsDefault);
    EXPECT_EQ(Twips(summary()), QRect(700, 600, 5000, 3000)) << "a usable placement is taken";
    // Moves both windows away from their defaults first; otherwise the checks after Saved View
    // would pass even if the command did nothing.
    pool()->MoveTwips(300, 300, 3000, 3000);
    teams()->MoveTwips(300, 300, 3000, 3000);
    frame->mnuWindow[1]->trigger();
    EXPECT_EQ(Twips(pool()), poolDefault) << "Saved View";
    EXPECT_EQ(Twips(teams()), teamsDefault);
    EXPECT_EQ(Twips(summary()), QRect(700, 600, 5000, 3000));
}

// Chooses a command of the frame's menu bar with the mouse, as a user does.
void ChooseFromMenu(MDIMain& frame, QMenu* menu, QAction* item)
{
    QMenuBar* bar = frame.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    // The menu has to be on screen before the item's position in it is clicked. The wait gives up
    // after Qt's default time limit and fails the test.
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

TEST_F(StartupAgain, CascadeKeepsEveryWindowAtAUsableSize)
{
    ASSERT_TRUE(CopyDefaultData());
    StartUpWithoutSplash();
    frame->mnuView[5]->trigger();  // the Keeper List too
    // each window's default view's size, in pixels
    std::map<pw::ChildWindow*, QSize> defaults;
    for (pw::ChildWindow* w : frame->ChildWindows()) {
        w->DefaultView();
        defaults[w] = w->subWindow()->size();
        // Needed after DefaultView(), which hides the Keeper List; the loop after the cascade
        // expects every window to be visible.
        w->ShowChild();
    }
    status->MoveTwips(3000, 3000);  // the Keeper List's default view hides it
    ChooseFromMenu(*frame, frame->mnuWindowMenu, frame->mnuWindow[2]);
    QSet<int> lefts, tops;
    for (pw::ChildWindow* w : frame->ChildWindows()) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        const QRect r = w->subWindow()->geometry();
        EXPECT_TRUE(w->IsChildVisible());
        EXPECT_GE(r.width(), defaults[w].width());
        EXPECT_GE(r.height(), defaults[w].height());
        // With a title bar and frame 30 pixels high, for instance, a window must be at least 120
        // high.
        EXPECT_GE(r.height(), 4 * w->FrameDecoration().height()) << "more than a title bar";
        lefts << r.left();
        tops << r.top();
    }
    // A set keeps equal values once, so its size matches the number of windows only if no two
    // share a top edge.
    EXPECT_EQ(tops.size(), frame->ChildWindows().size()) << "cascaded: one below the other";
}

TEST_F(Startup, MissingDataFilesAreReportedAndStartUpGoesOn)
{
    // An empty program folder: no player table, no auction curve.
    StartUp();
    // No data was copied, so both reads fail, the player table first. Only the start of each
    // message is compared, as the rest varies with the cause.
    const QStringList shown = pw::Msg::Shown();
    ASSERT_EQ(shown.size(), 2) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error Reading Player Table - ")));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Error Reading Auction Table - ")));
    EXPECT_NE(frmSplash::instance(), nullptr) << "the splash is still shown";
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Team 1"));
}

}  // namespace
