// Printing: the cheat-sheet pages built from the player table (the right
// players on the right rows, the heads, bands and round colours, the
// defensive pages only while they are in use), the team sheets (one page per
// team, the team's name as header, the roster copied), the page-range
// dialog's choices and messages, and printouts to PDF.
#include <cmath>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <memory>
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "../core/PlayerFixture.h"
#include "PrintedSheet.h"
#include "DraftRoomFixture.h"
#include "core/Globals.h"
#include "core/PlayerIndex.h"
#include "core/Settings.h"
#include "draft/frmMain.h"
#include "draft/frmPlayers.h"
#include "print/frmPrintCheatSheet.h"
#include "print/frmPrintDialog.h"
#include "print/frmPrintPreview.h"
#include "teams/frmTeams.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/GridPrint.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

namespace {

// Both tools are looked up on the PATH because PdfText runs pdftotext and PdfPages runs pdfinfo. A
// test that reads its PDF back asks this first and skips when either one is missing, so a machine
// without them reports a skip and not a failure.
bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// Page 0, the default, reads the whole document; a page n above 0 is passed as both first and last
// page, so 3 gives "-f 3 -l 3". The closing "-" sends the text to standard output, where it is
// read as UTF-8.
QString PdfText(const QString& file, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << file << "-";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // The wait ends after 30 seconds at the latest. If the tool does not run, the text comes back
    // empty, so a caller's contains() check fails instead of the test hanging.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the number from pdfinfo's "Pages:" line; mid(6) drops the six characters of that label.
// Without such a line, as for a file that is absent or unreadable, the result is -1, which cannot
// match an expected page count.
int PdfPages(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// The program's printer writes this file until the guard goes.
struct PrintToFile {
    // The application's printer is shared, so the guard has to live across the click that prints.
    // The destructor clears the file name again, which keeps a later printout from landing in this
    // test's file.
    explicit PrintToFile(const QString& file)
    {
        pw::AppPrinter().setOutputFormat(QPrinter::PdfFormat);
        pw::AppPrinter().setOutputFileName(file);
    }
    ~PrintToFile() { pw::AppPrinter().setOutputFileName(QString()); }
};

// What one printed page of a grid says, through the page painter that the
// printer and the preview share.
std::vector<pwtest::PrintedSheet::Text> PrintedPage(const pw::GridModel& g, pwtest::PrintedSheet& paper, int page,
                                                    int pages)
{
    // The paper gathers texts as they are painted, so it is emptied first; otherwise the result
    // would hold earlier pages as well. The painter is ended before the list is copied out, and
    // the same paper can then serve the next page.
    paper.texts.clear();
    QPainter p(&paper);
    pw::PaintGridPage(p, g, paper.Rect(), page, pages);
    p.end();
    return paper.texts;
}

// --- the cheat sheets ------------------------------------------------------------------

class CheatSheets : public pwtest::LeagueStateTest {
protected:
    // The base set-up runs first and the league is then reset to the defaults. OverallOrder is a
    // global array, so it is saved here before being zeroed and is put back in TearDown. A test
    // that looks at the overall pages fills in the order itself.
    void SetUp() override
    {
        pwtest::LeagueStateTest::SetUp();
        mdlGlobals::Setup = mdlGlobals::DefaultSetup();
        savedOrder_ = mdlPlayers::OverallOrder;
        mdlPlayers::OverallOrder.fill(0);
    }
    void TearDown() override
    {
        // The driver is a static that may hold a lambda with references to a finished test's
        // locals, so it is dropped before anything else is undone.
        frmPrintCheatSheet::SetModalDriver(nullptr);
        mdlPlayers::OverallOrder = savedOrder_;
        pwtest::LeagueStateTest::TearDown();
    }
    // Adds one player of team NYG and sets the fields the sheets read. Players take slots in the
    // order of these calls, which the overall tests rely on when they write slot numbers into
    // OverallOrder. The reference returned lets a caller set further fields, such as VBD.
    static mdlPlayers::PlayerData& Player(const QString& pos, int rank, const QString& last,
                                          const QString& first = QStringLiteral("Joe"), float points = 100,
                                          int overall = 7)
    {
        mdlPlayers::PlayerData& p = Add(pos, last, first, QStringLiteral("NYG"));
        p.PosRank = int16_t(rank);
        p.Points = points;
        p.Overall = int16_t(overall);
        return p;
    }
    static QString Text(const pw::GridModel& g, int col, int row) { return g.GridGetText(col, row); }

    mdlPlayers::PlayerIndex savedOrder_{};
};

TEST_F(CheatSheets, PositionPagesPutEachPlayerOnTheRowOfHisRank)
{
    // The ranks sit on the edges of the blocks: 55 is the last on page 1, 56 the first on page 2,
    // 70 the last on page 2, so 71 has no row at all. Likewise 35 is the last rank of the lower
    // blocks on page 2 and 36 falls outside.
    Player(QStringLiteral("QB"), 1, QStringLiteral("Able"), QStringLiteral("Al"), 150.5f, 3);
    Player(QStringLiteral("QB"), 55, QStringLiteral("Last55"));
    Player(QStringLiteral("QB"), 56, QStringLiteral("First56"));
    Player(QStringLiteral("QB"), 71, QStringLiteral("Beyond"));
    Player(QStringLiteral(" RB "), 3, QStringLiteral("Early"), QStringLiteral("Ed"));
    Player(QStringLiteral("RB"), 3, QStringLiteral("Later"), QString(), 151.5f);   // later slot wins; no first name
    Player(QStringLiteral("qb"), 2, QStringLiteral("Lower"));                       // lower case: no block
    Player(QStringLiteral("WR"), 0, QStringLiteral("Unranked"));
    Player(QStringLiteral("TE"), 35, QStringLiteral("Tight"), QStringLiteral("Ty"), -2.5f);
    Player(QStringLiteral("PK"), 36, QStringLiteral("TooFar"));
    Player(QStringLiteral("def"), 2, QStringLiteral("Harbor Gulls"), QStringLiteral("ignored"));
    Player(QStringLiteral("DB"), 1, QStringLiteral("Back1"));
    Player(QStringLiteral("LB"), 56, QStringLiteral("Line56"));
    Player(QStringLiteral("DL"), 110, QStringLiteral("End110"));

    // The players have to be in the table before the form is constructed: the pages are read
    // straight after this line, without show() or any call that would build them again.
    frmPrintCheatSheet w;
    const pw::GridModel& p1 = w.gridCheatSheet[0]->model();
    const pw::GridModel& p2 = w.gridCheatSheet[1]->model();
    const pw::GridModel& p5 = w.gridCheatSheet[4]->model();
    const pw::GridModel& p6 = w.gridCheatSheet[5]->model();
    EXPECT_EQ(p1.GridColumnCount(), 16);
    EXPECT_EQ(p1.GridRowCount(), 57);

    // page 1: ranks 1..55 in rows 2..56, the heads in row 1
    EXPECT_EQ(Text(p1, 1, 2), "1");
    // On page 1 a rank stands one row below its number: 1 in row 2, 55 in row 56. Row 57 belongs
    // to the grid but has no rank.
    EXPECT_EQ(Text(p1, 1, 56), "55");
    EXPECT_EQ(Text(p1, 1, 57), "");
    EXPECT_EQ(Text(p1, 3, 2), "Al Able");
    EXPECT_EQ(Text(p1, 4, 2), "NYG");
    // The player has 150.5 points. Halves go to the even neighbour, so this gives 150 while the
    // running back's 151.5 gives 152 and the tight end's -2.5 gives -2. Rounding halves away from
    // zero would show 151, 152 and -3.
    EXPECT_EQ(Text(p1, 5, 2), "150") << "half to even";
    EXPECT_EQ(Text(p1, 6, 2), "3");
    EXPECT_EQ(Text(p1, 3, 56), "Joe Last55");
    EXPECT_EQ(Text(p1, 3, 3), "") << "a lower-case code matches no block";
    // Both running backs of rank 3 belong in row 3 + 1 = 4, and the one added second is what
    // remains. The leading blank is the separator between the empty first name and the last name.
    EXPECT_EQ(Text(p1, 8, 4), " Later");
    EXPECT_EQ(Text(p1, 10, 4), "152");
    // The loop starts at the heading row on purpose: by the rule "row = rank + 1" a rank of 0
    // would land in row 1 and overwrite the heading.
    for (int r = 1; r <= 57; ++r) EXPECT_NE(Text(p1, 13, r), "Joe Unranked");
    const QStringList heads1{"Rank", "", "Quarterbacks", "Team", "Pts", "Ovr", "", "Running Backs", "Team", "Pts",
                             "Ovr", "", "Wide Receivers", "Team", "Pts", "Ovr"};
    for (int c = 1; c <= 16; ++c) EXPECT_EQ(Text(p1, c, 1), heads1[c - 1]) << c;
    // Colours hold blue in the high byte and red in the low one, so 0x800000 is navy and the band
    // colour 0xC0FFFF is a light yellow.
    EXPECT_EQ(p1.Format(1, 1).backColor, 0x800000u);
    EXPECT_EQ(p1.Format(3, 1).backColor, 0xC00000u);
    EXPECT_EQ(p1.Format(13, 1).foreColor, 0xFFFFFFu);
    EXPECT_TRUE(p1.Format(8, 1).bold);
    EXPECT_EQ(p1.Format(8, 1).EffectiveAlign(), 0);
    EXPECT_EQ(p1.Format(9, 20).EffectiveAlign(), 2);
    // bands: rows 7-11 ... and row 57, across the spacers too
    EXPECT_EQ(p1.Format(2, 7).backColor, 0xC0FFFFu);
    // Rows 2 to 6 are plain, 7 to 11 shaded, 12 to 16 plain, and so on: a row is shaded when (row
    // - 2) / 5 is odd. Row 57 gives 55 / 5 = 11, so it starts a new band although it carries no
    // rank.
    EXPECT_EQ(p1.Format(16, 11).backColor, 0xC0FFFFu);
    EXPECT_EQ(p1.Format(1, 57).backColor, 0xC0FFFFu);
    EXPECT_EQ(p1.Format(5, 12).backColor, 0xFFFFFFu);
    EXPECT_EQ(p1.Format(5, 6).backColor, 0xFFFFFFu);
    EXPECT_EQ(p1.Format(4, 30).borders, 15u);
    EXPECT_EQ(p1.Format(7, 30).borders, 0u) << "spacers have no border";
    EXPECT_EQ(p1.PrintLayout().marginTop, 720);
    EXPECT_EQ(p1.PrintLayout().marginLeft, 360);

    // page 2: ranks 56..70 on top, tight ends, kickers and defences below
    EXPECT_EQ(Text(p2, 1, 2), "56");
    // In the upper part of page 2 the row is the rank less 54: 56 in row 2 and 70 in row 16. Row
    // 17 is a bare gap, without text, border or shade, and row 18 holds the second set of heads.
    EXPECT_EQ(Text(p2, 1, 16), "70");
    EXPECT_EQ(Text(p2, 3, 2), "Joe First56");
    EXPECT_EQ(Text(p2, 1, 17), "");
    EXPECT_EQ(p2.Format(1, 17).borders, 0u);
    EXPECT_EQ(p2.Format(1, 17).backColor, 0xFFFFFFu);
    EXPECT_EQ(Text(p2, 3, 18), "Tight Ends");
    EXPECT_EQ(Text(p2, 13, 18), "Defenses / ST");
    EXPECT_EQ(p2.Format(8, 18).backColor, 0x0080FFu);
    // Below the second heads the row is the rank plus 18, so rank 1 is in row 19 and rank 35 in
    // row 53. The defence of rank 2 is therefore looked for in row 20.
    EXPECT_EQ(Text(p2, 1, 19), "1");
    EXPECT_EQ(Text(p2, 1, 53), "35");
    EXPECT_EQ(Text(p2, 3, 53), "Ty Tight");
    EXPECT_EQ(Text(p2, 5, 53), "-2");
    EXPECT_EQ(Text(p2, 13, 20), "Harbor Gulls") << "a defence in any case, its whole name";
    // A kicker of rank 36 would come to row 54, which exists in the grid. The loop runs to row 57
    // to show that he is left out and not placed below the block.
    for (int r = 19; r <= 57; ++r) EXPECT_NE(Text(p2, 8, r), "Joe TooFar");
    // The shading here follows the rank, not the row, and carries on from page 1: (56 - 1) / 5 =
    // 11 is odd, so row 2 is shaded, while rank 61 in row 7 gives 12 and is plain. In the lower
    // blocks rank 5 in row 23 is plain and rank 6 in row 24 starts the first shaded band.
    EXPECT_EQ(p2.Format(1, 2).backColor, 0xC0FFFFu);
    EXPECT_EQ(p2.Format(1, 12).backColor, 0xC0FFFFu);
    EXPECT_EQ(p2.Format(1, 7).backColor, 0xFFFFFFu);
    EXPECT_EQ(p2.Format(1, 24).backColor, 0xC0FFFFu);
    EXPECT_EQ(p2.Format(1, 23).backColor, 0xFFFFFFu);
    EXPECT_EQ(p2.Format(1, 57).backColor, 0xC0FFFFu);
    for (int r = 1; r <= 57; ++r) EXPECT_NE(Text(p2, 3, r), "Joe Beyond");

    // pages 5 and 6 (built whether or not they can be reached)
    EXPECT_EQ(Text(p5, 3, 1), "Defensive Backs");
    EXPECT_EQ(p5.Format(3, 1).backColor, 0x808080u);
    EXPECT_EQ(Text(p5, 3, 2), "Joe Back1");
    EXPECT_EQ(Text(p6, 1, 2), "56");
    // Page 6 takes the ranks 56 to 110, again at rank less 54, so the linebacker of rank 56 is in
    // row 2 and the lineman of rank 110 in row 56.
    EXPECT_EQ(Text(p6, 1, 56), "110");
    EXPECT_EQ(Text(p6, 13, 2), "Joe Line56");
    EXPECT_EQ(Text(p6, 8, 56), "Joe End110");
    EXPECT_EQ(p6.Format(1, 7).backColor, 0xC0FFFFu) << "page 6 shades the same rows as page 5";
}

// The contrast of two colours as the usual luminance ratio, 1 to 21.
double Contrast(pw::VbColor a, pw::VbColor b)
{
    // The low byte is weighted as red and the high byte as blue, in keeping with the byte order of
    // VbColor. Swapping them would give wrong ratios without any error.
    auto luminance = [](pw::VbColor c) {
        // Undoes the sRGB gamma: the steep curve applies above 0.03928 and a straight line below
        // it, because luminance has to be summed over linear light.
        auto channel = [](int v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(int(c & 0xFF)) + 0.7152 * channel(int((c >> 8) & 0xFF)) +
               0.0722 * channel(int((c >> 16) & 0xFF));
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top whichever argument it was, so the order of text and fill does
    // not matter. Black on white gives 1.05 / 0.05 = 21, two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Measures the contrast of each heading cell that has text against its own fill, so a changed head
// colour that makes its text hard to read is caught without a list of permitted pairs.
TEST_F(CheatSheets, EveryHeadReadsOnItsFill)
{
    frmPrintCheatSheet w;
    struct Head {
        // Pages count from 0 here. The second page is listed twice because it has heads in row 1
        // and again in row 18.
        int page, row;
    } heads[] = {{0, 1}, {1, 1}, {1, 18}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    int checked = 0;
    for (const Head& h : heads) {
        const pw::GridModel& g = w.gridCheatSheet[size_t(h.page)]->model();
        for (int c = 1; c <= g.GridColumnCount(); ++c) {
            const QString text = g.GridGetText(c, h.row);
            // Spacer columns have empty heads and nothing to read, so they are passed over.
            if (text.isEmpty()) continue;
            const pw::CellFormat f = g.Format(c, h.row);
            ++checked;
            // 3:1, the least a bold heading needs to be read
            EXPECT_GE(Contrast(f.foreColor, f.backColor), 3.0)
                << "page " << h.page + 1 << " \"" << text.toStdString() << "\": text " << std::hex << f.foreColor
                << " on " << f.backColor;
        }
    }
    // Keeps the test from passing on nothing: if every head came out empty, the loop above would
    // skip them all and no contrast would be checked.
    EXPECT_GT(checked, 0);
    // The light grey of "Defenses / ST" takes black; navy keeps white.
    EXPECT_EQ(w.gridCheatSheet[1]->model().Format(13, 18).foreColor, 0x000000u);
    EXPECT_EQ(w.gridCheatSheet[0]->model().Format(1, 1).foreColor, 0xFFFFFFu);
}

// Paints each sheet on a large and a small paper and looks at the texts that arrive on each
// printed page. A sheet too wide for the paper is split into strips, and a strip without rank and
// name could not be matched to its players.
TEST_F(CheatSheets, LongNamesTakeTheFreeWidthAndEveryStripSaysWhoseRowsItShows)
{
    mdlGlobals::Setup.ShowIDP = true;
    Player(QStringLiteral("DEF"), 1, QStringLiteral("Washington Commanders"), QString(), 120, 1);
    Player(QStringLiteral("QB"), 1, QStringLiteral("Montgomery-Wolfeschlegel"), QStringLiteral("Christopher"), 300, 2);
    for (int i = 2; i <= 60; ++i) Player(QStringLiteral("RB"), i, QStringLiteral("Runner%1").arg(i));
    // The order is the slot order, so the defence added first is overall rank 1 and the
    // quarterback with the long name rank 2. Both names therefore appear on the overall pages as
    // well as on their position pages.
    for (int i = 0; i < 62; ++i) mdlPlayers::OverallOrder[size_t(i)] = int16_t(i);
    frmPrintCheatSheet w;
    const QString commanders = QStringLiteral("Washington Commanders");
    for (QPageSize::PageSizeId size : {QPageSize::Letter, QPageSize::A6}) {
        SCOPED_TRACE(QPageSize::name(size).toStdString());
        // The sheet is laid out at 600 dots per inch. Page count and painting both use this same
        // device and rectangle; a count taken for another paper would not fit the pages painted.
        pwtest::PrintedSheet paper(size, 600);
        for (int index = 0; index < frmPrintCheatSheet::kPages; ++index) {
            SCOPED_TRACE(index + 1);
            const pw::GridModel& g = w.gridCheatSheet[size_t(index)]->model();
            const int pages = pw::GridPageCount(g, &paper, paper.Rect());
            for (int page = 1; page <= pages; ++page) {
                QStringList onPage;
                for (const auto& t : PrintedPage(g, paper, page, pages)) {
                    onPage << t.text;
                    // The least size holds for each text on each strip. The 0.05 allows for
                    // rounding when a font size is turned into dots and back.
                    EXPECT_GE(t.points, pw::kGridPrintMinPoints - 0.05) << t.text.toStdString();
                    // on a page wide enough, the defence's name whole at the sheets' 8 points
                    if (size == QPageSize::Letter && t.text.startsWith(QStringLiteral("Washington"))) {
                        EXPECT_EQ(t.text, commanders);
                        EXPECT_NEAR(t.points, 8, 0.05);
                    }
                }
                // the rank and the name of whoever the row shows, on every
                // strip: with the heads on its first page, with the players'
                // names beside their teams on every page
                const QStringList heads = index == 2 || index == 3
                                              ? QStringList{"Player"}
                                              : QStringList{"Quarterbacks", "Running Backs", "Wide Receivers",
                                                            "Tight Ends", "Kickers", "Defenses / ST",
                                                            "Defensive Backs", "Defensive Line", "Linebackers"};
                auto any = [&](auto pred) { return std::any_of(onPage.begin(), onPage.end(), pred); };
                // "Team" on a page means that its heading row was printed there, so the rank and a
                // name heading have to be there too.
                if (onPage.contains(QStringLiteral("Team"))) {
                    EXPECT_TRUE(onPage.contains(QStringLiteral("Rank")) &&
                                any([&](const QString& t) { return heads.contains(t); }))
                        << "page " << page << ": " << onPage.join(" | ").toStdString();
                }
                // Every player in this test belongs to NYG, so this text marks a page with player
                // rows. Matching the start of a name is enough, which lets a long name that was
                // shortened on small paper count as well.
                if (onPage.contains(QStringLiteral("NYG"))) {
                    EXPECT_TRUE(any([](const QString& t) {
                        return t.startsWith("Joe ") || t.startsWith("Christopher") || t.startsWith("Washington");
                    })) << "page " << page << ": " << onPage.join(" | ").toStdString();
                }
            }
            // Letter has to take a whole sheet on one page. For A6 the number of pages is left
            // open and just the content of each page is checked.
            if (size == QPageSize::Letter) { EXPECT_EQ(pages, 1); }
        }
    }
}

// Turns the slot order round so that rank and slot cannot be confused, then follows single ranks
// through the two halves of pages 3 and 4 and checks the colour of each draft round at its edges.
TEST_F(CheatSheets, OverallPagesListTheOrderWithRoundColours)
{
    mdlGlobals::Setup.NumTeams = 12;
    // 150 players: overall order = slot order reversed
    for (int i = 0; i < 150; ++i) {
        // Odd slots are running backs and even ones defences, each numbered by i / 2 + 1. Slot 149
        // becomes RB75 and slot 98 becomes DEF50, the codes looked for below.
        mdlPlayers::PlayerData& p = Player(i % 2 ? QStringLiteral("RB") : QStringLiteral("DEF"), i / 2 + 1,
                                           QStringLiteral("P%1").arg(i), QStringLiteral("F"));
        // The sheets' fifth and twelfth columns show this value and not Points, which stay at 100.
        // The half makes each entry a rounding case.
        p.VBD = float(i) + 0.5f;
        mdlPlayers::OverallOrder[size_t(149 - i)] = int16_t(i);
    }
    frmPrintCheatSheet w;
    const pw::GridModel& p3 = w.gridCheatSheet[2]->model();
    const pw::GridModel& p4 = w.gridCheatSheet[3]->model();
    EXPECT_EQ(p3.GridColumnCount(), 13);
    // One heading row and fifty ranks. The left half holds ranks 1 to 50 and the right half, from
    // column 8, ranks 51 to 100, so rank 51 stands in row 2 again.
    EXPECT_EQ(p3.GridRowCount(), 51);
    // rank 1 = OverallOrder[0] = slot 149 (an RB); rank 51 in the right half
    EXPECT_EQ(Text(p3, 1, 2), "1");
    EXPECT_EQ(Text(p3, 2, 2), "RB75");
    EXPECT_EQ(Text(p3, 3, 2), "F P149");
    EXPECT_EQ(Text(p3, 4, 2), "NYG");
    EXPECT_EQ(Text(p3, 5, 2), "150") << "149.5 half to even";
    // Rank 51 is OverallOrder[50], which is slot 149 - 50 = 99: an odd slot, so a running back
    // with number 99 / 2 + 1 = 50.
    EXPECT_EQ(Text(p3, 8, 2), "51");
    EXPECT_EQ(Text(p3, 9, 2), "RB50");
    EXPECT_EQ(Text(p3, 12, 2), "100") << "99.5 half to even";
    EXPECT_EQ(Text(p3, 8, 3), "52");
    EXPECT_EQ(Text(p3, 9, 3), "DEF50");
    EXPECT_EQ(Text(p3, 10, 3), "P98") << "a defence shows its last-name field alone";
    EXPECT_EQ(Text(p3, 12, 3), "98") << "98.5 half to even";
    EXPECT_EQ(Text(p3, 6, 2), "");
    // page 4: ranks 101.., entries beyond the player count stay empty
    EXPECT_EQ(Text(p4, 1, 2), "101");
    // Rank 101 is OverallOrder[100], slot 49. At the other end rank 150 is slot 0, a defence, so
    // its row shows "P0" without the first name.
    EXPECT_EQ(Text(p4, 3, 2), "F P49");
    EXPECT_EQ(Text(p4, 1, 51), "150");
    EXPECT_EQ(Text(p4, 3, 51), "P0");
    EXPECT_EQ(Text(p4, 8, 2), "151");
    EXPECT_EQ(Text(p4, 3, 52), "");
    EXPECT_EQ(Text(p4, 10, 2), "") << "no player at rank 151";

    // 12 teams: round 5 (picks 49-60) and round 9 (97-108) light cyan,
    // round 10 (109-120) light yellow, round 17 (193-204) light cyan
    const pw::VbColor cyan = 0xFFFFC0, yellow = 0xC0FFFF;
    // The round of a rank is (rank - 1) / 12 + 1; odd rounds are cyan and even ones yellow. Page
    // 3, column 1, row 13 is rank 12 and ends round 1, row 14 is rank 13 and starts round 2. Page
    // 4, column 8, row 44 is rank 193, where 192 / 12 + 1 = 17, hence cyan. The last three entries
    // are the gap between the halves and two heads, which take no round colour.
    struct Case {
        const pw::GridModel* page;
        int col, row;
        pw::VbColor color;
    } cases[] = {
        {&p3, 1, 2, cyan},    {&p3, 6, 13, cyan},  {&p3, 1, 14, yellow}, {&p3, 1, 50, cyan},
        {&p3, 3, 51, cyan},   {&p3, 8, 2, cyan},   {&p3, 13, 11, cyan},  {&p3, 8, 12, yellow},
        {&p3, 8, 47, yellow}, {&p3, 8, 48, cyan},  {&p3, 13, 51, cyan},  {&p4, 1, 2, cyan},
        {&p4, 6, 9, cyan},    {&p4, 1, 10, yellow}, {&p4, 1, 21, yellow}, {&p4, 8, 44, cyan},
        {&p4, 13, 51, cyan},  {&p3, 7, 20, 0xFFFFFF}, {&p3, 1, 1, 0x800000}, {&p4, 8, 1, 0x800000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.page->Format(c.col, c.row).backColor, c.color)
            << (c.page == &p3 ? "page 3" : "page 4") << " col " << c.col << " row " << c.row;
    // page 3 centres the right half's Pos and Act columns, page 4 does not
    EXPECT_EQ(p3.Format(9, 10).EffectiveAlign(), 2);
    EXPECT_EQ(p3.Format(2, 10).EffectiveAlign(), 0);
    EXPECT_EQ(p4.Format(9, 10).EffectiveAlign(), 0);
    EXPECT_EQ(p3.PrintLayout().marginLeft, 1440);
}

// Checks the round colours at league sizes where the bands fall differently on the pages. The page
// in a case is an index from 0, so 2 and 3 are the two overall pages.
TEST_F(CheatSheets, OverallBandsMeetThePageBreakWithTenTeamsAndAlternateWithOne)
{
    struct Case {
        int teams, page, col, row;
        pw::VbColor color;
    } cases[] = {
        {10, 2, 1, 42, 0xFFFFC0}, {10, 2, 1, 51, 0xFFFFC0}, {10, 2, 8, 2, 0xC0FFFF},  {10, 2, 8, 51, 0xC0FFFF},
        {10, 3, 1, 2, 0xFFFFC0},  {10, 3, 1, 11, 0xFFFFC0}, {1, 2, 1, 2, 0xFFFFC0},   {1, 2, 1, 3, 0xC0FFFF},
        {1, 3, 1, 2, 0xFFFFC0},   {32, 2, 1, 34, 0xC0FFFF}, {32, 2, 8, 15, 0xC0FFFF}, {32, 2, 8, 48, 0xC0FFFF},
        {32, 3, 1, 29, 0xC0FFFF}, {32, 3, 1, 30, 0xFFFFC0},
    };
    for (const Case& c : cases) {
        mdlGlobals::Setup.NumTeams = int16_t(c.teams);
        // A new form for each case: the colours are worked out from NumTeams when the form is
        // built, so the number of teams has to be set first.
        frmPrintCheatSheet w;
        EXPECT_EQ(w.gridCheatSheet[size_t(c.page)]->model().Format(c.col, c.row).backColor, c.color)
            << c.teams << " teams, page " << c.page + 1 << " col " << c.col << " row " << c.row;
    }
}

TEST_F(CheatSheets, PagingStopsAtTheLastPageWhichNeedsTheDefensivePlayers)
{
    for (bool idp : {false, true}) {
        mdlGlobals::Setup.ShowIDP = idp;
        // Without defensive players the paging ends at page 4, although pages 5 and 6 exist in the
        // grid array; with them it ends at page 6.
        const int count = idp ? 6 : 4;
        frmPrintCheatSheet w;
        w.show();
        EXPECT_EQ(w.windowTitle(), "Cheat Sheets - Print Preview");
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(w.lblPageCount->text(), QStringLiteral("Page 1 of %1").arg(count));
        EXPECT_FALSE(w.cmdPreviousPage->isEnabled());
        EXPECT_TRUE(w.cmdNextPage->isEnabled());
        EXPECT_EQ(w.fpSpreadPreview1->PreviewGrid(), &w.gridCheatSheet[0]->model());
        // From page 1 it takes count - 1 clicks to reach the last page. CurrentPage counts from 0,
        // the label from 1.
        for (int i = 1; i < count; ++i) QTest::mouseClick(w.cmdNextPage, Qt::LeftButton);
        EXPECT_EQ(w.CurrentPage, count - 1);
        EXPECT_EQ(w.lblPageCount->text(), QStringLiteral("Page %1 of %1").arg(count));
        EXPECT_FALSE(w.cmdNextPage->isEnabled());
        EXPECT_TRUE(w.cmdPreviousPage->isEnabled());
        EXPECT_EQ(w.fpSpreadPreview1->PreviewGrid(), &w.gridCheatSheet[size_t(count - 1)]->model());
        // the handlers clamp even when they run at either end
        w.cmdNextPage_Click();
        EXPECT_EQ(w.CurrentPage, count - 1);
        EXPECT_EQ(w.fpSpreadPreview1->PreviewGrid(), &w.gridCheatSheet[size_t(count - 1)]->model());
        QTest::mouseClick(w.cmdPreviousPage, Qt::LeftButton);
        EXPECT_EQ(w.lblPageCount->text(), QStringLiteral("Page %1 of %2").arg(count - 1).arg(count));
        // Ten calls are more than there are pages, so the later ones run at page 1 already and
        // must leave CurrentPage at 0.
        for (int i = 0; i < 10; ++i) w.cmdPreviousPage_Click();
        EXPECT_EQ(w.CurrentPage, 0);
        EXPECT_EQ(w.lblPageCount->text(), QStringLiteral("Page 1 of %1").arg(count));
    }
}

TEST_F(CheatSheets, ThePreviewFillsTheWindowBelowTheButtons)
{
    frmPrintCheatSheet w;
    // The form otherwise opens maximised. Clearing that state before show() lets the resize()
    // calls below decide the window's size.
    w.setWindowState(Qt::WindowNoState);
    w.show();
    const int top = w.fpSpreadPreview1->y();
    EXPECT_GT(top, w.cmdPrint->geometry().bottom());
    w.resize(900, 700);
    // The preview takes the full width and whatever height is left under its own top edge, here
    // 700 - top. Its top is measured beforehand because it depends on the height of the buttons.
    EXPECT_EQ(w.fpSpreadPreview1->geometry(), QRect(0, top, 900, 700 - top));
    const QPoint button = w.cmdNextPage->pos();
    w.resize(900, top);  // no room below the buttons: the preview stays as it was
    EXPECT_EQ(w.fpSpreadPreview1->geometry(), QRect(0, top, 900, 700 - top));
    EXPECT_EQ(w.cmdNextPage->pos(), button);
}

// Runs the whole menu command, with the driver doing the user's part while the form is open: go to
// page 2, print, close. The PDF is read after the command has returned.
TEST_F(CheatSheets, PrintSendsThePageShownAloneAndCloseEndsTheMenuCommand)
{
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext not installed";
    Player(QStringLiteral("TE"), 1, QStringLiteral("Tightend"));
    QTemporaryDir dir;
    const QString file = dir.filePath("sheet.pdf");
    // Stands outside the driver so that the printer keeps writing to this file for the whole of
    // the menu command.
    PrintToFile to(file);
    bool ran = false;
    frmPrintCheatSheet::SetModalDriver([&](frmPrintCheatSheet& w) {
        ran = true;
        // Page 2 is the one with the tight ends. Finding them in a PDF of a single page shows that
        // the page on view was printed, neither page 1 nor the whole set.
        QTest::mouseClick(w.cmdNextPage, Qt::LeftButton);
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    });
    MDIMain frame;
    ASSERT_TRUE(frame.mnuPrintCheatSheet->isEnabled());
    frame.mnuPrintCheatSheet->trigger();
    // The flag shows that the driver was run at all; without it the checks inside the lambda could
    // be missed and the test would still pass. The instance must be gone once the command is over.
    EXPECT_TRUE(ran);
    EXPECT_EQ(frmPrintCheatSheet::instance(), nullptr);
    EXPECT_EQ(PdfPages(file), 1);
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains("Tight Ends")) << text.toStdString();
    EXPECT_TRUE(text.contains("Joe Tightend"));
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
}

// --- the page dialog --------------------------------------------------------------------------

class PrintDialog : public ::testing::Test {
protected:
    // The dialog passes its choice and page range through globals, so they are cleared before and
    // after each test. The page count of 12 is the upper limit the dialog checks against and names
    // in its messages.
    void SetUp() override
    {
        pw::Seams::Reset();
        mdlGlobals::PrintMode = 0;
        mdlGlobals::PrintFirstPage = mdlGlobals::PrintLastPage = 0;
        mdlGlobals::PrintPageCount = 12;
    }
    void TearDown() override
    {
        frmPrintDialog::SetModalDriver(nullptr);
        // This hook is a static as well and can hold a reference to a test's local counter, so it
        // must not outlive the test.
        frmPrintDialog::OnPrintSetup = nullptr;
        mdlGlobals::PrintMode = 0;
        mdlGlobals::PrintFirstPage = mdlGlobals::PrintLastPage = mdlGlobals::PrintPageCount = 0;
        pw::Seams::Reset();
    }
    // Opens the dialog as the team sheets do and lets `act` work it.
    static void Run(const std::function<void(frmPrintDialog&)>& act)
    {
        // The driver stands in for the user during one opening. ShowModal returns after it, and
        // the globals can then be read as the preview would read them. The driver is removed so
        // that it does not act on an opening it was not meant for.
        frmPrintDialog::SetModalDriver(act);
        frmPrintDialog::ShowModal();
        frmPrintDialog::SetModalDriver(nullptr);
    }
    static void Range(frmPrintDialog& d, const QString& first, const QString& last)
    {
        // The option has to be clicked first: the boxes are disabled until "pages" is chosen, and
        // a disabled box takes no keys.
        QTest::mouseClick(d.optPrint[2], Qt::LeftButton);
        for (auto [box, text] : {std::pair{d.txtPage1, first}, std::pair{d.txtPage2, last}}) {
            // Emptying the box by keystroke lets an empty string stand for "nothing entered". The
            // text is typed instead of set, so it passes through whatever the box accepts from a
            // user.
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, text);
        }
    }
};

// Four openings in a row, each depending on what the one before left in the globals: all pages,
// then a range, then a cancel, then the default choice again. They cannot be put in another order.
TEST_F(PrintDialog, OpensOnTheLastChoiceAndEnablesTheBoxesOnlyForPages)
{
    Run([](frmPrintDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Print Dialog");
        EXPECT_TRUE(d.optPrint[1]->isChecked()) << "first opening: Current Page";
        EXPECT_FALSE(d.txtPage1->isEnabled());
        EXPECT_FALSE(d.txtPage2->isEnabled());
        // The first page is 0 in the globals at this point, which the dialog shows as 1.
        EXPECT_EQ(d.txtPage1->text(), "1");
        QTest::mouseClick(d.optPrint[2], Qt::LeftButton);
        EXPECT_TRUE(d.txtPage1->isEnabled());
        EXPECT_TRUE(d.txtPage2->isEnabled());
        QTest::mouseClick(d.optPrint[0], Qt::LeftButton);
        EXPECT_FALSE(d.txtPage1->isEnabled());
        QTest::mouseClick(d.cmdPrint, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    // The mode is the number of the option plus one: 1 for all pages, 2 for the current page, 3
    // for a range. That leaves 0 to mean "cancelled".
    EXPECT_EQ(mdlGlobals::PrintMode, 1);
    Run([](frmPrintDialog& d) {
        EXPECT_TRUE(d.optPrint[0]->isChecked());
        // Fractions are accepted and rounded half to even: 2.5 becomes 2 and 3.5 becomes 4. The
        // next opening shows the rounded numbers, not what was typed.
        Range(d, "2.5", "3.5");
        QTest::keyClick(d.txtPage2, Qt::Key_Return);  // Enter prints
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(mdlGlobals::PrintMode, 3);
    EXPECT_EQ(mdlGlobals::PrintFirstPage, 2);
    EXPECT_EQ(mdlGlobals::PrintLastPage, 4);
    Run([](frmPrintDialog& d) {
        EXPECT_TRUE(d.optPrint[2]->isChecked());
        EXPECT_TRUE(d.txtPage1->isEnabled());
        EXPECT_EQ(d.txtPage1->text(), "2");
        EXPECT_EQ(d.txtPage2->text(), "4");
        QTest::keyClick(&d, Qt::Key_Escape);  // Esc cancels
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(mdlGlobals::PrintMode, 0);
    Run([](frmPrintDialog& d) {
        EXPECT_TRUE(d.optPrint[1]->isChecked()) << "after Cancel: Current Page";
        QTest::mouseClick(d.cmdPrint, Qt::LeftButton);
    });
    EXPECT_EQ(mdlGlobals::PrintMode, 2);
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
}

// Each case opens the dialog anew, types a range and presses Print once. The messages expected are
// listed in the order in which they appear.
TEST_F(PrintDialog, PageNumbersOutsideTheRangeAreRefusedAndTheDialogStaysOpen)
{
    const QString first = QStringLiteral("Error - Invalid First Page Number (Range 1 - 12)");
    const QString last = QStringLiteral("Error - Invalid Last Page Number (Range 1 - 12)");
    const QString order = QStringLiteral("Error - Invalid Page Range (First Page After Last Page)");
    struct Case {
        const char* from;
        const char* to;
        QStringList messages;
    } cases[] = {
        {"0", "13", {first, last}},
        {"", "abc", {first, last}},
        {"99999", "12", {first}},
        {"1", "0.4", {last}},
        {"5", "2", {order}},     // a range that runs backwards would print nothing
        {"0", "2", {first}},     // the order is checked once both numbers pass
        {"12.5", "7", {order}},  // 12.5 rounds to 12
        {"4", "4", {}},
    };
    for (const Case& c : cases) {
        // Messages and kept pages are cleared for each case, as otherwise the result of an earlier
        // one would be counted here.
        pw::Msg::ClearShown();
        mdlGlobals::PrintFirstPage = mdlGlobals::PrintLastPage = 0;
        bool open = false;
        Run([&](frmPrintDialog& d) {
            Range(d, c.from, c.to);
            QTest::mouseClick(d.cmdPrint, Qt::LeftButton);
            open = d.isVisible();
            if (open) {
                EXPECT_TRUE(d.optPrint[2]->isChecked());
                EXPECT_EQ(d.txtPage1->text(), QString::fromLatin1(c.from)) << "the entries stay";
                // A refused dialog is still open, so it has to be cancelled to let ShowModal
                // return. This is also why the mode is 0 afterwards.
                QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
            }
        });
        EXPECT_EQ(pw::Msg::Shown(), c.messages) << c.from << " to " << c.to;
        EXPECT_EQ(open, !c.messages.isEmpty()) << c.from << " to " << c.to;
        if (c.messages == QStringList{order}) {
            // Both numbers were set to 0 before the opening, so a sum of 0 shows that neither was
            // stored.
            EXPECT_EQ(mdlGlobals::PrintFirstPage + mdlGlobals::PrintLastPage, 0) << "a refused range is not kept";
        }
        if (c.messages.isEmpty()) {
            EXPECT_EQ(mdlGlobals::PrintMode, 3);
        } else {
            EXPECT_EQ(mdlGlobals::PrintMode, 0) << "a failed check, then Cancel";
        }
    }
    // Reads what the last case left behind, so the accepted range "4" to "4" has to stay at the
    // end of the table.
    EXPECT_EQ(mdlGlobals::PrintFirstPage, 4);
    EXPECT_EQ(mdlGlobals::PrintLastPage, 4);
}

TEST_F(PrintDialog, PrintSetupOpensThePrinterSetupAndKeepsTheDialogOpen)
{
    int setups = 0;
    // The hook takes the place of the real printer setup, so the test counts the request without a
    // second dialog opening on top.
    frmPrintDialog::OnPrintSetup = [&] { ++setups; };
    Run([&](frmPrintDialog& d) {
        QTest::mouseClick(d.cmdPrintSetup, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(mdlGlobals::PrintMode, 0);
}

TEST_F(PrintDialog, ThePrinterSetupIsAcceptedWithOkNotPrint)
{
    // it keeps the printer chosen and prints nothing: no button says it prints
    std::unique_ptr<QPrintDialog> setup = frmPrintDialog::PrintSetupDialog(nullptr);
    // Opened without blocking, so the test can go on and look at the buttons. It waits until the
    // window is exposed, because isVisible() is false for the buttons of a window not yet shown.
    setup->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(setup.get()));
    QStringList captions;
    for (QPushButton* b : setup->findChildren<QPushButton*>())
        if (b->isVisible()) captions << b->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(captions.contains(QStringLiteral("OK"))) << captions.join(", ").toStdString();
    EXPECT_FALSE(captions.contains(QStringLiteral("Print"))) << captions.join(", ").toStdString();
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("Print Setup"));
    setup->reject();
}

// --- the team sheets ------------------------------------------------------------------------------

class TeamSheets : public pwtest::LeagueStateTest {
protected:
    // Builds the Teams window in an MDI area with five teams, where the team of index t gets t
    // players. The first is therefore empty and the last has four, and the number of rows alone
    // tells which roster was copied.
    void SetUp() override
    {
        pwtest::LeagueStateTest::SetUp();
        pw::Seams::Reset();
        mdlGlobals::Setup = mdlGlobals::DefaultSetup();
        mdlGlobals::Setup.NumTeams = 5;
        for (int i = 0; i < 5; ++i) mdlGlobals::Setup.TeamNames[size_t(i)] = QStringLiteral("Squad %1").arg(i + 1);
        // This name holds a slash and a "/n", both of which would act as layout codes in a print
        // header if they were passed on as they are.
        mdlGlobals::Setup.TeamNames[2] = QStringLiteral("Up/Down /n Club");
        mdlGlobals::PrintMode = 0;
        mdlGlobals::PrintStartPage = 0;
        frmMain::BuildPosTable();
        area = std::make_unique<QMdiArea>();
        area->resize(1000, 700);
        area->show();
        teams = new frmTeams;
        teams->AttachTo(area.get());
        teams->LoadView();
        // Sets up the team tabs and must come before the loop below, which writes into the
        // rosters.
        teams->InitTabTeams(mdlGlobals::Setup.NumTeams);
        for (int t = 0; t < 5; ++t)
            for (int k = 0; k < t; ++k) AddRow(teams->Roster(t), t, k);
    }
    void TearDown() override
    {
        frmPrintPreview::SetModalDriver(nullptr);
        frmPrintDialog::SetModalDriver(nullptr);
        // The window goes first, while the area it is attached to still exists.
        delete teams;
        area.reset();
        mdlGlobals::PrintMode = mdlGlobals::PrintStartPage = mdlGlobals::PrintPageCount = 0;
        mdlGlobals::PrintFirstPage = mdlGlobals::PrintLastPage = 0;
        pw::Seams::Reset();
        pwtest::LeagueStateTest::TearDown();
    }
    // Team t's k-th player, "Player t-k".
    static void AddRow(pw::GridModel& g, int t, int k)
    {
        const int r = g.GridRowCount() + 1;
        // The row has to exist before its cells are written, so the count is raised by one first.
        g.GridRowCount(r);
        g.GridSetText(frmTeams::kColId, r, 100.0 + k);
        g.GridSetText(frmTeams::kColPick, r, QStringLiteral("%1.%2").arg(k + 1, 2, 10, QChar('0')).arg(t + 1, 2, 10, QChar('0')));
        g.GridSetText(frmTeams::kColPos, r, QStringLiteral("RB%1").arg(k + 1));
        g.GridSetText(frmTeams::kColPlayer, r, QStringLiteral("Player %1-%2").arg(t + 1).arg(k + 1));
        g.GridSetText(frmTeams::kColTeam, r, QStringLiteral("NYG"));
        g.GridSetText(frmTeams::kColPoints, r, 150.5);
        g.GridSetText(frmTeams::kColVBD, r, 20.0);
        g.GridSetText(frmTeams::kColAuction, r, 12.25);
        g.GridSetText(frmTeams::kColAmtPaid, r, 3.0);
        g.GridSetText(frmTeams::kColOverall, r, 9.0);
        // The sheet must not carry these two columns over; they are filled here so that empty
        // cells on the sheet prove it.
        g.GridSetText(frmTeams::kColPosIndex, r, 1.0);
        g.GridSetText(frmTeams::kColPosRank, r, double(k + 1));
    }

    std::unique_ptr<QMdiArea> area;
    frmTeams* teams = nullptr;
};

// Opens the preview on the fourth team, pages to both ends, and compares the sheet with the roster
// each time. One grid is filled again for each team, so the reference g stays good throughout.
TEST_F(TeamSheets, EachPageIsOneTeamsRosterUnderItsName)
{
    // The form reads this index as it is built, so it is set before. It counts from 0, so 3 is
    // shown as "Page 4 of 5".
    mdlGlobals::PrintStartPage = 3;
    frmPrintPreview w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Teams - Print Preview");
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    const pw::GridModel& g = w.gridTeamPrint->model();
    EXPECT_EQ(w.CurrentPage, 3);
    EXPECT_EQ(w.lblPageCount->text(), "Page 4 of 5");
    EXPECT_EQ(w.fpSpreadPreview1->PreviewGrid(), &g);
    EXPECT_EQ(g.GridRowCount(), 3);
    EXPECT_EQ(g.GridGetText(3, 0), "Player");
    EXPECT_EQ(g.GridGetText(4, 0), "Team");
    EXPECT_EQ(g.GridGetText(3, 2), "Player 4-2");
    EXPECT_EQ(g.GridGetText(1, 1), "01.04");
    // Column 0 is the Id. The third player has 100 + 2 = 102, which shows that the rows keep their
    // order.
    EXPECT_EQ(g.GridGetText(0, 3), "102");
    EXPECT_EQ(g.GridGetText(11, 0), "Pos Rank") << "the sort keys are not copied";
    EXPECT_EQ(g.GridGetText(11, 1), "");
    EXPECT_EQ(g.GridGetText(12, 1), "");
    EXPECT_EQ(g.DisplayText(8, 1), "12.25");
    // In a header "/c" centres the text and "/n" ends a line. The footer has parts for the left,
    // "/l", and the right, "/r", and the number there is the page as the user counts it.
    EXPECT_EQ(g.PrintLayout().header, "/cSquad 4/n/n/n");
    EXPECT_TRUE(g.PrintLayout().footer.startsWith("/l"));
    EXPECT_TRUE(g.PrintLayout().footer.endsWith("/r Page: 4"));
    EXPECT_EQ(g.PrintLayout().marginLeft, 2160) << "no auction support";
    // The league has no auction support, so both auction columns get width 0. They are still
    // filled, as the "12.25" above shows; they just take no room, and the left margin is wider
    // instead.
    EXPECT_EQ(g.GridColumnWidth(8), 0);
    EXPECT_EQ(g.GridColumnWidth(9), 0);
    EXPECT_EQ(g.GridColumnWidth(3), 15);
    EXPECT_EQ(g.GridColumnWidth(12), 0);

    QTest::mouseClick(w.cmdNextPage, Qt::LeftButton);
    EXPECT_EQ(w.lblPageCount->text(), "Page 5 of 5");
    EXPECT_FALSE(w.cmdNextPage->isEnabled());
    EXPECT_EQ(g.GridRowCount(), 4);
    // The button is disabled on the last page, so the handler is called directly; the page must
    // stay at index 4.
    w.cmdNextPage_Click();
    EXPECT_EQ(w.CurrentPage, 4);
    for (int i = 0; i < 4; ++i) QTest::mouseClick(w.cmdPreviousPage, Qt::LeftButton);
    EXPECT_EQ(w.lblPageCount->text(), "Page 1 of 5");
    EXPECT_FALSE(w.cmdPreviousPage->isEnabled());
    EXPECT_EQ(g.GridRowCount(), 0) << "a team without players: the heading row alone";
    EXPECT_EQ(g.GridGetText(3, 0), "Player");
    EXPECT_EQ(g.PrintLayout().header, "/cSquad 1/n/n/n");
    QTest::mouseClick(w.cmdNextPage, Qt::LeftButton);
    QTest::mouseClick(w.cmdNextPage, Qt::LeftButton);
    // Index 2 is the team with slashes in its name. Each of them is doubled, so "/n" in the name
    // arrives as "//n" and is not read as a line end.
    EXPECT_EQ(g.PrintLayout().header, "/cUp//Down //n Club/n/n/n") << "a slash in a name prints as itself";
}

// Prints one roster on four combinations of paper and auction columns and reads back each page.
// Whether the columns fit across decides which of the two sets of checks at the end applies.
TEST_F(TeamSheets, EveryStripSaysWhoseRowsItShowsInTextThatReads)
{
    // team 1 with sixteen picks, two of them with very long names
    const QString name37 = QStringLiteral("Christopher Montgomery-Featherstonhau");
    const QString name48 = QStringLiteral("Bartholomew Alexander Wolfeschlegelsteinhausenbe");
    ASSERT_EQ(name37.size(), 37);
    ASSERT_EQ(name48.size(), 48);
    // This team has no players from the set-up, so the sixteen added here are rows 1 to 16 and
    // their picks run from "01.01" to "16.01". The long names replace those in rows 3 and 9.
    pw::GridModel& roster = teams->Roster(0);
    for (int k = 0; k < 16; ++k) AddRow(roster, 0, k);
    roster.GridSetText(frmTeams::kColPlayer, 3, name37);
    roster.GridSetText(frmTeams::kColPlayer, 9, name48);
    struct Case {
        QPageSize::PageSizeId paper;
        bool auction;
        bool oneAcross;  // the sheet's columns fit the paper's width
        bool namesWhole; // with the free width the two long names are printed whole
    } cases[] = {{QPageSize::A6, false, false, false}, {QPageSize::A6, true, false, false},
                 {QPageSize::Letter, false, true, true}, {QPageSize::A4, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QPageSize::name(c.paper).toStdString() + (c.auction ? ", auction" : ""));
        // Set before the sheet is laid out, because the column widths and margins depend on it.
        // The sheet is a plain grid model here; no preview window is needed to lay it out and fill
        // it.
        mdlGlobals::Setup.AuctionSupport = c.auction;
        pw::GridModel sheet;
        sheet.GridFontName(QStringLiteral("MS Sans Serif"));
        frmPrintPreview::LayoutTeamSheet(sheet);
        frmPrintPreview::FillTeamSheet(sheet, 0);
        pwtest::PrintedSheet paper(c.paper, 600);
        const int pages = pw::GridPageCount(sheet, &paper, paper.Rect());
        ASSERT_GE(pages, 1);
        // Gathered over all pages of a sheet. A pick repeated on several strips counts once, so
        // sixteen entries at the end mean that no row was lost at a page break.
        QSet<QString> headings, picks;
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            const auto texts = PrintedPage(sheet, paper, page, pages);
            QStringList onPage;
            for (const auto& t : texts) {
                onPage << t.text;
                EXPECT_GE(t.points, pw::kGridPrintMinPoints - 0.05) << t.text.toStdString() << " is too small to read";
            }
            // the columns that say whose row it is, on every strip
            EXPECT_TRUE(onPage.contains("Pick")) << onPage.join(" | ").toStdString();
            EXPECT_TRUE(onPage.contains("Player")) << onPage.join(" | ").toStdString();
            for (const QString& t : onPage) {
                headings << t;
                if (QRegularExpression("^\\d\\d\\.01$").match(t).hasMatch()) picks << t;
            }
            // a row's pick and its player stand on the same pages
            for (int r = 1; r <= 16; ++r) {
                const QString pick = sheet.GridGetText(1, r), name = sheet.GridGetText(3, r);
                const bool hasPick = onPage.contains(pick);
                const bool hasName = std::any_of(onPage.begin(), onPage.end(), [&](const QString& t) {
                    // A name too long for its column is printed cut short with an ellipsis. It
                    // counts as present when the text before the ellipsis is the start of the full
                    // name.
                    return t == name || (t.endsWith(QChar(0x2026)) && name.startsWith(t.chopped(1)));
                });
                // The two have to agree, not both be true: a page without this row shows neither.
                // One without the other would mean a strip whose rows cannot be matched to a
                // player.
                EXPECT_EQ(hasPick, hasName) << pick.toStdString();
            }
            const bool whole37 = onPage.contains(name37), whole48 = onPage.contains(name48);
            if (c.namesWhole && onPage.contains("03.01")) { EXPECT_TRUE(whole37 && whole48); }
        }
        // Checked after the page loop, since a heading pushed to a second strip is missing from
        // the first.
        EXPECT_EQ(picks.size(), 16) << "every pick printed";
        for (const char* h : {"Pos", "Team", "Points", "VBD", "ADP", "Overall"}) EXPECT_TRUE(headings.contains(h)) << h;
        if (c.auction) {
            for (const char* h : {"Auction", "Amt Paid"}) EXPECT_TRUE(headings.contains(h)) << h;
        }
        if (c.oneAcross) {
            // one page across, the name column widened to the right margin
            // before its names were printed smaller
            EXPECT_EQ(pages, 1);
            // Column 10 is the last with any width, so its right edge is where the sheet ends.
            const QRectF last = pw::GridPrintCellRect(sheet, &paper, paper.Rect(), 10, 1);
            // Margins are in 1440ths of an inch: 1080 of them at 600 dots per inch make 450 dots.
            // The last column has to end there, which shows that the name column took up all the
            // free width.
            const double rightMargin = 1080 * 600 / 1440.0;
            EXPECT_NEAR(last.right(), paper.Rect().width() - rightMargin, 2.0);
            for (const auto& t : PrintedPage(sheet, paper, 1, pages)) {
                if (t.text == QStringLiteral("Player 1-1")) { EXPECT_NEAR(t.points, 10, 0.05); }
                if (c.namesWhole && t.text == name37) { EXPECT_NEAR(t.points, 10, 0.05) << "37 characters fit"; }
            }
        } else {
            EXPECT_LE(pages, 8) << "A6";
        }
    }
}

TEST_F(TeamSheets, AuctionColumnsAndALongRoster)
{
    mdlGlobals::Setup.AuctionSupport = true;
    // The set-up gave this team the players k = 0 to 3, so adding 4 to 44 makes 45 in all.
    for (int k = 4; k < 45; ++k) AddRow(teams->Roster(4), 4, k);
    mdlGlobals::PrintStartPage = 4;
    frmPrintPreview w;
    const pw::GridModel& g = w.gridTeamPrint->model();
    EXPECT_EQ(g.PrintLayout().marginLeft, 1440);
    EXPECT_EQ(g.GridColumnWidth(8), 6);
    EXPECT_EQ(g.GridColumnWidth(9), 7);
    EXPECT_EQ(g.GridRowCount(), 45);
    EXPECT_EQ(g.GridGetText(3, 45), "Player 5-45");
    EXPECT_EQ(g.DisplayText(9, 45), "3.00") << "rows beyond 40 take the column formats too";
    EXPECT_EQ(g.Format(5, 45).EffectiveAlign(), 2);
}

TEST_F(TeamSheets, OneTeamDisablesBothPagingButtons)
{
    // The tabs are set up again as well as the number of teams, so that the window and the league
    // agree. With one page the preview is at both ends at once.
    teams->InitTabTeams(1);
    mdlGlobals::Setup.NumTeams = 1;
    frmPrintPreview w;
    EXPECT_EQ(w.lblPageCount->text(), "Page 1 of 1");
    EXPECT_FALSE(w.cmdPreviousPage->isEnabled());
    EXPECT_FALSE(w.cmdNextPage->isEnabled());
}

// Drives the page dialog from the preview's Print button once for each choice and reads the PDF
// back. The last case ends in a refusal and must leave no file.
TEST_F(TeamSheets, PrintingAllTheShownPageOrARangeToPdf)
{
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext not installed";
    QTemporaryDir dir;
    struct Case {
        int mode;  // the dialog's choice: 0 all, 1 current, 2 range
        QString from, to;
        int pages;  // 0: nothing printed
        QStringList inFile;
    } cases[] = {
        {0, {}, {}, 5, {"Squad 1", "Squad 5", "Player 5-4", "Page: 1", "Page: 5"}},
        {1, {}, {}, 1, {"Up/Down /n Club", "Page: 3"}},
        {2, "4", "5", 2, {"Squad 4", "Player 4-3", "Squad 5", "Page: 4", "Page: 5"}},
        {2, "5", "2", 0, {}},  // refused in the dialog, which the user then cancels
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case writes a file of its own; a file left by an earlier case would otherwise hide
        // one that was not written.
        const QString file = dir.filePath(QStringLiteral("teams%1.pdf").arg(n++));
        PrintToFile to(file);
        // Opens on the third team, the one with slashes in its name. "Current page" has to print
        // that sheet, and the preview has to return to it after all pages or a range were run
        // through the same grid.
        mdlGlobals::PrintStartPage = 2;
        frmPrintDialog::SetModalDriver([&](frmPrintDialog& d) {
            QTest::mouseClick(d.optPrint[size_t(c.mode)], Qt::LeftButton);
            if (c.mode == 2) {
                d.txtPage1->setText(c.from);
                d.txtPage2->setText(c.to);
            }
            QTest::mouseClick(d.cmdPrint, Qt::LeftButton);
            // A refused range leaves the dialog open, and it would stay so unless it is cancelled
            // here.
            if (d.isVisible()) QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
        frmPrintPreview w;
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        // The preview hands the dialog the number of teams as the upper page limit.
        EXPECT_EQ(mdlGlobals::PrintPageCount, 5);
        // the page shown is shown again after printing
        EXPECT_EQ(w.lblPageCount->text(), "Page 3 of 5");
        EXPECT_EQ(w.gridTeamPrint->model().PrintLayout().header, "/cUp//Down //n Club/n/n/n");
        if (c.pages == 0) {
            EXPECT_FALSE(QFile::exists(file)) << "nothing printed";
            continue;
        }
        EXPECT_EQ(PdfPages(file), c.pages) << "mode " << c.mode;
        const QString text = PdfText(file);
        for (const QString& s : c.inFile) EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        if (c.mode == 1) {
            // The third team is the only one whose name has no "Squad" in it, so this shows that
            // no other team's sheet went along.
            EXPECT_FALSE(text.contains("Squad"));
        }
    }
    // One message for all four cases: the refused range was reported once and the printouts that
    // worked said nothing.
    EXPECT_EQ(pw::Msg::Shown(), QStringList{"Error - Invalid Page Range (First Page After Last Page)"});
}

// A print to a file is replaced as the program's other files are. On a full
// disk (here: no file may grow beyond 4 KB) the print says "Error Printing"
// and the old printout stays whole; a name that stands for a device (a
// full-disk device of the test's own, through a link) is refused and stays a
// device.
TEST_F(TeamSheets, APrintToAFileThatCannotBeWrittenSaysSoAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("print.pdf");
    frmPrintDialog::SetModalDriver([](frmPrintDialog& d) {
        QTest::mouseClick(d.optPrint[0], Qt::LeftButton);
        QTest::mouseClick(d.cmdPrint, Qt::LeftButton);
    });
    frmPrintPreview w;
    {
        PrintToFile to(file);
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    }
    // The first printout is kept byte for byte to compare with after the failed one. The closure
    // lets the value stay const and closes the file again.
    const QByteArray old = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The old file must be larger than the limit set below. The same sheets printed again then
    // cannot fit, and the failure is certain to occur.
    ASSERT_GT(old.size(), 4096);
    ASSERT_TRUE(old.trimmed().endsWith("%%EOF"));
    ASSERT_TRUE(pw::Msg::Shown().isEmpty());

    {
        PrintToFile to(file);
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Going beyond the size limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with an error instead, much as on a full disk.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved;
        // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again without special rights.
        tiny.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        // The limit holds for the whole process, so it is lifted right after the click, before an
        // assertion can end the test early or anything else writes a file.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_TRUE(pw::Msg::Shown()[0].startsWith("Error Printing - ")) << pw::Msg::Shown()[0].toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old) << "the old printout is whole";
    f.close();
    // Hidden files are listed too: a temporary file left beside the old printout would show up
    // here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"print.pdf"});
    {
        // Prints once more without the limit, to show that the failure left nothing behind that
        // blocks the next print.
        pw::Msg::ClearShown();
        PrintToFile to(file);
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join("\n").toStdString();
    }

    const QString device = dir.filePath("full");
    // On Linux the device number 1, 7 is the one whose writes fail for want of space. Making a
    // device node needs special rights, so the rest of the test is skipped where they are missing.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "no rights to make a device";
    const QString linked = dir.filePath("linked.pdf");
    ASSERT_TRUE(QFile::link(device, linked));
    pw::Msg::ClearShown();
    {
        PrintToFile to(linked);
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    }
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_TRUE(pw::Msg::Shown()[0].startsWith("Error Printing - ")) << pw::Msg::Shown()[0].toStdString();
    struct stat st;
    // Looks at the device itself, not the link, and with lstat, which follows no links. Had the
    // print replaced it with an ordinary file, the type would have changed.
    ASSERT_EQ(::lstat(QFile::encodeName(device).constData(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// Cancel sets the mode to 0, and the preview has to take that as "do not print". The printer has a
// file name set, so a print started all the same would leave a file behind.
TEST_F(TeamSheets, CancelPrintsNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("none.pdf");
    PrintToFile to(file);
    frmPrintDialog::SetModalDriver([](frmPrintDialog& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); });
    frmPrintPreview w;
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    EXPECT_EQ(mdlGlobals::PrintMode, 0);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(TeamSheets, APrinterWithoutAFileAsksForOneAndCancellingPrintsNothing)
{
    pw::AppPrinter().setOutputFormat(QPrinter::PdfFormat);
    pw::AppPrinter().setOutputFileName(QString());
    // The format is asked again after the file name was cleared. Where the printer no longer
    // reports PDF, a click on Print could go to a real printer, so the test stops here.
    if (pw::AppPrinter().outputFormat() != QPrinter::PdfFormat) GTEST_SKIP() << "a real printer is installed";
    QTemporaryDir dir;
    const QString file = dir.filePath("asked.pdf");
    // The answers are used in the order they are queued: the first click on Print gets the empty
    // name, the second gets the file.
    pw::FileDialogs::SetNextFileName(QString());  // cancelled
    pw::FileDialogs::SetNextFileName(file);
    frmPrintDialog::SetModalDriver([](frmPrintDialog& d) {
        QTest::mouseClick(d.optPrint[1], Qt::LeftButton);
        QTest::mouseClick(d.cmdPrint, Qt::LeftButton);
    });
    frmPrintPreview w;
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(file));
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(file)) << pw::Msg::Shown().join("\n").toStdString();
    // Two requests for two prints: neither the cancelled name nor the chosen one was taken over
    // for the other.
    EXPECT_EQ(pw::FileDialogs::Requests().size(), 2);
    EXPECT_TRUE(pw::AppPrinter().outputFileName().isEmpty()) << "the next printout asks again";
}

// --- the frame's command ----------------------------------------------------------------------------

class PrintFromFrame : public pwtest::DraftRoom {
protected:
    void TearDown() override
    {
        // The preview's driver refers to the test's locals and is dropped first; the start page is
        // a global that the menu command sets.
        frmPrintPreview::SetModalDriver(nullptr);
        mdlGlobals::PrintStartPage = 0;
        pwtest::DraftRoom::TearDown();
    }
};

TEST_F(PrintFromFrame, TeamsOpensOnTheTeamTeamDataShows)
{
    StartUp();
    ASSERT_GE(teams()->TabTeams->TabCount(), 5);
    teams()->TabTeams->TabActive(4);
    // Counts the openings, since the checks inside the driver would be passed over unseen if the
    // preview did not open.
    int opened = 0;
    frmPrintPreview::SetModalDriver([&](frmPrintPreview& w) {
        ++opened;
        EXPECT_EQ(w.CurrentPage, 4);
        EXPECT_EQ(w.lblPageCount->text(),
                  QStringLiteral("Page 5 of %1").arg(teams()->TabTeams->TabCount()));
        EXPECT_EQ(w.gridTeamPrint->model().PrintLayout().header,
                  QStringLiteral("/c") + mdlGlobals::Setup.TeamNames[4] + QStringLiteral("/n/n/n"));
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    });
    ASSERT_TRUE(frame->mnuPrintTeams->isEnabled());
    frame->mnuPrintTeams->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(mdlGlobals::PrintStartPage, 4);
    EXPECT_EQ(frmPrintPreview::instance(), nullptr);
}

// The sheets are built from the player table and not from the pool window, so they have to be
// complete although the pool is still empty. They are then compared with those printed after the
// pool has been filled.
TEST_F(PrintFromFrame, CheatSheetsRightAfterStartUpListTheValuedPlayers)
{
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    StartUp();
    ASSERT_EQ(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 0) << "start-up leaves the pool empty";
    // Every text of the four pages, and the overall pages' player names.
    auto sheets = [this] {
        QStringList texts, names;
        frmPrintCheatSheet::SetModalDriver([&](frmPrintCheatSheet& w) {
            for (int page = 0; page < 4; ++page) {
                const pw::GridModel& g = w.gridCheatSheet[size_t(page)]->model();
                for (int r = 1; r <= g.GridRowCount(); ++r)
                    for (int c = 1; c <= g.GridColumnCount(); ++c) texts << g.GridGetText(c, r);
                if (page >= 2)
                    for (int col : {3, 10})
                        for (int r = 2; r <= 51; ++r) names << g.GridGetText(col, r);
            }
            QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        });
        frame->mnuPrintCheatSheet->trigger();
        frmPrintCheatSheet::SetModalDriver(nullptr);
        return std::pair{texts, names};
    };
    const auto [before, names] = sheets();
    ASSERT_EQ(names.size(), 200);
    EXPECT_EQ(names.count(QString()), 0) << "every overall rank 1 to 200 names a player";
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 200) << "each player once";
    EXPECT_EQ(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 0) << "printing fills no window";

    // The sheets are those the first revaluation gives.
    SetupCancelled();
    ASSERT_GT(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 0);
    EXPECT_TRUE(sheets().first == before);
}

// --- screenshots on a real screen (PW_PRINT_SHOTS=folder, under an X server) --------------------------

TEST_F(PrintFromFrame, ScreenshotsOfThePreviews)
{
    const QString folder = qEnvironmentVariable("PW_PRINT_SHOTS");
    if (folder.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "set PW_PRINT_SHOTS and run under an X server";
    pw::Seams::SetTestMode(true);
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    StartUp();
    SetupCancelled();
    frame->showMaximized();
    auto shot = [&](const QString& name) {
        // Gives the window time to be drawn before the whole screen is grabbed with the external
        // "import" command.
        QTest::qWait(800);
        QProcess::execute(QStringLiteral("import"), {"-window", "root", QDir(folder).filePath(name)});
    };
    // a few players on the fifth team
    for (int k = 0; k < 3; ++k) {
        pool()->tabPlayers->TabActive(9);
        status->MoveToTeam(4);
    }
    // Set before the cheat sheets open, so that all six pages are photographed.
    mdlGlobals::Setup.ShowIDP = true;
    frmPrintCheatSheet::SetModalDriver([&](frmPrintCheatSheet& w) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        for (int page = 1; page <= w.PageCount; ++page) {
            shot(QStringLiteral("print-cheat-%1.png").arg(page));
            if (page == 3) {
                PrintToFile to(QDir(folder).filePath(QStringLiteral("print-cheat-3.pdf")));
                w.cmdPrint->click();
            }
            // On the last page the button is disabled and click() does nothing, so the loop needs
            // no special case there.
            w.cmdNextPage->click();
        }
        w.cmdClose->click();
    });
    frame->mnuPrintCheatSheet->trigger();
    teams()->TabTeams->TabActive(4);
    // Set before the preview opens: the dialog appears while the preview's own driver is running,
    // when that one clicks Print. The order of events is preview, dialog, print, close.
    frmPrintDialog::SetModalDriver([&](frmPrintDialog& d) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        shot(QStringLiteral("print-dialog.png"));
        d.optPrint[0]->click();
        d.cmdPrint->click();
    });
    frmPrintPreview::SetModalDriver([&](frmPrintPreview& w) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        shot(QStringLiteral("print-teams.png"));
        PrintToFile to(QDir(folder).filePath(QStringLiteral("print-teams.pdf")));
        w.cmdPrint->click();
        w.cmdClose->click();
    });
    frame->mnuPrintTeams->trigger();
    // Cleared here because this class's TearDown resets the preview's driver and not the dialog's,
    // and the lambda refers to locals of this test.
    frmPrintDialog::SetModalDriver(nullptr);
}

}  // namespace
