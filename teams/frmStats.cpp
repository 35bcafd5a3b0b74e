/*
 * Lays out a grid of team figures and refills it by recounting from the rosters and the pick
 * order. InitGridStats sets rows, formats and widths and then runs RecountStats, which needs that
 * layout because TeamRows takes the team count from the grid's rows and not from Setup. Roster
 * sums are cached in tallies_ and counted again for a team when its roster's revision differs from
 * the cached one, or for all teams when the position table's names change. GetStats reads the grid
 * back, so it returns the figures of the last recount, while GetNextPick walks the pick order
 * itself.
 */
#include "teams/frmStats.h"

#include <algorithm>
#include <array>
#include <vector>
#include <QMdiSubWindow>
#include <QResizeEvent>

#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "base/Numbers.h"
#include "core/PickLabels.h"
#include "draft/PickSlots.h"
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
    // Clears the pointer only while it still names this window, so that destroying an older one
    // leaves a newer one registered.
    if (g_instance == this) g_instance = nullptr;
}

frmStats* frmStats::instance() { return g_instance; }

pw::GridModel& frmStats::Stats() { return gridStats->model(); }

int frmStats::TeamRows() const
{
    // The last row is TOTALS: a grid of 13 rows has 12 team rows. The floor at 0 covers a grid
    // without any rows.
    return std::max(0, gridStats->model().GridRowCount() - 1);
}

// --- views -------------------------------------------------------------------------

void frmStats::DefaultView()
{
    // With an area of 12000 by 9000 twips the height is 3000 - 500 = 2500, the width 6000 - 500 =
    // 5500 and the top 9000 - 5000 - 500 = 3500. The window then ends at 6000, 400 twips above the
    // 6400 where frmTeams::DefaultView puts its own top.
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
    // Worked out from the width really applied, so the right edge keeps its margin of 100 even
    // when the computed width was rejected.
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
    g.GridColumnWidth(7, 3);   // PK
    g.GridColumnWidth(11, 4);  // DEF
    ShowPositionColumns();     // TE, DL, DB, LB
    g.GridColumnWidth(kColAmtPaid, 8);
    g.GridColumnWidth(kColAmtLeft, 8);

    // The format calls act on the current selection, so each GridSelect call must stand directly
    // before the formats meant for it.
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
        g.GridSetText(kColTeamName, r, last ? QStringLiteral("TOTALS:") : TeamName(r - 1));
        g.GridSelectBlock(0, r, kColumnCount, r);
        g.GridCellBold(last);
    }
    // Has to follow the row count set above, from which TeamRows finds the teams to fill.
    RecountStats();

    // Comes after the money columns were given width 8, which it sets back to 0 when auction
    // support is off.
    ShowAuctionSupport();
    g.GridRedraw(true);
}

void frmStats::ShowPositionColumns()
{
    pw::GridModel& g = Stats();
    // Hidden columns are still counted and written, so showing them later needs a width and no
    // recount.
    g.GridColumnWidth(6, Setup.CombineTEWR ? 0 : 3);                             // TE
    for (int c = 8; c <= 10; ++c) g.GridColumnWidth(c, Setup.ShowIDP ? 3 : 0);  // DL, DB, LB
}

void frmStats::UpdateTeamNames()
{
    pw::GridModel& g = Stats();
    // The smaller of the two counts guards the TOTALS caption: with Setup at 12 teams and the grid
    // still laid out for 10, rows 1..10 are renamed and row 11 is left alone.
    const int teams = std::min<int>(Setup.NumTeams, TeamRows());
    for (int r = 1; r <= teams; ++r) g.GridSetText(kColTeamName, r, TeamName(r - 1));
}

// --- the figures -------------------------------------------------------------------

namespace {

// A cell is written only when its value changes, so that a pick repaints
// only the figures it moved.
void SetNumber(pw::GridModel& g, int col, int row, double value)
{
    // A cell that holds no number is written even if it would read as an equal value, so a cell
    // not yet filled gets its 0.
    if (g.CellHasNumber(col, row) && g.GridGetNumber(col, row) == value) return;
    g.GridSetText(col, row, value);
}

void SetText(pw::GridModel& g, int col, int row, const QString& text)
{
    if (g.GridGetText(col, row) == text && !g.CellHasNumber(col, row)) return;
    g.GridSetText(col, row, text);
}

}  // namespace

void frmStats::RecountStats() { RecountStats(frmMain::TakenSlots()); }

