// The Setup window's Projections page: one tab and grid per position with
// the players' projected statistics, read back into the working player table
// row by row and their fantasy points recomputed as the user edits.
#include <vector>

#include "core/Calc.h"
#include "core/GridHelpers.h"
#include "base/Numbers.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "setup/SetupCells.h"
#include "setup/frmSetup.h"
#include "widgets/Grid.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

using mdlPlayers::PlayerData;
using namespace setupcells;

namespace {

// --- the column groups ----------------------------------------------------------------

struct StatCol {
    const char* head;
    double width;
    // A pointer to member, so one table entry serves both directions: UpdateGridProjections reads
    // the player's value through it and UpdateFantasyPoints writes the edited value back through
    // it.
    float PlayerData::*field;
};
// Columns under one row-2 title (one outline round them).
struct StatBlock {
    // May be empty, as for Sacks or Safeties in the team defence group. The block still gets a
    // blank title cell in row 2 and its own outline.
    const char* title;
    std::vector<StatCol> cols;
};
struct StatGroup {
    int headAlign;  // of the row-3 heads
    std::vector<StatBlock> blocks;
};

// The values index Groups(), so their order must match the order of the entries there, and
// kGroupCount must stay last because it is the loop bound. The order is also the left-to-right
// order on screen.
enum Group { kPassing, kRushing, kReceiving, kKicking, kTeamDefense, kIDP, kFumbles, kGroupCount };

// The table is built on the first call and lives until the program ends. StatColumns hands out
// pointers into it, so it must not become a temporary or be changed later.
const std::vector<StatGroup>& Groups()
{
    static const std::vector<StatGroup> groups = {
        {1,
         {{"Passing Statistics",
           {{"Comp", 5, &PlayerData::PassComp},
            {"Att", 5, &PlayerData::PassAtt},
            {"Yards", 5, &PlayerData::PassYards},
            {"300 yd", 6, &PlayerData::Pass300},
            {"TD", 4, &PlayerData::PassTD},
            {"INT", 4, &PlayerData::PassInt}}}}},
        {1,
         {{"Rushing Statistics",
           {{"Att", 5, &PlayerData::RushAtt},
            {"Yards", 5, &PlayerData::RushYards},
            {"100 yd", 6, &PlayerData::Rush100},
            {"TD", 3, &PlayerData::RushTD}}}}},
        {1,
         {{"Receiving Statistics",
           {{"Att", 5, &PlayerData::RecAtt},
            {"Yards", 5, &PlayerData::RecYards},
            {"100 yd", 6, &PlayerData::Rec100},
            {"TD", 4, &PlayerData::RecTD}}}}},
        {1,
         {{"Field Goals", {{"Made", 6, &PlayerData::FieldGoalsMade}, {"Miss", 6, &PlayerData::FieldGoalsMissed}}},
          {"Extra Points",
           {{"Made", 6, &PlayerData::ExtraPointsMade}, {"Miss", 6, &PlayerData::ExtraPointsMissed}}}}},
        {2,
         {{"", {{"TD", 6, &PlayerData::DefTD}}},
          {"Fumbles", {{"Recovered", 9, &PlayerData::DefFumRec}}},
          {"", {{"Sacks", 6, &PlayerData::DefSacks}}},
          {"", {{"Safeties", 7, &PlayerData::DefSafeties}}},
          {"Points", {{"Allowed", 7, &PlayerData::DefPtsAllowed}}},
          {"", {{"Interceptions", 11, &PlayerData::DefInt}}},
          {"Yards", {{"Allowed", 7, &PlayerData::DefYdsAllowed}}}}},
        {2,
         {{"Defensive Statistics",
           {{"Interceptions", 11, &PlayerData::IDPInt},
            {"Pass Deflect", 10, &PlayerData::IDPPassDeflect},
            {"Tackles", 7, &PlayerData::IDPTackles},
            {"Assist", 6, &PlayerData::IDPAssists},
            {"Sacks", 6, &PlayerData::IDPSacks},
            {"Fumbles", 7, &PlayerData::IDPFumbles}}}}},
        {2, {{"Fumbles", {{"Lost", 7, &PlayerData::FumblesLost}}}}},
    };
    return groups;
}

// The flags are 16-bit integers and any nonzero value counts as on. A group added to the enum
// without a case here falls to the default and stays hidden.
bool Shows(const frmSetup::ProjectionTab& t, int group)
{
    switch (group) {
    case kPassing: return t.ShowPassing != 0;
    case kRushing: return t.ShowRushing != 0;
    case kReceiving: return t.ShowReceiving != 0;
    case kKicking: return t.ShowKicking != 0;
    case kTeamDefense: return t.ShowTeamDefense != 0;
    case kIDP: return t.ShowIDPStats != 0;
    case kFumbles: return t.ShowFumbles != 0;
    default: return false;
    }
}

// The statistic columns a tab shows, left to right.
std::vector<const StatCol*> StatColumns(const frmSetup::ProjectionTab& t)
{
    // The walk goes group, block, column, the same order in which InitGridProjections lays out the
    // heads. Filling and reading back both count columns along this list, so a different order
    // here would put values under the wrong heads.
    std::vector<const StatCol*> out;
    for (int g = 0; g < kGroupCount; ++g) {
        if (!Shows(t, g)) continue;
        for (const StatBlock& b : Groups()[g].blocks)
            for (const StatCol& c : b.cols) out.push_back(&c);
    }
    return out;
}

// --- the name columns -----------------------------------------------------------------

enum NameField { kLast, kFirst, kIDPPos, kTeam };
struct NameCol {
    const char* head;
    double width;
    NameField field;
};

// The number of entries sets where the statistic columns begin, so the list must come out the same
// when the grid is built, filled and read back. With ShowName zero it is empty and the statistics
// start at column 2.
std::vector<NameCol> NameColumns(const frmSetup::ProjectionTab& t)
{
    if (!t.ShowName) return {};
    // Tested before ShowIDPStats, so a DEF tab gets just Last and Team whatever its other flags
    // say.
    if (t.PosCode == QLatin1String("DEF")) return {{"Last", 12, kLast}, {"Team", 8, kTeam}};
    if (t.ShowIDPStats)
        return {{"Last", 12, kLast}, {"First", 8, kFirst}, {"Pos", 5, kIDPPos}, {"Team", 6, kTeam}};
    return {{"Last", 12, kLast}, {"First", 8, kFirst}, {"Team", 6, kTeam}};
}

QString NameText(const PlayerData& p, NameField f)
{
    switch (f) {
    case kLast: return mdlPlayers::FieldTrimmed(p.Last);
    case kFirst: return mdlPlayers::FieldTrimmed(p.First);
    case kIDPPos: return mdlPlayers::FieldTrimmed(p.IDPPosition);
    case kTeam: return mdlPlayers::FieldTrimmed(p.Team);
    }
    return {};
}

// The player of a projection row by his name, first name first.
QString RowPlayerName(const pw::GridModel& m, const frmSetup::ProjectionTab& t, int row)
{
    const std::vector<NameCol> names = NameColumns(t);
    QString first, last;
    for (int i = 0; i < int(names.size()); ++i) {
        if (names[i].field == kFirst) first = m.GridGetText(2 + i, row).trimmed();
        if (names[i].field == kLast) last = m.GridGetText(2 + i, row).trimmed();
    }
    return (first + QLatin1Char(' ') + last).trimmed();
}

// A statistic column by its block and head ("Passing Statistics, Comp"), a
// column of its own by both in one ("Fumbles Recovered").
QString StatColumnName(const StatCol* c)
{
    const QString head = QString::fromLatin1(c->head);
    for (const StatGroup& g : Groups())
        for (const StatBlock& b : g.blocks) {
            if (c < b.cols.data() || c >= b.cols.data() + b.cols.size()) continue;
            const QString title = QString::fromLatin1(b.title);
            if (title.isEmpty()) return head;
            return b.cols.size() == 1 ? title + QLatin1Char(' ') + head : title + QStringLiteral(", ") + head;
        }
    return head;
}

void Head(pw::GridModel& m, int col, int row, int span, const char* text, int align)
{
    mdlGrid::SetTitleCell(m, col, row, span, QString::fromLatin1(text), align, kWhite, kBlue, true, false);
}

void Outline(pw::GridModel& m, int col, int row, int col2, int row2)
{
    m.GridSetBorder(col, row, col2, row2, 16, 0, 1);
}

}  // namespace

