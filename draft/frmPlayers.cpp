/*
 * Fills one grid per position tab from the shared player table, plus an Overall grid, and passes
 * the selected player on to the windows that show or draft him. A refill marks the roster players
 * as drafted, sorts the rest by rank and writes the rows; revaluations start it through
 * mdlCalc::RefreshPlayerPool, which the constructor sets and the destructor clears. Clicks, key
 * moves, tab switches and searches lead to UpdateMainForm, which reads the active row and hands
 * position, name and team to a hook or straight to Draft Status. The constructor makes grid 0
 * only, so InitTabPlayers has to run before the other tabs hold anything; until then the refill
 * and the search skip the null entries.
 */
#include "draft/frmPlayers.h"

#include <algorithm>
#include <vector>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Calc.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "base/Numbers.h"
#include "core/PickLabels.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/PosTable.h"
#include "draft/MDIMain.h"
#include "draft/frmMain.h"
#include "teams/frmTeams.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

using mdlGlobals::PosTable;
using mdlGlobals::Setup;

namespace {

frmPlayers* g_instance = nullptr;

// InitGridPlayers takes the array index as the column number, so the entries of kColumns must stay
// in the order of the Column enum.
struct ColumnLayout {
    const char* heading;
    double width;        // characters
    pw::CellKind kind;
    int align;           // -1: the kind's own
    int decimals;        // -1: not set
};

// "Auction" is laid out at width 6; ShowAuctionSupport hides it when off.
const ColumnLayout kColumns[] = {
    {"Id", 0, pw::CellKind::Text, -1, -1},
    {"Rank", 5, pw::CellKind::Integer, 2, -1},
    {"Pos", 5, pw::CellKind::Text, -1, -1},
    {"Player", 15, pw::CellKind::Text, -1, -1},
    {"Team", 6, pw::CellKind::Text, -1, -1},
    {"Points", 6, pw::CellKind::Integer, 2, -1},
    {"VBD", 6, pw::CellKind::Integer, 2, -1},
    {"ADP", 5, pw::CellKind::Static, 2, -1},
    {"Auction", 6, pw::CellKind::Number, 2, 2},
};
// This is the highest column number, not the length of kColumns: the layout loop runs from 0 to 8
// inclusive and reads nine entries.
constexpr int kColumnCount = 8;  // columns 1..8 besides the key column 0
// This is the width that takes effect. InitGridPlayers sets it after the value from the table, and
// ShowAuctionSupport uses it to bring the column back from width 0.
constexpr double kAuctionWidth = 6;

// Twips to pixels of this window (for the fixed parts of the find panel).
int Px(const QWidget* w, int twips)
{
    // Falls back to 96 dpi when the widget reports none. A twip is 1/1440 inch, so the 60 twip
    // margin comes to 4 pixels at 96 dpi.
    const int dpi = w->logicalDpiX() > 0 ? w->logicalDpiX() : 96;
    return pw::TwipsToPixels(twips, dpi);
}

}  // namespace

// --- construction -----------------------------------------------------------------

