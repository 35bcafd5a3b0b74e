// Small cell helpers shared by the Setup window's pages: the page look's
// colours, plain cell blocks, and the way numbers are put into cells so that
// reading a cell back gives the stored value bit for bit.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include "base/Numbers.h"
#include "base/Platform.h"
#include "widgets/GridModel.h"

namespace setupcells {

constexpr pw::VbColor kBlue = 0xFF0000;
constexpr pw::VbColor kWhite = 0xFFFFFF;
constexpr pw::VbColor kBlack = 0x000000;
constexpr pw::VbColor kInput = 0xC0FFFF;   // light yellow
constexpr pw::VbColor kLocked = 0xC0C0C0;  // grey

// The font of every Setup grid.
inline const QString kFontName = QStringLiteral("MS Sans Serif");

// The look every Setup grid starts from.
inline void SetupGridStyle(pw::GridModel& m)
{
    m.GridStyleSettings(pw::GridStyleSetup);
    m.GridFontName(kFontName);
}

// Plain cells: locked, black on white, left-aligned.
inline void PlainCells(pw::GridModel& m, int col, int row, int col2, int row2)
{
    if (col2 < col || row2 < row) return;
    m.GridSelectBlock(col, row, col2, row2);
    m.GridBlockColorFlag(1);
    m.GridCellForeColor(kBlack);
    m.GridCellBackColor(kWhite);
    m.GridCellLocked(true);
    m.GridCellAlign(0);
}

// Widens (never narrows) column `col` so that each text fits into the
// `span` columns from it: the layouts give widths in characters of the
// original font, and the font shown may run wider.
inline void FitColumn(pw::GridModel& m, int col, const QStringList& texts, bool bold = false, int span = 1)
{
    const QFont font = m.GridFont();
    QFont textFont = font;
    textFont.setBold(bold);
    const QFontMetricsF metrics(textFont);
    double widest = 0;
    for (const QString& t : texts) widest = std::max(widest, metrics.horizontalAdvance(t));
    if (widest <= 0) return;
    double others = 0;
    for (int c = col + 1; c < col + span; ++c) others += pw::GridCharsToPixels(m.GridColumnWidth(c), font);
    const double chars = pw::GridPixelsToChars(widest + 6 - others, font);
    if (chars > m.GridColumnWidth(col)) m.GridColumnWidth(col, chars);
}

// The double a single-precision value is shown and edited as: its shortest
// decimal form (4123.6, not 4123.60009765625), chosen so that it converts
// back to exactly the same single.
inline double CellValue(float v)
{
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    if (res.ec == std::errc()) {
        double d = 0;
        const auto back = std::from_chars(buf, res.ptr, d);
        if (back.ec == std::errc() && back.ptr == res.ptr && float(d) == v) return d;
    }
    return double(v);
}

// The number an input cell holds, for a range check: NaN, which no range
// holds, for a number typed beyond a double's range (the cell keeps such a
// text as typed and would read as 0).
inline double InputNumber(const pw::GridModel& m, int col, int row)
{
    if (!m.CellHasNumber(col, row)) {
        const QString text = m.GridGetText(col, row);
        if (!text.trimmed().isEmpty() && !pw::LeadingNumberInRange(text)) return std::nan("");
    }
    return m.GridGetNumber(col, row);
}

// A value as a whole number without decimals, an exact half away from zero.
inline QString WholeText(double v)
{
    if (!std::isfinite(v)) return QStringLiteral("0");
    const double whole = std::floor(std::fabs(v) + 0.5);
    return pw::FormatInt((v < 0 && whole != 0) ? -(long long)whole : (long long)whole);
}

}  // namespace setupcells
