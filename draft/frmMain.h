// "Draft Status": the start-up window of the draft room. It shows the pick on
// the clock (round, pick, team, seconds left), the player about to be moved,
// the team he goes to and the amount paid, and carries the draft's moves:
// drafting a player, the walk to the next free pick slot, the recommended
// player, the draft clock, returns, trades and undo, and applying a changed
// setup to every window.
//
// The window lives in the namespace frmMain beside the position-table
// operations of core/PosTable.h (frmMain::PosRank2Pos, ...), so every caller
// writes frmMain::instance()->UpdateDraftStatus() and frmMain::PosRank2Pos(..)
// alike.
#pragma once

#include <array>
#include <cstdint>
#include <QString>

#include <QMdiSubWindow>  // ChildWindow.h holds a QPointer to one

#include "core/PosTable.h"
#include "draft/ChildWindow.h"
#include "widgets/Seams.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace frmMain {

class Form : public pw::ChildWindow {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // --- controls (all inside Frame1) ----------------------------------------------
    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;  // "Round:"
    QLabel* lblRound = nullptr;
    QLabel* Label2 = nullptr;  // "Pick:"
    QLabel* lblPick = nullptr;
    QLabel* Label3 = nullptr;  // "Time:"
    QLabel* lblTime = nullptr;
    QLabel* Label4 = nullptr;  // "Team:"
    QLabel* lblTeam = nullptr;
    QLabel* Label5 = nullptr;  // "Pos"
    QLabel* lblPos = nullptr;
    QLabel* Label6 = nullptr;  // "Player Name"
    QLabel* lblName = nullptr;
    QLabel* Label7 = nullptr;  // "Team"
    QLabel* lblNFLTeam = nullptr;
    QLabel* Label8 = nullptr;  // "Move To"
    QComboBox* cboMoveTo = nullptr;  // list index = 0-based team
    QLabel* lblAuctionAmtPaid = nullptr;
    QLineEdit* txtAuctionAmtPaid = nullptr;
    QPushButton* cmdMovePlayer = nullptr;     // "&Move Player"
    QPushButton* cmdManAddPlayer = nullptr;   // "Manually &Add Player"
    QPushButton* cmdUndoLastMove = nullptr;   // "Undo Last Move"
    pw::Timer Timer1;          // the one-shot start-up step (10 ms)
    pw::Timer tmrDraftTimer;   // the draft clock (1 s)

    // --- state -----------------------------------------------------------------------
    QString CurTeamName;       // the team on the clock ("" when the slot names none)
    int CurTeamNumber = 0;     // its number (1-based), 0 when the slot names no team
    QString TimeLeft;          // seconds left on the draft clock
    bool ManFlag = false;      // the shown player was typed in by hand

    // --- start-up -----------------------------------------------------------------------
    // The window's load: blank player display, the settings file, the saved or
    // default view, the position table, the start-up timer, the fixed start
    // place (250, 250) and the scoring rules.
    void Load();
    // The tick of Timer1: the other five windows with their grids, team names,
    // auction columns, round 1 pick 1, the player table and the splash.
    void StartUpStep();

    // --- views -------------------------------------------------------------------------
    // Normal state at (100, 100), just large enough for Frame1; shown.
    void DefaultView() override;
    // The default or saved view of all six windows, in start-up order, each
    // window first put back into its normal state; a window without a saved
    // placement that would be seen takes its default view.
    void DefaultViewAll();
    void SavedViewAll();
    // The smallest window that shows Frame1 whole, in twips.
    int MinWidthTwips() const;
    int MinHeightTwips() const;

    // --- the current pick ------------------------------------------------------------------
    // Makes the first slot, in round-then-pick order, that neither the Draft
    // Summary nor the Keeper List holds the current one (DraftOver when none
    // is left, the current pick then staying as it was); shows the team on
    // Team Data and Team Stats, refreshes the display and, with
    // StartTimerFlag, restarts the clock. AddFlag is not used. Every change
    // to the picks ends here, so last Team Stats is worked out again from the
    // rosters and the slots (frmStats::RecountStats).
    void SetNextRoundPick(bool AddFlag, bool StartTimerFlag);
    // Round, pick, team on the clock (blue when it bears the user's team's
    // name), time, and the team on the clock chosen in the Move To box.
    void UpdateDraftStatus();
    // Before a file is read: empties the Draft Summary and the Keeper List,
    // round 1 pick 1, the clock stopped at its full time, next picks anew.
    void ClearALL();
    // File > Start Draft: every pick but the keepers' back to the pool, the
    // keepers back into the Draft Summary, then as ClearALL without emptying.
    void ResetDraft();

