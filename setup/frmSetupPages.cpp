// The Setup window's General, Team Names and Pick Order pages: their
// layouts, fills and editing events.
#include <QStringList>

#include "core/Calc.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "base/Numbers.h"
#include "core/StoredNames.h"
#include "setup/SetupCells.h"
#include "setup/frmSetup.h"
#include "widgets/Grid.h"
#include "widgets/Seams.h"

using mdlGlobals::Setup;
using namespace setupcells;

namespace {

int WholeNumber(double v)
{
    return pw::ClampInt16(v);
}

void Label(pw::GridModel& m, int col, int row, const char* text)
{
    m.GridSetText(col, row, QString::fromLatin1(text));
}

void Title(pw::GridModel& m, int col, int row, int span, const char* text, int align = 0)
{
    mdlGrid::SetTitleCell(m, col, row, span, QString::fromLatin1(text), align, kWhite, kBlue, true, true);
}

// The cell calls act on the grid's selected cell, so the selection has to come first, and it stays
// on this cell afterwards. Code that follows must select again before it touches another cell.
void SetTicked(pw::GridModel& m, int col, int row, bool ticked)
{
    m.GridSelectCell(col, row);
    m.GridCellValue(ticked ? 1 : 0);
}

// Only the value 1 counts as ticked, which is the value SetTicked writes for a tick.
bool IsTicked(const pw::GridModel& m, int col, int row)
{
    return pw::LeadingNumber(m.GridGetText(col, row)) == 1;
}

void SetForeColor(pw::GridModel& m, int col, int row, pw::VbColor color)
{
    m.GridSelectCell(col, row);
    m.GridCellForeColor(color);
}

}  // namespace

// === General ==============================================================================

void frmSetup::CheckCell(pw::GridModel& m, int col, int row)
{
    // The two pictures are handed to the grid here, so imgChecked and imgUnchecked must be loaded
    // before a page with check boxes is built.
    mdlGrid::SetEditCell(m, col, row, kInput, pw::CellKind::Check, 2, true, 0);
    m.GridSelectCell(col, row);
    m.GridCheckPicture(0, imgUnchecked);
    m.GridCheckPicture(1, imgChecked);
    m.GridCheckPicture(2, imgUnchecked);
    m.GridCheckPicture(3, imgChecked);
}

