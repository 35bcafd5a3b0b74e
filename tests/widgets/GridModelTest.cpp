// The grid model on its own: content, numbers, formats, rows, sorting,
// spans, borders, redraw and the Qt model contract.
#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <functional>

#include "widgets/GridModel.h"

using pw::CellKind;
using pw::GridModel;

namespace {

// A grid of cols x rows with "rC.R" texts.
void Fill(GridModel& m, int cols, int rows)
{
    // Both counts must be set before the loop, because the model ignores a write to a cell outside
    // the grid.
    m.GridColumnCount(cols);
    m.GridRowCount(rows);
    // The first number in a text is the column and the second the row, in the order of the
    // GridSetText arguments: column 2 of row 3 reads "r2.3". Row 0 and column 0 are not written,
    // so the heading row and the key column stay empty.
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) m.GridSetText(c, r, QStringLiteral("r%1.%2").arg(c).arg(r));
}

}  // namespace

// One numeric write is read back three ways: the display text rounded for the cell's kind, the
// stored text and the number itself. The cases share cell (1, 1), so each one also replaces the
// kind, decimals and value left by the case before it.
TEST(GridModel, NumbersKeepTheirFullValueAndShowTheirDecimals)
{
    struct Case {
        CellKind kind;
        // The decimals count only for the number kinds. The Text and Static cases ask for 2 as
        // well, yet 150 must show as "150" and not "150.00".
        int decimals;
        double value;
        const char* shown;
        const char* text;
    } cases[] = {
        {CellKind::Number, 2, 1.23456, "1.23", "1.23456"},
        {CellKind::Float, 3, 1.0 / 3.0, "0.333", "0.333333333333333"},
        {CellKind::Float, 1, 17.25, "17.2", "17.25"},      // half to even on display only
        {CellKind::Integer, 0, 7.6, "8", "7.6"},
        {CellKind::Text, 2, 150, "150", "150"},            // a number in a text cell: its plain form
        {CellKind::Text, 2, 2.5, "2.5", "2.5"},
        {CellKind::Static, 2, -0.04, "-0.04", "-0.04"},
    };
    GridModel m;
    m.GridColumnCount(1);
    m.GridRowCount(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The format setters take no coordinates and act on the cells addressed last, so the
        // address has to come first.
        m.GridSelectCell(1, 1);
        m.GridCellKind(c.kind);
        m.GridCellDecimals(c.decimals);
        m.GridSetText(1, 1, c.value);
        EXPECT_EQ(m.DisplayText(1, 1), QString::fromLatin1(c.shown));
        EXPECT_EQ(m.GridGetText(1, 1), QString::fromLatin1(c.text));
        // For 1/3 this also shows that the number is not parsed back from the stored text:
        // 0.333333333333333 is about 3.3e-16 short, which is more than the four units in the last
        // place this comparison allows.
        EXPECT_DOUBLE_EQ(m.GridGetNumber(1, 1), c.value);
    }
}

// Writes by the program and edits by the user take different paths. GridSetText keeps a value in
// full, while UserSetText rounds it for an Integer cell.
TEST(GridModel, TextAndSinglePrecisionValuesIntoNumberCells)
{
    GridModel m;
    m.GridColumnCount(2);
    m.GridRowCount(2);
    // Row -1 addresses the whole column, so both rows of column 1 become Number cells while column
    // 2 keeps its default kind, Text.
    m.GridSelectCell(1, -1);
    m.GridCellKind(CellKind::Number);
    m.GridSetText(1, 1, QStringLiteral(" 12.5 pts"));  // the leading number
    EXPECT_EQ(m.GridGetText(1, 1), "12.5");
    // No decimals were set here, so the two places come from the default.
    EXPECT_EQ(m.DisplayText(1, 1), "12.50");
    m.GridSetText(1, 2, QStringLiteral("  "));           // blank: empty, not 0
    EXPECT_EQ(m.GridGetText(1, 2), "");
    EXPECT_EQ(m.DisplayText(1, 2), "");
    // Widened to double, 0.1f is 0.100000001490116 to 15 digits. The expected "0.1" needs the
    // float overload to shorten the value first.
    m.GridSetText(2, 1, 0.1f);                            // what single precision shows
    EXPECT_EQ(m.GridGetText(2, 1), "0.1");
    m.GridSetText(2, 2, QStringLiteral("Smith, J."));
    EXPECT_EQ(m.GridGetText(2, 2), "Smith, J.");
    // A text without a leading number reads as 0 and raises no error.
    EXPECT_DOUBLE_EQ(m.GridGetNumber(2, 2), 0.0);
    // user edits round whole-number cells half to even
    m.GridSelectCell(2, 1);
    m.GridCellKind(CellKind::Integer);
    m.UserSetText(2, 1, QStringLiteral("2.5"));
    EXPECT_EQ(m.GridGetText(2, 1), "2");
    m.UserSetText(2, 1, QStringLiteral("3.5"));
    EXPECT_EQ(m.GridGetText(2, 1), "4");
    // A number typed beyond a double's range stays as typed (a check of the
    // text can refuse it), where it used to become 0; it still reads as 0.
    for (const char* typed : {"1e400", "-1E999 yards"}) {
        // Column 1 is a Number column and cell (2, 1) has just become an Integer cell, so the rule
        // is tried on both kinds.
        for (int col : {1, 2}) {
            m.UserSetText(col, 1, QString::fromLatin1(typed));
            EXPECT_EQ(m.GridGetText(col, 1), typed);
            EXPECT_EQ(m.DisplayText(col, 1), typed);
            // GridGetNumber gives 0 for a refused number as well as for a real 0, so CellHasNumber
            // is what tells the two apart.
            EXPECT_FALSE(m.CellHasNumber(col, 1));
            EXPECT_EQ(m.GridGetNumber(col, 1), 0.0);
        }
    }
    // Still within the range of a double, which ends near 1.8e308, so this one is taken as a
    // number.
    m.UserSetText(1, 1, QStringLiteral("1e308"));
    EXPECT_EQ(m.GridGetNumber(1, 1), 1e308);
}

