#include "draft/MDIMain.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "core/Calc.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "draft/ChildWindow.h"
#include "draft/frmDraftSummary.h"
#include "draft/frmMain.h"
#include "draft/frmPlayers.h"
#include "draft/frmSplash.h"
#include "minigame/frmFootball.h"
#include "print/frmPrintCheatSheet.h"
#include "print/frmPrintPreview.h"
#include "setup/frmSetup.h"
#include "teams/frmKeeperList.h"
#include "teams/frmStats.h"
#include "teams/frmTeams.h"
#include "widgets/TabStrip.h"

namespace {
MDIMain* g_instance = nullptr;

QAction* AddItem(QMenu* menu, const QString& caption, const QString& name, bool enabled)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setEnabled(enabled);
    return a;
}

QMenu* AddMenu(QMenu* parent, const QString& caption, const QString& name)
{
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}
}  // namespace

MDIMain::MDIMain(QWidget* parent) : QMainWindow(parent)
{
    g_instance = this;
    setObjectName(QStringLiteral("MDIMain"));
    setWindowTitle(QStringLiteral("Pickwright"));
    // Maximised; its normal size is the whole work area as well, so the frame
    // fills the screen also where nothing applies the maximised state.
    if (QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setBackground(QColor(0xab, 0xab, 0xab));
    setCentralWidget(mdiArea_);

    BuildMenus();
    WireFileCommands();

    CurrentFile.clear();
    Timer1.setObjectName(QStringLiteral("Timer1"));
    connect(&Timer1, &pw::Timer::Tick, this, [this] { Timer1.Enabled(false); });
    Timer1.Interval(10);
    Timer1.Enabled(true);

    // The pool's and the rosters' right click open the Move To list here.
    frmPlayers::OnPopupMoveTo = [](const QPoint& at) {
        if (MDIMain* f = MDIMain::instance()) f->PopupMoveTo(at);
    };
    frmTeams::OnPopupMoveTo = [](const QPoint& at) {
        if (MDIMain* f = MDIMain::instance()) f->PopupMoveTo(at);
    };
    // Help > About opens the hidden game after its key sequence.
    OnShowFootball = [] { frmFootball::ShowGame(); };
}

MDIMain::~MDIMain()
{
    if (frmSplash* s = frmSplash::instance()) delete s;
    if (g_instance == this) {
        g_instance = nullptr;
        frmPlayers::OnPopupMoveTo = nullptr;
        frmTeams::OnPopupMoveTo = nullptr;
    }
}

MDIMain* MDIMain::instance() { return g_instance; }

MDIMain* MDIMain::Start()
{
    auto* frame = new MDIMain;
    frame->show();
    // Draft Status is the start-up window: its load runs inside the frame.
    auto* status = new frmMain::Form;
    status->AttachTo(frame->mdiArea());
    status->Load();
    status->ShowChild();
    return frame;
}

void MDIMain::BuildMenus()
{
    QMenuBar* bar = menuBar();

    // Commands whose work is not part of the program yet stay disabled.
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileOpenX = AddMenu(mnuFile, QStringLiteral("&Open"), QStringLiteral("mnuFileOpenX"));
    const char* openCaptions[3] = {"League", "VBD Excel Spreadsheet", "Online VBD Text File"};
    for (int i = 0; i < 3; ++i)
        mnuFileOpen[i] = AddItem(mnuFileOpenX, QString::fromLatin1(openCaptions[i]),
                                 QStringLiteral("mnuFileOpen_%1").arg(i), false);
    mnuFileSave = AddMenu(mnuFile, QStringLiteral("&Save"), QStringLiteral("mnuFileSave"));
    mnuSaveDraft = AddItem(mnuFileSave, QStringLiteral("League"), QStringLiteral("mnuSaveDraft"), false);
    mnuSaveTeams = AddItem(mnuFileSave, QStringLiteral("Teams"), QStringLiteral("mnuSaveTeams"), false);
    mnuPWLiteFile = AddItem(mnuFileSave, QStringLiteral("PWLite File PocketPC"), QStringLiteral("mnuPWLiteFile"), false);
    mnuPWLiteFilePalm = AddItem(mnuFileSave, QStringLiteral("PWLite File Palm"), QStringLiteral("mnuPWLiteFilePalm"), false);
    mnuFilePrint = AddMenu(mnuFile, QStringLiteral("&Print"), QStringLiteral("mnuFilePrint"));
    mnuPrintCheatSheet = AddItem(mnuFilePrint, QStringLiteral("Cheat Sheets"), QStringLiteral("mnuPrintCheatSheet"), true);
    connect(mnuPrintCheatSheet, &QAction::triggered, this, &MDIMain::mnuPrintCheatSheet_Click);
    mnuPrintTeams = AddItem(mnuFilePrint, QStringLiteral("Teams"), QStringLiteral("mnuPrintTeams"), true);
    connect(mnuPrintTeams, &QAction::triggered, this, &MDIMain::mnuPrintTeams_Click);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("sep1"));
    mnuClearTeams = AddItem(mnuFile, QStringLiteral("Clear Teams"), QStringLiteral("mnuClearTeams"), true);
    connect(mnuClearTeams, &QAction::triggered, this, &MDIMain::mnuClearTeams_Click);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("sep2"));
    mnuSetup = AddItem(mnuFile, QStringLiteral("Setup"), QStringLiteral("mnuSetup"), true);
    connect(mnuSetup, &QAction::triggered, this, &MDIMain::mnuSetup_Click);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("sep3"));
    mnuStartDraft = AddItem(mnuFile, QStringLiteral("Start Draft"), QStringLiteral("mnuStartDraft"), true);
    connect(mnuStartDraft, &QAction::triggered, this, &MDIMain::mnuStartDraft_Click);
    mnuResetTimer = AddItem(mnuFile, QStringLiteral("Reset Timer"), QStringLiteral("mnuResetTimer"), true);
    connect(mnuResetTimer, &QAction::triggered, this, &MDIMain::mnuResetTimer_Click);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("sep4"));
    mnuFileExit = AddItem(mnuFile, QStringLiteral("E&xit"), QStringLiteral("mnuFileExit"), true);
    connect(mnuFileExit, &QAction::triggered, this, &MDIMain::mnuFileExit_Click);

    // The Players menu is never part of the menu bar: its "Move To" list is
    // the popup of the Player Pool and the rosters.
    mnuPlayers = new QMenu(QStringLiteral("&Players"), this);
    mnuPlayers->setObjectName(QStringLiteral("mnuPlayers"));
    mnuMoveTo = AddMenu(mnuPlayers, QStringLiteral("Move To"), QStringLiteral("mnuMoveTo"));
    for (int i = 0; i < 32; ++i) {
        mnuMove[i] = AddItem(mnuMoveTo, QStringLiteral("Team %1").arg(i + 1),
                             QStringLiteral("mnuMove_%1").arg(i), true);
        connect(mnuMove[i], &QAction::triggered, this, [this, i] { mnuMove_Click(i); });
    }
    mnuMove[32] = mnuMoveTo->addSeparator();
    mnuMove[32]->setObjectName(QStringLiteral("mnuMove_32"));
    mnuMove[33] = AddItem(mnuMoveTo, QStringLiteral("Player Pool"), QStringLiteral("mnuMove_33"), true);
    connect(mnuMove[33], &QAction::triggered, this, [this] { mnuMove_Click(33); });

    mnuViewMenu = bar->addMenu(QStringLiteral("&View"));
    mnuViewMenu->setObjectName(QStringLiteral("mnuViewMenu"));
    const char* viewCaptions[6] = {"Draft Status", "Player Pool", "Team Data",
                                   "Team Stats", "Draft Summary", "Keeper List"};
    for (int i = 0; i < 6; ++i) {
        mnuView[i] = AddItem(mnuViewMenu, QString::fromLatin1(viewCaptions[i]),
                             QStringLiteral("mnuView_%1").arg(i), true);
        connect(mnuView[i], &QAction::triggered, this, [this, i] { mnuView_Click(i); });
    }

    mnuWindowMenu = bar->addMenu(QStringLiteral("&Window"));
    mnuWindowMenu->setObjectName(QStringLiteral("mnuWindowMenu"));
    const char* windowCaptions[4] = {"Default View", "Saved View", "Cascade", "Tile"};
    for (int i = 0; i < 4; ++i) {
        mnuWindow[i] = AddItem(mnuWindowMenu, QString::fromLatin1(windowCaptions[i]),
                               QStringLiteral("mnuWindow_%1").arg(i), true);
        connect(mnuWindow[i], &QAction::triggered, this, [this, i] { mnuWindow_Click(i); });
    }

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuUsersManual = AddItem(mnuHelp, QStringLiteral("User's Manual"), QStringLiteral("mnuUsersManual"), true);
    connect(mnuUsersManual, &QAction::triggered, this, &MDIMain::mnuUsersManual_Click);
    mnuAbout = AddItem(mnuHelp, QStringLiteral("About"), QStringLiteral("mnuAbout"), true);
    connect(mnuAbout, &QAction::triggered, this, &MDIMain::mnuAbout_Click);
}

