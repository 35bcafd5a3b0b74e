// The Setup window itself: its load, the page strip, OK and Cancel, and the
// checks that run when a page is left and when OK is pressed.
#include "setup/frmSetup.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <QDebug>
#include <QPainter>
#include <QPushButton>

#include "core/Calc.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "base/Numbers.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "draft/frmDraftSummary.h"
#include "teams/frmKeeperList.h"
#include "setup/SetupCells.h"
#include "widgets/Grid.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

using mdlGlobals::Setup;
using mdlGlobals::SetupData;

namespace {


// The window and its controls in twips: left, top, width, height.
constexpr int kTabLeft = 0, kTabTop = 180, kTabWidth = 11775, kTabHeight = 7275;
// At 15 twips to the pixel (96 dpi) a button is 73 x 29 pixels. Cancel ends at 10680 + 1095 =
// 11775, flush with the right edge of the page strip.
constexpr int kOKLeft = 120, kCancelLeft = 10680, kButtonTop = 7620, kButtonWidth = 1095,
              kButtonHeight = 435;
// The client area: the page strip and the buttons with a small margin.
constexpr int kClientWidth = kTabLeft + kTabWidth + 60;
// 7620 + 435 + 120 = 8175 twips, with a width of 11775 + 60 = 11835.
constexpr int kClientHeight = kButtonTop + kButtonHeight + 120;

// Keeps a cell's number inside what int16_t holds, so the casts made by the callers cannot wrap.
// It knows nothing of league limits; callers check or clamp against those themselves.
int WholeNumber(double v)
{
    return pw::ClampInt16(v);
}

}  // namespace

// --- load --------------------------------------------------------------------------------

namespace {

// A check box of 180 x 180 twips (12 x 12 pixels at 96 dpi): a white square
// in a dark frame, with a black tick when ticked.
QImage CheckPicture(bool ticked)
{
    QImage img(12, 12, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);  // 96 dpi
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(64, 64, 64));
    // A one-pixel outline drawn with width 11 covers 12 pixels, so the frame lies exactly on the
    // edge of the picture.
    p.drawRect(0, 0, 11, 11);
    if (ticked) {
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 8), QPoint(9, 3)}));
    }
    return img;
}

}  // namespace

