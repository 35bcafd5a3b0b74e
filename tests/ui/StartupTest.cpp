// Start-up and shut-down of the whole program: the order in which the
// windows come up, their first views from the settings file (or their
// defaults), the first pick, the splash, and the exit that stores every
// placement in the settings file.
#include "DraftRoomFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>

namespace {

using pwtest::DraftRoom;

// Drives the real frame and its child windows from start-up to exit, firing timers and menu
// actions by hand instead of waiting for them. Each test first fills the program folder, or leaves
// it empty, and writes a settings file if it needs one, because start-up reads both. StartFrame
// stops before the start-up step so that the state in between can be checked, while StartUp leaves
// every window built. After that the tests act through menus, windows and timers, and read the
// result from the windows, from mdlGlobals::Setup, or from the settings file read back. Answers to
// message boxes are queued before the action that asks.
class Startup : public DraftRoom {};

QColor TextColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

TEST_F(Startup, NoSettingsFileGivesTheDefaultLeagueAndViews)
{
    ASSERT_TRUE(CopyDefaultData());
    StartFrame();
    // Until the start-up step runs only the frame and Draft Status exist.
    EXPECT_EQ(frmPlayers::instance(), nullptr);
    EXPECT_EQ(frmKeeperList::instance(), nullptr);
    EXPECT_TRUE(status->Timer1.Enabled());
    EXPECT_EQ(status->Timer1.Interval(), 10);
    EXPECT_EQ(status->LeftTwips(), 250);
    EXPECT_EQ(status->TopTwips(), 250);
    EXPECT_EQ(status->lblName->text(), QString());
    // The position table is already filled at this point, ahead of the start-up step that builds
    // the other windows.
    EXPECT_EQ(mdlGlobals::PosTable[9].Name, QStringLiteral("Overall"));

    // Fire runs the step at once, without waiting out the 10 ms interval. It is an ASSERT because
    // the windows used below exist only after this step.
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
    EXPECT_EQ(pool()->Pool(9).GridRowCount(), 0) << "the pool waits for the first revaluation";
    EXPECT_GT(mdlPlayers::PlayerCount, 0) << "the player table is read";
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join('\n').toStdString();

    // Team names in the Move To box and the popup.
    EXPECT_EQ(status->cboMoveTo->count(), 12);
    EXPECT_EQ(status->cboMoveTo->currentIndex(), 0);
    // The menu entries count from 0, so entry 11 is team 12 and entry 12 is the first one beyond
    // the league, which has to be hidden.
    EXPECT_EQ(frame->mnuMove[11]->text(), QStringLiteral("Team 12"));
    EXPECT_TRUE(frame->mnuMove[11]->isVisible());
    EXPECT_FALSE(frame->mnuMove[12]->isVisible());

    // Default views for the frame's client area.
    const int W = status->AreaWidthTwips(), H = status->AreaHeightTwips();
    // A width above 4000 keeps the default sizes below well positive: W / 2 - 500 is then more
    // than 1500 twips.
    ASSERT_GT(W, 4000);
    EXPECT_EQ(status->WidthTwips(), status->MinWidthTwips());
    EXPECT_EQ(status->HeightTwips(), status->MinHeightTwips());
    // Rounded to even as the window does it, since an odd area gives a tie: H = 9001 makes 4000.5,
    // which becomes 4000. The top is then 9001 - 4000 - 100 = 4901, leaving 100 twips free below
    // the pool.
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
    // A deferred delete happens only when its event is delivered. No event loop runs here, so the
    // posted event is delivered by hand; without this line instance() would still return the
    // splash.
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
    // Must be written before StartUp, which takes the placements from this file.
    ASSERT_TRUE(mdlGlobals::WriteSetupFile(saved));

    StartUp();
    // Only the position is overridden at start-up. The saved size is used: the third value, 5000,
    // is the height and the fourth, 7000, the width.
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
    // The last team's row is filled while the window is hidden, so showing it later needs no extra
    // filling step.
    EXPECT_EQ(stats()->Stats().GridGetText(frmStats::kColTeamName, 12), QStringLiteral("Team 12"));
    frame->mnuView[3]->trigger();
    EXPECT_TRUE(stats()->IsChildVisible());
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
    // This reference is used again after the window is closed, which works only because closing
    // does not destroy the grid. The text written to row 1 is the marker: a grid built anew would
    // have lost it.
    pw::GridModel& g = stats()->Stats();
    g.GridSetText(frmStats::kColTeamName, 1, QStringLiteral("kept"));
    stats()->subWindow()->close();
    EXPECT_FALSE(stats()->IsChildVisible());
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
    // Puts a file with known bytes in place, so that the No case can be checked byte for byte.
    ASSERT_TRUE(mdlGlobals::WriteSetupFile(mdlGlobals::Setup));
    const QByteArray before = SettingsBytes();

    pool()->MoveTwips(500, 700, 6000, 4000);
    teams()->subWindow()->close();  // the user hides Team Data
    frame->mnuView[5]->trigger();   // and shows the Keeper List
    keepers()->MoveTwips(1500, 1600, 6100, 4900);

    pw::Msg::SetNextAnswers({false});
    frame->mnuFileExit->trigger();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(SettingsBytes(), before) << "No writes nothing";
    // The pool now stands at left 500, yet the settings in memory keep the default: a refused exit
    // must not copy placements into Setup either.
    EXPECT_EQ(mdlGlobals::Setup.PlayerPool.Left, mdlGlobals::DefaultSetup().PlayerPool.Left);

    pw::Msg::SetNextAnswers({true});
    // Closing the frame asks the same question as File > Exit, so both ways out are covered.
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    SetupData back = mdlGlobals::DefaultSetup();
    ASSERT_TRUE(mdlGlobals::ReadSetupFile(back));
    // MoveTwips takes left, top, width, height, while FormInfo holds top, left, height, width. The
    // move to (500, 700, 6000, 4000) therefore comes back as {700, 500, 4000, 6000}.
    EXPECT_EQ(back.PlayerPool, (FormInfo{700, 500, 4000, 6000, true}));
    EXPECT_EQ(back.KeeperList, (FormInfo{1600, 1500, 4900, 6100, true}));
    EXPECT_FALSE(back.TeamData.Visible);
    EXPECT_TRUE(back.DraftStatus.Visible);
    EXPECT_EQ(back.DraftStatus.Left, 250);
    EXPECT_EQ(back.DraftStatus.Width, status->MinWidthTwips());
    // Team Data is in this list although it was closed above: a hidden window must still store a
    // usable size, or it would come back with no height.
    for (const FormInfo* f : {&back.TeamStats, &back.DraftSummary, &back.TeamData})
        EXPECT_GT(f->Height, 0) << "every window's placement is stored";
    EXPECT_EQ(pw::Msg::Unanswered(), 0);
}

TEST_F(Startup, MissingDataFilesAreReportedAndStartUpGoesOn)
{
    // An empty program folder: no player table, no auction curve.
    StartUp();
    const QStringList shown = pw::Msg::Shown();
    // Stops the test before shown[0] and shown[1] are read from a shorter list. The order is fixed
    // too: the player table is read before the auction table.
    ASSERT_EQ(shown.size(), 2) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Error Reading Player Table - ")));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Error Reading Auction Table - ")));
    EXPECT_NE(frmSplash::instance(), nullptr) << "the splash is still shown";
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Team 1"));
}

}  // namespace
