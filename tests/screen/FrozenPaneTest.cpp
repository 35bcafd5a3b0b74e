// Frozen columns and rows stay in line with the part of the grid that
// scrolls, read from the pixels the X server shows: each sampled cell of a
// row, in the frozen part and in the scrolling part, must show that row's
// own colour (and each frozen-row cell its column's), whatever moved the
// grid: rows appended, deleted or sorted, the wheel, keys, the scroll bar;
// and in the Draft Summary during a draft made by double-clicks.
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include "../ui/DraftRoomFixture.h"
#include "Screen.h"
#include "widgets/Grid.h"

using namespace pwtest;

namespace {

QString Name(QColor c) { return c.name(); }

// The cell's colour where the screen shows it: the colour covering most of
// the rectangle (grid coordinates), its edges left out.
QColor Shown(const QImage& shot, const QRect& r) { return DominantColour(shot, r.adjusted(3, 2, -3, -2)); }

// Every place where the frozen part of the grid shows another row (or
// column) than the scrolling part beside it. The scrolling view places the
// rows; the frozen overlay is sampled at the same height (or x).
std::vector<std::string> Misaligned(pw::Grid& g, const QString& shotName)
{
    std::vector<std::string> out;
    const pw::GridModel& m = g.model();
    const QImage shot = GrabWidget(&g);
    KeepScreenshot(shot, shotName);
    // A failed grab counts as a fault, so a test that saw nothing cannot pass for one that found
    // everything in line.
    if (shot.isNull()) return {"no picture of the grid"};
    // More columns or rows may be set as frozen than the grid has; the smaller number keeps the
    // lookups below on cells that exist.
    const int fc = std::min(m.GridFrozenColumns(), m.GridColumnCount());
    const int fr = std::min(m.GridFrozenRows(), m.GridRowCount());
    QWidget* port = g.viewport();
    const QRect vp = port->rect();
    // The wanted colour is read from the model at the moment of the check, so it follows a row
    // that was sorted or moved by a deletion. The model counts rows from 1 and the views from 0,
    // hence the r + 1 in the calls.
    auto expected = [&](int col, int row) { return pw::ColorFromVb(m.Format(col, row).backColor); };
    auto onGrid = [&](QTableView* v, int x, int y, int w, int h) {
        return QRect(v->viewport()->mapTo(&g, QPoint(x, y)), QSize(w, h));
    };
    // Looks leftwards from column `to` for one wide enough to sample: Shown cuts 3 pixels off
    // either side, so a column of 8 or less leaves next to nothing. Column 0, the row heads, may
    // be the answer; -1 means no column will do.
    auto lastVisibleCol = [&](QTableView* v, int to) {
        for (int c = to; c >= 0; --c)
            if (!v->isColumnHidden(c) && v->columnWidth(c) > 8) return c;
        return -1;
    };
    // The first height below the frozen rows. A scrolling row that starts above it is at least
    // partly covered by them and is not sampled.
    const int frozenTopH = fr > 0 ? g.CellRect(1, fr).bottom() + 1 : 0;
    const int activeRow = m.GridActiveRow();

    // rows: a frozen column and a scrolling column at the height of each whole row
    if (fc > 0) {
        // The last row lies below the frozen ones when there are any scrolling rows, so this gives
        // the view beside the scrolling part and not the corner above it.
        QTableView* left = g.ViewForCell(fc, m.GridRowCount());
        const int frozenC = lastVisibleCol(left, fc);
        int scrollC = -1;
        // Takes the first scrolling column that is wholly in view, clear of the frozen part on the
        // left and of the viewport's right edge. After a sideways scroll that may be far from fc +
        // 1; if there is none, scrollC stays -1 and only the frozen side is sampled.
        for (int c = fc + 1; c <= m.GridColumnCount() && scrollC < 0; ++c) {
            if (g.isColumnHidden(c) || g.columnWidth(c) <= 8) continue;
            const int x = g.columnViewportPosition(c);
            if (x >= left->width() && x + g.columnWidth(c) <= vp.width()) scrollC = c;
        }
        // With two frozen rows this starts at view row 2, which is row 3 of the model.
        for (int r = fr; r < m.GridRowCount(); ++r) {
            const int y = g.rowViewportPosition(r), h = g.rowHeight(r);
            // Rows cut off at the top or bottom are left out, as their rectangle would take in
            // pixels that are not theirs; so is the active row.
            if (g.isRowHidden(r) || y < frozenTopH || y + h > vp.height() || r + 1 == activeRow) continue;
            const QString label = QStringLiteral("row %1").arg(r + 1);
            if (frozenC >= 0) {
                // the overlay's own y of this screen height
                const int yo = left->viewport()->mapFromGlobal(port->mapToGlobal(QPoint(0, y))).y();
                const QRect cell = onGrid(left, left->columnViewportPosition(frozenC), yo, left->columnWidth(frozenC), h);
                // If the frozen part lagged one row behind, the place of row 10 would show row 9,
                // and the colour found would differ from the one the model gives for row 10.
                const QColor shown = Shown(shot, cell), want = expected(frozenC, r + 1);
                if (!SameColour(shown, want))
                    out.push_back(QStringLiteral("%1, frozen column %2: %3, its row's colour %4")
                                      .arg(label).arg(frozenC).arg(Name(shown), Name(want)).toStdString());
            }
            // The scrolling side is held against the model as well, so the two parts cannot pass
            // by being wrong in the same way.
            if (scrollC >= 0) {
                const QRect cell = onGrid(&g, g.columnViewportPosition(scrollC), y, g.columnWidth(scrollC), h);
                const QColor shown = Shown(shot, cell), want = expected(scrollC, r + 1);
                if (!SameColour(shown, want))
                    out.push_back(QStringLiteral("%1, scrolling column %2: %3, its row's colour %4")
                                      .arg(label).arg(scrollC).arg(Name(shown), Name(want)).toStdString());
            }
        }
    }
    // columns: the first frozen row at the x of each whole scrolling column
    if (fr > 0) {
        // The last column is a scrolling one if there are any, so this is the view of the frozen
        // rows above the scrolling part, not the corner.
        QTableView* top = g.ViewForCell(m.GridColumnCount(), 1);
        const int frozenLeftW = fc > 0 ? g.ViewForCell(fc, m.GridRowCount())->width() : 0;
        for (int c = fc + 1; c <= m.GridColumnCount(); ++c) {
            if (g.isColumnHidden(c) || g.columnWidth(c) <= 8) continue;
            const int x = g.columnViewportPosition(c), w = g.columnWidth(c);
            // The row sampled here is row 1, but an active row anywhere among the frozen rows
            // leaves all the columns out.
            if (x < frozenLeftW || x + w > vp.width() || (activeRow >= 1 && activeRow <= fr)) continue;
            const int xo = top->viewport()->mapFromGlobal(port->mapToGlobal(QPoint(x, 0))).x();
            // The x comes from the scrolling view and the y from the frozen one, the reverse of
            // the row check above, so a sideways lag shows as a neighbouring column's colour.
            const QRect cell = onGrid(top, xo, top->rowViewportPosition(0), w, top->rowHeight(0));
            const QColor shown = Shown(shot, cell), want = expected(c, 1);
            if (!SameColour(shown, want))
                out.push_back(QStringLiteral("column %1, frozen row 1: %2, its column's colour %3")
                                  .arg(c).arg(Name(shown), Name(want)).toStdString());
        }
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines) s += "\n  " + l;
    return s;
}

// --- a bare grid ----------------------------------------------------------------------------

// Neighbouring cells never share a colour, across rows or columns.
constexpr pw::VbColor kPalette[] = {0x8080FF, 0x80FF80, 0xFF8080, 0x80FFFF, 0xFF80FF, 0xFFFF80, 0xC0C0C0};
// One row down moves the index by 1 and one column across by 3, and neither is a multiple of 7, so
// neighbours differ: cell (1,1) takes index 4, (1,2) index 5 and (2,1) index 0. The colours come
// round again after seven rows or seven columns.
pw::VbColor CellColour(int col, int row) { return kPalette[(row + 3 * col) % 7]; }

// The name goes into the test's name, with underscores for its spaces, and into the screenshot
// names, with dashes.
struct Layout {
    const char* name;
    int frozenCols, frozenRows;
};
const Layout kLayouts[] = {{"frozen columns", 3, 0}, {"frozen rows", 0, 2}, {"frozen columns and rows", 1, 2}};

class FrozenPanes : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override
    {
        // A skip here also keeps the test body from running, so the body may rely on a grid that
        // exists and is exposed.
        if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
        grid = std::make_unique<pw::Grid>();
        pw::Grid& g = *grid;
        g.GridStyleSettings(pw::GridStyleGridLines | pw::GridStyleColumnHeads | pw::GridStyleFrame);
        // The columns must be there before the first AddRow, which colours as many as the grid has
        // and writes its sort key into column 14.
        g.GridColumnCount(14);
        g.GridColumnWidth(-1, 7);
        g.GridFrozenColumns(GetParam().frozenCols);
        g.GridFrozenRows(GetParam().frozenRows);
        for (int r = 1; r <= 40; ++r) AddRow();
        g.resize(520, 300);
        g.move(40, 40);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        SettleScreen();
    }
    void TearDown() override { grid.reset(); }

