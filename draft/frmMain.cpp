#include "draft/frmMain.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Calc.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "base/Numbers.h"
#include "core/PickLabels.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "core/Settings.h"
#include "draft/MDIMain.h"
#include "draft/PickSlots.h"
#include "draft/frmAddPlayer.h"
#include "draft/frmDraftSummary.h"
#include "draft/frmPlayers.h"
#include "draft/frmSplash.h"
#include "teams/frmKeeperList.h"
#include "teams/frmStats.h"
#include "teams/frmTeams.h"
#include "widgets/ElidedText.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/TabStrip.h"

using mdlGlobals::CurPick;
using mdlGlobals::CurRound;
using mdlGlobals::DraftOver;
using mdlGlobals::PosTable;
using mdlGlobals::Setup;

namespace frmMain {

namespace {

Form* g_instance = nullptr;

// The space a window's frame takes around Frame1, in twips.
constexpr int kFrameMarginWidth = 150;
constexpr int kFrameMarginHeight = 450;

QFont StatusFont(double points, bool bold)
{
    QFont f(pw::GridFontFamily(QStringLiteral("MS Sans Serif")));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The current round or pick as a whole number (leading-number rule).
int AsInt(const QString& text) { return int(pw::RoundHalfEven(pw::LeadingNumber(text))); }

// Copies one cell's content: a number stays a number, a text a text.
void CopyCell(const pw::GridModel& from, int fromCol, int fromRow, pw::GridModel& to, int toCol, int toRow)
{
    if (from.CellHasNumber(fromCol, fromRow)) to.GridSetText(toCol, toRow, from.GridGetNumber(fromCol, fromRow));
    else to.GridSetText(toCol, toRow, from.GridGetText(fromCol, fromRow));
}

// Appends one blank row; its number.
int AppendRow(pw::GridModel& g)
{
    const int r = g.GridRowCount() + 1;
    g.GridRowCount(r);
    return r;
}

void DeleteRow(pw::GridModel& g, int row)
{
    if (row < 1 || row > g.GridRowCount()) return;
    g.GridDeleteRow(row);
    g.GridRowCount(g.GridRowCount() - 1);
}

// The player-table slot an "Id" cell ties a row to: Id - 1 for a whole
// number 1..998, else -1 (a VBD import row, or 999 for a hand-added player).
int PlayerSlot(const QString& idText)
{
    const double id = pw::LeadingNumber(idText);
    if (id < 1 || id > 998 || id != std::floor(id)) return -1;
    return int(id) - 1;
}

pw::GridModel* SummaryGrid()
{
    frmDraftSummary* ds = frmDraftSummary::instance();
    return (ds && ds->gridDraftSummary) ? &ds->Summary() : nullptr;
}

// The roster of team Index when the team belongs to the league and has one.
pw::GridModel* RosterGrid(int Index)
{
    frmTeams* teams = frmTeams::instance();
    if (!teams || Index < 0 || Index >= Setup.NumTeams || !teams->gridTeams(Index)) return nullptr;
    return &teams->Roster(Index);
}

// The roster grid of team Index whenever it exists, also for a team the
// league no longer has (its grid stays after the team count falls): picks are
// taken back from where they are, so that a smaller league loses none.
pw::GridModel* ExistingRoster(int Index)
{
    frmTeams* teams = frmTeams::instance();
    if (!teams || Index < 0 || Index >= teams->GridTeamsCount() || !teams->gridTeams(Index)) return nullptr;
    return &teams->Roster(Index);
}

// The first row, from row 1 down, holding this player ("Player" and "Team"
// both equal); 0 when none.
int FindPlayerRow(const pw::GridModel& g, int playerCol, int teamCol, const QString& player, const QString& team)
{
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

// One roster row as it stands: every cell, numbers kept as numbers.
struct RosterCell {
    bool number = false;
    double value = 0;
    QString text;
};
using RosterRow = std::array<RosterCell, frmTeams::kColumnCount + 1>;

RosterRow ReadRosterRow(const pw::GridModel& g, int row)
{
    RosterRow out;
    for (int c = 0; c <= frmTeams::kColumnCount; ++c) {
        out[size_t(c)].number = g.CellHasNumber(c, row);
        if (out[size_t(c)].number) out[size_t(c)].value = g.GridGetNumber(c, row);
        else out[size_t(c)].text = g.GridGetText(c, row);
    }
    return out;
}

QString CellText(const RosterCell& cell) { return cell.number ? pw::FormatDouble(cell.value) : cell.text; }

void WriteCell(pw::GridModel& g, int col, int row, const RosterCell& cell)
{
    if (cell.number) g.GridSetText(col, row, cell.value);
    else g.GridSetText(col, row, cell.text);
}

// Clears the drafted mark of the player an "Id" text ties to the player table.
void ClearDraftMark(const QString& idText)
{
    const int slot = PlayerSlot(idText);
    if (slot < 0 || slot >= mdlPlayers::kTableSlots) return;
    mdlPlayers::PlayerData& rec = mdlPlayers::Players[size_t(slot)];
    rec.DraftedBy = 0;
    rec.DraftRound = 0;
    rec.DraftPick = 0;
}

// Puts a player who leaves a roster back into the Player Pool: a row in his
// position grid (when his pos-rank has a rank) and one in the Overall grid
// (when he had an overall rank), each grid kept in rank order. A player of a
// position the league does not use goes nowhere: the pool lists him again
// when the position is used again.
void PutBackInPool(const RosterRow& roster)
{
    frmPlayers* pool = frmPlayers::instance();
    if (!pool) return;
    using C = frmPlayers::Column;
    using T = frmTeams::Column;
    const QString posRank = CellText(roster[T::kColPos]);
    const QString position = PosRank2Pos(posRank);
    const int rank = Pos2Rank(posRank);
    const int overallRank = int(pw::RoundHalfEven(pw::LeadingNumber(CellText(roster[T::kColOverall]))));
    auto putBack = [&](int grid, double rankValue, const QString& posText) {
        if (!pool->gridPlayers[size_t(grid)]) return;
        pw::GridModel& g = pool->Pool(grid);
        const int pr = AppendRow(g);
        WriteCell(g, C::kColId, pr, roster[T::kColId]);
        g.GridSetText(C::kColRank, pr, rankValue);
        g.GridSetText(C::kColPos, pr, posText);
        for (int c = 0; c < 6; ++c) WriteCell(g, C::kColPlayer + c, pr, roster[size_t(T::kColPlayer + c)]);
        mdlGrid::ColorGridRow(g, position, int16_t(pr));
        g.GridSortRows(C::kColRank, 1);
    };
    const int p = mdlGlobals::Pos2Index(posRank);
    if (p < 0 || p >= frmPlayers::kOverall || !PosTable[size_t(p)].Active) return;
    if (rank > 0) putBack(p, rank, position);
    if (overallRank > 0) putBack(frmPlayers::kOverall, overallRank, posRank);
}

}  // namespace

Form* instance() { return g_instance; }

QString TeamName(int Team)
{
    return (Team >= 1 && Team <= SetupData::kMaxTeams) ? Setup.TeamNames[size_t(Team - 1)] : QString();
}

// --- construction ------------------------------------------------------------------------

QLabel* Form::MakeLabel(const QString& name, const QString& text, double points, bool bold)
{
    auto* l = new QLabel(text, Frame1);
    l->setObjectName(name);
    l->setFont(StatusFont(points, bold));
    // A label paints its own (the window's) background: a new text repaints
    // the label alone, not the frame and the window under it.
    l->setAutoFillBackground(true);
    return l;
}

Form::Form(QWidget* parent)
    : pw::ChildWindow(QStringLiteral("Draft Status"), &SetupData::DraftStatus, parent)
{
    g_instance = this;
    setObjectName(QStringLiteral("frmMain"));
    setFont(StatusFont(8.25, false));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setFrameShadow(QFrame::Raised);

    // Round, pick and time; the team on the clock.
    Label1 = MakeLabel(QStringLiteral("Label1"), QStringLiteral("Round:"), 12, false);
    lblRound = MakeLabel(QStringLiteral("lblRound"), QStringLiteral("1"), 12, true);
    Label2 = MakeLabel(QStringLiteral("Label2"), QStringLiteral("Pick:"), 12, false);
    lblPick = MakeLabel(QStringLiteral("lblPick"), QStringLiteral("1"), 12, true);
    Label3 = MakeLabel(QStringLiteral("Label3"), QStringLiteral("Time:"), 12, false);
    lblTime = MakeLabel(QStringLiteral("lblTime"), QStringLiteral("120"), 12, true);
    Label4 = MakeLabel(QStringLiteral("Label4"), QStringLiteral("Team:"), 12, false);
    // A long team name ends in "..." rather than being cut at the frame's edge.
    lblTeam = new pw::ElidedLabel(QStringLiteral("Team 1"), Frame1);
    lblTeam->setObjectName(QStringLiteral("lblTeam"));
    lblTeam->setFont(StatusFont(12, true));
    lblTeam->setAutoFillBackground(true);
    {
        const QFontMetrics big(StatusFont(12, true));
        lblRound->setMinimumWidth(big.horizontalAdvance(QStringLiteral("000")));
        lblPick->setMinimumWidth(big.horizontalAdvance(QStringLiteral("000")));
        lblTime->setMinimumWidth(big.horizontalAdvance(QStringLiteral("00000")));
        lblTeam->setMinimumWidth(big.horizontalAdvance(QStringLiteral("MMMMMMMMMMMMMMMM")));
    }

    // The player about to be moved.
    Label5 = MakeLabel(QStringLiteral("Label5"), QStringLiteral("Pos"), 8.25, false);
    lblPos = MakeLabel(QStringLiteral("lblPos"), QStringLiteral("Pos"), 9.75, true);
    Label6 = MakeLabel(QStringLiteral("Label6"), QStringLiteral("Player Name"), 8.25, false);
    lblName = MakeLabel(QStringLiteral("lblName"), QStringLiteral("Name"), 9.75, true);
    Label7 = MakeLabel(QStringLiteral("Label7"), QStringLiteral("Team"), 8.25, false);
    lblNFLTeam = MakeLabel(QStringLiteral("lblNFLTeam"), QStringLiteral("Team"), 9.75, true);
    {
        const QFontMetrics mid(StatusFont(9.75, true));
        lblPos->setMinimumWidth(mid.horizontalAdvance(QStringLiteral("WR+TE")));
        lblName->setMinimumWidth(mid.horizontalAdvance(QStringLiteral("MMMMMMMMMMMMMMMMM")));
        lblNFLTeam->setMinimumWidth(mid.horizontalAdvance(QStringLiteral("MMMM")));
        for (QLabel* l : {lblPos, lblName, lblNFLTeam}) l->setMinimumHeight(mid.height() + 4);
    }

    // The team he goes to and the amount paid.
    Label8 = MakeLabel(QStringLiteral("Label8"), QStringLiteral("Move To"), 8.25, false);
    cboMoveTo = new pw::ElidedComboBox(Frame1);
    cboMoveTo->setObjectName(QStringLiteral("cboMoveTo"));
    cboMoveTo->setEditable(false);
    cboMoveTo->setFont(StatusFont(9.75, true));
    cboMoveTo->setMinimumContentsLength(16);
    cboMoveTo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblAuctionAmtPaid = MakeLabel(QStringLiteral("lblAuctionAmtPaid"), QStringLiteral("Auction Amt Paid"), 8.25, false);
    txtAuctionAmtPaid = new QLineEdit(QStringLiteral("0"), Frame1);
    txtAuctionAmtPaid->setObjectName(QStringLiteral("txtAuctionAmtPaid"));
    txtAuctionAmtPaid->setFont(StatusFont(9.75, true));
    txtAuctionAmtPaid->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    cmdMovePlayer = new QPushButton(QStringLiteral("&Move Player"), Frame1);
    cmdMovePlayer->setObjectName(QStringLiteral("cmdMovePlayer"));
    cmdManAddPlayer = new QPushButton(QStringLiteral("Manually &Add Player"), Frame1);
    cmdManAddPlayer->setObjectName(QStringLiteral("cmdManAddPlayer"));
    cmdUndoLastMove = new QPushButton(QStringLiteral("Undo Last Move"), Frame1);
    cmdUndoLastMove->setObjectName(QStringLiteral("cmdUndoLastMove"));
    for (QPushButton* b : {cmdMovePlayer, cmdManAddPlayer, cmdUndoLastMove}) b->setAutoDefault(false);

    auto* clock = new QGridLayout;
    clock->setHorizontalSpacing(6);
    clock->setVerticalSpacing(4);
    clock->addWidget(Label1, 0, 0);
    clock->addWidget(lblRound, 0, 1);
    clock->addWidget(Label2, 0, 2);
    clock->addWidget(lblPick, 0, 3);
    clock->addWidget(Label3, 0, 4);
    clock->addWidget(lblTime, 0, 5);
    clock->addWidget(Label4, 1, 0);
    clock->addWidget(lblTeam, 1, 1, 1, 5);
    clock->setColumnStretch(5, 1);

    auto* player = new QGridLayout;
    player->setHorizontalSpacing(10);
    player->setVerticalSpacing(2);
    player->addWidget(Label5, 0, 0);
    player->addWidget(Label6, 0, 1);
    player->addWidget(Label7, 0, 2);
    player->addWidget(lblPos, 1, 0);
    player->addWidget(lblName, 1, 1);
    player->addWidget(lblNFLTeam, 1, 2);
    player->setColumnStretch(1, 1);

    auto* move = new QGridLayout;
    move->setHorizontalSpacing(10);
    move->setVerticalSpacing(2);
    move->addWidget(Label8, 0, 0);
    move->addWidget(cboMoveTo, 1, 0);
    move->addWidget(lblAuctionAmtPaid, 0, 1);
    move->addWidget(txtAuctionAmtPaid, 1, 1);
    move->setColumnStretch(0, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(cmdMovePlayer);
    buttons->addWidget(cmdManAddPlayer);
    buttons->addWidget(cmdUndoLastMove);

    auto* line = new QFrame(Frame1);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* column = new QVBoxLayout(Frame1);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(8);
    column->addLayout(clock);
    column->addWidget(line);
    column->addLayout(player);
    column->addLayout(move);
    column->addSpacing(2);
    column->addLayout(buttons);

    // The amount box is laid out (so Frame1 has room for it) before it may be hidden.
    Frame1->adjustSize();
    Frame1->setFixedSize(Frame1->sizeHint());
    Frame1->move(0, 0);
    // The window never gets smaller than Frame1.
    setMinimumSize(Frame1->size());
    resize(Frame1->size());
    KeepMinimumSize(true);

    connect(cmdMovePlayer, &QPushButton::clicked, this, [this] { cmdMovePlayer_Click(); });
    connect(cmdManAddPlayer, &QPushButton::clicked, this, [this] { cmdManAddPlayer_Click(); });
    connect(cmdUndoLastMove, &QPushButton::clicked, this, [this] { UndoLastMove(); });

    Timer1.setObjectName(QStringLiteral("Timer1"));
    connect(&Timer1, &pw::Timer::Tick, this, [this] { StartUpStep(); });
    tmrDraftTimer.setObjectName(QStringLiteral("tmrDraftTimer"));
    connect(&tmrDraftTimer, &pw::Timer::Tick, this, [this] { tmrDraftTimer_Timer(); });

    // The Player Pool shows its selected player here and drafts through here.
    frmPlayers::OnShowPlayerMain = [](const QString& Pos, const QString& Name, const QString& Team, bool man) {
        if (Form* w = instance()) w->UpdatePlayerInfo(Pos, Name, Team, man);
    };
    frmPlayers::OnDraftRequest = [](int Index) {
        if (Form* w = instance()) w->MoveToTeam(Index);
    };
}

Form::~Form()
{
    if (g_instance == this) {
        g_instance = nullptr;
        frmPlayers::OnShowPlayerMain = nullptr;
        frmPlayers::OnDraftRequest = nullptr;
    }
}

void Form::closeEvent(QCloseEvent* event)
{
    if (ProgramClosing()) {
        event->accept();
        return;
    }
    // Closed by the user: only hidden.
    event->ignore();
    HideChild();
}

// --- start-up ---------------------------------------------------------------------------------

void Form::Load()
{
    lblPos->setText(QString());
    lblName->setText(QString());
    lblNFLTeam->setText(QString());
    mdlGlobals::ReadSetupFile(Setup);
    if (Setup.DraftStatus.Height != 0 && SavedPlacementUsable()) SavedView();
    else DefaultView();
    BuildPosTable();
    Timer1.Interval(10);
    Timer1.Enabled(true);
    // Draft Status always starts at (250, 250); its saved place is for
    // Window > Saved View only.
    MoveTwips(250, 250);
    mdlInput::LoadScoring();
}

namespace {
// Creates one of the other windows inside the frame, applies its view, then
// shows it or keeps it hidden by its saved visibility.
template <class W> W* OpenChild(QMdiArea* area, const FormInfo& saved)
{
    W* w = W::instance();
    if (!w) {
        w = new W;
        if (area) w->AttachTo(area);
    }
    w->LoadView();
    if (saved.Visible) w->ShowChild();
    else w->HideChild();
    return w;
}
}  // namespace

void Form::StartUpStep()
{
    Timer1.Enabled(false);
    frmSplash::Splash = true;
    QMdiArea* area = (subWindow() && subWindow()->mdiArea()) ? subWindow()->mdiArea() : nullptr;

    OpenChild<frmPlayers>(area, Setup.PlayerPool)->InitTabPlayers();
    OpenChild<frmStats>(area, Setup.TeamStats)->InitGridStats();
    OpenChild<frmTeams>(area, Setup.TeamData)->InitTabTeams(Setup.NumTeams);
    OpenChild<frmDraftSummary>(area, Setup.DraftSummary)->InitGridDraftSummary();
    frmKeeperList* keepers = OpenChild<frmKeeperList>(area, Setup.KeeperList);
    keepers->InitgridKeeperList();
    keepers->SetTeamNames(Setup.NumTeams);

    SetTeamNames(Setup.NumTeams);
    ShowAuctionSupportAll();

    CurRound = QStringLiteral("1");
    CurPick = QStringLiteral("1");
    CurTeamNumber = mdlGlobals::TeamOnClock(Setup, 1, 1);
    CurTeamName = TeamName(CurTeamNumber);
    TimeLeft = pw::FormatInt(Setup.DraftTimer);
    UpdateDraftStatus();
    DraftOver = false;
    mdlPlayers::LoadPlayerTable();

    frmSplash::ShowSplash(MDIMain::instance());
}

// --- views ----------------------------------------------------------------------------------

// Frame1 plus the window's frame; never less than the usual margins, and
// never less than this platform's own title bar and borders.
int Form::MinWidthTwips() const
{
    return pw::PixelsToTwips(Frame1->width(), Dpi()) +
           std::max(kFrameMarginWidth, pw::PixelsToTwips(FrameDecoration().width(), Dpi()));
}

int Form::MinHeightTwips() const
{
    return pw::PixelsToTwips(Frame1->height(), Dpi()) +
           std::max(kFrameMarginHeight, pw::PixelsToTwips(FrameDecoration().height(), Dpi()));
}

QSize Form::MinimumWindowSize() const
{
    return QSize(pw::TwipsToPixels(MinWidthTwips(), Dpi()), pw::TwipsToPixels(MinHeightTwips(), Dpi()));
}

void Form::DefaultView()
{
    MoveTwips(100, 100, MinWidthTwips(), MinHeightTwips());
    ShowChild();
}

namespace {
// The six windows in the order the Window menu places them, each first put
// back into its normal state.
std::vector<pw::ChildWindow*> WindowsForViews(pw::ChildWindow* status)
{
    std::vector<pw::ChildWindow*> all{status};
    if (frmPlayers* w = frmPlayers::instance()) all.push_back(w);
    if (frmStats* w = frmStats::instance()) all.push_back(w);
    if (frmTeams* w = frmTeams::instance()) all.push_back(w);
    if (frmDraftSummary* w = frmDraftSummary::instance()) all.push_back(w);
    if (frmKeeperList* w = frmKeeperList::instance()) all.push_back(w);
    for (pw::ChildWindow* w : all) w->RestoreNormalState();
    return all;
}
}  // namespace

void Form::DefaultViewAll()
{
    for (pw::ChildWindow* w : WindowsForViews(this)) w->DefaultView();
}

void Form::SavedViewAll()
{
    // Placements are stored when the program closes: until then (or for a
    // placement that would not be seen) a window takes its default view.
    for (pw::ChildWindow* w : WindowsForViews(this)) w->SavedOrDefaultView();
}

// --- the current pick -------------------------------------------------------------------------

void Form::SetNextRoundPick(bool /*AddFlag*/, bool StartTimerFlag)
{
    // The slots taken, read once from both lists (what CheckDraftSummary and
    // CheckKeeperList tell one slot at a time).
    const TakenSlots taken;
    DraftOver = false;
    int r = 1, p = 0;
    while (!DraftOver) {
        ++p;
        if (p > Setup.NumTeams) {
            p = 1;
            ++r;
            if (r > Setup.NumRounds) DraftOver = true;
        }
        if (taken.Taken(r, p)) continue;
        if (DraftOver) break;
        CurRound = pw::FormatInt(r);
        CurPick = pw::FormatInt(p);
        // A slot naming no team of the league has nobody on the clock.
        CurTeamNumber = mdlGlobals::TeamOnClock(Setup, r, p);
        CurTeamName = TeamName(CurTeamNumber);
        if (CurTeamNumber > 0) {
            if (frmTeams* teams = frmTeams::instance()) teams->ShowTeam(CurTeamNumber - 1);
            if (frmStats* stats = frmStats::instance()) stats->SelectTeamRow(CurTeamNumber);
        }
        break;
    }
    UpdateDraftStatus();
    if (StartTimerFlag) StartTimer();
    // Every change to the picks ends here: Team Stats follows the rosters
    // and the slots as they now stand.
    if (frmStats* stats = frmStats::instance(); stats && !recountDeferred_) stats->RecountStats(taken);
}

void Form::SetTeamLabelColour(bool own)
{
    QPalette pal = lblTeam->palette();
    pal.setColor(QPalette::WindowText, own ? QColor(0, 0, 255) : QColor(0, 0, 0));
    lblTeam->setPalette(pal);
}

void Form::UpdateDraftStatus()
{
    if (DraftOver) {
        lblRound->setText(QString());
        lblPick->setText(QString());
        lblTeam->setText(QStringLiteral("Draft is Over!"));
        lblTime->setText(QString());
        SelectMoveToTeam(-1);
        return;
    }
    const QString own = (Setup.TeamNumber >= 1) ? TeamName(Setup.TeamNumber) : QStringLiteral("0");
    lblRound->setText(CurRound);
    lblPick->setText(CurPick);
    const int r = AsInt(CurRound), p = AsInt(CurPick);
    if (r > 0 && p > 0) {
        CurTeamNumber = mdlGlobals::TeamOnClock(Setup, r, p);
        CurTeamName = TeamName(CurTeamNumber);
    }
    lblTeam->setText(CurTeamName);
    SetTeamLabelColour(CurTeamNumber > 0 && own == CurTeamName);
    lblTime->setText(TimeLeft);
    // The box is set by the team's number: two teams may share a name.
    SelectMoveToTeam(CurTeamNumber - 1);
}

void Form::ClearALL()
{
    if (frmDraftSummary* ds = frmDraftSummary::instance()) ds->InitGridDraftSummary();
    if (frmKeeperList* kl = frmKeeperList::instance()) kl->InitgridKeeperList();
    CurRound = QStringLiteral("1");
    CurPick = QStringLiteral("1");
    tmrDraftTimer.Enabled(false);
    TimeLeft = pw::FormatInt(Setup.DraftTimer);
    DraftOver = false;
    SetNextRoundPick(false, false);
    UpdateDraftStatus();
}

void Form::ResetDraft()
{
    UndoAllMoves();
    if (frmKeeperList* kl = frmKeeperList::instance()) kl->ResetKeeperPicks();
    // Keepers added back keep the summary in pick order.
    if (frmDraftSummary* ds = frmDraftSummary::instance()) ds->SortDraftSummary();
    CurRound = QStringLiteral("1");
    CurPick = QStringLiteral("1");
    tmrDraftTimer.Enabled(false);
    TimeLeft = pw::FormatInt(Setup.DraftTimer);
    DraftOver = false;
    SetNextRoundPick(false, false);
    UpdateDraftStatus();
}

// --- team names and auction fields -------------------------------------------------------------

void Form::SetTeamNames(int NumTeams)
{
    cboMoveTo->clear();
    frmTeams* teams = frmTeams::instance();
    MDIMain* frame = MDIMain::instance();
    for (int i = 0; i < SetupData::kMaxTeams; ++i) {
        const QString name = Setup.TeamNames[size_t(i)];
        QAction* item = frame ? frame->mnuMove[size_t(i)] : nullptr;
        if (i < NumTeams) {
            if (teams && i < teams->TabTeams->TabCount()) {
                teams->TabTeams->TabPropertyIndex(i);
                teams->TabTeams->TabCaption(name);
            }
            if (item) {
                // An ampersand in a name is shown, not taken as an access key.
                item->setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
                item->setVisible(true);
            }
            cboMoveTo->addItem(name);
        } else if (item) {
            item->setVisible(false);
        }
    }
    cboMoveTo->setCurrentIndex(-1);
}

void Form::SelectMoveToTeam(int TeamIndex)
{
    cboMoveTo->setCurrentIndex((TeamIndex >= 0 && TeamIndex < cboMoveTo->count()) ? TeamIndex : -1);
}

void Form::ShowAuctionSupport()
{
    const bool on = Setup.AuctionSupport;
    lblAuctionAmtPaid->setVisible(on);
    txtAuctionAmtPaid->setVisible(on);
}

void Form::ShowAuctionSupportAll()
{
    ShowAuctionSupport();
    if (frmPlayers* w = frmPlayers::instance()) w->ShowAuctionSupport();
    if (frmTeams* w = frmTeams::instance()) w->ShowAuctionSupport();
    if (frmStats* w = frmStats::instance()) w->ShowAuctionSupport();
    if (frmDraftSummary* w = frmDraftSummary::instance()) w->ShowAuctionSupport();
    if (frmKeeperList* w = frmKeeperList::instance()) w->ShowAuctionSupport();
}

void Form::RebuildTeamsKeepingKeepers()
{
    frmTeams* teams = frmTeams::instance();
    frmStats* stats = frmStats::instance();
    frmKeeperList* kl = frmKeeperList::instance();
    pw::GridModel* keepers = (kl && kl->gridKeeperList) ? &kl->Keepers() : nullptr;
    pw::GridModel* summary = SummaryGrid();
    using K = frmKeeperList::Column;
    using T = frmTeams::Column;

    // Each keeper's roster row as it stands, before the rosters go.
    struct Kept {
        int team = -1;
        QString player, nflTeam;
        bool onRoster = false;
        RosterRow roster;
    };
    std::vector<Kept> kept;
    const int keeperRows = keepers ? keepers->GridRowCount() : 0;
    for (int k = 1; k <= keeperRows; ++k) {
        Kept e;
        const double t = pw::LeadingNumber(keepers->GridGetText(K::kColTeamIndex, k));
        e.team = (t >= 0 && t == std::floor(t) && t < SetupData::kMaxTeams) ? int(t) : -1;
        e.player = keepers->GridGetText(K::kColPlayer, k);
        e.nflTeam = keepers->GridGetText(K::kColTeam, k);
        if (pw::GridModel* old = ExistingRoster(e.team)) {
            if (const int r = FindPlayerRow(*old, T::kColPlayer, T::kColTeam, e.player, e.nflTeam)) {
                e.onRoster = true;
                e.roster = ReadRosterRow(*old, r);
            }
        }
        kept.push_back(std::move(e));
    }

    if (teams) teams->InitTabTeams(Setup.NumTeams);
    if (stats) stats->InitGridStats();

    // From the last keeper up, so the rows still to visit keep their numbers.
    std::vector<bool> sortTeam(size_t(SetupData::kMaxTeams), false);
    for (int k = keeperRows; k >= 1; --k) {
        const Kept& e = kept[size_t(k - 1)];
        const bool inLeague = e.team >= 0 && e.team < Setup.NumTeams;
        if (!inLeague) {
            // His team is gone: he is nobody's keeper any more and goes back
            // to the pool.
            if (e.onRoster) {
                PutBackInPool(e.roster);
                ClearDraftMark(CellText(e.roster[T::kColId]));
            }
            DeleteRow(*keepers, k);
            if (summary) {
                for (int r = 1; r <= summary->GridRowCount(); ++r) {
                    if (frmDraftSummary::IsKeeperStatus(summary->GridGetText(frmDraftSummary::kColStatus, r)) &&
                        summary->GridGetText(frmDraftSummary::kColPlayer, r) == e.player &&
                        summary->GridGetText(frmDraftSummary::kColTeam, r) == e.nflTeam) {
                        DeleteRow(*summary, r);
                        break;
                    }
                }
            }
            continue;
        }
        // Still in the league: his roster row and his counts come back, so
        // he is counted and can still be removed.
        pw::GridModel* roster = RosterGrid(e.team);
        if (!roster) continue;
        const int tr = AppendRow(*roster);
        if (e.onRoster) {
            for (int c = 0; c <= frmTeams::kColumnCount; ++c) WriteCell(*roster, c, tr, e.roster[size_t(c)]);
        } else {
            // No roster row was left: one from the keeper row.
            const QString pr = keepers->GridGetText(K::kColPos, k);
            roster->GridSetText(T::kColPick, tr, keepers->GridGetText(K::kColPick, k));
            roster->GridSetText(T::kColPos, tr, pr);
            roster->GridSetText(T::kColPlayer, tr, e.player);
            roster->GridSetText(T::kColTeam, tr, e.nflTeam);
            roster->GridSetText(T::kColAmtPaid, tr, pw::LeadingNumber(keepers->GridGetText(K::kColAmtPaid, k)));
            roster->GridSetText(T::kColPosIndex, tr, double(SortPos2Index(pr)));
            roster->GridSetText(T::kColPosRank, tr, double(Pos2Rank(pr)));
        }
        const QString posRank = roster->GridGetText(T::kColPos, tr);
        mdlGrid::ColorGridRow(*roster, PosRank2Pos(posRank), int16_t(tr));
        sortTeam[size_t(e.team)] = true;
    }
    for (int i = 0; i < Setup.NumTeams && i < SetupData::kMaxTeams; ++i)
        if (sortTeam[size_t(i)] && teams) teams->SortTeamView(i);
    // Counts, money and next picks from the rosters and slots as they are
    // now (a released keeper's slot is free again).
    if (stats) stats->RecountStats();
}

void Form::InitializeSetup(bool ResetMsg)
{
    const SetupData& prev = mdlGlobals::PrevSetup;
    frmTeams* teams = frmTeams::instance();
    frmStats* stats = frmStats::instance();
    frmPlayers* pool = frmPlayers::instance();
    auto rebuildTeams = [&] {
        UndoAllMoves();
        RebuildTeamsKeepingKeepers();
    };
    bool tabsChanged = false;
    if (Setup.NumTeams != prev.NumTeams) rebuildTeams();
    if (Setup.ShowIDP != prev.ShowIDP) {
        ApplyShowIDP();
        rebuildTeams();
        tabsChanged = true;
    }
    if (Setup.CombineTEWR != prev.CombineTEWR) {
        ApplyCombineTEWR();
        if (stats) stats->ShowPositionColumns();
        tabsChanged = true;
    }
    if (tabsChanged && pool) pool->RefreshTabs();
    if (Setup.GroupByPos != prev.GroupByPos && teams) {
        for (int i = 0; i < Setup.NumTeams; ++i)
            if (teams->gridTeams(i)) teams->SortTeamView(i);
    }
    if (frmKeeperList* kl = frmKeeperList::instance()) kl->SetTeamNames(Setup.NumTeams);
    SetTeamNames(Setup.NumTeams);
    if (stats) stats->UpdateTeamNames();
    if (frmDraftSummary* ds = frmDraftSummary::instance()) ds->UpdateTeamNames();
    mdlGlobals::WriteSetupFile(Setup);
    if (!tmrDraftTimer.Enabled()) TimeLeft = pw::FormatInt(Setup.DraftTimer);
    // After the Setup window the current pick is walked again: fewer rounds
    // or teams must not leave it past the last round or with a team that is
    // gone. (A league file being read brings its own current pick.)
    if (ResetMsg) SetNextRoundPick(false, false);
    else UpdateDraftStatus();
    if (ResetMsg) mdlCalc::CalcVBD();
    // Budgets, the grouping of the tight ends and the team count all show in
    // Team Stats: it is worked out again from the rosters as they now stand.
    if (stats) stats->RecountStats();
    SelectRecommendPlayer();
    ShowAuctionSupportAll();
}

// --- the shown player and the recommendation ---------------------------------------------------

void Form::UpdatePlayerInfo(const QString& Pos, const QString& Name, const QString& Team, bool manFlag)
{
    lblPos->setText(Pos);
    lblName->setText(Name);
    lblNFLTeam->setText(Team);
    ManFlag = manFlag;
}

void Form::SelectRecommendPlayer()
{
    QString pos, name, team;
    GetRecommendedPlayer(pos, name, team);
    UpdatePlayerInfo(pos, name, team, false);
    if (frmKeeperList* kl = frmKeeperList::instance()) kl->UpdatePlayerInfo(pos, name, team, false);
}

void Form::SetPosWeights(int16_t Position, float Starters, WeightTable& W, float StartWeight)
{
    if (Position < 0 || Position >= int16_t(W.size())) return;
    float w = StartWeight;
    for (int k = 0; k <= 6; ++k) {
        W[size_t(Position)][size_t(k)] = w;
        if (!(Starters - 1.0f > float(k))) w = w - 0.2f;
        if (w <= 0.1f) w = 0.1f;
    }
}

void Form::InitPosWeights(WeightTable& W)
{
    for (auto& row : W) row.fill(0.0f);
    SetPosWeights(0, Setup.StartersQB, W, 1.0f);
    SetPosWeights(1, Setup.StartersRB, W, 1.0f);
    SetPosWeights(2, Setup.StartersWR, W, 1.0f);
    SetPosWeights(3, Setup.StartersTE, W, 1.0f);
    SetPosWeights(4, Setup.StartersPK, W, 1.0f);
    SetPosWeights(8, Setup.StartersDef, W, 1.0f);
}

void Form::GetRecommendedPlayer(QString& Pos, QString& PlayerName, QString& Team)
{
    const int r = AsInt(CurRound), p = AsInt(CurPick);
    if (r <= 0 || p <= 0 || DraftOver) return;
    // A slot naming no team of the league gets no recommendation.
    const int T = mdlGlobals::TeamOnClock(Setup, r, p) - 1;
    if (T < 0) return;
    frmPlayers* pool = frmPlayers::instance();
    if (!pool) return;
    std::array<int16_t, 9> owned{};
    if (frmStats* stats = frmStats::instance()) stats->GetStats(T, owned);
    std::array<float, frmPlayers::kGridCount> top{};
    pool->GetTopPlayerVBD(top);
    WeightTable W{};
    InitPosWeights(W);
    float best = -2000.0f;
    int chosen = 0;
    for (int i = 0; i <= 8; ++i) {
        if (!PosTable[size_t(i)].Active) continue;
        const int k = std::clamp<int>(owned[size_t(i)], 0, 6);
        const float t = top[size_t(i)];
        const float score = t - std::fabs(t) * (1.0f - W[size_t(i)][size_t(k)]);
        if (score > best) {
            chosen = i;
            best = score;
        }
    }
    pool->GetTopPlayerName(chosen, Pos, PlayerName, Team);
}

// --- draft moves ----------------------------------------------------------------------------------

void Form::cmdMovePlayer_Click()
{
    if (DraftOver) return;
    if (ManFlag) {
        ManuallyAddPlayer();
        if (frmPlayers* pool = frmPlayers::instance()) pool->SetNextPlayer();
        return;
    }
    // The player shown here is the one drafted, not whatever row of the pool
    // a right click or the keys selected since; nobody when it lists him no more.
    frmPlayers* pool = frmPlayers::instance();
    if (!pool || !pool->SelectShownPlayer(lblPos->text(), lblName->text(), lblNFLTeam->text())) {
        SelectRecommendPlayer();
        return;
    }
    MoveToTeam(cboMoveTo->currentIndex());
}

void Form::cmdManAddPlayer_Click()
{
    frmPlayers* pool = frmPlayers::instance();
    mdlGlobals::ManualName = (pool && pool->txtLookupName) ? pool->txtLookupName->text().trimmed() : QString();
    mdlGlobals::ManualPos.clear();
    mdlGlobals::ManualTeam.clear();
    frmAddPlayer::ShowModal(this);
    if (mdlGlobals::ManualName.isEmpty()) return;
    const QString pos = mdlGlobals::ManualPos.trimmed();
    const QString name = mdlGlobals::ManualName.trimmed();
    const QString team = mdlGlobals::ManualTeam.trimmed();
    UpdatePlayerInfo(pos, name, team, true);
    if (frmKeeperList* kl = frmKeeperList::instance()) kl->UpdatePlayerInfo(pos, name, team, true);
}

void Form::ManuallyAddPlayer()
{
    // Nobody is drafted once the draft is over, whichever button asked.
    if (DraftOver) return;
    const int team = cboMoveTo->currentIndex();
    pw::GridModel* roster = RosterGrid(team);
    pw::GridModel* summary = SummaryGrid();
    frmTeams* teams = frmTeams::instance();
    if (team < 0 || !roster || !summary || !teams) return;
    teams->TabTeams->TabActive(team);
    const int tr = AppendRow(*roster);
    const int dr = AppendRow(*summary);
    const QString label = mdlGlobals::FormatPickLabel(AsInt(CurRound), AsInt(CurPick));
    const QString posRank = mdlGlobals::ManualPos.trimmed() + QStringLiteral("999");
    const double paid = pw::LeadingNumber(txtAuctionAmtPaid->text());
    using T = frmTeams::Column;
    roster->GridSetText(T::kColId, tr, 999.0);
    roster->GridSetText(T::kColPick, tr, label);
    roster->GridSetText(T::kColPos, tr, posRank);
    roster->GridSetText(T::kColPlayer, tr, mdlGlobals::ManualName);
    roster->GridSetText(T::kColTeam, tr, mdlGlobals::ManualTeam);
    roster->GridSetText(T::kColPoints, tr, 0.0);
    roster->GridSetText(T::kColVBD, tr, -2000.0);
    roster->GridSetText(T::kColADP, tr, 999.0);
    roster->GridSetText(T::kColAuction, tr, 1.0);
    roster->GridSetText(T::kColAmtPaid, tr, paid);
    roster->GridSetText(T::kColOverall, tr, 999.0);
    roster->GridSetText(T::kColPosIndex, tr, double(SortPos2Index(posRank)));
    roster->GridSetText(T::kColPosRank, tr, double(Pos2Rank(posRank)));
    using D = frmDraftSummary::Column;
    summary->GridSetText(D::kColPick, dr, label);
    summary->GridSetText(D::kColPos, dr, posRank);
    summary->GridSetText(D::kColPlayer, dr, mdlGlobals::ManualName);
    summary->GridSetText(D::kColTeam, dr, mdlGlobals::ManualTeam);
    summary->GridSetText(D::kColSelectedBy, dr, Setup.TeamNames[size_t(team)]);
    summary->GridSetText(D::kColAmtPaid, dr, paid);
    summary->GridSetText(D::kColTeamIndex, dr, double(team));
    const QString position = PosRank2Pos(posRank);
    mdlGrid::ColorGridRow(*roster, position, int16_t(tr));
    mdlGrid::ColorGridRow(*summary, position, int16_t(dr));
    summary->GridSetActiveCell(D::kColPick, dr);
    roster->GridSetActiveCell(T::kColId, tr);

    teams->SortTeamView(team);
    if (frmDraftSummary* ds = frmDraftSummary::instance()) ds->SortDraftSummary();
    // The amount was paid for this pick: the box starts empty for the next.
    txtAuctionAmtPaid->clear();
    SetNextRoundPick(true, true);
}

void Form::MoveToTeam(int Index)
{
    frmPlayers* pool = frmPlayers::instance();
    const int t = pool ? pool->tabPlayers->TabActive() : -1;
    // Once every slot is taken there is no pick left to draft with (the
    // current pick still names the last one): nobody is drafted, whichever
    // way the move was asked for.
    if (DraftOver || !pool || t < 0 || t >= frmPlayers::kGridCount || !pool->gridPlayers[size_t(t)]) {
        SelectRecommendPlayer();
        return;
    }
    using C = frmPlayers::Column;
    pw::GridModel& source = pool->Pool(t);
    const int r = source.GridActiveRow();
    // Only a selected row that holds a player is drafted: with no row
    // selected (an empty grid, or the recommended player not listed) nobody
    // is, and no blank row is ever written.
    const bool selected = r > 0 && r <= source.GridRowCount() && !source.GridGetText(C::kColPlayer, r).isEmpty();
    pw::GridModel* roster = RosterGrid(Index);
    pw::GridModel* summary = SummaryGrid();
    if (selected && roster && summary) {
        QString posRank;
        pw::GridModel* posGrid = nullptr;
        int posRow = 0;
        int overallRow = 0;
        // The player's other pool row is the first with his "Player" and
        // "Team": two players may share a name.
        const QString player = source.GridGetText(C::kColPlayer, r);
        const QString nflTeam = source.GridGetText(C::kColTeam, r);
        if (t == frmPlayers::kOverall) {
            overallRow = r;
            posRank = source.GridGetText(C::kColPos, r);
            const int p = mdlGlobals::Pos2Index(posRank);
            if (p >= 0 && p < frmPlayers::kOverall && pool->gridPlayers[size_t(p)]) {
                pw::GridModel& g = pool->Pool(p);
                if (const int found = FindPlayerRow(g, C::kColPlayer, C::kColTeam, player, nflTeam)) {
                    posGrid = &g;
                    posRow = found;
                    posRank = g.GridGetText(C::kColPos, found) + g.GridGetText(C::kColRank, found);
                }
            }
        } else {
            posGrid = &source;
            posRow = r;
            posRank = source.GridGetText(C::kColPos, r) + source.GridGetText(C::kColRank, r);
            if (pool->gridPlayers[frmPlayers::kOverall])
                overallRow = FindOverallRow(pool->Pool(frmPlayers::kOverall), t, player, nflTeam);
        }

        frmTeams* teams = frmTeams::instance();
        teams->TabTeams->TabPropertyIndex(Index);
        const int tr = AppendRow(*roster);
        const int dr = AppendRow(*summary);
        const QString label = mdlGlobals::FormatPickLabel(AsInt(CurRound), AsInt(CurPick));
        summary->GridSetText(frmDraftSummary::kColPick, dr, label);

        const QString id = source.GridGetText(C::kColId, r);
        CopyCell(source, C::kColId, r, *roster, frmTeams::kColId, tr);
        const int slot = PlayerSlot(id);
        if (slot >= 0 && slot < mdlPlayers::kTableSlots) {
            mdlPlayers::PlayerData& rec = mdlPlayers::Players[size_t(slot)];
            rec.DraftedBy = int16_t(Index + 1);
            rec.DraftRound = int16_t(AsInt(CurRound));
            rec.DraftPick = int16_t(AsInt(CurPick));
        }
        roster->GridSetText(frmTeams::kColPick, tr, label);
        roster->GridSetText(frmTeams::kColPos, tr, posRank);
        summary->GridSetText(frmDraftSummary::kColPos, dr, posRank);
        const QString position = PosRank2Pos(posRank);
        mdlGrid::ColorGridRow(*roster, position, int16_t(tr));
        mdlGrid::ColorGridRow(*summary, position, int16_t(dr));

        CopyCell(source, C::kColPlayer, r, *roster, frmTeams::kColPlayer, tr);
        CopyCell(source, C::kColPlayer, r, *summary, frmDraftSummary::kColPlayer, dr);
        CopyCell(source, C::kColTeam, r, *roster, frmTeams::kColTeam, tr);
        CopyCell(source, C::kColTeam, r, *summary, frmDraftSummary::kColTeam, dr);
        CopyCell(source, C::kColPoints, r, *roster, frmTeams::kColPoints, tr);
        CopyCell(source, C::kColVBD, r, *roster, frmTeams::kColVBD, tr);
        CopyCell(source, C::kColADP, r, *roster, frmTeams::kColADP, tr);
        CopyCell(source, C::kColAuction, r, *roster, frmTeams::kColAuction, tr);

        const double paid = pw::LeadingNumber(txtAuctionAmtPaid->text());
        roster->GridSetText(frmTeams::kColAmtPaid, tr, paid);
        summary->GridSetText(frmDraftSummary::kColAmtPaid, dr, paid);
        roster->GridSetText(frmTeams::kColPosIndex, tr, double(SortPos2Index(posRank)));
        roster->GridSetText(frmTeams::kColPosRank, tr, double(Pos2Rank(posRank)));
        summary->GridSetText(frmDraftSummary::kColSelectedBy, dr, Setup.TeamNames[size_t(Index)]);
        summary->GridSetText(frmDraftSummary::kColTeamIndex, dr, double(Index));
        summary->GridSetText(frmDraftSummary::kColStatus, dr, QString());
        summary->GridSetActiveCell(frmDraftSummary::kColPick, dr);

        // The player leaves his position grid and the Overall grid.
        pw::GridModel* overall = pool->gridPlayers[frmPlayers::kOverall] ? &pool->Pool(frmPlayers::kOverall) : nullptr;
        if (posGrid) DeleteRow(*posGrid, posRow);
        if (overall && overallRow > 0) {
            CopyCell(*overall, C::kColRank, overallRow, *roster, frmTeams::kColOverall, tr);
            DeleteRow(*overall, overallRow);
        }

        teams->SortTeamView(Index);
        if (frmDraftSummary* ds = frmDraftSummary::instance()) ds->SortDraftSummary();
        // The amount was paid for this pick: the box starts empty for the next.
        txtAuctionAmtPaid->clear();
        SetNextRoundPick(true, true);
    }
    SelectRecommendPlayer();
}

void Form::ReturnPlayer(int Index, int row)
{
    // Undo takes picks back also from a team the league no longer has.
    pw::GridModel* roster = ExistingRoster(Index);
    frmDraftSummary* ds = frmDraftSummary::instance();
    pw::GridModel* summary = SummaryGrid();
    if (!roster || !summary || row < 1 || row > roster->GridRowCount()) return;
    using T = frmTeams::Column;
    const RosterRow cells = ReadRosterRow(*roster, row);
    const QString posRank = CellText(cells[T::kColPos]);
    const QString player = CellText(cells[T::kColPlayer]);
    const QString team = CellText(cells[T::kColTeam]);

    // The pick is the one the roster row names by its label: two rows may
    // name players of the same name and team.
    const int sr = ds->FindPick(CellText(cells[T::kColPick]), Index, player, team);
    if (sr == 0) {
        pw::Msg::Show(QStringLiteral("Cannot Return this Player, his pick is not in the Draft Summary"));
        return;
    }
    if (ds->IsKeeperRow(sr)) {
        pw::Msg::Show(QStringLiteral("Cannot Return a Keeper this way, use the Keeper List"));
        return;
    }

    PutBackInPool(cells);
    ClearDraftMark(CellText(cells[T::kColId]));
    DeleteRow(*roster, row);
    DeleteRow(*summary, sr);
    SetNextRoundPick(false, false);
    SelectRecommendPlayer();
}

void Form::TradeToTeam(int Index)
{
    frmTeams* teams = frmTeams::instance();
    frmDraftSummary* ds = frmDraftSummary::instance();
    pw::GridModel* summary = SummaryGrid();
    if (!teams || !summary) return;
    const int source = teams->ActiveTeam();
    pw::GridModel* from = RosterGrid(source);
    pw::GridModel* to = RosterGrid(Index);
    if (Index == source || !from || !to) return;
    const int row = from->GridActiveRow();
    if (row < 1 || row > from->GridRowCount()) return;
    using T = frmTeams::Column;
    const QString posRank = from->GridGetText(T::kColPos, row);
    const int sr = ds->FindPick(from->GridGetText(T::kColPick, row), source, from->GridGetText(T::kColPlayer, row),
                                from->GridGetText(T::kColTeam, row));
    if (sr == 0) {
        pw::Msg::Show(QStringLiteral("Cannot Trade this Player, his pick is not in the Draft Summary"));
        return;
    }
    if (ds->IsKeeperRow(sr)) {
        pw::Msg::Show(QStringLiteral("Cannot Trade a Keeper this way, use the Keeper List"));
        return;
    }
    const int tr = AppendRow(*to);
    for (int c = 0; c <= from->GridColumnCount(); ++c) CopyCell(*from, c, row, *to, c, tr);
    mdlGrid::ColorGridRow(*to, PosRank2Pos(posRank), int16_t(tr));
    teams->SortTeamView(Index);
    DeleteRow(*from, row);
    summary->GridSetText(frmDraftSummary::kColSelectedBy, sr, Setup.TeamNames[size_t(Index)]);
    summary->GridSetText(frmDraftSummary::kColTeamIndex, sr, double(Index));
    SetNextRoundPick(false, false);
    SelectRecommendPlayer();
}

void Form::cmdReturn_Click()
{
    frmTeams* teams = frmTeams::instance();
    if (!teams) return;
    const int team = teams->ActiveTeam();
    pw::GridModel* roster = RosterGrid(team);
    if (!roster) return;
    const int row = roster->GridActiveRow();
    if (row > 0) ReturnPlayer(team, row);
}

int Form::UndoLastMove()
{
    frmDraftSummary* ds = frmDraftSummary::instance();
    pw::GridModel* summary = SummaryGrid();
    if (!summary) return 0;
    int r = summary->GridRowCount();
    while (r > 0 && ds->IsKeeperRow(r)) --r;
    if (r == 0) return 0;
    const int team = int(pw::RoundHalfEven(pw::LeadingNumber(summary->GridGetText(frmDraftSummary::kColTeamIndex, r))));
    const QString label = summary->GridGetText(frmDraftSummary::kColPick, r);
    const QString player = summary->GridGetText(frmDraftSummary::kColPlayer, r);
    const QString nfl = summary->GridGetText(frmDraftSummary::kColTeam, r);
    pw::GridModel* roster = ExistingRoster(team);
    // The roster row of this pick: the one with its label, else the first
    // naming the player.
    int found = 0;
    for (int tr = 1; roster && tr <= roster->GridRowCount() && found == 0; ++tr)
        if (roster->GridGetText(frmTeams::kColPick, tr) == label &&
            roster->GridGetText(frmTeams::kColPlayer, tr) == player && roster->GridGetText(frmTeams::kColTeam, tr) == nfl)
            found = tr;
    if (roster && found == 0) found = FindPlayerRow(*roster, frmTeams::kColPlayer, frmTeams::kColTeam, player, nfl);
    if (found == 0) {
        // The pick stays, and every pick above it: the user is told why
        // nothing more is taken back.
        pw::Msg::Show(QStringLiteral("Cannot Undo the Pick %1 (%2), he is not on the roster of the team that made it")
                          .arg(label, player));
        return 0;
    }
    const int before = summary->GridRowCount();
    ReturnPlayer(team, found);
    return summary->GridRowCount() < before ? r : 0;
}

void Form::UndoAllMoves()
{
    // Team Stats is worked out once, after the last pick is back.
    const bool deferred = recountDeferred_;
    recountDeferred_ = true;
    bool any = false;
    while (UndoLastMove() != 0) any = true;
    recountDeferred_ = deferred;
    if (!any || recountDeferred_) return;
    if (frmStats* stats = frmStats::instance()) stats->RecountStats();
    SelectRecommendPlayer();
}

void Form::ClearTeams()
{
    UndoAllMoves();
    SetNextRoundPick(false, false);
}

// --- the draft clock -------------------------------------------------------------------------------

void Form::StartTimer()
{
    tmrDraftTimer.Enabled(false);
    tmrDraftTimer.Interval(1000);
    TimeLeft = pw::FormatInt(Setup.DraftTimer);
    lblTime->setText(TimeLeft);
    if (Setup.DraftTimer > 0) tmrDraftTimer.Enabled(true);
}

void Form::ResetTimer()
{
    tmrDraftTimer.Enabled(false);
    TimeLeft = pw::FormatInt(Setup.DraftTimer);
    UpdateDraftStatus();
    if (Setup.DraftTimer > 0) {
        tmrDraftTimer.Interval(1000);
        tmrDraftTimer.Enabled(true);
    }
}

void Form::tmrDraftTimer_Timer()
{
    if (DraftOver) {
        tmrDraftTimer.Enabled(false);
        TimeLeft = pw::FormatInt(Setup.DraftTimer);
        lblTime->setText(TimeLeft);
        return;
    }
    const int t = AsInt(TimeLeft);
    if (t > 1) {
        TimeLeft = pw::FormatInt(t - 1);
        lblTime->setText(TimeLeft);
        if (t - 1 == Setup.WarningAt && !Setup.DisableSound) pw::Sound::Play(QStringLiteral("\\TimeWarning.wav"));
        if (t - 1 <= Setup.CountDownAt && !Setup.DisableSound) pw::Sound::Play(QStringLiteral("\\TimeCountDown.wav"));
    } else {
        TimeLeft = pw::FormatInt(t - 1);
        lblTime->setText(TimeLeft);
        if (!Setup.DisableSound) pw::Sound::Play(QStringLiteral("\\TimeExpired.wav"));
        tmrDraftTimer.Enabled(false);
    }
}

}  // namespace frmMain
