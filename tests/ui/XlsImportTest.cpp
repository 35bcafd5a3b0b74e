// The VBD spreadsheet import through File > Open: the overall block of the
// worksheet "Input", rows 3 to 802, into the Player Pool of a fresh draft
// room; and workbooks that cannot be imported, which leave the draft room
// as it was.
#include "DraftRoomFixture.h"

#include <functional>

#include <QDir>
#include <QLabel>

#include "XlsFixture.h"
#include "core/PlayerTable.h"
#include "core/VbdImport.h"

namespace {

using pwtest::DraftRoom;
using pwtest::XlsBuilder;

// A failed open ends this helper but not the calling test, since ASSERT_TRUE returns from the
// function it stands in. The file is closed when f goes out of scope, so the bytes are written out
// before the import opens the path.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Joins grid columns 0 to 8 so that a row can be compared as one string. Empty cells keep their
// place: "|1|RB|Ray Runner|AAA|302|89||41" has nothing in columns 0 and 7, and the auction value
// 41 in column 8.
QString Row(const pw::GridModel& g, int r)
{
    QStringList cells;
    for (int c = 0; c <= 8; ++c) cells << g.GridGetText(c, r);
    return cells.join(QLatin1Char('|'));
}

class XlsImport : public DraftRoom {
protected:
    // One-based, as XlsBuilder counts columns: B is 2 and V is 22, so BV is 2 * 26 + 22 = 74.
    // Cells are placed by offset from it: +1 name, +2 team, +3 points, +4 VBD, +7 auction value.
    static constexpr int a = 74;  // the overall block's first column (BV)


    // The answers and the file name are set before the menu item is triggered, because the action
    // takes them while it runs. The read hangs on a timer, fired here by hand so that the import
    // has run when Open returns.
    void Open(const QString& path, QList<bool> answers = {}, int item = 1)
    {
        pw::Msg::SetNextAnswers(answers);
        pw::FileDialogs::SetNextFileName(path);
        frame->mnuFileOpen[size_t(item)]->trigger();
        frame->tmrReadExcel.Fire();
    }
    // Grid rows count from 1, so the last one is GridRowCount itself; an empty pool gives an empty
    // list.
    QStringList PoolRows(int grid) const
    {
        QStringList out;
        pw::GridModel& g = pool()->Pool(grid);
        for (int r = 1; r <= g.GridRowCount(); ++r) out << Row(g, r);
        return out;
    }

