#include "teams/frmKeeperList.h"

#include <algorithm>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPair>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>

#include "core/Globals.h"
#include "core/PlayerTable.h"
#include "core/GridHelpers.h"
#include "base/Numbers.h"
#include "core/PickLabels.h"
#include "base/Platform.h"
#include "core/PosTable.h"
#include "draft/frmDraftSummary.h"
#include "draft/frmMain.h"
#include "draft/frmPlayers.h"
#include "teams/frmStats.h"
#include "teams/frmTeams.h"
#include "widgets/ElidedText.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/TabStrip.h"

using mdlGlobals::Setup;

namespace {

// Not an owning pointer: the constructor sets it once the controls exist and the destructor clears
// it, so instance() returns null while there is no window.
frmKeeperList* g_instance = nullptr;

// Design sizes in twips.
constexpr int kWindowWidth = 6120;
constexpr int kWindowHeight = 4980;
constexpr int kPanelWidth = 5955;
constexpr int kPanelHeight = 2535;


// One grid column's heading, read as Latin-1, and its width.
struct ColumnLayout {
    const char* heading;
    double width;  // characters; 0 hides
};
// Indexed by the Column enum, so the entries must stay in the enum's order. Columns run from 0 to
// kColumnCount inclusive, which is why the array has one entry more than kColumnCount: 7 entries
// for columns 0..6.
const ColumnLayout kColumns[frmKeeperList::kColumnCount + 1] = {
    {"Pick", 6}, {"Pos", 5}, {"Player", 15}, {"Team", 6}, {"Selected By", 15}, {"Amt Paid", 7}, {"Team_Index", 0},
};

// The flag picks the size as well as the weight: 9.75 points for bold values and inputs, 8.25 for
// plain captions.
QFont PanelFont(bool bold)
{
    QFont f(pw::GridFontFamily(QStringLiteral("MS Sans Serif")));
    f.setPointSizeF(bold ? 9.75 : 8.25);
    f.setBold(bold);
    return f;
}

constexpr int kSummaryStatus = frmDraftSummary::kColStatus;

// The Draft Summary's grid model, or null when that window or its grid does not exist. The result
// has to be tested at each use, because the window can come and go independently of this one.
pw::GridModel* Summary()
{
    frmDraftSummary* ds = frmDraftSummary::instance();
    return (ds && ds->gridDraftSummary) ? &ds->Summary() : nullptr;
}

// Copies one cell's content: a number stays a number, a text a text.
void CopyCell(const pw::GridModel& from, int fromCol, int fromRow, pw::GridModel& to, int toCol, int toRow)
{
    if (from.CellHasNumber(fromCol, fromRow)) to.GridSetText(toCol, toRow, from.GridGetNumber(fromCol, fromRow));
    else to.GridSetText(toCol, toRow, from.GridGetText(fromCol, fromRow));
}

// Rows are numbered from 1, with row 0 holding the headings, so the new last row's number equals
// the new count: a grid of 4 rows grows to 5 and 5 is returned. The number holds only until the
// grid is sorted or a row above it is deleted.
int AppendRow(pw::GridModel& g)
{
    const int r = g.GridRowCount() + 1;
    g.GridRowCount(r);
    return r;
}

// A row outside 1..count leaves the grid untouched, which protects the heading row 0. Rows below
// the deleted one move up, so row numbers taken earlier for them no longer fit.
void DeleteRow(pw::GridModel& g, int row)
{
    if (row < 1 || row > g.GridRowCount()) return;
    g.GridDeleteRow(row);
    g.GridRowCount(g.GridRowCount() - 1);
}

// The player-table slot of an "Id" cell: Id - 1 for a whole number 1..998,
// else -1 (a VBD import row, or 999 for a player added by hand).
int PlayerSlot(const QString& idText)
{
    // "1" gives slot 0 and "998" gives slot 997, while "999" and "12.5" give -1. The range tests
    // stand before int(id), so the conversion only sees numbers that fit an int. The last test
    // keeps the slot inside the player table even if that table is smaller than the Id range.
    const double id = pw::LeadingNumber(idText);
    if (id < 1 || id > 998 || id != double(int(id))) return -1;
    const int slot = int(id) - 1;
    return slot < mdlPlayers::kTableSlots ? slot : -1;
}

// The first row, from row 1 down, holding this player ("Player" and "Team"
// both equal); 0 when none.
int FindPlayerRow(const pw::GridModel& g, int playerCol, int teamCol, const QString& player, const QString& team)
{
    // Row 0 holds the headings and is never searched, which leaves 0 free to mean "not found".
    for (int r = 1; r <= g.GridRowCount(); ++r)
        if (g.GridGetText(playerCol, r) == player && g.GridGetText(teamCol, r) == team) return r;
    return 0;
}

// The Overall row of the player of position grid `grid`: the first with his
// "Player" and "Team" whose pos-rank names that grid (two players of one
// name and NFL team may stand at different positions), else the first with
// his "Player" and "Team"; 0 when none.
int FindOverallRow(const pw::GridModel& overall, int grid, const QString& player, const QString& team)
{
    int first = 0;
    for (int r = 1; r <= overall.GridRowCount(); ++r) {
        if (overall.GridGetText(frmPlayers::kColPlayer, r) != player || overall.GridGetText(frmPlayers::kColTeam, r) != team)
            continue;
        if (mdlGlobals::Pos2Index(overall.GridGetText(frmPlayers::kColPos, r)) == grid) return r;
        if (first == 0) first = r;
    }
    return first;
}

// The roster of team Index, when the team has one.
pw::GridModel* RosterOf(int Index)
{
    // The index is checked against the team count before gridTeams is asked for it. Null covers a
    // missing Teams window, an index outside the league and a team without a grid.
    frmTeams* teams = frmTeams::instance();
    if (!teams || Index < 0 || Index >= teams->GridTeamsCount() || !teams->gridTeams(Index)) return nullptr;
    return &teams->Roster(Index);
}

// A round or pick typed into the panel: its leading number, rounded half to
// even, kept within the range of a 16-bit field.
int16_t PanelNumber(const QLineEdit* box) { return pw::ClampInt16(pw::RoundHalfEven(pw::LeadingNumber(box->text()))); }

}  // namespace

