/*
 * Shows one team's roster at a time as a sheet of paper and prints one, several or all of them.
 * LayoutTeamSheet gives a grid model its fixed form, and FillTeamSheet then copies one team's
 * rows, header and footer into it. The preview lays out its hidden grid once and refills it
 * whenever ShowPage runs, while printing several pages builds a fresh model for each. Layout has
 * to come before fill, because the fill sets the final row and column counts and hides the surplus
 * columns.
 */
#include "print/frmPrintPreview.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>

#include "core/Globals.h"
#include "base/Numbers.h"
#include "base/Platform.h"
#include "print/PreviewControls.h"
#include "print/PrintOut.h"
#include "print/frmPrintDialog.h"
#include "teams/frmTeams.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/GridPrint.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

namespace {

// Indexed by grid column from 0, so there is one entry more than kPrintColumns.
const char* const kHeadings[12] = {"ID",  "Pick",    "Pos",      "Player",  "Teams",   "Points",
                                   "VBD", "ADP",     "Auction",  "Amt Paid", "Overall", "Pos Rank"};
}  // namespace

frmPrintPreview::frmPrintPreview(QWidget* parent) : ModalWindow(parent)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Teams - Print Preview"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    resize(Twips(8400), Twips(6945));

    mdlPrint::AddPreviewControlsTo(*this, 7935, 6945 - 600 - 600);

    // The print grid is only the source of the preview and the printouts.
    gridTeamPrint = new pw::Grid(this);
    gridTeamPrint->setObjectName(QStringLiteral("gridTeamPrint"));
    gridTeamPrint->GridFontName(QStringLiteral("MS Sans Serif"));
    gridTeamPrint->setGeometry(Twips(360), Twips(2160), Twips(7575), Twips(2055));
    gridTeamPrint->hide();

    // the load
    mdlPrint::MaximisePreview(*this, parent);
    fpSpreadPreview1->PreviewZoom(2, 100);
    InitGridTeamPrint();
    // A start page past the end opens the last page: 9 with 8 pages becomes 7. With no pages at
    // all the upper bound is held at 0, since std::clamp needs a lower bound that is not above the
    // upper one.
    CurrentPage = int16_t(std::clamp<int>(mdlGlobals::PrintStartPage, 0, std::max(PageCount() - 1, 0)));
    ShowPage();
}

frmPrintPreview::~frmPrintPreview()
{
}

void frmPrintPreview::ShowModal(QWidget* owner)
{
    frmPrintPreview w(owner);
    RunModal(w);
}

int frmPrintPreview::PageCount() const
{
    // The open team window decides the count, so the pages match its tabs; without that window the
    // league setting is used.
    if (frmTeams* teams = frmTeams::instance()) return teams->TabTeams->TabCount();
    return mdlGlobals::Setup.NumTeams;
}

// --- the print grid ----------------------------------------------------------------------

void frmPrintPreview::LayoutTeamSheet(pw::GridModel& g)
{
    g.GridRedraw(false);
    g.GridSelectionMode(3);
    // The count leaves out column 0, just as the row count leaves out heading row 0, which is why
    // the column loops here run up to and including kPrintColumns.
    g.GridColumnCount(kPrintColumns);
    g.GridRowCount(kPrintRows);
    g.GridStyleSettings(pw::GridStyleTeamSheet);  // the heading row, no row numbers
    for (int c = 0; c <= kPrintColumns; ++c) g.GridSetText(c, 0, QString::fromLatin1(kHeadings[c]));
    // the headings centred over their columns, as on screen
    g.GridSelectBlock(0, 0, kPrintColumns, 0);
    g.GridCellAlign(2);
    g.GridFontSize(10);

    // Without auction support the two money columns stay in the grid at width 0, so the column
    // numbers are the same in both cases.
    const bool auction = mdlGlobals::Setup.AuctionSupport;
    // Where format is false the kind and align entries have no effect, because the loop below
    // skips that column and only its width is used.
    struct Col {
        double width;
        bool format;
        pw::CellKind kind;
        int align;
    };
    const Col cols[kPrintColumns + 1] = {
        {0, false, pw::CellKind::Text, 0},
        {6, true, pw::CellKind::Static, 2},
        {6, false, pw::CellKind::Text, 0},
        {15, false, pw::CellKind::Text, 0},
        {6, false, pw::CellKind::Text, 0},
        {6, true, pw::CellKind::Integer, 2},
        {5, true, pw::CellKind::Integer, 2},
        {6, true, pw::CellKind::Static, 2},
        {auction ? 6.0 : 0.0, true, pw::CellKind::Number, 1},
        {auction ? 7.0 : 0.0, true, pw::CellKind::Number, 1},
        {6, true, pw::CellKind::Integer, 2},
        {0, false, pw::CellKind::Text, 0},
    };
    for (int c = 0; c <= kPrintColumns; ++c) g.GridColumnWidth(c, cols[c].width);
    for (int c = 0; c <= kPrintColumns; ++c) {
        if (!cols[c].format) continue;
        // Row -1 addresses the whole column, so the format is not tied to the number of rows,
        // which the fill changes later.
        g.GridSelectCell(c, -1);
        g.GridCellKind(cols[c].kind);
        if (cols[c].kind == pw::CellKind::Number) g.GridCellDecimals(2);
        g.GridCellAlign(cols[c].align);
    }
    pw::GridPrintLayout& lay = g.PrintLayout();
    lay.marginTop = 720;
    lay.marginBottom = 1440;
    // The sheet is 13 characters narrower without the two money columns (6 + 7), so it starts
    // further in on the paper.
    lay.marginLeft = auction ? 1440 : 2160;
    lay.marginRight = 1080;
    // a sheet wider than the paper repeats the pick and the player on every
    // strip of columns, so no strip is bare numbers
    lay.keys = {pw::GridPrintKeys{1, frmTeams::kColumnCount, {1, 3}}};
    g.GridRedraw(true);
}

