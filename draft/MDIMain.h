// The program's main window: the MDI frame captioned "Pickwright" that holds
// the six draft-room windows and carries the menu bar (File, View, Window,
// Help; the Players menu with its "Move To" list never shows in the bar and
// serves as the popup of the Player Pool and the rosters). Closing it asks
// first; a confirmed close stores every child window's placement and writes
// the settings file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <QList>
#include <QMainWindow>
#include <QString>

#include "widgets/Seams.h"

class QAction;
class QMdiArea;
class QMenu;

namespace pw {
class ChildWindow;
}

class MDIMain : public QMainWindow {
    Q_OBJECT
public:
    // The frame's load: caption, maximised, no file read yet.
    explicit MDIMain(QWidget* parent = nullptr);
    ~MDIMain() override;

    // Start-up: the frame, then Draft Status (its load: settings, view,
    // position table, scoring rules), both shown; Draft Status's start-up
    // timer then brings up the other windows. The caller owns the frame.
    static MDIMain* Start();

    // The one frame, or nullptr while there is none.
    static MDIMain* instance();

    QMdiArea* mdiArea() const { return mdiArea_; }

    // The path of the last file read through File > Open; "" until then.
    QString CurrentFile;
    // Its kind: 1 VBD spreadsheet, 2 online VBD text file, 3 league file, 0 none.
    int16_t FileKind = 0;
    // File > Open's one-shot step (20 ms) that resets the draft room and reads the file.
    pw::Timer tmrReadExcel;

    // The frame's own start-up timer (10 ms; its first tick stops it).
    pw::Timer Timer1;

    // --- the menus (captions as shown; an ampersand marks the access key) -------
    QMenu* mnuFile = nullptr;                   // "&File"
    QMenu* mnuFileOpenX = nullptr;              // "&Open"
    std::array<QAction*, 3> mnuFileOpen{};      // "League", "VBD Excel Spreadsheet", "Online VBD Text File"
    QMenu* mnuFileSave = nullptr;               // "&Save"
    QAction* mnuSaveDraft = nullptr;            // "League"
    QAction* mnuSaveTeams = nullptr;            // "Teams"
    QAction* mnuPWLiteFile = nullptr;           // "PWLite File PocketPC"
    QAction* mnuPWLiteFilePalm = nullptr;       // "PWLite File Palm"
    QMenu* mnuFilePrint = nullptr;              // "&Print"
    QAction* mnuPrintCheatSheet = nullptr;      // "Cheat Sheets"
    QAction* mnuPrintTeams = nullptr;           // "Teams"
    QAction* mnuClearTeams = nullptr;           // "Clear Teams"
    QAction* mnuSetup = nullptr;                // "Setup"
    QAction* mnuStartDraft = nullptr;           // "Start Draft"
    QAction* mnuResetTimer = nullptr;           // "Reset Timer"
    QAction* mnuFileExit = nullptr;             // "E&xit"

    QMenu* mnuPlayers = nullptr;                // "&Players", never in the menu bar
    QMenu* mnuMoveTo = nullptr;                 // "Move To", popped up by the pool and rosters
    // 0..31 "Team 1".."Team 32" (team index i), 32 a separator, 33 "Player Pool".
    std::array<QAction*, 34> mnuMove{};

    QMenu* mnuViewMenu = nullptr;               // "&View"
    // "Draft Status", "Player Pool", "Team Data", "Team Stats", "Draft Summary", "Keeper List"
    std::array<QAction*, 6> mnuView{};
    QMenu* mnuWindowMenu = nullptr;             // "&Window"
    // "Default View", "Saved View", "Cascade", "Tile"
    std::array<QAction*, 4> mnuWindow{};
    QMenu* mnuHelp = nullptr;                   // "&Help"
    QAction* mnuUsersManual = nullptr;          // "User's Manual"
    QAction* mnuAbout = nullptr;                // "About"

    // --- menu commands ----------------------------------------------------------------
    // File > Exit: closes the frame the way the close box does (with the
    // question).
    void mnuFileExit_Click();
    // File > Setup: PrevSetup := Setup, the Setup window modally, then the
    // setup applied however the window was closed.
    void mnuSetup_Click();
    void mnuStartDraft_Click();
    void mnuClearTeams_Click();
    void mnuResetTimer_Click();
    // File > Print > Cheat Sheets: the cheat-sheet preview, modally.
    void mnuPrintCheatSheet_Click();
    // File > Print > Teams: the team sheets, modally, on the team Team Data shows.
    void mnuPrintTeams_Click();
    // View: shows and brings forward window Index (0 Draft Status, 1 Player
    // Pool, 2 Team Data, 3 Team Stats, 4 Draft Summary, 5 Keeper List).
    void mnuView_Click(int Index);
    // Window: 0 default view, 1 saved view, 2 cascade, 3 tile horizontally.
    void mnuWindow_Click(int Index);
    // An item of the Move To popup: from the pool (MoveMode 1) a team item
    // drafts; from the rosters (MoveMode 2) a team item trades and "Player
    // Pool" returns.
    void mnuMove_Click(int Index);
    void mnuUsersManual_Click();
    // File > Open (0 league file, 1 VBD spreadsheet, 2 online VBD text file)
    // and its timer's tick; File > Save > League, Teams and the two
    // handheld exports (draft/MDIMainFiles.cpp).
    void mnuFileOpen_Click(int Index);
    void tmrReadExcel_Timer();
    void mnuSaveDraft_Click();
    void mnuSaveTeams_Click();
    void mnuPWLiteFile_Click();
    void mnuPWLiteFilePalm_Click();
    // Help > About: the About box modally, then the mini-game when its
    // hidden sequence was typed.
    void mnuAbout_Click();

    // Pops up the Move To list at a screen position: the separator and
    // "Player Pool" only when MoveMode is 2 (opened from Team Data).
    void PopupMoveTo(const QPoint& globalPos);

    // Cascade: the platform's cascade, every window kept at a size it can be
    // used at (its default view's size where the cascade would shrink it to
    // its title bar).
    void Cascade();

    // Horizontal tiling: the shown, not minimised child windows as full-width
    // bands one above the other; when the bands would be lower than a window
    // allows, in as few columns of bands as make them fit.
    void TileHorizontal();

    // The six child windows that exist, in start-up order (Draft Status,
    // Player Pool, Team Stats, Team Data, Draft Summary, Keeper List).
    QList<pw::ChildWindow*> ChildWindows() const;

    // Opens the mini-game window (set by the mini-game); nothing while empty.
    static inline std::function<void()> OnShowFootball;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    // The question (unless the session is ending) and the children's
    // placements; false when the user keeps the program running. With
    // picks, keepers or rosters changed since the league was last saved or
    // opened, the question says so and offers to save first.
    bool QueryUnload();
    // File > Save > League's dialog and the league file; true when written.
    bool SaveLeague();
    // The picks, keepers and rosters as a text that changes with any of
    // them, whatever order their rows stand in (draft/MDIMainFiles.cpp).
    QString DraftState() const;
    // Whether the draft holds picks, keepers or rosters that differ from
    // what was last saved or opened.
    bool DraftUnsaved() const;
    // Writes the settings file.
    void Unload();

    QMdiArea* mdiArea_ = nullptr;
    // CurrentFile before the pending File > Open (put back when the file
    // turns out unreadable).
    QString fileBeforeOpen_;
    // DraftState when the league was last saved or opened ("" before).
    QString savedDraft_;
    void WireFileCommands();
};