// Takes working copies of the settings and the player table, builds and fills the pages, and only
// then makes the connections below, so that loading a grid does not run these handlers as if the
// user had typed. The user edits cells and working copies; cmdOK_Click carries them over to the
// live data once every check has passed.
frmSetup::frmSetup(QWidget* parent)
    : ModalWindow(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Setup"));
    setModal(true);
    setFixedSize(Twips(kClientWidth), Twips(kClientHeight));

    imgUnchecked = CheckPicture(false);
    imgChecked = CheckPicture(true);

    tabSetup = new pw::TabStrip(this);
    tabSetup->setObjectName(QStringLiteral("tabSetup"));
    tabSetup->setGeometry(Twips(kTabLeft), Twips(kTabTop), Twips(kTabWidth), Twips(kTabHeight));

    auto makeGrid = [this](const QString& name) {
        auto* g = new pw::Grid(tabSetup);
        g->setObjectName(name);
        return g;
    };
    gridGeneral = makeGrid(QStringLiteral("gridGeneral"));
    gridTeamNames = makeGrid(QStringLiteral("gridTeamNames"));
    gridPickOrder = makeGrid(QStringLiteral("gridPickOrder"));
    gridScoring = makeGrid(QStringLiteral("gridScoring"));
    tabProjections = new pw::TabStrip(tabSetup);
    tabProjections->setObjectName(QStringLiteral("tabProjections"));
    // Only the first slot is filled at this point. The connection loop further down uses all
    // kProjectionTabCount slots, so the grids must exist before it runs.
    gridProjections[0] = new pw::Grid(tabProjections);
    gridProjections[0]->setObjectName(QStringLiteral("gridProjections_0"));

    QFont bold = font();
    bold.setBold(true);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(bold);
    cmdOK->setGeometry(Twips(kOKLeft), Twips(kButtonTop), Twips(kButtonWidth), Twips(kButtonHeight));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setFont(bold);
    cmdCancel->setGeometry(Twips(kCancelLeft), Twips(kButtonTop), Twips(kButtonWidth), Twips(kButtonHeight));
    // Enter belongs to the grids (it ends an edit); neither button is a default.
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(cmdOK, &QPushButton::clicked, this, &frmSetup::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetup::cmdCancel_Click);

    // Working copies.
    TabInvalid = false;
    InvalidTab = 0;
    // CurTeams and CurRounds are the counts the working pick order was made for. GeneralValid
    // compares the cells with them to decide whether that order has to be made anew.
    CurTeams = Setup.NumTeams;
    CurRounds = Setup.NumRounds;
    bool anyCap = false;
    for (int t = 0; t < kMaxTeams; ++t) {
        WorkTeamNames[t] = Setup.TeamNames[t];
        WorkTeamCaps[t] = Setup.TeamCaps[t];
        // A single budget other than 0 is enough to count the whole set as entered, and a team at
        // 0 then keeps its 0.
        anyCap = anyCap || Setup.TeamCaps[t] != 0;
    }
    // A settings file without budgets: every team starts with the default.
    if (!anyCap)
        for (double& cap : WorkTeamCaps) cap = Setup.DefTeamCap;
    WorkPickOrder = Setup.PickOrder;
    // The copy has the full table size whatever the number of players, and the count below is
    // clamped to it, so the loop stays inside both tables. The slots after the last player hold
    // default records.
    WorkPlayers.assign(mdlPlayers::kTableSlots, mdlPlayers::PlayerData());
    const int count = std::clamp<int>(mdlPlayers::PlayerCount, 0, mdlPlayers::kTableSlots);
    for (int i = 0; i < count; ++i) WorkPlayers[i] = mdlPlayers::Players[i];

    ProjectionTabCaptions = {QStringLiteral("QB"), QStringLiteral("RB"), QStringLiteral("WR"),
                             QStringLiteral("TE"), QStringLiteral("PK"), QStringLiteral("Def"),
                             QStringLiteral("DB"), QStringLiteral("LB"), QStringLiteral("DL")};
    //                name  pass  rush  rec   kick  tdef  idp   fum
    SetProjectionTab(0, QStringLiteral("Quarterbacks"), QStringLiteral("QB"), -1, -1, -1, 0, 0, 0, 0, -1);
    // -1 means yes and 0 means no, under the headings above: running backs get the name, rush, rec
    // and fum groups. The first argument is the tab's index and follows the order of
    // ProjectionTabCaptions.
    SetProjectionTab(1, QStringLiteral("Running Backs"), QStringLiteral("RB"), -1, 0, -1, -1, 0, 0, 0, -1);
    SetProjectionTab(2, QStringLiteral("Wide Receivers"), QStringLiteral("WR"), -1, 0, -1, -1, 0, 0, 0, -1);
    SetProjectionTab(3, QStringLiteral("Tight Ends"), QStringLiteral("TE"), -1, 0, 0, -1, 0, 0, 0, -1);
    SetProjectionTab(4, QStringLiteral("Kickers"), QStringLiteral("PK"), -1, 0, 0, 0, -1, 0, 0, 0);
    SetProjectionTab(5, QStringLiteral("Defenses"), QStringLiteral("DEF"), -1, 0, 0, 0, 0, -1, 0, 0);
    SetProjectionTab(6, QStringLiteral("Defensive Backs"), QStringLiteral("DB"), -1, 0, 0, 0, 0, 0, -1, 0);
    SetProjectionTab(7, QStringLiteral("Linebackers"), QStringLiteral("LB"), -1, 0, 0, 0, 0, 0, -1, 0);
    SetProjectionTab(8, QStringLiteral("Defensive Line"), QStringLiteral("DL"), -1, 0, 0, 0, 0, 0, -1, 0);

    // The hook is global and may be called at any time, so it captures no window and asks
    // instance() on each call. When there is no window it does nothing.
    mdlGrid::UpdateFantasyPointsHook = [](pw::GridModel& grid, int16_t index, int32_t row) {
        if (frmSetup* w = instance()) w->UpdateFantasyPoints(grid, index, row);
    };

    // Lays out the pages first; the Update calls after it write into cells that the layout has to
    // have prepared.
    InitTabSetup(Setup.NumTeams, Setup.NumRounds);
    UpdateGridGeneral();
    UpdateGridTeamNames(Setup.NumTeams);
    UpdateGridPickOrder(Setup.NumTeams, Setup.NumRounds);
    mdlInput::UpdateGridScoring(gridScoring->model());
    // Each rule shown and edited in its shortest form (0.05, not
    // 0.0500000007450581); it still reads back as exactly the same single.
    for (const mdlInput::ScoringCell& c : mdlInput::ScoringCells()) {
        pw::GridModel& m = gridScoring->model();
        m.GridSetText(c.col, c.row, setupcells::CellValue(float(m.GridGetNumber(c.col, c.row))));
    }
    for (int16_t i = 0; i < kProjectionTabCount; ++i) InitGridProjections(i);

    // The pages' events.
    connect(gridGeneral, &pw::Grid::GridChange, this, &frmSetup::gridGeneral_Change);
    connect(gridGeneral, &pw::Grid::GridLeaveCell, this,
            [this](int col, int row, int newCol, int newRow, bool& cancel) {
                mdlGrid::NavigateGrid(gridGeneral->model(), 0, col, row, newCol, newRow, cancel, false);
            });
    connect(gridTeamNames, &pw::Grid::GridButtonClicked, this, &frmSetup::gridTeamNames_ButtonClicked);
    connect(gridTeamNames, &pw::Grid::GridLeaveCell, this, &frmSetup::gridTeamNames_LeaveCell);
    connect(gridPickOrder, &pw::Grid::GridComboSelChange, this, &frmSetup::gridPickOrder_ComboSelChange);
    connect(gridPickOrder, &pw::Grid::GridChange, this, &frmSetup::gridPickOrder_Change);
    connect(gridPickOrder, &pw::Grid::GridLeaveCell, this, &frmSetup::gridPickOrder_LeaveCell);
    connect(gridScoring, &pw::Grid::GridLeaveCell, this,
            [this](int col, int row, int newCol, int newRow, bool& cancel) {
                mdlGrid::NavigateGrid(gridScoring->model(), 0, col, row, newCol, newRow, cancel, false);
            });
    for (int i = 0; i < kProjectionTabCount; ++i) {
        // The handlers below capture the grid and its index by value, so each grid keeps its own
        // tab number after the loop has ended.
        pw::Grid* g = gridProjections[i];
        const int16_t index = int16_t(i);
        connect(g, &pw::Grid::GridLeaveCell, this,
                [g, index](int col, int row, int newCol, int newRow, bool& cancel) {
                    mdlGrid::NavigateGrid(g->model(), index, col, row, newCol, newRow, cancel, true);
                });
        // A committed edit is taken into the player's record at once, so it
        // counts even when the cursor never leaves the row (OK, Alt+O, a tab).
        connect(g, &pw::Grid::GridChange, this,
                [this, g, index](int /*col*/, int row) { UpdateFantasyPoints(g->model(), index, row); });
    }

    // The page strip's events, and the cursor on the first page's first input.
    connect(tabSetup, &pw::TabStrip::TabBeforeSwitch, this, &frmSetup::tabSetup_BeforeSwitch);
    connect(tabSetup, &pw::TabStrip::TabSwitch, this, &frmSetup::tabSetup_Switch);
    connect(tabProjections, &pw::TabStrip::TabBeforeSwitch, this, &frmSetup::tabProjections_BeforeSwitch);
    connect(tabProjections, &pw::TabStrip::TabSwitch, this, &frmSetup::tabProjections_Switch);
    tabSetup->TabActive(kPageGeneral);
    tabProjections->TabActive(0);
    FocusFirstUnlockedCell(gridGeneral);
}

