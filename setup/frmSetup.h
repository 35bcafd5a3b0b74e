// "Setup": the modal window in which the league is configured. Five pages
// on the strip tabSetup:
//   0 "General"      rounds, teams, starters, flex shares, auction money,
//                    draft clock, roster grouping          (gridGeneral)
//   1 "Team Names"   names, budgets and the user's own team (gridTeamNames)
//   2 "Pick Order"   the team of every pick                 (gridPickOrder)
//   3 "Scoring"      the 124 scoring rules                   (gridScoring)
//   4 "Projections"  the players' projected statistics, one tab per
//                    position                                (tabProjections)
//
// The window edits working copies only. OK checks the General, Team Names
// and Pick Order pages (the first failing page comes forward, the window
// stays open), then checks that every scoring cell holds a number and every
// projection one a single can hold, and only then stores the edits into
// mdlGlobals::Setup, mdlInput::Scoring and mdlPlayers::Players and saves
// "Scoring.dat" and "Players.dat". Cancel and the close box store nothing.
// Whatever the outcome, the caller applies the setup afterwards
// (frmMain::InitializeSetup(true)); the window itself never writes the
// settings file.
//
// File > Setup:
//     mdlGlobals::PrevSetup = mdlGlobals::Setup;
//     frmSetup::ShowModal(frame);
//     frmMain::instance()->InitializeSetup(true);
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <QImage>
#include <QString>

#include "core/PlayerTable.h"
#include "widgets/ModalWindow.h"

class QPushButton;

namespace pw {
class Grid;
class GridModel;
class TabStrip;
}  // namespace pw

class frmSetup : public pw::ModalWindow<frmSetup> {
    Q_OBJECT
public:
    static constexpr int kMaxTeams = 32;
    static constexpr int kMaxRounds = 40;
    static constexpr int kPageCount = 5;
    static constexpr int kProjectionTabCount = 9;
    enum Page { kPageGeneral = 0, kPageTeamNames = 1, kPagePickOrder = 2, kPageScoring = 3, kPageProjections = 4 };

    // The window's load: working copies from Setup, Scoring and Players, every
    // page built and filled, the General page shown with the cursor on its
    // first input cell.
    explicit frmSetup(QWidget* parent = nullptr);
    ~frmSetup() override;

    // File > Setup: opens the window modally over `owner` and returns once it
    // has closed; true when OK stored the edits, false after Cancel or the
    // close box.
    static bool ShowModal(QWidget* owner = nullptr);

    // --- controls -----------------------------------------------------------------
    pw::TabStrip* tabSetup = nullptr;
    pw::Grid* gridGeneral = nullptr;
    pw::Grid* gridTeamNames = nullptr;
    pw::Grid* gridPickOrder = nullptr;
    pw::Grid* gridScoring = nullptr;
    pw::TabStrip* tabProjections = nullptr;
    std::array<pw::Grid*, kProjectionTabCount> gridProjections{};  // grid i on projection tab i
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    // The pictures of the check-box cells of the General and Team Names
    // pages, ticked and unticked (180 x 180 twips).
    QImage imgChecked;
    QImage imgUnchecked;

    // The grid of a page (for the Projections page, the grid of the projection
    // tab shown).
    pw::Grid* PageGrid(int page) const;

    // --- working copies -------------------------------------------------------------
    std::array<QString, kMaxTeams> WorkTeamNames{};  // index = team - 1
    std::array<double, kMaxTeams> WorkTeamCaps{};    // budgets, index = team - 1
    int16_t WorkTeamNumber = 0;                      // the user's team, 0 = none
    // WorkPickOrder[round - 1][pick - 1] = the team that picks there.
    std::array<std::array<int16_t, kMaxTeams>, kMaxRounds> WorkPickOrder{};
    // Slots 0..PlayerCount - 1: the copy of Players the Projections page edits.
    std::vector<mdlPlayers::PlayerData> WorkPlayers;

    // The check of the page being left, kept between the two switch events.
    bool TabInvalid = false;
    int16_t InvalidTab = 0;
    // The counts the working pick order and the Pick Order page were built for.
    int16_t CurTeams = 0;
    int16_t CurRounds = 0;

    // --- the Projections page's definition ------------------------------------------
    struct ProjectionTab {
        QString Title;    // heading over the name columns
        QString PosCode;  // the position the tab lists (exact, trimmed)
        int16_t ShowName = 0, ShowPassing = 0, ShowRushing = 0, ShowReceiving = 0, ShowKicking = 0,
                ShowTeamDefense = 0, ShowIDPStats = 0, ShowFumbles = 0;  // -1 shown, 0 not
    };
    std::array<QString, kProjectionTabCount> ProjectionTabCaptions{};
    std::array<ProjectionTab, kProjectionTabCount> ProjectionTabs{};

