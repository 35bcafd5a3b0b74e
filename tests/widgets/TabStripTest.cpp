// The tab strip driven as a user drives it: clicks on tabs, Ctrl+Tab, and
// the handlers of the switch events.
#include <functional>
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "widgets/TabStrip.h"

namespace {

// The fixture builds a shown strip of five captioned tabs, each with a label attached as its page,
// and the tests drive it with Qt mouse and key events or with direct calls. User input goes
// through the strip's signals, TabClick, then TabBeforeSwitch, which may cancel, then TabSwitch,
// whereas TabActive called from code changes the page silently. Showing reads the outcome from the
// visibility of the pages, so the active index and the visible page are checked separately. The
// two suites after the fixture need no shown window: they compare grabbed images of a changed
// strip with those of a fresh one.
class TabStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The size and the tab count come first because the client area read below depends on
        // both.
        strip.resize(600, 400);
        strip.TabCount(5);
        for (int i = 0; i < 5; ++i) {
            // TabPropertyIndex picks the tab that TabCaption and TabHidden then read or write. The
            // choice stays in force until the next call, so it has to be set before each tab's
            // properties.
            strip.TabPropertyIndex(i);
            strip.TabCaption(QStringLiteral("Page %1").arg(i));
        }
        for (int i = 0; i < 5; ++i) {
            pages[i] = new QLabel(QStringLiteral("page %1").arg(i));
            // Each page is placed and sized to exactly the client area; that is what later makes
            // it follow the area when rows or the strip's size change.
            const QRect a = strip.TabClientArea();
            strip.TabAttachControl(pages[i], i, a.left(), a.top());
            strip.TabSizeControl(pages[i], a.width(), a.height());
        }
        strip.show();
        // Page visibility depends on the strip being shown, since Qt reports a child of a hidden
        // parent as not visible. A failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    }

    // Sends a mouse click to the centre of the tab's rectangle, so hit testing is exercised along
    // with switching. A hidden tab has an empty rectangle and fails the assertion, but that only
    // leaves this helper; the calling test goes on.
    void Click(int tab)
    {
        const QRect r = strip.TabRect(tab);
        ASSERT_FALSE(r.isEmpty()) << "tab " << tab << " is not drawn";
        QTest::mouseClick(&strip, Qt::LeftButton, {}, r.center());
    }

    // Which pages are showing.
    QList<int> Showing() const
    {
        // The result is in ascending page order and can be empty, as when the active tab has no
        // page.
        QList<int> out;
        for (int i = 0; i < 5; ++i)
            if (pages[i]->isVisible()) out << i;
        return out;
    }

    pw::TabStrip strip;
    // There are five pages however many tabs a test asks for; tabs from index 5 on have none.
    QLabel* pages[5] = {};
};

TEST_F(TabStripTest, ClickSwitchesWithEventsInOrderAndShowsOnlyThatPage)
{
    QStringList log;
    // Each handler logs the active tab at the moment it is called, which pins down when the change
    // happens: still 0 in TabClick and TabBeforeSwitch, already 3 in TabSwitch.
    QObject::connect(&strip, &pw::TabStrip::TabClick, [&](int, int tab) {
        log << QStringLiteral("click %1 active %2").arg(tab).arg(strip.TabActive());
    });
    QObject::connect(&strip, &pw::TabStrip::TabBeforeSwitch, [&](int tab, bool&) {
        log << QStringLiteral("before %1 active %2").arg(tab).arg(strip.TabActive());
    });
    QObject::connect(&strip, &pw::TabStrip::TabSwitch, [&](int& tab) {
        log << QStringLiteral("switch %1 active %2").arg(tab).arg(strip.TabActive());
    });

    EXPECT_EQ(Showing(), QList<int>{0});
    Click(3);
    EXPECT_EQ(log, QStringList({"click 3 active 0", "before 3 active 0", "switch 3 active 3"}));
    EXPECT_EQ(strip.TabActive(), 3);
    EXPECT_EQ(Showing(), QList<int>{3});

    // A click on the tab already shown is a click, not a switch.
    log.clear();
    Click(3);
    EXPECT_EQ(log, QStringList({"click 3 active 3"}));
}