QList<pw::ChildWindow*> MDIMain::ChildWindows() const
{
    QList<pw::ChildWindow*> list;
    pw::ChildWindow* all[6] = {frmMain::instance(), frmPlayers::instance(), frmStats::instance(),
                               frmTeams::instance(), frmDraftSummary::instance(),
                               frmKeeperList::instance()};
    for (pw::ChildWindow* w : all)
        if (w) list << w;
    return list;
}

// --- File ------------------------------------------------------------------------------

void MDIMain::mnuFileExit_Click() { close(); }

void MDIMain::mnuSetup_Click()
{
    mdlGlobals::PrevSetup = mdlGlobals::Setup;
    frmSetup::ShowModal(this);
    // However the window was closed, the setup is applied.
    if (frmMain::Form* status = frmMain::instance()) status->InitializeSetup(true);
}

void MDIMain::mnuStartDraft_Click()
{
    if (!pw::Msg::YesNo(QStringLiteral("Are you sure you want Start the Draft?\n\n"
                                       "This will return all the players to the Player Pool and reset everything!")))
        return;
    frmMain::Form* status = frmMain::instance();
    if (!status) return;
    status->ResetDraft();
    status->StartTimer();
}

void MDIMain::mnuClearTeams_Click()
{
    if (!pw::Msg::YesNo(QStringLiteral(
            "Are you sure you want to return all of the players from the teams to the player pool?")))
        return;
    if (frmMain::Form* status = frmMain::instance()) status->ClearTeams();
    if (frmStats* stats = frmStats::instance()) stats->InitGridStats();
}

