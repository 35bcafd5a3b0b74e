// Printing a grid: one routine lays a GridModel out as pages (column widths
// from the grid's font, cell fonts, colours, borders, spans, the heading row,
// page header and footer, margins in twips) and paints one page. The printer
// (GridPrint) and the preview (GridPreview) both go through it, so the
// preview shows exactly what comes out of the printer.
//
// A grid taller than a page goes on over more pages (the heading row, when
// the grid shows one, repeated on each); a grid wider than the space between
// the margins goes on over pages to the right, in strips of whole columns
// (the columns that say whose row it is repeated on each: the layout's row
// keys, else the row heads and frozen columns): pages run down the first
// strip, then down the next. Only a column that does not fit beside its keys
// makes the table smaller. A column whose text is wider than it takes the
// free width of its page first; a text still too wide is printed in a
// smaller font, never below kGridPrintMinPoints, and ends in "…" beyond.
#pragma once

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include "widgets/GridModel.h"

class QPainter;
class QPaintDevice;
class QPrinter;
class QPrintPreviewWidget;

namespace pw {

class Grid;

// How one cell is painted, on screen and on paper.
struct GridCellPaint {
    bool color = true;               // the cell's colours (false: black on white)
    double pad = 2;                  // text padding inside the cell, device pixels
    double lineWidth = 1;            // border width, device pixels
    const QWidget* widget = nullptr; // screen painting: style of check boxes
    double reserveRight = 0;         // screen: pixels at the right kept for a mark (a combo box's arrow)
    double minPoints = 0;            // paper: the smallest size a text is fitted to (at the painter's scale)
};
// The smallest size of a printed text, in points as it comes out on paper.
inline constexpr double kGridPrintMinPoints = 6;
// The font in which the widest of the texts fits `width` (pixels of the
// device): the font itself when they fit, else the same face smaller, but
// never smaller than minPoints.
QFont FittedFont(const QFont& font, const QStringList& texts, double width, const QPaintDevice* device,
                 double minPoints = 0);
// Background, text (or check box) of a cell in rect. On paper (how.widget
// null) a text wider than the cell is shown whole in a smaller font, down to
// how.minPoints, and ends in "…" where even that is too wide; on screen it
// ends in "…" after the last character that fits (ScreenCellText).
void PaintGridCell(QPainter& p, const GridModel& m, int col, int row, const QRectF& rect, const QFont& font,
                   const GridCellPaint& how);
// The text a cell shows on screen in rect (with how's padding and reserve):
// its whole text where that fits, else as much as fits followed by "…"
// (empty for a check box).
QString ScreenCellText(const GridModel& m, int col, int row, const QRectF& rect, const QFont& font,
                       const GridCellPaint& how);
// The cell's own border lines (sides inside a span are left out).
void PaintGridCellBorders(QPainter& p, const GridModel& m, int col, int row, const QRectF& rect,
                          const GridCellPaint& how);

// One line of a page header or footer: its left, centred and right parts.
struct GridHeaderLine {
    QString left, center, right;
};
// "/l" "/c" "/r" start a left, centred or right part (text before any of
// them is centred), "/n" a new line, "/p" the page number, "/pc" the page
// count, "/d" today's date, "//" a slash.
QList<GridHeaderLine> ParseGridHeader(const QString& text, int page, int pageCount);

// Pages of the grid on a sheet of paper of pageRect (device pixels of
// device, the whole sheet; the margins come from the grid's PrintLayout).
int GridPageCount(const GridModel& m, const QPaintDevice* device, const QRectF& pageRect);
// Where a cell is printed: the page (from 1, 0 when the cell is not
// printed) and its rectangle there, in the same pixels as pageRect; a cell
// repeated on several pages gives its first.
QRectF GridPrintCellRect(const GridModel& m, const QPaintDevice* device, const QRectF& pageRect, int col, int row,
                         int* page = nullptr);
// Paints page pageNumber (from 1) with the painter, whose device gives the
// resolution; pageCount 0 = work it out.
void PaintGridPage(QPainter& p, const GridModel& m, const QRectF& pageRect, int pageNumber, int pageCount = 0);

// Prints the grid as one document on the printer and returns when done;
// false when the printer could not be opened. Pages fromPage..toPage (from
// 1; 0 = first / last).
bool GridPrint(const GridModel& m, QPrinter& printer, int fromPage = 0, int toPage = 0);
bool GridPrint(const Grid& g, QPrinter& printer, int fromPage = 0, int toPage = 0);
// Several grids, page after page, as one document.
bool GridPrintDocument(const QList<const GridModel*>& grids, QPrinter& printer);

// The program's one printer: every printout and preview uses it; the
// printer set-up dialog changes it.
QPrinter& AppPrinter();

// The print preview: shows a grid's printout as GridPrint would print it on
// AppPrinter().
class GridPreview : public QWidget {
    Q_OBJECT
public:
    explicit GridPreview(QWidget* parent = nullptr);
    ~GridPreview() override;

    // Shows that grid's printout (again after a refill: the new content).
    void PreviewSetGrid(GridModel* m);
    void PreviewSetGrid(Grid* g);
    GridModel* PreviewGrid() const { return model_; }
    // mode 0: whole page, 1: page width, 2: percent (100 = actual size).
    void PreviewZoom(int mode, int percent = 100);
    int PreviewPageCount() const;
    void PreviewPage(int page);  // from 1
    int PreviewPage() const;
    QPrintPreviewWidget* PreviewWidget() const { return preview_; }

private:
    QPrintPreviewWidget* preview_;
    QPointer<GridModel> model_;
};

}  // namespace pw
