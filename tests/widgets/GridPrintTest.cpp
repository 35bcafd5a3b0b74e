// Printing grids: header and footer codes, pages of a long grid, the text on
// them, colours and spans, and the preview matching the printout.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "widgets/GridPrint.h"

using pw::GridModel;

namespace {

// Text of a PDF (all pages, or one), through pdftotext.
QString PdfText(const QString& file, int page = 0)
{
    // -layout keeps the cells of a row side by side with blanks between them. The searches for
    // "Player1 ", "Head1 " and "Row1 " below need that blank, as it tells Player1 from Player10.
    QStringList args{QStringLiteral("-layout")};
    // Page 0 sets no range and so reads the whole file; -f and -l with the same number read that
    // one page.
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << file << "-";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // Waits up to 30 seconds. If the program does not start, the result is an empty string, not an
    // error.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPages(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(30000);
    // "Pages:" is six characters long, so mid(6) of "Pages:   4" leaves "   4", which trims to 4.
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    // No page line was found. -1 equals no real page count, so a comparison with an expected count
    // fails.
    return -1;
}

// Tests that read a PDF back ask this first and skip themselves if it is false; otherwise the
// empty text from PdfText would look like a failed printout.
bool HavePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// Fixes sheet size and orientation so that page counts do not hang on the machine's default
// printer. It may be called again on the same printer to send the next printout to another file.
void PdfPrinter(QPrinter& printer, const QString& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
}

// A roster-like list: headings in row 0 and n rows.
void Roster(GridModel& m, int n)
{
    m.GridStyleSettings(pw::GridStyleTeamSheet);
    m.GridColumnCount(3);
    m.GridRowCount(n);
    m.GridColumnWidth(1, 6);
    m.GridColumnWidth(2, 24);
    m.GridColumnWidth(3, 8);
    m.GridSetText(1, 0, QStringLiteral("Pick"));
    m.GridSetText(2, 0, QStringLiteral("Player Name"));
    m.GridSetText(3, 0, QStringLiteral("Points"));
    // Column 3 with row -1 addresses the column as a whole; the kind and the decimals set next go
    // to what is selected here, so the selection must come first.
    m.GridSelectCell(3, -1);
    m.GridCellKind(pw::CellKind::Number);
    m.GridCellDecimals(1);
    for (int r = 1; r <= n; ++r) {
        m.GridSetText(1, r, r);
        m.GridSetText(2, r, QStringLiteral("Player%1").arg(r));
        // Quarters are exact in binary, so rounding ties are real ones: row 21 holds exactly
        // 105.25, row 200 exactly 150.
        m.GridSetText(3, r, 100.0 + r * 0.25);
    }
}

}  // namespace