TEST(GridModel, SortComparesNumbersAsNumbersAndMovesWholeRows)
{
    GridModel m;
    m.GridColumnCount(3);
    m.GridRowCount(6);
    m.GridSelectCell(1, -1);
    m.GridCellKind(CellKind::Integer);
    // Compared as text, "10" and "100" would come before "2", so these keys tell a numeric sort
    // from a text sort. The two nines check that equal keys keep their order.
    const int keys[] = {10, 9, 100, 0, 2, 9};
    for (int r = 1; r <= 6; ++r) {
        // The 0 in the key list is not written. An empty key treated as 0 would sort to the top,
        // but the expected order has row 4 last.
        if (r != 4) m.GridSetText(1, r, keys[r - 1]);  // row 4 stays empty
        m.GridSetText(2, r, QStringLiteral("p%1").arg(r));
        m.GridSelectCell(3, r);
        // Every row gets a colour derived from its starting number, so the colour can later be
        // traced back to the row it came from.
        m.GridCellBackColor(0x000100u * r);
    }
    // The second argument is the order: 1 sorts upwards and 2 downwards.
    m.GridSortRows(1, 1);
    // 2, 9 (row 2), 9 (row 6, stable), 10, 100, then the empty key
    const char* names[] = {"p5", "p2", "p6", "p1", "p3", "p4"};
    for (int r = 1; r <= 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(m.GridGetText(2, r), names[r - 1]);
        // "p5" gives 5, so the row now at the top must carry the colour 0x000500.
        const int from = QString::fromLatin1(names[r - 1]).mid(1).toInt();
        m.GridSelectCell(3, r);
        EXPECT_EQ(m.GridCellBackColor(), 0x000100u * from);  // formats travel with the row
    }
    m.GridSortRows(1, 2);
    EXPECT_EQ(m.GridGetText(1, 1), "100");
    EXPECT_EQ(m.GridGetText(2, 6), "p4");  // empty still last

    // a text column compares as text, case-sensitively
    GridModel t;
    t.GridColumnCount(1);
    t.GridRowCount(4);
    const char* texts[] = {"10", "9", "b", "B"};
    for (int r = 1; r <= 4; ++r) t.GridSetText(1, r, texts[r - 1]);
    t.GridSortRows(1);
    // Characters compare by code: "1" is below "9", so "10" comes before "9", and capital "B"
    // comes before small "b".
    EXPECT_EQ(t.GridGetColumnText(1, 1), (QStringList{"10", "9", "B", "b"}));

    // numbers written into a text column still compare as numbers
    GridModel n;
    n.GridColumnCount(1);
    n.GridRowCount(3);
    // The column's kind is left at Text. As texts, "10" would come before "9.5", so the order
    // expected here depends on the stored numbers.
    n.GridSetText(1, 1, 10.0);
    n.GridSetText(1, 2, 9.5);
    n.GridSetText(1, 3, -1.0);
    n.GridSortRows(1);
    EXPECT_EQ(n.GridGetColumnText(1, 1), (QStringList{"-1", "9.5", "10"}));

    // combo boxes holding texts of no item compare by the text they show,
    // whether already in order or not
    for (const QStringList& chosen : {QStringList{"Al", "Bo", "Cy", "Cy"}, QStringList{"Cy", "Al", "Cy", "Bo"}}) {
        SCOPED_TRACE(chosen.join(',').toStdString());
        GridModel c;
        c.GridColumnCount(2);
        c.GridRowCount(4);
        c.GridSelectCell(1, -1);
        c.GridCellKind(CellKind::Combo);
        // None of the chosen texts is in this list, so an order by item index could not tell them
        // apart.
        c.GridComboList(QStringLiteral("x\ty"));
        for (int r = 1; r <= 4; ++r) {
            c.GridSetText(1, r, chosen[r - 1]);
            // Column 2 records the starting row. For Cy, Al, Cy, Bo the sorted rows come from 2,
            // 4, 1 and 3, with the two Cy rows still in their first order.
            c.GridSetText(2, r, QString::number(r));
        }
        // Taken after the last write, so only the sort can move it.
        const uint64_t before = c.ContentRevision();
        c.GridSortRows(1);
        EXPECT_EQ(c.GridGetColumnText(1, 1), (QStringList{"Al", "Bo", "Cy", "Cy"}));
        if (chosen[0] == "Al") EXPECT_EQ(c.ContentRevision(), before) << "in order: nothing moves";
        else EXPECT_EQ(c.GridGetColumnText(2, 1), (QStringList{"2", "4", "1", "3"})) << "stable";
    }
}