    // --- checks (shared by OK and the page switch) ----------------------------------
    // True when min <= value <= max; otherwise shows the message with
    // " (Range min - max)" appended and returns false.
    bool RangeValid(double value, double min, double max, const QString& message);
    // The General page's checks (the counts, the clock, the money), then the
    // rebuild of the Team Names page and, when the team or round count
    // changed, the snake pick order.
    bool GeneralValid();
    // Reads the Team Names page into the working names and budgets; false
    // (after the message, the cursor on the cell) when a budget is negative
    // or more than the money cells show.
    bool TeamNamesValid();
    // Team row `row` of the Team Names grid into the working copies (a name
    // the files cannot hold whole is first said so and kept in their form).
    void StoreTeamRow(int row);
    // Reads the Pick Order page into the working pick order; false (after the
    // message for the first bad pick) when a pick names no team of the league.
    bool PickOrderValid();
    // The cursor on the grid's first unlocked cell and the focus on the grid.
    void FocusFirstUnlockedCell(pw::Grid* grid);

    // --- page builders and fills ----------------------------------------------------
    void InitTabSetup(int16_t N, int16_t R);
    void InitGridGeneral();
    void UpdateGridGeneral();
    void InitGridTeamNames(int16_t N);
    void UpdateGridTeamNames(int16_t N);
    void InitGridPickOrder(int16_t N, int16_t R);
    void UpdateGridPickOrder(int16_t N, int16_t R);
    void InitGridScoring();
    void SetProjectionTab(int16_t Index, const QString& Title, const QString& PosCode, int16_t ShowName,
                          int16_t ShowPassing, int16_t ShowRushing, int16_t ShowReceiving,
                          int16_t ShowKicking, int16_t ShowTeamDefense, int16_t ShowIDPStats,
                          int16_t ShowFumbles);
    void InitTabProjections();
    void InitGridProjections(int16_t Index);
    void UpdateGridProjections(int16_t Index);
    // Reads one projection row back into its working record and shows the
    // record's new points (called when the cursor leaves a cell of the row and
    // when an edit of the row is committed).
    void UpdateFantasyPoints(pw::GridModel& grid, int16_t Index, int32_t row);

    // The first statistic column and the points column of a projection tab.
    int ProjectionFirstStatCol(int Index) const;
    int ProjectionPointsCol(int Index) const;

    // --- buttons ----------------------------------------------------------------------
    void cmdOK_Click();
    void cmdCancel_Click();
    // OK with a new team count or individual defensive players switched on
    // or off, while picks are made: a Yes/No box says how many picks go back
    // to the pool; true for Yes (and when nothing would go back).
    bool TakeBackAgreed();
    // Whether OK stored the edits.
    bool Stored() const { return stored_; }

private:
    // An input cell of the check-box kind, centred, outlined, showing the
    // window's pictures (unticked, ticked, unticked, ticked by state).
    void CheckCell(pw::GridModel& m, int col, int row);
    // Event handlers of the pages.
    void tabSetup_BeforeSwitch(int tab, bool& cancel);
    void tabSetup_Switch(int& tab);
    void tabProjections_BeforeSwitch(int tab, bool& cancel);
    void tabProjections_Switch(int& tab);
    void gridGeneral_Change(int col, int row);
    void gridTeamNames_ButtonClicked(int col, int row, int down);
    void gridTeamNames_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void gridPickOrder_ComboSelChange(int col, int row);
    void gridPickOrder_Change(int col, int row);
    void gridPickOrder_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);

    void FlexCalculation();
    void DefaultTeamCap();
    void ColorPickRow(int row, int team);
    // Commits an open editor of every grid (an edited projection row is read
    // back through its GridChange).
    void CommitOpenEdits();
    // Reads the Team Names page into the working copies, checking nothing.
    void ReadTeamNames();
    // Every scoring cell converts to a number; otherwise the message, the
    // Scoring page forward with the cursor on the cell, and false.
    bool ScoringCellsValid();
    // Every statistic cell of the projection tabs is empty (0) or holds a
    // number a single can hold; otherwise the message, the Projections page
    // and the tab forward with the cursor on the cell, and false.
    bool ProjectionCellsValid();
    void StoreGeneral();
    void ShowPage(int page);

    bool stored_ = false;
};