// --- construction -------------------------------------------------------------------

frmKeeperList::frmKeeperList(QWidget* parent)
    : pw::ChildWindow(QStringLiteral("Keeper List"), &mdlGlobals::SetupData::KeeperList, parent)
{
    setObjectName(QStringLiteral("frmKeeperList"));
    setFont(PanelFont(false));

    // The grid and the frame come first: the labels and inputs below are made as children of
    // Frame1, and LayoutPanel uses both. Qt deletes the children along with their parent, so the
    // destructor has no control to delete.
    gridKeeperList = new pw::Grid(this);
    gridKeeperList->setObjectName(QStringLiteral("gridKeeperList"));
    gridKeeperList->model().GridFontName(QStringLiteral("MS Sans Serif"));
    connect(gridKeeperList, &pw::Grid::GridClick, this, &frmKeeperList::gridKeeperList_Click);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    // Only a starting geometry: LayoutPanel docks the frame at the bottom at full window width on
    // each resize. The coordinates of the controls below are relative to this frame, so they stay
    // right when it moves.
    Frame1->setGeometry(Tw(60), Tw(2340), Tw(kPanelWidth), Tw(kPanelHeight));

    Label6 = MakeLabel(QStringLiteral("Pos"), 240, 360, false);
    Label6->setObjectName(QStringLiteral("Label6"));
    lblPos = MakeLabel(QStringLiteral("Pos"), 240, 600, true);
    lblPos->setObjectName(QStringLiteral("lblPos"));
    Label2 = MakeLabel(QStringLiteral("Player Name"), 1080, 360, false);
    Label2->setObjectName(QStringLiteral("Label2"));
    lblName = MakeLabel(QStringLiteral("Name"), 1080, 600, true);
    lblName->setObjectName(QStringLiteral("lblName"));
    Label8 = MakeLabel(QStringLiteral("Team"), 4080, 360, false);
    Label8->setObjectName(QStringLiteral("Label8"));
    lblNFLTeam = MakeLabel(QStringLiteral("Team"), 4080, 600, true);
    lblNFLTeam->setObjectName(QStringLiteral("lblNFLTeam"));
    Label4 = MakeLabel(QStringLiteral("Team"), 240, 1080, false);
    Label4->setObjectName(QStringLiteral("Label4"));

    cboMoveTo = new pw::ElidedComboBox(Frame1);  // a long team name ends in "..."
    cboMoveTo->setObjectName(QStringLiteral("cboMoveTo"));
    cboMoveTo->setEditable(false);
    cboMoveTo->setFont(PanelFont(true));
    cboMoveTo->setGeometry(Tw(240), Tw(1320), Tw(2535), Tw(360));

    Label1 = MakeLabel(QStringLiteral("Round"), 3060, 1080, false);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtRound = MakeBox(QStringLiteral("txtRound"), QStringLiteral("0"), 3060, 1320, 495, 375);
    Label3 = MakeLabel(QStringLiteral("Pick"), 3780, 1080, false);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtPick = MakeBox(QStringLiteral("txtPick"), QStringLiteral("0"), 3780, 1320, 495, 375);
    lblAuctionAmtPaid = MakeLabel(QStringLiteral("Auction Amt Paid"), 4500, 1080, false);
    lblAuctionAmtPaid->setObjectName(QStringLiteral("lblAuctionAmtPaid"));
    txtAuctionAmtPaid =
        MakeBox(QStringLiteral("txtAuctionAmtPaid"), QStringLiteral("0"), 4500, 1335, 1215, 360);

    cmdAddPlayer = new QPushButton(QStringLiteral("&Add Player"), Frame1);
    cmdAddPlayer->setObjectName(QStringLiteral("cmdAddPlayer"));
    cmdAddPlayer->setGeometry(Tw(240), Tw(2040), Tw(1695), Tw(375));
    cmdAddPlayer->setAutoDefault(false);
    cmdRemovePlayer = new QPushButton(QStringLiteral("Remove Player"), Frame1);
    cmdRemovePlayer->setObjectName(QStringLiteral("cmdRemovePlayer"));
    cmdRemovePlayer->setGeometry(Tw(4020), Tw(2040), Tw(1695), Tw(375));
    cmdRemovePlayer->setAutoDefault(false);
    connect(cmdAddPlayer, &QPushButton::clicked, this, [this] { cmdAddPlayer_Click(); });
    connect(cmdRemovePlayer, &QPushButton::clicked, this, [this] { cmdRemovePlayer_Click(); });

    // Comes after the controls are made, because a resize leads through resizeEvent to
    // LayoutPanel, which uses the grid and Frame1 without testing them for null.
    resize(Tw(kWindowWidth), Tw(kWindowHeight));
    g_instance = this;

    // The Player Pool shows its selected player here as on Draft Status.
    frmPlayers::OnShowPlayerKeeper = [](const QString& Pos, const QString& Name, const QString& Team,
                                        bool manFlag) {
        // The window is looked up at each call instead of being captured, so the callback does
        // nothing once instance() is null.
        if (frmKeeperList* w = frmKeeperList::instance()) w->UpdatePlayerInfo(Pos, Name, Team, manFlag);
    };
}

