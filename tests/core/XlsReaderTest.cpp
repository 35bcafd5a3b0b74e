// The workbook reader on small workbooks written by the test writer: every
// kind of value cell, shared strings split over CONTINUE records, a workbook
// stored in the mini stream, and files that are not workbooks or are
// damaged, which must fail with a description and never read out of bounds.
#include <gtest/gtest.h>

#include "../ui/XlsFixture.h"
#include "base/Numbers.h"
#include "core/XlsReader.h"

namespace {

using pwtest::XlsBuilder;

// A workbook with a sheet before "Input", a chart sheet and one cell of every kind.
XlsBuilder ValueBook()
{
    XlsBuilder b;
    const int notes = b.AddSheet(QStringLiteral("Notes"));
    b.AddSheet(QStringLiteral("Chart1"), true);
    const int in = b.AddSheet(QStringLiteral("Input"));
    b.Text(notes, 3, 74, QStringLiteral("not this sheet"));
    b.Text(in, 1, 1, QStringLiteral("Player"));
    b.Text(in, 3, 74, QStringLiteral("RB"));
    b.Text(in, 4, 74, QStringLiteral("RB"));  // a shared string used twice
    b.Text(in, 3, 75, QStringLiteral("A rather long player name that crosses records"));
    b.Text(in, 3, 76, QString::fromUtf8(u8"Zo\u00eb \u0141ukasz \u2013 \u010cech"));  // 16-bit characters
    b.Label(in, 5, 2, QStringLiteral("inline label"));
    b.Label(in, 5, 3, QString::fromUtf8(u8"\u0141abel"));
    b.Number(in, 6, 1, 301.5);
    b.Number(in, 6, 2, -2000);
    b.Number(in, 6, 3, 0.1 + 0.2);        // 15 significant digits: 0.3
    b.Number(in, 6, 4, 1e20);
    b.Number(in, 6, 5, 123456789012.0);
    b.Rk(in, 7, 1, XlsBuilder::RkInt(250));
    b.Rk(in, 7, 2, XlsBuilder::RkInt(-7));
    b.Rk(in, 7, 3, XlsBuilder::RkInt(1234, true));   // 12.34
    b.Rk(in, 7, 4, XlsBuilder::RkDouble(2.5));
    b.Rk(in, 7, 5, XlsBuilder::RkDouble(1.5, true));  // 0.015
    b.MulRk(in, 8, 77, {XlsBuilder::RkInt(88), XlsBuilder::RkInt(-3, true), XlsBuilder::RkDouble(0.75)});
    b.FormulaNumber(in, 9, 1, 42.25);
    b.FormulaText(in, 9, 2, QStringLiteral("WR"));
    b.FormulaText(in, 9, 3, QStringLiteral("shared"), true);
    b.FormulaBool(in, 9, 4, true);
    b.Bool(in, 10, 1, false);
    b.Error(in, 10, 2, 0x2A);
    b.Error(in, 10, 3, 0x07);
    b.FormulaWithoutResult(in, 11, 1);
    b.Number(in, 65536, 256, 9);  // the last cell of the sheet
    b.SstChunk(20);               // many CONTINUE records, strings split inside
    return b;
}

void ExpectValueCells(const pw::XlsSheet& s)
{
    struct Want {
        int row, col;
        const char* text;
    };
    const Want want[] = {
        {1, 1, "Player"},       {3, 74, "RB"},          {4, 74, "RB"},
        {3, 75, "A rather long player name that crosses records"},
        {5, 2, "inline label"}, {6, 1, "301.5"},        {6, 2, "-2000"},
        {6, 3, "0.3"},          {6, 4, "1E+20"},        {6, 5, "123456789012"},
        {7, 1, "250"},          {7, 2, "-7"},           {7, 3, "12.34"},
        {7, 4, "2.5"},          {7, 5, "0.015"},        {8, 77, "88"},
        {8, 78, "-0.03"},       {8, 79, "0.75"},        {8, 80, ""},
        {9, 1, "42.25"},        {9, 2, "WR"},           {9, 3, "shared"},
        {9, 4, "True"},         {10, 1, "False"},       {10, 2, "#N/A"},
        {10, 3, "#DIV/0!"},     {65536, 256, "9"},      {2, 1, ""},
        {0, 1, ""},             {1, 0, ""},             {70000, 1, ""},
    };
    for (const Want& w : want)
        EXPECT_EQ(s.Cell(w.row, w.col), QString::fromUtf8(w.text)) << w.row << "," << w.col;
    // Errors and formulas without a result are told apart from values.
    for (int row = 1; row <= 11; ++row)
        for (int col = 1; col <= 4; ++col) {
            EXPECT_EQ(s.IsError(row, col), row == 10 && (col == 2 || col == 3)) << row << "," << col;
            EXPECT_EQ(s.IsWithoutResult(row, col), row == 11 && col == 1) << row << "," << col;
        }
    EXPECT_EQ(s.Cell(11, 1), "");
    EXPECT_EQ(s.Cell(3, 76), QString::fromUtf8(u8"Zo\u00eb \u0141ukasz \u2013 \u010cech"));
    EXPECT_EQ(s.Cell(5, 3), QString::fromUtf8(u8"\u0141abel"));
}

TEST(XlsReader, ReadsEveryValueCellOfTheNamedSheet)
{
    const XlsBuilder b = ValueBook();
    for (bool mini : {false, true}) {
        SCOPED_TRACE(mini ? "in the mini stream" : "in its own sectors");
        const QByteArray file = b.File(mini);
        pw::XlsSheet sheet;
        QString error;
        ASSERT_TRUE(pw::ReadXlsSheet(file, QStringLiteral("Input"), &sheet, &error)) << error.toStdString();
        ExpectValueCells(sheet);
        // The name is found whatever its case, as the spreadsheet does.
        ASSERT_TRUE(pw::ReadXlsSheet(file, QStringLiteral("INPUT"), &sheet, &error));
        EXPECT_EQ(sheet.Cell(6, 1), "301.5");
        ASSERT_TRUE(pw::ReadXlsSheet(file, QStringLiteral("Notes"), &sheet, &error));
        EXPECT_EQ(sheet.Cell(3, 74), "not this sheet");
        EXPECT_EQ(sheet.CellCount(), 1);
    }
}

// A sheet as big as a full list of players: the shared strings run over
// CONTINUE records at the format's own size and the file needs more than one
// sector of its allocation table.
TEST(XlsReader, ReadsAFullSizedSheet)
{
    XlsBuilder b;
    const int in = b.AddSheet(QStringLiteral("Input"));
    for (int row = 3; row <= 802; ++row)
        for (int col = 74; col <= 81; ++col) {
            if (col % 2) b.Text(in, row, col, QStringLiteral("Player %1 column %2").arg(row).arg(col));
            else b.Number(in, row, col, row * 0.5 + col);
        }
    const QByteArray file = b.File();
    ASSERT_GT(file.size(), 128 * 512);
    pw::XlsSheet sheet;
    QString error;
    ASSERT_TRUE(pw::ReadXlsSheet(file, QStringLiteral("Input"), &sheet, &error)) << error.toStdString();
    EXPECT_EQ(sheet.CellCount(), 800 * 8);
    for (int row = 3; row <= 802; ++row)
        for (int col = 74; col <= 81; ++col)
            ASSERT_EQ(sheet.Cell(row, col), col % 2 ? QStringLiteral("Player %1 column %2").arg(row).arg(col)
                                                    : pw::FormatDouble(row * 0.5 + col))
                << row << "," << col;
}

TEST(XlsReader, FilesThatAreNotReadableWorkbooksAreRefusedWithADescription)
{
    XlsBuilder noInput;
    noInput.Number(noInput.AddSheet(QStringLiteral("Inputs")), 1, 1, 1);
    noInput.AddSheet(QStringLiteral("Input"), true);  // a chart sheet of that name does not count
    XlsBuilder locked = ValueBook();
    locked.Protect();
    XlsBuilder badIndex;
    badIndex.Raw(badIndex.AddSheet(QStringLiteral("Input")), 0x00FD, QByteArray("\0\0\0\0\x0f\0\x05\0\0\0", 10));
    XlsBuilder noString;
    const int ns = noString.AddSheet(QStringLiteral("Input"));
    noString.FormulaText(ns, 1, 1, QStringLiteral("x"));
    QByteArray noStringFile = noString.Stream();
    noStringFile.replace(QByteArray("\x07\x02\x04\x00", 4), QByteArray("\x08\x02\x04\x00", 4));  // STRING gone

    const QByteArray good = ValueBook().File();
    QByteArray badSignature = good;
    badSignature[0] = 'X';
    QByteArray badShift = good;
    badShift[0x1E] = 7;

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty", {}, "The file is not an Excel workbook"},
        {"text", QByteArray("Rank,Pos,Player\r\n1,RB,Ray Runner\r\n").repeated(40), "The file is not an Excel workbook"},
        {"signature", badSignature, "The file is not an Excel workbook"},
        {"header only", good.left(512), "The workbook is damaged"},
        {"sector size", badShift, "The workbook is damaged"},
        {"other stream", XlsBuilder::Compound(ValueBook().Stream(), false, "Contents"),
         "The file is not an Excel workbook (no workbook stream)"},
        {"old format", XlsBuilder::Compound(ValueBook().Stream(), false, "Book"),
         "The workbook is in an older format than Excel 97"},
        {"no Input", noInput.File(), "The workbook has no worksheet named \"Input\""},
        {"password", locked.File(), "The workbook is protected by a password"},
        {"string index", badIndex.File(), "The workbook is damaged (shared string index out of range)"},
        {"formula text", XlsBuilder::Compound(noStringFile), "The workbook is damaged (formula text missing)"},
        {"truncated", good.left(good.size() - 600), "The workbook is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pw::XlsSheet sheet;
        sheet.SetCell(1, 1, QStringLiteral("kept"));
        QString error;
        EXPECT_FALSE(pw::ReadXlsSheet(c.bytes, QStringLiteral("Input"), &sheet, &error));
        EXPECT_TRUE(error.startsWith(QLatin1String(c.message))) << error.toStdString();
        EXPECT_EQ(sheet.Cell(1, 1), "kept");  // nothing given back on failure
    }

    QString error;
    EXPECT_FALSE(pw::ReadXlsSheetFile(QStringLiteral("/nonexistent/values.xls"), QStringLiteral("Input"), nullptr,
                                      &error));
    EXPECT_FALSE(error.isEmpty());
}

// Every cut and a changed byte at every place of the file: the reader either
// reads the sheet or fails with a description, and never reads outside the
// bytes it was given (the sanitizer build checks that).
TEST(XlsReader, CutAndChangedFilesNeverReadOutOfBounds)
{
    for (bool mini : {false, true}) {
        const QByteArray good = ValueBook().File(mini);
        for (qsizetype n = 0; n < good.size(); n += (n < 1100 ? 1 : 7)) {
            QString error;
            pw::XlsSheet sheet;
            if (!pw::ReadXlsSheet(good.left(n), QStringLiteral("Input"), &sheet, &error)) {
                ASSERT_FALSE(error.isEmpty()) << n;
            }
        }
        for (qsizetype at = 0; at < good.size(); ++at) {
            for (char v : {char(0xFF), char(0x00), char(0x7F)}) {
                QByteArray bad = good;
                if (bad[at] == v) continue;
                bad[at] = v;
                QString error;
                pw::XlsSheet sheet;
                if (!pw::ReadXlsSheet(bad, QStringLiteral("Input"), &sheet, &error)) {
                    ASSERT_FALSE(error.isEmpty()) << at;
                }
            }
        }
    }
}

}  // namespace
