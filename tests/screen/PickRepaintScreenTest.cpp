// What picks and undone moves leave on the screen: the windows repaint only
// what a pick changed (rows moved up under a drafted player, a scrolled
// Draft Summary, rows added or taken away, the tab strips, the scroll bars,
// the frozen panes), and what the X server then shows must be what a full
// repaint of every window shows.
#include "DraftRoomOnScreen.h"

#include <QMdiArea>
#include <QScrollBar>

#include "Screen.h"

using namespace pwtest;

namespace {

class PickRepaintOnScreen : public DraftRoomOnScreen {
protected:
    void SetUp() override
    {
        DraftRoomOnScreen::SetUp();
        if (IsSkipped()) return;
        if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
        SetupData s = mdlGlobals::DefaultSetup();
        s.NumTeams = 10;
        s.NumRounds = 16;
        s.ShowIDP = true;
        for (int t = 0; t < s.NumTeams; ++t) s.TeamNames[size_t(t)] = QStringLiteral("Club %1").arg(t + 1);
        mdlGlobals::SnakeOrder(s, s.NumTeams);
        ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
        StartUp();
        if (frmSplash* splash = frmSplash::instance()) splash->close();
        SetupCancelled();
        ASSERT_GT(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 100);
    }

    // A double-click on a row of a Player Pool tab, as a user drafts.
    void DraftRow(int tab, int row)
    {
        pool()->tabPlayers->TabActive(tab);
        pw::Grid* g = pool()->gridPlayers[size_t(tab)];
        g->model().GridSetActiveCell(frmPlayers::kColPlayer, row);
        SettleScreen(20);
        QWidget* port = g->ViewForCell(frmPlayers::kColPlayer, row)->viewport();
        const QPoint at = g->CellRect(frmPlayers::kColPlayer, row).center();
        QTest::mouseDClick(port, Qt::LeftButton, {}, at);
        pool()->tmrDblClick->Fire();
        SettleScreen(20);
    }

    std::vector<pw::ChildWindow*> Windows() const
    {
        return {status, pool(), teams(), stats(), summary()};
    }
    static void RepaintWhole(QWidget* w)
    {
        w->update();
        for (QWidget* c : w->findChildren<QWidget*>()) c->update();
    }
};

TEST_F(PickRepaintOnScreen, AfterPicksEveryWindowShowsWhatAFullRepaintShows)
{
    // Picks at the top of the Overall list, in the middle of a scrolled
    // list, from a position tab, and enough of them to scroll the Draft
    // Summary and to switch Team Data's tab at every pick.
    for (int k = 0; k < 14; ++k) DraftRow(frmPlayers::kOverall, 1);
    pw::Grid* overall = pool()->gridPlayers[frmPlayers::kOverall];
    overall->verticalScrollBar()->setValue(overall->verticalScrollBar()->maximum() / 3);
    SettleScreen(20);
    const int shownRow = overall->rowAt(overall->viewport()->height() / 2) + 1;
    ASSERT_GT(shownRow, 5);
    for (int k = 0; k < 3; ++k) DraftRow(frmPlayers::kOverall, shownRow);
    for (int k = 0; k < 3; ++k) DraftRow(1, 3);  // running backs
    DraftRow(frmPlayers::kOverall, 1);
    // And moves undone: rows taken away from the Draft Summary and the
    // rosters, players back in the pool.
    for (int k = 0; k < 4; ++k) {
        QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
        SettleScreen(20);
    }
    SettleScreen(120);

    for (pw::ChildWindow* w : Windows()) {
        const QImage before = GrabWidget(w);
        RepaintWhole(w->subWindow());
        SettleScreen(120);
        const QImage after = GrabWidget(w);
        ASSERT_FALSE(before.isNull());
        const std::string name = w->windowTitle().toStdString();
        if (before != after) {
            KeepScreenshot(before, QStringLiteral("pick-repaint-%1-after-picks").arg(w->objectName()));
            KeepScreenshot(after, QStringLiteral("pick-repaint-%1-repainted").arg(w->objectName()));
        }
        EXPECT_TRUE(before == after) << name << " shows something else than a full repaint";
    }
}

}  // namespace
