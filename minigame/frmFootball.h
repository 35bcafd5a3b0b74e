// "Classic Football": the hidden handheld-style game behind the About box.
// The player steers the running back (a red blip) over a field of three
// lanes by ten columns past five defenders (blue blips) that the defender
// timer moves toward him; every column gained is a yard. Four quarters of
// two minutes of live play, downs, touchdowns, field goals, and the
// computer's possession played as one random drive.
//
// The window is top-level with no owner. Its one instance lives until the
// program ends: closing it only hides it, stops its timers and ends a live
// play; the next showing loads it again (a new game from the formation, Pro
// level, sound on).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <QMainWindow>
#include <QString>

#include "widgets/Seams.h"
#include "widgets/ModalWindow.h"

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;

// One cell of the field.
struct FieldCell {
    int16_t Kind = 0;      // 0 empty, 1 the running back, 2 a defender
    int16_t Defender = 0;  // the defender standing here (0..4); 0 when none
};

class frmFootball : public pw::SingleWindow<frmFootball, QMainWindow> {
    Q_OBJECT
public:
    explicit frmFootball(QWidget* parent = nullptr);
    ~frmFootball() override;

    // Help > About after the hidden sequence: shows the game modeless, as a
    // window of its own. A window that is not open is loaded first (a new
    // game); one already open is only brought forward.
    static void ShowGame();

    // --- geometry (twips of the client area) ----------------------------------------
    static constexpr int kColumns = 10;
    static constexpr int kRows = 3;
    static constexpr int kDefenders = 5;
    static constexpr int kClientWidth = 4320;
    static constexpr int kClientHeight = 4545;
    static constexpr int kCellWidth = 330;
    static constexpr int kCellHeight = 240;
    static constexpr int kMarkerWidth = 195;
    static constexpr int kMarkerHeight = 75;
    static constexpr int CellLeft(int col) { return 600 + kCellWidth * col; }
    static constexpr int CellTop(int row) { return 1740 + kCellHeight * row; }

    // A marker on the field: its place in twips and whether it shows.
    struct Marker {
        int Left = 0;
        int Top = 0;
        bool Visible = true;
    };

    // --- the field -------------------------------------------------------------------
    // FieldGrid[col][row], columns 0..9 (the player runs toward 9), rows 0..2.
    std::array<std::array<FieldCell, kRows>, kColumns> FieldGrid{};
    int16_t RBCol = 0;
    int16_t RBRow = 1;
    int16_t Tackler = -1;      // the defender of the last tackle, -1 when none
    bool InPlay = false;       // the ball is live
    bool ReadyForSnap = false; // the formation is set: the next move snaps
    bool GameOver = false;

    // --- the game ----------------------------------------------------------------------
    int16_t FieldPos = 20;     // yards from the player's own goal line
    int16_t YardsToGo = 10;
    int16_t Quarter = 1;       // 1..4; 5 once the game has ended
    int16_t ClockMin = 2;
    int16_t ClockSec = 0;

    // --- controls ----------------------------------------------------------------------
    Marker shpRB;
    std::array<Marker, kDefenders> shpDef{};

    QLabel* Label1 = nullptr;  // "Visitor"
    QLabel* Label2 = nullptr;  // "Home"
    QLabel* Label3 = nullptr;  // "Time"
    QLabel* Label4 = nullptr;  // "Down"
    QLabel* Label5 = nullptr;  // "Field Pos"
    QLabel* Label6 = nullptr;  // "Yards To Go"
    QLabel* Label7 = nullptr;  // "Qtr"
    QLabel* lblHome = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblVisitor = nullptr;
    QLabel* lblQuarter = nullptr;
    QLabel* lblDown = nullptr;
    QLabel* lblYardsToGo = nullptr;
    QLabel* lblFieldPos = nullptr;

    QAbstractButton* imgStart = nullptr;
    QAbstractButton* imgKick = nullptr;
    QAbstractButton* imgScore = nullptr;
    QAbstractButton* imgUp = nullptr;
    QAbstractButton* ImgLeft = nullptr;
    QAbstractButton* imgRight = nullptr;
    QAbstractButton* imgDown = nullptr;

    pw::Timer Timer1;  // the defenders: 100 ms at the Pro level, 250 ms at Normal
    pw::Timer Timer2;  // the game clock: 1000 ms

    QMenu* mnuGame = nullptr;         // "Game"
    QAction* mnuStartOver = nullptr;  // "Start Over"
    QAction* mnuProLevel = nullptr;   // "Pro Level" (ticked)
    QAction* mnuSoundOn = nullptr;    // "Sound On" (ticked)
    QAction* mnuHelp = nullptr;       // "Help", a command on the menu bar

    // --- operations --------------------------------------------------------------------
    // The start formation; nothing while the ball is live.
    void ResetFormation();
    // The running back's moves; the first one after the formation is set
    // snaps the ball.
    void MoveRight();
    void MoveLeft();
    void MoveUp();
    void MoveDown();
    // A tackle by defender Index.
    void Sacked(int16_t Index);
    // A new game.
    void ResetGame();
    // Refreshes the yards-to-go and field-position labels.
    void ShowStats();
    // K: a field goal try or punt on fourth down.
    void Kick();
    // The computer's possession: one random drive, then the player's ball.
    void ComputersTurn();

    // The defender step and the clock tick (the timers' ticks).
    void Timer1_Timer();
    void Timer2_Timer();
    void mnuHelp_Click();

    // The down and the scores as the labels show them.
    int Down() const;
    int HomeScore() const;
    int VisitorScore() const;

    // True while one of the game's message boxes is open.
    bool MessageOpen() const { return messageOpen_ > 0; }

    // Tests: the uniform [0, 1) numbers of the defender step, the kick and
    // the drive come from this source while it is set (the clock seeding is
    // then skipped); nullptr restores the generator.
    static void SetRandomSource(std::function<float()> source);
    // Tests: called with the text while a game message box is open.
    static inline std::function<void(const QString&)> OnMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    // The window's load step: the controls as designed, a new game, the
    // defender timer at 100 ms.
    void Load();
    void Move(int dCol, int dRow);
    void Touchdown();
    void PlaySound(const char* name);
    void Message(const QString& text);
    void SetDown(int down);
    void FirstDown();
    static void AddToLabel(QLabel* label, int points);
    void ShowTime();
    void PlaceMarker(Marker& m, int col, int row);
    float Rnd();
    void Randomize();

    QWidget* board_ = nullptr;
    int messageOpen_ = 0;
};
