#include "core/VbdImport.h"

#include <cmath>
#include <limits>
#include <utility>
#include <QFile>
#include <QStringDecoder>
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

// The lines of the text: each ends at CR LF, LF or CR (files made on any
// system). The text after the last line end is the last line.
QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) continue;
        lines << text.mid(start, i - start);
        if (text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < n) lines << text.mid(start);
    return lines;
}

// The most decimals a text value shows (a value with more is rounded there).
constexpr int kMaxDecimals = 20;

// A text value as the file gives it: to the 15 significant digits its text
// can carry into a number (1234.5678 stays 1234.5678).
double TextValue(double v)
{
    return pw::LeadingNumber(pw::FormatDouble(v));
}

// The number of decimals that show such a value whole, and no digit more
// (312.4 one, 88.25 two, 1234.5678 four, 300 none).
int ShownDecimals(double v)
{
    for (int d = 0; d < kMaxDecimals; ++d)
        if (pw::LeadingNumber(pw::FormatFixed(v, d)) == v) return d;
    return kMaxDecimals;
}

// A number cell that shows `decimals` decimals, whatever its column shows.
void SetNumberCell(pw::GridModel& g, int col, int row, double value, int decimals)
{
    g.GridSelectCell(col, row);
    g.GridCellKind(pw::CellKind::Float);
    g.GridCellDecimals(decimals);
    g.GridSetText(col, row, value);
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
    // Each value shows as the file gives it: the text file's with its
    // decimals (312.4), the spreadsheet's as whole numbers (46).
    for (const auto& [col, value] : {std::pair{int(ColPoints), p.Points}, std::pair{int(ColVBD), p.VBD}}) {
        const double v = p.HasAuction ? value : TextValue(value);
        SetNumberCell(g, col, r, v, p.HasAuction ? 0 : ShownDecimals(v));
    }
    g.GridClearCell(ColADP, r);
    if (p.HasAuction) SetNumberCell(g, ColAuction, r, p.Auction, 0);
    else g.GridClearCell(ColAuction, r);
}

// A value of the file: its leading number, 0 when it lies beyond what a
// single (the program's values) holds.
double ValueOf(const QString& text)
{
    const double v = pw::LeadingNumber(text);
    return std::fabs(v) > double(std::numeric_limits<float>::max()) ? 0.0 : v;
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
        p.Points = ValueOf(f[4]);
        p.VBD = ValueOf(f[5]);
        players.push_back(std::move(p));
    }
    return players;
}

QString OnlineVBDText(const QByteArray& bytes)
{
    // A byte order mark says how the text is stored, and is no character of it.
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return utf16.decode(bytes.mid(2));
    }
    return pw::FromCodePage(bytes);
}

std::vector<ImportedPlayer> ParseOnlineVBDBytes(const QByteArray& bytes, bool combineTEWR)
{
    return ParseOnlineVBDText(OnlineVBDText(bytes), combineTEWR);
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

    std::vector<ImportedPlayer> read = ParseOnlineVBDBytes(bytes, combineTEWR);
    if (read.empty())
        return fail(QStringLiteral(
            "No player lines found (each line: rank, position, player, team, points, VBD, ending in a carriage "
            "return)"));
    if (players) *players = std::move(read);
    return true;
}

bool ParseVBDSheet(const pw::XlsSheet& sheet, int firstCol, bool combineTEWR, std::vector<ImportedPlayer>* players,
                   QString* error)
{
    std::vector<ImportedPlayer> read;
    const int a = firstCol;
    // A cell holding an error value (a formula that failed), or a formula
    // saved without its result, has no value to take: the import stops
    // there and names the cell.
    auto errorAt = [&](int row, int col) {
        if (sheet.IsError(row, col)) {
            if (error)
                *error = QStringLiteral("Row %1 of the worksheet \"Input\" holds the error value %2 in column %3")
                             .arg(row)
                             .arg(sheet.Cell(row, col), pw::XlsColumnName(col));
            return true;
        }
        if (sheet.IsWithoutResult(row, col)) {
            if (error)
                *error = QStringLiteral("Row %1 of the worksheet \"Input\" holds a formula without a saved result "
                                        "in column %2 (open the workbook in the spreadsheet program and save it "
                                        "again, so that its formulas are calculated)")
                             .arg(row)
                             .arg(pw::XlsColumnName(col));
            return true;
        }
        return false;
    };
    for (int row = 3; row <= 802; ++row) {
        if (errorAt(row, a + 4)) return false;
        const QString vbd = sheet.Cell(row, a + 4);
        if (vbd.trimmed().isEmpty() || pw::LeadingNumber(vbd) == -2000) continue;
        for (int col : {a, a + 1, a + 2, a + 3, a + 7})
            if (errorAt(row, col)) return false;
        const std::optional<ImportPos> pos = ImportPosMap(sheet.Cell(row, a), combineTEWR);
        if (!pos) continue;
        ImportedPlayer p;
        p.Grid = pos->Grid;
        p.Pos = pos->Code;
        p.Player = sheet.Cell(row, a + 1).trimmed();
        p.Team = sheet.Cell(row, a + 2).trimmed();
        p.Points = WholeNumber(ValueOf(sheet.Cell(row, a + 3)));
        p.VBD = WholeNumber(ValueOf(vbd));
        p.HasAuction = true;
        p.Auction = WholeNumber(ValueOf(sheet.Cell(row, a + 7)));
        read.push_back(std::move(p));
    }
    if (players) *players = std::move(read);
    return true;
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
    std::vector<ImportedPlayer> read;
    if (!ParseVBDSheet(sheet, firstCol, combineTEWR, &read, error)) return false;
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