void frmStats::RecountStats(const frmMain::TakenSlots& taken)
{
    pw::GridModel& g = Stats();
    const int teams = TeamRows();
    const int totals = teams + 1;

    // Every team's first free slot, in one walk of the pick order.
    std::vector<QString> next(size_t(teams) + 1);
    {
        const int rounds = std::min<int>(Setup.NumRounds, mdlGlobals::SetupData::kMaxRounds);
        const int picks = std::min<int>(Setup.NumTeams, mdlGlobals::SetupData::kMaxTeams);
        // Counts the teams still without a pick, so the walk stops as soon as the last one is
        // served; a team with no free slot makes it run to the end.
        int open = teams;
        for (int r = 1; r <= rounds && open > 0; ++r) {
            for (int p = 1; p <= picks && open > 0; ++p) {
                const int owner = Setup.PickOrder[r - 1][p - 1];
                // An entry of next that is still empty marks a team not yet served, so its first
                // free slot is the one kept. If team 3 owns slots (1, 3) and (2, 8) and the first
                // is taken, it gets (2, 8).
                if (owner < 1 || owner > teams || !next[size_t(owner)].isEmpty() || taken.Taken(r, p)) continue;
                next[size_t(owner)] = mdlGlobals::FormatPickLabel(r, p);
                --open;
            }
        }
    }

    // A roster's players fall in the groups of the position table: a change
    // of the groups counts every roster afresh.
    bool sameGroups = true;
    for (size_t i = 0; i < talliedGroups_.size(); ++i) {
        if (talliedGroups_[i] == mdlGlobals::PosTable[i].Name) continue;
        talliedGroups_[i] = mdlGlobals::PosTable[i].Name;
        sameGroups = false;
    }
    // resize alone would keep the old tallies; clearing first makes each entry start empty.
    if (!sameGroups) tallies_.clear();
    tallies_.resize(size_t(std::max(teams, 0)) + 1);

    frmTeams* rosters = frmTeams::instance();
    std::array<double, 9> allCounts{};
    double allPaid = 0, allLeft = 0;
    for (int t = 1; t <= teams; ++t) {
        RosterTally& tally = tallies_[size_t(t)];
        if (rosters && rosters->gridTeams(t - 1)) {
            const pw::GridModel& roster = rosters->Roster(t - 1);
            // An unchanged revision means the stored counts still hold, and the roster's rows are
            // not read.
            if (const uint64_t revision = roster.ContentRevision(); tally.revision != revision) {
                tally = RosterTally{revision, {}, 0};
                for (int r = 1; r <= roster.GridRowCount(); ++r) {
                    const QString pos = roster.GridGetText(frmTeams::kColPos, r);
                    // A row without a position gets 9, which the range test leaves out of the
                    // counts, while its money is still added to paid.
                    const int i = pos.isEmpty() ? 9 : mdlGlobals::Pos2Index(pos);
                    if (i >= 0 && i <= 8) ++tally.counts[size_t(i)];
                    tally.paid += roster.GridGetNumber(frmTeams::kColAmtPaid, r);
                }
            }
        } else {
            // No roster to read: the tally is emptied, so the row shows no players, nothing paid
            // and the whole budget left.
            tally = RosterTally{};
        }
        const std::array<double, 9>& counts = tally.counts;
        const double paid = tally.paid;
        // A budget of 200 with 57.5 paid leaves 142.5; paying more than the budget makes it
        // negative.
        const double left = Budget(t - 1) - paid;
        SetText(g, kColPick, t, next[size_t(t)]);
        for (int i = 0; i < 9; ++i) {
            SetNumber(g, kColFirstCount + i, t, counts[size_t(i)]);
            allCounts[size_t(i)] += counts[size_t(i)];
        }
        SetNumber(g, kColAmtPaid, t, paid);
        SetNumber(g, kColAmtLeft, t, left);
        allPaid += paid;
        allLeft += left;
    }
    SetText(g, kColPick, totals, QString());
    for (int i = 0; i < 9; ++i) SetNumber(g, kColFirstCount + i, totals, allCounts[size_t(i)]);
    SetNumber(g, kColAmtPaid, totals, allPaid);
    SetNumber(g, kColAmtLeft, totals, allLeft);
}

void frmStats::GetStats(int TeamIndex, std::array<int16_t, 9>& stats) const
{
    stats.fill(0);
    // An index equal to TeamRows() would reach the TOTALS row, so it is refused and the zeros
    // stand.
    if (TeamIndex < 0 || TeamIndex >= TeamRows()) return;
    const pw::GridModel& g = gridStats->model();
    for (int i = 0; i < 9; ++i)
        stats[i] = pw::ClampInt16(pw::LeadingNumber(g.GridGetText(kColFirstCount + i, TeamIndex + 1)));
}

// --- next picks --------------------------------------------------------------------

QString frmStats::GetNextPick(int TeamNumber, const QString& CurRound, const QString& CurPick) const
{
    int r0 = pw::ClampInt16(pw::LeadingNumber(CurRound));
    int p0 = pw::ClampInt16(pw::LeadingNumber(CurPick));
    if (r0 <= 0) r0 = 1;
    if (p0 <= 0) p0 = 1;
    const int rounds = std::min<int>(Setup.NumRounds, mdlGlobals::SetupData::kMaxRounds);
    const int teams = std::min<int>(Setup.NumTeams, mdlGlobals::SetupData::kMaxTeams);
    const frmMain::TakenSlots taken;
    for (int r = r0; r <= rounds; ++r) {
        // The given pick limits only the first round: from (3, 5) in a league of 10 the walk tries
        // picks 5..10 of round 3, then round 4 from pick 1. A start beyond the last pick skips
        // that round.
        for (int p = (r == r0 ? p0 : 1); p <= teams; ++p) {
            if (Setup.PickOrder[r - 1][p - 1] != TeamNumber) continue;
            // A slot already used by a pick or held by a keeper is not the
            // team's next pick; the walk goes on to its next slot.
            if (taken.Taken(r, p)) continue;
            return mdlGlobals::FormatPickLabel(r, p);
        }
    }
    return QString();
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
    // Rows count from 1 and team indexes from 0; ShowTeam also drops an index without a tab.
    if (frmTeams* teamsWindow = frmTeams::instance()) teamsWindow->ShowTeam(row - 1);
}
