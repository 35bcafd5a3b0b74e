// The print preview on a real screen: a name too long for its column on a
// cheat sheet is shown whole inside its cell, the column widened into the
// page's free width rather than the name printed smaller.
#include <cmath>
#include <gtest/gtest.h>
#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "../core/PlayerFixture.h"
#include "Screen.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "print/frmPrintCheatSheet.h"
#include "widgets/Grid.h"
#include "widgets/GridPrint.h"

using namespace pwtest;

namespace {

// Where the preview shows a point of the printed sheet (printer pixels), on
// the screen.
QPoint OnScreen(pw::GridPreview& preview, const QPointF& onSheet)
{
    // Page coordinates go through the scene and the viewport to global screen coordinates. The
    // page used is whatever item lies under the middle of the viewport, so the wanted page has to
    // be turned and scrolled there first. With no view or no item the result is the point (0, 0).
    auto* view = preview.PreviewWidget()->findChild<QGraphicsView*>();
    if (!view) return {};
    QGraphicsItem* page = view->itemAt(view->viewport()->rect().center());
    if (!page) return {};
    return view->viewport()->mapToGlobal(view->mapFromScene(page->mapToScene(onSheet)));
}

// The rows and columns of `area` holding text ink.
QRect Ink(const QImage& screen, const QRect& area)
{
    QRect ink;
    // Clipping to the image keeps the pixel reads in range; an area wholly outside leaves the
    // loops idle and gives an empty result.
    const QRect r = area.intersected(screen.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(screen.pixel(x, y)) < 140) ink |= QRect(x, y, 1, 1);
    return ink;
}

// The form's modal driver is set through a static call and outlives a test body, while the lambdas
// below capture that body's locals by reference. It is cleared after each test so that no later
// ShowModal can run a lambda whose locals are gone.
class PreviewOnScreen : public LeagueStateTest {
protected:
    void TearDown() override
    {
        frmPrintCheatSheet::SetModalDriver(nullptr);
        LeagueStateTest::TearDown();
    }
};

TEST_F(PreviewOnScreen, ANameTooLongForItsColumnIsShownWholeAtTheSheetsSize)
{
    if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    auto qb = [](int rank, const char* first, const char* last) {
        mdlPlayers::PlayerData& p = Add(QStringLiteral("QB"), QString::fromLatin1(last), QString::fromLatin1(first),
                                        QStringLiteral("PIT"));
        p.PosRank = int16_t(rank);
        p.Points = 300;
        p.Overall = int16_t(rank);
    };
    qb(1, "Christopher", "Montgomery-Wolfeschlegel");  // far wider than the column
    qb(2, "Ralph", "Kelly");                           // fits
    bool ran = false;
    frmPrintCheatSheet::SetModalDriver([&](frmPrintCheatSheet& w) {
        ran = true;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.fpSpreadPreview1->PreviewZoom(2, 200);
        SettleScreen(300);
        // the top of the sheet in view
        if (auto* view = w.fpSpreadPreview1->PreviewWidget()->findChild<QGraphicsView*>())
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
        SettleScreen(300);
        const QImage screen = GrabScreen();
        KeepScreenshot(screen, "preview-cheat-sheet-long-name");
        const pw::GridModel& page1 = w.gridCheatSheet[0]->model();
        QPrinter& printer = pw::AppPrinter();
        const QRectF paper(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
        auto cellOnScreen = [&](int col, int row) {
            const QRectF r = pw::GridPrintCellRect(page1, &printer, paper, col, row);
            const QPoint a = OnScreen(*w.fpSpreadPreview1, r.topLeft());
            const QPoint b = OnScreen(*w.fpSpreadPreview1, r.bottomRight());
            return QRect(a, b);
        };
        const QRect longCell = cellOnScreen(3, 2), shortCell = cellOnScreen(3, 3);
        ASSERT_GT(longCell.width(), 40);
        ASSERT_TRUE(screen.rect().contains(longCell)) << "the cell is in view";
        // the ink inside the cell's lines
        const QRect longInk = Ink(screen, longCell.adjusted(3, 3, -3, -3));
        const QRect shortInk = Ink(screen, shortCell.adjusted(3, 3, -3, -3));
        ASSERT_FALSE(shortInk.isEmpty());
        ASSERT_FALSE(longInk.isEmpty());
        // the page has room: the column takes it, and the name keeps the
        // size of a name that fits
        EXPECT_GE(longInk.height(), shortInk.height() - 1)
            << "long " << longInk.height() << " px high, short " << shortInk.height();
        const double columnPx = pw::GridCharsToPixels(14, page1.GridFont(), &printer);
        EXPECT_GT(pw::GridPrintCellRect(page1, &printer, paper, 3, 2).width(), columnPx + 1) << "widened";
        // whole: the text ends inside the cell, clear of its right line
        EXPECT_LE(longInk.right(), longCell.right() - 4);
        EXPECT_GE(longInk.left(), longCell.left() + 3);
        w.cmdClose->click();
    });
    frmPrintCheatSheet::ShowModal(nullptr);
    EXPECT_TRUE(ran);
}

}  // namespace

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The channels are made
// linear before they are weighted, so a mid grey of 128 gives about 0.22, not 0.5.
double Luminance(const QColor& c)
{
    // Channel values up to 10 take the straight part of the curve, higher ones the power part.
    auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

TEST_F(PreviewOnScreen, EveryHeadOfTheSecondPageReadsOnItsFill)
{
    if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    bool ran = false;
    frmPrintCheatSheet::SetModalDriver([&](frmPrintCheatSheet& w) {
        ran = true;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The page is turned before anything is measured, because OnScreen maps through the page
        // in the middle of the view.
        w.cmdNextPage->click();
        w.fpSpreadPreview1->PreviewZoom(0);  // the whole page in view
        SettleScreen(300);
        const QImage screen = GrabScreen();
        KeepScreenshot(screen, "preview-cheat-sheet-page-2");
        const pw::GridModel& page2 = w.gridCheatSheet[1]->model();
        QPrinter& printer = pw::AppPrinter();
        const QRectF paper(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
        // The head cells of the lower section: "Rank", then each block's title.
        for (int col : {1, 3, 8, 13}) {
            const QRectF r = pw::GridPrintCellRect(page2, &printer, paper, col, 18);
            const QRect cell = QRect(OnScreen(*w.fpSpreadPreview1, r.topLeft()),
                                     OnScreen(*w.fpSpreadPreview1, r.bottomRight())).adjusted(2, 2, -2, -2);
            ASSERT_TRUE(screen.rect().contains(cell));
            // The fill is read from the screen as the commonest colour in the cell, then compared
            // with the grid's own back colour, so the contrast below is measured against what is
            // really painted.
            const QColor fill = DominantColour(screen, cell);
            EXPECT_TRUE(SameColour(fill, pw::ColorFromVb(page2.Format(col, 18).backColor), 12))
                << page2.GridGetText(col, 18).toStdString() << ": " << fill.name().toStdString();
            // The letters: the pixels that stand out most from the fill.
            QColor letters = fill;
            // A colour has contrast 1 with itself, so a head without visible letters stays at 1
            // and fails the check after the loops.
            double most = 1;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QColor c = screen.pixelColor(x, y);
                    const double lc = Luminance(c), lf = Luminance(fill);
                    // The lighter colour goes on top, so dark on light and light on dark count
                    // alike. Black and white give 1.05 / 0.05 = 21; a grey of 128 on white gives
                    // about 3.9 and passes, a grey of 160 about 2.6 and fails.
                    const double contrast = (std::max(lc, lf) + 0.05) / (std::min(lc, lf) + 0.05);
                    if (contrast > most) most = contrast, letters = c;
                }
            EXPECT_GE(most, 3.0) << page2.GridGetText(col, 18).toStdString() << ": letters "
                                 << letters.name().toStdString() << " on " << fill.name().toStdString();
        }
        w.cmdClose->click();
    });
    frmPrintCheatSheet::ShowModal(nullptr);
    EXPECT_TRUE(ran);
}

}  // namespace