frmKeeperList::~frmKeeperList()
{
    // Only the registered window withdraws itself and the callback. Had a newer Keeper List taken
    // over g_instance, destroying the older one must not cut the newer one off from the pool.
    if (g_instance == this) {
        g_instance = nullptr;
        frmPlayers::OnShowPlayerKeeper = nullptr;
    }
}

frmKeeperList* frmKeeperList::instance() { return g_instance; }

pw::GridModel& frmKeeperList::Keepers() { return gridKeeperList->model(); }

// Converts a design size in twips, 1440 to the inch, to pixels at the window's horizontal
// resolution. At 96 dpi that is 15 twips a pixel, so the panel's 2535 twips become 169 pixels. A
// resolution that is not positive is replaced by 96.
int frmKeeperList::Tw(int twips) const
{
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return pw::TwipsToPixels(twips, dpi);
}

// The label is a child of Frame1, which must therefore exist already. adjustSize follows the font
// and text because the size is worked out from both.
QLabel* frmKeeperList::MakeLabel(const QString& text, int leftTw, int topTw, bool bold)
{
    auto* label = new QLabel(text, Frame1);
    label->setFont(PanelFont(bold));
    label->move(Tw(leftTw), Tw(topTw));
    label->adjustSize();
    return label;
}

QLineEdit* frmKeeperList::MakeBox(const QString& objectName, const QString& text, int leftTw,
                                  int topTw, int widthTw, int heightTw)
{
    auto* box = new QLineEdit(text, Frame1);
    box->setObjectName(objectName);
    box->setFont(PanelFont(true));
    box->setGeometry(Tw(leftTw), Tw(topTw), Tw(widthTw), Tw(heightTw));
    return box;
}

// --- views -------------------------------------------------------------------------

void frmKeeperList::DefaultView()
{
    const double W = AreaWidthTwips();
    const double H = AreaHeightTwips();
    // The window is centred by the size it had before the move.
    const double w = WidthTwips();
    const double h = HeightTwips();
    const int width = std::max(0, int(pw::RoundHalfEven(W / 2 - 500)));
    const int height = std::max(0, int(pw::RoundHalfEven(H / 2 - 500)));
    const int left = int(pw::RoundHalfEven(W / 2 - w / 2));
    const int top = int(pw::RoundHalfEven(H / 2 - h / 2));
    MoveTwips(left, top, width, height);
    HideChild();
}

void frmKeeperList::SavedView()
{
    const mdlGlobals::FormInfo& f = Setup.KeeperList;
    MoveTwips(f.Left, f.Top, std::max(0, f.Width), std::max(0, f.Height));
    if (f.Visible) ShowChild();
    else HideChild();
}

void frmKeeperList::LoadView()
{
    if (Setup.KeeperList.Height != 0 && SavedPlacementUsable()) SavedView();
    else DefaultView();
}

void frmKeeperList::resizeEvent(QResizeEvent* event)
{
    pw::ChildWindow::resizeEvent(event);
    LayoutPanel();
}