frmSetup::~frmSetup()
{
    // The hook is taken away only by the window that is still the registered one, so the end of
    // another window leaves it in place.
    if (instance() == this) mdlGrid::UpdateFantasyPointsHook = nullptr;
}

bool frmSetup::ShowModal(QWidget* owner)
{
    frmSetup w(owner);
    RunModal(w);
    // The answer comes from the window's own record of having stored, not from the dialog result,
    // and is read while w still exists.
    return w.Stored();
}

// Gives the grid the user sees on a page; for Projections that depends on the active tab of the
// inner strip. An unknown page or tab gives null, which the callers have to test for.
pw::Grid* frmSetup::PageGrid(int page) const
{
    switch (page) {
    case kPageGeneral: return gridGeneral;
    case kPageTeamNames: return gridTeamNames;
    case kPagePickOrder: return gridPickOrder;
    case kPageScoring: return gridScoring;
    case kPageProjections: {
        const int tab = tabProjections->TabActive();
        return (tab >= 0 && tab < kProjectionTabCount) ? gridProjections[tab] : nullptr;
    }
    default: return nullptr;
    }
}

// --- page strip --------------------------------------------------------------------------

void frmSetup::InitTabSetup(int16_t N, int16_t R)
{
    tabSetup->TabStyleSettings(1);
    tabSetup->TabCount(kPageCount);
    tabSetup->TabsPerRow(kPageCount);
    const QString captions[kPageCount] = {QStringLiteral("General"), QStringLiteral("Team Names"),
                                          QStringLiteral("Pick Order"), QStringLiteral("Scoring"),
                                          QStringLiteral("Projections")};
    QWidget* controls[kPageCount] = {gridGeneral, gridTeamNames, gridPickOrder, gridScoring, tabProjections};
    for (int page = 0; page < kPageCount; ++page) {
        // Selects the page that the following property calls apply to, so it has to come before
        // the caption is set.
        tabSetup->TabPropertyIndex(page);
        tabSetup->TabCaption(captions[page]);
        QWidget* control = controls[page];
        control->setVisible(true);
        const QRect area = tabSetup->TabClientArea();
        control->setGeometry(area.left(), area.top(), area.width(), std::max(area.height(), 0));
        // Four of the five controls are grids. The cast gives null for the projections strip,
        // which has its own redraw switch.
        auto* grid = qobject_cast<pw::Grid*>(control);
        if (grid) grid->GridRedraw(false);
        else tabProjections->TabRedraw(false);
        tabSetup->TabAttachControl(control, page, area.left(), area.top());
        tabSetup->TabSizeControl(control, area.width(), area.height());
        if (grid) grid->GridRedraw(true);
        else tabProjections->TabRedraw(true);
        // The page's content is laid out last, when its control has been attached and has its
        // size.
        switch (page) {
        case kPageGeneral: InitGridGeneral(); break;
        case kPageTeamNames: InitGridTeamNames(N); break;
        case kPagePickOrder: InitGridPickOrder(N, R); break;
        case kPageScoring: InitGridScoring(); break;
        case kPageProjections: InitTabProjections(); break;
        }
    }
}

