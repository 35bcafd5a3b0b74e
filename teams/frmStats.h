// "Team Stats": one row per team with its next pick, how many players it
// holds of each position, the money it has paid and the money it has left,
// and a bold "TOTALS:" row under the teams. The counters live only in the
// grid: the draft transactions add to them and take from them through
// IncrementStats / DecrementStats, the recommendation reads them back through
// GetStats, and the league file saves and restores the cells as they stand.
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
#include <QString>

#include <QMdiSubWindow>

#include "draft/ChildWindow.h"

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
    // Lays the grid out for Setup.NumTeams teams and starts every counter again.
    void InitGridStats();
    // "Team Name" of every team row from Setup.TeamNames.
    void UpdateTeamNames();
    // A player joined team TeamIndex (0-based): his group's count and the
    // totals' count go up, the team's next pick is looked up from (CurRound,
    // CurPick), AmtPaid is added to the team's money. Only the first two
    // letters of PosRank count; a text of no group changes no count. A team
    // index outside the league changes nothing.
    void IncrementStats(int TeamIndex, const QString& PosRank, const QString& CurRound,
                        const QString& CurPick, double AmtPaid);
    // A player left the team: as IncrementStats, the counts going down (never
    // below 0) and AmtPaid taken off (money may go below 0).
    void DecrementStats(int TeamIndex, const QString& PosRank, const QString& CurRound,
                        const QString& CurPick, double AmtPaid);
    // The nine counts of team TeamIndex (0-based) in position-table order
    // (QB, RB, WR, TE, PK, DL, DB, LB, DEF); all 0 for a team outside the league.
    void GetStats(int TeamIndex, std::array<int16_t, 9>& stats) const;
    // "Amt Left" of every team from its budget, then the totals' money.
    void UpdateStats();
    // The label of team TeamNumber's (1-based) first slot at or after (CurRound,
    // CurPick) in round-then-pick order that is still free, i.e. held neither
    // in the Draft Summary nor in the Keeper List; "" when it has none left
    // (so "" for every team once the draft is over). A round or pick of 0 or
    // less starts at 1.
    QString GetNextPick(int TeamNumber, const QString& CurRound, const QString& CurPick) const;
    // Every team's next pick from the start of the draft, its money paid 0 and
    // its money left its budget; the counts and the "TOTALS:" row stay.
    void ResetNextPicks();
    // Every team's next pick looked up again from the start of the draft
    // (the first free slot of the team). Counts and money stay. Meant for the
    // end of a pick walk, when the taken slots have settled (a return gives
    // up its slot only after the team's counters were lowered).
    void RefreshNextPicks();
    // Makes column 1 of team TeamNumber's (1-based) row the active cell;
    // nothing for a team outside the grid's team rows.
    void SelectTeamRow(int TeamNumber);

    // Team rows in the grid (the "TOTALS:" row is the one after them).
    int TeamRows() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void gridStats_Click(int col, int row);
    // The common part of IncrementStats and DecrementStats.
    void ChangeStats(int TeamIndex, const QString& PosRank, const QString& CurRound,
                     const QString& CurPick, double AmtPaid, int step);
    // The totals' "Amt Paid" and "Amt Left" summed from the team rows.
    void SumMoney();
    static bool SlotTaken(int Round, int Pick);
};
