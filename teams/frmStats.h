// "Team Stats": one row per team with its next pick, how many players it
// holds of each position, the money it has paid and the money it has left,
// and a bold "TOTALS:" row under the teams. Every figure is worked out from
// what it stands for, never kept by adding and taking away: the counts and
// the money from the team's roster, the next pick from the pick order and
// the slots the Draft Summary and the Keeper List hold, TOTALS from the team
// rows (RecountStats, after every change to the picks). The recommendation
// reads the counts back through GetStats; the league file saves the cells.
//
// Columns of gridStats (column 0 is a hidden key column):
//   1 "Pick", 2 "Team Name", 3..11 the counts of position-table entries
//   0..8 ("QB", "RB", "WR", "TE", "PK", "DL", "DB", "LB", "DEF"),
//   12 "Amt Paid", 13 "Amt Left".
// Row t (1..NumTeams) is team number t (team index t - 1); row NumTeams + 1
// is "TOTALS:".
#pragma once

#include <array>
#include <cstdint>
#include <vector>
#include <QString>

#include <QMdiSubWindow>

#include "draft/ChildWindow.h"

namespace frmMain {
class TakenSlots;
}

namespace pw {
class Grid;
class GridModel;
}  // namespace pw

class frmStats : public pw::ChildWindow {
    Q_OBJECT
public:
    enum Column {
        kColPick = 1,
        kColTeamName = 2,
        kColFirstCount = 3,   // "QB"; column c counts position-table entry c - 3
        kColLastCount = 11,   // "DEF"
        kColAmtPaid = 12,
        kColAmtLeft = 13,
    };
    static constexpr int kColumnCount = 13;

    explicit frmStats(QWidget* parent = nullptr);
    ~frmStats() override;

    // The one Team Stats window, or nullptr while there is none.
    static frmStats* instance();

    pw::Grid* gridStats = nullptr;
    pw::GridModel& Stats();

    // --- views ---------------------------------------------------------------------
    // Normal state, just above Team Data's default place at the right of the
    // frame; shown. A computed size or top that is not above 0 is not applied.
    void DefaultView() override;

    // --- operations other windows call ----------------------------------------------
    // "Amt Paid" and "Amt Left" at width 8 while auction support is on, else hidden.
    void ShowAuctionSupport();
    // Lays the grid out for Setup.NumTeams teams, then RecountStats.
    void InitGridStats();
    // The position columns that depend on the league: "TE" hidden while the
    // tight ends count with the receivers, "DL", "DB" and "LB" shown only
    // with individual defensive players.
    void ShowPositionColumns();
    // "Team Name" of every team row from Setup.TeamNames.
    void UpdateTeamNames();
    // Every team row from what it stands for: the players of each group on
    // the team's roster (by the group of their "Pos", so a change of grouping
    // counts them afresh), the money paid (the roster's "Amt Paid") and left
    // (the team's budget minus that), the next pick (the team's first slot,
    // in round-then-pick order, that neither the Draft Summary nor the Keeper
    // List holds; "" when none is left); then TOTALS, the sum of the team
    // rows. Only cells whose value changes are written.
    void RecountStats();
    // The same with the slots taken as already read (they must stand as
    // the lists hold them now).
    void RecountStats(const frmMain::TakenSlots& taken);
    // The nine counts of team TeamIndex (0-based) in position-table order
    // (QB, RB, WR, TE, PK, DL, DB, LB, DEF); all 0 for a team outside the league.
    void GetStats(int TeamIndex, std::array<int16_t, 9>& stats) const;
    // The label of team TeamNumber's (1-based) first slot at or after (CurRound,
    // CurPick) in round-then-pick order that is still free, i.e. held neither
    // in the Draft Summary nor in the Keeper List; "" when it has none left.
    // A round or pick of 0 or less starts at 1.
    QString GetNextPick(int TeamNumber, const QString& CurRound, const QString& CurPick) const;
    // Makes column 1 of team TeamNumber's (1-based) row the active cell;
    // nothing for a team outside the grid's team rows.
    void SelectTeamRow(int TeamNumber);

    // Team rows in the grid (the "TOTALS:" row is the one after them).
    int TeamRows() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void gridStats_Click(int col, int row);

    // What a team's roster held when it was last counted, kept until the
    // roster changes (its content revision) or the position groups do: a
    // pick changes one roster, and the recount reads that one alone.
    struct RosterTally {
        uint64_t revision = 0;
        std::array<double, 9> counts{};
        double paid = 0;
    };
    std::vector<RosterTally> tallies_;
    std::array<QString, 10> talliedGroups_;  // the position-table names the tallies were made with
};
