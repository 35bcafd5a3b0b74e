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
    QStringList args{QStringLiteral("-layout")};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << file << "-";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPages(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

bool HavePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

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
    m.GridSelectCell(3, -1);
    m.GridCellKind(pw::CellKind::Number);
    m.GridCellDecimals(1);
    for (int r = 1; r <= n; ++r) {
        m.GridSetText(1, r, r);
        m.GridSetText(2, r, QStringLiteral("Player%1").arg(r));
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
        const auto lines = pw::ParseGridHeader(QString::fromLatin1(c.text), 3, 7);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.last().left, c.left);
        EXPECT_EQ(lines.last().center, c.center);
        EXPECT_EQ(lines.last().right, c.right);
    }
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
    const int pages = pw::GridPageCount(m, &printer, printer.paperRect(QPrinter::DevicePixel));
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
    EXPECT_TRUE(all.contains("150.0"));
    EXPECT_TRUE(all.contains("105.2"));  // 105.25 shown half to even

    // a page range
    const QString part = dir.filePath("part.pdf");
    PdfPrinter(printer, part);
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
    m.GridSelectCell(-1, -1);
    m.GridCellBold(true);
    m.GridFontSize(8);
    m.GridFontName(QStringLiteral("Arial"));
    const double widths[] = {4, 1, 14, 5, 4, 4, 1, 14, 5, 4, 4, 1, 14, 5, 4, 4};
    for (int c = 1; c <= 16; ++c) m.GridColumnWidth(c, widths[c - 1]);
    m.PrintLayout().marginTop = 720;
    m.PrintLayout().marginBottom = m.PrintLayout().marginLeft = m.PrintLayout().marginRight = 360;
    m.GridSetText(3, 1, QStringLiteral("Quarterbacks"));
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
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    auto paint = [&] {
        page.fill(Qt::white);
        QPainter p(&page);
        pw::PaintGridPage(p, m, QRectF(0, 0, 850, 1100), 1);
    };
    paint();
    const double colPx = pw::GridCharsToPixels(6, m.GridFont(), &page);
    const double rowPx = pw::GridRowPixels(m.GridFont(), &page);
    const QPoint inFirst(100 + int(colPx / 2), 100 + int(rowPx / 2));
    const QPoint inThird(100 + int(colPx * 2.5), 100 + int(rowPx / 2));  // covered by the span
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
    EXPECT_EQ(preview.PreviewPageCount(), pages);
    EXPECT_DOUBLE_EQ(preview.PreviewWidget()->zoomFactor(), 1.0);
    // set again after a refill: the new content
    m.GridRowCount(10);
    preview.PreviewSetGrid(&m);
    EXPECT_EQ(preview.PreviewPageCount(), 1);
}