// Stores the settings and touches no grid. Column positions are worked out afresh from these flags
// on each use, so set them before InitGridProjections runs; changing them on a built grid would
// make UpdateFantasyPoints read the wrong columns. An index out of range is ignored.
void frmSetup::SetProjectionTab(int16_t Index, const QString& Title, const QString& PosCode, int16_t ShowName,
                                int16_t ShowPassing, int16_t ShowRushing, int16_t ShowReceiving,
                                int16_t ShowKicking, int16_t ShowTeamDefense, int16_t ShowIDPStats,
                                int16_t ShowFumbles)
{
    if (Index < 0 || Index >= kProjectionTabCount) return;
    ProjectionTab& t = ProjectionTabs[Index];
    t.Title = Title;
    t.PosCode = PosCode;
    t.ShowName = ShowName;
    t.ShowPassing = ShowPassing;
    t.ShowRushing = ShowRushing;
    t.ShowReceiving = ShowReceiving;
    t.ShowKicking = ShowKicking;
    t.ShowTeamDefense = ShowTeamDefense;
    t.ShowIDPStats = ShowIDPStats;
    t.ShowFumbles = ShowFumbles;
}

// Column 1 is a narrow margin, so the names start at 2 and the statistics follow them. With Last,
// First and Team shown the result is 2 + 3 = 5.
int frmSetup::ProjectionFirstStatCol(int Index) const
{
    if (Index < 0 || Index >= kProjectionTabCount) return 2;
    return 2 + int(NameColumns(ProjectionTabs[Index]).size());
}

