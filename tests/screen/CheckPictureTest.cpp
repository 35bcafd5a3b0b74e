// Check boxes drawn with a grid's own pictures, on a real screen: the Setup
// window's check-box cells show its ticked and unticked pictures, and a
// click shows the other one.
#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "../core/PlayerFixture.h"
#include "Screen.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "setup/frmSetup.h"
#include "widgets/Grid.h"
#include "widgets/TabStrip.h"

using namespace pwtest;

namespace {

// Whether `picture` shows somewhere inside `area` of `shot`, pixel for pixel.
bool Shows(const QImage& shot, const QRect& area, const QImage& picture)
{
    // Clips the area to the picture taken, so no pixel is read outside it; a cell wholly out of
    // sight leaves nothing to search, and the answer is false.
    const QRect r = area.intersected(shot.rect());
    for (int y = r.top(); y + picture.height() - 1 <= r.bottom(); ++y)
        for (int x = r.left(); x + picture.width() - 1 <= r.right(); ++x) {
            // An empty picture would run neither inner loop and match at once, so the test's check
            // that imgChecked is not null has to come first.
            bool all = true;
            for (int py = 0; py < picture.height() && all; ++py)
                for (int px = 0; px < picture.width() && all; ++px)
                    all = SameColour(shot.pixelColor(x + px, y + py), picture.pixelColor(px, py), 24);
            if (all) return true;
        }
    return false;
}

class CheckPictures : public LeagueStateTest {
protected:
    void TearDown() override
    {
        // The driver holds references to the test's own local variables, so it is removed here,
        // after a passed, failed or skipped test alike.
        frmSetup::SetModalDriver(nullptr);
        LeagueStateTest::TearDown();
    }
};

TEST_F(CheckPictures, SetupsCheckBoxesShowTheWindowsPictures)
{
    if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    mdlGlobals::Setup.AuctionSupport = true;  // (3,17) ticked
    mdlGlobals::Setup.DisableSound = false;   // (9,6) not
    mdlGlobals::Setup.TeamNumber = 2;
    bool ran = false;
    frmSetup::SetModalDriver([&](frmSetup& w) {
        // The assertions below return from the driver alone, not from the test. Set first, this
        // keeps a later failure from also being reported as a driver that never ran.
        ran = true;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_FALSE(w.imgChecked.isNull());
        // With equal pictures the paired checks below, one shown and the other not, could not both
        // hold.
        ASSERT_NE(w.imgChecked, w.imgUnchecked);
        SettleScreen();
        // CellRect counts from the viewport of the view that draws the cell, while the screenshot
        // counts from the grid's corner, so the position is mapped and the size kept.
        auto cell = [](pw::Grid* g, int col, int row) {
            QTableView* v = g->ViewForCell(col, row);
            return QRect(v->viewport()->mapTo(g, g->CellRect(col, row).topLeft()), g->CellRect(col, row).size());
        };
        struct Box {
            pw::Grid* grid;
            int page, col, row;
            bool ticked;
        } boxes[] = {
            {w.gridGeneral, frmSetup::kPageGeneral, 3, 17, true},
            {w.gridGeneral, frmSetup::kPageGeneral, 9, 6, false},
            {w.gridTeamNames, frmSetup::kPageTeamNames, 4, 4, true},   // team 2, the user's
            {w.gridTeamNames, frmSetup::kPageTeamNames, 4, 3, false},  // team 1
        };
        for (const Box& b : boxes) {
            SCOPED_TRACE(QStringLiteral("page %1 cell %2,%3").arg(b.page).arg(b.col).arg(b.row).toStdString());
            w.tabSetup->TabActive(b.page);
            SettleScreen();
            const QImage shot = GrabWidget(b.grid);
            KeepScreenshot(shot, QStringLiteral("setup-check-%1-%2-%3").arg(b.page).arg(b.col).arg(b.row));
            const QRect r = cell(b.grid, b.col, b.row);
            EXPECT_TRUE(Shows(shot, r, b.ticked ? w.imgChecked : w.imgUnchecked));
            EXPECT_FALSE(Shows(shot, r, b.ticked ? w.imgUnchecked : w.imgChecked));
        }
        // a click ticks "Disable Sound": the ticked picture shows
        w.tabSetup->TabActive(frmSetup::kPageGeneral);
        SettleScreen();
        pw::Grid* g = w.gridGeneral;
        // CellRect is used unmapped here, because the click goes to that same viewport.
        QTest::mouseClick(g->ViewForCell(9, 6)->viewport(), Qt::LeftButton, {}, g->CellRect(9, 6).center());
        SettleScreen();
        EXPECT_EQ(g->model().GridGetText(9, 6), "1");
        EXPECT_TRUE(Shows(GrabWidget(g), cell(g, 9, 6), w.imgChecked));
        w.cmdCancel->click();
    });
    frmSetup::ShowModal(nullptr);
    // The checks on the pictures sit in the driver, so without this the test would pass if
    // ShowModal never called it.
    EXPECT_TRUE(ran);
}

}  // namespace
