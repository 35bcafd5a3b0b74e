#include "print/frmPrintCheatSheet.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "base/Numbers.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "print/PreviewControls.h"
#include "print/PrintOut.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/GridPrint.h"
#include "widgets/Seams.h"

namespace {

// --- the position pages --------------------------------------------------------------

constexpr int kPosColumns = 16;
// One head row, 55 ranks and a spare last row.
constexpr int kPosRows = 57;
// Column 1 holds the rank; three blocks of four columns follow, each after a narrow spacer
// (columns 2, 7 and 12). This table is indexed from 0, the grid's columns from 1.
constexpr double kPosWidths[kPosColumns] = {4, 1, 14, 5, 4, 4, 1, 14, 5, 4, 4, 1, 14, 5, 4, 4};
constexpr int kPosCentred[] = {1, 4, 5, 6, 9, 10, 11, 14, 15, 16};

// title is the head over the names; code is the position that FillSection looks for in the player
// table.
struct Block {
    const char* title;
    const char* code;
    pw::VbColor color;
};
// One head row with the ranks below it. Rank r goes into row headRow + r - firstRank + 1, so rank
// 60 of kOffense2Top lands in row 6. lastBorderRow may lie below the last rank; the outline then
// takes in empty rows.
struct Section {
    int headRow;
    int firstRank;
    int ranks;
    pw::VbColor rankColor;
    Block blocks[3];
    int lastBorderRow;
};

// The low byte of a colour is red and the third one blue, so 0xC00000 is a dark blue and 0x0000C0
// a dark red.
constexpr Block kQB{"Quarterbacks", "QB", 0xC00000};
constexpr Block kRB{"Running Backs", "RB", 0x00C000};
constexpr Block kWR{"Wide Receivers", "WR", 0x0000C0};
constexpr Block kTE{"Tight Ends", "TE", 0xFF00FF};
constexpr Block kPK{"Kickers", "PK", 0x0080FF};
constexpr Block kDEF{"Defenses / ST", "DEF", 0xC0C0C0};
constexpr Block kDB{"Defensive Backs", "DB", 0x808080};
constexpr Block kDL{"Defensive Line", "DL", 0x808080};
constexpr Block kLB{"Linebackers", "LB", 0x808080};

constexpr Section kOffense1{1, 1, 55, frmPrintCheatSheet::kNavy, {kQB, kRB, kWR}, 57};
// Carries on from page 1 with ranks 56 to 70 in rows 2 to 16; row 17 stays free above the next
// head.
constexpr Section kOffense2Top{1, 56, 15, frmPrintCheatSheet::kNavy, {kQB, kRB, kWR}, 16};
// Ranks 1 to 35 fill rows 19 to 53, and the outline runs on to the last row of the grid.
constexpr Section kOffense2Bottom{18, 1, 35, frmPrintCheatSheet::kNavy, {kTE, kPK, kDEF}, 57};
constexpr Section kIDP1{1, 1, 55, 0x808080, {kDB, kDL, kLB}, 57};
constexpr Section kIDP2{1, 56, 55, 0x808080, {kDB, kDL, kLB}, 57};

// First column of block b (0..2).
constexpr int BlockColumn(int b) { return 3 + 5 * b; }

// The relative luminance of a colour (0 black to 1 white).
double Luminance(pw::VbColor c)
{
    // Reads the lowest byte only, which is why green and blue are shifted down first. The curve
    // turns the sRGB value into linear light before the weighting.
    auto channel = [](pw::VbColor v) {
        const double x = double(v & 0xFF) / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c) + 0.7152 * channel(c >> 8) + 0.0722 * channel(c >> 16);
}

// The text colour of a head on `back`: the sheets' white where it reads, that
// is where it stands out from the fill by the 3:1 a bold heading needs; black
// on the lighter fills (the light grey of "Defenses / ST", the green and the
// orange), where it reads far better.
pw::VbColor HeadTextOn(pw::VbColor back)
{
    // White has luminance 1, hence the 1.05. The green 0x00C000 has a luminance near 0.377, which
    // gives about 2.46 and so black text; the grey 0x808080 gives about 3.9 and keeps white.
    const double contrastOfWhite = 1.05 / (Luminance(back) + 0.05);
    return contrastOfWhite >= 3.0 ? 0xFFFFFF : 0x000000;
}

// A cheat-sheet head cell: one column, bold text that reads on its fill,
// left-aligned, outlined.
void TitleCell(pw::GridModel& g, int col, int row, const QString& text, pw::VbColor back)
{
    mdlGrid::SetTitleCell(g, col, row, 1, text, 0, HeadTextOn(back), back, true, true);
}

// Steps shared by every page up to its size, then the size, every cell bold
// and the heading strips off.
void BeginPage(pw::GridModel& g, int cols, int rows)
{
    // Redrawing stays off until the calling layout function turns it on again as its last step, so
    // a return added in between would leave it off.
    g.GridRedraw(false);
    g.GridStyleSettings(pw::GridStyleCheatSheet);
    g.GridSelectionMode(3);
    g.PrintLayout().color = true;
    g.GridColumnCount(cols);
    g.GridRowCount(rows);
    // -1 for both column and row addresses the whole grid, so the bold below reaches all cells.
    g.GridSelectCell(-1, -1);
    g.GridCellBold(true);
    g.GridStyleSettings(pw::GridStyleCheatSheet);
}

void CommonFont(pw::GridModel& g)
{
    g.GridFontSize(8);
    g.GridFontName(QStringLiteral("Arial"));
}

void Margins(pw::GridModel& g, int top, int bottom, int left, int right)
{
    pw::GridPrintLayout& lay = g.PrintLayout();
    lay.marginTop = top;
    lay.marginBottom = bottom;
    lay.marginLeft = left;
    lay.marginRight = right;
}

void Shade(pw::GridModel& g, int c1, int r1, int c2, int r2, pw::VbColor color)
{
    // A band may run past the grid: rows 57 to 61 on a 57-row page shade row 57 alone, and a band
    // that starts below the last row is dropped.
    r2 = std::min(r2, g.GridRowCount());
    if (r1 > r2) return;
    g.GridBlockColorFlag(1);
    g.GridSelectBlock(c1, r1, c2, r2);
    g.GridCellBackColor(color);
}

void SectionHeads(pw::GridModel& g, const Section& s)
{
    TitleCell(g, 1, s.headRow, QStringLiteral("Rank"), s.rankColor);
    for (int b = 0; b < 3; ++b) {
        const int c = BlockColumn(b);
        const pw::VbColor color = s.blocks[b].color;
        TitleCell(g, c, s.headRow, QString::fromLatin1(s.blocks[b].title), color);
        TitleCell(g, c + 1, s.headRow, QStringLiteral("Team"), color);
        TitleCell(g, c + 2, s.headRow, QStringLiteral("Pts"), color);
        TitleCell(g, c + 3, s.headRow, QStringLiteral("Ovr"), color);
    }
}

void SectionBorders(pw::GridModel& g, const Section& s)
{
    // The rank column gets an outline of its own, then each block; the spacer columns stay
    // outside.
    g.GridSetBorder(1, s.headRow, 1, s.lastBorderRow, 15, 0, 1);
    for (int b = 0; b < 3; ++b)
        g.GridSetBorder(BlockColumn(b), s.headRow, BlockColumn(b) + 3, s.lastBorderRow, 15, 0, 1);
}

// The layout of a position page with one or two sections; the bands are
// (first start, step, last start, rows from start to the band's first row).
struct Bands {
    // A band covers five rows from start + offset. With {5, 10, 57, 2} the starts are 5, 15 and so
    // on to 55, and the bands begin at rows 7, 17 and so on to 57. On page 1 row 7 is rank 6, so
    // ranks 6 to 10, 16 to 20 and so on are shaded.
    int start, step, lastStart, offset;
};
void LayoutPositionPage(pw::GridModel& g, std::initializer_list<const Section*> sections,
                        std::initializer_list<Bands> bands)
{
    BeginPage(g, kPosColumns, kPosRows);
    for (const Section* s : sections) SectionHeads(g, *s);
    CommonFont(g);
    for (int c = 1; c <= kPosColumns; ++c) g.GridColumnWidth(c, kPosWidths[c - 1]);
    for (int c : kPosCentred) {
        g.GridSelectCell(c, -1);
        g.GridCellAlign(2);
    }
    Margins(g, 720, 360, 360, 360);
    // on paper too narrow for the page, a strip of columns repeats the rank
    // and the name of the block it shows
    g.PrintLayout().keys.clear();
    for (int b = 0; b < 3; ++b)
        g.PrintLayout().keys << pw::GridPrintKeys{BlockColumn(b), BlockColumn(b) + 3, {1, BlockColumn(b)}};
    for (const Section* s : sections) SectionBorders(g, *s);
    for (const Bands& b : bands)
        for (int start = b.start; start <= b.lastStart; start += b.step)
            Shade(g, 1, start + b.offset, kPosColumns, start + b.offset + 4, frmPrintCheatSheet::kBand);
    g.GridRedraw(true);
}

// A player's name as the sheets print it: first and last name, or a team
// defence's whole name.
QString SheetName(const mdlPlayers::PlayerData& p, bool defence)
{
    // A defence has its whole name in Last, so First is not read for it.
    const QString last = mdlPlayers::FieldTrimmed(p.Last);
    if (defence) return last;
    return mdlPlayers::FieldTrimmed(p.First) + QLatin1Char(' ') + last;
}

void FillSection(pw::GridModel& g, const Section& s)
{
    // Rank numbers are written for the whole section, also where no player fills the row.
    for (int k = 1; k <= s.ranks; ++k) g.GridSetText(1, s.headRow + k, s.firstRank + k - 1);
    const int lastRank = s.firstRank + s.ranks - 1;
    for (int slot = 0; slot < mdlPlayers::PlayerCount; ++slot) {
        const mdlPlayers::PlayerData& p = mdlPlayers::Players[size_t(slot)];
        const QString pos = mdlPlayers::FieldTrimmed(p.Pos);
        const int rank = p.PosRank;
        // PosRank alone picks the row, so the order of the table does not matter. A rank of 0
        // drops out here, as sections start at 1 or 56. Two players with the same position and
        // rank share a row, and the later slot's texts replace the earlier ones.
        if (rank < s.firstRank || rank > lastRank) continue;
        for (int b = 0; b < 3; ++b) {
            const QString code = QString::fromLatin1(s.blocks[b].code);
            const bool defence = code == QLatin1String("DEF");
            // Defences match in any letter case; the other codes must match exactly, so "qb" would
            // not be listed.
            const bool match = defence ? pos.compare(code, Qt::CaseInsensitive) == 0 : pos == code;
            if (!match) continue;
            // For the kickers on page 2, rank 1 gives 18 + 1 - 1 + 1 = 19, the row below their
            // head.
            const int row = s.headRow + rank - s.firstRank + 1;
            const int c = BlockColumn(b);
            g.GridSetText(c, row, SheetName(p, defence));
            g.GridSetText(c + 1, row, mdlPlayers::FieldTrimmed(p.Team));
            // A half goes to the even neighbour: 12.5 prints as 12 and 13.5 as 14.
            g.GridSetText(c + 2, row, pw::RoundHalfEven(double(p.Points)));
            g.GridSetText(c + 3, row, int(p.Overall));
        }
    }
}

// --- the overall pages ---------------------------------------------------------------

constexpr int kOvrColumns = 13;
// The head row and 50 picks. With two halves, columns 1 to 6 and 8 to 13, a page lists 100 picks.
constexpr int kOvrRows = 51;
constexpr double kOvrWidths[kOvrColumns] = {4, 6, 14, 5, 4, 4, 2, 4, 6, 14, 5, 4, 4};
// FillOverallEntry writes nothing under "Act", so that column prints empty.
const char* const kOvrHeads[6] = {"Rank", "Pos", "Player", "Team", "VBD", "Act"};

void LayoutOverallPage(pw::GridModel& g, int base, std::initializer_list<int> centred)
{
    BeginPage(g, kOvrColumns, kOvrRows);
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i < 6; ++i) TitleCell(g, 1 + 7 * half + i, 1, QString::fromLatin1(kOvrHeads[i]), frmPrintCheatSheet::kNavy);
    g.GridSetBorder(1, 1, 6, g.GridRowCount(), 15, 0, 1);
    g.GridSetBorder(8, 1, 13, g.GridRowCount(), 15, 0, 1);
    CommonFont(g);
    for (int c = 1; c <= kOvrColumns; ++c) g.GridColumnWidth(c, kOvrWidths[c - 1]);
    for (int c : centred) {
        g.GridSelectCell(c, -1);
        g.GridCellAlign(2);
    }
    Margins(g, 720, 720, 1440, 720);
    // on narrow paper a strip of columns repeats the rank and the player of
    // the half it shows
    g.PrintLayout().keys = {pw::GridPrintKeys{2, 6, {1, 3}}, pw::GridPrintKeys{8, 13, {8, 10}}};