TEST(GridPrint, HeaderAndFooterCodes)
{
    struct Case {
        const char* text;
        int lines;
        const char* left;
        const char* center;
        const char* right;
    } cases[] = {
        {"/cTeam One", 1, "", "Team One", ""},
        {"/lLeft/cMid/rRight", 1, "Left", "Mid", "Right"},
        {"/rPage /p of /pc", 1, "", "", "Page 3 of 7"},
        {"Plain 50/50", 1, "", "Plain 50/50", ""},
        {"a//b", 1, "", "a/b", ""},
        {"/lTop/nBottom", 2, "Bottom", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case is parsed as page 3 of 7, which is where "Page 3 of 7" comes from.
        const auto lines = pw::ParseGridHeader(QString::fromLatin1(c.text), 3, 7);
        // Must stop the test on a mismatch, since last() may not be called on an empty list.
        ASSERT_EQ(lines.size(), c.lines);
        // Looks at the last line alone. For "/lTop/nBottom" that is "Bottom", still on the left:
        // the side chosen by /l carries over the line break. Text with no side code goes to the
        // centre, and the slash in "50/50" stays because no code follows it.
        EXPECT_EQ(lines.last().left, c.left);
        EXPECT_EQ(lines.last().center, c.center);
        EXPECT_EQ(lines.last().right, c.right);
    }
    // An empty header gives no lines at all, rather than one blank line.
    EXPECT_TRUE(pw::ParseGridHeader(QString(), 1, 1).isEmpty());
    EXPECT_FALSE(pw::ParseGridHeader(QStringLiteral("/d"), 1, 1).first().center.isEmpty());
}

TEST(GridPrint, ALongGridGoesOnOverPagesWithHeadingsHeaderAndFooter)
{
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext not installed";
    QTemporaryDir dir;
    GridModel m;
    Roster(m, 200);
    m.PrintLayout().header = QStringLiteral("/cThe Sharks");
    m.PrintLayout().footer = QStringLiteral("/lPrinted/rPage /p of /pc");
    const QString file = dir.filePath("long.pdf");
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, file);
    ASSERT_TRUE(pw::GridPrint(m, printer));
    // Counted on the same printer that printed, because the count depends on its resolution and
    // sheet size.
    const int pages = pw::GridPageCount(m, &printer, printer.paperRect(QPrinter::DevicePixel));
    // With three pages or more, page 2 has neighbours on both sides, so the range printed below is
    // a true part of the whole.
    EXPECT_GT(pages, 2);
    EXPECT_EQ(PdfPages(file), pages);
    const QString first = PdfText(file, 1), second = PdfText(file, 2), all = PdfText(file);
    EXPECT_TRUE(first.contains("The Sharks"));
    EXPECT_TRUE(first.contains(QStringLiteral("Page 1 of %1").arg(pages)));
    EXPECT_TRUE(second.contains(QStringLiteral("Page 2 of %1").arg(pages)));
    EXPECT_TRUE(second.contains("Player Name"));  // headings repeat
    EXPECT_TRUE(first.contains("Player1 "));
    EXPECT_FALSE(second.contains("Player1 "));
    // every row printed once, numbers with their decimals
    EXPECT_EQ(all.count(QRegularExpression("Player\\d+")), 200);
    // The points of row 200: 100 + 200 * 0.25, shown with one decimal.
    EXPECT_TRUE(all.contains("150.0"));
    EXPECT_TRUE(all.contains("105.2"));  // 105.25 shown half to even

    // a page range
    const QString part = dir.filePath("part.pdf");
    PdfPrinter(printer, part);
    // First and last page are both included, so 2 to 2 prints one sheet. It keeps its number and
    // the total of the full printout, as the footer check below shows.
    ASSERT_TRUE(pw::GridPrint(m, printer, 2, 2));
    EXPECT_EQ(PdfPages(part), 1);
    EXPECT_TRUE(PdfText(part).contains(QStringLiteral("Page 2 of %1").arg(pages)));
}

TEST(GridPrint, AFullSheetFitsOnePage)
{
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext not installed";
    // sheet shaped like a page: 16 narrow columns, 57 rows, 8-point font,
    // no headings, half-inch top and quarter-inch other margins
    QTemporaryDir dir;
    GridModel m;
    m.GridStyleSettings(pw::GridStyleCheatSheet);
    m.GridColumnCount(16);
    m.GridRowCount(57);
    // -1 for both column and row addresses the whole grid, so the bold, size and font name that
    // follow apply throughout.
    m.GridSelectCell(-1, -1);
    m.GridCellBold(true);
    m.GridFontSize(8);
    m.GridFontName(QStringLiteral("Arial"));
    // Widths in characters, 88 in total: three groups of 28 (4 + 1 + 14 + 5 + 4) and a last column
    // of 4.
    const double widths[] = {4, 1, 14, 5, 4, 4, 1, 14, 5, 4, 4, 1, 14, 5, 4, 4};
    for (int c = 1; c <= 16; ++c) m.GridColumnWidth(c, widths[c - 1]);
    // Margins are in 1/1440 inch, so 720 is half an inch and 360 a quarter.
    m.PrintLayout().marginTop = 720;
    m.PrintLayout().marginBottom = m.PrintLayout().marginLeft = m.PrintLayout().marginRight = 360;
    m.GridSetText(3, 1, QStringLiteral("Quarterbacks"));
    // Rows 2 to 56 hold Name1 to Name55; finding Name55 later shows that the sheet is filled down
    // to its second last row.
    for (int r = 2; r <= 56; ++r) {
        m.GridSetText(1, r, r - 1);
        m.GridSetText(3, r, QStringLiteral("Name%1").arg(r - 1));
    }
    m.GridSetBorder(1, 1, 1, 57, 15, 0, 1);
    const QString file = dir.filePath("sheet.pdf");
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, file);
    ASSERT_TRUE(pw::GridPrint(m, printer));
    EXPECT_EQ(PdfPages(file), 1);
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains("Quarterbacks"));
    EXPECT_TRUE(text.contains("Name55"));
}