frmPlayers::frmPlayers(QWidget* parent)
    : pw::ChildWindow(QStringLiteral("Player Pool"), &SetupData::PlayerPool, parent)
{
    g_instance = this;
    setObjectName(QStringLiteral("frmPlayers"));

    tabPlayers = new pw::TabStrip(this);
    tabPlayers->setObjectName(QStringLiteral("tabPlayers"));
    // The signal hands over cancel by reference, so the handler has to run before the emit
    // returns; a queued call would come too late to use it.
    connect(tabPlayers, &pw::TabStrip::TabBeforeSwitch, this,
            [this](int tab, bool& cancel) { tabPlayers_BeforeSwitch(tab, cancel); }, Qt::DirectConnection);

    // Grid 0 exists with the window; the others come with InitTabPlayers.
    CreateGrid(0);

    fraPlayers = new QFrame(this);
    fraPlayers->setObjectName(QStringLiteral("fraPlayers"));
    fraPlayers->setFrameShape(QFrame::NoFrame);
    Label2 = new QLabel(QStringLiteral("Player Name:"), fraPlayers);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtLookupName = new QLineEdit(fraPlayers);
    txtLookupName->setObjectName(QStringLiteral("txtLookupName"));
    {
        QFont f(pw::GridFontFamily(QStringLiteral("MS Sans Serif")));
        f.setPointSizeF(12);
        txtLookupName->setFont(f);
    }
    cmdFind = new QPushButton(QStringLiteral("&Find / Find Next"), fraPlayers);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setAutoDefault(false);
    auto* row = new QHBoxLayout(fraPlayers);
    row->setContentsMargins(Px(this, 60), Px(this, 60), Px(this, 60), Px(this, 60));
    row->addWidget(Label2);
    row->addWidget(txtLookupName, 1);
    row->addWidget(cmdFind);
    // The size hint depends on the widgets in the row, so it is read only after they are added.
    // The minimum size of the whole window is derived from these two values further down.
    fraPlayers->setFixedHeight(fraPlayers->sizeHint().height());
    fraPlayers->setMinimumWidth(fraPlayers->sizeHint().width());

    connect(txtLookupName, &QLineEdit::textChanged, this, [this] { txtLookupName_Change(); });
    // Enter in the search box runs the next search step, as the button does.
    connect(txtLookupName, &QLineEdit::returnPressed, this, [this] { cmdFind_Click(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });

    tmrDblClick = new pw::Timer(this);
    tmrDblClick->setObjectName(QStringLiteral("tmrDblClick"));
    // The timer serves as a one-shot: a double click enables it and its first tick disables it
    // again.
    tmrDblClick->Enabled(false);
    connect(tmrDblClick, &pw::Timer::Tick, this, [this] { tmrDblClick_Timer(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabPlayers, 1);
    layout->addWidget(fraPlayers, 0);

    // The window is never narrower than the find panel (plus a margin) nor
    // lower than three times its height.
    setMinimumSize(fraPlayers->minimumWidth() + Px(this, 100), 3 * fraPlayers->height());

    // Every revaluation refills the pool.
    mdlCalc::RefreshPlayerPool = [] {
        // The window is looked up at the time of the call instead of being captured, so a
        // revaluation with no Player Pool window does nothing.
        if (frmPlayers* w = frmPlayers::instance()) w->UpdateGridPlayers();
    };
}

frmPlayers::~frmPlayers()
{
    // If another window was constructed in the meantime, the pointer and the hook belong to that
    // one and must survive this destructor.
    if (g_instance == this) {
        g_instance = nullptr;
        mdlCalc::RefreshPlayerPool = nullptr;
    }
}

frmPlayers* frmPlayers::instance() { return g_instance; }

// The entry is dereferenced unchecked, so a caller tests gridPlayers[i] first or is itself
// handling an event of that grid.
pw::GridModel& frmPlayers::Pool(int i) { return gridPlayers[size_t(i)]->model(); }

void frmPlayers::CreateGrid(int i)
{
    // InitTabPlayers calls this for grid 0 too, which the constructor already made. Without the
    // test a second grid would replace it in the array and the first would stay behind under the
    // tab strip.
    if (gridPlayers[size_t(i)]) return;
    auto* g = new pw::Grid(tabPlayers);
    g->setObjectName(QStringLiteral("gridPlayers_%1").arg(i));
    g->hide();
    gridPlayers[size_t(i)] = g;
    ConnectGrid(i);
}

// The signals carry column and row but not which grid sent them, so each lambda captures the
// index. A grid must therefore keep its place in gridPlayers for as long as it lives.
void frmPlayers::ConnectGrid(int i)
{
    pw::Grid* g = gridPlayers[size_t(i)];
    connect(g, &pw::Grid::GridClick, this, [this, i](int col, int row) { GridClickOn(i, col, row); });
    connect(g, &pw::Grid::GridDblClick, this, [this, i](int, int) { GridDblClickOn(i); });
    connect(g, &pw::Grid::GridRightClick, this,
            [this, i](int, int col, int row, int x, int y) { GridRightClickOn(i, col, row, x, y); });
    connect(g, &pw::Grid::GridColWidthChange, this, [this, i](int col) { GridColWidthChangeOn(i, col); });
    // The row the user moves to by a key is the player shown on Draft Status,
    // as a click shows him. The move is shown once the key has been handled;
    // a click, which raises the same event first, shows its row itself.
    connect(g, &pw::Grid::GridLeaveCell, this, [this, i](int, int, int, int newRow, bool&) {
        if (newRow < 1) return;  // the focus leaving the grid
        keyMoveGrid_ = i;
        // The queued call runs from the event loop, when the active row is already the new one.
        // Several moves may queue several calls for the same grid; the first to run resets
        // keyMoveGrid_ and the rest return at once. A click in between also resets it and so
        // cancels the pending call.
        QMetaObject::invokeMethod(this, [this, i] {
            if (keyMoveGrid_ != i) return;
            keyMoveGrid_ = -1;
            // The user may have changed tabs before the call runs. The tab switch has then shown
            // its own player, which must not be overwritten by a row of the tab he left.
            if (i == tabPlayers->TabActive()) UpdateMainForm(i);
        }, Qt::QueuedConnection);
    });
}

// --- views -------------------------------------------------------------------------

void frmPlayers::DefaultView()
{
    const double frameW = AreaWidthTwips();
    const double frameH = AreaHeightTwips();
    // With an area of 12000 by 9000 twips this gives height 4000, width 5500 and top 4900. With an
    // area only 800 high, height is -100 at first, top becomes 800, and only then is height raised
    // to 0.
    int height = int(pw::RoundHalfEven(frameH / 2 - 500));
    int width = int(pw::RoundHalfEven(frameW / 2 - 500));
    int top = int(pw::RoundHalfEven(frameH - height - 100));  // from the height before it is clamped
    const int left = 100;
    height = std::max(height, 0);
    width = std::max(width, 0);
    top = std::max(top, 0);
    MoveTwips(left, top, width, height);
    ShowChild();
}

void frmPlayers::SavedView()
{
    const FormInfo& f = Setup.PlayerPool;
    // The placement is applied to a hidden window too, so it is already in position when it is
    // shown.
    MoveTwips(std::max(f.Left, 0), std::max(f.Top, 0), std::max(f.Width, 0), std::max(f.Height, 0));
    if (f.Visible) ShowChild();
    else HideChild();
}


// --- tabs and grids -------------------------------------------------------------------

int frmPlayers::TabsPerRowForSetup()
{
    // The order of the tests decides when both options are on: ShowIDP wins and the result is 5.
    if (Setup.ShowIDP) return 5;
    if (Setup.CombineTEWR) return 6;
    return 7;
}

void frmPlayers::InitTabPlayers()
{
    tabPlayers->TabRedraw(false);
    tabPlayers->TabStyleSettings(1);
    tabPlayers->TabCount(kGridCount);
    tabPlayers->TabsPerRow(TabsPerRowForSetup());
    // TabPropertyIndex picks the tab that the caption and hidden calls after it act on. It is set
    // again before TabHidden because the layout calls in between also work on the tab strip.
    for (int i = 0; i < kGridCount; ++i) {
        tabPlayers->TabPropertyIndex(i);
        tabPlayers->TabCaption(PosTable[size_t(i)].Name);
        CreateGrid(i);
        LayoutGrid(i);
        InitGridPlayers(i);
        tabPlayers->TabPropertyIndex(i);
        tabPlayers->TabHidden(!PosTable[size_t(i)].Active);
    }
    tabPlayers->TabRedraw(true);
}

void frmPlayers::LayoutGrid(int i)
{
    pw::Grid* g = gridPlayers[size_t(i)];
    const QRect area = tabPlayers->TabClientArea();
    pw::GridModel& m = g->model();
    // The former redraw state is put back at the end rather than switched on, so a caller that has
    // drawing turned off keeps it off.
    const bool redraw = m.GridRedraw();
    m.GridRedraw(false);
    tabPlayers->TabAttachControl(g, i, area.left(), area.top());
    tabPlayers->TabSizeControl(g, area.width(), area.height() > 0 ? area.height() : 0);
    m.GridRedraw(redraw);
}

void frmPlayers::RefreshTabs()
{
    tabPlayers->TabsPerRow(TabsPerRowForSetup());
    for (int h = 0; h < tabPlayers->TabCount(); ++h) {
        tabPlayers->TabPropertyIndex(h);
        tabPlayers->TabCaption(PosTable[size_t(h)].Name);
        tabPlayers->TabHidden(!PosTable[size_t(h)].Active);
    }
}

void frmPlayers::InitGridPlayers(int Index)
{
    // An index out of range or a grid not created yet is ignored.
    if (Index < 0 || Index >= kGridCount || !gridPlayers[size_t(Index)]) return;
    pw::GridModel& m = Pool(Index);
    m.GridRedraw(false);
    m.GridStyleSettings(pw::GridStyleDisplay);
    m.GridSelectionMode(3);
    m.GridColumnCount(kColumnCount);
    m.GridFrozenColumns(3);
    // This empties the pool of the group, so a refill by UpdateGridPlayers has to follow before
    // its players are listed again.
    m.GridRowCount(0);
    for (int c = 0; c <= kColumnCount; ++c) {
        const ColumnLayout& l = kColumns[c];
        m.GridSetText(c, 0, QString::fromLatin1(l.heading));
        m.GridColumnWidth(c, l.width);
        // The kind, alignment and decimals set next apply to the selection made here, so this call
        // must come before them. Entries of -1 in the table are passed over and leave the grid's
        // own setting.
        m.GridSelectCell(c, -1);
        m.GridCellKind(l.kind);
        if (l.align >= 0) m.GridCellAlign(l.align);
        if (l.decimals >= 0) m.GridCellDecimals(l.decimals);
    }
    // Replaces the table's width of 5 with one worked out for this grid's viewport.
    m.GridColumnWidth(kColPos, mdlGrid::PosRankColumnChars(m, gridPlayers[size_t(Index)]->viewport()));
    // The column gets its full width even while auction support is off, so ShowAuctionSupport has
    // to run after this to hide it again.
    m.GridColumnWidth(kColAuction, kAuctionWidth);
    // Row 0 is the heading row and stands for no selection; UpdateMainForm shows nobody for it.
    m.GridSetActiveCell(1, 0);
    m.GridRedraw(true);
}

void frmPlayers::ShowAuctionSupport()
{
    // Width 0 only hides the column. The refill writes the auction values regardless, so they are
    // there as soon as the width returns.
    const double w = Setup.AuctionSupport ? kAuctionWidth : 0;
    for (pw::Grid* g : gridPlayers)
        if (g) g->model().GridColumnWidth(kColAuction, w);
}

// --- the refill ---------------------------------------------------------------------------

void frmPlayers::UpdateGridPlayers()
{
    using mdlPlayers::Players;
    using mdlPlayers::PlayerCount;
    using mdlPlayers::PlayerData;
    using mdlPlayers::FieldTrimmed;

    // The refill collects one entry per table slot, deals the entries out to the grids, sorts each
    // list and then writes the cells. The clamp keeps the loops over the table inside its bounds
    // whatever PlayerCount holds.
    const int count = std::clamp<int>(PlayerCount, 0, mdlPlayers::kTableSlots);
    // The rosters are the draft: whoever a roster holds is marked drafted by
    // his team, whatever his Id, and nobody else is.
    if (frmTeams* teams = frmTeams::instance()) teams->MarkDraftedPlayers();

    // What every shown, undrafted player contributes: his trimmed texts once.
    struct Entry {
        // Index into Players, through which the sort and the writing step reach the ranks and
        // numbers that are not copied here.
        int slot;
        QString pos;     // trimmed position code
        QString name;
        QString team;
        int grid = -1;   // his position grid, -1 none
        bool shown = false;
    };
    // The vector gets its final size here and must not grow later, because the row lists below
    // hold pointers into it.
    std::vector<Entry> entries(static_cast<size_t>(count));
    // The grid of each position code, looked up once per code.
    QHash<QString, int> gridOfPos;
    for (int i = 0; i < count; ++i) {
        const PlayerData& p = Players[size_t(i)];
        // Entry i describes slot i even when the player is passed over, which lets the Overall
        // step below index entries directly by slot number.
        Entry& e = entries[size_t(i)];
        e.slot = i;
        e.pos = FieldTrimmed(p.Pos);
        // DraftedBy 0 means still available. A drafted player or one of a hidden position leaves
        // the loop with shown still false, which keeps him out of his position grid and Overall
        // alike.
        if (p.DraftedBy != 0 || !mdlCalc::IsPosShown(e.pos)) continue;
        e.shown = true;
        e.name = mdlPlayers::FormatPlayerName(FieldTrimmed(p.Last), FieldTrimmed(p.First), e.pos);
        e.team = FieldTrimmed(p.Team);
        auto it = gridOfPos.find(e.pos);
        if (it == gridOfPos.end()) {
            // With CombineTEWR on, a tight end goes to the receivers' grid, but e.pos remains
            // "TE", so his row colour and his "Pos" text still say what he is.
            const QString group = (Setup.CombineTEWR && e.pos == QLatin1String("TE")) ? QStringLiteral("WR") : e.pos;
            const int g = mdlGlobals::Pos2Index(group);
            // A code of no position group has no position grid (it would be
            // the Overall grid, listing him twice there).
            it = gridOfPos.insert(e.pos, g == kOverall ? -1 : g);
        }
        e.grid = it.value();
    }

    // Rows of each grid in rank order (the rank is column 1; a stable sort of
    // the rows as appended).
    std::array<std::vector<const Entry*>, kGridCount> rows;
    // Entries are appended in table order, so players with equal PosRank keep that order through
    // the stable sort.
    for (const Entry& e : entries)
        if (e.shown && e.grid >= 0) rows[size_t(e.grid)].push_back(&e);
    for (int i = 0; i < count; ++i) {
        // The Overall list is appended in the order of OverallOrder, which therefore settles ties
        // in Overall. Slot numbers outside the table are skipped, since they would index past
        // entries.
        const int slot = mdlPlayers::OverallOrder[size_t(i)];
        if (slot < 0 || slot >= count) continue;
        const Entry& e = entries[size_t(slot)];
        if (e.shown) rows[kOverall].push_back(&e);
    }
    for (int g = 0; g < kGridCount; ++g) {
        const bool overall = g == kOverall;
        std::stable_sort(rows[size_t(g)].begin(), rows[size_t(g)].end(), [overall](const Entry* a, const Entry* b) {
            const PlayerData& pa = Players[size_t(a->slot)];
            const PlayerData& pb = Players[size_t(b->slot)];
            return overall ? pa.Overall < pb.Overall : pa.PosRank < pb.PosRank;
        });
    }

    for (int g = 0; g < kGridCount; ++g) {
        if (!gridPlayers[size_t(g)]) continue;
        pw::GridModel& m = Pool(g);
        const bool overall = g == kOverall;
        // The active cell has to be read before the rows are dropped to 0, so that it can be set
        // again once the new rows are in.
        const int keepRow = m.GridActiveRow();
        const int keepCol = m.GridActiveCol();
        const bool redraw = m.GridRedraw();
        m.GridRedraw(false);
        m.GridRowCount(0);
        const int n = int(rows[size_t(g)].size());
        m.GridRowCount(n);
        for (int r = 1; r <= n; ++r) {
            // Grid rows count from 1 because row 0 holds the headings, while the list counts from
            // 0: row 1 shows element 0.
            const Entry& e = *rows[size_t(g)][size_t(r - 1)];
            const PlayerData& p = Players[size_t(e.slot)];
            mdlGrid::ColorGridRow(m, e.pos, int16_t(r));
            m.GridSetText(kColId, r, pw::FormatInt(p.Id));
            if (overall) {
                m.GridSetText(kColRank, r, double(p.Overall));
                // The Overall grid joins position and position rank, so the third running back
                // reads "RB3". Code that needs the bare position passes this text through
                // frmMain::PosRank2Pos.
                m.GridSetText(kColPos, r, e.pos + pw::FormatInt(p.PosRank));
            } else {
                m.GridSetText(kColRank, r, double(p.PosRank));
                m.GridSetText(kColPos, r, e.pos);
            }
            m.GridSetText(kColPlayer, r, e.name);
            m.GridSetText(kColTeam, r, e.team);
            // Halves go to the even neighbour: 102.5 shows as 102 and 103.5 as 104.
            m.GridSetText(kColPoints, r, pw::RoundHalfEven(double(p.Points)));
            m.GridSetText(kColVBD, r, pw::RoundHalfEven(double(p.VBD)));
            m.GridSetText(kColADP, r, mdlGlobals::PickNumber2Label(p.ADP));
            // Going through the two-decimal text gives the cell the rounded amount. A float of
            // 12.3 is slightly off once widened to double; this way the cell gets 12.30.
            m.GridSetText(kColAuction, r, pw::LeadingNumber(pw::FormatFixed(double(p.Auction), 2)));
        }
        // The active row number stays where it was, within the rows there
        // are now; a grid with rows always has one active.
        const int row = n == 0 ? 0 : std::clamp(keepRow, 1, n);
        // With row 12 active and 8 rows left, row 8 becomes active. When the player in row 3 is
        // drafted, row 3 stays active and now holds the next one. A former row 0 becomes 1. An
        // empty list is handled apart because std::clamp needs its lower bound not above its upper
        // one.
        m.GridSetActiveCell(keepCol > 0 ? keepCol : 1, row);
        m.GridRedraw(redraw);
    }

    // The NFL teams of the whole table (drafted players and hidden positions
    // too), first seen first, at most 40.
    mdlGlobals::NFLTeamCount = 0;
    for (int i = 0; i < count && mdlGlobals::NFLTeamCount < 40; ++i) {
        const QString team = FieldTrimmed(Players[size_t(i)].Team);
        bool known = false;
        for (int t = 0; t < mdlGlobals::NFLTeamCount && !known; ++t)
            known = mdlGlobals::NFLTeams[size_t(t)] == team;
        // The team is stored at the old count, which is then raised. The test in the outer loop
        // keeps that index at 39 or below.
        if (!known) mdlGlobals::NFLTeams[size_t(mdlGlobals::NFLTeamCount++)] = team;
    }
}

// --- showing the selected player ------------------------------------------------------------

void frmPlayers::UpdateMainForm(int Index)
{
    if (Index < 0 || Index >= kGridCount || !gridPlayers[size_t(Index)]) return;
    const pw::GridModel& m = Pool(Index);
    const int row = m.GridActiveRow();
    QString pos, player, team;
    if (row >= 1 && row <= m.GridRowCount()) {
        // Grid text from Overall carries the rank, as in "RB3", and the receiving windows are
        // given the position alone.
        pos = frmMain::PosRank2Pos(m.GridGetText(kColPos, row));
        player = m.GridGetText(kColPlayer, row);
        team = m.GridGetText(kColTeam, row);
    }
    // No row selected: nobody is shown.
    if (OnShowPlayerMain) OnShowPlayerMain(pos, player, team, false);
    else if (frmMain::Form* status = frmMain::instance()) status->UpdatePlayerInfo(pos, player, team, false);
    // This hook is called in addition to the one for Draft Status. It has no direct call to fall
    // back on, so while it is empty only Draft Status hears of the player.
    if (OnShowPlayerKeeper) OnShowPlayerKeeper(pos, player, team, false);
}

void frmPlayers::SetNextPlayer() { UpdateMainForm(tabPlayers->TabActive()); }

bool frmPlayers::SelectShownPlayer(const QString& Pos, const QString& Name, const QString& Team)
{
    // An empty name means nobody is shown, so there is no row to look for.
    if (Name.isEmpty()) return false;
    auto shown = [&](const pw::GridModel& m, int r) {
        return m.GridGetText(kColPlayer, r) == Name && m.GridGetText(kColTeam, r) == Team &&
               frmMain::PosRank2Pos(m.GridGetText(kColPos, r)) == Pos;
    };
    const int tab = tabPlayers->TabActive();
    // The active tab comes first so that the view changes only if he is missing there. When
    // Overall is the active tab it is simply searched twice, with the same result.
    for (int grid : {tab, int(kOverall)}) {
        if (grid < 0 || grid >= kGridCount || !gridPlayers[size_t(grid)]) continue;
        pw::GridModel& m = Pool(grid);
        // The selected row when it is he (two rows may show alike), else his first row.
        int row = m.GridActiveRow();
        if (row < 1 || row > m.GridRowCount() || !shown(m, row)) {
            row = 0;
            for (int r = 1; r <= m.GridRowCount() && row == 0; ++r)
                if (shown(m, r)) row = r;
        }
        if (row == 0) continue;
        // The row is selected before any change of tab, because the switch handler reads the
        // active row to decide whom to show. Column 0 is the hidden key, hence at least column 1.
        m.GridSetActiveCell(std::max(1, m.GridActiveCol()), row);
        // The Overall tab, when he is found there, shows the same player.
        if (grid != tab) tabPlayers->TabActive(grid);
        return true;
    }
    return false;
}

void frmPlayers::GetTopPlayerVBD(std::array<float, kGridCount>& VBD)
{
    for (int i = 0; i < kGridCount; ++i) {
        // Set before the tests, so a skipped group still has a defined value.
        VBD[size_t(i)] = -2000.0f;
        if (!PosTable[size_t(i)].Active || !gridPlayers[size_t(i)]) continue;
        // Row 1 is the best by rank, which need not be the highest VBD in the grid. The number
        // comes from the cell and is already rounded: 41.6 in the table is returned as 42.
        const pw::GridModel& m = Pool(i);
        // An empty group has nobody to offer.
        if (m.GridRowCount() >= 1) VBD[size_t(i)] = float(m.GridGetNumber(kColVBD, 1));
    }
}

void frmPlayers::GetTopPlayerName(int Index, QString& Pos, QString& Name, QString& Team)
{
    // The results are cleared first, so an invalid index or an empty group gives three empty
    // strings.
    Pos.clear();
    Name.clear();
    Team.clear();
    if (Index >= 0 && Index < kGridCount && gridPlayers[size_t(Index)]) {
        const pw::GridModel& m = Pool(Index);
        if (m.GridRowCount() >= 1) {
            // The text is copied as the cell shows it, so for the Overall grid it includes the
            // rank, as in "RB1".
            Pos = m.GridGetText(kColPos, 1);
            Name = m.GridGetText(kColPlayer, 1);
            Team = m.GridGetText(kColTeam, 1);
        }
    }
    tabPlayers->TabActive(kOverall);
    if (!gridPlayers[kOverall]) return;
    pw::GridModel& all = Pool(kOverall);
    for (int r = 1; r <= all.GridRowCount(); ++r) {
        // Position is left out of the comparison because the Overall text has the rank attached
        // and would not equal that of a position grid.
        if (all.GridGetText(kColPlayer, r) == Name && all.GridGetText(kColTeam, r) == Team) {
            all.GridSetActiveCell(1, r);
            return;
        }
    }
    // Not listed: no row is selected.
    all.GridSetActiveCell(1, 0);
}

// --- grid events -------------------------------------------------------------------------------

void frmPlayers::GridClickOn(int i, int col, int row)
{
    keyMoveGrid_ = -1;  // the click shows its own row
    // A click on the heading row leaves the shown player as he is.
    if (row > 0) UpdateMainForm(i);
}

void frmPlayers::GridDblClickOn(int i)
{
    // The draft runs after the grid's own event handling, from the timer.
    if (mdlGlobals::DraftOver) return;
    tmrDblClick->Interval(10);
    tmrDblClick->Enabled(true);
}

void frmPlayers::tmrDblClick_Timer()
{
    // Stopping the timer comes first, so one double click leads to one request even if the draft
    // below takes longer than the interval.
    tmrDblClick->Enabled(false);
    // The team on the clock, 0-based; -1 (drafts nobody) when the current
    // slot names no team of the league.
    const int team = mdlGlobals::TeamOnClock() - 1;
    // The first team is sent as 0, and a TeamOnClock of 0 turns into -1.
    if (OnDraftRequest) OnDraftRequest(team);
    else if (frmMain::Form* status = frmMain::instance()) status->MoveToTeam(team);
}

void frmPlayers::GridRightClickOn(int i, int col, int row, int x, int y)
{
    // A right click on the headings opens no menu and leaves selection and MoveMode alone.
    if (row <= 0) return;
    pw::Grid* g = gridPlayers[size_t(i)];
    g->model().GridSetActiveCell(col, row);
    // MoveMode is set before the menu opens, because QMenu::popup returns at once and the choice
    // arrives later.
    mdlGlobals::MoveMode = 1;
    const QPoint at = g->mapToGlobal(QPoint(x, y));
    if (OnPopupMoveTo) {
        OnPopupMoveTo(at);
    } else if (MDIMain* frame = MDIMain::instance()) {
        // From the pool the popup offers the teams only.
        if (frame->mnuMove[32]) frame->mnuMove[32]->setVisible(false);
        // The two entries stay hidden after the menu closes, as nothing here shows them again.
        // Code that opens the same menu and needs them must make them visible itself.
        if (frame->mnuMove[33]) frame->mnuMove[33]->setVisible(false);
        if (frame->mnuMoveTo) frame->mnuMoveTo->popup(at);
    }
}

void frmPlayers::GridColWidthChangeOn(int i, int col)
{
    // Setting a width below can raise the same signal from the other grids; the flag stops those
    // calls from starting the loop again.
    if (syncingWidths_) return;
    syncingWidths_ = true;
    // The width is rounded to whole characters, 6.5 to 6 and 7.5 to 8, and written back to the
    // resized grid as well, so all grids end up equal.
    const double w = pw::RoundHalfEven(Pool(i).GridColumnWidth(col));
    for (pw::Grid* g : gridPlayers)
        if (g) g->model().GridColumnWidth(col, w);
    syncingWidths_ = false;
}

void frmPlayers::tabPlayers_BeforeSwitch(int tab, bool& cancel)
{
    if (tab < 0 || tab >= kGridCount || !gridPlayers[size_t(tab)]) return;
    gridPlayers[size_t(tab)]->setFocus();
    // The switch has not happened yet, so TabActive still names the old tab. The new number is
    // passed on directly instead of going through SetNextPlayer. cancel is left untouched.
    UpdateMainForm(tab);
}

// --- find ----------------------------------------------------------------------------------------

void frmPlayers::txtLookupName_Change()
{
    // Each edit of the text starts the search over from the first row of the first tab. Both this
    // text and the names compared with it are upper-cased, which makes the search ignore case.
    SearchRow = 1;
    SearchTab = 0;
    SearchText = mdlPlayers::TrimSpaces(txtLookupName->text()).toUpper();
}

void frmPlayers::cmdFind_Click() { FindNextPlayer(); }

void frmPlayers::FindNextPlayer()
{
    // SearchTab and SearchRow form the point where the search resumes. The tabs are walked in
    // order with Overall last, so a player found in his position grid comes up once more there.
    for (int tab = std::max<int>(SearchTab, 0); tab < kGridCount; ++tab) {
        if (gridPlayers[size_t(tab)]) {
            pw::GridModel& m = Pool(tab);
            const int rows = m.GridRowCount();
            for (int row = std::max<int>(SearchRow, 1); row <= rows; ++row) {
                const QString player = m.GridGetText(kColPlayer, row).toUpper();
                // An empty search text is contained in every name, so the button then steps
                // through the players one by one.
                if (player.isEmpty() || !player.contains(SearchText)) continue;
                // Selecting the row before showing the tab lets the switch handler already find
                // the right player.
                m.GridSetActiveCell(kColPlayer, row);
                tabPlayers->TabActive(tab);
                SearchTab = int16_t(tab);
                // A hit in row 4 of tab 2 makes the next step start at row 5 of tab 2. If that was
                // the last row, the row loop ends at once and the search moves on to tab 3.
                SearchRow = int16_t(row + 1);
                SetNextPlayer();
                return;
            }
        }
        // The saved row applies only to the tab where the search resumed; the following tabs start
        // from row 1.
        SearchRow = 1;
        SearchTab = int16_t(tab + 1);
    }
    pw::Msg::Show(QStringLiteral("End of Search"));
    // The search does not wrap by itself. It is reset here, so the next press of the button begins
    // again at the first tab.
    SearchRow = 1;
    SearchTab = 0;
    SearchText = mdlPlayers::TrimSpaces(txtLookupName->text()).toUpper();
    // No new row was selected in this run, so the active row of the current tab is shown again.
    SetNextPlayer();
}
