/*
 * Shows the picks in a grid whose cell text is also the data: finding a pick, counting picks and
 * telling keepers apart all read it back. Grid rows count from 1, so a search returns 0 for "not
 * found", while teams count from 0 and use -1 for "none". InitGridDraftSummary lays out the
 * columns and empties the list. Sorting moves rows, so row numbers and a PickIndex taken before it
 * no longer fit. A click turns its row into a team and hands that to the OnShowTeam callback.
 */
#include "draft/frmDraftSummary.h"

#include <algorithm>
#include <cmath>
#include <QVBoxLayout>

#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "base/Numbers.h"
#include "core/PickLabels.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"

using mdlGlobals::Setup;

namespace {

frmDraftSummary* g_instance = nullptr;

struct ColumnLayout {
    const char* heading;
    double width;  // characters
};
// The place in this table is the grid column number, so the order has to agree with the kCol
// constants.
const ColumnLayout kColumns[] = {
    {"Pick", 6},   {"Pos", 5},      {"Player", 15},    {"Team", 6},
    {"Selected By", 15}, {"Amt Paid", 7}, {"Team_Index", 0}, {"Status", 6},
};
constexpr int kColumnCount = 7;  // columns 1..7 besides the label column 0
constexpr double kAmtPaidWidth = 7;

}  // namespace

frmDraftSummary::frmDraftSummary(QWidget* parent)
    : pw::ChildWindow(QStringLiteral("Draft Summary"), &SetupData::DraftSummary, parent)
{
    g_instance = this;
    setObjectName(QStringLiteral("frmDraftSummary"));

    gridDraftSummary = new pw::Grid(this);
    gridDraftSummary->setObjectName(QStringLiteral("gridDraftSummary"));
    // The grid always fills the window.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gridDraftSummary);

    connect(gridDraftSummary, &pw::Grid::GridClick, this,
            [this](int col, int row) { gridDraftSummary_Click(col, row); });
}

frmDraftSummary::~frmDraftSummary()
{
    // The test matters if a second window was built before this one is destroyed: the pointer then
    // names the newer window and must stay.
    if (g_instance == this) g_instance = nullptr;
}

frmDraftSummary* frmDraftSummary::instance() { return g_instance; }

pw::GridModel& frmDraftSummary::Summary() { return gridDraftSummary->model(); }

// --- views ---------------------------------------------------------------------------

void frmDraftSummary::DefaultView()
{
    const double frameW = AreaWidthTwips();
    const double frameH = AreaHeightTwips();
    int height = int(pw::RoundHalfEven(frameH / 3 - 500));
    int width = int(pw::RoundHalfEven(frameW / 2 - 500));
    // For a frame 800 twips wide, width is 400 - 500 = -100 and left is 800 + 100 - 100 = 800; the
    // width then becomes 0.
    const int left = int(pw::RoundHalfEven(frameW - width - 100));  // from the width before it is clamped
    const int top = 100;
    height = std::max(height, 0);
    width = std::max(width, 0);
    MoveTwips(left, top, width, height);
    ShowChild();
}

void frmDraftSummary::SavedView()
{
    const FormInfo& f = Setup.DraftSummary;
    MoveTwips(f.Left, f.Top, std::max(f.Width, 0), std::max(f.Height, 0));
    if (f.Visible) ShowChild();
    else HideChild();
}


// --- the grid --------------------------------------------------------------------------

void frmDraftSummary::InitGridDraftSummary()
{
    pw::GridModel& m = Summary();
    m.GridRedraw(false);
    m.GridStyleSettings(pw::GridStyleDisplay);
    m.GridSelectionMode(3);
    m.GridColumnCount(kColumnCount);
    m.GridFrozenColumns(3);
    // Drops the rows of the previous draft, so this doubles as the reset of the list.
    m.GridRowCount(0);
    for (int c = 0; c <= kColumnCount; ++c) {
        m.GridSetText(c, 0, QString::fromLatin1(kColumns[c].heading));
        m.GridColumnWidth(c, kColumns[c].width);
    }
    // These two widths replace the ones the loop has just set, so they must come after it.
    m.GridColumnWidth(kColPos, mdlGrid::PosRankColumnChars(m, gridDraftSummary->viewport()));
    m.GridColumnWidth(kColAmtPaid, Setup.AuctionSupport ? kAmtPaidWidth : 0);
    m.GridSelectCell(kColPick, -1);
    m.GridCellKind(pw::CellKind::Static);
    m.GridCellAlign(2);
    m.GridSelectCell(kColAmtPaid, -1);
    m.GridCellKind(pw::CellKind::Number);
    m.GridCellDecimals(2);
    m.GridCellAlign(1);
    m.GridSelectCell(kColTeamIndex, -1);
    m.GridCellKind(pw::CellKind::Integer);
    m.GridCellAlign(2);
    m.GridSetActiveCell(1, 0);
    m.GridRedraw(true);
}