// The panel keeps its full height and the grid gets what is left. With 300 pixels inside and a
// panel of 169, both the panel's top and the grid's height are 131. In a window lower than the
// panel, the panel starts at 0 and runs past the bottom edge while the grid shrinks to height 0.
void frmKeeperList::LayoutPanel()
{
    const int innerW = width();
    const int innerH = height();
    const int panelH = Tw(kPanelHeight);
    Frame1->setGeometry(0, innerH > panelH ? innerH - panelH : 0, innerW, panelH);
    pw::GridModel& g = Keepers();
    g.GridRedraw(false);
    gridKeeperList->setGeometry(0, 0, innerW, std::max(0, innerH - panelH));
    g.GridRedraw(true);
}

// --- the grid ----------------------------------------------------------------------

void frmKeeperList::InitgridKeeperList()
{
    pw::GridModel& g = Keepers();
    g.GridRedraw(false);
    gridKeeperList->setVisible(true);
    gridKeeperList->setGeometry(0, 0, width(), height());
    g.GridStyleSettings(pw::GridStyleDisplay);
    g.GridSelectionMode(3);
    g.GridColumnCount(kColumnCount);
    g.GridFrozenColumns(3);
    g.GridRowCount(0);
    for (int c = 0; c <= kColumnCount; ++c) {
        g.GridSetText(c, 0, QString::fromLatin1(kColumns[c].heading));
        g.GridColumnWidth(c, kColumns[c].width);
    }
    g.GridColumnWidth(kColPos, mdlGrid::PosRankColumnChars(g, gridKeeperList->viewport()));
    g.GridColumnWidth(kColAmtPaid, Setup.AuctionSupport ? 7 : 0);
    g.GridSelectCell(kColPick, -1);
    g.GridCellKind(pw::CellKind::Static);
    g.GridCellAlign(2);
    g.GridSelectCell(kColAmtPaid, -1);
    g.GridCellKind(pw::CellKind::Number);
    g.GridCellDecimals(2);
    g.GridCellAlign(1);
    g.GridSelectCell(kColTeamIndex, -1);
    g.GridCellKind(pw::CellKind::Integer);
    g.GridCellAlign(2);
    g.GridRedraw(true);
    // The grid goes back above the panel.
    LayoutPanel();
}

void frmKeeperList::ShowAuctionSupport()
{
    // Only visibility changes: the amounts stay in the hidden column, and AddKeeper still reads
    // the hidden box.
    const bool on = Setup.AuctionSupport;
    Keepers().GridColumnWidth(kColAmtPaid, on ? 7 : 0);
    lblAuctionAmtPaid->setVisible(on);
    txtAuctionAmtPaid->setVisible(on);
}

void frmKeeperList::SetTeamNames(int NumTeams)
{
    // The clamp keeps the loop inside Setup.TeamNames. Items are added in team order with none
    // left out, because the list index is passed to AddKeeper as the 0-based team. UpdateTeamNames
    // goes by Setup.NumTeams and not by this argument, so Setup should already hold the new count
    // and names.
    NumTeams = std::clamp(NumTeams, 0, int(mdlGlobals::SetupData::kMaxTeams));
    cboMoveTo->clear();
    for (int i = 0; i < NumTeams; ++i) cboMoveTo->addItem(Setup.TeamNames[i]);
    cboMoveTo->setCurrentIndex(NumTeams > 0 ? 0 : -1);
    // The keepers show their team's present name, as the Draft Summary does.
    UpdateTeamNames();
}

void frmKeeperList::UpdateTeamNames()
{
    pw::GridModel& g = Keepers();
    const int rows = g.GridRowCount();
    const int teams = std::min<int>(Setup.NumTeams, mdlGlobals::SetupData::kMaxTeams);
    for (int r = 1; r <= rows; ++r) {
        const QString text = g.GridGetText(kColTeamIndex, r).trimmed();
        if (text.isEmpty()) continue;
        const double t = pw::LeadingNumber(text);
        // Only a whole number from 0 to teams - 1 is used as an index: with 10 teams "0" and "9"
        // pass, while "10", "-1" and "2.5" leave the row's name as it is. The range is tested
        // before int(t), so the conversion cannot overflow.
        if (t < 0 || t > teams - 1 || t != double(int(t))) continue;
        g.GridSetText(kColSelectedBy, r, Setup.TeamNames[size_t(t)]);
    }
}

// What is stored here is more than display. cmdAddPlayer_Click hands the three label texts to the
// pool to find the player again, and ManFlag decides whether he is drafted by hand or kept. Labels
// and flag must therefore be updated together.
void frmKeeperList::UpdatePlayerInfo(const QString& Pos, const QString& Name, const QString& Team,
                                     bool manFlag)
{
    // A label is laid out again only when its text changes.
    for (auto [label, text] : {std::pair{lblPos, &Pos}, std::pair{lblName, &Name}, std::pair{lblNFLTeam, &Team}}) {
        if (label->text() == *text) continue;
        label->setText(*text);
        label->adjustSize();
    }
    ManFlag = manFlag;
}

