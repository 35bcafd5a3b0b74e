// A reader of one worksheet of a workbook in the binary spreadsheet format
// (a compound document holding a "Workbook" stream of BIFF8 records). It
// reads the cells that carry values - shared strings, labels, numbers, RK
// and MULRK numbers, formulas by their cached result, booleans and errors -
// and gives each cell's value as text, the way a spreadsheet shows a value
// taken as text: numbers in their shortest general form with a point
// (15 significant digits), booleans "True" / "False", errors "#N/A" etc.
// Nothing is written and no formula is evaluated: a formula saved with an
// empty result (the form in which programs that do not calculate save every
// formula) has no value here, and is marked as such.
//
// Every offset and count read from the file is checked against the bytes
// there: a damaged file gives a failure description, never a read outside
// the file.
#pragma once

#include <cstdint>
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

namespace pw {

// The value cells of one worksheet, by 1-based row and column.
class XlsSheet {
public:
    // The cell's value as text; "" for a cell without a value.
    QString Cell(int row, int col) const;
    // True when the cell holds an error value (#N/A, #DIV/0!, ...: a formula
    // that failed), whose text Cell gives; a text cell that merely reads
    // "#N/A" is no error.
    bool IsError(int row, int col) const;
    // True when the cell holds a formula saved without a result (its text
    // is ""): there is no value to take from it.
    bool IsWithoutResult(int row, int col) const;
    int CellCount() const { return int(cells_.size()); }

    void SetCell(int row, int col, const QString& text, bool error = false);  // 1-based
    // A formula cell without a result.
    void SetWithoutResult(int row, int col);
    void Clear()
    {
        cells_.clear();
        errors_.clear();
        noResult_.clear();
    }

private:
    static quint32 Key(int row, int col) { return (quint32(row) << 16) | quint32(col & 0xFFFF); }
    QHash<quint32, QString> cells_;
    QSet<quint32> errors_;
    QSet<quint32> noResult_;
};

// Reads the worksheet named sheetName (compared without regard to case, as
// the spreadsheet does) from the bytes of a workbook file. False with *error
// set to a description of the failure when the bytes are not such a
// workbook, the workbook is damaged or protected by a password, or it holds
// no worksheet of that name.
bool ReadXlsSheet(const QByteArray& file, const QString& sheetName, XlsSheet* sheet, QString* error);

// The same from the file at path (refused when it cannot be read or is far
// too large to be a workbook).
bool ReadXlsSheetFile(const QString& path, const QString& sheetName, XlsSheet* sheet, QString* error);

// The text of a number as the reader gives it.
QString XlsNumberText(double v);

// A column's letters as the spreadsheet names it (1 "A", 26 "Z", 27 "AA", 74 "BV").
QString XlsColumnName(int col);

}  // namespace pw
