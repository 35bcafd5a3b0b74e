// The draft room in a frame of 1280x800, every window in its default view,
// as a commissioner with a laptop sees it: the pick just made is the Draft
// Summary's active row and in sight, pos-ranks of three digits are shown
// whole, a name too long for its cell ends in an ellipsis (the whole name as
// its tool tip), and Team Data's tabs leave most of the window to the roster
// under whole column headings.
#include "DraftRoomOnScreen.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>

#include "Screen.h"
#include "core/PickLabels.h"

using namespace pwtest;

namespace {

using C = frmPlayers::Column;

// Team names longer than the cells they stand in.
QString LongTeamName(int t)
{
    static const char* names[] = {
        "The Ballhawks of Lake Tahoe County", "Commissioner's Revenge Squad", "Washington Commanders Fan Club",
        "The Magnificent Gridiron Warriors",  "Malcolm Zimmerman's Dynasty",   "Sunday Funday Touchdown Makers",
    };
    return QStringLiteral("%1 %2").arg(QLatin1String(names[t % 6])).arg(t + 1);
}

class SmallScreen : public DraftRoomOnScreen {
protected:
    // A league of `teams` x `rounds` with long team names, the pool filled,
    // in a frame of 1280x800 with every window in its default view.
    void StartLeague(int teams, int rounds)
    {
        ASSERT_TRUE(CopyDefaultData());
        SetupData s = mdlGlobals::DefaultSetup();
        s.NumTeams = teams;
        s.NumRounds = rounds;
        for (int t = 0; t < teams; ++t) s.TeamNames[size_t(t)] = LongTeamName(t);
        mdlGlobals::SnakeOrder(s, teams);
        ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
        StartUp();
        if (frmSplash* splash = frmSplash::instance()) splash->close();
        frame->showNormal();
        frame->setGeometry(0, 0, 1280, 800);
        SettleScreen(150);
        frame->mnuWindow[0]->trigger();  // Window > Default View
        SetupCancelled();
        ASSERT_GT(Overall().GridRowCount(), 300);
        SettleScreen(150);
    }

    pw::GridModel& Overall() { return pool()->Pool(frmPlayers::kOverall); }
    pw::GridModel& S() { return summary()->Summary(); }

