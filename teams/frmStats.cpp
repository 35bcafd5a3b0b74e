#include "teams/frmStats.h"

#include <algorithm>
#include <QMdiSubWindow>
#include <QResizeEvent>

#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "base/Numbers.h"
#include "core/PickLabels.h"
#include "draft/frmDraftSummary.h"
#include "teams/frmKeeperList.h"
#include "teams/frmTeams.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"

using mdlGlobals::Setup;

namespace {

frmStats* g_instance = nullptr;

// Headings and widths (characters) of columns 1..13; the widths of "TE", the
// three individual defensive columns and the money columns depend on the
// league's options and are set apart.
const char* const kHeadings[frmStats::kColumnCount + 1] = {
    "", "Pick", "Team Name", "QB", "RB", "WR", "TE", "PK", "DL", "DB", "LB", "DEF", "Amt Paid", "Amt Left"};
const char* const kCountColors[9] = {"QB", "RB", "WR", "TE", "PK", "DL", "DB", "LB", "DEF"};

double Budget(int teamIndex)
{
    if (teamIndex < 0 || teamIndex >= mdlGlobals::SetupData::kMaxTeams) return 0;
    return Setup.TeamCaps[teamIndex];
}

QString TeamName(int teamIndex)
{
    if (teamIndex < 0 || teamIndex >= mdlGlobals::SetupData::kMaxTeams) return QString();
    return Setup.TeamNames[teamIndex];
}

}  // namespace

frmStats::frmStats(QWidget* parent)
    : pw::ChildWindow(QStringLiteral("Team Stats"), &mdlGlobals::SetupData::TeamStats, parent)
{
    setObjectName(QStringLiteral("frmStats"));
    gridStats = new pw::Grid(this);
    gridStats->setObjectName(QStringLiteral("gridStats"));
    connect(gridStats, &pw::Grid::GridClick, this, &frmStats::gridStats_Click);
    resize(560, 300);
    g_instance = this;
}

frmStats::~frmStats()
{
    if (g_instance == this) g_instance = nullptr;
}

frmStats* frmStats::instance() { return g_instance; }

pw::GridModel& frmStats::Stats() { return gridStats->model(); }

int frmStats::TeamRows() const
{
    return std::max(0, gridStats->model().GridRowCount() - 1);
}

// --- views -------------------------------------------------------------------------

void frmStats::DefaultView()
{
    const float H = float(AreaHeightTwips());
    const float W = float(AreaWidthTwips());
    const int height = int(pw::RoundHalfEven(H / 3.0f - 500.0f));
    const int width = int(pw::RoundHalfEven(W / 2.0f - 500.0f));
    const int top = int(H) - 2 * height - 500;
    int newHeight = HeightTwips(), newWidth = WidthTwips(), newTop = TopTwips();
    if (height > 0) newHeight = height;
    if (width > 0) newWidth = width;
    if (top > 0) newTop = top;
    int newLeft = LeftTwips();
    const int left = int(W) - newWidth - 100;
    if (left > 0) newLeft = left;
    MoveTwips(newLeft, newTop, newWidth, newHeight);
    ShowChild();
}


void frmStats::resizeEvent(QResizeEvent* event)
{
    pw::ChildWindow::resizeEvent(event);
    gridStats->setGeometry(0, 0, width(), height());
}

// --- layout ------------------------------------------------------------------------

void frmStats::ShowAuctionSupport()
{
    pw::GridModel& g = Stats();
    const double w = Setup.AuctionSupport ? 8 : 0;
    g.GridColumnWidth(kColAmtPaid, w);
    g.GridColumnWidth(kColAmtLeft, w);
}

