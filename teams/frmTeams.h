// "Team Data": every team's roster, one tab and one roster grid per team. The
// roster grids are the rosters themselves: the draft transactions append and
// delete their rows, the league file, the CSV export and the team sheets read
// them. One grid view on the strip's page shows the active team's roster (a
// copy kept in step with it, so a switch of teams repaints only the cells
// that differ); what the user does on it acts on that roster.
//
// Columns of every roster grid (column 0 is the hidden key column):
//   0 "Id" (player slot + 1; 999 a hand-added player), 1 "Pick", 2 "Pos"
//   (pos-rank), 3 "Player", 4 "Team", 5 "Points", 6 "VBD", 7 "ADP",
//   8 "Auction", 9 "Amt Paid", 10 "Overall", 11 "Pos_Index" (hidden sort
//   key), 12 "Pos_Rank" (hidden).
// Rows stand in pick order, or grouped by position while Setup.GroupByPos.
#pragma once

#include <functional>
#include <QList>
#include <QPoint>

#include <QMdiSubWindow>

#include "draft/ChildWindow.h"

namespace pw {
class Grid;
class GridModel;
class TabStrip;
}  // namespace pw

class frmTeams : public pw::ChildWindow {
    Q_OBJECT
public:
    enum Column {
        kColId = 0,
        kColPick = 1,
        kColPos = 2,
        kColPlayer = 3,
        kColTeam = 4,
        kColPoints = 5,
        kColVBD = 6,
        kColADP = 7,
        kColAuction = 8,
        kColAmtPaid = 9,
        kColOverall = 10,
        kColPosIndex = 11,
        kColPosRank = 12,
    };
    static constexpr int kColumnCount = 12;

    // Builds the window with its tab strip, its view and roster grid 0, and
    // hooks the roster refresh into the valuation.
    explicit frmTeams(QWidget* parent = nullptr);
    ~frmTeams() override;

    // The one Team Data window, or nullptr while there is none.
    static frmTeams* instance();

    // --- controls --------------------------------------------------------------------
    pw::TabStrip* TabTeams = nullptr;
    // Roster grid of team Index (0-based), or nullptr when it was never
    // created. Rosters are created as teams need them and never destroyed:
    // after the team count falls, the rosters beyond it stay but belong to no
    // tab.
    pw::GridModel* gridTeams(int Index) const;
    int GridTeamsCount() const { return int(rosters_.size()); }
    // Roster Index; it must exist.
    pw::GridModel& Roster(int Index) const;
    // The grid on the page, showing the active team's roster.
    pw::Grid* RosterView() const { return view_; }
    // The roster the view shows, -1 while it shows none.
    int ShownRoster() const { return shown_; }

    // The team shown (the active tab), or -1 while there are no tabs.
    int ActiveTeam() const;
    // Shows team Index (0-based) when it has a tab; anything else is ignored.
    void ShowTeam(int Index);

    // --- views -------------------------------------------------------------------------
    // Normal state, bottom right corner of the frame; shown.
    void DefaultView() override;

    // --- operations other windows call ---------------------------------------------------
    // "Auction" and "Amt Paid" at width 6 in the rosters of the league's teams
    // while auction support is on, else hidden.
    void ShowAuctionSupport();
    // One tab per team, captioned with its name, each with an empty roster.
    void InitTabTeams(int NumTeams);
    // Empties roster Index and lays out its columns (auction columns shown).
    void InitGridTeams(int Index);
    // Re-sorts roster Index by "Pick" (by "Pos_Index" while grouping by
    // position, in pick order within a position) and keeps the selected pick
    // selected.
    void SortTeamView(int Index);
    // Refreshes the shown values of every roster row whose player is found in
    // the player table (by name, position and NFL team), whatever his Id:
    // "Id", "Pos", "Points", "VBD", "Auction", "ADP" and "Overall". A pos-rank
    // that changes changes in the pick's Draft Summary row and keeper row too.
    // Other rows and the other columns stay as they are.
    void UpdateGridTeams();
    // The player-table slot roster row `row` of team Index stands for: by its
    // "Id" when that record carries the row's name, NFL team and position,
    // else by the name key; -1 for a player the table does not hold (one
    // typed in by hand).
    int PlayerSlotOf(int Index, int row) const;
    // The drafted mark of every player of the table from the rosters of the
    // league's teams: the team, round and pick of the row that holds him;
    // 0 for everybody no roster holds. The pool refill keeps the marked out.
    void MarkDraftedPlayers();

    // --- the frame's "Move To" popup ---------------------------------------------------
    // A right click on a roster row selects it, sets MoveMode 2 and asks the
    // frame to pop up its "Move To" menu (with "-" and "Player Pool" shown) at
    // this screen position. Set by the frame; nothing pops up while it is empty.
    static inline std::function<void(const QPoint& globalPos)> OnPopupMoveTo;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    pw::GridModel* CreateRoster();
    // The view shows the active team's roster, at the place it was left.
    void ShowActiveRoster();
    // Brings the view's copy of the shown roster up to date: now, or once
    // control returns to the event loop.
    void MirrorShown();
    void ScheduleMirror();
    void gridTeams_ColWidthChange(int col);
    void gridTeams_RightClick(int col, int row, int x, int y);
    void TabTeams_Click(int unused, int tab);

    QList<pw::GridModel*> rosters_;
    pw::Grid* view_ = nullptr;
    int shown_ = -1;
    bool mirroring_ = false;
    bool mirrorPosted_ = false;
    bool mirrorStale_ = false;
    bool syncingWidths_ = false;
    // Where each roster was scrolled when another one was shown; `kept`
    // false: shown from the top, with its active row in sight.
    struct Place {
        QPoint scroll;
        bool kept = false;
    };
    QList<Place> places_;
};
