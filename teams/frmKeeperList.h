// "Keeper List": the players whom their teams keep, one row each, every one
// holding one pick slot of the draft. Under the grid a panel shows the
// current player with the inputs for keeping him (team, round, pick, amount
// paid) and the buttons "&Add Player" and "Remove Player".
//
// Columns of gridKeeperList (the same as columns 0..6 of the Draft Summary):
//   0 "Pick" (the kept slot's label; shown, the sort key), 1 "Pos"
//   (pos-rank), 2 "Player", 3 "Team", 4 "Selected By", 5 "Amt Paid",
//   6 "Team_Index" (hidden, 0-based team).
// The rows stay in pick-label order.
#pragma once

#include <cstdint>
#include <QString>

#include <QMdiSubWindow>

#include "draft/ChildWindow.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pw {
class Grid;
class GridModel;
}  // namespace pw

class frmKeeperList : public pw::ChildWindow {
    Q_OBJECT
public:
    enum Column {
        kColPick = 0,
        kColPos = 1,
        kColPlayer = 2,
        kColTeam = 3,
        kColSelectedBy = 4,
        kColAmtPaid = 5,
        kColTeamIndex = 6,
    };
    static constexpr int kColumnCount = 6;

    explicit frmKeeperList(QWidget* parent = nullptr);
    ~frmKeeperList() override;

    // The one Keeper List window, or nullptr while there is none.
    static frmKeeperList* instance();

    // --- controls --------------------------------------------------------------------
    pw::Grid* gridKeeperList = nullptr;
    pw::GridModel& Keepers();
    QFrame* Frame1 = nullptr;  // the panel, kept at the bottom
    QLabel* Label6 = nullptr;  // "Pos"
    QLabel* lblPos = nullptr;
    QLabel* Label2 = nullptr;  // "Player Name"
    QLabel* lblName = nullptr;
    QLabel* Label8 = nullptr;  // "Team"
    QLabel* lblNFLTeam = nullptr;
    QLabel* Label4 = nullptr;  // "Team" (of the team box)
    QComboBox* cboMoveTo = nullptr;  // the keeping team; list index = 0-based team
    QLabel* Label1 = nullptr;  // "Round"
    QLineEdit* txtRound = nullptr;
    QLabel* Label3 = nullptr;  // "Pick"
    QLineEdit* txtPick = nullptr;
    QLabel* lblAuctionAmtPaid = nullptr;
    QLineEdit* txtAuctionAmtPaid = nullptr;
    QPushButton* cmdAddPlayer = nullptr;
    QPushButton* cmdRemovePlayer = nullptr;

    // The player shown on the panel was typed in by hand.
    bool ManFlag = false;

    // --- views -------------------------------------------------------------------------
    // Normal state, half the frame's size, centred by the size the window had
    // before; then hidden (the Keeper List is shown only on request).
    void DefaultView() override;
    // The saved placement (a negative size taken as 0) and visibility.
    void SavedView() override;
    // The view the window opens with: saved when a height was saved.
    void LoadView();

    // --- operations other windows call ---------------------------------------------------
    // Empties the grid and lays out its columns.
    void InitgridKeeperList();
    // "Amt Paid" (width 7) and the amount box shown while auction support is
    // on, else hidden (the box keeps its text).
    void ShowAuctionSupport();
    // The team box lists teams 1..NumTeams with the first one selected (none
    // with 0 teams); the keepers' "Selected By" follows the names.
    void SetTeamNames(int NumTeams);
    // "Selected By" of every row whose "Team_Index" names a team of the
    // league; other rows keep theirs.
    void UpdateTeamNames();
    // Shows a player on the panel.
    void UpdatePlayerInfo(const QString& Pos, const QString& Name, const QString& Team, bool ManFlag);
    // The 1-based row of the first keeper holding slot (Round, Pick), 0 when none.
    int CheckKeeperList(int Round, int Pick) const;
    // The keepers a league of NumTeams teams has no team for (a "Team_Index"
    // that is not a whole number from 0 to NumTeams - 1), in list order,
    // each as its pick, player and team: "01.12 Joe Smith (Team 12)".
    QStringList KeepersOutside(int NumTeams) const;
    // Sorts the rows by "Pick".
    void SortKeeperList();
    void SortByPick();
    // Appends a "Keeper" row to the Draft Summary for every keeper that has
    // none there (same "Player" and "Team"); the summary is not re-sorted.
    void ResetKeeperPicks();
    // Appends keeper row `row` to the Draft Summary with "Status" "Keeper",
    // painted in its position's colour.
    void AddKeeperToDraftSummary(int row);

    // --- keeper moves ----------------------------------------------------------------------
    // "&Add Player": a player typed in by hand is drafted at the current pick
    // (as on Draft Status); any other shown player is kept by the team in the
    // team box at the slot of "Round" and "Pick".
    void cmdAddPlayer_Click();
    // "Remove Player": the selected keeper goes back to the Player Pool.
    void cmdRemovePlayer_Click();
    // Takes the keeper on roster row `row` of team Index back to the pool:
    // his pool rows, his drafted mark cleared, his roster row, the selected
    // keeper row and his Draft Summary row removed, Team Stats told, and his
    // slot free again (the clock is not restarted).
    void ReturnPlayer(int Index, int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void gridKeeperList_Click(int col, int row);
    // Keeps the selected Player Pool player for team TeamIndex (0-based).
    void AddKeeper(int TeamIndex);
    // The panel docked at the bottom, the grid filling the space above it.
    void LayoutPanel();
    QLabel* MakeLabel(const QString& text, int leftTw, int topTw, bool bold);
    QLineEdit* MakeBox(const QString& objectName, const QString& text, int leftTw, int topTw,
                       int widthTw, int heightTw);
    int Tw(int twips) const;
};
