#include "teams/frmTeams.h"

#include <algorithm>
#include <optional>
#include <QMdiSubWindow>
#include <QResizeEvent>

#include "core/Calc.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "base/Numbers.h"
#include "base/Platform.h"
#include "core/PickLabels.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "draft/frmDraftSummary.h"
#include "teams/frmKeeperList.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/TabStrip.h"

using mdlGlobals::Setup;

namespace {

frmTeams* g_instance = nullptr;

struct ColumnLayout {
    const char* heading;
    double width;  // characters; 0 hides
};
// Indexed by column number, so the order must match the column constants. Columns of width 0 still
// hold data: PlayerSlotOf reads the Id and SortTeamView sorts by the position index.
const ColumnLayout kColumns[frmTeams::kColumnCount + 1] = {
    {"Id", 0},      {"Pick", 5},    {"Pos", 5},      {"Player", 15},  {"Team", 6},
    {"Points", 6},  {"VBD", 6},     {"ADP", 5},      {"Auction", 6},  {"Amt Paid", 6},
    {"Overall", 6}, {"Pos_Index", 0}, {"Pos_Rank", 0},
};

}  // namespace

frmTeams::frmTeams(QWidget* parent)
    : pw::ChildWindow(QStringLiteral("Team Data"), &mdlGlobals::SetupData::TeamData, parent)
{
    setObjectName(QStringLiteral("frmTeams"));
    TabTeams = new pw::TabStrip(this);
    TabTeams->setObjectName(QStringLiteral("TabTeams"));
    // However many teams and however long their names, the tabs leave most
    // of the window to the roster: beyond two fifths of its height they
    // share fewer rows, their names cut short (whole in the tab's tool tip).
    TabTeams->TabRowsShare(0.4);
    connect(TabTeams, &pw::TabStrip::TabClick, this, &frmTeams::TabTeams_Click);
    view_ = new pw::Grid(TabTeams);
    view_->setObjectName(QStringLiteral("gridTeams"));
    TabTeams->TabAttachToEveryTab(view_, 0, 0);
    view_->setGeometry(TabTeams->TabClientArea());
    connect(TabTeams, &pw::TabStrip::ActiveChanged, this, &frmTeams::ShowActiveRoster);
    connect(view_, &pw::Grid::GridColWidthChange, this, &frmTeams::gridTeams_ColWidthChange);
    connect(view_, &pw::Grid::GridRightClick, this,
            [this](int, int col, int row, int x, int y) { gridTeams_RightClick(col, row, x, y); });
    // A double-click on a roster does nothing.
    // The user moving the cursor on the view moves the roster's own.
    connect(&view_->model(), &pw::GridModel::ActiveCellChanged, this, [this](int col, int row) {
        pw::GridModel* roster = gridTeams(shown_);
        if (mirroring_ || !roster) return;
        mirroring_ = true;
        roster->GridSetActiveCell(col, row);
        mirroring_ = false;
    });
    CreateRoster();  // element 0 exists with the window
    resize(640, 320);
    g_instance = this;
    // Every revaluation refreshes the values shown in the rosters.
    mdlCalc::RefreshTeamData = [] {
        if (frmTeams* w = frmTeams::instance()) w->UpdateGridTeams();
    };
    // A click on a Draft Summary row shows the team that made the pick.
    frmDraftSummary::OnShowTeam = [](int team) {
        if (frmTeams* w = frmTeams::instance()) w->ShowTeam(team);
    };
}

frmTeams::~frmTeams()
{
    if (g_instance == this) {
        g_instance = nullptr;
        mdlCalc::RefreshTeamData = nullptr;
        frmDraftSummary::OnShowTeam = nullptr;
    }
}

frmTeams* frmTeams::instance() { return g_instance; }

pw::GridModel* frmTeams::gridTeams(int Index) const
{
    return (Index >= 0 && Index < rosters_.size()) ? rosters_[Index] : nullptr;
}