void frmPrintPreview::FillTeamSheet(pw::GridModel& g, int page)
{
    frmTeams* teams = frmTeams::instance();
    // With no team window, or no grid for this page, roster stays null and the sheet comes out
    // with no rows but still with its header and footer.
    const pw::GridModel* roster = teams ? teams->gridTeams(page) : nullptr;
    const int rows = roster ? roster->GridRowCount() : 0;
    const int cols = roster ? roster->GridColumnCount() : frmTeams::kColumnCount;
    // The sheet takes the roster's own size, so the kPrintRows set by the layout last only until
    // the first fill.
    g.GridRowCount(rows);
    g.GridColumnCount(cols);
    // the roster's sort keys beyond the copied columns take no room on paper
    for (int c = kPrintColumns + 1; c <= cols; ++c) g.GridColumnWidth(c, 0);
    g.GridRedraw(false);
    if (roster) {
        const pw::GridModel& m = *roster;
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols - 2; ++c) g.GridSetText(c, r, m.GridGetText(c, r));
    }
    // A page outside the table of names gives an empty header name instead of reading past the
    // array.
    const QString name = page >= 0 && page < mdlGlobals::SetupData::kMaxTeams
                             ? mdlGlobals::Setup.TeamNames[size_t(page)]
                             : QString();
    // In the header and footer /c, /l and /r place the text that follows and /n ends a line. The
    // name and the date go through HeaderText because they are free text, and a short date may
    // itself contain slashes.
    g.PrintLayout().header = QStringLiteral("/c") + mdlPrint::HeaderText(name) + QStringLiteral("/n/n/n");
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    g.PrintLayout().footer = QStringLiteral("/l") + mdlPrint::HeaderText(date) + QStringLiteral("/r Page: ") +
                             pw::FormatInt(page + 1);
    g.GridRedraw(true);
}

void frmPrintPreview::InitGridTeamPrint() { LayoutTeamSheet(gridTeamPrint->model()); }

void frmPrintPreview::UpdateGridTeamPrint(int page) { FillTeamSheet(gridTeamPrint->model(), page); }

// --- paging -----------------------------------------------------------------------------------

void frmPrintPreview::ShowPage()
{
    // The grid is refilled before it is handed to the preview, so the preview is given the content
    // that belongs to CurrentPage.
    mdlPrint::ShowPageControls({cmdPreviousPage, cmdNextPage, cmdPrint, cmdClose, lblPageCount, fpSpreadPreview1},
                               CurrentPage, PageCount());
    UpdateGridTeamPrint(CurrentPage);
    fpSpreadPreview1->PreviewSetGrid(gridTeamPrint);
}

void frmPrintPreview::cmdNextPage_Click()
{
    if (mdlPrint::NextPage(CurrentPage, PageCount())) ShowPage();
}

void frmPrintPreview::cmdPreviousPage_Click()
{
    if (mdlPrint::PreviousPage(CurrentPage)) ShowPage();
}

void frmPrintPreview::cmdPrint_Click()
{
    mdlGlobals::PrintPageCount = mdlGlobals::Setup.NumTeams;
    frmPrintDialog::ShowModal(this);
    // An empty range to begin with; the cases that reach the loop below replace both ends.
    int first = 0, last = -1;
    switch (mdlGlobals::PrintMode) {
    case 1:
        first = 0;
        last = mdlGlobals::Setup.NumTeams - 1;
        break;
    case 2:
        // the print grid holds the page shown
        mdlPrint::PrintPages({&gridTeamPrint->model()});
        return;
    case 3:
        // The dialog counts pages from 1 and the teams count from 0: pages 2 to 4 are teams 1 to
        // 3.
        first = mdlGlobals::PrintFirstPage - 1;
        last = mdlGlobals::PrintLastPage - 1;
        break;
    default:
        return;
    }
    // each page on a grid of its own, laid out and filled as the preview's
    std::vector<std::unique_ptr<pw::GridModel>> sheets;
    // Holds bare pointers to models owned by sheets. Each model has its own heap allocation, so a
    // growing vector does not move it, but sheets must live until PrintPages has returned.
    QList<const pw::GridModel*> pages;
    for (int page = first; page <= last; ++page) {
        auto sheet = std::make_unique<pw::GridModel>();
        // The font comes first and matches the preview's, since column widths are given in
        // characters.
        sheet->GridFontName(gridTeamPrint->GridFontName());
        LayoutTeamSheet(*sheet);
        FillTeamSheet(*sheet, page);
        // The pointer is taken before the move below, which leaves sheet null.
        pages << sheet.get();
        sheets.push_back(std::move(sheet));
    }
    mdlPrint::PrintPages(pages);
    ShowPage();
}

void frmPrintPreview::cmdClose_Click() { done(QDialog::Accepted); }

void frmPrintPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    mdlPrint::FitPreview(*this, *fpSpreadPreview1);
}