// The points column comes right after the last statistic. With three name columns and the passing,
// rushing and fumbles groups on, that is 5 + 6 + 4 + 1 = 16.
int frmSetup::ProjectionPointsCol(int Index) const
{
    if (Index < 0 || Index >= kProjectionTabCount) return 2;
    return ProjectionFirstStatCol(Index) + int(StatColumns(ProjectionTabs[Index]).size());
}

// Captions the tabs and attaches one grid to each. It has to run before InitGridProjections is
// called for tabs above 0, since their grids are created here.
void frmSetup::InitTabProjections()
{
    tabProjections->TabStyleSettings(1);
    tabProjections->TabCount(kProjectionTabCount);
    for (int i = 0; i < kProjectionTabCount; ++i) {
        tabProjections->TabPropertyIndex(i);
        tabProjections->TabCaption(ProjectionTabCaptions[i]);
        // Grid 0 is not created here and must already exist. The null test lets a second call
        // reuse the grids made by the first.
        if (i > 0 && !gridProjections[i]) {
            gridProjections[i] = new pw::Grid(tabProjections);
            gridProjections[i]->setObjectName(QStringLiteral("gridProjections_%1").arg(i));
        }
        pw::Grid* g = gridProjections[i];
        g->setVisible(true);
        const QRect area = tabProjections->TabClientArea();
        // The height is held at zero or more, in case the tab strip has no room left for a client
        // area.
        g->setGeometry(area.left(), area.top(), area.width(), std::max(area.height(), 0));
        g->GridRedraw(false);
        tabProjections->TabAttachControl(g, i, area.left(), area.top());
        tabProjections->TabSizeControl(g, area.width(), area.height());
        g->GridRedraw(true);
    }
}