// Needs a valid index; gridTeams is the form that answers nullptr for one out of range.
pw::GridModel& frmTeams::Roster(int Index) const { return *rosters_.at(Index); }

int frmTeams::ActiveTeam() const
{
    return TabTeams->TabCount() > 0 ? TabTeams->TabActive() : -1;
}

void frmTeams::ShowTeam(int Index)
{
    if (Index < 0 || Index >= TabTeams->TabCount()) return;
    // The roster itself is swapped by ShowActiveRoster, which the strip's ActiveChanged signal
    // calls.
    TabTeams->TabActive(Index);
}

pw::GridModel* frmTeams::CreateRoster()
{
    const int index = int(rosters_.size());
    auto* roster = new pw::GridModel(this);
    roster->setObjectName(QStringLiteral("gridTeams_%1").arg(index));
    rosters_.append(roster);
    places_.append(Place{});
    // Every change the shown roster reports reaches the view's copy, once
    // control returns to the event loop (before anything is painted): a
    // pick changes the roster of the team that picked and then shows the
    // next team's.
    auto follow = [this, index] {
        // The index is compared when the signal arrives: a change to a hidden roster costs no
        // copy, as ShowActiveRoster copies the whole roster when its tab comes up.
        if (index == shown_ && !mirroring_) ScheduleMirror();
    };
    connect(roster, &QAbstractItemModel::dataChanged, this, follow);
    connect(roster, &QAbstractItemModel::headerDataChanged, this, follow);
    connect(roster, &QAbstractItemModel::rowsInserted, this, follow);
    connect(roster, &QAbstractItemModel::rowsRemoved, this, follow);
    connect(roster, &QAbstractItemModel::columnsInserted, this, follow);
    connect(roster, &QAbstractItemModel::columnsRemoved, this, follow);
    connect(roster, &QAbstractItemModel::layoutChanged, this, follow);
    connect(roster, &QAbstractItemModel::modelReset, this, follow);
    connect(roster, &pw::GridModel::LayoutChanged, this, follow);
    connect(roster, &pw::GridModel::RowsMovedUp, this, follow);
    connect(roster, &pw::GridModel::RedrawChanged, this, [follow](bool on) {
        // MirrorShown skips a roster whose redrawing is off, so the copy is asked for again when
        // it is turned on.
        if (on) follow();
    });
    connect(roster, &pw::GridModel::ActiveCellChanged, this, [this, index, follow](int col, int row) {
        // A roster not shown is shown next with its active row in sight.
        if (index != shown_) {
            places_[index].kept = false;
            return;
        }
        if (mirroring_) return;
        // The view shows the row selected at once; the rest follows.
        mirroring_ = true;
        view_->model().GridSetActiveCell(col, row);
        mirroring_ = false;
        // Must come after the flag is cleared, since follow does nothing while it is set.
        follow();
    });
    return roster;
}

void frmTeams::ScheduleMirror()
{
    // mirrorStale_ says that a copy is due and mirrorPosted_ that a call is already queued: ten
    // cell changes made in one go queue one call and make one copy.
    mirrorStale_ = true;
    if (mirrorPosted_) return;
    mirrorPosted_ = true;
    // With this window as the context object, Qt drops the queued call if the window is destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            mirrorPosted_ = false;
            // (Showing another team meanwhile copied that one whole.)
            if (mirrorStale_) MirrorShown();
        },
        Qt::QueuedConnection);
}

void frmTeams::MirrorShown()
{
    mirrorStale_ = false;
    const pw::GridModel* roster = gridTeams(shown_);
    // A roster drawn later (its redrawing off) is copied when it is back on.
    if (!roster || !roster->GridRedraw()) return;
    // Mirror may move the view's active cell; the flag keeps that from being written back to the
    // roster.
    mirroring_ = true;
    view_->model().Mirror(*roster);
    mirroring_ = false;
}