TEST(GridModel, DeleteRowMovesRowsUpAndKeepsTheCount)
{
    GridModel m;
    m.GridColumnCount(2);
    // The bold is put on the column before Fill sets the row count, so the rows have to take it
    // from the column's format.
    m.GridSelectCell(2, -1);
    m.GridCellBold(true);
    Fill(m, 2, 5);
    // The second argument is the number of rows. Rows 2 and 3 go, rows 4 and 5 move up to 2 and 3,
    // and blank rows fill places 4 and 5.
    m.GridDeleteRow(2, 2);
    EXPECT_EQ(m.GridRowCount(), 5);
    EXPECT_EQ(m.GridGetColumnText(1, 1), (QStringList{"r1.1", "r1.4", "r1.5", "", ""}));
    m.GridSelectCell(2, 5);
    EXPECT_TRUE(m.GridCellBold());  // the blank rows carry the column's format
    // Deleting leaves the row count alone, so a caller that wants a shorter grid has to lower the
    // count itself.
    m.GridRowCount(m.GridRowCount() - 2);
    EXPECT_EQ(m.GridRowCount(), 3);
    EXPECT_EQ(m.GridLastDataRow(), 3);
}

TEST(GridModel, TheBlockColourFlagSaysWhetherARectanglesColourReachesEveryCell)
{
    // a 3 x 3 rectangle (2..4, 2..4) of a 5 x 5 grid given a back and a fore colour
    struct Case {
        const char* what;
        int flag;          // -1: left at its default
        bool flagFirst;    // the flag put before the rectangle is addressed
        bool wholeBlock;   // every cell of the rectangle takes the colour (else only 2,2)
    } cases[] = {
        {"default", -1, false, false},
        {"flag 0", 0, false, false},
        {"flag 1 after the address", 1, false, true},
        {"flag 1 before the address", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each case, because both the flag and the colours would otherwise carry
        // over into the next one.
        GridModel m;
        Fill(m, 5, 5);
        // At most one of the two flag calls runs in a case, so the flag is tried on either side of
        // the address. Both orders must give the same result, since the flag is looked at when the
        // colour is put.
        if (c.flag >= 0 && c.flagFirst) m.GridBlockColorFlag(c.flag);
        m.GridSelectBlock(2, 2, 4, 4);
        if (c.flag >= 0 && !c.flagFirst) m.GridBlockColorFlag(c.flag);
        m.GridCellBackColor(0x00FFFF);
        m.GridCellForeColor(0xFF0000);
        m.GridCellBold(true);  // other formats reach the rectangle whatever the flag says
        for (int col = 1; col <= 5; ++col)
            for (int row = 1; row <= 5; ++row) {
                const bool inside = col >= 2 && col <= 4 && row >= 2 && row <= 4;
                // Without the flag a colour reaches only the first cell of the rectangle, (2, 2);
                // the other eight keep the defaults, white behind and 0 in front.
                const bool coloured = inside && (c.wholeBlock || (col == 2 && row == 2));
                EXPECT_EQ(m.Format(col, row).backColor, coloured ? 0x00FFFFu : 0xFFFFFFu) << col << "," << row;
                EXPECT_EQ(m.Format(col, row).foreColor, coloured ? 0xFF0000u : 0u) << col << "," << row;
                EXPECT_EQ(m.Format(col, row).bold, inside) << col << "," << row;
            }
    }
    // whole columns and rows take a colour whole, and the flag holds until it is put again
    GridModel m;
    Fill(m, 4, 4);
    // The flag has not been set on this model, yet the colour put on columns 2 and 3 has to reach
    // every row.
    m.GridSelectBlock(2, -1, 3, -1);
    m.GridCellBackColor(0x0000FF);
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(m.Format(3, row).backColor, 0x0000FFu) << row;
    m.GridBlockColorFlag(1);
    m.GridSelectBlock(1, 1, 1, 4);
    m.GridCellBackColor(0x00FF00);
    // The flag is not set again for this second rectangle. Its last cell, (4, 4), takes the colour
    // only if the flag outlives a new address.
    m.GridSelectBlock(4, 1, 4, 4);
    m.GridCellBackColor(0x00FF00);
    EXPECT_EQ(m.Format(1, 4).backColor, 0x00FF00u);
    EXPECT_EQ(m.Format(4, 4).backColor, 0x00FF00u);
}

TEST(GridModel, RowCountGrowsWithWholeColumnFormatsAndShrinksDroppingRows)
{
    GridModel m;
    m.GridColumnCount(3);
    // With no rows there are no cells to hold a format, so what follows must be kept for the
    // column and applied as rows appear.
    m.GridRowCount(0);
    // whole-column formats put before any row exists
    m.GridSelectCell(2, -1);
    m.GridCellKind(CellKind::Number);
    m.GridCellDecimals(1);
    m.GridCellAlign(2);
    m.GridSelectBlock(3, -1, 3, -1);
    m.GridCellForeColor(0xFF0000);
    for (int r = 1; r <= 3; ++r) {
        m.GridRowCount(m.GridRowCount() + 1);  // one row appended at a time, as the windows do
        // These values are exact in binary, so 3.25 is a true tie at one decimal and shows as
        // "3.2", half to even.
        m.GridSetText(2, r, r + 0.25);
    }
    EXPECT_EQ(m.DisplayText(2, 3), "3.2");
    EXPECT_EQ(m.Format(2, 3).EffectiveAlign(), 2);
    EXPECT_EQ(m.Format(3, 2).foreColor, 0xFF0000u);
    EXPECT_EQ(m.Format(1, 2).kind, CellKind::Text);
    // Rows 2 and 3 are dropped with their values. Growing again to four must bring them back blank
    // but with the column formats, while row 1 keeps its 1.25.
    m.GridRowCount(1);
    m.GridRowCount(4);
    EXPECT_EQ(m.GridGetText(2, 1), "1.25");
    EXPECT_EQ(m.GridGetText(2, 2), "");  // dropped rows come back blank
    EXPECT_EQ(m.Format(2, 4).kind, CellKind::Number);
    EXPECT_EQ(m.Format(3, 4).foreColor, 0xFF0000u);
    // a cell's own setting, then a whole-column one overrides it
    m.GridSelectCell(2, 1);
    m.GridCellAlign(0);
    m.GridSelectCell(2, -1);
    // The later call wins: the whole-column setting replaces the 0 that cell (2, 1) was given on
    // its own.
    m.GridCellAlign(1);
    EXPECT_EQ(m.Format(2, 1).EffectiveAlign(), 1);
    // the heading row keeps its own look
    EXPECT_EQ(m.Format(2, 0).kind, CellKind::Text);
}

TEST(GridModel, BlocksEveryCellAndColumnZero)
{
    GridModel m;
    Fill(m, 4, 3);
    // Columns 0 to 4 of row 2 form a rectangle and not a whole-row address, so the block colour
    // flag is needed for the colour to get past its first cell.
    m.GridSelectBlock(0, 2, m.GridColumnCount(), 2);  // a row, column 0 included
    m.GridBlockColorFlag(1);
    m.GridCellBackColor(0x00FFFF);
    for (int c = 0; c <= 4; ++c) EXPECT_EQ(m.Format(c, 2).backColor, 0x00FFFFu) << c;
    EXPECT_EQ(m.Format(1, 1).backColor, 0xFFFFFFu);
    // Both coordinates at -1 address the whole grid, and row 4, added afterwards, must be bold
    // too.
    m.GridSelectCell(-1, -1);
    m.GridCellBold(true);
    m.GridRowCount(4);
    EXPECT_TRUE(m.Format(4, 4).bold);
    EXPECT_TRUE(m.Format(0, 1).bold);
    m.GridSelectCell(-1, 3);  // a whole row
    m.GridCellLocked(true);
    EXPECT_TRUE(m.Format(0, 3).locked);
    EXPECT_TRUE(m.Format(4, 3).locked);
    EXPECT_FALSE(m.Format(4, 4).locked);
}

// Spans and borders take their arguments differently. GridSpanCells wants a first cell and a size,
// GridSetBorder two opposite corners.
TEST(GridModel, SpansAndBorders)
{
    GridModel m;
    Fill(m, 6, 4);
    m.GridSpanCells(2, 1, 3, 1);
    // The span starts at (2, 1) and is three columns wide, so it covers columns 2 to 4. SpanAt
    // finds it from any covered cell and reports where it starts.
    ASSERT_NE(m.SpanAt(4, 1), nullptr);
    EXPECT_EQ(m.SpanAt(4, 1)->col, 2);
    EXPECT_EQ(m.SpanAt(5, 1), nullptr);
    // The new span covers columns 4 and 5 of rows 1 and 2 and shares only (4, 1) with the first.
    // That one cell is enough to remove the whole first span, so (2, 1) has none left.
    m.GridSpanCells(4, 1, 2, 2);  // overlaps: replaces the first
    EXPECT_EQ(m.SpanAt(2, 1), nullptr);
    EXPECT_EQ(m.SpanAt(5, 2)->col, 4);
    m.GridSpanCells(6, 4, 5, 5);  // clipped to the grid: a single cell, no span
    EXPECT_EQ(m.SpanAt(6, 4), nullptr);

    using namespace pw;
    // With 16, a cell gets only the sides that lie on the rectangle's edge: (2, 1) gets its top,
    // and the corner (3, 2) its right and bottom.
    m.GridSetBorder(1, 1, 3, 2, 16, 0, 1);  // outline
    EXPECT_EQ(m.Format(1, 1).borders, BorderLeft | BorderTop);
    EXPECT_EQ(m.Format(2, 1).borders, BorderTop);
    EXPECT_EQ(m.Format(3, 2).borders, BorderRight | BorderBottom);
    m.GridSetBorder(5, 3, 6, 4, 15, 0x0000FF, 1);  // every side of every cell
    EXPECT_EQ(m.Format(6, 4).borders, 15);
    EXPECT_EQ(m.Format(5, 3).borderColor, 0x0000FFu);
    m.GridSetBorder(5, 3, 6, 4, 15, 0, 0);  // style 0 removes
    EXPECT_EQ(m.Format(5, 3).borders, 0);
}

TEST(GridModel, LockedStaticAndSelectOnlyCellsAreNotEditable)
{
    GridModel m;
    Fill(m, 3, 2);
    m.GridSelectCell(1, 1);
    m.GridCellLocked(true);
    m.GridSelectCell(2, 1);
    m.GridCellKind(CellKind::Static);
    EXPECT_FALSE(m.CellEditable(1, 1));
    EXPECT_FALSE(m.CellEditable(2, 1));
    EXPECT_TRUE(m.CellEditable(3, 1));
    // Qt rows count from 0 and leave out the heading, so grid row 1 is model row 0. Columns need
    // no shift, because column 0 is a real column of the model.
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(0, 3)) & Qt::ItemIsEditable);
    m.GridSelectCell(1, 1);
    EXPECT_TRUE(m.GridCellLocked());
    // Cell (3, 1) was editable above. This mode closes it without any change to its lock or kind.
    m.GridSelectionMode(3);
    EXPECT_FALSE(m.CellEditable(3, 1));
}