// Slots are compared as label text, so this works only while AddKeeper writes "Pick" with the same
// FormatPickLabel. The result doubles as a yes or no, since a real row is at least 1.
int frmKeeperList::CheckKeeperList(int Round, int Pick) const
{
    const pw::GridModel& g = gridKeeperList->model();
    if (g.GridRowCount() < 1) return 0;
    const QString label = mdlGlobals::FormatPickLabel(Round, Pick);
    // One fetch of the whole column; the pick walk asks for every slot.
    const QStringList picks = g.GridGetColumnText(kColPick, 1);
    const qsizetype i = picks.indexOf(label);
    // The fetched list starts at row 1 but is indexed from 0: a match at index 2 is row 3, and a
    // miss, -1, becomes 0.
    return i < 0 ? 0 : int(i) + 1;
}

QStringList frmKeeperList::KeepersOutside(int NumTeams) const
{
    const pw::GridModel& g = gridKeeperList->model();
    QStringList out;
    for (int r = 1; r <= g.GridRowCount(); ++r) {
        const double t = pw::LeadingNumber(g.GridGetText(kColTeamIndex, r));
        if (t >= 0 && t == double(int(t)) && t < NumTeams) continue;
        out << QStringLiteral("%1 %2 (%3)").arg(g.GridGetText(kColPick, r), g.GridGetText(kColPlayer, r),
                                                g.GridGetText(kColSelectedBy, r));
    }
    return out;
}

void frmKeeperList::SortKeeperList()
{
    // The keeper just added (the active row) stays the active one.
    mdlGrid::SortKeepingActiveRow(Keepers(), kColPick);
}

void frmKeeperList::SortByPick() { Keepers().GridSortRows(kColPick, 1); }

void frmKeeperList::ResetKeeperPicks()
{
    // Without a Draft Summary there is nothing to fill, and the keepers stay as they are. The
    // keeper columns' numbers are used on the summary too, which relies on columns 0..6 being the
    // same in both grids.
    pw::GridModel* ds = Summary();
    if (!ds) return;
    pw::GridModel& g = Keepers();
    // The keepers the Draft Summary holds, by player and team, gathered once
    // so that a long list is matched in one pass, not row against row.
    QSet<QPair<QString, QString>> inSummary;
    for (int r = 1; r <= ds->GridRowCount(); ++r)
        if (frmDraftSummary::IsKeeperStatus(ds->GridGetText(kSummaryStatus, r)))
            inSummary.insert({ds->GridGetText(kColPlayer, r), ds->GridGetText(kColTeam, r)});
    const int keepers = g.GridRowCount();
    for (int k = 1; k <= keepers; ++k) {
        const QPair<QString, QString> key{g.GridGetText(kColPlayer, k), g.GridGetText(kColTeam, k)};
        // The key is the pair of player and team, not the pick. A second keeper row with the same
        // pair is thus skipped, even when it holds another slot.
        if (inSummary.contains(key)) continue;
        AddKeeperToDraftSummary(k);
        inSummary.insert(key);  // rows added for earlier keepers count too
    }
}

void frmKeeperList::AddKeeperToDraftSummary(int row)
{
    pw::GridModel* ds = Summary();
    pw::GridModel& g = Keepers();
    if (!ds || row < 1 || row > g.GridRowCount()) return;
    // The row is appended at the end and not sorted in, so row numbers already known to the caller
    // stay right while ResetKeeperPicks adds several.
    const int d = ds->GridRowCount() + 1;
    ds->GridRowCount(d);
    QString pos;
    // The loop includes column GridColumnCount() because columns start at 0. "Status" lies outside
    // the copied columns and is written separately. The bare position is picked up on the way, as
    // the colouring wants it without the rank.
    for (int c = 0; c <= g.GridColumnCount(); ++c) {
        ds->GridSetText(c, d, g.GridGetText(c, row));
        if (c == kColPos) pos = frmMain::PosRank2Pos(g.GridGetText(c, row));
    }
    ds->GridSetText(kSummaryStatus, d, QStringLiteral("Keeper"));
    mdlGrid::ColorGridRow(*ds, pos, int16_t(d));
}

// --- events ------------------------------------------------------------------------

void frmKeeperList::gridKeeperList_Click(int col, int row)
{
    pw::GridModel& g = Keepers();
    // A click on the headings, row 0, or on a row without a team index does nothing; otherwise the
    // keeper's team is brought up in the Teams window, if there is one.
    if (row < 1 || row > g.GridRowCount()) return;
    const QString text = g.GridGetText(kColTeamIndex, row).trimmed();
    if (text.isEmpty()) return;
    // ShowTeam ignores an index that names no team.
    if (frmTeams* teams = frmTeams::instance()) teams->ShowTeam(pw::ClampInt16(pw::LeadingNumber(text)));
}