void frmTeams::ShowActiveRoster()
{
    // A tab can exist before its roster does, as in InitTabTeams between TabCount and
    // CreateRoster; such a team counts as none shown.
    const int team = gridTeams(ActiveTeam()) ? ActiveTeam() : -1;
    if (team == shown_) {
        MirrorShown();
        return;
    }
    // Saved before shown_ changes and the copy replaces the contents, while the view still stands
    // at the old team's place.
    if (shown_ >= 0) places_[shown_] = Place{view_->ScrollPosition(), true};
    shown_ = team;
    MirrorShown();
    if (team < 0) return;
    const Place place = places_[team];
    // Scrolling comes after the copy because the position belongs to the new roster's rows.
    // Without a kept place the view starts at the origin and then moves to bring the active cell
    // into sight.
    view_->ScrollToPosition(place.kept ? place.scroll : QPoint());
    if (!place.kept) view_->ScrollToActiveCell();
}

// --- views -------------------------------------------------------------------------

void frmTeams::DefaultView()
{
    // An area of 12000 by 9000 twips gives a window of 5500 by 2500 at left 6400, top 6400. With
    // an area height of 1200, 400 - 500 is raised to 0 and the top becomes 1200 - 0 - 100 = 1100.
    const float H = float(AreaHeightTwips());
    const float W = float(AreaWidthTwips());
    // Each value is rounded before the next one is computed from it; a frame
    // too small for the window gives it no size rather than a negative one.
    const int height = std::max(0, int(pw::RoundHalfEven(H / 3.0f - 500.0f)));
    const int width = std::max(0, int(pw::RoundHalfEven(W / 2.0f - 500.0f)));
    const int top = std::max(0, int(pw::RoundHalfEven(H - float(height) - 100.0f)));
    const int left = std::max(0, int(pw::RoundHalfEven(W - float(width) - 100.0f)));
    MoveTwips(left, top, width, height);
    ShowChild();
}


void frmTeams::resizeEvent(QResizeEvent* event)
{
    pw::ChildWindow::resizeEvent(event);
    // The strip fills the window; the rosters attached to it fill its page.
    TabTeams->setGeometry(0, 0, width(), height());
}

// --- layout ------------------------------------------------------------------------

void frmTeams::ShowAuctionSupport()
{
    const double w = Setup.AuctionSupport ? 6 : 0;
    const int teams = std::min<int>(Setup.NumTeams, GridTeamsCount());
    for (int i = 0; i < teams; ++i) {
        pw::GridModel& g = Roster(i);
        g.GridColumnWidth(kColAuction, w);
        g.GridColumnWidth(kColAmtPaid, w);
    }
}

void frmTeams::InitTabTeams(int NumTeams)
{
    NumTeams = std::clamp(NumTeams, 0, int(mdlGlobals::SetupData::kMaxTeams));
    TabTeams->TabStyleSettings(1);
    TabTeams->TabCount(NumTeams);
    TabTeams->TabsPerRow(1);
    for (int i = 0; i < NumTeams; ++i) {
        TabTeams->TabPropertyIndex(i);
        TabTeams->TabCaption(Setup.TeamNames[i]);
        // Rosters are added and not removed here: going from 12 teams to 10 keeps models 10 and
        // 11, which is why other methods bound their loops by Setup.NumTeams as well.
        if (i >= GridTeamsCount()) CreateRoster();
        InitGridTeams(i);
    }
    view_->setGeometry(TabTeams->TabClientArea());
    // Called directly because the active tab may be the same as before, in which case no change
    // signal can be counted on.
    ShowActiveRoster();
}

