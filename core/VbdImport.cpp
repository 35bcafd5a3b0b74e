#include "core/VbdImport.h"

#include <QFile>
#include <QStringList>

#include "core/Globals.h"
#include "base/Numbers.h"
#include "base/Platform.h"
#include "core/XlsReader.h"
#include "widgets/GridModel.h"

namespace mdlGlobals {

namespace {

// The Player Pool's columns.
enum PoolCol { ColId = 0, ColRank = 1, ColPos = 2, ColPlayer = 3, ColTeam = 4, ColPoints = 5, ColVBD = 6,
               ColADP = 7, ColAuction = 8 };
constexpr int kOverallGrid = 9;

// Far beyond any list of players; a bigger file is something else.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

// The lines of the text: each ends at CR or CR LF; a lone LF stays inside
// its line. The text after the last CR is the last line.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != QLatin1Char('\r')) continue;
        lines << text.mid(start, i - start);
        if (i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < n) lines << text.mid(start);
    return lines;
}

void AppendRow(pw::GridModel& g, const ImportedPlayer& p)
{
    const int r = g.GridRowCount() + 1;
    g.GridRowCount(r);
    g.GridClearCell(ColId, r);
    g.GridSetText(ColRank, r, r);
    g.GridSetText(ColPos, r, p.Pos);
    g.GridSetText(ColPlayer, r, p.Player);
    g.GridSetText(ColTeam, r, p.Team);
    g.GridSetText(ColPoints, r, p.Points);
    g.GridSetText(ColVBD, r, p.VBD);
    g.GridClearCell(ColADP, r);
    if (p.HasAuction) g.GridSetText(ColAuction, r, p.Auction);
    else g.GridClearCell(ColAuction, r);
}

// A spreadsheet value as the pattern "##0" writes it: a whole number.
double WholeNumber(double v)
{
    const double r = pw::RoundHalfEven(v);
    return r == 0.0 ? 0.0 : r;  // never "-0"
}

}  // namespace

std::optional<ImportPos> ImportPosMap(const QString& position, bool combineTEWR)
{
    const QString p = position.trimmed().toUpper();
    auto is = [&p](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (p == QLatin1String(n)) return true;
        return false;
    };
    if (is({"QB"})) return ImportPos{0, QStringLiteral("QB")};
    if (is({"RB"})) return ImportPos{1, QStringLiteral("RB")};
    if (is({"WR"})) return ImportPos{2, QStringLiteral("WR")};
    if (is({"TE"})) return ImportPos{combineTEWR ? 2 : 3, QStringLiteral("TE")};
    if (is({"PK", "K"})) return ImportPos{4, QStringLiteral("PK")};
    if (is({"DL", "DE", "DT"})) return ImportPos{5, QStringLiteral("DL")};
    if (is({"DB", "FS", "SS", "CB"})) return ImportPos{6, QStringLiteral("DB")};
    if (is({"LB", "OLB", "MLB", "ILB", "SLB", "WLB"})) return ImportPos{7, QStringLiteral("LB")};
    if (is({"DEF"})) return ImportPos{8, QStringLiteral("DEF")};
    return std::nullopt;
}

std::vector<ImportedPlayer> ParseOnlineVBDText(const QString& text, bool combineTEWR)
{
    std::vector<ImportedPlayer> players;
    for (const QString& line : SplitLines(text)) {
        const QStringList f = line.split(QLatin1Char(','));
        if (f.size() != 6) continue;
        if (!(pw::LeadingNumber(f[0]) > 0)) continue;
        const std::optional<ImportPos> pos = ImportPosMap(f[1], combineTEWR);
        if (!pos) continue;
        ImportedPlayer p;
        p.Grid = pos->Grid;
        p.Pos = pos->Code;
        p.Player = f[2].trimmed();
        p.Team = f[3].trimmed();
        p.Points = pw::LeadingNumber(f[4]);
        p.VBD = pw::LeadingNumber(f[5]);
        players.push_back(std::move(p));
    }
    return players;
}

