// The screen tests run on a real X display: a shown grid paints its cell
// colours where the X server shows them.
#include <gtest/gtest.h>
#include <QApplication>

#include "Screen.h"
#include "widgets/Grid.h"

using namespace pwtest;

TEST(ScreenSmoke, AGridsCellColourReachesTheScreen)
{
    if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
    pw::Grid grid;
    grid.GridColumnCount(3);
    grid.GridRowCount(5);
    grid.GridSelectBlock(1, 2, 3, 2);
    grid.GridBlockColorFlag(1);
    grid.GridCellBackColor(0x0000FF);  // red, as 0x00BBGGRR
    grid.resize(400, 200);
    grid.move(50, 50);
    grid.show();
    SettleScreen();
    const QRect cell = grid.CellRect(2, 2);
    const QImage shot = GrabWidget(grid.viewport());
    KeepScreenshot(shot, "smoke-grid");
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SameColour(DominantColour(shot, cell.adjusted(2, 2, -2, -2)), QColor(255, 0, 0)))
        << DominantColour(shot, cell).name().toStdString();
}