void frmStats::InitGridStats()
{
    pw::GridModel& g = Stats();
    const int teams = std::clamp<int>(Setup.NumTeams, 0, mdlGlobals::SetupData::kMaxTeams);
    const int totals = teams + 1;

    g.GridRedraw(false);
    g.GridStyleSettings(pw::GridStyleDisplay);
    g.GridSelectionMode(3);
    g.GridColumnCount(kColumnCount);
    g.GridFrozenColumns(2);
    g.GridHideColumn(0, true);
    g.GridRowCount(0);  // every row starts afresh, formats included
    g.GridRowCount(totals);

    for (int c = 1; c <= kColumnCount; ++c) g.GridSetText(c, 0, QString::fromLatin1(kHeadings[c]));
    for (int i = 0; i < 9; ++i)
        mdlGrid::ColorGridCol(g, QString::fromLatin1(kCountColors[i]), int16_t(kColFirstCount + i));

    g.GridColumnWidth(kColPick, 5);
    g.GridColumnWidth(kColTeamName, 15);
    g.GridColumnWidth(3, 3);   // QB
    g.GridColumnWidth(4, 3);   // RB
    g.GridColumnWidth(5, 4);   // WR (with the tight ends when they are combined)
    g.GridColumnWidth(6, Setup.CombineTEWR ? 0 : 3);  // TE
    g.GridColumnWidth(7, 3);   // PK
    for (int c = 8; c <= 10; ++c) g.GridColumnWidth(c, Setup.ShowIDP ? 3 : 0);  // DL, DB, LB
    g.GridColumnWidth(11, 4);  // DEF
    g.GridColumnWidth(kColAmtPaid, 8);
    g.GridColumnWidth(kColAmtLeft, 8);

    g.GridSelectCell(kColPick, -1);
    g.GridCellAlign(2);
    g.GridSelectBlock(kColFirstCount, -1, kColLastCount, -1);
    g.GridCellKind(pw::CellKind::Integer);
    g.GridCellAlign(2);
    g.GridSelectBlock(kColAmtPaid, -1, kColAmtLeft, -1);
    g.GridCellKind(pw::CellKind::Float);
    g.GridCellDecimals(2);
    g.GridCellAlign(1);

    for (int r = 1; r <= totals; ++r) {
        const bool last = (r == totals);
        g.GridSetText(kColPick, r, QString());
        g.GridSetText(kColTeamName, r, last ? QStringLiteral("TOTALS:") : TeamName(r - 1));
        g.GridSelectBlock(0, r, kColumnCount, r);
        g.GridCellBold(last);
        for (int c = kColFirstCount; c <= kColLastCount; ++c) g.GridSetText(c, r, 0.0);
    }

    double budgets = 0;
    for (int t = 1; t <= teams; ++t) {
        g.GridSetText(kColPick, t, GetNextPick(t, QStringLiteral("0"), QStringLiteral("0")));
        g.GridSetText(kColAmtPaid, t, 0.0);
        g.GridSetText(kColAmtLeft, t, Budget(t - 1));
        budgets += Budget(t - 1);
    }
    g.GridSetText(kColAmtPaid, totals, 0.0);
    g.GridSetText(kColAmtLeft, totals, budgets);

    ShowAuctionSupport();
    g.GridRedraw(true);
}

void frmStats::UpdateTeamNames()
{
    pw::GridModel& g = Stats();
    const int teams = std::min<int>(Setup.NumTeams, TeamRows());
    for (int r = 1; r <= teams; ++r) g.GridSetText(kColTeamName, r, TeamName(r - 1));
}

// --- counters ----------------------------------------------------------------------

void frmStats::ChangeStats(int TeamIndex, const QString& PosRank, const QString& CurRound,
                           const QString& CurPick, double AmtPaid, int step)
{
    // A team outside the league (an out-of-range pick-order entry, a stale
    // index) has no row: nothing is counted.
    if (TeamIndex < 0 || TeamIndex >= TeamRows()) return;
    pw::GridModel& g = Stats();
    const int row = TeamIndex + 1;
    const int totals = TeamRows() + 1;

    const int i = mdlGlobals::Pos2Index(PosRank);
    if (i >= 0 && i <= 8) {
        const int col = kColFirstCount + i;
        for (int r : {row, totals}) {
            double n = pw::LeadingNumber(g.GridGetText(col, r)) + step;
            if (n < 0) n = 0;
            g.GridSetText(col, r, n);
        }
    }

    g.GridSetText(kColPick, row, GetNextPick(TeamIndex + 1, CurRound, CurPick));

    const double paid = pw::LeadingNumber(g.GridGetText(kColAmtPaid, row)) + step * AmtPaid;
    g.GridSetText(kColAmtPaid, row, paid);
    g.GridSetText(kColAmtLeft, row, Budget(TeamIndex) - paid);
    SumMoney();
}

void frmStats::IncrementStats(int TeamIndex, const QString& PosRank, const QString& CurRound,
                              const QString& CurPick, double AmtPaid)
{
    ChangeStats(TeamIndex, PosRank, CurRound, CurPick, AmtPaid, +1);
}

void frmStats::DecrementStats(int TeamIndex, const QString& PosRank, const QString& CurRound,
                              const QString& CurPick, double AmtPaid)
{
    ChangeStats(TeamIndex, PosRank, CurRound, CurPick, AmtPaid, -1);
}

