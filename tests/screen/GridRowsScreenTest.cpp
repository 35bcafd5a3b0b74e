// Rows added to or taken away from the end of a grid, several at a time and
// nothing else changed: the views repaint only those rows, and what the X
// server then shows must be what a full repaint shows, frozen columns
// included.
#include <gtest/gtest.h>
#include <QApplication>

#include "Screen.h"
#include "widgets/Grid.h"

using namespace pwtest;

namespace {

// What the grid shows now, and what it shows once all of it is painted again.
void ExpectAsRepainted(pw::Grid& grid, const char* what)
{
    SettleScreen();
    const QImage shown = GrabWidget(&grid);
    grid.update();
    for (QWidget* c : grid.findChildren<QWidget*>()) c->update();
    SettleScreen();
    const QImage repainted = GrabWidget(&grid);
    ASSERT_FALSE(shown.isNull());
    if (shown != repainted) {
        KeepScreenshot(shown, QStringLiteral("grid-rows-%1-shown").arg(QString::fromLatin1(what).replace(' ', '-')));
        KeepScreenshot(repainted, QStringLiteral("grid-rows-%1-repainted").arg(QString::fromLatin1(what).replace(' ', '-')));
    }
    EXPECT_TRUE(shown == repainted) << "after " << what;
}

}  // namespace

TEST(GridRowsOnScreen, RowsComingAndGoingAtTheEndShowWhatAFullRepaintShows)
{
    if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
    pw::Grid grid;
    grid.GridStyleSettings(pw::GridStyleDisplay);
    grid.GridColumnCount(4);
    grid.GridFrozenColumns(1);
    grid.GridRowCount(12);
    for (int r = 1; r <= 12; ++r) {
        for (int c = 0; c <= 4; ++c) grid.GridSetText(c, r, QStringLiteral("%1.%2").arg(r).arg(c));
        grid.GridSelectBlock(0, r, 4, r);
        grid.GridBlockColorFlag(1);
        grid.GridCellBackColor(r % 2 ? 0x80FFFF : 0xFF80FF);
    }
    grid.resize(420, 320);  // every row in view: nothing scrolls
    grid.move(40, 40);
    grid.show();
    ExpectAsRepainted(grid, "showing");

    grid.GridRowCount(8);
    ExpectAsRepainted(grid, "four rows taken away");
    grid.GridRowCount(11);
    ExpectAsRepainted(grid, "three blank rows added");
    grid.GridRowCount(9);
    grid.GridRowCount(10);
    ExpectAsRepainted(grid, "rows taken away and added before a paint");
    grid.GridRowCount(0);
    ExpectAsRepainted(grid, "every row taken away");
    grid.GridRowCount(3);
    ExpectAsRepainted(grid, "rows added to an empty grid");
}