    // A row at the end, coloured as its place says, with a sort key that
    // reverses the order; the cursor follows it, as a pick's row does.
    void AddRow()
    {
        pw::Grid& g = *grid;
        const int r = g.GridRowCount() + 1;
        g.GridRowCount(r);
        // Column 0, the row heads, is coloured too. GridCellBackColor works on the selected cell,
        // so the selection has to come first each time.
        for (int c = 0; c <= g.GridColumnCount(); ++c) {
            g.GridSelectCell(c, r);
            g.GridCellBackColor(CellColour(c, r));
        }
        // Row 1 gets 999 and row 40 gets 960. The steps never go beyond 70 rows, so the keys keep
        // three digits and sort alike as text and as numbers.
        g.GridSetText(14, r, 1000 - r);
    }
    void Wheel(QWidget* w, int notches)
    {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        // Qt counts 120 for a notch, and a negative value scrolls down, so positive notches go
        // down: 2 sends -240, and -3 sends 360, which scrolls up.
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
    void Key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier, int times = 1)
    {
        for (int i = 0; i < times; ++i) QTest::keyClick(grid.get(), k, mods);
    }
    // A click on the scroll bar's groove past its handle (a page on), or a
    // drag of its handle by `by` pixels.
    static QRect Part(QScrollBar* sb, QStyle::SubControl part)
    {
        // The style works out the parts from the range, value and page step. initFrom fills in
        // only what any widget has, such as its rectangle and state, so the scroll bar's own
        // values are copied by hand.
        QStyleOptionSlider opt;
        opt.initFrom(sb);
        opt.orientation = sb->orientation();
        opt.minimum = sb->minimum();
        opt.maximum = sb->maximum();
        opt.sliderPosition = opt.sliderValue = sb->value();
        opt.pageStep = sb->pageStep();
        opt.singleStep = sb->singleStep();
        return sb->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, sb);
    }
    void PageOn(QScrollBar* sb)
    {
        const QRect page = Part(sb, QStyle::SC_ScrollBarAddPage);
        // With the handle at the end of the range there is no groove after it to click; the grid
        // is then checked as it stands.
        if (page.isEmpty()) return;
        QTest::mouseClick(sb, Qt::LeftButton, {}, page.center());
    }
    void Drag(QScrollBar* sb, int by)
    {
        const QRect handle = Part(sb, QStyle::SC_ScrollBarSlider);
        const QPoint from = handle.center();
        // `by` runs along the bar: down or right when positive, back when negative.
        const QPoint to = sb->orientation() == Qt::Vertical ? from + QPoint(0, by) : from + QPoint(by, 0);
        QMouseEvent press(QEvent::MouseButtonPress, from, sb->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(sb, &press);
        for (int i = 1; i <= 4; ++i) {
            // Multiplying before dividing keeps the steps even, and the fourth lands exactly on
            // `to`: 37 pixels give offsets of 9, 19, 28 and 37. The release therefore comes where
            // the last move ended.
            const QPoint p = from + (to - from) * i / 4;
            QMouseEvent move(QEvent::MouseMove, p, sb->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(sb, &move);
        }
        // The left button caused this event but is no longer held, so the last set of buttons is
        // empty; in the moves it is the other way round.
        QMouseEvent release(QEvent::MouseButtonRelease, to, sb->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(sb, &release);
    }

    std::unique_ptr<pw::Grid> grid;
};

TEST_P(FrozenPanes, StayInLineWithTheScrollingPart)
{
    pw::Grid& g = *grid;
    // When the grid itself draws cell (1,1) there is no frozen view, and the wheel step meant for
    // it goes to the scrolling part instead.
    QWidget* frozenPart = g.ViewForCell(1, 1) != &g ? g.ViewForCell(1, 1)->viewport() : nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps share one grid and each starts from where the one before left it, so their order
    // matters: the scroll position and the rows carry over. The row count goes from 40 to 70, then
    // 67, 62 and at last 68.
    const std::vector<Step> steps = {
        {"rows appended one by one, the cursor on each new row",
         [&] {
             for (int i = 0; i < 30; ++i) {
                 AddRow();
                 g.GridSetActiveCell(1, g.GridRowCount());
                 // Handling events after every row lets the grid scroll and paint in between, so a
                 // shift that builds up row by row can show.
                 QApplication::processEvents();
             }
         }},
        {"rows deleted at the top while scrolled to the end",
         [&] {
             for (int i = 0; i < 3; ++i) {
                 // Row 4 lies below the frozen rows in every layout, so the rows that move up are
                 // scrolling ones.
                 g.GridDeleteRow(4, 1);
                 g.GridRowCount(g.GridRowCount() - 1);
                 QApplication::processEvents();
             }
         }},
        {"the last rows dropped while scrolled to the end",
         [&] {
             // The range of the scroll bar shrinks while the view stands near its end, so the
             // position has to move back with it.
             g.GridRowCount(g.GridRowCount() - 5);
             QApplication::processEvents();
         }},
        {"sorted", [&] { g.GridSortRows(14, 1); }},
        {"the wheel over the scrolling part", [&] { Wheel(g.viewport(), -3); }},
        {"the wheel over the frozen part", [&] { Wheel(frozenPart ? frozenPart : g.viewport(), 2); }},
        {"arrow keys down", [&] { Key(Qt::Key_Down, Qt::NoModifier, 14); }},
        {"Page Down", [&] { Key(Qt::Key_PageDown); }},
        {"Ctrl+End", [&] { Key(Qt::Key_End, Qt::ControlModifier); }},
        {"Ctrl+Home", [&] { Key(Qt::Key_Home, Qt::ControlModifier); }},
        {"End (the last column)", [&] { Key(Qt::Key_End); }},
        {"a click on the vertical scroll bar", [&] { PageOn(g.verticalScrollBar()); }},
        {"the vertical scroll bar's handle dragged", [&] { Drag(g.verticalScrollBar(), 37); }},
        {"a click on the horizontal scroll bar", [&] { PageOn(g.horizontalScrollBar()); }},
        {"the horizontal scroll bar's handle dragged back", [&] { Drag(g.horizontalScrollBar(), -23); }},
        {"rows appended while scrolled to the middle",
         [&] {
             for (int i = 0; i < 6; ++i) AddRow();
             QApplication::processEvents();
         }},
    };
    int n = 0;
    for (const Step& s : steps) {
        s.act();
        // The picture is taken from the screen, so painting has to be finished before Misaligned
        // reads it.
        SettleScreen();
        const auto faults =
            Misaligned(g, QStringLiteral("frozen-%1-%2").arg(QString::fromLatin1(GetParam().name).replace(' ', '-')).arg(++n));
        // An expectation and not an assertion: a fault after one step is reported and the later
        // steps still run.
        EXPECT_TRUE(faults.empty()) << GetParam().name << ", after " << s.what << ":" << Joined(faults);
    }
}

INSTANTIATE_TEST_SUITE_P(Grid, FrozenPanes, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "frozen rows" becomes "frozen_rows".
                             std::string s = info.param.name;
                             for (char& ch : s)
                                 if (ch == ' ') ch = '_';
                             return s;
                         });

// --- row heights dragged by the user ---------------------------------------------------------

// The height of the band of `colour` that runs down from y at x.
int BandHeight(const QImage& shot, int x, int y, QColor colour)
{
    // Stays 0 when the very first pixel has another colour, and stops at the lower edge of the
    // picture if the band reaches it.
    int h = 0;
    while (y + h < shot.height() && SameColour(shot.pixelColor(x, y + h), colour)) ++h;
    return h;
}

// `button` is the one that caused the event and `held` those down once it has happened: a drag's
// move has no button but the left one held, a release the reverse.
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, {});
    QApplication::sendEvent(w, &e);
}