void frmStats::SumMoney()
{
    pw::GridModel& g = Stats();
    const int teams = TeamRows();
    double paid = 0, left = 0;
    for (int r = 1; r <= teams; ++r) {
        paid += pw::LeadingNumber(g.GridGetText(kColAmtPaid, r));
        left += pw::LeadingNumber(g.GridGetText(kColAmtLeft, r));
    }
    g.GridSetText(kColAmtPaid, teams + 1, paid);
    g.GridSetText(kColAmtLeft, teams + 1, left);
}

void frmStats::GetStats(int TeamIndex, std::array<int16_t, 9>& stats) const
{
    stats.fill(0);
    if (TeamIndex < 0 || TeamIndex >= TeamRows()) return;
    const pw::GridModel& g = gridStats->model();
    for (int i = 0; i < 9; ++i)
        stats[i] = pw::ClampInt16(pw::LeadingNumber(g.GridGetText(kColFirstCount + i, TeamIndex + 1)));
}

void frmStats::UpdateStats()
{
    pw::GridModel& g = Stats();
    const int teams = TeamRows();
    for (int t = 1; t <= teams; ++t)
        g.GridSetText(kColAmtLeft, t, Budget(t - 1) - pw::LeadingNumber(g.GridGetText(kColAmtPaid, t)));
    SumMoney();
}

// --- next picks --------------------------------------------------------------------

bool frmStats::SlotTaken(int Round, int Pick)
{
    if (frmDraftSummary* ds = frmDraftSummary::instance())
        if (ds->CheckDraftSummary(Round, Pick) != 0) return true;
    if (frmKeeperList* kl = frmKeeperList::instance())
        if (kl->CheckKeeperList(Round, Pick) != 0) return true;
    return false;
}

QString frmStats::GetNextPick(int TeamNumber, const QString& CurRound, const QString& CurPick) const
{
    int r0 = pw::ClampInt16(pw::LeadingNumber(CurRound));
    int p0 = pw::ClampInt16(pw::LeadingNumber(CurPick));
    if (r0 <= 0) r0 = 1;
    if (p0 <= 0) p0 = 1;
    const int rounds = std::min<int>(Setup.NumRounds, mdlGlobals::SetupData::kMaxRounds);
    const int teams = std::min<int>(Setup.NumTeams, mdlGlobals::SetupData::kMaxTeams);
    for (int r = r0; r <= rounds; ++r) {
        for (int p = (r == r0 ? p0 : 1); p <= teams; ++p) {
            if (Setup.PickOrder[r - 1][p - 1] != TeamNumber) continue;
            // A slot already used by a pick or held by a keeper is not the
            // team's next pick; the walk goes on to its next slot.
            if (SlotTaken(r, p)) continue;
            return mdlGlobals::FormatPickLabel(r, p);
        }
    }
    return QString();
}

void frmStats::ResetNextPicks()
{
    pw::GridModel& g = Stats();
    const int teams = std::min<int>(Setup.NumTeams, TeamRows());
    for (int t = 1; t <= teams; ++t) {
        g.GridSetText(kColPick, t, GetNextPick(t, QStringLiteral("0"), QStringLiteral("0")));
        g.GridSetText(kColAmtPaid, t, 0.0);
        g.GridSetText(kColAmtLeft, t, Budget(t - 1));
    }
}

void frmStats::RefreshNextPicks()
{
    pw::GridModel& g = Stats();
    const int teams = std::min<int>(Setup.NumTeams, TeamRows());
    for (int t = 1; t <= teams; ++t)
        g.GridSetText(kColPick, t, GetNextPick(t, QStringLiteral("0"), QStringLiteral("0")));
}

void frmStats::SelectTeamRow(int TeamNumber)
{
    if (TeamNumber < 1 || TeamNumber > TeamRows()) return;
    Stats().GridSetActiveCell(kColPick, TeamNumber);
}

// --- events ------------------------------------------------------------------------

void frmStats::gridStats_Click(int col, int row)
{
    // A team row shows that team in Team Data; the heading row and the
    // "TOTALS:" row show nothing.
    const int teams = std::min<int>(Setup.NumTeams, TeamRows());
    if (row < 1 || row > teams) return;
    if (frmTeams* teamsWindow = frmTeams::instance()) teamsWindow->ShowTeam(row - 1);
}