// Builds the empty layout only; UpdateGridGeneral puts the settings in. The cell positions are
// fixed numbers shared with UpdateGridGeneral, gridGeneral_Change, FlexCalculation and the other
// pages, so moving a row here means changing all of them.
void frmSetup::InitGridGeneral()
{
    pw::GridModel& m = gridGeneral->model();
    // Drawing stays off until the matching call at the end. A return added in between would leave
    // it switched off.
    m.GridRedraw(false);
    SetupGridStyle(m);
    m.GridColumnCount(10);
    m.GridRowCount(26);
    PlainCells(m, 1, 1, 10, 26);
    // Columns 1, 4, 7 and 10 are narrow gaps around the three blocks; the table counts from 0
    // while grid columns count from 1.
    const double widths[] = {2, 20, 8, 2, 15, 6, 2, 20, 6, 2};
    for (int c = 1; c <= 10; ++c) m.GridColumnWidth(c, widths[c - 1]);

    // League variables.
    Title(m, 2, 2, 2, "League Variables");
    const char* labels[] = {"Rounds of Draft",        "Teams in League",         "Number of QB Starters",
                            "Number of RB Starters",  "Number of WR Starters",   "Number of TE Starters",
                            "Number of PK Starters",  "Number of Flex RB/WR/TE", "Number of Def/ST Starters",
                            "Number of DB Starters",  "Number of LB Starters",   "Number of DL Starters"};
    for (int i = 0; i < 12; ++i) Label(m, 2, 3 + i, labels[i]);
    for (int row = 3; row <= 4; ++row) mdlGrid::SetEditCell(m, 3, row, kInput, pw::CellKind::Integer, 1, true, 0);
    // Starters take two decimals, unlike rounds and teams, so a shared position can be entered as
    // a fraction, as the notes beside them suggest.
    for (int row = 5; row <= 14; ++row) mdlGrid::SetEditCell(m, 3, row, kInput, pw::CellKind::Number, 1, true, 2);

    // Flex calculations: three locked cells showing two decimals.
    Title(m, 5, 5, 1, "Flex Calculations");
    // Rows 6 to 8 are the rows of the RB, WR and TE starters in column 2, so each share reads
    // against the label on its own row. The two blocks must stay level.
    for (int row = 6; row <= 8; ++row) {
        mdlGrid::SetLockedCell(m, 5, row, kLocked, 2);
        m.GridSelectCell(5, row);
        m.GridCellKind(pw::CellKind::Number);
        m.GridCellDecimals(2);
        m.GridCellBold(false);
        m.GridSetText(5, row, 0.0);
    }
    mdlGrid::SetCaptionCell(m, 5, 10, 2, QStringLiteral("Flex Positions"), 0, true, false);
    const char* notes[] = {"If you don't like these values,", "just enter decimals into the",
                           "yellow boxes and set", "Number of Flex RB/WR/TE = 0"};
    for (int i = 0; i < 4; ++i)
        mdlGrid::SetCaptionCell(m, 5, 11 + i, 2, QString::fromLatin1(notes[i]), 0, false, false);

    // Auction settings.
    Title(m, 2, 16, 2, "Auction Settings");
    Label(m, 2, 17, "On/Off");
    Label(m, 2, 18, "Default Team Cap");
    Label(m, 2, 19, "Fudge Factor");
    Label(m, 2, 20, "Min Bid");
    CheckCell(m, 3, 17);
    for (int row = 18; row <= 20; ++row) mdlGrid::SetEditCell(m, 3, row, kInput, pw::CellKind::Number, 1, true, 2);

    // Draft timer.
    Title(m, 8, 2, 2, "Draft Timer");
    Label(m, 8, 3, "Draft Timer (secs)");
    Label(m, 8, 4, "Warning At (secs)");
    Label(m, 8, 5, "Count Down At (secs)");
    Label(m, 8, 6, "Disable Sound");
    for (int row = 3; row <= 5; ++row) mdlGrid::SetEditCell(m, 9, row, kInput, pw::CellKind::Integer, 1, true, 0);
    CheckCell(m, 9, 6);

    // Misc.
    Title(m, 8, 8, 2, "Misc.");
    Label(m, 8, 9, "Group Players by Pos on Teams");
    CheckCell(m, 9, 9);

    // Labels and notes in full, whatever the font.
    QStringList left, right, noteTexts;
    // The texts are read back from the cells, so the widths can be fitted only after all labels
    // are written.
    for (int row = 3; row <= 20; ++row) left << m.GridGetText(2, row);
    for (int row = 3; row <= 9; ++row) right << m.GridGetText(8, row);
    for (const char* n : notes) noteTexts << QString::fromLatin1(n);
    FitColumn(m, 2, left);
    FitColumn(m, 8, right);
    FitColumn(m, 5, noteTexts, false, 2);
    FitColumn(m, 5, {m.GridGetText(5, 10)}, true, 2);

    m.GridSetBorder(2, 3, 3, 14, 16, 0, 1);
    m.GridSetBorder(5, 6, 5, 8, 16, 0, 1);
    m.GridSetBorder(2, 17, 3, 20, 16, 0, 1);
    m.GridSetBorder(8, 3, 9, 6, 16, 0, 1);
    m.GridSetBorder(8, 8, 9, 9, 16, 0, 1);
    m.GridRedraw(true);

}

// Besides filling the page this resets WorkTeamNumber to the stored team. It must therefore run
// before the Team Names and Pick Order pages are filled, since both mark the user's team from that
// field, and running it again drops a team picked since.
void frmSetup::UpdateGridGeneral()
{
    pw::GridModel& m = gridGeneral->model();
    m.GridSetText(3, 3, int(Setup.NumRounds));
    m.GridSetText(3, 4, int(Setup.NumTeams));
    // The order must follow the labels in rows 5 to 14: the first value goes to row 5 (QB), the
    // sixth to row 10 (flex) and the last to row 14 (DL).
    const float starters[] = {Setup.StartersQB,   Setup.StartersRB,  Setup.StartersWR, Setup.StartersTE,
                              Setup.StartersPK,   Setup.StartersFlex, Setup.StartersDef, Setup.StartersDB,
                              Setup.StartersLB,   Setup.StartersDL};
    for (int i = 0; i < 10; ++i) m.GridSetText(3, 5 + i, CellValue(starters[i]));
    WorkTeamNumber = Setup.TeamNumber;
    m.GridSetText(9, 3, int(Setup.DraftTimer));
    m.GridSetText(9, 4, int(Setup.WarningAt));
    m.GridSetText(9, 5, int(Setup.CountDownAt));
    m.GridSetText(3, 18, Setup.DefTeamCap);
    m.GridSetText(3, 19, Setup.FudgeFactor);
    m.GridSetText(3, 20, Setup.MinBid);
    // The stored shares as they are (shown with two decimals, kept whole).
    m.GridSetText(5, 6, CellValue(Setup.FlexRB));
    m.GridSetText(5, 7, CellValue(Setup.FlexWR));
    m.GridSetText(5, 8, CellValue(Setup.FlexTE));
    SetTicked(m, 3, 17, Setup.AuctionSupport);
    SetTicked(m, 9, 9, Setup.GroupByPos);
    SetTicked(m, 9, 6, Setup.DisableSound);
}

