// "Draft Summary": every pick made so far, keepers included, one row per pick
// in pick order. Its grid is the draft's only history: the pick walk asks it
// which slots are taken, undo works backwards through it, returns and trades
// find their pick's row in it.
//
// Columns: 0 "Pick" (the pick label, sort key), 1 "Pos" (pos-rank),
// 2 "Player", 3 "Team", 4 "Selected By", 5 "Amt Paid", 6 "Team_Index"
// (hidden, 0-based team), 7 "Status" ("Keeper" or empty).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>
#include <QHash>
#include <QString>

#include "draft/ChildWindow.h"

namespace pw {
class Grid;
class GridModel;
}  // namespace pw

class frmDraftSummary : public pw::ChildWindow {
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
        kColStatus = 7,
    };

    explicit frmDraftSummary(QWidget* parent = nullptr);
    ~frmDraftSummary() override;

    // The one Draft Summary window, or nullptr while there is none.
    static frmDraftSummary* instance();

    pw::Grid* gridDraftSummary = nullptr;
    pw::GridModel& Summary();

    // --- views ----------------------------------------------------------------
    // Top right of the frame, a third of its height; shown.
    void DefaultView() override;
    // The saved placement (a negative width or height taken as 0) and visibility.
    void SavedView() override;

    // --- operations other windows call ---------------------------------------------
    // "Amt Paid" width 7 while auction support is on, else 0 (values stay).
    void ShowAuctionSupport();
    // Sorts all rows by "Pick" (labels are zero-padded: text order is draft order).
    void SortDraftSummary();
    // Empties the grid and lays out its columns.
    void InitGridDraftSummary();
    // "Selected By" from the team names, for every row whose "Team_Index" is
    // a team of the league; other rows keep their text.
    void UpdateTeamNames();
    // The 1-based row whose "Pick" is the label of (Round, Pick); 0 when none.
    int16_t CheckDraftSummary(int Round, int Pick) const;

    // The team (0-based) a row's "Team_Index" names when it is a whole number
    // from 0 to NumTeams - 1; -1 otherwise.
    int TeamIndexOfRow(int row) const;

    // A "Status" that marks a keeper pick: "Keeper" in any case, blanks
    // around it allowed. Every part of the draft room reads it this way.
    static bool IsKeeperStatus(const QString& Status);
    bool IsKeeperRow(int row) const;
    // The row of one pick, found by what identifies it: the pick label of the
    // roster row, preferring the row of team TeamIndex (0-based) and then the
    // one naming the same player; only when no row carries the label, the
    // first row naming the player (same "Player" and "Team"), the team's own
    // first. KeepersOnly limits the search to keeper rows. 0 when none.
    int FindPick(const QString& Label, int TeamIndex, const QString& Player, const QString& NflTeam,
                 bool KeepersOnly = false) const;
    // FindPick for many look-ups over rows whose "Pick", "Player", "Team",
    // "Team_Index" and "Status" stay as they were when the index was made;
    // each look-up reads only the rows carrying the label or the player.
    class PickIndex {
    public:
        int Find(const QString& Label, int TeamIndex, const QString& Player, const QString& NflTeam) const;

    private:
        friend class frmDraftSummary;
        const frmDraftSummary* ds_ = nullptr;
        QHash<QString, std::vector<int>> byLabel_, byPlayer_;  // rows in ascending order
    };
    PickIndex MakePickIndex(bool KeepersOnly = false) const;
    // Rows that are not keeper picks: the picks an undo of every move takes back.
    int DraftedPicks() const;

    // Shows a team (0-based, always one of the league) on Team Data; set by
    // that window.
    static inline std::function<void(int team)> OnShowTeam;

private:
    void gridDraftSummary_Click(int col, int row);
};