void frmTeams::InitGridTeams(int Index)
{
    if (Index < 0 || Index >= GridTeamsCount()) return;
    pw::GridModel& g = Roster(Index);
    // Drawn again at the end, unless the caller holds the drawing itself.
    const bool drawing = g.GridRedraw();
    g.GridRedraw(false);
    g.GridStyleSettings(pw::GridStyleDisplay);
    g.GridSelectionMode(3);
    g.GridColumnCount(kColumnCount);
    g.GridFrozenColumns(4);
    g.GridRowCount(0);
    for (int c = 0; c <= kColumnCount; ++c) {
        g.GridSetText(c, 0, QString::fromLatin1(kColumns[c].heading));
        g.GridColumnWidth(c, kColumns[c].width);
    }
    g.GridColumnWidth(kColPos, mdlGrid::PosRankColumnChars(g, view_->viewport()));
    g.GridSelectCell(kColPick, -1);
    g.GridCellKind(pw::CellKind::Static);
    g.GridCellAlign(2);
    g.GridSelectBlock(kColPoints, -1, kColVBD, -1);
    g.GridCellKind(pw::CellKind::Integer);
    g.GridCellAlign(2);
    g.GridSelectCell(kColADP, -1);
    g.GridCellKind(pw::CellKind::Static);
    g.GridCellAlign(2);
    g.GridSelectCell(kColAuction, -1);
    g.GridCellKind(pw::CellKind::Number);
    g.GridCellDecimals(2);
    g.GridCellAlign(2);
    g.GridSelectCell(kColAmtPaid, -1);
    g.GridCellKind(pw::CellKind::Float);
    g.GridCellDecimals(2);
    g.GridCellAlign(1);
    g.GridSelectCell(kColOverall, -1);
    g.GridCellKind(pw::CellKind::Integer);
    g.GridCellAlign(2);
    g.GridRedraw(drawing);
}

// --- rows --------------------------------------------------------------------------

void frmTeams::SortTeamView(int Index)
{
    if (Index < 0 || Index >= GridTeamsCount()) return;
    pw::GridModel& g = Roster(Index);
    // Remembers the pick label and not the row number, which the sort changes.
    const QString selected = g.GridGetText(kColPick, g.GridActiveRow());
    // The sort is stable: grouped by position, each group keeps pick order.
    g.GridSortRows(kColPick, 1);
    // Picks 1, 2, 3 with position indexes 2, 0, 2 end in the order 2, 1, 3. Sorting by position
    // first would lose the grouping to the second sort.
    if (Setup.GroupByPos) g.GridSortRows(kColPosIndex, 1);
    const int rows = g.GridRowCount();
    for (int r = 1; r <= rows; ++r) {
        if (g.GridGetText(kColPick, r) == selected) {
            g.GridSetActiveCell(kColPick, r);
            break;
        }
    }
}

namespace {

// The position code of a roster row's pos-rank as the name key spells it:
// its first two characters, "DE" standing for "DEF".
QStringView KeyPosOf(QStringView posRank)
{
    // "RB12" gives "RB", and "DEF3" gives "DEF" by way of "DE". The view can point into the
    // caller's text, which has to outlive it.
    const QStringView pos = posRank.left(2);
    return pos == QLatin1String("DE") ? QStringView(u"DEF") : pos;
}

QString KeyPos(const QString& posRank) { return KeyPosOf(posRank).toString(); }

// A record's field as FieldTrimmed reads it, in `units` (one per byte of
// the field): a roster row is checked against its record without a string
// made for each field.
template <std::size_t N>
QStringView FieldView(const char (&field)[N], char16_t (&units)[N])
{
    // The returned view points into units, so the caller's buffer must live as long as the view is
    // used.
    const mdlPlayers::FieldBytes f = mdlPlayers::FieldSpan(field);
    for (int i = 0; i < f.n; ++i) units[i] = pw::CodePageChar(static_cast<unsigned char>(f.p[i])).unicode();
    return QStringView(units, f.n);
}

// Whether `player` is the name FormatPlayerName gives a record of these
// trimmed fields.
bool IsPlayerName(QStringView player, QStringView last, QStringView first, QStringView code)
{
    if (code == QLatin1String("DEF")) return player == last;
    // The length test comes first: it keeps the index first.size() in range and stops the two
    // names from sharing characters. "Ab Cde" needs 2 + 1 + 3 = 6.
    return player.size() == first.size() + 1 + last.size() && player.startsWith(first) &&
           player[first.size()] == QLatin1Char(' ') && player.endsWith(last);
}

}  // namespace

