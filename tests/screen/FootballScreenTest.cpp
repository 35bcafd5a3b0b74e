// The mini-game on a real screen: closed in the middle of a play and opened
// again, it shows the start formation, with the clock standing at 02:00.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "Screen.h"
#include "base/Platform.h"
#include "minigame/frmFootball.h"
#include "widgets/Seams.h"

using namespace pwtest;

namespace {

// True when the running back's red blip shows in the cell (col, row).
bool RunnerShowsAt(const QImage& board, const QWidget* w, int col, int row)
{
    const double dpi = w->logicalDpiX();
    const QRect blip(pw::TwipsToPixels(frmFootball::CellLeft(col), dpi), pw::TwipsToPixels(frmFootball::CellTop(row), dpi),
                     pw::TwipsToPixels(frmFootball::kMarkerWidth, dpi), pw::TwipsToPixels(frmFootball::kMarkerHeight, dpi));
    int red = 0;
    for (int y = blip.top(); y <= blip.bottom(); ++y)
        for (int x = blip.left(); x <= blip.right(); ++x) {
            const QColor c = board.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 150 && c.blue() < 150) ++red;
        }
    return red * 3 >= blip.width() * blip.height();
}

TEST(FootballOnScreen, ReopenedMidPlayItShowsTheFormation)
{
    if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
    pw::Seams::SetTestMode(true);
    pw::Timer::SetManual(true);
    frmFootball::SetRandomSource([] { return 0.99f; });  // defender steps draw an empty cell
    frmFootball::ShowGame();
    frmFootball* game = frmFootball::instance();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(game));
    QWidget* board = game->centralWidget();
    QTest::keyClick(game, Qt::Key_Right);
    QTest::keyClick(game, Qt::Key_Right);
    ASSERT_TRUE(game->Timer2.Fire());
    SettleScreen(150);
    QImage shot = GrabWidget(board);
    EXPECT_TRUE(RunnerShowsAt(shot, board, 2, 1)) << "the play is under way";
    EXPECT_EQ(game->lblTime->text(), "01:59");

    game->close();
    frmFootball::ShowGame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(game));
    ASSERT_TRUE(game->Timer2.Fire());  // the clock waits for the snap
    SettleScreen(150);
    shot = GrabWidget(board);
    KeepScreenshot(GrabWidget(game), "football-reopened");
    EXPECT_TRUE(RunnerShowsAt(shot, board, 0, 1)) << "the runner stands in the formation";
    EXPECT_FALSE(RunnerShowsAt(shot, board, 2, 1));
    EXPECT_EQ(game->lblTime->text(), "02:00");

    delete frmFootball::instance();
    frmFootball::SetRandomSource(nullptr);
    pw::Timer::SetManual(false);
    pw::Seams::Reset();
}

}  // namespace