// --- keeper moves ------------------------------------------------------------------

void frmKeeperList::cmdAddPlayer_Click()
{
    if (ManFlag) {
        // A player typed in by hand is drafted at the current pick to the team
        // of Draft Status' Move To box (nobody once the draft is over); he
        // does not become a keeper.
        if (frmMain::Form* status = frmMain::instance()) status->ManuallyAddPlayer();
        if (frmPlayers* pool = frmPlayers::instance()) pool->SetNextPlayer();
        return;
    }
    // The player shown on the panel is the one kept, whatever row of the
    // pool a right click or the keys selected since; nobody when the pool no
    // longer lists him.
    frmPlayers* pool = frmPlayers::instance();
    // This has to come before AddKeeper, which takes no player argument but reads the pool's
    // active tab and active row. When the player cannot be selected, nothing is kept and the
    // recommended player is selected instead.
    if (!pool || !pool->SelectShownPlayer(lblPos->text(), lblName->text(), lblNFLTeam->text())) {
        if (frmMain::Form* status = frmMain::instance()) status->SelectRecommendPlayer();
        return;
    }
    // An empty team box gives -1, which AddKeeper turns down when it looks for the roster.
    AddKeeper(cboMoveTo->currentIndex());
}

void frmKeeperList::AddKeeper(int TeamIndex)
{
    frmMain::Form* status = frmMain::instance();
    frmPlayers* pool = frmPlayers::instance();
    frmTeams* teams = frmTeams::instance();
    pw::GridModel* summary = Summary();
    const int t = pool ? pool->tabPlayers->TabActive() : -1;
    using C = frmPlayers::Column;
    pw::GridModel* source = (pool && t >= 0 && t < frmPlayers::kGridCount && pool->gridPlayers[size_t(t)])
                                ? &pool->Pool(t) : nullptr;
    const int r = source ? source->GridActiveRow() : 0;
    // Only a selected row that holds a player is kept, by a team of the league.
    bool selected = source && r > 0 && r <= source->GridRowCount() &&
                    !source->GridGetText(C::kColPlayer, r).isEmpty();
    pw::GridModel* roster = (TeamIndex >= 0 && TeamIndex < Setup.NumTeams) ? RosterOf(TeamIndex) : nullptr;
    // A keeper takes one slot of the league's draft: a round from 1 to the
    // league's rounds and a pick from 1 to its teams, that no pick or other
    // keeper holds.
    if (selected && roster && summary && teams) {
        const int16_t round = PanelNumber(txtRound);
        const int16_t pick = PanelNumber(txtPick);
        const bool inLeague = round >= 1 && round <= Setup.NumRounds && pick >= 1 && pick <= Setup.NumTeams;
        const bool taken = inLeague &&
                           ((frmDraftSummary::instance() && frmDraftSummary::instance()->CheckDraftSummary(round, pick)) ||
                            CheckKeeperList(round, pick));
        if (!inLeague) {
            pw::Msg::Show(QStringLiteral("Cannot Keep a Player at Pick %1, the league has %2 rounds of %3 picks")
                              .arg(mdlGlobals::FormatPickLabel(round, pick))
                              .arg(Setup.NumRounds)
                              .arg(Setup.NumTeams));
            selected = false;
        } else if (taken) {
            pw::Msg::Show(QStringLiteral("Cannot Keep a Player at Pick %1, that pick is already taken")
                              .arg(mdlGlobals::FormatPickLabel(round, pick)));
            selected = false;
        }
    }
    if (selected && roster && summary && teams) {
        // The player's other pool row is the first with his "Player" and
        // "Team": two players may share a name.
        const QString player = source->GridGetText(C::kColPlayer, r);
        const QString nflTeam = source->GridGetText(C::kColTeam, r);
        pw::GridModel* overall =
            pool->gridPlayers[frmPlayers::kOverall] ? &pool->Pool(frmPlayers::kOverall) : nullptr;
        QString posRank;
        pw::GridModel* posGrid = nullptr;
        int posRow = 0;
        int overallRow = 0;
        if (t == frmPlayers::kOverall) {
            overallRow = r;
            posRank = source->GridGetText(C::kColPos, r);
            const int g = mdlGlobals::Pos2Index(posRank);
            if (g >= 0 && g < frmPlayers::kOverall && pool->gridPlayers[size_t(g)]) {
                pw::GridModel& m = pool->Pool(g);
                if (const int found = FindPlayerRow(m, C::kColPlayer, C::kColTeam, player, nflTeam)) {
                    posGrid = &m;
                    posRow = found;
                    posRank = m.GridGetText(C::kColPos, found) + m.GridGetText(C::kColRank, found);
                }
            }
        } else {
            posGrid = source;
            posRow = r;
            posRank = source->GridGetText(C::kColPos, r) + source->GridGetText(C::kColRank, r);
            if (overall) overallRow = FindOverallRow(*overall, t, player, nflTeam);
        }

        teams->TabTeams->TabPropertyIndex(TeamIndex);
        pw::GridModel& keepers = Keepers();
        const int tr = AppendRow(*roster);
        const int kr = AppendRow(keepers);
        const int dr = AppendRow(*summary);

        const int16_t round = PanelNumber(txtRound);
        const int16_t pick = PanelNumber(txtPick);
        const QString label = mdlGlobals::FormatPickLabel(round, pick);
        keepers.GridSetText(kColPick, kr, label);
        summary->GridSetText(frmDraftSummary::kColPick, dr, label);

        CopyCell(*source, C::kColId, r, *roster, frmTeams::kColId, tr);
        const int slot = PlayerSlot(source->GridGetText(C::kColId, r));
        if (slot >= 0) {
            mdlPlayers::PlayerData& rec = mdlPlayers::Players[size_t(slot)];
            rec.DraftedBy = int16_t(TeamIndex + 1);
            rec.DraftRound = round;
            rec.DraftPick = pick;
        }
        roster->GridSetText(frmTeams::kColPick, tr, label);
        roster->GridSetText(frmTeams::kColPos, tr, posRank);
        keepers.GridSetText(kColPos, kr, posRank);
        summary->GridSetText(frmDraftSummary::kColPos, dr, posRank);
        const QString position = frmMain::PosRank2Pos(posRank);
        mdlGrid::ColorGridRow(*roster, position, int16_t(tr));
        mdlGrid::ColorGridRow(keepers, position, int16_t(kr));
        mdlGrid::ColorGridRow(*summary, position, int16_t(dr));

        CopyCell(*source, C::kColPlayer, r, *roster, frmTeams::kColPlayer, tr);
        CopyCell(*source, C::kColPlayer, r, keepers, kColPlayer, kr);
        CopyCell(*source, C::kColPlayer, r, *summary, frmDraftSummary::kColPlayer, dr);
        CopyCell(*source, C::kColTeam, r, *roster, frmTeams::kColTeam, tr);
        CopyCell(*source, C::kColTeam, r, keepers, kColTeam, kr);
        CopyCell(*source, C::kColTeam, r, *summary, frmDraftSummary::kColTeam, dr);
        CopyCell(*source, C::kColPoints, r, *roster, frmTeams::kColPoints, tr);
        CopyCell(*source, C::kColVBD, r, *roster, frmTeams::kColVBD, tr);
        CopyCell(*source, C::kColADP, r, *roster, frmTeams::kColADP, tr);
        CopyCell(*source, C::kColAuction, r, *roster, frmTeams::kColAuction, tr);

        const double paid = pw::LeadingNumber(txtAuctionAmtPaid->text());
        keepers.GridSetText(kColAmtPaid, kr, paid);
        summary->GridSetText(frmDraftSummary::kColAmtPaid, dr, paid);
        roster->GridSetText(frmTeams::kColAmtPaid, tr, paid);
        roster->GridSetText(frmTeams::kColPosIndex, tr, double(frmMain::SortPos2Index(posRank)));
        roster->GridSetText(frmTeams::kColPosRank, tr, double(frmMain::Pos2Rank(posRank)));

        keepers.GridSetText(kColSelectedBy, kr, Setup.TeamNames[size_t(TeamIndex)]);
        keepers.GridSetText(kColTeamIndex, kr, double(TeamIndex));
        keepers.GridSetActiveCell(kColPick, kr);
        summary->GridSetText(frmDraftSummary::kColSelectedBy, dr, Setup.TeamNames[size_t(TeamIndex)]);
        summary->GridSetText(frmDraftSummary::kColTeamIndex, dr, double(TeamIndex));
        summary->GridSetText(kSummaryStatus, dr, QStringLiteral("Keeper"));
        summary->GridSetActiveCell(frmDraftSummary::kColPick, dr);

        // The player leaves his position grid and the Overall grid.
        if (posGrid) DeleteRow(*posGrid, posRow);
        if (overall && overallRow > 0) {
            CopyCell(*overall, C::kColRank, overallRow, *roster, frmTeams::kColOverall, tr);
            DeleteRow(*overall, overallRow);
        }

        teams->SortTeamView(TeamIndex);
        SortKeeperList();
        if (frmDraftSummary* ds = frmDraftSummary::instance()) ds->SortDraftSummary();
        // The amount was paid for this keeper: the box starts empty for the next.
        txtAuctionAmtPaid->clear();
        if (status) status->SetNextRoundPick(true, true);
    }
    if (status) status->SelectRecommendPlayer();
}

