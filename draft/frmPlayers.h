// "Player Pool": the players still available, one tab and grid per position
// group and a last tab "Overall" that lists them all. The grids are the pool
// itself: drafting takes rows out of them, returning puts rows back, and
// every revaluation rebuilds all ten from the player table.
//
// Grid i (and tab i) is entry i of the position table: 0..8 the position
// groups, 9 "Overall". Every grid has the same columns:
//   0 "Id" (hidden key), 1 "Rank", 2 "Pos", 3 "Player", 4 "Team",
//   5 "Points", 6 "VBD", 7 "ADP", 8 "Auction"
// and stays sorted by "Rank", so row 1 is the best player left in the group.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <QPoint>
#include <QString>

#include "draft/ChildWindow.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pw {
class Grid;
class GridModel;
class TabStrip;
class Timer;
}  // namespace pw

class frmPlayers : public pw::ChildWindow {
    Q_OBJECT
public:
    // Columns of every pool grid.
    enum Column {
        kColId = 0,
        kColRank = 1,
        kColPos = 2,
        kColPlayer = 3,
        kColTeam = 4,
        kColPoints = 5,
        kColVBD = 6,
        kColADP = 7,
        kColAuction = 8,
    };
    static constexpr int kGridCount = 10;
    static constexpr int kOverall = 9;

    explicit frmPlayers(QWidget* parent = nullptr);
    ~frmPlayers() override;

    // The one Player Pool window, or nullptr while there is none.
    static frmPlayers* instance();

    // --- controls ----------------------------------------------------------------
    pw::TabStrip* tabPlayers = nullptr;
    // Element 0 exists with the window; 1..9 are created by InitTabPlayers.
    std::array<pw::Grid*, kGridCount> gridPlayers{};
    QFrame* fraPlayers = nullptr;   // the find panel at the bottom
    QLabel* Label2 = nullptr;       // "Player Name:"
    QLineEdit* txtLookupName = nullptr;
    QPushButton* cmdFind = nullptr;
    pw::Timer* tmrDblClick = nullptr;

    // The model of grid i (0..9); grid i must exist.
    pw::GridModel& Pool(int i);

    // --- search state ------------------------------------------------------------
    int16_t SearchRow = 1;   // next row to test
    int16_t SearchTab = 0;   // tab being searched, 0..9
    QString SearchText;      // trimmed, upper-cased text of the search box

    // --- views ----------------------------------------------------------------
    // Bottom left quarter of the frame; shown.
    void DefaultView() override;
    // The saved placement (negative values taken as 0) and visibility.
    void SavedView() override;

    // --- operations other windows call --------------------------------------------------
    // "Auction" width 6 in all ten grids while auction support is on, else 0.
    void ShowAuctionSupport();
    // Shows the active row of grid Index as the player to move (Draft Status
    // and Keeper List).
    void UpdateMainForm(int Index);
    // UpdateMainForm of the active tab.
    void SetNextPlayer();
    // Makes the player shown on Draft Status (position, name and NFL team as
    // shown) the selected row: on the active tab, else on the Overall tab,
    // which is then shown. False, and nothing selected anew, when neither
    // lists him. The moves that take "the selected player" call this first,
    // so they take the player the user sees, whatever row a right click or
    // the keys selected since.
    bool SelectShownPlayer(const QString& Pos, const QString& Name, const QString& Team);
    // Builds the ten tabs and grids (once, at start-up).
    void InitTabPlayers();
    // Empties grid Index and lays out its columns ("Auction" at width 6).
    void InitGridPlayers(int Index);
    // Rebuilds all ten grids from the player table (undrafted players of the
    // shown positions; first every player a roster holds is marked drafted,
    // frmTeams::MarkDraftedPlayers) and the list of NFL teams. Each grid
    // keeps its active row number, clamped to the rows it now holds; a grid
    // with rows and no active row gets row 1.
    void UpdateGridPlayers();
    // The "VBD" of row 1 of each grid whose group is in use; -2000 for the
    // others (and for a group whose grid is empty).
    void GetTopPlayerVBD(std::array<float, kGridCount>& VBD);
    // "Pos", "Player" and "Team" of row 1 of grid Index; then the Overall tab
    // is shown with that player's row active (no row active when he is not
    // listed there, so nobody is drafted by mistake).
    void GetTopPlayerName(int Index, QString& Pos, QString& Name, QString& Team);

    // Tabs per row from the league options: 5 with individual defensive
    // players, else 6 with tight ends among the receivers, else 7.
    static int TabsPerRowForSetup();
    // Re-applies the tabs per row, captions and hidden flags from the
    // position table (after a setup change); the grids stay.
    void RefreshTabs();

    // --- links to the windows this one calls -------------------------------------
    // Each hook, when set, takes the place of the direct call named with it
    // (tests observe through them; windows may wire themselves in).
    // The double-click's tick: drafts the active row of the active tab for
    // team Index (0-based; negative drafts nobody). Empty: Draft Status's
    // MoveToTeam.
    static inline std::function<void(int Index)> OnDraftRequest;
    // The frame's "Move To" popup at a screen position, opened from the pool
    // (MoveMode is already 1; the popup offers only the team entries). While
    // it is empty the frame's popup menu is opened directly.
    static inline std::function<void(const QPoint& globalPos)> OnPopupMoveTo;
    // Showing the selected player: Draft Status's and the Keeper List's
    // UpdatePlayerInfo(Pos, Name, Team, ManFlag). An empty OnShowPlayerMain
    // calls Draft Status directly; OnShowPlayerKeeper is set by the Keeper List.
    using PlayerInfoHook = std::function<void(const QString& Pos, const QString& Name,
                                              const QString& Team, bool ManFlag)>;
    static inline PlayerInfoHook OnShowPlayerMain;
    static inline PlayerInfoHook OnShowPlayerKeeper;

private:
    void CreateGrid(int i);
    void ConnectGrid(int i);
    void LayoutGrid(int i);
    void GridClickOn(int i, int col, int row);
    void GridDblClickOn(int i);
    void GridRightClickOn(int i, int col, int row, int x, int y);
    void GridColWidthChangeOn(int i, int col);
    void tmrDblClick_Timer();
    void tabPlayers_BeforeSwitch(int tab, bool& cancel);
    void txtLookupName_Change();
    void cmdFind_Click();
    // One step of Find / Find Next.
    void FindNextPlayer();

    bool syncingWidths_ = false;
    // The grid whose row a key moved to, until that row is shown (-1 none).
    int keyMoveGrid_ = -1;
};
