#include "core/Exports.h"

#include <algorithm>
#include <optional>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include "base/Numbers.h"
#include "base/Platform.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"

namespace mdlGlobals {

namespace {

// High byte first, as Palm databases store numbers, whatever the machine's own order: 1840
// (0x0730) goes out as 07 30.
void PutU16(QByteArray& b, uint32_t v)
{
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
}

void PutU32(QByteArray& b, uint32_t v)
{
    b.append(char((v >> 24) & 0xFF));
    b.append(char((v >> 16) & 0xFF));
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
}

// Sums of what PalmBytes appends. The header is 32 + 2 x 2 + 6 x 4 + 2 x 4 + 2 x 4 + 2 = 78 bytes,
// a record 2 + 6 + 23 + 7 + 5 = 43. The record offsets are computed from these, so a changed field
// width needs its sum changed as well.
constexpr int kHeaderSize = 78;
constexpr int kEntrySize = 8;
constexpr int kRecordSize = 43;

// A text a spreadsheet would take for a number as it stands ("-3.5",
// "1e5"): left alone by the formula guard below.
bool PlainNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("\\A[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\z"));
    return number.match(text).hasMatch();
}

// A field of the teams CSV as spreadsheet programs read one: in double
// quotes, a quote inside doubled, when it holds a comma, a quote or a line
// break; else as it stands. A text that a spreadsheet would run as a formula
// (one beginning with =, +, -, @, a tab or a carriage return; names come
// from users and from imported VBD files) gets a leading apostrophe, so that
// it shows as the text it is; a number such as -3.5 stays a number.
QString CsvField(QString text)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && starts.contains(text.front()) && !PlainNumber(text)) text.prepend(QLatin1Char('\''));
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quote) return text;
    QString q = text;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

}  // namespace

// Text that already fits comes back untouched, blanks included. A longer number gives up decimals
// until it fits: with 4 characters, 12.345 becomes 12.3.
QString FitNumberText(const QString& text, int chars)
{
    if (text.size() <= chars || chars <= 0) return text;
    const QString t = text.trimmed();
    bool plain = !t.isEmpty();
    for (QChar c : t)
        plain = plain && (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.') ||
                          c == QLatin1Char('e') || c == QLatin1Char('E'));
    // Each character is checked first, so that text which merely starts with digits, such as
    // 12abc, is cut as text and not read as 12.
    const std::optional<double> v = plain ? pw::LeadingNumberInRange(t) : std::nullopt;
    if (!v) return text.left(chars);  // not a number: cut as any text
    // Fewer decimals first, then the nearest whole number that fits.
    for (int d = 3; d >= 0; --d) {
        QString f = pw::FormatFixed(*v, d);
        if (f.contains(QLatin1Char('.'))) {
            while (f.endsWith(QLatin1Char('0'))) f.chop(1);
            if (f.endsWith(QLatin1Char('.'))) f.chop(1);
        }
        if (f == QLatin1String("-0")) f = QStringLiteral("0");
        if (f.size() <= chars) return f;
    }
    // Ten to the power of chars. A minus sign takes one place, so 4 characters hold 9999 at most
    // but only -999 at least.
    double largest = 1;
    for (int i = 0; i < chars; ++i) largest *= 10;
    return *v < 0 ? pw::FormatInt(-(long long)(largest / 10 - 1)) : pw::FormatInt((long long)(largest - 1));
}

QByteArray TeamsCsvBytes(int teamCount, const std::function<QString(int)>& teamName,
                         const std::function<const pw::GridModel*(int)>& roster)
{
    QString out;
    const QString eol = QStringLiteral("\r\n");
    for (int t = 0; t < teamCount; ++t) {
        out += CsvField(teamName ? teamName(t) : QString()) + eol;
        if (const pw::GridModel* g = roster ? roster(t) : nullptr) {
            // Column 0 and the last column are left out; row 0 is written too, unlike in the two
            // PWLite exports, which start at row 1.
            const int last = g->GridColumnCount() - 2;
            for (int r = 0; r <= g->GridRowCount(); ++r) {
                QStringList cells;
                for (int c = 1; c <= last; ++c) cells << CsvField(g->GridGetText(c, r));
                out += cells.join(QLatin1Char(',')) + eol;
            }
        }
        // A blank line closes each team's block. A team without a roster is just its name and this
        // line.
        out += eol;
    }
    return pw::ToCodePage(out);
}

bool WriteTeamsCsv(const QString& path, int teamCount, const std::function<QString(int)>& teamName,
                   const std::function<const pw::GridModel*(int)>& roster)
{
    QString error;
    if (!pw::WriteWholeFile(path, TeamsCsvBytes(teamCount, teamName, roster), &error)) {
        pw::Msg::Show(QStringLiteral("Error Writing Team Data - ") + error);
        return false;
    }
    pw::Msg::Show(QStringLiteral("File ") + path + QStringLiteral(" saved successfully"));
    return true;
}