    // Round bands: the rank row of overall pick k takes the colour of its
    // round, the rounds alternating from light cyan for round 1. Page 4 walks
    // page 3's rounds too, so a round keeps its colour across the pages.
    const int n = std::max<int>(1, mdlGlobals::Setup.NumTeams);
    const int limit = base + 100;
    bool odd = true;
    for (int p = 1; p <= limit; p += n) {
        const pw::VbColor color = odd ? frmPrintCheatSheet::kOddRound : frmPrintCheatSheet::kEvenRound;
        odd = !odd;
        const int last = p + n - 1;
        if (base == 0) {
            if (p <= 50) Shade(g, 1, p + 1, 6, std::min(p + n, 51), color);
            if (last > 50) Shade(g, 8, std::max(p - 49, 2), 13, std::min(p + n - 50, 51), color);
        } else {
            if (last > 100 && p <= 150) Shade(g, 1, std::max(p - 99, 2), 6, std::min(p + n - 100, 51), color);
            if (last > 150) Shade(g, 8, std::max(p - 149, 2), 13, std::min(p + n - 150, 51), color);
        }
    }
    g.GridRedraw(true);
}

// One overall entry into columns col..col + 3 (Pos, Player, Team, VBD).
void FillOverallEntry(pw::GridModel& g, int col, int row, const mdlPlayers::PlayerData& p)
{
    const QString pos = mdlPlayers::FieldTrimmed(p.Pos);
    // Position and rank run together, as in "RB12".
    g.GridSetText(col, row, pos + pw::FormatInt(p.PosRank));
    g.GridSetText(col + 1, row, SheetName(p, pos.toUpper() == QLatin1String("DEF")));
    g.GridSetText(col + 2, row, mdlPlayers::FieldTrimmed(p.Team));
    g.GridSetText(col + 3, row, pw::RoundHalfEven(double(p.VBD)));
}

