// The program's main window: the MDI frame captioned "Pickwright" that holds
// the six draft-room windows and carries the menu bar (File, View, Window,
// Help; the Players menu with its "Move To" list never shows in the bar and
// serves as a popup). Closing it asks first; a confirmed close stores every
// child window's placement and writes the settings file.
#pragma once

#include <array>
#include <QMainWindow>
#include <QString>

#include "widgets/Seams.h"

class QAction;
class QMdiArea;
class QMenu;

class MDIMain : public QMainWindow {
    Q_OBJECT
public:
    // The frame's load: caption, maximised, no file read yet.
    explicit MDIMain(QWidget* parent = nullptr);
    ~MDIMain() override;

    // The one frame, or nullptr while there is none.
    static MDIMain* instance();

    QMdiArea* mdiArea() const { return mdiArea_; }

    // The path of the last file read through File > Open; "" until then.
    QString CurrentFile;

    // The frame's own start-up timer (10 ms; its first tick stops it).
    pw::Timer Timer1;

    // --- the menus (captions as shown; an ampersand marks the access key) -------
    // Items other than File > Exit start disabled; the windows that carry out
    // a command connect and enable its item.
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

    // File > Exit: closes the frame the way the close box does (with the
    // question).
    void mnuFileExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    // The question (unless the session is ending) and the children's
    // placements; false when the user keeps the program running.
    bool QueryUnload();
    // Writes the settings file.
    void Unload();

    QMdiArea* mdiArea_ = nullptr;
};