void frmSetup::ShowPage(int page)
{
    tabSetup->TabActive(page);
    if (pw::Grid* g = PageGrid(page)) g->setFocus(Qt::OtherFocusReason);
}

// Works as a pair with tabSetup_Switch: this handler checks the page being left and notes the
// result in TabInvalid and InvalidTab, and the other one goes back if the check failed. The cancel
// flag is not used for this.
void frmSetup::tabSetup_BeforeSwitch(int /*tab*/, bool& /*cancel*/)
{
    // The strip still reports the old page here, because the switch has not yet taken place.
    const int p = tabSetup->TabActive();
    // An edit still open on the page being left counts as typed.
    if (pw::Grid* g = PageGrid(p)) g->CommitEdit();
    bool ok = true;
    switch (p) {
    case kPageGeneral: ok = GeneralValid(); break;
    case kPageTeamNames: ok = TeamNamesValid(); break;
    case kPagePickOrder: ok = PickOrderValid(); break;
    default: return;  // the Scoring and Projections pages have no check
    }
    TabInvalid = !ok;
    if (!ok) InvalidTab = int16_t(p);
}

void frmSetup::tabSetup_Switch(int& /*tab*/)
{
    // The page just left was refused, so the strip goes back to it. The return keeps the rest from
    // moving the cursor away from the value to correct.
    if (TabInvalid) {
        tabSetup->TabActive(InvalidTab);
        return;
    }
    const int q = tabSetup->TabActive();
    pw::GridModel& g = gridGeneral->model();
    bool countsValid = false;
    int R = 0, N = 0;
    // The counts come from the General cells and not from CurTeams and CurRounds. Teams are looked
    // at only once the rounds are in range, so at most one message appears, and a bad count leaves
    // countsValid false.
    if (RangeValid(g.GridGetNumber(3, 3), 1, kMaxRounds, QStringLiteral("Invalid Rounds of Draft"))) {
        R = WholeNumber(g.GridGetNumber(3, 3));
        if (RangeValid(g.GridGetNumber(3, 4), 1, kMaxTeams, QStringLiteral("Invalid Teams in League"))) {
            N = WholeNumber(g.GridGetNumber(3, 4));
            countsValid = true;
        }
    }
    FocusFirstUnlockedCell(PageGrid(q));
    // The pick order cells are refreshed each time the page is entered, but only with counts known
    // to be inside the table.
    if (q == kPagePickOrder && countsValid) UpdateGridPickOrder(int16_t(N), int16_t(R));
}