    // --- team names and auction fields ---------------------------------------------------
    // Team Data captions, the Move To popup items and the Move To box.
    void SetTeamNames(int NumTeams);
    // Selects team TeamIndex (0-based) in the Move To box; anything else
    // selects nothing.
    void SelectMoveToTeam(int TeamIndex);
    void ShowAuctionSupport();
    // ShowAuctionSupport of the six windows.
    void ShowAuctionSupportAll();
    // Applies a changed Setup (compared with PrevSetup) to every window;
    // ResetMsg (the Setup window, not a league file being read) also walks
    // the current pick again and revalues every player. A changed team count
    // or ShowIDP takes back every pick but the keepers'; keepers of teams
    // still in the league keep their roster rows and counts, the others go
    // back to the pool.
    void InitializeSetup(bool ResetMsg);

    // --- the shown player and the recommendation ----------------------------------------
    void UpdatePlayerInfo(const QString& Pos, const QString& Name, const QString& Team, bool ManFlag);
    void SelectRecommendPlayer();
    // The best remaining player for the team on the clock; the three texts
    // are left untouched when no recommendation is made.
    void GetRecommendedPlayer(QString& Pos, QString& PlayerName, QString& Team);
    // The weights by position (0..9) and players owned (0..6).
    using WeightTable = std::array<std::array<float, 7>, 10>;
    static void InitPosWeights(WeightTable& W);
    static void SetPosWeights(int16_t Position, float Starters, WeightTable& W, float StartWeight);

    // --- draft moves ------------------------------------------------------------------------
    // Drafts the selected row of the Player Pool's active tab to team Index
    // (0-based) at the current pick. Nobody is drafted once the draft is
    // over, for a team outside the league, or without a selected row that
    // holds a player. The player's other pool row is found by "Player" and
    // "Team". The recommendation is renewed in every case; the amount box
    // is emptied for the next pick.
    void MoveToTeam(int Index);
    // The "&Move Player" button: a player typed in by hand is drafted through
    // ManuallyAddPlayer, any other through MoveToTeam: the player shown here,
    // whatever row of the pool was selected since (a right click, keys), and
    // nobody when the pool no longer lists him. Nothing once the draft is over.
    void cmdMovePlayer_Click();
    // The "Manually &Add Player" button: asks for a player who is not in the
    // pool (starting from the Player Pool's search text) and shows him here
    // and on the Keeper List as the player to move.
    void cmdManAddPlayer_Click();
    // Drafts the player typed in by hand (ManualName, ManualPos, ManualTeam;
    // Id 999, pos-rank position + "999") to the team in the Move To box at
    // the current pick; nothing without a team or once the draft is over.
    // Takes nothing out of the pool and does not renew the recommendation.
    void ManuallyAddPlayer();
    // Takes roster row `row` of team Index back to the pool. Its pick is the
    // Draft Summary row found by the roster row's pick label
    // (frmDraftSummary::FindPick); a keeper pick is refused, and so, with a
    // message, is a row whose pick the summary does not hold.
    void ReturnPlayer(int Index, int row);
    // Moves the selected roster row of the team shown on Team Data to team
    // Index, with its pick (found as for a return).
    void TradeToTeam(int Index);
    // Returns the selected roster row of the team shown on Team Data.
    void cmdReturn_Click();
    // Takes back the non-keeper pick with the highest label; its Draft
    // Summary row, or 0 when none was taken back.
    int UndoLastMove();
    void UndoAllMoves();
    // Every non-keeper pick back, then the current pick anew.
    void ClearTeams();

    // --- the draft clock ---------------------------------------------------------------------
    // Restarts the clock at its full time (it runs only with a DraftTimer above 0).
    void StartTimer();
    // File > Reset Timer.
    void ResetTimer();

protected:
    void closeEvent(QCloseEvent* event) override;
    QSize MinimumWindowSize() const override;

private:
    void tmrDraftTimer_Timer();
    // While every pick is taken back, Team Stats is worked out once at the end.
    bool recountDeferred_ = false;
    // Team Data and Team Stats rebuilt empty for the league's teams, then the
    // keepers of teams still in the league put back on their rosters and
    // counted; keepers of teams the league no longer has go back to the pool
    // (out of the Keeper List and the Draft Summary).
    void RebuildTeamsKeepingKeepers();
    QLabel* MakeLabel(const QString& name, const QString& text, double points, bool bold);
    void SetTeamLabelColour(bool own);
};

// The Draft Status window, or nullptr while there is none.
Form* instance();

// The name of team number Team (1-based); "" for a number outside 1..32.
QString TeamName(int Team);

}  // namespace frmMain