// Starts from the active keeper row and finds the matching roster row, which ReturnPlayer needs.
// It stops without a change if the row, the team's roster or the player on it cannot be found.
void frmKeeperList::cmdRemovePlayer_Click()
{
    pw::GridModel& g = Keepers();
    const int k = g.GridActiveRow();
    if (k < 1 || k > g.GridRowCount()) return;
    const int16_t t = pw::ClampInt16(pw::LeadingNumber(g.GridGetText(kColTeamIndex, k)));
    pw::GridModel* roster = RosterOf(t);
    if (!roster) return;
    const QString player = g.GridGetText(kColPlayer, k);
    const QString nflTeam = g.GridGetText(kColTeam, k);
    const QString label = g.GridGetText(kColPick, k);
    // The keeper's own roster row, the one holding his kept slot, goes back:
    // the team may also have drafted a player of the same name and team.
    int row = 0;
    for (int r = 1; r <= roster->GridRowCount() && row == 0; ++r)
        if (roster->GridGetText(frmTeams::kColPlayer, r) == player && roster->GridGetText(frmTeams::kColTeam, r) == nflTeam &&
            roster->GridGetText(frmTeams::kColPick, r) == label)
            row = r;
    // If no row carries the same pick label, the first row with his name and team is taken
    // instead.
    if (row == 0) row = FindPlayerRow(*roster, frmTeams::kColPlayer, frmTeams::kColTeam, player, nflTeam);
    if (row == 0) return;
    ReturnPlayer(t, row);
    if (frmPlayers* pool = frmPlayers::instance()) pool->UpdateMainForm(pool->tabPlayers->TabActive());
}