void FillOverallPage(pw::GridModel& g, int base)
{
    for (int k = 1; k <= 50; ++k) {
        g.GridSetText(1, k + 1, base + k);
        g.GridSetText(8, k + 1, base + 50 + k);
    }
    // Only the entries the valuation ordered are listed: an entry beyond the
    // player count, or one naming a player already listed above it (as every
    // entry does before the first valuation), leaves its row empty.
    const int count = mdlPlayers::PlayerCount;
    // One flag per player slot, set once that player has been placed. The max keeps a negative
    // count from turning into a huge size.
    std::vector<bool> listed(size_t(std::max(count, 0)), false);
    // Null means there is nothing to list: the place is past the player count or its slot number
    // lies outside the table.
    auto entry = [&](int place) -> const mdlPlayers::PlayerData* {
        if (place >= count) return nullptr;
        const int slot = mdlPlayers::OverallOrder[size_t(place)];
        if (slot < 0 || slot >= count) return nullptr;
        return &mdlPlayers::Players[size_t(slot)];
    };
    // Marks the players of the page before, so page 4 does not list them again. For page 3 the
    // base is 0 and the loop does nothing.
    for (int place = 0; place < std::min(base, count); ++place) {
        const int slot = mdlPlayers::OverallOrder[size_t(place)];
        if (slot >= 0 && slot < count) listed[size_t(slot)] = true;
    }
    auto take = [&](int place) -> const mdlPlayers::PlayerData* {
        // Has to come first: entry() checks the range of the slot that is used as an index into
        // listed below.
        const mdlPlayers::PlayerData* p = entry(place);
        if (!p) return nullptr;
        const int slot = mdlPlayers::OverallOrder[size_t(place)];
        if (listed[size_t(slot)]) return nullptr;
        listed[size_t(slot)] = true;
        return p;
    };
    // rank order, so a repeated entry is the later one
    std::vector<const mdlPlayers::PlayerData*> players(100, nullptr);
    for (int i = 0; i < 100; ++i) players[size_t(i)] = take(base + i);
    // This loop visits entries 0, 50, 1, 51 and so on. Calling take() in here would let entry 50
    // claim a repeated player ahead of entry 1, hence the separate pass above.
    for (int k = 0; k < 50; ++k) {
        if (players[size_t(k)]) FillOverallEntry(g, 2, k + 2, *players[size_t(k)]);
        if (players[size_t(50 + k)]) FillOverallEntry(g, 9, k + 2, *players[size_t(50 + k)]);
    }
}

}  // namespace