void MDIMain::mnuPrintCheatSheet_Click()
{
    // The sheets list the valued table. Before the first revaluation (the
    // Setup window not yet closed, no league read) it holds the values of its
    // file and no overall order, so it is valued first: with the same
    // settings, rules and projections as the first revaluation will use, and
    // without refilling any window (an imported pool stays as it is).
    if (!mdlCalc::Valued) mdlCalc::Revalue();
    frmPrintCheatSheet::ShowModal(this);
}

void MDIMain::mnuPrintTeams_Click()
{
    // the team sheets open on the team Team Data shows
    if (frmTeams* teams = frmTeams::instance()) mdlGlobals::PrintStartPage = int16_t(teams->TabTeams->TabActive());
    frmPrintPreview::ShowModal(this);
}

void MDIMain::mnuResetTimer_Click()
{
    if (frmMain::Form* status = frmMain::instance()) status->ResetTimer();
}

// --- View and Window -----------------------------------------------------------------------

void MDIMain::mnuView_Click(int Index)
{
    pw::ChildWindow* w = nullptr;
    switch (Index) {
    case 0: w = frmMain::instance(); break;
    case 1: w = frmPlayers::instance(); break;
    case 2: w = frmTeams::instance(); break;
    case 3: w = frmStats::instance(); break;
    case 4: w = frmDraftSummary::instance(); break;
    case 5: w = frmKeeperList::instance(); break;
    default: return;
    }
    if (!w) return;
    w->ShowChild();
    if (QMdiSubWindow* sub = w->subWindow()) mdiArea_->setActiveSubWindow(sub);
}

void MDIMain::mnuWindow_Click(int Index)
{
    frmMain::Form* status = frmMain::instance();
    switch (Index) {
    case 0: if (status) status->DefaultViewAll(); break;
    case 1: if (status) status->SavedViewAll(); break;
    case 2: Cascade(); break;
    case 3: TileHorizontal(); break;
    default: break;
    }
}

void MDIMain::Cascade()
{
    // The platform's cascade gives each window its size hint, which for a
    // window without a layout of its own is a bare title bar: such a window
    // keeps its place in the cascade at a size it can be used at.
    mdiArea_->cascadeSubWindows();
    for (QMdiSubWindow* sub : mdiArea_->subWindowList())
        if (auto* child = qobject_cast<pw::ChildWindow*>(sub->widget())) child->KeepUsableSize();
}