namespace {

// The words of one page of a PDF with their boxes in points from the
// sheet's top left corner, through pdftotext.
struct PdfWord {
    QString text;
    QRectF box;
};
// Returns the words in the order pdftotext writes them, which callers rely on when they join words
// back into a text. Blanks split words, so "Ron Steele" comes back as two entries.
QList<PdfWord> PdfWords(const QString& file, int page)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {"-bbox", "-f", QString::number(page), "-l", QString::number(page), file, "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Captures the four box edges and the word. The word is taken as it stands in the HTML, where
    // & and < are escaped, so texts looked up this way should hold neither.
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<PdfWord> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF b(m.captured(3).toDouble(), m.captured(4).toDouble());
        out.push_back({m.captured(5), QRectF(a, b)});
    }
    return out;
}

}  // namespace

TEST(GridPrint, EveryTextIsPrintedWholeInsideItsCell)
{
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext not installed";
    // the cheat sheets' face: 8-point bold, narrow columns
    GridModel m;
    m.GridStyleSettings(pw::GridStyleCheatSheet);
    m.GridColumnCount(6);
    m.GridRowCount(8);
    m.GridSelectCell(-1, -1);
    m.GridCellBold(true);
    m.GridFontSize(8);
    m.GridFontName(QStringLiteral("Arial"));
    // Sets all columns, so it has to come before the wider column 1 or it would overwrite it.
    m.GridColumnWidth(-1, 6);
    m.GridColumnWidth(1, 14);
    m.PrintLayout().marginTop = m.PrintLayout().marginLeft = m.PrintLayout().marginRight = 360;
    const QString header = QStringLiteral("/cA page header far longer than any sheet of paper is wide, so long "
                                          "that it would run into the margins on both sides of the sheet, were it not "
                                          "printed in a smaller font than the grid has");
    m.PrintLayout().header = header;
    struct Case {
        int col, row, align, span;
        const char* text;
    } cases[] = {
        {1, 1, 0, 1, "Ralph Zimmerman"},               // a name a little too long
        {1, 2, 0, 1, "Christopher Montgomery-Smith"},  // far too long
        {2, 3, 1, 1, "123456789012"},                  // a number, right-aligned
        {3, 4, 2, 1, "Pittsburgh Steelers"},           // centred
        {4, 5, 0, 2, "Defenses / Special Teams"},      // over two columns
        {1, 6, 0, 1, "Ron Steele"},                    // one that fits
    };
    for (const Case& c : cases) {
        m.GridSetText(c.col, c.row, QString::fromLatin1(c.text));
        // The alignment goes to the selected cell, so each case selects its own cell first.
        m.GridSelectCell(c.col, c.row);
        m.GridCellAlign(c.align);
        if (c.span > 1) m.GridSpanCells(c.col, c.row, c.span, 1);
    }
    QTemporaryDir dir;
    const QString file = dir.filePath("cells.pdf");
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, file);
    ASSERT_TRUE(pw::GridPrint(m, printer));
    const QList<PdfWord> words = PdfWords(file, 1);
    ASSERT_FALSE(words.isEmpty());
    // Turns printer pixels into points: at 1200 dots per inch, 1200 pixels become 72 points.
    const double toPt = 72.0 / printer.resolution();
    // Keeps the size but puts the corner at 0,0, because pdftotext measures from the sheet's
    // corner too.
    const QRectF paper(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
    // Two pixels at 96 per inch. toPt times the resolution is 72, so this is 2 * 72 / 96 = 1.5
    // points on any printer.
    const double pad = 2.0 * toPt * printer.resolution() / 96.0;
    // each word of a text where the text's cell is, inside its padding
    auto wordsIn = [&](const QRectF& area) {
        QStringList found;
        // A word belongs to the cell that holds its centre. One that sticks out is thus still
        // found, and then fails the check of its edges instead of going unnoticed.
        for (const PdfWord& w : words)
            if (area.contains(w.box.center())) found << w.text;
        return found.join(' ');
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QRectF dev = pw::GridPrintCellRect(m, &printer, paper, c.col, c.row);
        const QRectF cell(dev.topLeft() * toPt, dev.size() * toPt);
        ASSERT_FALSE(cell.isEmpty());
        EXPECT_EQ(wordsIn(cell).toStdString(), c.text);
        // Allows 0.3 points for rounding: the sides move in by 1.2 points instead of 1.5, while
        // top and bottom move out by 0.3.
        const QRectF inner = cell.adjusted(pad - 0.3, -0.3, -pad + 0.3, 0.3);
        for (const PdfWord& w : words)
            if (cell.contains(w.box.center())) {
                EXPECT_TRUE(inner.contains(w.box)) << w.text.toStdString() << " runs out of its cell";
            }
    }
    // the header whole, between the margins
    const double margin = 360 * 72.0 / 1440;
    // The margin is 18 points. On a letter sheet, 612 points wide, this strip runs from 17.7 to
    // 594.3 across and covers the top 36 points.
    const QRectF between(margin - 0.3, 0, paper.width() * toPt - 2 * margin + 0.6, 2 * margin);
    // mid(2) drops the /c code, which is not printed.
    EXPECT_EQ(wordsIn(between).toStdString(), header.mid(2).toStdString());
    // Goes by height alone, so a header word pushed out past the left or right margin is caught
    // here although the strip above would miss it.
    for (const PdfWord& w : words)
        if (w.box.center().y() < 2 * margin) {
            EXPECT_TRUE(between.contains(w.box)) << w.text.toStdString() << " runs into the margin";
        }
}