struct RowHeads {
    const char* name;
    double column0Width;  // 0: the row heads are hidden
    int frozenCols;
};

class RowResize : public ::testing::TestWithParam<RowHeads> {};

// Hovers over the lower edge of row 3, drags it down by 20 pixels, then compares the result in the
// views' heights, in the model and on the screen. Where the row heads are hidden, the same gesture
// must change nothing.
TEST_P(RowResize, DraggingARowHeadsLowerEdgeMakesTheRowTallerInEveryPart)
{
    if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
    const RowHeads& p = GetParam();
    pw::Grid g;
    g.GridStyleSettings(pw::GridStyleGridLines | pw::GridStyleColumnHeads | pw::GridStyleFrame);
    g.GridColumnCount(8);
    g.GridRowCount(30);
    g.GridColumnWidth(-1, 7);
    // Set after the width given for column -1, so that column 0 keeps the width of its case.
    g.GridColumnWidth(0, p.column0Width);
    g.GridFrozenColumns(p.frozenCols);
    for (int r = 1; r <= 30; ++r) {
        g.GridSetText(0, r, QStringLiteral("%1").arg(r));
        for (int c = 0; c <= 8; ++c) {
            g.GridSelectCell(c, r);
            g.GridCellBackColor(CellColour(c, r));
        }
    }
    g.resize(520, 300);
    g.move(40, 40);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    SettleScreen();
    const bool allowed = p.column0Width > 0;
    // Without row heads the gesture is made in column 1. Row 3 is the model's number; the views
    // know it as row 2.
    const int row = 3, headCol = allowed ? 0 : 1;
    // The cell may be drawn by the frozen view or by the grid itself, and the mouse events must go
    // to the viewport of whichever it is.
    QTableView* v = g.ViewForCell(headCol, row);
    QWidget* port = v->viewport();
    const int before = g.rowHeight(row - 1);
    // The middle of the column across, and the last line of pixels of the row: without the - 1 the
    // point would already be in the row below.
    const QPoint edge(v->columnViewportPosition(headCol) + v->columnWidth(headCol) / 2,
                      v->rowViewportPosition(row - 1) + v->rowHeight(row - 1) - 1);
    SendMouse(port, QEvent::MouseMove, edge, Qt::NoButton, Qt::NoButton);
    // Read after a move with no button held, before the press, so it is the hovering that must
    // change the pointer.
    EXPECT_EQ(port->cursor().shape(), allowed ? Qt::SplitVCursor : Qt::ArrowCursor);
    SendMouse(port, QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
    // Moves of 5, 10, 15 and 20 pixels, all counted from the first point; the release comes at 20,
    // which is what the row must have gained.
    for (int dy = 5; dy <= 20; dy += 5)
        SendMouse(port, QEvent::MouseMove, edge + QPoint(0, dy), Qt::NoButton, Qt::LeftButton);
    SendMouse(port, QEvent::MouseButtonRelease, edge + QPoint(0, 20), Qt::LeftButton, Qt::NoButton);
    SettleScreen();

    const int after = allowed ? before + 20 : before;
    EXPECT_EQ(g.rowHeight(row - 1), after);
    // The view that took the drag is asked as well as the grid: with frozen columns it is another
    // view with a row height of its own, and the two must agree.
    EXPECT_EQ(v->rowHeight(row - 1), after);
    // The model's height for the row becomes positive only through the drag, so this tells whether
    // the new height was stored and not merely shown.
    EXPECT_EQ(g.model().GridRowHeight(row) > 0, allowed);
    // on the screen: the row's colour runs that high in the frozen part and
    // in the scrolling part, and the rows below stay in line
    const QImage shot = GrabWidget(&g);
    KeepScreenshot(shot, QStringLiteral("row-resize-%1").arg(QString::fromLatin1(p.name).replace(' ', '-')));
    // Starts 4 pixels into the column and 1 below the row's top. That top is the scrolling view's
    // for both views, so a frozen part out of line gives a band of the wrong height.
    auto band = [&](QTableView* view, int col) {
        const QPoint top = view->viewport()->mapTo(&g, QPoint(view->columnViewportPosition(col) + 4,
                                                              g.rowViewportPosition(row - 1) + 1));
        return BandHeight(shot, top.x(), top.y(), pw::ColorFromVb(CellColour(col, row)));
    };
    // The count starts at the row's second pixel, hence the - 1, and a grid line may take the last
    // one: a row 37 high gives 36 or 35.
    EXPECT_NEAR(band(&g, 6), after - 1, 1) << "scrolling part";
    // Column 2 belongs to the frozen part only when at least two columns are frozen.
    if (p.frozenCols > 1) {
        EXPECT_NEAR(band(g.ViewForCell(2, row), 2), after - 1, 1) << "frozen part";
    }
    // The rows below have moved down by the same 20 pixels in both parts, which the height of one
    // row alone would not prove.
    const auto faults = Misaligned(g, QStringLiteral("row-resize-aligned"));
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

INSTANTIATE_TEST_SUITE_P(Grid, RowResize,
                         ::testing::Values(RowHeads{"row heads and frozen columns", 5, 2},
                                           RowHeads{"row heads alone", 5, 0},
                                           RowHeads{"no row heads", 0, 2}),
                         [](const auto& info) {
                             std::string s = info.param.name;
                             for (char& ch : s)
                                 if (ch == ' ') ch = '_';
                             return s;
                         });

// --- the Draft Summary during a draft ------------------------------------------------------------

struct DraftScreen {
    int width, height;
    // Must be in rising order: the last entry is also the number of picks made, and an entry that
    // is passed by would hold up the ones after it.
    std::vector<int> checkedAfter;  // picks after which the summary is read
};

// WithParamInterface adds GetParam to a fixture that has no parameter of its own.
class DraftSummaryOnScreen : public DraftRoom, public ::testing::WithParamInterface<DraftScreen> {};

TEST_P(DraftSummaryOnScreen, FrozenColumnsNameTheirOwnPickDuringADraftByDoubleClicks)
{
    if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
    ASSERT_TRUE(CopyDefaultData());
    StartFrame();
    frame->showNormal();
    frame->setGeometry(0, 0, GetParam().width, GetParam().height);
    SettleScreen();
    // Timers are fired by hand in this test, so it neither waits for them nor depends on the
    // machine's speed.
    ASSERT_TRUE(status->Timer1.Fire());
    SetupCancelled();  // values the players and fills the pool
    SettleScreen();
    pw::Grid* g = summary()->gridDraftSummary;
    pw::Grid* overall = pool()->gridPlayers[frmPlayers::kOverall];
    const int picks = GetParam().checkedAfter.back();
    size_t next = 0;
    for (int pick = 1; pick <= picks; ++pick) {
        pool()->tabPlayers->TabActive(frmPlayers::kOverall);
        QApplication::processEvents();
        ASSERT_GT(overall->GridRowCount(), 0);
        // the row in view that the pool highlights: the recommended player
        const int row = std::max(1, overall->GridActiveRow());
        QWidget* port = overall->ViewForCell(frmPlayers::kColPlayer, row)->viewport();
        const QPoint at = overall->CellRect(frmPlayers::kColPlayer, row).center();
        // A click outside the viewport would pick nobody, so a row that is out of view fails here,
        // with the number of the pick.
        ASSERT_TRUE(port->rect().contains(at)) << "pick " << pick;
        // A double-click by hand begins with a single click, so one is sent first.
        QTest::mouseClick(port, Qt::LeftButton, {}, at);
        QTest::mouseDClick(port, Qt::LeftButton, {}, at);
        // The summary is read only after this timer has fired, since the double-click alone is not
        // taken to have made the pick.
        ASSERT_TRUE(pool()->tmrDblClick->Fire()) << "pick " << pick;
        // Each pick adds exactly one row to the summary, which also shows that the double-click
        // picked one player and not two.
        ASSERT_EQ(g->GridRowCount(), pick);
        QApplication::processEvents();
        // No index past the end is read: with 24, 36 and 192, `next` reaches 3 only at pick 192,
        // and the loop ends there.
        if (pick != GetParam().checkedAfter[next]) continue;
        ++next;
        SettleScreen();
        const QString shot = QStringLiteral("draft-summary-%1x%2-pick-%3").arg(GetParam().width).arg(GetParam().height).arg(pick);
        KeepScreenshot(GrabScreen(), shot + "-screen");
        const auto faults = Misaligned(*g, shot);
        EXPECT_TRUE(faults.empty()) << GetParam().width << "x" << GetParam().height << ", after pick " << pick << ":"
                                    << Joined(faults);
        // the newest pick, the last row, is in view
        const QRect last = g->visualRect(g->model().index(g->GridRowCount() - 1, frmDraftSummary::kColSelectedBy));
        // visualRect counts from the top of the viewport, so a last row below the visible part has
        // its bottom beyond the viewport's height.
        EXPECT_LE(last.bottom(), g->viewport()->height()) << "after pick " << pick;
    }
}

INSTANTIATE_TEST_SUITE_P(Draft, DraftSummaryOnScreen,
                         ::testing::Values(DraftScreen{1280, 800, {24, 36, 192}}, DraftScreen{1920, 1080, {36, 192}}),
                         [](const auto& info) {
                             // Gives names such as 1280x800, so the sizes in the list must differ
                             // for the names to be unique.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