void frmDraftSummary::ShowAuctionSupport()
{
    // Changes the width and nothing else, so the picks listed stay, unlike with a new
    // InitGridDraftSummary.
    Summary().GridColumnWidth(kColAmtPaid, Setup.AuctionSupport ? kAmtPaidWidth : 0);
}

void frmDraftSummary::SortDraftSummary()
{
    // The pick just added (the active row) stays the active one, and so in view.
    mdlGrid::SortKeepingActiveRow(Summary(), kColPick);
}

// Returns the first row whose Pick text equals the label for this round and pick, or 0 when there
// is none.
int16_t frmDraftSummary::CheckDraftSummary(int Round, int Pick) const
{
    const pw::GridModel& m = gridDraftSummary->model();
    const int rows = m.GridRowCount();
    if (rows == 0) return 0;
    const QString label = mdlGlobals::FormatPickLabel(Round, Pick);
    for (int r = 1; r <= rows; ++r)
        if (m.GridGetText(kColPick, r) == label) return int16_t(std::min(r, 32767));
    return 0;
}

// Reads the team a row belongs to, or -1 if the cell names none. In a league of 12, "3" and "3.0"
// give 3, while "3.5", "-1" and "12" give -1.
int frmDraftSummary::TeamIndexOfRow(int row) const
{
    const pw::GridModel& m = gridDraftSummary->model();
    if (row < 1 || row > m.GridRowCount()) return -1;
    const QString text = m.GridGetText(kColTeamIndex, row).trimmed();
    if (text.isEmpty()) return -1;
    bool ok = false;
    const double v = text.toDouble(&ok);  // C-locale parse: "3", "3.0"; never a partial number
    if (!ok || !std::isfinite(v) || v != std::floor(v)) return -1;
    // The range is tested while the value is still a double, because converting one too large for
    // an int is undefined.
    if (v < 0 || v >= Setup.NumTeams || v >= SetupData::kMaxTeams) return -1;
    return int(v);
}

bool frmDraftSummary::IsKeeperStatus(const QString& Status)
{
    return Status.trimmed().compare(QLatin1String("Keeper"), Qt::CaseInsensitive) == 0;
}

bool frmDraftSummary::IsKeeperRow(int row) const
{
    return IsKeeperStatus(gridDraftSummary->model().GridGetText(kColStatus, row));
}

namespace {
// Rank of a row FindPick weighs: its label first, then its team, then its player.
int PickScore(bool label, bool team, bool player) { return (label ? 4 : 0) + (team ? 2 : 0) + (player ? 1 : 0); }
}  // namespace

// Finds the row that fits best, or 0. A row must match by label or by player and NFL team; the
// fantasy team merely adds to its score. A row with the label alone scores 4 and beats one with
// the right team and player, 2 + 1 = 3.
int frmDraftSummary::FindPick(const QString& Label, int TeamIndex, const QString& Player, const QString& NflTeam,
                              bool KeepersOnly) const
{
    const pw::GridModel& m = gridDraftSummary->model();
    const int rows = m.GridRowCount();
    int best = 0, bestScore = 0;
    for (int r = 1; r <= rows; ++r) {
        if (KeepersOnly && !IsKeeperRow(r)) continue;
        const bool label = m.GridGetText(kColPick, r) == Label;
        const bool player = m.GridGetText(kColPlayer, r) == Player && m.GridGetText(kColTeam, r) == NflTeam;
        if (!label && !player) continue;
        const bool team = TeamIndex >= 0 && TeamIndexOfRow(r) == TeamIndex;
        const int score = PickScore(label, team, player);
        // The strict comparison leaves a tie with the row nearest the top.
        if (score > bestScore) {
            best = r;
            bestScore = score;
        }
    }
    return best;
}