// Builds one tab's grid from scratch: heads first, then the player rows through
// UpdateGridProjections, then column fitting and cell styles, which need the filled rows.
// Redrawing is off from start to end, so the half-built grid is not painted.
void frmSetup::InitGridProjections(int16_t Index)
{
    if (Index < 0 || Index >= kProjectionTabCount) return;
    const ProjectionTab& t = ProjectionTabs[Index];
    pw::GridModel& m = gridProjections[Index]->model();
    const std::vector<NameCol> names = NameColumns(t);
    const int nameCount = int(names.size());
    // One more than the points column, for the narrow margin at the right edge.
    const int columns = ProjectionPointsCol(Index) + 1;

    m.GridRedraw(false);
    SetupGridStyle(m);
    m.GridColumnCount(columns);
    // The left margin is frozen along with the names, hence the extra 1. Without name columns
    // nothing is frozen.
    m.GridFrozenColumns(nameCount > 0 ? 1 + nameCount : 0);
    // Cutting back to the three heading rows drops player rows from an earlier build, so the fill
    // below starts again at row 4 instead of adding to them.
    m.GridRowCount(3);
    m.GridFrozenRows(3);
    PlainCells(m, 1, 1, columns, 3);
    m.GridColumnWidth(1, 2);

    // Heading rows: a title in row 2 over each block, the heads in row 3,
    // an outline round each block.
    std::vector<std::pair<int, int>> blocks;  // first and last column of each outlined block
    int c = 2;
    if (nameCount > 0) {
        Head(m, c, 2, nameCount, t.Title.toLatin1().constData(), 2);
        for (int i = 0; i < nameCount; ++i) {
            m.GridColumnWidth(c + i, names[i].width);
            Head(m, c + i, 3, 1, names[i].head, 0);
        }
        blocks.emplace_back(c, c + nameCount - 1);
        c += nameCount;
    }
    for (int g = 0; g < kGroupCount; ++g) {
        if (!Shows(t, g)) continue;
        const StatGroup& group = Groups()[g];
        for (const StatBlock& b : group.blocks) {
            const int n = int(b.cols.size());
            Head(m, c, 2, n, b.title, 2);
            for (int i = 0; i < n; ++i) {
                m.GridColumnWidth(c + i, b.cols[i].width);
                Head(m, c + i, 3, 1, b.cols[i].head, group.headAlign);
            }
            blocks.emplace_back(c, c + n - 1);
            c += n;
        }
    }
    // After the walk over the groups, c has reached the same column that ProjectionPointsCol
    // returns, because both count the same names and statistics.
    const int pointsCol = c;
    Head(m, pointsCol, 2, 1, "Fantasy", 2);
    Head(m, pointsCol, 3, 1, "Points", 2);
    m.GridColumnWidth(pointsCol, 7);
    blocks.emplace_back(pointsCol, pointsCol);
    m.GridColumnWidth(pointsCol + 1, 2);
    for (const auto& [first, last] : blocks) Outline(m, first, 2, last, 3);

    // Must come before the fitting and styling: the name widths are taken from the filled text,
    // and the row count read below depends on how many players were added.
    UpdateGridProjections(Index);

    // Every name and head in full, whatever the font.
    for (int col = 2; col < 2 + nameCount; ++col) {
        FitColumn(m, col, m.GridGetColumnText(col, 4));
        FitColumn(m, col, {m.GridGetText(col, 3)}, true);
    }
    for (int col = 2 + nameCount; col <= pointsCol; ++col) FitColumn(m, col, {m.GridGetText(col, 3)}, true);

    // The fill leaves one blank row after the last player. With 20 players they take rows 4 to 23,
    // R is 24 and lastRow is 23. With no player for the position R stays 3 and the styling is
    // skipped.
    const int R = m.GridRowCount();
    if (R > 3) {
        const int lastRow = R - 1;
        const int lastNameCol = 1 + nameCount;
        for (int col = 1; col <= columns; ++col) {
            if (col <= lastNameCol || col == columns) {
                PlainCells(m, col, 4, col, lastRow);
            } else if (col == pointsCol) {
                PlainCells(m, col, 4, col, lastRow);
                m.GridCellAlign(1);
            } else {
                // Statistic cells: bold black on the position's colour, editable,
                // shown without decimals (the cell keeps the whole value).
                m.GridSelectBlock(col, 4, col, lastRow);
                m.GridBlockColorFlag(1);
                m.GridCellForeColor(kBlack);
                m.GridCellBackColor(mdlGrid::PosColor(t.PosCode));
                m.GridCellBold(true);
                // Besides allowing edits, this decides where the cursor lands, since
                // tabProjections_Switch looks for the first cell that is not locked.
                m.GridCellLocked(false);
                m.GridCellKind(pw::CellKind::Number);
                m.GridCellAlign(1);
                m.GridCellDecimals(0);
            }
        }
        // The blank closing row gets the plain look and stays outside the outlines.
        PlainCells(m, 1, R, columns, R);
        for (const auto& [first, last] : blocks) Outline(m, first, 4, last, lastRow);
    }
    m.GridRedraw(true);
}

// Appends a row for each working player of the tab's position, in WorkPlayers order. It clears
// nothing, so the grid should hold just its heading rows when this is called, as
// InitGridProjections arranges.
void frmSetup::UpdateGridProjections(int16_t Index)
{
    if (Index < 0 || Index >= kProjectionTabCount) return;
    const ProjectionTab& t = ProjectionTabs[Index];
    pw::GridModel& m = gridProjections[Index]->model();
    const std::vector<NameCol> names = NameColumns(t);
    const std::vector<const StatCol*> stats = StatColumns(t);
    // PlayerCount and the vector's size are separate figures; taking the smaller keeps the index
    // inside the vector.
    const int count = std::min<int>(mdlPlayers::PlayerCount, int(WorkPlayers.size()));
    int r = m.GridLastDataRow() + 1;
    for (int i = 0; i < count; ++i) {
        PlayerData& p = WorkPlayers[i];
        if (mdlPlayers::FieldTrimmed(p.Pos) != t.PosCode) continue;
        // Grows the grid one row beyond the row being written, which leaves the blank closing row
        // at the end.
        m.GridRowCount(r + 1);
        // Column 0 lies left of the laid-out columns and carries the player's Id.
        // UpdateFantasyPoints finds the player by it, so a row need not match a position in
        // WorkPlayers.
        m.GridSetText(0, r, int(p.Id));
        int c = 2;
        for (const NameCol& n : names) m.GridSetText(c++, r, NameText(p, n.field));
        for (const StatCol* s : stats) m.GridSetText(c++, r, CellValue(p.*(s->field)));
        // Recomputed in the working player before Points is read on the next line, so the row does
        // not show a total left from earlier figures.
        mdlCalc::CalcFantasyPoints(p);
        m.GridSetText(c, r, WholeText(p.Points));
        ++r;
    }
}

