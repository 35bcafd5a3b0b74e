#include "teams/frmKeeperList.h"

#include <algorithm>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>

#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Numbers.h"
#include "core/PickLabels.h"
#include "core/Platform.h"
#include "core/PosTable.h"
#include "draft/frmDraftSummary.h"
#include "draft/frmPlayers.h"
#include "teams/frmTeams.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"

using mdlGlobals::Setup;

namespace {

frmKeeperList* g_instance = nullptr;

// Design sizes in twips.
constexpr int kWindowWidth = 6120;
constexpr int kWindowHeight = 4980;
constexpr int kPanelWidth = 5955;
constexpr int kPanelHeight = 2535;


struct ColumnLayout {
    const char* heading;
    double width;  // characters; 0 hides
};
const ColumnLayout kColumns[frmKeeperList::kColumnCount + 1] = {
    {"Pick", 6}, {"Pos", 5}, {"Player", 15}, {"Team", 6}, {"Selected By", 15}, {"Amt Paid", 7}, {"Team_Index", 0},
};

QFont PanelFont(bool bold)
{
    QFont f(pw::GridFontFamily(QStringLiteral("MS Sans Serif")));
    f.setPointSizeF(bold ? 9.75 : 8.25);
    f.setBold(bold);
    return f;
}

constexpr int kSummaryStatus = frmDraftSummary::kColStatus;

pw::GridModel* Summary()
{
    frmDraftSummary* ds = frmDraftSummary::instance();
    return (ds && ds->gridDraftSummary) ? &ds->Summary() : nullptr;
}

}  // namespace

// --- construction -------------------------------------------------------------------

frmKeeperList::frmKeeperList(QWidget* parent)
    : pw::ChildWindow(QStringLiteral("Keeper List"), &mdlGlobals::SetupData::KeeperList, parent)
{
    setObjectName(QStringLiteral("frmKeeperList"));
    setFont(PanelFont(false));

    gridKeeperList = new pw::Grid(this);
    gridKeeperList->setObjectName(QStringLiteral("gridKeeperList"));
    gridKeeperList->model().GridFontName(QStringLiteral("MS Sans Serif"));
    connect(gridKeeperList, &pw::Grid::GridClick, this, &frmKeeperList::gridKeeperList_Click);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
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

    cboMoveTo = new QComboBox(Frame1);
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
    // Adding and removing keepers are not available yet: the buttons stay
    // disabled until the keeper moves are built.
    cmdAddPlayer->setEnabled(false);
    cmdRemovePlayer->setEnabled(false);

    resize(Tw(kWindowWidth), Tw(kWindowHeight));
    g_instance = this;

    // The Player Pool shows its selected player here as on Draft Status.
    frmPlayers::OnShowPlayerKeeper = [](const QString& Pos, const QString& Name, const QString& Team,
                                        bool manFlag) {
        if (frmKeeperList* w = frmKeeperList::instance()) w->UpdatePlayerInfo(Pos, Name, Team, manFlag);
    };
}

frmKeeperList::~frmKeeperList()
{
    if (g_instance == this) {
        g_instance = nullptr;
        frmPlayers::OnShowPlayerKeeper = nullptr;
    }
}

frmKeeperList* frmKeeperList::instance() { return g_instance; }

pw::GridModel& frmKeeperList::Keepers() { return gridKeeperList->model(); }

int frmKeeperList::Tw(int twips) const
{
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return pw::TwipsToPixels(twips, dpi);
}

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
    if (Setup.KeeperList.Height != 0) SavedView();
    else DefaultView();
}

void frmKeeperList::resizeEvent(QResizeEvent* event)
{
    pw::ChildWindow::resizeEvent(event);
    LayoutPanel();
}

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
    const bool on = Setup.AuctionSupport;
    Keepers().GridColumnWidth(kColAmtPaid, on ? 7 : 0);
    lblAuctionAmtPaid->setVisible(on);
    txtAuctionAmtPaid->setVisible(on);
}

void frmKeeperList::SetTeamNames(int NumTeams)
{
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
        if (t < 0 || t > teams - 1 || t != double(int(t))) continue;
        g.GridSetText(kColSelectedBy, r, Setup.TeamNames[size_t(t)]);
    }
}

void frmKeeperList::UpdatePlayerInfo(const QString& Pos, const QString& Name, const QString& Team,
                                     bool manFlag)
{
    lblPos->setText(Pos);
    lblPos->adjustSize();
    lblName->setText(Name);
    lblName->adjustSize();
    lblNFLTeam->setText(Team);
    lblNFLTeam->adjustSize();
    ManFlag = manFlag;
}

int frmKeeperList::CheckKeeperList(int Round, int Pick) const
{
    const pw::GridModel& g = gridKeeperList->model();
    if (g.GridRowCount() < 1) return 0;
    const QString label = mdlGlobals::FormatPickLabel(Round, Pick);
    // One fetch of the whole column; the pick walk asks for every slot.
    const QStringList picks = g.GridGetColumnText(kColPick, 1);
    const qsizetype i = picks.indexOf(label);
    return i < 0 ? 0 : int(i) + 1;
}

void frmKeeperList::SortKeeperList() { Keepers().GridSortRows(kColPick, 1); }

void frmKeeperList::SortByPick() { Keepers().GridSortRows(kColPick, 1); }

void frmKeeperList::ResetKeeperPicks()
{
    pw::GridModel* ds = Summary();
    if (!ds) return;
    pw::GridModel& g = Keepers();
    const int keepers = g.GridRowCount();
    for (int k = 1; k <= keepers; ++k) {
        const QString player = g.GridGetText(kColPlayer, k);
        const QString team = g.GridGetText(kColTeam, k);
        bool found = false;
        const int rows = ds->GridRowCount();  // rows added for earlier keepers count too
        for (int r = 1; r <= rows && !found; ++r) {
            found = ds->GridGetText(kSummaryStatus, r).toUpper() == QLatin1String("KEEPER") &&
                    ds->GridGetText(kColPlayer, r) == player && ds->GridGetText(kColTeam, r) == team;
        }
        if (!found) AddKeeperToDraftSummary(k);
    }
}

void frmKeeperList::AddKeeperToDraftSummary(int row)
{
    pw::GridModel* ds = Summary();
    pw::GridModel& g = Keepers();
    if (!ds || row < 1 || row > g.GridRowCount()) return;
    const int d = ds->GridRowCount() + 1;
    ds->GridRowCount(d);
    QString pos;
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
    if (row < 1 || row > g.GridRowCount()) return;
    const QString text = g.GridGetText(kColTeamIndex, row).trimmed();
    if (text.isEmpty()) return;
    // ShowTeam ignores an index that names no team.
    if (frmTeams* teams = frmTeams::instance()) teams->ShowTeam(pw::ClampInt16(pw::LeadingNumber(text)));
}