namespace {
// "Player" and "Team" joined by a character neither holds in a key.
QString PlayerTeamKey(const QString& Player, const QString& NflTeam)
{
    // The separator keeps pairs apart that would otherwise join alike, such as "AB" with "C" and
    // "A" with "BC".
    return Player + QChar(0) + NflTeam;
}
}  // namespace

// Prepares the same search as FindPick for many look-ups over an unchanged grid. The index stores
// row numbers and a pointer to this window, so it must be rebuilt after rows are added, removed or
// sorted, and must not outlive the window. Rows are appended in ascending order, which keeps
// FindPick's choice on a tie.
frmDraftSummary::PickIndex frmDraftSummary::MakePickIndex(bool KeepersOnly) const
{
    PickIndex index;
    index.ds_ = this;
    const pw::GridModel& m = gridDraftSummary->model();
    const int rows = m.GridRowCount();
    index.byLabel_.reserve(rows);
    index.byPlayer_.reserve(rows);
    for (int r = 1; r <= rows; ++r) {
        if (KeepersOnly && !IsKeeperRow(r)) continue;
        index.byLabel_[m.GridGetText(kColPick, r)].push_back(r);
        index.byPlayer_[PlayerTeamKey(m.GridGetText(kColPlayer, r), m.GridGetText(kColTeam, r))].push_back(r);
    }
    return index;
}

int frmDraftSummary::PickIndex::Find(const QString& Label, int TeamIndex, const QString& Player,
                                     const QString& NflTeam) const
{
    // A row carrying the label outranks every row without it, so the rows of
    // the label decide when there are any; the scores are FindPick's.
    const pw::GridModel& m = ds_->gridDraftSummary->model();
    const auto label = byLabel_.constFind(Label);
    const bool byLabel = label != byLabel_.cend();
    const auto player = byLabel ? byPlayer_.cend() : byPlayer_.constFind(PlayerTeamKey(Player, NflTeam));
    if (!byLabel && player == byPlayer_.cend()) return 0;
    int best = 0, bestScore = 0;
    for (const int r : byLabel ? *label : *player) {
        // Rows found through the player key already match on name and NFL team, so the cells are
        // compared just for rows found by label.
        const bool isPlayer = !byLabel || (m.GridGetText(kColPlayer, r) == Player && m.GridGetText(kColTeam, r) == NflTeam);
        const bool team = TeamIndex >= 0 && ds_->TeamIndexOfRow(r) == TeamIndex;
        const int score = PickScore(byLabel, team, isPlayer);
        if (score > bestScore) {
            best = r;
            bestScore = score;
        }
    }
    return best;
}

int frmDraftSummary::DraftedPicks() const
{
    const pw::GridModel& m = gridDraftSummary->model();
    int n = 0;
    // A row with an empty or unknown status counts as drafted.
    for (int r = 1; r <= m.GridRowCount(); ++r) n += IsKeeperRow(r) ? 0 : 1;
    return n;
}

void frmDraftSummary::UpdateTeamNames()
{
    pw::GridModel& m = Summary();
    for (int r = 1; r <= m.GridRowCount(); ++r) {
        const int t = TeamIndexOfRow(r);
        // The row is tied to its team by index, not by name, so a renamed team is still found; a
        // row without a valid index keeps its text.
        if (t >= 0) m.GridSetText(kColSelectedBy, r, Setup.TeamNames[size_t(t)]);
    }
}

void frmDraftSummary::gridDraftSummary_Click(int col, int row)
{
    // Row 0 holds the headings, so a click there selects no pick.
    if (row <= 0) return;
    // A row naming no team of the league (empty, not a number, or a team
    // beyond the team count) switches nothing.
    const int t = TeamIndexOfRow(row);
    if (t < 0) return;
    // The callback is optional; while none is set, a click does nothing.
    if (OnShowTeam) OnShowTeam(t);
}