TEST_F(TabStripTest, BeforeSwitchVetoKeepsThePage)
{
    int switches = 0;
    // The flag is passed by reference and written on every call, so it is true for tab 2 and false
    // for tab 4.
    QObject::connect(&strip, &pw::TabStrip::TabBeforeSwitch, [&](int tab, bool& cancel) {
        cancel = (tab == 2);  // page 2 may not be entered
    });
    QObject::connect(&strip, &pw::TabStrip::TabSwitch, [&](int&) { ++switches; });

    Click(2);
    EXPECT_EQ(strip.TabActive(), 0);
    EXPECT_EQ(Showing(), QList<int>{0});
    EXPECT_EQ(switches, 0);

    // A veto holds for one attempt only; the next click on another tab goes through.
    Click(4);
    EXPECT_EQ(strip.TabActive(), 4);
    EXPECT_EQ(switches, 1);
}

TEST_F(TabStripTest, SwitchHandlerPutsThePageBackWithoutFurtherEvents)
{
    // The way a window brings back a page whose check failed on leaving it.
    bool invalid = false;
    int invalidTab = -1;
    int before = 0, after = 0;
    // The click on 1 leaves tab 0, so invalid stays false. The click on 3 leaves tab 1, so invalid
    // becomes true and invalidTab 1, and the TabSwitch handler goes back there.
    QObject::connect(&strip, &pw::TabStrip::TabBeforeSwitch, [&](int, bool&) {
        ++before;
        invalid = strip.TabActive() == 1;
        invalidTab = strip.TabActive();
    });
    QObject::connect(&strip, &pw::TabStrip::TabSwitch, [&](int&) {
        ++after;
        // The flag is still true during this call, so if TabActive raised TabSwitch the handler
        // would enter itself again without end.
        if (invalid) strip.TabActive(invalidTab);
    });

    Click(1);
    ASSERT_EQ(strip.TabActive(), 1);
    Click(3);
    EXPECT_EQ(strip.TabActive(), 1);
    EXPECT_EQ(Showing(), QList<int>{1});
    // Two user switches, each one before and one after event; the put-back
    // and puts from code raise none.
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    strip.TabActive(4);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(Showing(), QList<int>{4});
}

TEST_F(TabStripTest, ClickHandlerThatSwitchesItselfSkipsTheSwitchEvents)
{
    int before = 0;
    QObject::connect(&strip, &pw::TabStrip::TabBeforeSwitch, [&](int, bool&) { ++before; });
    // When this handler returns, the clicked tab is already the active one, so the strip has
    // nothing left to switch and the before event does not come.
    QObject::connect(&strip, &pw::TabStrip::TabClick, [&](int, int tab) {
        if (tab != strip.TabActive()) strip.TabActive(tab);
    });
    Click(2);
    EXPECT_EQ(strip.TabActive(), 2);
    EXPECT_EQ(Showing(), QList<int>{2});
    EXPECT_EQ(before, 0);
}