// The shares depend on teams (row 4), RB, WR and TE starters (rows 6 to 8) and flex starters (row
// 10); other starter counts do not affect them. The column test also passes over the shares
// themselves, which FlexCalculation writes into column 5.
void frmSetup::gridGeneral_Change(int col, int row)
{
    if (col != 3) return;
    if (row == 4 || row == 6 || row == 7 || row == 8 || row == 10) FlexCalculation();
    else if (row == 18) DefaultTeamCap();
}

// Splits the flex starters between RB and WR and writes the three shares. The first value out of
// range shows its message and ends the calculation, leaving the earlier shares in place. The check
// on teams also keeps the later division away from zero.
void frmSetup::FlexCalculation()
{
    using mdlCalc::MaxSingle;
    using mdlCalc::MinSingle;
    pw::GridModel& m = gridGeneral->model();
    if (!RangeValid(m.GridGetNumber(3, 4), 1, kMaxTeams, QStringLiteral("Invalid Teams in League"))) return;
    const int Teams = WholeNumber(m.GridGetNumber(3, 4));
    if (!RangeValid(m.GridGetNumber(3, 6), 0, 20, QStringLiteral("Invalid Number of RB Starters "))) return;
    const float RB = float(m.GridGetNumber(3, 6));
    if (!RangeValid(m.GridGetNumber(3, 7), 0, 20, QStringLiteral("Invalid Number of WR Starters "))) return;
    const float WR = float(m.GridGetNumber(3, 7));
    if (!RangeValid(m.GridGetNumber(3, 8), 0, 20, QStringLiteral("Invalid Number of TE Starters "))) return;
    const float TE = float(m.GridGetNumber(3, 8));
    if (!RangeValid(m.GridGetNumber(3, 10), 0, 20, QStringLiteral("Invalid Number of Flex Starters "))) return;
    const float Flex = float(m.GridGetNumber(3, 10));

    // Every intermediate value is a single, as the valuation reads them.
    float R0;
    // Picks the RB share for a 12-team league from the line-up. With RB 2, WR 2 and Flex 1 the
    // third case applies: the smaller of 2.8 and 2.3, so 2.3. With RB 1 and Flex 2 the second
    // gives 2.0. Without flex starters the share is RB, and the limits below bring it back to RB
    // for any team count.
    if (Flex == 0) R0 = RB;
    else if (RB <= 1) R0 = MinSingle(float(RB + 0.5 * Flex), 2.3f);
    else if (WR <= 2) R0 = MinSingle(float(RB + 0.8), float(RB + 0.3 * Flex));
    else R0 = MinSingle(2.7f, float(RB + 0.25 * Flex));
    // Scaled from a 12-team league, kept between RB plus a tenth of the flex
    // starters and RB plus all of them.
    const float scaled = float(float(R0 * 12.0f) / float(Teams));
    // Fewer teams raise the share: 2.3 becomes 2.76 with 10 teams, inside the limits 2.1 and 3 for
    // RB 2 and Flex 1. The lower limit also overrides the 2.7 cap above: RB 3, WR 3 and Flex 1
    // with 12 teams start at 2.7 and end at 3.1.
    const float FlexRB = MinSingle(MaxSingle(scaled, float(RB + 0.1 * Flex)), float(RB + Flex));
    // TE takes no part of the flex starters; its share is the plain starter count.
    const float FlexTE = TE;
    float W0;
    // Up to three flex starters, WR gets what RB leaves over: RB 2, WR 2, Flex 1 and an RB share
    // of 2.3 give 2.7. Above three it gets 70 percent of the flex starters instead, so the shares
    // need not add up to the starters. Both cases stop at 5.5.
    if (Flex > 3) W0 = MinSingle(float(WR + 0.7 * Flex), 5.5f);
    else W0 = MinSingle(5.5f, float(float(float(RB + WR) + Flex) - FlexRB));
    // The cap of 5.5 never pushes the share below the WR starters themselves: with 6 WR starters
    // the result is 6.
    const float FlexWR = MaxSingle(WR, W0);

    // The cells hold the shares as shown, with two decimals.
    auto shown = [](float v) { return pw::LeadingNumber(pw::FormatFixed(v, 2)); };
    m.GridSetText(5, 6, shown(FlexRB));
    m.GridSetText(5, 7, shown(FlexWR));
    m.GridSetText(5, 8, shown(FlexTE));
}

