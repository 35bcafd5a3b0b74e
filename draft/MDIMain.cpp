#include "draft/MDIMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "core/Globals.h"
#include "core/Settings.h"
#include "draft/ChildWindow.h"

namespace {
MDIMain* g_instance = nullptr;

QAction* AddItem(QMenu* menu, const QString& caption, const QString& name, bool enabled = false)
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
    setCentralWidget(mdiArea_);

    BuildMenus();

    CurrentFile.clear();
    Timer1.setObjectName(QStringLiteral("Timer1"));
    connect(&Timer1, &pw::Timer::Tick, this, [this] { Timer1.Enabled(false); });
    Timer1.Interval(10);
    Timer1.Enabled(true);
}

MDIMain::~MDIMain()
{
    if (g_instance == this) g_instance = nullptr;
}

MDIMain* MDIMain::instance() { return g_instance; }

void MDIMain::BuildMenus()
{
    QMenuBar* bar = menuBar();

    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileOpenX = AddMenu(mnuFile, QStringLiteral("&Open"), QStringLiteral("mnuFileOpenX"));
    const char* openCaptions[3] = {"League", "VBD Excel Spreadsheet", "Online VBD Text File"};
    for (int i = 0; i < 3; ++i)
        mnuFileOpen[i] = AddItem(mnuFileOpenX, QString::fromLatin1(openCaptions[i]),
                                 QStringLiteral("mnuFileOpen_%1").arg(i));
    mnuFileSave = AddMenu(mnuFile, QStringLiteral("&Save"), QStringLiteral("mnuFileSave"));
    mnuSaveDraft = AddItem(mnuFileSave, QStringLiteral("League"), QStringLiteral("mnuSaveDraft"));
    mnuSaveTeams = AddItem(mnuFileSave, QStringLiteral("Teams"), QStringLiteral("mnuSaveTeams"));
    mnuPWLiteFile = AddItem(mnuFileSave, QStringLiteral("PWLite File PocketPC"), QStringLiteral("mnuPWLiteFile"));
    mnuPWLiteFilePalm = AddItem(mnuFileSave, QStringLiteral("PWLite File Palm"), QStringLiteral("mnuPWLiteFilePalm"));
    mnuFilePrint = AddMenu(mnuFile, QStringLiteral("&Print"), QStringLiteral("mnuFilePrint"));
    mnuPrintCheatSheet = AddItem(mnuFilePrint, QStringLiteral("Cheat Sheets"), QStringLiteral("mnuPrintCheatSheet"));
    mnuPrintTeams = AddItem(mnuFilePrint, QStringLiteral("Teams"), QStringLiteral("mnuPrintTeams"));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("sep1"));
    mnuClearTeams = AddItem(mnuFile, QStringLiteral("Clear Teams"), QStringLiteral("mnuClearTeams"));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("sep2"));
    mnuSetup = AddItem(mnuFile, QStringLiteral("Setup"), QStringLiteral("mnuSetup"));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("sep3"));
    mnuStartDraft = AddItem(mnuFile, QStringLiteral("Start Draft"), QStringLiteral("mnuStartDraft"));
    mnuResetTimer = AddItem(mnuFile, QStringLiteral("Reset Timer"), QStringLiteral("mnuResetTimer"));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("sep4"));
    mnuFileExit = AddItem(mnuFile, QStringLiteral("E&xit"), QStringLiteral("mnuFileExit"), true);
    connect(mnuFileExit, &QAction::triggered, this, &MDIMain::mnuFileExit_Click);

    // The Players menu is never part of the menu bar: its "Move To" list is
    // the popup of the Player Pool and the rosters.
    mnuPlayers = new QMenu(QStringLiteral("&Players"), this);
    mnuPlayers->setObjectName(QStringLiteral("mnuPlayers"));
    mnuMoveTo = AddMenu(mnuPlayers, QStringLiteral("Move To"), QStringLiteral("mnuMoveTo"));
    for (int i = 0; i < 32; ++i)
        mnuMove[i] = AddItem(mnuMoveTo, QStringLiteral("Team %1").arg(i + 1),
                             QStringLiteral("mnuMove_%1").arg(i), true);
    mnuMove[32] = mnuMoveTo->addSeparator();
    mnuMove[32]->setObjectName(QStringLiteral("mnuMove_32"));
    mnuMove[33] = AddItem(mnuMoveTo, QStringLiteral("Player Pool"), QStringLiteral("mnuMove_33"), true);

    mnuViewMenu = bar->addMenu(QStringLiteral("&View"));
    mnuViewMenu->setObjectName(QStringLiteral("mnuViewMenu"));
    const char* viewCaptions[6] = {"Draft Status", "Player Pool", "Team Data",
                                   "Team Stats", "Draft Summary", "Keeper List"};
    for (int i = 0; i < 6; ++i)
        mnuView[i] = AddItem(mnuViewMenu, QString::fromLatin1(viewCaptions[i]),
                             QStringLiteral("mnuView_%1").arg(i));

    mnuWindowMenu = bar->addMenu(QStringLiteral("&Window"));
    mnuWindowMenu->setObjectName(QStringLiteral("mnuWindowMenu"));
    const char* windowCaptions[4] = {"Default View", "Saved View", "Cascade", "Tile"};
    for (int i = 0; i < 4; ++i)
        mnuWindow[i] = AddItem(mnuWindowMenu, QString::fromLatin1(windowCaptions[i]),
                               QStringLiteral("mnuWindow_%1").arg(i));

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuUsersManual = AddItem(mnuHelp, QStringLiteral("User's Manual"), QStringLiteral("mnuUsersManual"));
    mnuAbout = AddItem(mnuHelp, QStringLiteral("About"), QStringLiteral("mnuAbout"));
}

void MDIMain::mnuFileExit_Click() { close(); }

bool MDIMain::QueryUnload()
{
    // No question when the desktop session itself is ending.
    if (!qApp->isSavingSession() && !pw::Msg::YesNo(QStringLiteral("Are you sure you want to exit?")))
        return false;
    // Every child window (shown or hidden) stores its placement and
    // visibility into the settings record.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        if (auto* child = qobject_cast<pw::ChildWindow*>(sub->widget())) child->StorePlacement();
    }
    return true;
}

void MDIMain::Unload()
{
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
