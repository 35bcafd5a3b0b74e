/*
 * Turns round and pick numbers into labels and back, and finds a position's table index from the
 * start of a text. An overall pick is split by the team count and then goes through the same
 * formatter as a given round and pick. Common input takes a path without temporary strings; the
 * rest falls through to a general one with the same result.
 */
#include "core/PickLabels.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/Globals.h"
#include "base/Numbers.h"

namespace mdlGlobals {

namespace {
// The sign goes on after the padding: -3 gives "-03", where padding "-3" itself would change
// nothing.
QString twoDigits(int v)
{
    QString digits = QString::number(std::abs(v)).rightJustified(2, QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

// Whether the first `n` units of `text` (ASCII) stand in `name` (ASCII
// upper-cased, as QString::toUpper cases ASCII), one nothing when not ASCII.
std::optional<bool> AsciiUpperContains(const QString& name, const char* key, int n)
{
    const qsizetype size = name.size();
    const QChar* u = name.constData();
    for (qsizetype i = 0; i < size; ++i)
        if (u[i].unicode() >= 0x80) return std::nullopt;
    auto upper = [](char16_t c) { return (c >= 'a' && c <= 'z') ? char16_t(c - 'a' + 'A') : c; };
    for (qsizetype i = 0; i + n <= size; ++i) {
        int k = 0;
        while (k < n && upper(u[i + k].unicode()) == char16_t(key[k])) ++k;
        if (k == n) return true;
    }
    return false;
}
}  // namespace

QString FormatPickLabel(int Round, int Pick)
{
    if (Round >= 0 && Round <= 99 && Pick >= 0 && Pick <= 99) {
        const QChar units[5] = {QChar(u'0' + Round / 10), QChar(u'0' + Round % 10), QLatin1Char('.'),
                                QChar(u'0' + Pick / 10), QChar(u'0' + Pick % 10)};
        return QString(units, 5);
    }
    return twoDigits(Round) + QLatin1Char('.') + twoDigits(Pick);
}

QString PickNumber2Label(int N)
{
    if (N > 200) return QStringLiteral("---");
    int teams = Setup.NumTeams;
    if (teams <= 0) teams = 12;
    // Counting from 0 keeps a round's last pick in its round: with 12 teams, pick 12 gives "01.12"
    // and pick 13 "02.01".
    const int m = N - 1;
    // Round down for the round; the remainder keeps the sign of N - 1.
    int q = m / teams;
    // Division truncates towards 0, so N = 0 needs this step: q goes from 0 to -1 and the label is
    // "00.00".
    if (m % teams != 0 && m < 0) --q;
    return FormatPickLabel(q + 1, m % teams + 1);
}

int16_t Pos2Index(const QString& Text)
{
    // An ASCII text and ASCII names (position codes are): the same test
    // without upper-cased copies.
    char ascii[2];
    const int n = int(std::min<qsizetype>(Text.size(), 2));
    // An empty text goes to the general search, where the first name contains the empty key: the
    // result is 0.
    bool plain = n > 0;
    for (int i = 0; i < n && plain; ++i) {
        const char16_t u = Text.at(i).unicode();
        plain = u < 0x80;
        ascii[i] = (u >= 'a' && u <= 'z') ? char(u - 'a' + 'A') : char(u);
    }
    for (int i = 0; plain && i < int(PosTable.size()); ++i) {
        const std::optional<bool> in = AsciiUpperContains(PosTable[i].Name, ascii, n);
        if (!in) plain = false;
        else if (*in) return int16_t(i);
    }
    if (plain) return 9;
    const QString key = Text.left(2).toUpper();
    for (int i = 0; i < int(PosTable.size()); ++i)
        if (PosTable[i].Name.toUpper().contains(key, Qt::CaseSensitive)) return int16_t(i);
    return 9;
}

}  // namespace mdlGlobals

namespace mdlINIFile {

void ParsePickLabel(const QString& Label, int16_t& Round, int16_t& Pick)
{
    // The "---" of PickNumber2Label has three characters and so comes back as 0 and 0.
    if (Label.size() < 4) {
        Round = 0;
        Pick = 0;
        return;
    }
    Round = pw::ClampInt16(pw::LeadingNumber(QStringView(Label).left(2)));
    Pick = pw::ClampInt16(pw::LeadingNumber(QStringView(Label).right(2)));
}

}  // namespace mdlINIFile
