// The typing of tests/ui/GridTypingTest.cpp on a real X server, where the
// keys, the focus and the editors go through the window system: every value
// typed with Tab, Shift+Tab, Enter and the arrow keys stands where it was
// typed, and the cursor is drawn on the cell it landed on.
#include "../ui/GridTyping.h"
#include "Screen.h"

using namespace pwtest;

namespace {

class GridTypingOnScreen : public GridTyping {
protected:
    void SetUp() override
    {
        if (!OnRealScreen()) GTEST_SKIP() << "needs the xcb platform (tests/run-on-x.sh)";
        GridTyping::SetUp();
    }
};

TEST_F(GridTypingOnScreen, TabAfterAnEditMovesOneCell) { TabAfterAnEditMovesOneCell(); }

TEST_F(GridTypingOnScreen, ArrowKeysEndAnEditBegunByTyping) { ArrowKeysEndAnEditBegunByTyping(); }

TEST_P(GridTypingOnScreen, EachValueStandsWhereItWasTyped)
{
    const TypingCase& c = GetParam();
    RunCase(c);
    if (c.place == TypingPlace::KeeperList || c.place == TypingPlace::DraftStatus || HasFailure()) return;
    // The cursor's frame (black, two pixels) is drawn round the cell it
    // landed on, and round no other cell of the row.
    pw::Grid* g = setup->PageGrid(setup->tabSetup->TabActive());
    ASSERT_NE(g, nullptr);
    SettleScreen();
    const QImage shot = GrabWidget(g);
    KeepScreenshot(shot, QStringLiteral("typing-%1").arg(QString::fromStdString(c.name)));
    auto framed = [&](int col, int row) {
        QTableView* v = g->ViewForCell(col, row);
        const QRect r(v->viewport()->mapTo(g, g->CellRect(col, row).topLeft()), g->CellRect(col, row).size());
        const QRect edge(r.left() + 1, r.top() + r.height() / 2 - 1, 2, 3);  // on the frame's left side
        return SameColour(DominantColour(shot, edge), Qt::black, 40);
    };
    const Cell landing = c.steps.back().landing;
    EXPECT_TRUE(framed(landing.first, landing.second));
    for (const TypingStep& step : c.steps)
        if (step.landing != landing) EXPECT_FALSE(framed(step.landing.first, step.landing.second))
            << "(" << step.landing.first << ", " << step.landing.second << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryEditableGrid, GridTypingOnScreen, ::testing::ValuesIn(TypingCases()),
                         [](const testing::TestParamInfo<TypingCase>& info) { return info.param.name; });

}  // namespace