// Gives every team the default budget, replacing budgets entered one by one. The refill also
// writes the working names back to the page, so names typed there must already have been read into
// WorkTeamNames.
void frmSetup::DefaultTeamCap()
{
    pw::GridModel& m = gridGeneral->model();
    if (!RangeValid(m.GridGetNumber(3, 4), 1, kMaxTeams, QStringLiteral("Invalid Teams in League"))) return;
    const int Teams = WholeNumber(m.GridGetNumber(3, 4));
    const double cap = m.GridGetNumber(3, 18);
    // All 32 entries are set, not just those of the current league, so teams added later start
    // with the same budget.
    for (double& c : WorkTeamCaps) c = cap;
    UpdateGridTeamNames(int16_t(Teams));
}

// === Team Names ===========================================================================

void frmSetup::InitGridTeamNames(int16_t N)
{
    pw::GridModel& m = gridTeamNames->model();
    m.GridRedraw(false);
    // The switch is read from the General page, not from Setup, so that an unsaved change counts.
    // The General page must therefore be filled before this one is built.
    const bool auction = gridGeneral->model().GridGetNumber(3, 17) == 1;
    SetupGridStyle(m);
    m.GridColumnCount(6);
    m.GridRowCount(0);
    // Row 1 is a margin, row 2 the headings, and team t sits in row t + 2, with one more margin
    // row at the end. Twelve teams make 15 rows, the teams in rows 3 to 14.
    m.GridRowCount(N + 3);
    m.GridFrozenRows(2);
    PlainCells(m, 1, 1, 6, N + 3);
    const char* heads[] = {"Team #", "Team Name", "Mark your Team", "Team Cap"};
    for (int i = 0; i < 4; ++i) Title(m, 2 + i, 2, 1, heads[i], 2);
    // With the auction off the budget column gets width 0. The fitting loop below then stops at
    // column 4, as fitting the heading would widen the hidden column again.
    const double widths[] = {2, 6, 25, 13, auction ? 8.0 : 0.0, 2};
    for (int c = 1; c <= 6; ++c) m.GridColumnWidth(c, widths[c - 1]);
    for (int c = 2; c <= (auction ? 5 : 4); ++c) FitColumn(m, c, {m.GridGetText(c, 2)}, true);
    m.GridSelectCell(2, -1);
    m.GridCellAlign(2);
    for (int t = 1; t <= N; ++t) m.GridSetText(2, t + 2, t);
    for (int t = 1; t <= N; ++t) {
        const int row = t + 2;
        mdlGrid::SetEditCell(m, 3, row, kInput, pw::CellKind::Text, 0, true, 0);
        CheckCell(m, 4, row);
        if (auction) mdlGrid::SetEditCell(m, 5, row, kInput, pw::CellKind::Number, 1, true, 2);
    }
    m.GridSetBorder(2, 2, 3, N + 2, 16, 0, 1);
    m.GridRedraw(true);

}

// Expects the rows to exist already, laid out by InitGridTeamNames.
void frmSetup::UpdateGridTeamNames(int16_t N)
{
    pw::GridModel& m = gridTeamNames->model();
    for (int t = 1; t <= N && t <= kMaxTeams; ++t) {
        m.GridSetText(3, t + 2, WorkTeamNames[t - 1]);
        // Budgets are written even when their column is hidden, because leaving a cell of the row
        // reads this column back into WorkTeamCaps.
        m.GridSetText(5, t + 2, WorkTeamCaps[t - 1]);
        // Only the user's team is ticked and no other tick is removed. With WorkTeamNumber 0 no
        // row matches.
        if (t == WorkTeamNumber) SetTicked(m, 4, t + 2, true);
    }
}