int frmTeams::PlayerSlotOf(int Index, int row) const
{
    using namespace mdlPlayers;
    if (!gridTeams(Index)) return -1;
    const pw::GridModel& g = Roster(Index);
    if (row < 1 || row > g.GridRowCount()) return -1;
    const QString player = g.GridGetText(kColPlayer, row);
    const QString nfl = g.GridGetText(kColTeam, row);
    const QString posRank = g.GridGetText(kColPos, row);
    const QStringView pos = KeyPosOf(posRank);
    const int count = std::clamp<int>(PlayerCount, 0, kTableSlots);
    // The hidden Id is a shortcut that spares a key search, but the table may have changed since
    // it was written, so name, team and position are checked as well. Id 41 is looked up at
    // Players[40] and returns slot 40.
    const double id = g.GridGetNumber(kColId, row);
    if (id >= 1 && id <= count && id == double(int(id))) {
        const PlayerData& p = Players[size_t(id) - 1];
        char16_t code[kCodeWidth], team[kCodeWidth], last[kNameWidth], first[kNameWidth];
        const QStringView codeView = FieldView(p.Pos, code);
        if (p.Id == int(id) && FieldView(p.Team, team) == nfl && KeyPosOf(codeView) == pos &&
            IsPlayerName(player, FieldView(p.Last, last), FieldView(p.First, first), codeView))
            return int(id) - 1;
    }
    int16_t slot = -1;
    // A row whose Id is absent or no longer fits is searched by name, position and team; a slot
    // beyond the filled part of the table counts as not found.
    if (FindPlayerKey(Players, MakePlayerKey(player, pos.toString(), nfl), &slot) && slot >= 0 && slot < count)
        return slot;
    return -1;
}

void frmTeams::MarkDraftedPlayers()
{
    using namespace mdlPlayers;
    const int count = std::clamp<int>(PlayerCount, 0, kTableSlots);
    for (int s = 0; s < count; ++s) {
        // All marks are wiped first, so a player no longer on a roster does not keep an old one.
        Players[size_t(s)].DraftedBy = 0;
        Players[size_t(s)].DraftRound = 0;
        Players[size_t(s)].DraftPick = 0;
    }
    const int teams = std::min<int>(Setup.NumTeams, GridTeamsCount());
    for (int i = 0; i < teams; ++i) {
        const pw::GridModel& g = Roster(i);
        for (int r = 1; r <= g.GridRowCount(); ++r) {
            const int slot = PlayerSlotOf(i, r);
            if (slot < 0) continue;
            PlayerData& p = Players[size_t(slot)];
            int16_t round = 0, pick = 0;
            mdlINIFile::ParsePickLabel(g.GridGetText(kColPick, r), round, pick);
            // Team numbers are stored from 1, which leaves 0 for undrafted. A player found on two
            // rosters keeps the marks of the later one.
            p.DraftedBy = int16_t(i + 1);
            p.DraftRound = round;
            p.DraftPick = pick;
        }
    }
}

