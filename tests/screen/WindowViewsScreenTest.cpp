// The Window menu's views on a real screen: after Default View or Saved View
// every draft-room window stands in its own place, and the frame's
// background shows between them where no window is.
#include "DraftRoomOnScreen.h"

#include <QMdiArea>

#include "Screen.h"

using namespace pwtest;

namespace {

class WindowViewsOnScreen : public DraftRoomOnScreen {
protected:
    // The frame's client area as the X server shows it.
    QImage Area() const
    {
        SettleScreen(120);
        return GrabWidget(frame->mdiArea()->viewport());
    }
    void StartUp()
    {
        DraftRoom::StartUp();
        if (frmSplash* splash = frmSplash::instance()) splash->close();
    }
    QColor Background() const { return frame->mdiArea()->background().color(); }
    // A spot of the client area that no window of the default view covers:
    // below Draft Status, left of the right-hand column, above the Player Pool.
    QRect GapBetweenTheDefaultWindows() const
    {
        const QRect status = frmMain::instance()->subWindow()->geometry();
        const QRect right = summary()->subWindow()->geometry();
        const QRect poolRect = pool()->subWindow()->geometry();
        return QRect(QPoint(status.left() + 10, status.bottom() + 10),
                     QPoint(right.left() - 10, poolRect.top() - 10));
    }
};

TEST_F(WindowViewsOnScreen, DefaultViewAfterAMaximisedWindowShowsEveryWindowInItsPlace)
{
    StartUp();
    frame->mnuWindow[0]->trigger();
    const QRect gap = GapBetweenTheDefaultWindows();
    ASSERT_GT(gap.width(), 20);
    ASSERT_GT(gap.height(), 20);
    EXPECT_TRUE(SameColour(DominantColour(Area(), gap), Background()));

    // Draft Status closed by the user, another window maximised (and then
    // perhaps closed too) or minimised; or Draft Status maximised itself.
    enum How { Maximised, MaximisedThenClosed, Minimised };
    struct Case {
        pw::ChildWindow* window;
        How how;
        bool statusClosed;
    } cases[] = {
        {pool(), Maximised, true},           {stats(), Maximised, true}, {summary(), MaximisedThenClosed, true},
        {teams(), Minimised, true},          {keepers(), Maximised, true}, {status, Maximised, false},
        {pool(), MaximisedThenClosed, false},
    };
    for (const Case& c : cases) {
        const std::string name = c.window->windowTitle().toStdString() +
                                 (c.how == Minimised ? " minimised" : c.how == Maximised ? " maximised" : " maximised, closed") +
                                 (c.statusClosed ? ", Draft Status closed" : "");
        c.window->ShowChild();
        if (c.statusClosed) status->subWindow()->close();
        frame->mdiArea()->setActiveSubWindow(c.window->subWindow());
        if (c.how == Minimised) c.window->subWindow()->showMinimized();
        else c.window->subWindow()->showMaximized();
        SettleScreen();
        if (c.how == MaximisedThenClosed) c.window->subWindow()->close();
        frame->mnuWindow[0]->trigger();
        const QImage shot = Area();
        KeepScreenshot(shot, QStringLiteral("default-view-after-") + c.window->objectName());
        for (pw::ChildWindow* w : frame->ChildWindows())
            EXPECT_FALSE(w->subWindow()->isMaximized() || w->subWindow()->isMinimized())
                << w->windowTitle().toStdString() << " after " << name;
        EXPECT_TRUE(SameColour(DominantColour(shot, gap), Background()))
            << "a window covers the gap after " << name << ": " << DominantColour(shot, gap).name().toStdString();
    }
}

TEST_F(WindowViewsOnScreen, SavedViewWithNothingSavedShowsTheDefaultView)
{
    StartUp();
    frame->mnuWindow[0]->trigger();
    const QRect gap = GapBetweenTheDefaultWindows();
    const QRect poolRect = pool()->subWindow()->geometry();
    status->subWindow()->showMaximized();
    SettleScreen();
    frame->mnuWindow[1]->trigger();
    const QImage shot = Area();
    KeepScreenshot(shot, QStringLiteral("saved-view-nothing-saved"));
    EXPECT_TRUE(SameColour(DominantColour(shot, gap), Background()));
    // The Player Pool shows where its default view puts it, not as a 0x0 speck.
    EXPECT_EQ(pool()->subWindow()->geometry(), poolRect);
    const QRect inside = poolRect.adjusted(poolRect.width() / 4, poolRect.height() / 2, -poolRect.width() / 4, -10);
    EXPECT_FALSE(SameColour(DominantColour(shot, inside), Background()));
}

}  // namespace