// --- the window --------------------------------------------------------------------------

frmPrintCheatSheet::frmPrintCheatSheet(QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QStringLiteral("frmPrintCheatSheet"));
    setWindowTitle(QStringLiteral("Cheat Sheets - Print Preview"));
    // no system menu, no minimise, maximise or close buttons: "Close" closes it
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    resize(Twips(8160), Twips(6060));
    setSizeGripEnabled(true);

    mdlPrint::AddPreviewControlsTo(*this, 7935, 2235);

    // The page grids are only the sources of the preview and the printouts:
    // they stay off screen.
    for (int i = 0; i < kPages; ++i) {
        gridCheatSheet[size_t(i)] = new pw::Grid(this);
        gridCheatSheet[size_t(i)]->setObjectName(QStringLiteral("gridCheatSheet_%1").arg(i));
        gridCheatSheet[size_t(i)]->GridFontName(QStringLiteral("MS Sans Serif"));
        gridCheatSheet[size_t(i)]->setGeometry(Twips(360), Twips(3390), Twips(7575), Twips(2055));
        gridCheatSheet[size_t(i)]->hide();
    }

    // the load
    mdlPrint::MaximisePreview(*this, parent);
    fpSpreadPreview1->PreviewZoom(2, 100);
    InitGridOffense1();
    UpdateGridOffense1();
    InitGridOffense2();
    UpdateGridOffense2();
    InitGridOverall1();
    UpdateGridOverall1();
    InitGridOverall2();
    UpdateGridOverall2();
    InitGridIDP1();
    UpdateGridIDP1();
    InitGridIDP2();
    UpdateGridIDP2();
    PageCount = mdlGlobals::Setup.ShowIDP ? 6 : 4;
    CurrentPage = 0;
    ShowPage();
}