    // A VBD spreadsheet: a sheet of other values first, then "Input" with
    // headings in rows 1 and 2 and players written as the spreadsheet
    // stores them (shared strings, numbers, RK, MULRK, formulas).
    static QByteArray Workbook()
    {
        XlsBuilder b;
        // This sheet comes first and holds a plausible player in the same cells, so a reader that
        // took the first sheet instead of the one named "Input" would list "Wrong Sheet".
        const int other = b.AddSheet(QStringLiteral("Values"));
        b.Text(other, 3, a, QStringLiteral("QB"));
        b.Text(other, 3, a + 1, QStringLiteral("Wrong Sheet"));
        b.Number(other, 3, a + 4, 50);
        const int in = b.AddSheet(QStringLiteral("Input"));
        b.Text(in, 2, a, QStringLiteral("QB"));  // a heading row is never read
        b.Text(in, 2, a + 1, QStringLiteral("Player"));
        // With a VBD of 1 this row would pass as a player if reading began one row too early.
        b.Number(in, 2, a + 4, 1);

        b.Text(in, 3, a, QStringLiteral("RB"));
        b.Text(in, 3, a + 1, QStringLiteral("  Ray Runner "));
        b.Text(in, 3, a + 2, QStringLiteral(" AAA"));
        b.Number(in, 3, a + 3, 301.5);
        b.Number(in, 3, a + 4, 88.6);
        b.Text(in, 3, a + 5, QStringLiteral("not used"));
        b.Rk(in, 3, a + 7, XlsBuilder::RkInt(41));

        // Expected in the pool as PK, so the position has to be trimmed and matched in either case
        // before it is mapped.
        b.Label(in, 4, a, QStringLiteral(" k "));
        b.Label(in, 4, a + 1, QStringLiteral("Kip Kicker"));
        b.Text(in, 4, a + 2, QStringLiteral("BBB"));
        b.FormulaNumber(in, 4, a + 3, 120.5);
        b.Rk(in, 4, a + 4, XlsBuilder::RkInt(0));  // a VBD of 0 is taken; no auction value gives 0

        // Row 5 is empty: reading goes on.
        b.Text(in, 6, a, QStringLiteral("QB"));  // VBD -2000: skipped
        b.Text(in, 6, a + 1, QStringLiteral("Never Listed"));
        b.Number(in, 6, a + 3, 350);
        b.Number(in, 6, a + 4, -2000);
        b.Text(in, 7, a, QStringLiteral("WR"));  // blank VBD: skipped
        b.Text(in, 7, a + 1, QStringLiteral("Blank Value"));
        b.Label(in, 7, a + 4, QStringLiteral("   "));

        b.FormulaText(in, 8, a, QStringLiteral("OLB"));
        b.Text(in, 8, a + 1, QStringLiteral("Lou Line"));
        b.Text(in, 8, a + 2, QStringLiteral("CCC"));
        // One record fills two neighbouring cells, points 90 and VBD 12.5. The RK form drops the
        // low 34 bits of a double, which are zero for 12.5, so the value arrives exact and then
        // rounds to the even 12.
        b.MulRk(in, 8, a + 3, {XlsBuilder::RkInt(90), XlsBuilder::RkDouble(12.5)});
        // The auction value is text here; the 15 expected in the pool means that text holding a
        // number counts as that number.
        b.FormulaText(in, 8, a + 7, QStringLiteral("15"), true);

        b.Text(in, 9, a, QStringLiteral("DE"));
        b.Text(in, 9, a + 1, QStringLiteral("Dee End"));
        b.Text(in, 9, a + 2, QStringLiteral("AAA"));
        // 80.25 becomes 80, while the two halves below go opposite ways: 7.5 up to 8 and 2.5 down
        // to 2.
        b.Number(in, 9, a + 3, 80.25);
        b.Number(in, 9, a + 4, 7.5);
        b.Number(in, 9, a + 7, 2.5);

        b.Text(in, 10, a, QStringLiteral("FB"));  // not in the map
        b.Text(in, 10, a + 1, QStringLiteral("Fred Full"));
        b.Number(in, 10, a + 4, 5);

        b.Text(in, 802, a, QStringLiteral("TE"));  // the last row read
        b.Text(in, 802, a + 1, QStringLiteral("Tia Tight"));
        b.Text(in, 802, a + 2, QStringLiteral("DDD"));
        b.Number(in, 802, a + 3, 150);
        b.Number(in, 802, a + 4, 20);
        b.Number(in, 802, a + 7, 9);
        b.Text(in, 803, a, QStringLiteral("QB"));  // beyond it
        b.Text(in, 803, a + 1, QStringLiteral("Too Far"));
        b.Number(in, 803, a + 4, 30);
        return b.File();
    }
};

TEST_F(XlsImport, TheMenuReadsTheOverallBlockIntoAFreshDraftRoom)
{
    const bool data = CopyDefaultData();
    StartUp();
    // Ties the fixture's column to the program's own table; if the two differed, the players would
    // be written where the import does not look.
    ASSERT_EQ(mdlGlobals::PosTable[frmPlayers::kOverall].SheetCol, a);
    EXPECT_TRUE(frame->mnuFileOpen[1]->isEnabled());
    // With the default data the pool starts with more than 20 players, so the five rows expected
    // later also show that the old ones were replaced.
    if (data) {
        SetupCancelled();
        ASSERT_GT(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 20);
    }
    const QString path = PathIn("values.xls");
    WriteBytes(path, Workbook());
    // Drops what start-up may have left, so the counts below cover this import alone.
    pw::Msg::ClearShown();
    pw::FileDialogs::ClearRequests();
    Open(path);

    EXPECT_EQ(pw::Msg::Shown(), QStringList());
    ASSERT_EQ(pw::FileDialogs::Requests().size(), 1);
    EXPECT_EQ(pw::FileDialogs::Requests()[0].filter, "Excel VBD Files (*.xls)|*.xls");
    EXPECT_EQ(frame->CurrentFile, path);
    EXPECT_EQ(frame->windowTitle(), "Pickwright - " + path);

    // Whole numbers (halves to even), "Auction" filled, "Id" and "ADP" empty.
    EXPECT_EQ(PoolRows(1), QStringList({"|1|RB|Ray Runner|AAA|302|89||41"}));
    EXPECT_EQ(PoolRows(4), QStringList({"|1|PK|Kip Kicker|BBB|120|0||0"}));
    EXPECT_EQ(PoolRows(7), QStringList({"|1|LB|Lou Line|CCC|90|12||15"}));
    EXPECT_EQ(PoolRows(5), QStringList({"|1|DL|Dee End|AAA|80|8||2"}));
    EXPECT_EQ(PoolRows(3), QStringList({"|1|TE|Tia Tight|DDD|150|20||9"}));
    for (int g : {0, 2, 6, 8}) EXPECT_EQ(pool()->Pool(g).GridRowCount(), 0) << g;
    // The order is that of the worksheet rows, not of the VBD: the kicker with 0 stands before the
    // linebacker with 12. The second column numbers the rows taken, so skipped rows leave no gap.
    EXPECT_EQ(PoolRows(frmPlayers::kOverall),
              QStringList({"|1|RB|Ray Runner|AAA|302|89||41", "|2|PK|Kip Kicker|BBB|120|0||0",
                           "|3|LB|Lou Line|CCC|90|12||15", "|4|DL|Dee End|AAA|80|8||2",
                           "|5|TE|Tia Tight|DDD|150|20||9"}));
    // Shown as whole numbers, the auction value too ("##0": 41, not 41.00).
    const pw::GridModel& ov = pool()->Pool(frmPlayers::kOverall);
    EXPECT_EQ(QStringList({ov.DisplayText(frmPlayers::kColPoints, 1), ov.DisplayText(frmPlayers::kColVBD, 1),
                           ov.DisplayText(frmPlayers::kColAuction, 1), ov.DisplayText(frmPlayers::kColAuction, 4)}),
              QStringList({"302", "89", "41", "2"}));
    // Five players but four teams: AAA is listed once although rows 3 and 9 both name it, the
    // first with a leading space.
    EXPECT_EQ(mdlGlobals::NFLTeamCount, 4);
    EXPECT_EQ(QStringList({mdlGlobals::NFLTeams[0], mdlGlobals::NFLTeams[1], mdlGlobals::NFLTeams[2],
                           mdlGlobals::NFLTeams[3]}),
              QStringList({"AAA", "BBB", "CCC", "DDD"}));
    const int tab = pool()->tabPlayers->TabActive();
    EXPECT_EQ(status->lblName->text(), pool()->Pool(tab).GridGetText(frmPlayers::kColPlayer, 1)) << tab;
    EXPECT_EQ(summary()->Summary().GridRowCount(), 0);
    EXPECT_EQ(mdlGlobals::CurRound, "1");
    EXPECT_EQ(mdlGlobals::CurPick, "1");

    // The kind is taken from the name, whatever item was used; tight ends
    // listed with the wide receivers go to their grid.
    mdlGlobals::Setup.CombineTEWR = true;
    const QString upper = PathIn("VALUES.XLS");
    WriteBytes(upper, Workbook());
    // A draft room is already loaded from a file, so the import asks before resetting it; the true
    // answers that question.
    Open(upper, {true}, 0);
    EXPECT_EQ(frame->CurrentFile, upper);
    EXPECT_EQ(PoolRows(2), QStringList({"|1|TE|Tia Tight|DDD|150|20||9"}));
    EXPECT_EQ(pool()->Pool(3).GridRowCount(), 0);
    EXPECT_EQ(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 5);
}

TEST_F(XlsImport, WorkbooksThatCannotBeImportedChangeNothing)
{
    StartUp();
    const QString good = PathIn("good.xls");
    WriteBytes(good, Workbook());
    Open(good);
    const QStringList overall = PoolRows(frmPlayers::kOverall);
    const QString title = frame->windowTitle();
    ASSERT_EQ(overall.size(), 5);

    XlsBuilder noInput;
    noInput.Text(noInput.AddSheet(QStringLiteral("Sheet1")), 3, a, QStringLiteral("RB"));
    XlsBuilder emptyInput;  // values, but none in the overall block's rows
    const int in = emptyInput.AddSheet(QStringLiteral("Input"));
    emptyInput.Text(in, 3, 1, QStringLiteral("RB"));
    emptyInput.Number(in, 3, 5, 10);
    emptyInput.Text(in, 4, a, QStringLiteral("RB"));
    emptyInput.Number(in, 4, a + 4, -2000);
    const QByteArray book = Workbook();
    // Ten rows of backs, then one cell spoiled by `spoil`.
    auto tenRowsWith = [](const std::function<void(XlsBuilder&, int)>& spoil) {
        XlsBuilder b;
        const int in = b.AddSheet(QStringLiteral("Input"));
        for (int r = 3; r <= 12; ++r) {
            b.Text(in, r, a, QStringLiteral("RB"));
            b.Text(in, r, a + 1, QStringLiteral("Back %1").arg(r));
            b.Number(in, r, a + 3, 100);
            b.Number(in, r, a + 4, 10);
        }
        spoil(b, in);
        return b.File();
    };
    // A failed formula in a VBD cell (#N/A), and in a points cell of a row
    // that is taken.
    auto withError = [&](int row, int col) {
        return tenRowsWith([&](XlsBuilder& b, int in) { b.Error(in, row, col, 0x2A); });
    };
    // A formula saved without its result (=1/0 in a VBD cell, any formula
    // in the team cell of a row that is taken) has no value to take either.
    auto withoutResult = [&](int row, int col) {
        return tenRowsWith([&](XlsBuilder& b, int in) { b.FormulaWithoutResult(in, row, col); });
    };

    struct Case {
        const char* name;
        QByteArray bytes;  // empty: the file does not exist
        const char* message;
    };
    const Case cases[] = {
        {"missing.xls", {}, "Error Reading Excel File - "},
        {"text.xls", "1,RB,Ray Runner,AAA,301.5,88.25\r\n", "Error Reading Excel File - The file is not an Excel workbook"},
        {"sheet1.xls", noInput.File(), "Error Reading Excel File - The workbook has no worksheet named \"Input\""},
        {"noplayers.xls", emptyInput.File(), "Error Reading Excel File - No player rows found"},
        {"cut.xls", book.left(book.size() / 2), "Error Reading Excel File - The workbook is damaged"},
        {"na.xls", withError(7, a + 4),
         "Error Reading Excel File - Row 7 of the worksheet \"Input\" holds the error value #N/A in column BZ"},
        {"napoints.xls", withError(12, a + 3),
         "Error Reading Excel File - Row 12 of the worksheet \"Input\" holds the error value #N/A in column BY"},
        {"uncalculated.xls", withoutResult(5, a + 4),
         "Error Reading Excel File - Row 5 of the worksheet \"Input\" holds a formula without a saved result in "
         "column BZ"},
        {"uncalculatedteam.xls", withoutResult(9, a + 2),
         "Error Reading Excel File - Row 9 of the worksheet \"Input\" holds a formula without a saved result in "
         "column BX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathIn(QString::fromLatin1(c.name));
        if (!c.bytes.isEmpty()) WriteBytes(path, c.bytes);
        pw::Msg::ClearShown();
        Open(path, {true});
        const QStringList shown = pw::Msg::Shown();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0], "Are you sure you want to read in new file?\n\nThis will reset everything!");
        EXPECT_TRUE(shown[1].startsWith(QLatin1String(c.message))) << shown[1].toStdString();
        EXPECT_EQ(frame->CurrentFile, good);
        EXPECT_EQ(frame->windowTitle(), title);
        EXPECT_EQ(PoolRows(frmPlayers::kOverall), overall);
    }
}

}  // namespace