TEST_F(TabStripTest, HiddenTabsAreSkippedByLayoutClicksAndKeys)
{
    // Tabs 1 and 2 are hidden, which leaves 0, 3 and 4 to be laid out and stepped through.
    strip.TabPropertyIndex(1);
    strip.TabHidden(true);
    strip.TabPropertyIndex(2);
    strip.TabHidden(true);
    EXPECT_TRUE(strip.TabHidden());
    EXPECT_TRUE(strip.TabRect(1).isEmpty());
    // The point lies just beyond the right edge of tab 0 and slightly down; it hits tab 3 because
    // hidden tabs take up no width.
    EXPECT_EQ(strip.TabAt(strip.TabRect(0).topRight() + QPoint(2, 2)), 3)
        << "the next shown tab follows tab 0 directly";

    QList<int> switched;
    QObject::connect(&strip, &pw::TabStrip::TabSwitch, [&](int& tab) { switched << tab; });
    // Each key goes to the page showing at that moment, as it would with the focus there. The
    // steps are 0 to 3 past the hidden tabs, 3 to 4, and 4 round to 0; unlike calls from code,
    // keys raise TabSwitch.
    QTest::keyClick(pages[0], Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(pages[3], Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(pages[4], Qt::Key_Tab, Qt::ControlModifier);  // wraps to 0
    // Qt reports Shift+Tab as Key_Backtab, so the backward step is sent in that form; from 0 it
    // wraps to 4.
    QTest::keyClick(pages[0], Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(switched, QList<int>({3, 4, 0, 4}));

    // A click where a hidden tab would stand hits the tab drawn there.
    Click(3);
    EXPECT_EQ(strip.TabActive(), 3);
}

TEST_F(TabStripTest, HidingTheActiveTabShowsTheNextShownOneWithoutEvents)
{
    int events = 0;
    QObject::connect(&strip, &pw::TabStrip::TabBeforeSwitch, [&](int, bool&) { ++events; });
    QObject::connect(&strip, &pw::TabStrip::TabSwitch, [&](int&) { ++events; });
    // Tab 2 is made active from code, which raises nothing, so events still stands at 0 when the
    // hiding starts.
    strip.TabActive(2);
    strip.TabPropertyIndex(2);
    strip.TabHidden(true);
    EXPECT_EQ(strip.TabActive(), 3);
    EXPECT_EQ(Showing(), QList<int>{3});
    // Tab 4 goes first, while it is not active, so that hiding 3 leaves no shown tab after it. The
    // search then runs backwards past the hidden 2 to 1.
    strip.TabPropertyIndex(4);
    strip.TabHidden(true);
    strip.TabPropertyIndex(3);
    strip.TabHidden(true);
    EXPECT_EQ(strip.TabActive(), 1) << "none after it is shown: the one before";
    EXPECT_EQ(Showing(), QList<int>{1});
    EXPECT_EQ(events, 0);
}

TEST_F(TabStripTest, RowsFollowTabsPerRowAndAttachedPagesFollowTheClientArea)
{
    // With 32 tabs at eight to a row there are four rows, and each tab is 600 / 8 = 75 pixels
    // wide.
    strip.TabCount(32);
    strip.TabsPerRow(8);
    EXPECT_EQ(strip.TabRowCount(), 4);
    // Equal widths, eight in each row, tab 8 starts the second row.
    EXPECT_EQ(strip.TabRect(8).left(), 0);
    EXPECT_GT(strip.TabRect(8).top(), strip.TabRect(7).top());
    // QRect::right is left + width - 1, so the last tab of a full row ends at width - 1.
    EXPECT_EQ(strip.TabRect(7).right(), strip.width() - 1);
    EXPECT_EQ(strip.TabRect(0).width(), 600 / 8);
    // This copy is compared again after the number of rows has fallen, when the client area must
    // start higher.
    const QRect fourRows = strip.TabClientArea();
    EXPECT_GE(fourRows.top(), strip.TabRect(31).bottom());
    EXPECT_EQ(pages[0]->geometry(), fourRows) << "a page sized to the client area keeps filling it";

    // A part-filled row counts as a row: 32 tabs at five to a row need seven, 10 tabs need two.
    strip.TabsPerRow(5);
    EXPECT_EQ(strip.TabRowCount(), 7);
    strip.TabCount(10);
    EXPECT_EQ(strip.TabRowCount(), 2);
    EXPECT_EQ(pages[0]->geometry(), strip.TabClientArea());
    EXPECT_LT(strip.TabClientArea().top(), fourRows.top());

    // Resizing the strip resizes the pages that fill it.
    strip.resize(500, 300);
    EXPECT_EQ(pages[0]->geometry(), strip.TabClientArea());

    // A click on a tab of the second row.
    Click(7);
    // With five tabs to a row, tab 7 is the third one in the second row.
    EXPECT_EQ(strip.TabActive(), 7);
}

TEST_F(TabStripTest, FittedRowsHoldAsManyTabsAsTheWidthTakes)
{
    // A value of 1 does not mean one tab to a row: the strip then fits as many as the width takes,
    // which is why 32 tabs must need fewer than 32 rows.
    strip.TabsPerRow(1);
    strip.TabCount(32);
    for (int i = 0; i < 32; ++i) {
        strip.TabPropertyIndex(i);
        strip.TabCaption(QStringLiteral("Team %1").arg(i + 1));
    }
    EXPECT_GT(strip.TabRowCount(), 1);
    EXPECT_LT(strip.TabRowCount(), 32);
    for (int i = 0; i < 32; ++i) {
        const QRect r = strip.TabRect(i);
        EXPECT_GE(r.left(), 0);
        EXPECT_LE(r.right(), strip.width() - 1);
        // Every tab has to be at least as wide as a two-digit caption, so none of these short
        // names needs cutting.
        EXPECT_GE(r.width(), strip.fontMetrics().horizontalAdvance(QStringLiteral("Team 32")));
    }
    // Rows keep their order whichever tab is picked.
    const QRect before = strip.TabRect(0);
    // Tab 31 is the last one; picking it must not move its row, or tab 0 would be found elsewhere
    // afterwards.
    Click(31);
    EXPECT_EQ(strip.TabRect(0), before);
}

TEST_F(TabStripTest, FittedRowsTakeNoMoreThanTheirShareOfTheStrip)
{
    strip.TabsPerRow(1);
    strip.TabCount(32);
    for (int i = 0; i < 32; ++i) {
        strip.TabPropertyIndex(i);
        strip.TabCaption(QStringLiteral("The Magnificent Gridiron Warriors %1").arg(i + 1));
    }
    strip.resize(600, 240);
    // This is the row count with no share set; it is the reference for both ways of lifting the
    // limit below.
    const int unlimited = strip.TabRowCount();
    // The limit is 240 * 2 / 5 = 96 pixels. Unless the unlimited rows are taller than that, the
    // checks on the share would prove nothing, so the test stops here.
    ASSERT_GT(unlimited * strip.TabRect(0).height(), 240 * 2 / 5) << "the captions alone would take more";

    strip.TabRowsShare(0.4);
    // The tab height is read again after the share is set, so the row total is worked out from the
    // current layout.
    const int h = strip.TabRect(0).height();
    EXPECT_LE(strip.TabRowCount() * h, 240 * 2 / 5);
    EXPECT_GE(strip.TabRowCount(), 1);
    // The page must get at least 144 pixels less a slack of four, that is 140.
    EXPECT_GE(pages[0]->geometry().height(), 240 * 3 / 5 - 4) << "the page keeps the rest";
    for (int i = 0; i < 32; ++i) {
        const QRect r = strip.TabRect(i);
        // Fewer rows must not push tabs out of sight: each stays inside the strip, and the widths
        // may differ from tab 0 by one pixel at most.
        EXPECT_TRUE(strip.rect().contains(r)) << "tab " << i;
        EXPECT_NEAR(r.width(), strip.TabRect(0).width(), 1) << "tab " << i;
    }
    // The cut caption is offered whole; a click on a tab of the last row switches.
    Click(31);
    EXPECT_EQ(strip.TabActive(), 31);

    // A taller strip gives the tabs their room again, row by row.
    strip.resize(600, 2000);
    // At 2000 pixels a share of 0.4 allows 800 pixels of rows, room enough for every row the
    // captions ask for.
    EXPECT_EQ(strip.TabRowCount(), unlimited);
    strip.resize(600, 240);
    // A share of 0 switches the limit off, so the low strip gets all its rows back.
    strip.TabRowsShare(0);
    EXPECT_EQ(strip.TabRowCount(), unlimited);
}

TEST_F(TabStripTest, ShrinkingTheCountDetachesPagesAndGrowingGivesEmptyTabs)
{
    strip.TabActive(4);
    // The active tab 4 no longer exists, so the last one left, 2, becomes active. Pages 3 and 4
    // are detached and hidden but not destroyed, as they are still queried below.
    strip.TabCount(3);
    EXPECT_EQ(strip.TabActive(), 2);
    EXPECT_EQ(strip.TabOfControl(pages[4]), -1);
    EXPECT_FALSE(pages[4]->isVisible());
    EXPECT_FALSE(pages[3]->isVisible());
    EXPECT_EQ(Showing(), QList<int>{2});
    strip.TabCount(5);
    strip.TabPropertyIndex(4);
    // Tab 4 had the caption "Page 4" before the shrink; it returns blank and shown, with nothing
    // remembered.
    EXPECT_EQ(strip.TabCaption(), QString());
    EXPECT_FALSE(strip.TabHidden());
    strip.TabActive(4);
    EXPECT_TRUE(Showing().isEmpty()) << "the old page belongs to no tab until attached again";
}

TEST_F(TabStripTest, NestedStripShowsOnlyWithItsPage)
{
    auto* inner = new pw::TabStrip;
    const QRect a = strip.TabClientArea();
    // The inner strip gets its size before its client area is read, since the label inside is
    // placed from that.
    inner->setGeometry(a);
    strip.TabAttachControl(inner, 4, a.left(), a.top());
    strip.TabSizeControl(inner, a.width(), a.height());
    inner->TabCount(9);
    auto* grid = new QLabel(QStringLiteral("projection grid"));
    const QRect ia = inner->TabClientArea();
    inner->TabAttachControl(grid, 0, ia.left(), ia.top());

    // Tab 0 of the outer strip is active, so the page on tab 4 is hidden, and the label within it
    // too.
    EXPECT_FALSE(inner->isVisible());
    strip.TabActive(4);
    EXPECT_TRUE(inner->isVisible());
    EXPECT_TRUE(grid->isVisible());
    inner->TabActive(1);
    EXPECT_FALSE(grid->isVisible());

    // Ctrl+Tab goes to the innermost strip around the focus.
    inner->TabActive(0);
    // The inner strip moves from 0 to 1 and the outer one stays on 4; had the key been handled
    // there as well, 4 would have wrapped to 0.
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(inner->TabActive(), 1);
    EXPECT_EQ(strip.TabActive(), 4);
}

TEST_F(TabStripTest, AddressingOutsideTheStripIsIgnored)
{
    // Index 7 is beyond the five tabs: writes are dropped and reads give an empty caption and not
    // hidden, without falling back to the tab chosen before.
    strip.TabPropertyIndex(7);
    strip.TabCaption(QStringLiteral("nowhere"));
    strip.TabHidden(true);
    EXPECT_EQ(strip.TabCaption(), QString());
    EXPECT_FALSE(strip.TabHidden());
    strip.TabActive(9);
    strip.TabActive(-1);
    EXPECT_EQ(strip.TabActive(), 0);
    // With no tabs TabActive still returns 0, so that value alone does not show that a tab exists;
    // the pages are detached and hidden.
    strip.TabCount(0);
    EXPECT_EQ(strip.TabActive(), 0);
    EXPECT_EQ(strip.TabRowCount(), 0);
    EXPECT_TRUE(Showing().isEmpty());
}

}  // namespace

// A caption that does not fit its tab ends in an ellipsis; a strip whose
// captions, width or font changed afterwards draws its tabs as a strip made
// that way from the start.
TEST(TabStripCaptions, ACaptionIsFittedAgainWhenItsTextWidthOrFontChanges)
{
    // Sets up four tabs in one row, about 90 pixels each at a width of 360. It is run twice on the
    // changed strip, so the second run alters only what the case varies.
    auto make = [](pw::TabStrip& s, const QString& caption, int width) {
        s.TabsPerRow(4);
        s.TabCount(4);
        for (int i = 0; i < 4; ++i) {
            s.TabPropertyIndex(i);
            s.TabCaption(QStringLiteral("%1 %2").arg(caption).arg(i));
        }
        s.resize(width, 120);
    };
    const QString longName = QStringLiteral("A team name far too long for a quarter of the strip");
    const struct {
        const char* what;
        QString caption;
        int width;
        int fontSize;  // 0: the default font
    } cases[] = {
        {"a caption made short", QStringLiteral("Club"), 360, 0},
        {"a wider strip", longName, 1400, 0},
        {"a larger font", longName, 360, 14},
        {"a shorter caption still cut", longName.left(30), 360, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pw::TabStrip changed, fresh;
        make(changed, longName, 360);
        // This drawing has to come before the change; without it the changed strip would also be
        // drawn for the first time below, and nothing fitted earlier could show up as stale.
        changed.grab();  // drawn once with the long captions cut
        make(changed, c.caption, c.width);
        make(fresh, c.caption, c.width);
        // The font is set last and on both strips, so the changed one must refit captions whose
        // text and width have stayed the same.
        if (c.fontSize) {
            QFont f = changed.font();
            f.setPointSize(c.fontSize);
            changed.setFont(f);
            fresh.setFont(f);
        }
        // The images are compared pixel by pixel, so a caption cut at the wrong letter is enough
        // to fail.
        EXPECT_TRUE(changed.grab().toImage() == fresh.grab().toImage());
    }
}

// The strip keeps the tabs it has drawn: one drawn again after a change of
// colours, of the active tab or of its enabled state looks as a strip drawn
// fresh in that state.
TEST(TabStripLooks, ATabDrawnAgainAfterAChangeLooksAsAFreshOne)
{
    auto make = [](pw::TabStrip& s) {
        s.TabCount(4);
        for (int i = 0; i < 4; ++i) {
            s.TabPropertyIndex(i);
            s.TabCaption(QStringLiteral("Team %1").arg(i + 1));
        }
        s.resize(420, 160);
    };
    // The lambda in the table refers to this palette rather than copying it, so it must outlive
    // the loop.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 90));
    dark.setColor(QPalette::Button, QColor(20, 90, 40));
    dark.setColor(QPalette::WindowText, Qt::white);
    const struct {
        const char* what;
        // std::function lets lambdas with and without captures share one table.
        std::function<void(pw::TabStrip&)> change;
    } cases[] = {
        {"new colours", [&](pw::TabStrip& s) { s.setPalette(dark); }},
        {"another active tab", [](pw::TabStrip& s) { s.TabActive(2); }},
        {"disabled", [](pw::TabStrip& s) { s.setEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pw::TabStrip changed, fresh;
        make(changed);
        make(fresh);
        // The first grab makes the strip draw its tabs in the old state, so the second starts from
        // tabs already drawn.
        const QImage first = changed.grab().toImage();
        c.change(changed);
        c.change(fresh);
        const QImage again = changed.grab().toImage();
        // The change must be visible at all; otherwise the comparison with the fresh strip would
        // pass even if the old drawing were reused.
        EXPECT_FALSE(again == first);
        EXPECT_TRUE(again == fresh.grab().toImage());
    }
}