void frmKeeperList::ReturnPlayer(int Index, int row)
{
    pw::GridModel* roster = RosterOf(Index);
    if (!roster || row < 1 || row > roster->GridRowCount()) return;
    pw::GridModel& keepers = Keepers();
    const int k = keepers.GridActiveRow();
    const QString keptLabel =
        (k >= 1 && k <= keepers.GridRowCount()) ? keepers.GridGetText(kColPick, k) : QString();
    using T = frmTeams::Column;
    using C = frmPlayers::Column;
    const QString posRank = roster->GridGetText(T::kColPos, row);
    const QString player = roster->GridGetText(T::kColPlayer, row);
    const QString nflTeam = roster->GridGetText(T::kColTeam, row);
    const QString position = frmMain::PosRank2Pos(posRank);
    const int rank = frmMain::Pos2Rank(posRank);

    // His rows back into the Player Pool, each grid kept in rank order; none
    // while the league does not use his position (the pool lists him again
    // when it does).
    const int p = mdlGlobals::Pos2Index(posRank);
    const bool listed = p >= 0 && p < frmPlayers::kOverall && mdlGlobals::PosTable[size_t(p)].Active;
    if (frmPlayers* pool = frmPlayers::instance(); pool && listed) {
        auto putBack = [&](int grid, double rankValue, const QString& posText) {
            if (!pool->gridPlayers[size_t(grid)]) return;
            pw::GridModel& g = pool->Pool(grid);
            const int pr = AppendRow(g);
            CopyCell(*roster, T::kColId, row, g, C::kColId, pr);
            g.GridSetText(C::kColRank, pr, rankValue);
            g.GridSetText(C::kColPos, pr, posText);
            mdlGrid::ColorGridRow(g, position, int16_t(pr));
            for (int c = 0; c < 6; ++c) CopyCell(*roster, T::kColPlayer + c, row, g, C::kColPlayer + c, pr);
            g.GridSortRows(C::kColRank, 1);
        };
        if (rank > 0) putBack(p, rank, position);
        const int overallRank =
            pw::ClampInt16(pw::RoundHalfEven(pw::LeadingNumber(roster->GridGetText(T::kColOverall, row))));
        if (overallRank > 0) putBack(frmPlayers::kOverall, overallRank, posRank);
    }
    const int slot = PlayerSlot(roster->GridGetText(T::kColId, row));
    if (slot >= 0) {
        mdlPlayers::PlayerData& rec = mdlPlayers::Players[size_t(slot)];
        rec.DraftedBy = 0;
        rec.DraftRound = 0;
        rec.DraftPick = 0;
    }
    DeleteRow(*roster, row);
    if (k >= 1 && k <= keepers.GridRowCount()) {
        DeleteRow(keepers, k);
        keepers.GridSetActiveCell(kColPick, k - 1);
    }

    // His own "Keeper" row, found by the kept slot's label; never the row of
    // a drafted pick of a player with the same name and team. When the
    // summary has none, the rest is gone all the same.
    if (frmDraftSummary* ds = frmDraftSummary::instance(); ds && ds->gridDraftSummary)
        if (const int d = ds->FindPick(keptLabel, Index, player, nflTeam, true)) DeleteRow(ds->Summary(), d);
    // His slot is free again (the Keeper List no longer holds it); Team
    // Stats follows the roster.
    if (frmMain::Form* status = frmMain::instance()) {
        status->SetNextRoundPick(false, false);
        status->SelectRecommendPlayer();
    }
}