void MDIMain::TileHorizontal()
{
    // The windows to arrange, the active one first, then by stacking order
    // from the top.
    QList<QMdiSubWindow*> subs;
    const QList<QMdiSubWindow*> stack = mdiArea_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        QMdiSubWindow* s = *it;
        if (s->isHidden() || s->isMinimized()) continue;
        subs << s;
    }
    if (QMdiSubWindow* active = mdiArea_->activeSubWindow(); active && subs.contains(active)) {
        subs.removeOne(active);
        subs.prepend(active);
    }
    const int n = int(subs.size());
    if (n == 0) return;
    const QRect area = mdiArea_->viewport()->rect();
    int minH = 0, minW = 0;
    for (QMdiSubWindow* s : subs) {
        if (s->isMaximized()) s->showNormal();
        minH = std::max(minH, s->minimumSizeHint().height());
        minH = std::max(minH, s->minimumHeight());
        minW = std::max(minW, s->minimumWidth());
    }
    // As few columns as let every band keep its window's minimum height.
    int cols = 1;
    while (cols < n && minH > 0 && area.height() / ((n + cols - 1) / cols) < minH &&
           area.width() / (cols + 1) >= minW)
        ++cols;
    const int rowsFull = (n + cols - 1) / cols;
    int index = 0;
    for (int c = 0; c < cols; ++c) {
        // The last columns may hold one band fewer.
        const int left = n - index;
        const int bands = std::min(rowsFull, (left + (cols - c) - 1) / (cols - c));
        const int x0 = area.width() * c / cols;
        const int x1 = area.width() * (c + 1) / cols;
        for (int b = 0; b < bands; ++b) {
            const int y0 = area.height() * b / bands;
            const int y1 = area.height() * (b + 1) / bands;
            subs[index++]->setGeometry(x0, y0, x1 - x0, y1 - y0);
        }
    }
}

// --- the Move To popup -----------------------------------------------------------------------

void MDIMain::PopupMoveTo(const QPoint& globalPos)
{
    // From the pool only the teams are offered; from a roster also the way
    // back to the pool.
    const bool fromRoster = mdlGlobals::MoveMode == 2;
    mnuMove[32]->setVisible(fromRoster);
    mnuMove[33]->setVisible(fromRoster);
    mnuMoveTo->popup(globalPos);
}

void MDIMain::mnuMove_Click(int Index)
{
    frmMain::Form* status = frmMain::instance();
    if (!status || Index < 0 || Index > 33 || Index == 32) return;
    if (mdlGlobals::MoveMode == 1) {
        // Once every slot is taken there is no pick left to draft with.
        if (Index < 32 && !mdlGlobals::DraftOver) status->MoveToTeam(Index);
    } else if (Index == 33) {
        status->cmdReturn_Click();
    } else {
        status->TradeToTeam(Index);
    }
}

// --- Help ------------------------------------------------------------------------------------

void MDIMain::mnuUsersManual_Click()
{
    pw::Msg::Show(QStringLiteral("User's Manual not available at this time"));
}

void MDIMain::mnuAbout_Click()
{
    frmSplash::ShowAbout(this);
    if (mdlGlobals::ShowFootball && OnShowFootball) OnShowFootball();
}

// --- shut-down -------------------------------------------------------------------------------

bool MDIMain::QueryUnload()
{
    // No question when the desktop session itself is ending.
    if (!qApp->isSavingSession()) {
        if (DraftUnsaved()) {
            switch (pw::Msg::SaveDiscardCancel(QStringLiteral(
                "Are you sure you want to exit?\n\n"
                "The picks, keepers or rosters of this draft have changed since the league was last saved or "
                "opened, and exiting now loses those changes.\n\n"
                "Do you want to save the league first?"))) {
            case pw::Msg::SaveChoice::Save:
                // A cancelled dialog or a failed save keeps the program running.
                if (!SaveLeague()) return false;
                break;
            case pw::Msg::SaveChoice::Discard: break;
            case pw::Msg::SaveChoice::Cancel: return false;
            }
        } else if (!pw::Msg::YesNo(QStringLiteral("Are you sure you want to exit?"))) {
            return false;
        }
    }
    // Every child window (shown or hidden) stores its placement and
    // visibility into the settings record.
    QList<pw::ChildWindow*> children = ChildWindows();
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        auto* child = qobject_cast<pw::ChildWindow*>(sub->widget());
        if (child && !children.contains(child)) children << child;
    }
    for (pw::ChildWindow* child : children) child->StorePlacement();
    return true;
}

void MDIMain::Unload()
{
    if (frmSplash* s = frmSplash::instance()) s->close();
    // A failed write is reported by the writer; the program ends all the same.
    mdlGlobals::WriteSetupFile(mdlGlobals::Setup);
}

void MDIMain::closeEvent(QCloseEvent* event)
{
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    pw::ChildWindow::SetProgramClosing(true);
    Unload();
    event->accept();
    QMainWindow::closeEvent(event);
    pw::ChildWindow::SetProgramClosing(false);
}