bool LoadOnlineVBDFile(const QString& path, bool combineTEWR, std::vector<ImportedPlayer>* players,
                       QString* error)
{
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    if (file.size() > kMaxFileBytes) return fail(QStringLiteral("The file is too large to be a list of players"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return fail(file.errorString());
    file.close();

    std::vector<ImportedPlayer> read = ParseOnlineVBDText(pw::FromCodePage(bytes), combineTEWR);
    if (read.empty())
        return fail(QStringLiteral(
            "No player lines found (each line: rank, position, player, team, points, VBD, ending in a carriage "
            "return)"));
    if (players) *players = std::move(read);
    return true;
}

std::vector<ImportedPlayer> ParseVBDSheet(const pw::XlsSheet& sheet, int firstCol, bool combineTEWR)
{
    std::vector<ImportedPlayer> players;
    const int a = firstCol;
    for (int row = 3; row <= 802; ++row) {
        const QString vbd = sheet.Cell(row, a + 4);
        if (vbd.trimmed().isEmpty() || pw::LeadingNumber(vbd) == -2000) continue;
        const std::optional<ImportPos> pos = ImportPosMap(sheet.Cell(row, a), combineTEWR);
        if (!pos) continue;
        ImportedPlayer p;
        p.Grid = pos->Grid;
        p.Pos = pos->Code;
        p.Player = sheet.Cell(row, a + 1).trimmed();
        p.Team = sheet.Cell(row, a + 2).trimmed();
        p.Points = WholeNumber(pw::LeadingNumber(sheet.Cell(row, a + 3)));
        p.VBD = WholeNumber(pw::LeadingNumber(vbd));
        p.HasAuction = true;
        p.Auction = WholeNumber(pw::LeadingNumber(sheet.Cell(row, a + 7)));
        players.push_back(std::move(p));
    }
    return players;
}

bool LoadVBDSpreadsheet(const QString& path, int firstCol, bool combineTEWR, std::vector<ImportedPlayer>* players,
                        QString* error)
{
    pw::XlsSheet sheet;
    QString why;
    if (!pw::ReadXlsSheetFile(path, QString::fromLatin1(kVbdSheetName), &sheet, &why)) {
        if (error) *error = why;
        return false;
    }
    std::vector<ImportedPlayer> read = ParseVBDSheet(sheet, firstCol, combineTEWR);
    if (read.empty()) {
        if (error)
            *error = QStringLiteral("No player rows found in rows 3 to 802 of the worksheet \"Input\"");
        return false;
    }
    if (players) *players = std::move(read);
    return true;
}

void FillPoolFromImport(const std::vector<ImportedPlayer>& players,
                        const std::function<pw::GridModel*(int grid)>& poolGrid)
{
    NFLTeamCount = 0;
    pw::GridModel* overall = poolGrid ? poolGrid(kOverallGrid) : nullptr;
    for (const ImportedPlayer& p : players) {
        if (pw::GridModel* g = poolGrid ? poolGrid(p.Grid) : nullptr) AppendRow(*g, p);
        if (overall) AppendRow(*overall, p);

        bool listed = false;
        for (int i = 0; i < NFLTeamCount && !listed; ++i) listed = NFLTeams[size_t(i)] == p.Team;
        if (!listed && NFLTeamCount < 40) NFLTeams[size_t(NFLTeamCount++)] = p.Team;
    }
    // As after a refill from the player table, a grid with rows always has
    // an active row, so the first player is shown and can be moved at once.
    for (int i = 0; i <= kOverallGrid; ++i) {
        pw::GridModel* g = poolGrid ? poolGrid(i) : nullptr;
        if (g && g->GridRowCount() > 0 && g->GridActiveRow() == 0) g->GridSetActiveCell(1, 1);
    }
}

}  // namespace mdlGlobals