TEST(GridPrint, AWideGridGoesOnOverPagesToTheRightAtItsOwnSize)
{
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext not installed";
    // 24 columns of 12 characters: about three sheets wide; 120 rows: two or
    // three sheets long; column 1 frozen
    GridModel m;
    m.GridStyleSettings(pw::GridStyleTeamSheet);
    m.GridColumnCount(24);
    m.GridRowCount(120);
    m.GridColumnWidth(-1, 12);
    m.GridFrozenColumns(1);
    m.PrintLayout().footer = QStringLiteral("/rPage /p of /pc");
    for (int c = 1; c <= 24; ++c) m.GridSetText(c, 0, QStringLiteral("Head%1").arg(c));
    for (int r = 1; r <= 120; ++r) {
        m.GridSetText(1, r, QStringLiteral("Row%1").arg(r));
        // Column 1 has texts of another form, so its repeats on later strips do not add to the
        // count of C..R.. texts, which stays 23 * 120 = 2760.
        for (int c = 2; c <= 24; ++c) m.GridSetText(c, r, QStringLiteral("C%1R%2").arg(c).arg(r));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath("wide.pdf");
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, file);
    ASSERT_TRUE(pw::GridPrint(m, printer));
    const QRectF paper(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
    const int pages = pw::GridPageCount(m, &printer, paper);
    EXPECT_EQ(PdfPages(file), pages);

    // the columns keep their width (nothing scaled down)
    const double colPx = pw::GridCharsToPixels(12, m.GridFont(), &printer);
    int lastPage = 0;
    const QRectF lastCell = pw::GridPrintCellRect(m, &printer, paper, 24, 120, &lastPage);
    EXPECT_NEAR(lastCell.width(), colPx, 0.5);
    EXPECT_EQ(lastPage, pages);
    // down the first strip of columns, then on to the next: the pages of a
    // strip, times the strips, make the page count
    int rowPages = 0, strips = 0;
    // Column 2 is the first one not frozen, so its rows lie on the first strip, and the highest
    // page among them is the number of pages in a strip.
    for (int r = 1; r <= 120; ++r) {
        int pg = 0;
        pw::GridPrintCellRect(m, &printer, paper, 2, r, &pg);
        rowPages = std::max(rowPages, pg);
    }
    for (int c = 2; c <= 24; ++c) {
        int pg = 0;
        pw::GridPrintCellRect(m, &printer, paper, c, 1, &pg);
        // Row 1 is on the first page of its strip. With 3 pages to a strip, pages 1, 4 and 7 give
        // strips 1, 2 and 3.
        strips = std::max(strips, (pg - 1) / rowPages + 1);
    }
    EXPECT_GE(rowPages, 2);
    EXPECT_GE(strips, 2);
    EXPECT_EQ(pages, rowPages * strips);

    // every cell printed once; the frozen column and the headings on every page
    const QString all = PdfText(file);
    EXPECT_EQ(all.count(QRegularExpression("C\\d+R\\d+")), 23 * 120);
    for (int pg = 1; pg <= pages; ++pg) {
        SCOPED_TRACE(pg);
        const QString text = PdfText(file, pg);
        EXPECT_TRUE(text.contains("Head1 ")) << text.left(200).toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("Row\\d+")));
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(pg).arg(pages)));
    }
    // the second strip begins where the first one ended
    int firstOfStrip2 = 0;
    // Stops at the first column whose row 1 is on the page right after the first strip; 0 means
    // that none was found.
    for (int c = 2; c <= 24 && !firstOfStrip2; ++c) {
        int pg = 0;
        pw::GridPrintCellRect(m, &printer, paper, c, 1, &pg);
        if (pg == rowPages + 1) firstOfStrip2 = c;
    }
    // Also rules out column 2, so the column before it, looked for below, is not the frozen one,
    // which is printed on this page as well.
    ASSERT_GT(firstOfStrip2, 2);
    const QString strip2 = PdfText(file, rowPages + 1);
    EXPECT_TRUE(strip2.contains(QStringLiteral("Head%1").arg(firstOfStrip2)));
    // The blank matters here too: without it Head2 would be found in Head20.
    EXPECT_FALSE(strip2.contains(QStringLiteral("Head%1 ").arg(firstOfStrip2 - 1)));
    EXPECT_TRUE(strip2.contains("Row1 "));
}