frmPrintCheatSheet::~frmPrintCheatSheet()
{
}

void frmPrintCheatSheet::ShowModal(QWidget* owner)
{
    // Built anew for each call, so the pages show the player table as it stands at that moment.
    frmPrintCheatSheet w(owner);
    RunModal(w);
}

// index counts from 0, one less than the page number on the label.
pw::GridModel& frmPrintCheatSheet::Page(int index) const { return gridCheatSheet[size_t(index)]->model(); }

void frmPrintCheatSheet::ShowPage()
{
    mdlPrint::ShowPageControls({cmdPreviousPage, cmdNextPage, cmdPrint, cmdClose, lblPageCount, fpSpreadPreview1},
                               CurrentPage, PageCount);
    fpSpreadPreview1->PreviewSetGrid(gridCheatSheet[size_t(CurrentPage)]);
}

void frmPrintCheatSheet::cmdNextPage_Click()
{
    if (mdlPrint::NextPage(CurrentPage, PageCount)) ShowPage();
}

void frmPrintCheatSheet::cmdPreviousPage_Click()
{
    if (mdlPrint::PreviousPage(CurrentPage)) ShowPage();
}

// Prints only the page in the preview, as a list of one. The result can be dropped because
// PrintPages reports failures itself; a cancelled file dialog stays silent.
void frmPrintCheatSheet::cmdPrint_Click() { mdlPrint::PrintPages({&Page(CurrentPage)}); }