// Keeps at most one team marked. If team 3 is marked and team 7 is clicked, two ticks are found in
// rows 5 and 9; row 5 is cleared and turns black, row 9 turns blue and WorkTeamNumber becomes 7.
void frmSetup::gridTeamNames_ButtonClicked(int col, int row, int /*down*/)
{
    pw::GridModel& m = gridTeamNames->model();
    // The last row is the bottom margin, so the teams end one row above it.
    const int last = m.GridRowCount() - 1;
    if (row < 3 || row > last) return;
    int ticked = 0;
    for (int r = 3; r <= last; ++r)
        if (IsTicked(m, col, r)) ++ticked;
    if (ticked > 1) {
        for (int r = 3; r <= last; ++r) {
            if (r == row || !IsTicked(m, col, r)) continue;
            SetTicked(m, col, r, false);
            SetForeColor(m, 3, r, kBlack);
        }
    }
    // The clicked row is handled after the others are cleared, so it alone decides WorkTeamNumber.
    // Taking the tick off the marked team leaves 0, no team.
    if (IsTicked(m, col, row)) {
        SetForeColor(m, 3, row, kBlue);
        WorkTeamNumber = int16_t(row - 2);
    } else {
        SetForeColor(m, 3, row, kBlack);
        WorkTeamNumber = 0;
    }
}

void frmSetup::gridTeamNames_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel)
{
    pw::GridModel& m = gridTeamNames->model();
    if (row >= 3 && row <= m.GridRowCount() - 1 && row - 3 < kMaxTeams) StoreTeamRow(row);
    mdlGrid::NavigateGrid(m, 0, col, row, newCol, newRow, cancel, false);
}

void frmSetup::StoreTeamRow(int row)
{
    pw::GridModel& m = gridTeamNames->model();
    const QString typed = m.GridGetText(3, row).trimmed();
    // A name the files cannot hold whole is said so, and the cell shows the
    // form that is kept from then on.
    const QString kept = mdlGlobals::KeepTypedName(QStringLiteral("team name"), typed);
    if (kept != typed) m.GridSetText(3, row, kept);
    WorkTeamNames[row - 3] = kept;
    WorkTeamCaps[row - 3] = m.GridGetNumber(5, row);
}

// === Pick Order ===========================================================================

void frmSetup::InitGridPickOrder(int16_t N, int16_t R)
{
    pw::GridModel& m = gridPickOrder->model();
    m.GridRedraw(false);
    SetupGridStyle(m);
    m.GridColumnCount(6);
    m.GridRowCount(0);
    // One row for each pick of the whole draft, plus the margin and heading rows above and a
    // margin row below: 12 teams and 16 rounds make 195 rows.
    m.GridRowCount(N * R + 3);
    m.GridFrozenRows(2);
    PlainCells(m, 1, 1, 6, N * R + 3);
    const char* heads[] = {"Round", "Pick", "Team #", "Team Name"};
    for (int i = 0; i < 4; ++i) Title(m, 2 + i, 2, 1, heads[i], 2);
    const double widths[] = {2, 6, 6, 6, 25, 2};
    for (int c = 1; c <= 6; ++c) m.GridColumnWidth(c, widths[c - 1]);
    for (int c = 2; c <= 5; ++c) FitColumn(m, c, {m.GridGetText(c, 2)}, true);
    for (int c : {2, 3}) {
        m.GridSelectCell(c, -1);
        m.GridCellAlign(2);
    }
    for (int r = 1; r <= R; ++r) {
        for (int p = 1; p <= N; ++p) {
            // Picks run round by round from row 3. With 12 teams, round 2 pick 3 is row 12 + 3 + 2
            // = 17. UpdateGridPickOrder uses the same formula, so the two must change together.
            const int row = (r - 1) * N + p + 2;
            m.GridSetText(2, row, r);
            m.GridSetText(3, row, p);
        }
        // Frames each round as a block; with 12 teams round 2 covers rows 15 to 26.
        m.GridSetBorder(2, (r - 1) * N + 3, 5, r * N + 2, 16, 0, 1);
    }
    for (int row = 3; row <= N * R + 2; ++row) {
        mdlGrid::SetEditCell(m, 4, row, kInput, pw::CellKind::Text, 2, true, 0);
        mdlGrid::SetEditCell(m, 5, row, kInput, pw::CellKind::Combo, 0, true, 0);
    }
    m.GridRedraw(true);

}