// The width counts the closing zero byte: QB at width 6 is QB, three blanks and the zero. Longer
// text loses its end, so the terminator always has room.
QByteArray PadString(const QString& text, int width)
{
    if (width <= 0) return QByteArray();
    QByteArray b = pw::ToCodePage(text.left(width - 1));
    while (b.size() < width - 1) b.append(' ');
    b.append('\0');
    return b;
}

QByteArray PocketPCBytes(const pw::GridModel& overall)
{
    QString out;
    const int n = overall.GridRowCount();
    for (int r = 1; r <= n; ++r)
        out += QStringLiteral(" ,") + overall.GridGetText(2, r) + QLatin1Char(',') + overall.GridGetText(3, r) +
               QLatin1Char(',') + overall.GridGetText(4, r) + QLatin1Char(',') + overall.GridGetText(6, r) +
               QStringLiteral("\r\n");
    return pw::ToCodePage(out);
}

QByteArray PalmBytes(const pw::GridModel& overall, uint32_t localSeconds)
{
    // The record count is a 16-bit field.
    const int n = std::min(overall.GridRowCount(), 0xFFFF);
    QByteArray b;
    b.reserve(kHeaderSize + (kEntrySize + kRecordSize) * n);
    // The zero character inside the text ends the name right after PWLiteFile; the blanks that pad
    // the field come behind it.
    b += PadString(QStringLiteral("PWLiteFile") + QChar(0), 32);
    PutU16(b, 0);                 // attributes
    PutU16(b, 0);                 // version
    PutU32(b, localSeconds);      // creation
    PutU32(b, localSeconds);      // modification
    PutU32(b, 0);                 // last backup
    PutU32(b, 0);                 // modification number
    PutU32(b, 0);                 // app info
    PutU32(b, 0);                 // sort info
    b += QByteArrayLiteral("data");
    b += QByteArrayLiteral("PKW1");
    PutU32(b, 0);                 // unique id seed
    PutU32(b, 0);                 // next record list
    PutU16(b, uint32_t(n));
    for (int i = 0; i < n; ++i) {
        // Records follow the entry list without a gap. With n = 2 they start at 78 + 16 = 94 and
        // at 94 + 43 = 137.
        PutU32(b, uint32_t(kHeaderSize + kEntrySize * n + kRecordSize * i));
        PutU32(b, 0);
    }
    // Grid rows count from 1 and entries from 0, so row r is the record that entry r - 1 points
    // to; both loops must keep the same order.
    for (int r = 1; r <= n; ++r) {
        b.append(' ');
        b.append('\0');
        b += PadString(overall.GridGetText(2, r), 6);
        b += PadString(overall.GridGetText(3, r), 23);
        b += PadString(overall.GridGetText(4, r), 7);
        // A value wider than the field is the nearest that fits, never a
        // cut number (-1840 is -999, not -184).
        b += PadString(FitNumberText(overall.GridGetText(6, r), 4), 5);
    }
    return b;
}

bool LocalSecondsNow(uint32_t* seconds)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The zone's offset is added so that the number reads as local wall-clock time: two hours east
    // of UTC adds 7200.
    const qint64 local = now.toSecsSinceEpoch() + now.offsetFromUtc();
    if (local < 0 || local > qint64(UINT32_MAX)) return false;
    *seconds = uint32_t(local);
    return true;
}

bool WritePWLiteFile(const QString& path, const pw::GridModel& overall)
{
    QString error;
    if (!pw::WriteWholeFile(path, PocketPCBytes(overall), &error)) {
        pw::Msg::Show(QStringLiteral("Error Writing PWLite File - ") + error);
        return false;
    }
    pw::Msg::Show(QStringLiteral("File Save Successful"));
    return true;
}

bool WritePWLitePalmFile(const QString& path, const pw::GridModel& overall)
{
    uint32_t seconds = 0;
    QString error;
    // The date is checked before anything is written, so a failure here leaves the path alone;
    // both kinds of failure end in the message below.
    if (!LocalSecondsNow(&seconds)) {
        error = QStringLiteral("The date does not fit the file's date field");
    } else if (pw::WriteWholeFile(path, PalmBytes(overall, seconds), &error)) {
        pw::Msg::Show(QStringLiteral("File Save Successful"));
        return true;
    }
    pw::Msg::Show(QStringLiteral("Error Writing PWLite Palm File - ") + error);
    return false;
}

}  // namespace mdlGlobals