void frmPrintCheatSheet::cmdClose_Click() { done(QDialog::Accepted); }

void frmPrintCheatSheet::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    mdlPrint::FitPreview(*this, *fpSpreadPreview1);
}

// --- pages 1 and 2 ---------------------------------------------------------------------------

void frmPrintCheatSheet::InitGridOffense1()
{
    LayoutPositionPage(Page(0), {&kOffense1}, {{5, 10, kPosRows, 2}});
}

void frmPrintCheatSheet::UpdateGridOffense1() { FillSection(Page(0), kOffense1); }

void frmPrintCheatSheet::InitGridOffense2()
{
    // The top bands are rows 2 to 6 and 12 to 16, ranks 56 to 60 and 66 to 70. The bottom ones
    // begin at rows 24, 34, 44 and 54: the first is ranks 6 to 10, and the last lies below rank 35
    // and is cut off at row 57.
    LayoutPositionPage(Page(1), {&kOffense2Top, &kOffense2Bottom}, {{1, 10, 11, 1}, {1, 10, 31, 23}});
}

void frmPrintCheatSheet::UpdateGridOffense2()
{
    FillSection(Page(1), kOffense2Top);
    FillSection(Page(1), kOffense2Bottom);
}

// --- pages 3 and 4 ---------------------------------------------------------------------------

void frmPrintCheatSheet::InitGridOverall1() { LayoutOverallPage(Page(2), 0, {1, 5, 8, 9, 12, 13}); }
void frmPrintCheatSheet::UpdateGridOverall1() { FillOverallPage(Page(2), 0); }
void frmPrintCheatSheet::InitGridOverall2() { LayoutOverallPage(Page(3), 100, {1, 5, 8, 12}); }
// Base 100 makes these ranks 101 to 200.
void frmPrintCheatSheet::UpdateGridOverall2() { FillOverallPage(Page(3), 100); }

// --- pages 5 and 6 ---------------------------------------------------------------------------

void frmPrintCheatSheet::InitGridIDP1() { LayoutPositionPage(Page(4), {&kIDP1}, {{5, 10, kPosRows, 2}}); }
void frmPrintCheatSheet::UpdateGridIDP1() { FillSection(Page(4), kIDP1); }
// The bands are those of page 5, but row 2 is rank 56 here, so the first one, rows 7 to 11, covers
// ranks 61 to 65.
void frmPrintCheatSheet::InitGridIDP2() { LayoutPositionPage(Page(5), {&kIDP2}, {{5, 10, kPosRows, 2}}); }
void frmPrintCheatSheet::UpdateGridIDP2() { FillSection(Page(5), kIDP2); }