void frmTeams::UpdateGridTeams()
{
    using namespace mdlPlayers;
    frmDraftSummary* ds = frmDraftSummary::instance();
    frmKeeperList* kl = frmKeeperList::instance();
    const int teams = std::min<int>(Setup.NumTeams, GridTeamsCount());
    std::optional<frmDraftSummary::PickIndex> picks;  // made at the first pos-rank that changes
    const PlayerKeySearch search(Players);
    for (int i = 0; i < teams; ++i) {
        pw::GridModel& g = Roster(i);
        const int rows = g.GridRowCount();
        for (int r = 1; r <= rows; ++r) {
            const QString key = MakePlayerKey(g.GridGetText(kColPlayer, r), KeyPos(g.GridGetText(kColPos, r)),
                                              g.GridGetText(kColTeam, r));
            int16_t slot = -1;
            if (!search.Find(key, &slot) || slot < 0) continue;
            const PlayerData& p = Players[size_t(slot)];
            // The position code and the rank, in one string.
            char16_t code[kCodeWidth];
            const QStringView codeView = FieldView(p.Pos, code);
            char digits[pw::kNumberChars];
            const int rankDigits = pw::FormatDoubleChars(p.PosRank, digits);
            QString posRank;
            posRank.reserve(codeView.size() + rankDigits);
            posRank.append(codeView).append(QLatin1String(digits, rankDigits));
            const QString before = g.GridGetText(kColPos, r);
            g.GridSetText(kColId, r, double(slot + 1));
            g.GridSetText(kColPos, r, posRank);
            g.GridSetText(kColPoints, r, pw::RoundHalfEven(double(p.Points)));
            g.GridSetText(kColVBD, r, pw::RoundHalfEven(double(p.VBD)));
            // The price as the Player Pool shows it, cents included (a
            // minimum bid of 0.5 prices in halves).
            g.GridSetText(kColAuction, r, pw::LeadingNumber(pw::FormatFixed(double(p.Auction), 2)));
            g.GridSetText(kColADP, r, mdlGlobals::PickNumber2Label(p.ADP));
            g.GridSetText(kColOverall, r, double(p.Overall));
            if (posRank == before) continue;
            // The pick's Draft Summary row and keeper row show the same pos-rank.
            const QString label = g.GridGetText(kColPick, r);
            const QString player = g.GridGetText(kColPlayer, r);
            const QString nfl = g.GridGetText(kColTeam, r);
            if (ds && ds->gridDraftSummary && !picks) picks = ds->MakePickIndex();
            if (picks)
                if (const int d = picks->Find(label, i, player, nfl))
                    ds->Summary().GridSetText(frmDraftSummary::kColPos, d, posRank);
            if (kl && kl->gridKeeperList) {
                pw::GridModel& k = kl->Keepers();
                for (int kr = 1; kr <= k.GridRowCount(); ++kr) {
                    if (k.GridGetText(frmKeeperList::kColPick, kr) == label &&
                        k.GridGetText(frmKeeperList::kColPlayer, kr) == player &&
                        k.GridGetText(frmKeeperList::kColTeam, kr) == nfl &&
                        k.GridGetNumber(frmKeeperList::kColTeamIndex, kr) == i)
                        k.GridSetText(frmKeeperList::kColPos, kr, posRank);
                }
            }
        }
    }
}

// --- events ------------------------------------------------------------------------

void frmTeams::gridTeams_ColWidthChange(int col)
{
    // Setting the width below can raise this event again; the flag ends that round.
    if (syncingWidths_) return;
    syncingWidths_ = true;
    // Whole widths only, halves going to the even number: 6.5 becomes 6 and 7.5 becomes 8.
    const double width = pw::RoundHalfEven(view_->model().GridColumnWidth(col));
    for (pw::GridModel* roster : std::as_const(rosters_)) roster->GridColumnWidth(col, width);
    view_->model().GridColumnWidth(col, width);
    syncingWidths_ = false;
}

void frmTeams::gridTeams_RightClick(int col, int row, int x, int y)
{
    pw::GridModel* roster = gridTeams(shown_);
    if (row <= 0 || !roster) return;
    // The roster's handler moves the view's cursor along, so the clicked row is selected before
    // the popup opens.
    roster->GridSetActiveCell(col, row);
    mdlGlobals::MoveMode = 2;
    if (OnPopupMoveTo) OnPopupMoveTo(view_->mapToGlobal(QPoint(x, y)));
}

void frmTeams::TabTeams_Click(int, int tab)
{
    // A click on the tab already shown keeps its selected row.
    if (tab == TabTeams->TabActive()) return;
    // Switched first, so that shown_ already names this team and clearing the roster's cursor also
    // moves the view's.
    TabTeams->TabActive(tab);
    // The team is shown with no roster row selected.
    if (pw::GridModel* roster = gridTeams(tab)) roster->GridSetActiveCell(0, 0);
}