TEST(GridModel, ComboAndCheckCells)
{
    GridModel m;
    m.GridColumnCount(2);
    m.GridRowCount(3);
    // Kind and list go to all three rows, but the choice made next goes to row 2 alone, which
    // leaves row 1 to show what a combo box without a choice reads.
    m.GridSelectBlock(1, 1, 1, 3);
    m.GridCellKind(CellKind::Combo);
    m.GridComboList(QStringLiteral("Alpha\tBeta\tGamma"));
    m.GridSelectCell(1, 2);
    // Items count from 0, so 2 picks the third one, "Gamma".
    m.GridComboIndex(2);
    EXPECT_EQ(m.GridComboIndex(), 2);
    EXPECT_EQ(m.GridGetText(1, 2), "Gamma");
    EXPECT_EQ(m.DisplayText(1, 2), "Gamma");
    // A text written into a combo box is matched against its list: "Beta" becomes item 1.
    m.GridSetText(1, 3, QStringLiteral("Beta"));
    EXPECT_EQ(m.CellComboIndex(1, 3), 1);
    EXPECT_EQ(m.CellComboIndex(1, 1), -1);

    m.GridSelectCell(2, -1);
    m.GridCellKind(CellKind::Check);
    m.GridSelectCell(2, 1);
    m.GridCellValue(1);
    EXPECT_EQ(m.GridCellValue(), 1);
    EXPECT_EQ(m.GridGetText(2, 1), "1");
    // A check box that was not given a value reads "0", not an empty text.
    EXPECT_EQ(m.GridGetText(2, 2), "0");
    EXPECT_EQ(m.data(m.index(0, 2), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // GridCellValue on a plain cell stores the number
    m.GridSelectCell(1, 1);
    m.GridCellKind(CellKind::Text);
    m.GridCellValue(7);
    EXPECT_EQ(m.GridGetText(1, 1), "7");
}

TEST(GridModel, CheckBoxPicturesByStateForTheAddressedCells)
{
    // Builds a small picture of one colour. QImage compares by content, so four different greys
    // are enough to tell which picture was chosen.
    auto picture = [](QRgb c) {
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(c);
        return img;
    };
    const QImage clear = picture(0xFFFFFF), ticked = picture(0x000000), clearFixed = picture(0x808080),
                 tickedFixed = picture(0x404040);
    struct Case {
        const char* what;
        bool pictures, fixedPictures, value, locked;
        QImage shown;
    } cases[] = {
        {"no pictures: the drawn box", false, false, true, false, QImage()},
        {"clear", true, false, false, false, clear},
        {"ticked", true, false, true, false, ticked},
        {"locked without pictures of its own: those of 0 and 1", true, false, true, true, ticked},
        {"locked, clear", true, true, false, true, clearFixed},
        {"locked, ticked", true, true, true, true, tickedFixed},
        {"editable with locked pictures given", true, true, true, false, ticked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridModel m;
        m.GridColumnCount(3);
        m.GridRowCount(3);
        // Kind and pictures are put on the whole column, while lock and value go to the single
        // cell (2, 2), which must find its pictures through the column.
        m.GridSelectCell(2, -1);
        m.GridCellKind(CellKind::Check);
        if (c.pictures) {
            m.GridCheckPicture(0, clear);
            m.GridCheckPicture(1, ticked);
        }
        // Pictures 0 and 1 are for clear and ticked, 2 and 3 for the same states in a locked cell.
        // A locked, ticked cell shows 3, or 1 when no locked pictures were given.
        if (c.fixedPictures) {
            m.GridCheckPicture(2, clearFixed);
            m.GridCheckPicture(3, tickedFixed);
        }
        m.GridSelectCell(2, 2);
        m.GridCellLocked(c.locked);
        m.GridCellValue(c.value ? 1 : 0);
        EXPECT_EQ(m.CheckPictureShown(2, 2), c.shown);
        EXPECT_TRUE(m.CheckPictureShown(1, 2).isNull()) << "not a check box";
    }
    // the pictures belong to the cells addressed, rows appended later included
    GridModel m;
    m.GridColumnCount(2);
    m.GridRowCount(1);
    m.GridSelectCell(1, -1);
    m.GridCellKind(CellKind::Check);
    m.GridCheckPicture(1, ticked);
    m.GridRowCount(3);
    m.GridSelectCell(1, 3);
    m.GridCellValue(1);
    EXPECT_EQ(m.CheckPictureShown(1, 3), ticked);
    // Without an image the call reads the picture back for the addressed cell, here (1, 3), a row
    // that did not exist when the picture was put on the column.
    EXPECT_EQ(m.GridCheckPicture(1), ticked);
    EXPECT_TRUE(m.GridCheckPicture(0).isNull());
}

TEST(GridModel, OutsideTheGridReadsEmptyAndIgnoresWrites)
{
    GridModel m;
    Fill(m, 3, 3);
    // Reading from row 0 takes in the empty heading, which is why the joined text expected at the
    // end begins with a separator.
    const QString before = m.GridGetColumnText(1, 0).join(QLatin1Char('|'));
    m.GridSetText(4, 1, QStringLiteral("x"));
    m.GridSetText(1, 4, 5.0);
    m.GridSetText(-1, -1, QStringLiteral("x"));
    EXPECT_EQ(m.GridGetText(4, 1), "");
    EXPECT_EQ(m.GridGetText(-2, 1), "");
    EXPECT_EQ(m.GridGetNumber(1, 99), 0.0);
    m.GridSelectBlock(2, 2, 50, 50);  // clipped
    m.GridCellBold(true);
    EXPECT_TRUE(m.Format(3, 3).bold);
    // An address outside the grid is accepted but has no cells: the colour goes nowhere, and
    // reading it back gives the default white.
    m.GridSelectCell(9, 9);
    m.GridCellBackColor(0x123456);
    EXPECT_EQ(m.GridCellBackColor(), 0xFFFFFFu);
    m.GridDeleteRow(0);
    m.GridDeleteRow(9);
    m.GridDeleteRow(3, 10);  // only to the end
    m.GridSortRows(9);
    m.GridSpanCells(9, 9, 2, 2);
    m.GridSetBorder(7, 7, 9, 9, 15);
    m.GridColumnWidth(9, 4);
    EXPECT_EQ(m.GridColumnWidth(9), 0.0);
    // The active cell is clamped to the last column and row and the call is not ignored, unlike
    // the writes above.
    m.GridSetActiveCell(99, 99);
    EXPECT_EQ(m.GridActiveCol(), 3);
    EXPECT_EQ(m.GridActiveRow(), 3);
    // A negative count becomes 0. With no rows left, the active row falls back to 0.
    m.GridRowCount(-4);
    EXPECT_EQ(m.GridRowCount(), 0);
    EXPECT_EQ(m.GridActiveRow(), 0);
    EXPECT_EQ(m.GridGetColumnText(1, 1), QStringList{});
    EXPECT_EQ(before, "|r1.1|r1.2|r1.3");
}

TEST(GridModel, ColumnWidthsAndHiddenColumns)
{
    GridModel m;
    m.GridColumnCount(3);
    EXPECT_EQ(m.GridColumnWidth(0), 0.0);  // the key column starts hidden
    EXPECT_TRUE(m.GridColumnHidden(0));
    m.GridColumnWidth(2, 14);
    m.GridHideColumn(2, true);
    // Hiding makes the width read as 0 but does not lose it, as the 14 that returns with the
    // column shows.
    EXPECT_EQ(m.GridColumnWidth(2), 0.0);
    m.GridHideColumn(2, false);
    EXPECT_EQ(m.GridColumnWidth(2), 14.0);
    // Column -1 sets the width of all columns at once; the hidden key column still reads 0.
    m.GridColumnWidth(-1, 5);
    EXPECT_EQ(m.GridColumnWidth(3), 5.0);
    EXPECT_EQ(m.GridColumnWidth(0), 0.0);
}

TEST(GridModel, RedrawOffReportsNothingUntilBackOn)
{
    GridModel m;
    Fill(m, 3, 2);
    // Fill has left a change report waiting. It must go out before the spies are attached, or they
    // would count it.
    QCoreApplication::processEvents();
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    QSignalSpy layout(&m, &GridModel::LayoutChanged);
    m.GridRedraw(false);
    m.GridRowCount(50);
    m.GridSetText(1, 40, QStringLiteral("late"));
    m.GridColumnWidth(1, 12);
    m.GridSortRows(1);
    // Waiting reports go out when events are processed, so running them here shows that the redraw
    // switch holds them back and not just the delay.
    QCoreApplication::processEvents();
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(layout.count(), 0);
    EXPECT_EQ(m.rowCount(), 2);        // the views still see the old size
    EXPECT_EQ(m.GridRowCount(), 50);   // the program sees the new one
    // Switching back on reports at once, with no events processed in between, and puts everything
    // done meanwhile into one signal of each sort.
    m.GridRedraw(true);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(m.rowCount(), 50);
}

TEST(GridModel, ManyWritesMakeOneChangeReport)
{
    GridModel m;
    m.GridColumnCount(20);
    m.GridRowCount(1500);
    QCoreApplication::processEvents();
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // The 30,000 writes are gathered into one changed area that is sent from the event loop, so
    // the count stays 0 until events are processed.
    for (int r = 1; r <= 1500; ++r)
        for (int c = 1; c <= 20; ++c) m.GridSetText(c, r, r * 0.5);
    EXPECT_EQ(changed.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(changed.count(), 1);
    // The reported area is the smallest rectangle around the writes: model rows 0 to 1499 and
    // columns 1 to 20, without the untouched column 0.
    const auto topLeft = changed[0][0].value<QModelIndex>(), bottomRight = changed[0][1].value<QModelIndex>();
    EXPECT_EQ(topLeft.row(), 0);
    EXPECT_EQ(topLeft.column(), 1);
    EXPECT_EQ(bottomRight.row(), 1499);
    EXPECT_EQ(bottomRight.column(), 20);
}

namespace {
// A Qt message handler is a plain function and cannot capture anything, so the messages it catches
// have to go into a variable outside the test.
QStringList g_modelTestFailures;
void CatchModelTester(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    // The category may be null, so it is replaced by an empty text before the comparison. Messages
    // that match neither test are dropped while this handler is installed.
    if (QByteArray(ctx.category ? ctx.category : "") == "qt.modeltest" || msg.contains(QLatin1String("FAIL!")))
        g_modelTestFailures.append(msg);
}
}  // namespace

TEST(GridModel, KeepsTheQtModelContract)
{
    g_modelTestFailures.clear();
    // Installed before the tester is made, so that complaints from its first checks are caught as
    // well. The earlier handler is kept to be put back.
    const QtMessageHandler previous = qInstallMessageHandler(CatchModelTester);
    GridModel m;
    // In Warning mode a broken rule is logged and the run goes on, so the list can collect several
    // failures.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);
    Fill(m, 4, 10);
    m.GridSetText(2, 0, QStringLiteral("Heading"));
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "Heading");
    m.GridSortRows(2, 2);
    m.GridDeleteRow(3);
    m.GridRowCount(5);
    m.GridColumnCount(2);
    m.GridColumnCount(6);
    // Rows grow from 5 to 30 and columns shrink from 6 to 1 unseen. Switching on again must then
    // announce both in the order Qt demands, or the tester complains.
    m.GridRedraw(false);
    m.GridRowCount(30);
    m.GridColumnCount(1);
    m.GridRedraw(true);
    m.GridRowCount(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(m.rowCount(), 0);
    // One grid column and the key column 0, which the Qt side counts as well.
    EXPECT_EQ(m.columnCount(), 2);
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_modelTestFailures, QStringList{});
}

// Readers keep what they worked out of the cells until the content revision
// moves: every change to what the cells read moves it, reading does not, and
// no two models share one.
TEST(GridModel, EveryChangeToWhatTheCellsReadMovesTheContentRevision)
{
    const struct {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(GridModel&);
    } changes[] = {
        {"a text", [](GridModel& m) { m.GridSetText(1, 2, QStringLiteral("new")); }},
        {"a number", [](GridModel& m) { m.GridSetText(2, 1, 7.5); }},
        {"a cleared cell", [](GridModel& m) { m.GridClearCell(1, 1); }},
        {"a user edit", [](GridModel& m) { m.UserSetText(1, 3, QStringLiteral("typed")); }},
        {"more rows", [](GridModel& m) { m.GridRowCount(5); }},
        {"fewer rows", [](GridModel& m) { m.GridRowCount(2); }},
        {"more columns", [](GridModel& m) { m.GridColumnCount(3); }},
        {"a deleted row", [](GridModel& m) { m.GridDeleteRow(1); }},
        {"an inserted row", [](GridModel& m) { m.GridInsertRow(1); }},
        {"a sort that moves rows", [](GridModel& m) { m.GridSortRows(1, 2); }},
        {"a cell made a check box", [](GridModel& m) {
             m.GridSelectCell(1, 1);
             m.GridCellKind(CellKind::Check);
         }},
        {"a combo box's choice", [](GridModel& m) {
             m.GridSelectCell(1, 1);
             m.GridComboList(QStringLiteral("a\tb"));
             // Giving the cell a list may move the revision by itself. A second reading taken here
             // makes sure that the choice alone moves it too.
             const uint64_t listed = m.ContentRevision();
             m.GridComboIndex(1);
             EXPECT_NE(m.ContentRevision(), listed);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        GridModel m;
        Fill(m, 2, 4);
        m.GridRedraw(false);  // also while nothing is drawn
        const uint64_t before = m.ContentRevision();
        (void)m.GridGetText(1, 1);
        (void)m.GridGetNumber(2, 2);
        // Fill wrote "r1.1" to "r1.4" in rising order, so this sort has nothing to move. The
        // descending sort in the table turns the same rows round.
        m.GridSortRows(1, 1);  // already in order: nothing moves
        EXPECT_EQ(m.ContentRevision(), before);
        c.change(m);
        EXPECT_NE(m.ContentRevision(), before);
    }
    GridModel a, b;
    EXPECT_NE(a.ContentRevision(), b.ContentRevision());
}

// A copy kept in step: everything it shows is the source's, and bringing it
// up to date reports only the cells that differ (a view repaints those).
TEST(GridModel, AMirrorHoldsTheSourceAndReportsOnlyWhatDiffers)
{
    // A failed ASSERT leaves only this lambda, and the test goes on after it. The two size checks
    // come first because the loops use the size of one grid to read both.
    auto same = [](const GridModel& a, const GridModel& b) {
        ASSERT_EQ(a.GridRowCount(), b.GridRowCount());
        ASSERT_EQ(a.GridColumnCount(), b.GridColumnCount());
        for (int r = 0; r <= a.GridRowCount(); ++r)
            for (int c = 0; c <= a.GridColumnCount(); ++c) {
                EXPECT_EQ(a.GridGetText(c, r), b.GridGetText(c, r)) << c << "," << r;
                EXPECT_EQ(a.DisplayText(c, r), b.DisplayText(c, r)) << c << "," << r;
                EXPECT_TRUE(a.Format(c, r) == b.Format(c, r)) << c << "," << r;
            }
        for (int c = 0; c <= a.GridColumnCount(); ++c) EXPECT_EQ(a.GridColumnWidth(c), b.GridColumnWidth(c));
        EXPECT_EQ(a.GridFrozenColumns(), b.GridFrozenColumns());
        EXPECT_EQ(a.GridStyleSettings(), b.GridStyleSettings());
        EXPECT_EQ(a.GridActiveCol(), b.GridActiveCol());
        EXPECT_EQ(a.GridActiveRow(), b.GridActiveRow());
    };
    // Two sources whose format tables were built in different orders.
    GridModel a, b;
    for (GridModel* m : {&a, &b}) {
        Fill(*m, 3, 4);
        m->GridFrozenColumns(1);
        m->GridColumnWidth(2, 12);
    }
    // Both sources get the same yellow and bold cells but in opposite order. A mirror that
    // compared places in the format tables, not the formats themselves, would report these equal
    // cells as changed.
    b.GridSelectCell(3, 2);
    b.GridCellBackColor(0x00FFFF);
    a.GridSelectCell(1, 1);
    a.GridCellBold(true);
    a.GridSelectCell(3, 2);
    a.GridCellBackColor(0x00FFFF);
    b.GridSelectCell(1, 1);
    b.GridCellBold(true);
    // The only cell whose content differs between the sources. Grid cell (2, 3) is model row 2,
    // column 2, which is the index expected below.
    b.GridSetText(2, 3, QStringLiteral("other"));
    b.GridSetActiveCell(2, 3);

    GridModel view;
    view.Mirror(a);
    same(view, a);
    // Sends out the reports of the first copy, so the spies see only those of the second.
    QCoreApplication::processEvents();

    QSignalSpy changed(&view, &QAbstractItemModel::dataChanged);
    QSignalSpy layout(&view, &GridModel::LayoutChanged);
    QSignalSpy inserted(&view, &QAbstractItemModel::rowsInserted);
    view.Mirror(b);
    same(view, b);
    // Sends the waiting report at once, without running the event loop.
    view.FlushChanges();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), view.index(2, 2)) << "the one cell that differs";
    EXPECT_EQ(changed[0][1].toModelIndex(), view.index(2, 2));
    EXPECT_EQ(layout.count(), 0) << "the same widths and panes lay nothing out";
    EXPECT_EQ(inserted.count(), 0);

    // More rows, a new width and a sort: all taken over.
    changed.clear();
    b.GridRowCount(6);
    b.GridSetText(1, 6, QStringLiteral("last"));
    b.GridColumnWidth(3, 20);
    b.GridSortRows(1, 2);
    view.Mirror(b);
    same(view, b);
    view.FlushChanges();
    // Two rows were added, but they arrive as one insertion.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(layout.count(), 1);
    // Mirroring an unchanged source reports nothing.
    QCoreApplication::processEvents();
    changed.clear();
    layout.clear();
    view.Mirror(b);
    view.FlushChanges();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(layout.count(), 0);
    // Fewer rows.
    QSignalSpy removed(&view, &QAbstractItemModel::rowsRemoved);
    // The view goes from six rows back to four, and again one removal has to cover both.
    view.Mirror(a);
    same(view, a);
    EXPECT_EQ(removed.count(), 1);
}

// A sort remembers how far the rows stand in order, so that the next sort by
// the same key checks only the rows after: every change that can break the
// order must make the next sort come out as a sort of the rows from scratch.
TEST(GridModel, ASortAfterAnyChangeOrdersAsASortFromScratch)
{
    const struct {
        const char* what;
        std::function<void(GridModel&)> change;
        // The key column and the order (1 up, 2 down) of the sort that follows the change. The
        // sort before it always uses column 1 upwards.
        int key, order;
    } changes[] = {
        {"nothing", [](GridModel&) {}, 1, 1},
        {"a key changed near the top", [](GridModel& m) { m.GridSetText(1, 2, QStringLiteral("99")); }, 1, 1},
        {"a key cleared", [](GridModel& m) { m.GridClearCell(1, 3); }, 1, 1},
        {"a row appended out of order", [](GridModel& m) {
             // The keys are texts of two digits, so their text order is also their number order.
             // "00" belongs at the top but is put last, beyond the rows known to be in order.
             m.GridRowCount(m.GridRowCount() + 1);
             m.GridSetText(1, m.GridRowCount(), QStringLiteral("00"));
         }, 1, 1},
        {"a row appended in order", [](GridModel& m) {
             m.GridRowCount(m.GridRowCount() + 1);
             m.GridSetText(1, m.GridRowCount(), QStringLiteral("98"));
         }, 1, 1},
        {"a row put in", [](GridModel& m) {
             m.GridInsertRow(2);
             m.GridSetText(1, 2, QStringLiteral("50"));
         }, 1, 1},
        {"a row taken out", [](GridModel& m) { m.GridDeleteRow(2); }, 1, 1},
        {"rows cut off and added blank", [](GridModel& m) {
             // Cutting to three rows takes away part of the sorted stretch. Of the blank rows
             // added after it only row 5 gets a key, "01", which must rise to the top while rows 4
             // and 6 stay last.
             m.GridRowCount(3);
             m.GridRowCount(6);
             m.GridSetText(1, 5, QStringLiteral("01"));
         }, 1, 1},
        {"another column changed", [](GridModel& m) { m.GridSetText(2, 1, QStringLiteral("zz")); }, 1, 1},
        {"the key column made numbers", [](GridModel& m) {
             m.GridSelectCell(1, -1);
             m.GridCellKind(CellKind::Integer);
         }, 1, 1},
        {"a text among numbers", [](GridModel& m) {
             m.GridSetText(1, 1, 100.0);
             m.GridSetText(1, 2, 20.0);
             m.GridSetText(1, 3, 3.0);
             // Sorting here renews the remembered order with the numbers in place, so the text
             // written next is the only change the final sort has to notice.
             m.GridSortRows(1, 1);
             m.GridSetText(1, 4, QStringLiteral("x"));
         }, 1, 1},
        {"the other order", [](GridModel&) {}, 1, 2},
        {"another key", [](GridModel&) {}, 2, 1},
        {"a column more", [](GridModel& m) { m.GridColumnCount(4); }, 1, 1},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        GridModel m;
        m.GridColumnCount(3);
        const char* keys[] = {"40", "10", "30", "70", "20", "60", "50", "15"};
        m.GridRowCount(8);
        for (int r = 1; r <= 8; ++r) {
            m.GridSetText(1, r, keys[r - 1]);
            // Column 2 runs from b8 down to b1, so sorting by it gives a different order from
            // sorting by column 1.
            m.GridSetText(2, r, QStringLiteral("b%1").arg(9 - r));
            m.GridSetText(3, r, QString::number(r));
        }
        m.GridSortRows(1, 1);
        c.change(m);
        GridModel fresh;
        // Copied after the change but before the final sort, so both models start from the same
        // rows and equal keys have the same order to keep. This model has run no sort of its own.
        fresh.Mirror(m);
        m.GridSortRows(c.key, c.order);
        fresh.GridSortRows(c.key, c.order);
        // All three columns are compared, so a row whose cells were parted by the sort is noticed
        // even when its key stands in the right place.
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(m.GridGetColumnText(col, 1), fresh.GridGetColumnText(col, 1)) << "column " << col;
    }
}