    static void ClickCell(pw::Grid* g, int col, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        g->model().FlushChanges();
        g->ScrollToActiveCell();
        QTest::mouseClick(g->ViewForCell(col, row)->viewport(), b, {}, g->CellRect(col, row).center());
    }
    // The row of the Overall tab selected by a click, scrolled to first.
    void SelectInOverall(int row)
    {
        pool()->tabPlayers->TabActive(frmPlayers::kOverall);
        pw::Grid* g = pool()->gridPlayers[frmPlayers::kOverall];
        g->model().GridSetActiveCell(C::kColPlayer, row);
        SettleScreen(20);
        ClickCell(g, C::kColPlayer, row);
    }
    // "&Move Player" on Draft Status; the label of the pick it makes.
    QString MovePlayer()
    {
        const QString label =
            mdlGlobals::FormatPickLabel(mdlGlobals::CurRound.toInt(), mdlGlobals::CurPick.toInt());
        QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
        SettleScreen(30);
        return label;
    }
    // The Keeper List panel filled in and "&Add Player" clicked.
    void Keep(int team, int round, int pick)
    {
        keepers()->cboMoveTo->setCurrentIndex(team);
        for (auto [box, text] : {std::pair{keepers()->txtRound, QString::number(round)},
                                 std::pair{keepers()->txtPick, QString::number(pick)}}) {
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
    }

    // The part of a cell of `g` the X server shows, in a picture of the
    // viewport that shows the cell, after the cell's window was brought up.
    struct Shot {
        QImage image;
        QRect cell;
    };
    Shot CellShot(pw::ChildWindow* w, pw::Grid* g, int col, int row, const QString& name)
    {
        w->ShowChild();
        frame->mdiArea()->setActiveSubWindow(w->subWindow());
        g->model().GridSetActiveCell(col, row);
        g->model().FlushChanges();
        g->ScrollToActiveCell();
        // Away from the cell: the active row is drawn highlighted.
        g->model().GridSetActiveCell(col, 0);
        SettleScreen(120);
        const QWidget* port = g->ViewForCell(col, row)->viewport();
        Shot s{GrabWidget(port), g->CellRect(col, row)};
        KeepScreenshot(s.image, name);
        return s;
    }
    // The cell shows its whole text: what the grid draws there, and as wide
    // as the text is in the grid's font, clear of the cell's right edge.
    ::testing::AssertionResult ShowsWhole(pw::ChildWindow* w, pw::Grid* g, int col, int row)
    {
        const QString text = g->GridGetText(col, row);
        const Shot s = CellShot(w, g, col, row, QStringLiteral("whole-%1-%2").arg(w->objectName(), text));
        if (g->ShownText(col, row) != text)
            return ::testing::AssertionFailure() << "drawn as " << g->ShownText(col, row).toStdString();
        const QRect ink = Ink(s.image, s.cell.adjusted(1, 1, -1, -1));
        const int wide = QFontMetrics(g->model().GridFont()).boundingRect(text).width();
        if (ink.isEmpty() || std::abs(ink.width() - wide) > 2 || ink.right() > s.cell.right() - 2)
            return ::testing::AssertionFailure() << text.toStdString() << ": ink " << ink.left() << "-" << ink.right()
                                                 << " (" << ink.width() << " of " << wide << " px) in a cell "
                                                 << s.cell.left() << "-" << s.cell.right();
        return ::testing::AssertionSuccess();
    }
    // The cell shows its text cut short and ended in an ellipsis, and offers
    // the whole text as its tool tip. `reserve`: pixels at the cell's right
    // that the text leaves to a mark (a combo box's arrow).
    ::testing::AssertionResult ShowsCutWithToolTip(pw::ChildWindow* w, pw::Grid* g, int col, int row, int reserve = 0)
    {
        const QString text = g->GridGetText(col, row);
        const Shot s = CellShot(w, g, col, row, QStringLiteral("cut-%1-%2").arg(w->objectName()).arg(row));
        const QString shown = g->ShownText(col, row);
        if (!shown.endsWith(QChar(0x2026)) || !text.startsWith(shown.chopped(1)))
            return ::testing::AssertionFailure() << text.toStdString() << " drawn as " << shown.toStdString();
        const QRect area = s.cell.adjusted(1, 1, -1 - reserve, -1);
        if (auto ends = EndsInAnEllipsis(s.image, area); !ends) return ends << " (" << text.toStdString() << ")";
        QWidget* port = g->ViewForCell(col, row)->viewport();
        const QString tip = ToolTipOf(port, s.cell.center());
        if (tip != text)
            return ::testing::AssertionFailure() << "tool tip " << tip.toStdString() << " for " << text.toStdString();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SmallScreen, ThePickJustMadeIsTheActiveSummaryRowAndInSightAfterKeepersAndAReturn)
{
    StartLeague(12, 18);
    // Keepers in the last round, 18.01 to 18.12, for the teams the pick
    // order gives those slots.
    frame->mnuView[5]->trigger();
    for (int p = 1; p <= 12; ++p) {
        SelectInOverall(1 + p);
        Keep(mdlGlobals::Setup.PickOrder[17][size_t(p - 1)] - 1, 18, p);
    }
    ASSERT_EQ(S().GridRowCount(), 12);
    keepers()->HideChild();
    frame->mnuView[4]->trigger();

    pw::Grid* g = summary()->gridDraftSummary;
    const auto expectShown = [&](const QString& label, const char* when) {
        SettleScreen(60);
        const int active = S().GridActiveRow();
        ASSERT_GE(active, 1) << when;
        EXPECT_EQ(S().GridGetText(frmDraftSummary::kColPick, active), label) << when << ": the active row";
        // Its whole row in the scrolled part of the grid, where the X
        // server shows it in the highlight.
        const QRect row = g->CellRect(frmDraftSummary::kColSelectedBy, active);
        const QRect port = g->viewport()->rect();
        EXPECT_TRUE(port.contains(row)) << when << ": " << label.toStdString() << " at " << row.top() << "-"
                                        << row.bottom() << " of 0-" << port.bottom();
        const QImage shot = GrabWidget(g->viewport());
        const QColor own = pw::ColorFromVb(S().Format(frmDraftSummary::kColSelectedBy, active).backColor);
        const QColor seen = DominantColour(shot, row.adjusted(2, 2, -2, -2));
        EXPECT_FALSE(SameColour(seen, own, 8)) << when << ": the row is not drawn highlighted";
    };
    for (int k = 0; k < 20; ++k) {
        SelectInOverall(1);
        const QString label = MovePlayer();
        expectShown(label, "after a pick");
    }
    KeepScreenshot(GrabScreen(), "small-screen-summary-after-picks");

    // 02.05 given back to the pool from Team Data, then drafted again.
    const int team = mdlGlobals::Setup.PickOrder[1][4] - 1;
    teams()->ShowTeam(team);
    SettleScreen(30);
    pw::GridModel& roster = teams()->Roster(team);
    int row = 0;
    for (int r = 1; r <= roster.GridRowCount(); ++r)
        if (roster.GridGetText(frmTeams::kColPick, r) == QStringLiteral("02.05")) row = r;
    ASSERT_GT(row, 0);
    ClickCell(teams()->RosterView(), frmTeams::kColPlayer, row, Qt::RightButton);
    frame->mnuMove[33]->trigger();
    frame->mnuMoveTo->hide();
    ASSERT_EQ(mdlGlobals::CurRound, QStringLiteral("2"));
    ASSERT_EQ(mdlGlobals::CurPick, QStringLiteral("5"));
    SelectInOverall(3);
    EXPECT_EQ(MovePlayer(), QStringLiteral("02.05"));
    expectShown(QStringLiteral("02.05"), "after the returned slot was drafted again");
    KeepScreenshot(GrabScreen(), "small-screen-summary-after-redraft");
}

TEST_F(SmallScreen, PosRanksOfThreeDigitsAreShownWholeInEveryPosColumn)
{
    StartLeague(32, 40);
    // The 130th receiver drafted, the 118th left in the pool; and a
    // defence added by hand (DEF999).
    auto overallRowOf = [&](const QString& posRank) {
        for (int r = 1; r <= Overall().GridRowCount(); ++r)
            if (Overall().GridGetText(C::kColPos, r) == posRank) return r;
        return 0;
    };
    const int wr130 = overallRowOf(QStringLiteral("WR130"));
    ASSERT_GT(wr130, 0) << "the default data has 130 receivers";
    ASSERT_GT(overallRowOf(QStringLiteral("WR118")), 0);
    SelectInOverall(wr130);
    const QString player = Overall().GridGetText(C::kColPlayer, wr130);
    MovePlayer();
    const int wr118 = overallRowOf(QStringLiteral("WR118"));

    int summaryRow = 0;
    for (int r = 1; r <= S().GridRowCount(); ++r)
        if (S().GridGetText(frmDraftSummary::kColPlayer, r) == player) summaryRow = r;
    ASSERT_GT(summaryRow, 0);
    ASSERT_EQ(S().GridGetText(frmDraftSummary::kColPos, summaryRow), QStringLiteral("WR130"));
    EXPECT_TRUE(ShowsWhole(summary(), summary()->gridDraftSummary, frmDraftSummary::kColPos, summaryRow));

    teams()->ShowTeam(0);
    SettleScreen(30);
    ASSERT_EQ(teams()->Roster(0).GridGetText(frmTeams::kColPos, 1), QStringLiteral("WR130"));
    EXPECT_TRUE(ShowsWhole(teams(), teams()->RosterView(), frmTeams::kColPos, 1));

    pool()->tabPlayers->TabActive(frmPlayers::kOverall);
    EXPECT_TRUE(ShowsWhole(pool(), pool()->gridPlayers[frmPlayers::kOverall], C::kColPos, wr118));

    // The widest code a league can make: a defence added by hand.
    S().GridSetText(frmDraftSummary::kColPos, summaryRow, QStringLiteral("DEF999"));
    EXPECT_TRUE(ShowsWhole(summary(), summary()->gridDraftSummary, frmDraftSummary::kColPos, summaryRow));
}

TEST_F(SmallScreen, NamesTooLongForTheirCellsEndInAnEllipsisWithTheWholeNameAsToolTip)
{
    StartLeague(12, 16);
    // The longest player name of the pool, and the longest defence name.
    auto longest = [&](int tab) {
        pw::GridModel& g = pool()->Pool(tab);
        int best = 1;
        for (int r = 1; r <= g.GridRowCount(); ++r)
            if (g.GridGetText(C::kColPlayer, r).size() > g.GridGetText(C::kColPlayer, best).size()) best = r;
        return best;
    };
    const int defence = 8;
    ASSERT_EQ(mdlGlobals::PosTable[defence].Name, QStringLiteral("DEF"));
    for (int tab : {frmPlayers::kOverall, defence}) {
        pool()->tabPlayers->TabActive(tab);
        const int r = longest(tab);
        EXPECT_TRUE(ShowsCutWithToolTip(pool(), pool()->gridPlayers[size_t(tab)], C::kColPlayer, r))
            << "Player Pool tab " << tab;
    }
    // A short name is shown whole and has no tool tip.
    pool()->tabPlayers->TabActive(frmPlayers::kOverall);
    pw::Grid* overall = pool()->gridPlayers[frmPlayers::kOverall];
    int shortRow = 1;
    while (Overall().GridGetText(C::kColPlayer, shortRow).size() > 10) ++shortRow;
    EXPECT_TRUE(ShowsWhole(pool(), overall, C::kColPlayer, shortRow));
    EXPECT_TRUE(ToolTipOf(overall->viewport(), overall->CellRect(C::kColPlayer, shortRow).center()).isEmpty());

    // The longest player drafted: his name and his team's on the Draft Summary.
    SelectInOverall(longest(frmPlayers::kOverall));
    MovePlayer();
    ASSERT_EQ(S().GridRowCount(), 1);
    pw::Grid* ds = summary()->gridDraftSummary;
    EXPECT_TRUE(ShowsCutWithToolTip(summary(), ds, frmDraftSummary::kColPlayer, 1)) << "Draft Summary Player";
    EXPECT_TRUE(ShowsCutWithToolTip(summary(), ds, frmDraftSummary::kColSelectedBy, 1)) << "Selected By";

    // Team Stats' team names.
    EXPECT_TRUE(ShowsCutWithToolTip(stats(), stats()->gridStats, frmStats::kColTeamName, 1)) << "Team Stats";

    // Setup > Pick Order: the name ends before the combo box's arrow.
    bool checked = false;
    frmSetup::SetModalDriver([&](frmSetup& w) {
        w.tabSetup->TabActive(2);
        SettleScreen(150);
        pw::Grid* g = w.gridPickOrder;
        const int row = 3;  // round 1, pick 1
        ASSERT_EQ(g->GridGetText(5, row), LongTeamName(0));
        const QRect cell = g->CellRect(5, row);
        const int arrow = int(2 * std::min(cell.height() * 0.3, 6.0)) + 3;
        const QString shown = g->ShownText(5, row);
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        const QImage shot = GrabWidget(g->viewport());
        KeepScreenshot(shot, "small-screen-pick-order");
        EXPECT_TRUE(EndsInAnEllipsis(shot, cell.adjusted(1, 2, -1 - arrow, -2))) << "Pick Order";
        EXPECT_EQ(ToolTipOf(g->viewport(), cell.center()), LongTeamName(0));
        checked = true;
        w.cmdCancel->click();
    });
    frame->mnuSetup->trigger();
    frmSetup::SetModalDriver(nullptr);
    EXPECT_TRUE(checked);
}

class SmallScreenTeams : public SmallScreen, public ::testing::WithParamInterface<int> {};

TEST_P(SmallScreenTeams, TeamDataTabsLeaveMostOfTheWindowToTheRosterUnderWholeHeadings)
{
    const int teamCount = GetParam();
    StartLeague(teamCount, 16);
    mdlGlobals::Setup.AuctionSupport = true;
    teams()->ShowAuctionSupport();
    frame->mnuView[2]->trigger();
    SettleScreen(120);
    pw::TabStrip* tabs = teams()->TabTeams;
    const QRect page = tabs->TabClientArea();
    KeepScreenshot(GrabWidget(teams()), QStringLiteral("small-screen-team-data-%1").arg(teamCount));
    EXPECT_GE(page.height() * 2, teams()->height())
        << tabs->TabRowCount() << " rows of tabs leave " << page.height() << " of " << teams()->height() << " px";
    // Every team still has its tab in sight, its whole name as tool tip.
    const int last = teamCount - 1;
    const QRect lastTab = tabs->TabRect(last);
    EXPECT_TRUE(tabs->rect().contains(lastTab));
    EXPECT_EQ(ToolTipOf(tabs, lastTab.center()), LongTeamName(last));

    // Every shown heading whole: its ink as wide as the text, inside its
    // section (the frozen columns' headings lie over the grid's own, in
    // the same places while the grid is not scrolled sideways).
    pw::Grid* g = teams()->RosterView();
    QHeaderView* head = g->horizontalHeader();
    const QImage shot = GrabWidget(head);
    const QFontMetrics fm(g->model().GridFont());
    int seen = 0;
    for (int c = 1; c <= g->GridColumnCount(); ++c) {
        if (head->isSectionHidden(c) || head->sectionSize(c) == 0) continue;
        const QString heading = g->GridGetText(c, 0);
        const QRect section(head->sectionViewportPosition(c), 0, head->sectionSize(c), head->height());
        if (section.right() >= shot.width()) break;  // beyond the window's right edge
        const QRect ink = Ink(shot, section.adjusted(2, 3, -2, -3));
        EXPECT_GE(ink.width(), fm.boundingRect(heading).width() - 2) << heading.toStdString() << " cut";
        ++seen;
    }
    EXPECT_GE(seen, 9);
}

INSTANTIATE_TEST_SUITE_P(Teams, SmallScreenTeams, ::testing::Values(12, 32));

}  // namespace
