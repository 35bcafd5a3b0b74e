// Rows added to or taken away from the end of a grid, several at a time and
// nothing else changed: the views repaint only those rows, and what the X
// server then shows must be what a full repaint shows, frozen columns
// included.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <QApplication>
#include <QScrollBar>

#include "Screen.h"
#include "widgets/Grid.h"

using namespace pwtest;

namespace {

// Two pictures that must be the same; both are kept (PW_SCREENSHOT_DIR)
// when they are not.
void ExpectSamePicture(const QImage& a, const QString& nameA, const QImage& b, const QString& nameB,
                       const std::string& what)
{
    ASSERT_FALSE(a.isNull());
    if (a != b) {
        KeepScreenshot(a, nameA);
        KeepScreenshot(b, nameB);
    }
    EXPECT_TRUE(a == b) << what;
}

QString Dashed(const char* what) { return QString::fromLatin1(what).replace(' ', '-'); }

// What the grid shows now, and what it shows once all of it is painted again.
void ExpectAsRepainted(pw::Grid& grid, const char* what)
{
    SettleScreen();
    const QImage shown = GrabWidget(&grid);
    grid.update();
    for (QWidget* c : grid.findChildren<QWidget*>()) c->update();
    SettleScreen();
    const QImage repainted = GrabWidget(&grid);
    ExpectSamePicture(shown, QStringLiteral("grid-rows-%1-shown").arg(Dashed(what)), repainted,
                      QStringLiteral("grid-rows-%1-repainted").arg(Dashed(what)), std::string("after ") + what);
}

// A grid's scroll bar shows what a plain scroll bar of the same size, range,
// page step and value shows.
void ExpectLikeAPlainScrollBar(QScrollBar* bar, const char* what)
{
    QScrollBar plain(bar->orientation());
    plain.setPalette(bar->palette());
    plain.setRange(bar->minimum(), bar->maximum());
    plain.setPageStep(bar->pageStep());
    plain.setSingleStep(bar->singleStep());
    plain.setValue(bar->value());
    plain.resize(bar->size());
    plain.move(600, 40);
    plain.show();
    SettleScreen();
    ExpectSamePicture(GrabWidget(bar), QStringLiteral("grid-bar-%1").arg(Dashed(what)), GrabWidget(&plain),
                      QStringLiteral("plain-bar-%1").arg(Dashed(what)), std::string("the scroll bar after ") + what);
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

// A grid's scroll bars redraw only where the slider was and is after rows
// come and go and the grid scrolls, and a scroll by one pixel draws the grid
// lines across the pixels it brings in: what the grid shows must be what a
// full repaint shows, and the bars what plain scroll bars show, at the ends
// of the range and in between, with and without frozen columns.
TEST(GridRowsOnScreen, ScrollBarsAfterRowsAndScrollsShowWhatAFullRepaintShows)
{
    if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
    for (int frozen : {0, 1}) {
        SCOPED_TRACE(frozen ? "a frozen column" : "no frozen column");
        pw::Grid grid;
        grid.GridStyleSettings(pw::GridStyleDisplay);
        grid.GridColumnCount(12);
        grid.GridFrozenColumns(frozen);
        for (int c = 1; c <= 12; ++c) grid.GridColumnWidth(c, 12);
        auto fill = [&grid](int rows) {
            const int was = grid.GridRowCount();
            grid.GridRowCount(rows);
            for (int r = was + 1; r <= rows; ++r) grid.GridSetText(1, r, QStringLiteral("row %1").arg(r));
        };
        fill(60);
        grid.resize(420, 320);
        grid.move(40, 40);
        grid.show();
        ExpectAsRepainted(grid, "showing with scroll bars");
        QScrollBar* v = grid.verticalScrollBar();
        QScrollBar* h = grid.horizontalScrollBar();
        ASSERT_TRUE(v->isVisible() && h->isVisible());

        const struct {
            const char* what;
            std::function<void()> step;
        } steps[] = {
            {"a row added", [&] { fill(61); }},
            {"a row taken away", [&] { grid.GridRowCount(60); }},
            {"scrolled down a pixel", [&] { v->setValue(v->value() + 1); }},
            {"scrolled down a row", [&] { v->setValue(v->value() + 17); }},
            {"a row added and a scroll before a paint", [&] { fill(61); v->setValue(v->value() + 3); }},
            {"scrolled to the end", [&] { v->setValue(v->maximum()); }},
            {"a row added at the end of the range", [&] { fill(62); }},
            {"a row taken away at the end of the range", [&] { grid.GridRowCount(61); }},
            {"many rows added", [&] { fill(400); }},
            {"scrolled far", [&] { v->setValue(v->maximum() / 2); }},
            {"scrolled up a pixel", [&] { v->setValue(v->value() - 1); }},
            {"scrolled back to the top", [&] { v->setValue(0); }},
            {"scrolled right a pixel", [&] { h->setValue(h->value() + 1); }},
            {"scrolled right to the end", [&] { h->setValue(h->maximum()); }},
            {"scrolled left a pixel", [&] { h->setValue(h->value() - 1); }},
            {"scrolled left to the start", [&] { h->setValue(h->minimum()); }},
            {"rows cut to fewer than fill the view", [&] { grid.GridRowCount(5); }},
            {"rows back", [&] { fill(80); }},
            {"the grid made taller", [&] { grid.resize(420, 360); }},
            {"the grid made wide enough for every column", [&] { grid.resize(1300, 360); }},
            {"the grid made narrow again", [&] { grid.resize(420, 320); }},
            {"a row added after the resizes", [&] { fill(81); }},
        };
        for (const auto& s : steps) {
            s.step();
            ExpectAsRepainted(grid, s.what);
            // (The bars are the same with or without frozen columns.)
            for (QScrollBar* bar : {v, h})
                if (frozen && bar->isVisible()) ExpectLikeAPlainScrollBar(bar, s.what);
        }
    }
}

TEST(GridRowsOnScreen, ARowTakenAwayAboveASpanShowsWhatAFullRepaintShows)
{
    if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
    pw::Grid grid;
    grid.GridStyleSettings(pw::GridStyleDisplay);
    grid.GridColumnCount(4);
    grid.GridRowCount(10);
    for (int r = 1; r <= 10; ++r)
        for (int c = 0; c <= 4; ++c) grid.GridSetText(c, r, QStringLiteral("%1.%2").arg(r).arg(c));
    // A span stays at its rows when the rows move.
    grid.GridSetText(1, 6, QStringLiteral("a text across three columns"));
    grid.GridSpanCells(1, 6, 3, 1);
    grid.resize(420, 320);
    grid.move(40, 40);
    grid.show();
    ExpectAsRepainted(grid, "showing a span");
    grid.GridDeleteRow(2);
    ExpectAsRepainted(grid, "a row taken away above the span");
}

// The cells fill their own background and the grid the space beyond its last
// column and row: what lay over a grid is painted over everywhere when it goes,
// with and without grid lines, frozen columns and rows, scrolled or not.
TEST(GridRowsOnScreen, WhatLayOverTheGridIsPaintedOverWhenItGoes)
{
    if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
    const struct {
        const char* what;
        int style, frozenCols, frozenRows, rows;
        bool scrolled;
    } cases[] = {
        {"few rows", pw::GridStyleDisplay, 0, 0, 3, false},
        {"frozen columns", pw::GridStyleDisplay, 2, 0, 4, false},
        {"frozen rows", pw::GridStyleDisplay, 1, 1, 5, false},
        {"no grid lines or headings", pw::GridStyleSetup, 0, 0, 3, false},
        {"scrolled", pw::GridStyleDisplay, 1, 0, 80, true},
        {"no rows", pw::GridStyleDisplay, 1, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(520, 360);
        window.move(40, 40);
        auto* grid = new pw::Grid(&window);
        grid->GridStyleSettings(c.style);
        grid->GridColumnCount(3);
        grid->GridFrozenColumns(c.frozenCols);
        grid->GridFrozenRows(c.frozenRows);
        grid->GridRowCount(c.rows);
        for (int r = 1; r <= c.rows; ++r)
            for (int col = 1; col <= 3; ++col) grid->GridSetText(col, r, QStringLiteral("%1.%2").arg(r).arg(col));
        grid->setGeometry(10, 10, 480, 320);
        auto* cover = new QWidget(&window);
        cover->setAutoFillBackground(true);
        QPalette red = cover->palette();
        red.setColor(QPalette::Window, QColor(255, 0, 0));
        cover->setPalette(red);
        cover->setGeometry(0, 0, 520, 360);
        window.show();
        if (c.scrolled) grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
        SettleScreen();
        cover->hide();
        SettleScreen();
        const QImage shown = GrabWidget(grid);
        int red_pixels = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) == qRgb(255, 0, 0)) ++red_pixels;
        if (red_pixels) KeepScreenshot(shown, QStringLiteral("grid-under-cover-%1").arg(Dashed(c.what)));
        EXPECT_EQ(red_pixels, 0);
        ExpectAsRepainted(*grid, c.what);
    }
}