// Copies one grid row back into its working player, recomputes the points and shows them. All
// statistics of the row are read, not just the edited one, so the caller need not say which cell
// changed.
void frmSetup::UpdateFantasyPoints(pw::GridModel& grid, int16_t Index, int32_t row)
{
    if (Index < 0 || Index >= kProjectionTabCount || row < 1 || row > grid.GridRowCount()) return;
    const std::optional<int16_t> id = pw::ToInt16(pw::LeadingNumber(grid.GridGetText(0, row)));
    if (!id || *id <= 0) return;  // a heading or empty row
    const int count = std::min<int>(mdlPlayers::PlayerCount, int(WorkPlayers.size()));
    PlayerData* player = nullptr;
    // The search stops at the first player with this Id. If none has it, the function returns
    // without changing the row or any player.
    for (int i = 0; i < count && !player; ++i)
        if (WorkPlayers[i].Id == *id) player = &WorkPlayers[i];
    if (!player) return;
    int c = ProjectionFirstStatCol(Index);
    // Uses the same column list as the fill, so each cell goes back to the field it came from.
    // When the loop ends, c stands on the points column, which is written below.
    for (const StatCol* s : StatColumns(ProjectionTabs[Index])) player->*(s->field) = float(grid.GridGetNumber(c++, row));
    mdlCalc::CalcFantasyPoints(*player);
    grid.GridSetText(c, row, WholeText(player->Points));
}

bool frmSetup::ProjectionCellsValid()
{
    for (int tab = 0; tab < kProjectionTabCount; ++tab) {
        const ProjectionTab& t = ProjectionTabs[tab];
        pw::Grid* grid = gridProjections[tab];
        pw::GridModel& m = grid->model();
        const std::vector<const StatCol*> stats = StatColumns(t);
        const int firstCol = ProjectionFirstStatCol(tab);
        const int lastRow = m.GridRowCount() - 1;  // the row below the players is empty
        for (int row = 4; row <= lastRow; ++row) {
            for (int i = 0; i < int(stats.size()); ++i) {
                const int at = firstCol + i;
                const QString text = m.GridGetText(at, row);
                // An empty cell reads back as 0.
                if (text.trimmed().isEmpty() || mdlInput::CellTextToSingle(text)) continue;
                pw::Msg::Show(QStringLiteral("Error Writing Player Table - \"%1\" is not a number (%2, %3)")
                                  .arg(text, RowPlayerName(m, t, row), StatColumnName(stats[size_t(i)])));
                ShowPage(kPageProjections);
                tabProjections->TabActive(tab);
                m.GridSetActiveCell(at, row);
                grid->setFocus(Qt::OtherFocusReason);
                return false;
            }
        }
    }
    return true;
}

// Commits an edit still open in the grid being left, so a value just typed is not left pending
// when another tab comes up. The switch itself is never cancelled here.
void frmSetup::tabProjections_BeforeSwitch(int /*tab*/, bool& /*cancel*/)
{
    const int leaving = tabProjections->TabActive();
    if (leaving >= 0 && leaving < kProjectionTabCount) gridProjections[leaving]->CommitEdit();
}

// Puts the active cell on the first unlocked cell, searching row by row from the top and left to
// right. If every cell is locked, no cell is made active and the focus stays where it is.
void frmSetup::tabProjections_Switch(int& tab)
{
    if (tab < 0 || tab >= kProjectionTabCount) return;
    pw::Grid* grid = gridProjections[tab];
    pw::GridModel& m = grid->model();
    for (int row = 1; row <= m.GridRowCount(); ++row) {
        for (int col = 1; col <= m.GridColumnCount(); ++col) {
            // GridCellLocked takes no position and answers for the selected cell, so the selection
            // has to move first.
            m.GridSelectCell(col, row);
            if (m.GridCellLocked()) continue;
            m.GridSetActiveCell(col, row);
            // The tab can change while another Setup page is in front; the focus is then left
            // alone and just the active cell is set.
            if (tabSetup->TabActive() == kPageProjections) grid->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