// N and R must be the counts the page was built with, since the row of a pick depends on N. The
// names come from WorkTeamNames, so edits on the Team Names page have to be read back first.
void frmSetup::UpdateGridPickOrder(int16_t N, int16_t R)
{
    pw::GridModel& m = gridPickOrder->model();
    QStringList names;
    for (int t = 0; t < N && t < kMaxTeams; ++t) names << WorkTeamNames[t];
    // Selecting the whole block gives the name list to all picks in one call. The list is in team
    // order, which is why list index and team number differ by one throughout this page.
    m.GridSelectBlock(5, 3, 5, N * R + 2);
    m.GridComboList(names.join(QLatin1Char('\t')));
    for (int r = 1; r <= R && r <= kMaxRounds; ++r) {
        for (int p = 1; p <= N && p <= kMaxTeams; ++p) {
            const int row = (r - 1) * N + p + 2;
            const int t = WorkPickOrder[r - 1][p - 1];
            m.GridSetText(4, row, t);
            m.GridSelectCell(5, row);
            // A number outside the league selects no name but still shows in the Team # cell: team
            // 13 in a 12-team league gives index -1.
            m.GridComboIndex(t >= 1 && t <= N ? t - 1 : -1);
            ColorPickRow(row, t);
        }
    }
}

void frmSetup::ColorPickRow(int row, int team)
{
    pw::GridModel& m = gridPickOrder->model();
    // The test for at least 1 matters when the user has no team: WorkTeamNumber is then 0, and a
    // pick without a team, also 0, would otherwise turn blue.
    const pw::VbColor color = (WorkTeamNumber >= 1 && team == WorkTeamNumber) ? kBlue : kBlack;
    SetForeColor(m, 4, row, color);
    SetForeColor(m, 5, row, color);
}

void frmSetup::gridPickOrder_ComboSelChange(int /*col*/, int row)
{
    pw::GridModel& m = gridPickOrder->model();
    m.GridSelectCell(5, row);
    // The third name has index 2 and gives team 3; with no name selected the index is -1 and the
    // number becomes 0.
    const int n = m.GridComboIndex() + 1;
    m.GridSetText(4, row, n);
    ColorPickRow(row, n);
}

// The counterpart of the list event: a number in the Team # cell selects the matching name. A
// number outside the league leaves name and colour as they were.
void frmSetup::gridPickOrder_Change(int /*col*/, int row)
{
    pw::GridModel& m = gridPickOrder->model();
    const int T = WholeNumber(gridGeneral->model().GridGetNumber(3, 4));
    // The value stays a double until the range test has passed, so a huge number is turned away
    // before it is converted to an int.
    const double n = pw::RoundHalfEven(pw::LeadingNumber(m.GridGetText(4, row)));
    if (n >= 1 && n <= T) {
        m.GridSelectCell(5, row);
        m.GridComboIndex(int(n) - 1);
        ColorPickRow(row, int(n));
    }
}

// Brings number and name into step once more; the column being left decides which of the two is
// the source. Only the cells change here, while WorkPickOrder is filled when the page is checked.
void frmSetup::gridPickOrder_LeaveCell(int col, int row, int newCol, int newRow, bool& cancel)
{
    pw::GridModel& m = gridPickOrder->model();
    const int T = WholeNumber(gridGeneral->model().GridGetNumber(3, 4));
    if (row >= 3 && row <= m.GridRowCount() - 1 && (col == 4 || col == 5)) {
        int n = 0;
        if (col == 4) {
            n = WholeNumber(pw::RoundHalfEven(pw::LeadingNumber(m.GridGetText(4, row))));
            // A number outside the league is left in its cell with the name unchanged, so that
            // PickOrderValid can still find it.
            if (n >= 1 && n <= T) {
                m.GridSelectCell(5, row);
                m.GridComboIndex(n - 1);
            }
        } else {
            // Leaving the name cell overwrites the number, so an unselected name turns the number
            // into 0.
            m.GridSelectCell(5, row);
            n = m.GridComboIndex() + 1;
            m.GridSetText(4, row, n);
        }
        ColorPickRow(row, n);
    }
    mdlGrid::NavigateGrid(m, 0, col, row, newCol, newRow, cancel, false);
}