TEST(GridPrint, ColoursSpansAndTheColourFlag)
{
    GridModel m;
    m.GridStyleSettings(pw::GridStyleCheatSheet);
    m.GridColumnCount(4);
    m.GridRowCount(3);
    m.GridColumnWidth(-1, 6);
    m.GridSelectCell(1, 1);
    m.GridCellBackColor(0x0000FF);  // red, &H00BBGGRR
    m.GridSpanCells(1, 1, 3, 1);
    m.PrintLayout().marginTop = m.PrintLayout().marginLeft = 1440;  // one inch
    QImage page(850, 1100, QImage::Format_RGB32);  // a letter sheet at 100 dpi
    // 3937 dots per metre are 100 per inch, so the one-inch margins are 100 pixels, the offset
    // used in the points below.
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    auto paint = [&] {
        // Starts from white again, so colour left by an earlier call cannot pass for colour
        // painted by this one.
        page.fill(Qt::white);
        QPainter p(&page);
        pw::PaintGridPage(p, m, QRectF(0, 0, 850, 1100), 1);
    };
    paint();
    // Measured on the image itself, so that the points fall where PaintGridPage puts the cells.
    const double colPx = pw::GridCharsToPixels(6, m.GridFont(), &page);
    const double rowPx = pw::GridRowPixels(m.GridFont(), &page);
    const QPoint inFirst(100 + int(colPx / 2), 100 + int(rowPx / 2));
    const QPoint inThird(100 + int(colPx * 2.5), 100 + int(rowPx / 2));  // covered by the span
    // 3.5 columns in is the middle of column 4, the first one past the span of three.
    const QPoint inFourth(100 + int(colPx * 3.5), 100 + int(rowPx / 2));
    EXPECT_EQ(page.pixelColor(inFirst), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(inThird), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(inFourth), QColor(255, 255, 255));
    m.PrintLayout().color = false;
    paint();
    EXPECT_EQ(page.pixelColor(inFirst), QColor(255, 255, 255));
}

TEST(GridPrint, ThePreviewShowsThePrintout)
{
    // Declared before the preview, which is given its address, and so destroyed after it.
    GridModel m;
    Roster(m, 150);
    pw::GridPreview preview;
    preview.resize(600, 800);
    preview.PreviewSetGrid(&m);
    preview.PreviewZoom(2, 100);
    QPrinter& printer = pw::AppPrinter();
    EXPECT_EQ(&printer, &pw::AppPrinter());  // one printer for the whole program
    printer.setFullPage(true);
    const int pages = pw::GridPageCount(m, &printer, printer.paperRect(QPrinter::DevicePixel));
    EXPECT_GT(pages, 1);
    // The preview is compared with a count made on the program's shared printer, so both must
    // agree on sheet and resolution.
    EXPECT_EQ(preview.PreviewPageCount(), pages);
    EXPECT_DOUBLE_EQ(preview.PreviewWidget()->zoomFactor(), 1.0);
    // set again after a refill: the new content
    m.GridRowCount(10);
    preview.PreviewSetGrid(&m);
    EXPECT_EQ(preview.PreviewPageCount(), 1);
}