// Searches row by row from the left, starting after the heading row and column. If every cell is
// locked, neither the active cell nor the focus changes.
void frmSetup::FocusFirstUnlockedCell(pw::Grid* grid)
{
    if (!grid) return;
    pw::GridModel& m = grid->model();
    for (int row = 1; row <= m.GridRowCount(); ++row) {
        for (int col = 1; col <= m.GridColumnCount(); ++col) {
            // GridCellLocked answers for the selected cell, so the selection has to move along
            // with the search; the active cell is set only on a hit.
            m.GridSelectCell(col, row);
            if (!m.GridCellLocked()) {
                m.GridSetActiveCell(col, row);
                grid->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
}

// --- checks ------------------------------------------------------------------------------

bool frmSetup::RangeValid(double value, double min, double max, const QString& message)
{
    // Both ends are allowed. NaN fails both comparisons, so a number that InputNumber marks as too
    // large is refused with the same message as any other. For 41 rounds the text reads "Invalid
    // Rounds of Draft (Range 1 - 40)".
    if (value >= min && value <= max) return true;
    pw::Msg::Show(message + QStringLiteral(" (Range ") + pw::FormatDouble(min) + QStringLiteral(" - ")
                  + pw::FormatDouble(max) + QStringLiteral(")"));
    return false;
}

// Does more than check. Once the cells pass, it rebuilds the Team Names page for the number of
// teams and, if either count has changed, replaces the working pick order with the default one.
// The first bad value stops the checks and leaves the pick order alone.
bool frmSetup::GeneralValid()
{
    pw::GridModel& g = gridGeneral->model();
    struct Check {
        int col, row;
        double min, max;  // max < 0: the draft timer accepted by check 13
        const char* message;
    };
    // The order matters: the Draft Timer has to come before Warning At and Count Down At, because
    // their upper limit is the timer value read on the way.
    static constexpr Check kChecks[] = {
        {3, 3, 1, 40, "Invalid Rounds of Draft"},
        {3, 4, 1, 32, "Invalid Teams in League"},
        {3, 5, 0, 20, "Invalid Number of QB Starters"},
        {3, 6, 0, 20, "Invalid Number of RB Starters"},
        {3, 7, 0, 20, "Invalid Number of WR Starters"},
        {3, 8, 0, 20, "Invalid Number of TE Starters"},
        {3, 9, 0, 20, "Invalid Number of PK Starters"},
        {3, 10, 0, 20, "Invalid Number of Flex Starters"},
        {3, 11, 0, 20, "Invalid Number of Def/St Starters"},
        {3, 12, 0, 20, "Invalid Number of DB Starters"},
        {3, 13, 0, 20, "Invalid Number of LB Starters"},
        {3, 14, 0, 20, "Invalid Number of DL Starters"},
        {9, 3, 0, 30000, "Invalid Draft Timer"},
        {9, 4, 0, -1, "Invalid Warning At"},
        {9, 5, 0, -1, "Invalid Count Down At"},
        // Money: never negative, never more than its cells show.
        {3, 18, 0, SetupData::kMaxMoney, "Invalid Default Team Cap"},
        {3, 19, 0, SetupData::kMaxFudgeFactor, "Invalid Fudge Factor"},
        {3, 20, 0, SetupData::kMaxMoney, "Invalid Min Bid"},
    };
    bool ok = true;
    int R = 0, N = 0, T = 0;
    for (const Check& c : kChecks) {
        const double v = setupcells::InputNumber(g, c.col, c.row);
        // A negative max stands for the timer. With a timer of 90, a warning at 90 is accepted and
        // one at 91 is refused with "(Range 0 - 90)".
        if (!RangeValid(v, c.min, c.max < 0 ? T : c.max, QString::fromLatin1(c.message))) {
            g.GridSetActiveCell(c.col, c.row);  // the cursor on the value to correct
            ok = false;
            break;
        }
        // Taken over only after the value has passed, so the code after the loop can use R and N
        // as counts that fit the tables.
        if (c.col == 3 && c.row == 3) R = WholeNumber(v);
        else if (c.col == 3 && c.row == 4) N = WholeNumber(v);
        else if (c.col == 9 && c.row == 3) T = WholeNumber(v);
    }
    // Has to run before the Team Names grid is rebuilt below, or names and budgets typed there
    // would be lost. It also runs when a check has failed, so the working copies keep up with the
    // cells.
    ReadTeamNames();
    if (!ok) return false;

    // Teams that join the league start with the Default Team Cap shown.
    for (int t = std::max<int>(CurTeams, 0); t < N && t < kMaxTeams; ++t) WorkTeamCaps[t] = g.GridGetNumber(3, 18);
    // A budget typed beyond any number (1e400) stays as typed through the
    // rebuild, for the Team Names check to refuse it.
    pw::GridModel& names = gridTeamNames->model();
    // Row and text of each budget that cannot be read as a number, set aside because the rebuild
    // writes the cells again.
    std::vector<std::pair<int, QString>> unreadable;
    for (int row = 3; row <= names.GridRowCount() - 1; ++row)
        if (std::isnan(setupcells::InputNumber(names, 5, row))) unreadable.emplace_back(row, names.GridGetText(5, row));
    InitGridTeamNames(int16_t(N));
    UpdateGridTeamNames(int16_t(N));
    // Team t stands in row t + 2, so with 10 teams the last one is in row 12. Texts from rows
    // beyond that belong to teams that have left and are dropped.
    for (const auto& [row, text] : unreadable)
        if (row <= N + 2) names.UserSetText(5, row, text);
    if (N == CurTeams && R == CurRounds) return true;

    // The counts changed: the default (snake) order for R rounds of N picks.
    int t = 1, step = 1;
    // The team number runs up and down between 1 and N, and at each end it is held for one more
    // pick. With 4 teams the rounds go 1 2 3 4, then 4 3 2 1, then 1 2 3 4 again. With a single
    // team both limits meet and every pick is 1.
    for (int r = 0; r < R; ++r) {
        for (int s = 0; s < N; ++s) {
            WorkPickOrder[r][s] = int16_t(t);
            t += step;
            if (t > N) {
                t = N;
                step = -1;
            } else if (t < 1) {
                t = 1;
                step = 1;
            }
        }
    }
    // The grid has one row per pick, so new counts need a new layout before the order is written
    // into it.
    InitGridPickOrder(int16_t(N), int16_t(R));
    UpdateGridPickOrder(int16_t(N), int16_t(R));
    // Remembered so that the next check with the same counts returns early; otherwise each check
    // would throw away an order the user has changed by hand.
    CurTeams = int16_t(N);
    CurRounds = int16_t(R);
    return true;
}

void frmSetup::ReadTeamNames()
{
    pw::GridModel& g = gridTeamNames->model();
    // Team rows run from 3 to the last but one. The second condition keeps row - 3, the team's
    // index from 0, inside the working tables.
    for (int row = 3; row <= g.GridRowCount() - 1 && row - 3 < kMaxTeams; ++row) StoreTeamRow(row);
}

// Takes every row into the working copies before it judges any, so a refused budget does not cost
// the user what was typed in other rows. Only budgets can be refused here, and the check stops at
// the first bad one.
bool frmSetup::TeamNamesValid()
{
    ReadTeamNames();
    pw::GridModel& g = gridTeamNames->model();
    for (int row = 3; row <= g.GridRowCount() - 1 && row - 3 < kMaxTeams; ++row) {
        // Numbered from 1 for the message: row 3 is team 1.
        const int team = row - 2;
        if (RangeValid(setupcells::InputNumber(g, 5, row), 0, SetupData::kMaxMoney,
                       QStringLiteral("Invalid Team Cap for Team %1").arg(team)))
            continue;
        g.GridSetActiveCell(5, row);  // the cursor on the budget to correct
        return false;
    }
    return true;
}

bool frmSetup::PickOrderValid()
{
    pw::GridModel& general = gridGeneral->model();
    pw::GridModel& g = gridPickOrder->model();
    // The counts passed the General check before this runs; kept inside the
    // table all the same.
    const int N = std::clamp(WholeNumber(general.GridGetNumber(3, 4)), 1, kMaxTeams);
    const int R = std::clamp(WholeNumber(general.GridGetNumber(3, 3)), 1, kMaxRounds);
    bool result = true;
    // Counts the picks through the whole draft; pick k stands in row k + 2. With 10 teams the
    // first pick of round 3 is k = 21, in row 23.
    int k = 1;
    for (int r = 0; r < R; ++r) {
        for (int s = 0; s < N; ++s) {
            // Only the number at the start of the cell's text is used, so anything after it does
            // not matter.
            const double v = pw::RoundHalfEven(pw::LeadingNumber(g.GridGetText(4, k + 2)));
            WorkPickOrder[r][s] = pw::ClampInt16(v);
            // Only the first bad pick brings a message and moves the cursor. The loop still goes
            // on, so WorkPickOrder ends up matching all the cells, the bad ones included.
            if (result && (v < 1 || v > N)) {
                pw::Msg::Show(QStringLiteral("Invalid Pick Order (Round %1 Pick %2)\r\n\r\nValid Picks are 1-%3")
                                  .arg(r + 1)
                                  .arg(s + 1)
                                  .arg(N));
                g.GridSetActiveCell(4, k + 2);  // the cursor on the pick to correct
                result = false;
            }
            ++k;
        }
    }
    return result;
}

bool frmSetup::ScoringCellsValid()
{
    pw::GridModel& g = gridScoring->model();
    // Stops at the first rule whose text does not convert to a single, so the user gets one
    // message and is taken to one cell.
    for (const mdlInput::ScoringCell& c : mdlInput::ScoringCells()) {
        const QString text = g.GridGetText(c.col, c.row);
        if (mdlInput::CellTextToSingle(text)) continue;
        // The rule by its label and its position ("Pts per Sack, DL") or its
        // block ("Defensive - Yards Allowed, 201-250").
        QString rule;
        if (c.col == 9) {
            // Column 9 has three blocks with their titles in rows 2, 16 and 28, so a rule in row
            // 20 is named after the title in row 16.
            const int titleRow = c.row >= 29 ? 28 : c.row >= 17 ? 16 : 2;
            rule = g.GridGetText(8, titleRow) + QStringLiteral(", ") + g.GridGetText(8, c.row).trimmed();
        } else {
            // In the other columns the label is in column 2 of the same row. The position heads
            // the column in row 2, or in row 34 for rows after 32.
            rule = g.GridGetText(2, c.row).trimmed() + QStringLiteral(", ") + g.GridGetText(c.col, c.row <= 32 ? 2 : 34);
        }
        pw::Msg::Show(QStringLiteral("Error Writing Scoring File - ")
                      + (text.trimmed().isEmpty() ? QStringLiteral("the rule %1 is empty").arg(rule)
                                                  : QStringLiteral("\"%1\" is not a number (%2)").arg(text, rule)));
        // The page is brought up first, so the cursor and the focus set next land on a grid the
        // user can see.
        ShowPage(kPageScoring);
        g.GridSetActiveCell(c.col, c.row);
        gridScoring->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// --- OK and Cancel -----------------------------------------------------------------------

void frmSetup::CommitOpenEdits()
{
    // The checks read the grid models, and a value still being typed is not there yet. Without
    // this step, pressing Alt+O in the middle of an edit would check and store the old value.
    for (pw::Grid* g : {gridGeneral, gridTeamNames, gridPickOrder, gridScoring}) g->CommitEdit();
    for (pw::Grid* g : gridProjections)
        if (g) g->CommitEdit();
}

// Copies the General cells, the team rows and the working pick order into the live settings. It
// checks nothing itself, so it may run only after the checks in cmdOK_Click have passed.
void frmSetup::StoreGeneral()
{
    pw::GridModel& g = gridGeneral->model();
    auto number = [&g](int col, int row) { return g.GridGetNumber(col, row); };
    auto single = [&](int col, int row) { return float(number(col, row)); };
    auto whole = [&](int col, int row) { return int16_t(WholeNumber(number(col, row))); };
    auto ticked = [&](int col, int row) { return number(col, row) == 1; };

    // The two counts are stored first, because the marked team and the loops at the end are
    // bounded by them.
    Setup.NumTeams = whole(3, 4);
    Setup.NumRounds = whole(3, 3);
    Setup.StartersQB = single(3, 5);
    Setup.StartersRB = single(3, 6);
    Setup.StartersWR = single(3, 7);
    Setup.StartersTE = single(3, 8);
    Setup.StartersPK = single(3, 9);
    Setup.StartersFlex = single(3, 10);
    Setup.StartersDef = single(3, 11);
    Setup.StartersDB = single(3, 12);
    Setup.StartersLB = single(3, 13);
    Setup.StartersDL = single(3, 14);
    Setup.FlexRB = single(5, 6);
    Setup.FlexWR = single(5, 7);
    Setup.FlexTE = single(5, 8);
    Setup.DraftTimer = whole(9, 3);
    Setup.WarningAt = whole(9, 4);
    Setup.CountDownAt = whole(9, 5);
    Setup.DisableSound = ticked(9, 6);
    Setup.GroupByPos = ticked(9, 9);
    Setup.AuctionSupport = ticked(3, 17);
    Setup.DefTeamCap = number(3, 18);
    Setup.FudgeFactor = number(3, 19);
    Setup.MinBid = number(3, 20);
    // A marked team that is no longer in the league means no team of the user's.
    Setup.TeamNumber = (WorkTeamNumber >= 1 && WorkTeamNumber <= Setup.NumTeams) ? WorkTeamNumber : int16_t(0);

    // Neither setting has a cell of its own; both follow from the starter counts. TakeBackAgreed
    // works out the same condition for ShowIDP from the cells, so a change to one has to be made
    // in the other.
    Setup.ShowIDP = Setup.StartersDB > 0 || Setup.StartersLB > 0 || Setup.StartersDL > 0;
    Setup.CombineTEWR = Setup.StartersTE == 0;

    pw::GridModel& names = gridTeamNames->model();
    // Team t is in row t + 2 of the grid and slot t - 1 of the settings. Slots after the last team
    // are not written and keep their earlier values.
    for (int t = 1; t <= Setup.NumTeams; ++t) {
        Setup.TeamNames[t - 1] = names.GridGetText(3, t + 2).trimmed();
        Setup.TeamCaps[t - 1] = names.GridGetNumber(5, t + 2);
    }
    // Only the part of the table that the league uses is copied, R rounds of N picks.
    for (int r = 0; r < Setup.NumRounds; ++r)
        for (int s = 0; s < Setup.NumTeams; ++s) Setup.PickOrder[r][s] = WorkPickOrder[r][s];
}

// Runs the checks in a fixed order and stores only after the last has passed. The General check
// goes first because it rebuilds the Team Names and Pick Order pages for the counts that the next
// two checks depend on. Each refusal returns with the window still open.
void frmSetup::cmdOK_Click()
{
    CommitOpenEdits();
    if (!GeneralValid()) {
        ShowPage(kPageGeneral);
        return;
    }
    if (!TeamNamesValid()) {
        ShowPage(kPageTeamNames);
        return;
    }
    if (!PickOrderValid()) {
        ShowPage(kPagePickOrder);
        return;
    }
    // Every rule must convert before anything is stored: the live rules are
    // never half new and half old, and a bad rule keeps the window open.
    if (!ScoringCellsValid()) return;
    // The same for the projections: a value a single cannot hold (1e39)
    // would reach the player table as infinity.
    if (!ProjectionCellsValid()) return;
    // A new team count, or individual defensive players switched on or off,
    // takes back every pick but the keepers': the user says yes first, and
    // No leaves the window open with nothing stored.
    if (!TakeBackAgreed()) return;

    StoreGeneral();
    mdlInput::SaveScoring(gridScoring->model());
    // Clamped in the same way as at load, so the records copied back are the ones that were copied
    // out.
    const int count = std::clamp<int>(mdlPlayers::PlayerCount, 0, mdlPlayers::kTableSlots);
    for (int i = 0; i < count; ++i) mdlPlayers::Players[i] = WorkPlayers[i];
    mdlPlayers::SavePlayerTable();
    // Set only at the end, so ShowModal's answer is true just for a window that got through the
    // whole of OK.
    stored_ = true;
    accept();
}

// Compares the cells with the settings still in force, so it has to run before StoreGeneral;
// afterwards no difference would be left to find. It agrees without a question when neither the
// team count nor the use of defensive players changes, or when there are no picks or keepers to
// lose.
bool frmSetup::TakeBackAgreed()
{
    pw::GridModel& g = gridGeneral->model();
    const int teams = WholeNumber(g.GridGetNumber(3, 4));
    // One starter at any of the three defensive positions counts as on, the same rule StoreGeneral
    // uses for ShowIDP.
    const bool idp = g.GridGetNumber(3, 12) > 0 || g.GridGetNumber(3, 13) > 0 || g.GridGetNumber(3, 14) > 0;
    const bool teamsChange = teams != Setup.NumTeams;
    if (!teamsChange && idp == Setup.ShowIDP) return true;
    frmDraftSummary* ds = frmDraftSummary::instance();
    // Without a draft window and its grid there are no picks to count, so the number is 0.
    const int picks = ds && ds->gridDraftSummary ? ds->DraftedPicks() : 0;
    // A smaller league releases the keepers of the teams it no longer has;
    // the others stay with their teams.
    frmKeeperList* kl = frmKeeperList::instance();
    const QStringList released = (teamsChange && kl && kl->gridKeeperList) ? kl->KeepersOutside(teams) : QStringList();
    if (picks == 0 && released.isEmpty()) return true;
    // If both have changed, the question names the team count only.
    const QString what = teamsChange ? QStringLiteral("Changing the Teams in League")
                                     : QStringLiteral("Adding or removing the individual defensive players");
    QStringList parts;
    if (picks > 0)
        parts << (picks == 1 ? QStringLiteral("returns the 1 pick made so far")
                             : QStringLiteral("returns all %1 picks made so far").arg(picks));
    if (!released.isEmpty())
        parts << (released.size() == 1 ? QStringLiteral("releases the keeper of a team no longer in the league")
                                       : QStringLiteral("releases the %1 keepers of teams no longer in the league")
                                             .arg(released.size()));
    // With 3 picks made and 2 keepers released by a smaller league, this reads "Changing the Teams
    // in League returns all 3 picks made so far and releases the 2 keepers of teams no longer in
    // the league to the Player Pool".
    QString text = QStringLiteral("%1 %2 to the Player Pool").arg(what, parts.join(QStringLiteral(" and ")));
    if (released.isEmpty()) {
        text += QStringLiteral(" (keepers stay).");
    } else {
        // Named one by one; a long list is cut short so the question stays
        // on the screen.
        constexpr int kNamed = 12;
        text += QStringLiteral(":\n\n") + QStringList(released.mid(0, kNamed)).join(QLatin1Char('\n'));
        // For 15 released keepers, 12 are named and the last line is "... and 3 more".
        if (released.size() > kNamed) text += QStringLiteral("\n... and %1 more").arg(released.size() - kNamed);
        // kl needs no test here: the list of released keepers can have entries only if that window
        // was found above.
        const int keepersLeft = kl->Keepers().GridRowCount() - int(released.size());
        if (keepersLeft > 0) text += QStringLiteral("\n\nThe keepers of the other teams stay.");
    }
    // Yes lets cmdOK_Click go on to store; No sends it back before anything has been written.
    return pw::Msg::YesNo(text + QStringLiteral("\n\nDo you want to continue?"));
}

void frmSetup::cmdCancel_Click()
{
    // Nothing has to be undone on this way out, because StoreGeneral and the saving steps belong
    // to OK, and stored_ is not set.
    reject();
}
