#include "core/PickLabels.h"

#include <cstdlib>

#include "core/Globals.h"
#include "base/Numbers.h"

namespace mdlGlobals {

namespace {
QString twoDigits(int v)
{
    QString digits = QString::number(std::abs(v)).rightJustified(2, QLatin1Char('0'));
    return v < 0 ? QLatin1Char('-') + digits : digits;
}
}  // namespace

QString FormatPickLabel(int Round, int Pick)
{
    return twoDigits(Round) + QLatin1Char('.') + twoDigits(Pick);
}

QString PickNumber2Label(int N)
{
    if (N > 200) return QStringLiteral("---");
    int teams = Setup.NumTeams;
    if (teams <= 0) teams = 12;
    const int m = N - 1;
    // Round down for the round; the remainder keeps the sign of N - 1.
    int q = m / teams;
    if (m % teams != 0 && m < 0) --q;
    return FormatPickLabel(q + 1, m % teams + 1);
}

int16_t Pos2Index(const QString& Text)
{
    const QString key = Text.left(2).toUpper();
    for (int i = 0; i < int(PosTable.size()); ++i)
        if (PosTable[i].Name.toUpper().contains(key, Qt::CaseSensitive)) return int16_t(i);
    return 9;
}

}  // namespace mdlGlobals

namespace mdlINIFile {

void ParsePickLabel(const QString& Label, int16_t& Round, int16_t& Pick)
{
    if (Label.size() < 4) {
        Round = 0;
        Pick = 0;
        return;
    }
    Round = pw::ClampInt16(pw::LeadingNumber(QStringView(Label).left(2)));
    Pick = pw::ClampInt16(pw::LeadingNumber(QStringView(Label).right(2)));
}

}  // namespace mdlINIFile
