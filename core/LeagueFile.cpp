#include "core/LeagueFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <vector>
#include <QFile>
#include <QHash>

#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/IniFile.h"
#include "base/Numbers.h"
#include "core/PickLabels.h"
#include "base/Platform.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/PosTable.h"
#include "core/Scoring.h"
#include "core/Settings.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"

namespace mdlGlobals {

namespace {

using mdlInput::ScoringSettings;

// --- the 124 scoring keys, in file order ---------------------------------------------

struct ScoringKey {
    QString name;
    int index;  // value number in the record's field order
};

constexpr int Idx(std::size_t offset) { return int(offset / sizeof(float)); }

const std::vector<ScoringKey>& ScoringKeys()
{
    static const std::vector<ScoringKey> keys = [] {
        std::vector<ScoringKey> k;
        auto one = [&](const char* name, std::size_t offset) { k.push_back({QString::fromLatin1(name), Idx(offset)}); };
        auto many = [&](const char* name, std::size_t offset, int n) {
            for (int i = 0; i < n; ++i)
                k.push_back({QString::fromLatin1(name) + QString::number(i + 1), Idx(offset) + i});
        };
#define PW_ONE(f) one(#f, offsetof(ScoringSettings, f))
#define PW_MANY(f, n) many(#f, offsetof(ScoringSettings, f), n)
        PW_ONE(QBPassAtt); PW_ONE(QBPassComp); PW_ONE(QBPassYard); PW_ONE(QBPassInt);
        PW_MANY(QBPassTD, 6); PW_ONE(QBPassBonus); PW_ONE(QBRushAtt); PW_ONE(QBRushYard);
        PW_MANY(QBRushTD, 6); PW_ONE(QBRushBonus); PW_ONE(QBFumbles);
        PW_ONE(RBRushAtt); PW_ONE(RBRushYard); PW_MANY(RBRushTD, 6); PW_ONE(RBRushBonus);
        PW_ONE(RBRecRec); PW_ONE(RBRecYard); PW_MANY(RBRecTD, 6); PW_ONE(RBRecBonus); PW_ONE(RBFumbles);
        PW_ONE(WRRushAtt); PW_ONE(WRRushYard); PW_MANY(WRRushTD, 6); PW_ONE(WRRushBonus);
        PW_ONE(WRRecRec); PW_ONE(WRRecYard); PW_MANY(WRRecTD, 6); PW_ONE(WRRecBonus); PW_ONE(WRFumbles);
        PW_ONE(TERecRec); PW_ONE(TERecYard); PW_MANY(TERecTD, 6); PW_ONE(TERecBonus); PW_ONE(TEFumbles);
        PW_ONE(DEFSack); PW_ONE(DEFSafety); PW_ONE(DEFInt); PW_ONE(DEFFumble); PW_ONE(DEFTD);
        PW_ONE(DBTackle); PW_ONE(DBAssist); PW_ONE(DBSack); PW_ONE(DBPassDef); PW_ONE(DBInt); PW_ONE(DBFumbles);
        PW_ONE(LBTackle); PW_ONE(LBAssist); PW_ONE(LBSack); PW_ONE(LBPassDef); PW_ONE(LBInt); PW_ONE(LBFumbles);
        PW_ONE(DLTackle); PW_ONE(DLAssist); PW_ONE(DLSack); PW_ONE(DLPassDef); PW_ONE(DLInt); PW_ONE(DLFumbles);
        PW_MANY(DefPoints, 12); PW_MANY(DefYards, 10);
        for (int i = 0; i < 4; ++i) {
            k.push_back({QStringLiteral("FGMade%1").arg(i + 1), Idx(offsetof(ScoringSettings, FGMade)) + i});
            k.push_back({QStringLiteral("FGMiss%1").arg(i + 1), Idx(offsetof(ScoringSettings, FGMiss)) + i});
        }
        PW_ONE(EPMade); PW_ONE(EPMiss);
#undef PW_ONE
#undef PW_MANY
        return k;
    }();
    return keys;
}

const QHash<QString, int>& ScoringKeyIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (const ScoringKey& k : ScoringKeys()) h.insert(k.name, k.index);
        return h;
    }();
    return index;
}

// --- the settings keys ----------------------------------------------------------------

struct IntKey { const char* name; int16_t SetupData::*field; };
struct SingleKey { const char* name; float SetupData::*field; };
struct DoubleKey { const char* name; double SetupData::*field; };
struct FlagKey { const char* name; bool SetupData::*field; };

const IntKey kIntKeys[] = {{"NumTeams", &SetupData::NumTeams},   {"NumRounds", &SetupData::NumRounds},
                           {"TeamNumber", &SetupData::TeamNumber}, {"DraftTimer", &SetupData::DraftTimer},
                           {"WarningAt", &SetupData::WarningAt}, {"CountDownAt", &SetupData::CountDownAt}};
const SingleKey kSingleKeys[] = {
    {"StartersQB", &SetupData::StartersQB},   {"StartersRB", &SetupData::StartersRB},
    {"StartersWR", &SetupData::StartersWR},   {"StartersTE", &SetupData::StartersTE},
    {"StartersPK", &SetupData::StartersPK},   {"StartersDef", &SetupData::StartersDef},
    {"StartersFlex", &SetupData::StartersFlex}, {"StartersDB", &SetupData::StartersDB},
    {"StartersLB", &SetupData::StartersLB},   {"StartersDL", &SetupData::StartersDL},
    {"FlexRB", &SetupData::FlexRB},           {"FlexWR", &SetupData::FlexWR},
    {"FlexTE", &SetupData::FlexTE}};
const DoubleKey kDoubleKeys[] = {{"DefTeamCap", &SetupData::DefTeamCap},
                                 {"FudgeFactor", &SetupData::FudgeFactor},
                                 {"MinBid", &SetupData::MinBid}};
const FlagKey kFlagKeys[] = {{"ShowIDP", &SetupData::ShowIDP},         {"CombineTEWR", &SetupData::CombineTEWR},
                             {"GroupByPos", &SetupData::GroupByPos},   {"DisableSound", &SetupData::DisableSound},
                             {"AuctionSupport", &SetupData::AuctionSupport}};

// --- writing ----------------------------------------------------------------------------

// A cell RowCell leaves as it is: no line break, comma or quote in it and
// no blank at either end.
bool PlainCell(const QString& text)
{
    if (text.isEmpty()) return true;
    if (text.front().isSpace() || text.back().isSpace()) return false;
    for (QChar c : text)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return false;
    return true;
}

// A cell as a row line holds it: as it stands, unless it holds a comma or a
// double quote or begins or ends with a blank (which the reader trims away):
// then in double quotes, a quote inside doubled. A line break, which no cell
// of the draft room holds, is written as a blank so a row stays one line.
// Cells without such characters are written as they always were.
QString RowCell(QString text)
{
    if (PlainCell(text)) return text;
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const bool quote = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                       (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quote) return text;
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The file's text, written straight into the code page's bytes (kept in a
// buffer of its own: a full league is some 50,000 small pieces).
class Out {
public:
    Out() { bytes_.resize(256 * 1024); }  // a full league is about that big
    void Line(const QString& s)
    {
        Text(s);
        Put("\r\n", 2);
    }
    void Pair(const QString& key, const QString& value) { Line(key + QLatin1Char('=') + value); }
    // Each row as "<letter><row>=<cell>, <cell>, ...": a number cell's text
    // is formatted in place, with no string of its own.
    void Rows(char letter, const pw::GridModel* grid)
    {
        if (!grid) return;
        const int rows = grid->GridRowCount();
        const int cols = grid->GridColumnCount();
        char digits[pw::kNumberChars];
        for (int r = 1; r <= rows; ++r) {
            Put(&letter, 1);
            Put(digits, pw::FormatDoubleChars(r, digits));
            Put("=", 1);
            for (int c = 0; c <= cols; ++c) {
                if (c > 0) Put(", ", 2);
                const pw::CellKind kind = grid->Format(c, r).kind;
                if (kind != pw::CellKind::Combo && kind != pw::CellKind::Check && grid->CellHasNumber(c, r)) {
                    Put(digits, pw::FormatDoubleChars(grid->GridGetNumber(c, r), digits));
                    continue;
                }
                const QString cell = grid->GridGetText(c, r);
                Text(RowCell(cell));
            }
            Put("\r\n", 2);
        }
    }
    QByteArray Bytes()
    {
        bytes_.resize(used_);
        return bytes_;
    }

private:
    char* Room(qsizetype n)
    {
        if (used_ + n > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), used_ + n));
        char* at = bytes_.data() + used_;
        used_ += n;
        return at;
    }
    void Put(const char* p, qsizetype n) { std::memcpy(Room(n), p, size_t(n)); }
    void Text(QStringView s) { pw::ToCodePageInto(s, Room(s.size())); }

    QByteArray bytes_;
    qsizetype used_ = 0;
};

QString Flag(bool b) { return b ? QStringLiteral("YES") : QStringLiteral("NO"); }

// --- reading ----------------------------------------------------------------------------

enum class Section { None, Setup, TeamNames, TeamCaps, PickOrder, Team, Stats, Summary, Keepers, Ignored };

// The cells of a row line's value: split at the commas between cells, each
// trimmed, except a cell written in double quotes as the writer quotes one,
// which is taken exactly as quoted (its doubled quotes single). A quote that
// does not make such a cell (an older file's text such as Bob "Hat" Co or
// "Bubba", written unquoted) is an ordinary character, so files of every
// version read as they were written. The cells are views into the line (a
// quoted cell's text is kept aside); one object splits every row of a file.
class RowCells {
public:
    void Split(QStringView value)
    {
        cells_.clear();
        quoted_.clear();
        quotedAt_.clear();
        const qsizetype n = value.size();
        qsizetype i = 0;
        while (true) {
            qsizetype j = i;
            while (j < n && value[j].isSpace()) ++j;
            if (j < n && value[j] == QLatin1Char('"')) {
                QString text;
                qsizetype k = j + 1;
                bool closed = false;
                while (k < n) {
                    if (value[k] == QLatin1Char('"')) {
                        if (k + 1 < n && value[k + 1] == QLatin1Char('"')) {
                            text += QLatin1Char('"');
                            k += 2;
                            continue;
                        }
                        closed = true;
                        ++k;
                        break;
                    }
                    text += value[k++];
                }
                qsizetype m = k;
                while (closed && m < n && value[m].isSpace()) ++m;
                // Only a cell the writer would have quoted so is read as
                // quoted: a file of the earlier layout, written unquoted,
                // holds a text wholly in quotes ("Quoted") as it stands.
                if (closed && (m == n || value[m] == QLatin1Char(',')) && RowCell(text) == value.mid(j, k - j)) {
                    quotedAt_.push_back(int(cells_.size()));
                    quoted_.push_back(std::move(text));
                    cells_.emplace_back();
                    if (m == n) break;
                    i = m + 1;
                    continue;
                }
            }
            const qsizetype comma = value.indexOf(QLatin1Char(','), i);
            if (comma < 0) {
                cells_.push_back(value.mid(i).trimmed());
                break;
            }
            cells_.push_back(value.mid(i, comma - i).trimmed());
            i = comma + 1;
        }
        // The quoted texts are complete now: their views can be taken.
        for (size_t q = 0; q < quotedAt_.size(); ++q) cells_[size_t(quotedAt_[q])] = quoted_[q];
    }
    int size() const { return int(cells_.size()); }
    QStringView operator[](int i) const { return cells_[size_t(i)]; }

private:
    std::vector<QStringView> cells_;
    std::vector<QString> quoted_;
    std::vector<int> quotedAt_;
};

// The pick-order entries of a round: split at every comma.
QList<QStringView> Parts(QStringView value) { return value.split(QLatin1Char(',')); }

// Far beyond any league file (a full league of 32 teams and 40 rounds
// writes well under a megabyte); a bigger file is something else.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

// More rows than any league has picks (32 teams, 40 rounds) in one roster,
// the Draft Summary or the Keeper List is no file of ours.
constexpr int kMaxRows = SetupData::kMaxTeams * SetupData::kMaxRounds;

// The league file's whole-number value: its leading number rounded half to
// even; nothing when it does not fit 16 bits.
std::optional<int16_t> Int16Value(QStringView text) { return pw::ToInt16(pw::LeadingNumber(text)); }

// A pick label as the reader keeps it: "RR.PP". A label whose round or
// pick is negative (only a damaged file has one) names no slot, like a
// label too short to read, and is "00.00": "-02.01" would read back as
// another label the next time.
QString PickLabelOf(const QString& text)
{
    int16_t round = 0, pick = 0;
    mdlINIFile::ParsePickLabel(text, round, pick);
    if (round < 0 || pick < 0) round = pick = 0;
    return FormatPickLabel(round, pick);
}

// The texts of the cells read so far: a text met again (a team, a pick and
// a name both on a roster and in the Draft Summary) is shared, not copied.
class TextPool {
public:
    QString Get(QStringView text)
    {
        if (text.isEmpty()) return text.toString();
        if (2 * (used_ + 1) > slots_.size()) Grow();
        QString& slot = Slot(text);
        if (slot.isNull()) {
            slot = text.toString();
            ++used_;
        }
        return slot;
    }

private:
    QString& Slot(QStringView text)
    {
        const size_t mask = slots_.size() - 1;
        size_t i = qHash(text) & mask;
        while (!slots_[i].isNull() && slots_[i] != text) i = (i + 1) & mask;
        return slots_[i];
    }
    void Grow()
    {
        std::vector<QString> old(std::max<size_t>(4096, 2 * slots_.size()));
        old.swap(slots_);
        for (QString& s : old)
            if (!s.isNull()) Slot(s) = std::move(s);
    }

    std::vector<QString> slots_;  // open addressing; a null string is a free slot
    size_t used_ = 0;
};

// Appends a row to the grid and fills columns 0..n-1 from `cells`: a
// number cell (or check box) takes the cell's leading number as its text
// would give it, any other cell the text.
void AppendRow(pw::GridModel& grid, const QStringList& cells, const QString& posRank, TextPool& texts)
{
    const int row = grid.GridRowCount() + 1;
    grid.GridRowCount(row);
    const int n = std::min<int>(int(cells.size()), grid.GridColumnCount() + 1);
    for (int c = 0; c < n; ++c) {
        switch (grid.Format(c, row).kind) {
        case pw::CellKind::Float:
        case pw::CellKind::Integer:
        case pw::CellKind::Number:
        case pw::CellKind::Check:
            if (cells[c].trimmed().isEmpty()) grid.GridSetText(c, row, QString());
            else grid.GridSetText(c, row, pw::LeadingNumber(cells[c]));
            break;
        default: grid.GridSetText(c, row, texts.Get(cells[c]));
        }
    }
    mdlGrid::ColorGridRow(grid, frmMain::PosRank2Pos(posRank), int16_t(row));
}

// The cells of a row line of each kind, as the writer gives them.
constexpr int kRosterCells = 13;
constexpr int kSummaryCells = 8;
constexpr int kKeeperCells = 7;
// Their columns the reader looks at.
constexpr int kRosterPick = 1, kRosterPos = 2, kRosterPlayer = 3, kRosterTeam = 4;
constexpr int kListPick = 0, kListPos = 1, kListPlayer = 2, kListTeam = 3, kListTeamIndex = 6, kSummaryStatus = 7;

// One row line of a roster, the Draft Summary or the Keeper List: where it
// stands in the file (for the messages) and its cells.
struct FileRow {
    QString where;
    QStringList cells;
};

// Everything of a league file the reader takes, gathered in one pass over
// the file before anything in the program is changed.
struct LeagueData {
    SetupData setup;
    mdlInput::ScoringSettings scoring;
    std::optional<QString> curRound, curPick;
    std::vector<std::pair<int, QString>> names, caps, rounds;  // key number, value
    std::map<int, std::vector<FileRow>> teams;                 // by the number of the team's header
    std::vector<std::pair<int, QStringList>> stats;            // row number, cells
    std::vector<FileRow> summary, keepers;
    QStringList repairs;                                       // what was mended, one line each
};

bool IsKeeperText(const QString& status) { return status.trimmed().compare(QLatin1String("Keeper"), Qt::CaseInsensitive) == 0; }

// The pass over the file's lines into a LeagueData; the settings lines are
// read into the record of the settings in force, copied.
class Parser {
public:
    explicit Parser(LeagueData& d) : d_(d) {}

    bool Run(const QString& text, QString* error)
    {
        error_ = error;
        // Lines end in CR LF as written, or in LF or CR alone (a file saved
        // by an editor on another system).
        const QStringView all(text);
        const qsizetype n = all.size();
        // The next CR and the next LF at or after `at`, each searched for
        // again only once passed.
        qsizetype cr = -1, lf = -1;
        auto next = [&](qsizetype& found, char16_t c, qsizetype at) {
            if (found >= at || found == n) return found;
            found = all.indexOf(QChar(c), at);
            if (found < 0) found = n;
            return found;
        };
        for (qsizetype at = 0; at < n;) {
            const qsizetype end = std::min(next(cr, u'\r', at), next(lf, u'\n', at));
            const QStringView line = all.mid(at, end - at).trimmed();
            at = end + (end + 1 < n && all[end] == QLatin1Char('\r') && all[end + 1] == QLatin1Char('\n') ? 2 : 1);
            if (line.isEmpty()) continue;
            if (line.startsWith(QLatin1Char('['))) {
                Header(line);
                continue;
            }
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0) continue;
            if (!Value(line.left(eq), line.mid(eq + 1))) return false;
        }
        if (!sawSetup_) return Fail(QStringLiteral("Not a league file (no [Setup] section)"));
        // The writer always ends with the Keeper List and a blank line: a
        // file that does not was cut short, and what it lost cannot be told.
        if (last_ != Section::Keepers)
            return Fail(QStringLiteral("The file is cut short (it does not end with the [KeeperList] section)"));
        if (n > 0 && all[n - 1] != QLatin1Char('\n') && all[n - 1] != QLatin1Char('\r'))
            return Fail(QStringLiteral("The file is cut short (its last line is not whole)"));
        return true;
    }

private:
    bool Fail(const QString& why)
    {
        if (error_) *error_ = why;
        return false;
    }

    // Room for one more row line in a roster, the Draft Summary or the
    // Keeper List that holds `rows` already.
    bool Count(size_t rows, const char* what)
    {
        if (rows < size_t(kMaxRows)) return true;
        return Fail(QStringLiteral("More %1 rows than a league has picks (%2)").arg(QLatin1String(what)).arg(kMaxRows));
    }

    // A row line's cells, each cut to the longest value the settings file
    // gives (a name of megabytes is no name of a league).
    QStringList Cells(QStringView value)
    {
        cells_.Split(value);
        QStringList out;
        out.reserve(cells_.size());
        for (int i = 0; i < cells_.size(); ++i) out << cells_[i].left(mdlINIFile::kMaxValueLength).toString();
        return out;
    }

    void Header(QStringView line)
    {
        if (line == QLatin1String("[Setup]")) {
            section_ = Section::Setup;
            sawSetup_ = true;
        } else if (line == QLatin1String("[Team Names]")) section_ = Section::TeamNames;
        else if (line == QLatin1String("[Team Caps]")) section_ = Section::TeamCaps;
        else if (line == QLatin1String("[Pick Order]")) section_ = Section::PickOrder;
        else if (line == QLatin1String("[Stats]")) section_ = Section::Stats;
        else if (line == QLatin1String("[DraftSummary]")) section_ = Section::Summary;
        else if (line == QLatin1String("[KeeperList]")) section_ = Section::Keepers;
        else if (line.startsWith(QLatin1String("[Team"))) {
            // The team's number; a header that names none (or one past any
            // league) stands for no team, and rows under it are refused.
            const auto t = pw::ToInt32(pw::LeadingNumber(line.mid(5, line.size() - 6)));
            section_ = Section::Team;
            team_ = t && *t >= 1 && *t <= SetupData::kMaxTeams ? *t : 0;
            header_ = line.toString();
        } else {
            section_ = Section::Ignored;
        }
        last_ = section_;
    }

    bool Value(QStringView key, QStringView value)
    {
        switch (section_) {
        case Section::Setup: return SetupValue(key, value);
        case Section::TeamNames:
        case Section::TeamCaps: {
            if (!key.startsWith(QLatin1String("Team"))) return true;
            const auto n = pw::ToInt32(pw::LeadingNumber(key.mid(4)));
            if (!n || *n < 1 || *n > SetupData::kMaxTeams) return true;
            auto& list = section_ == Section::TeamNames ? d_.names : d_.caps;
            list.emplace_back(*n, value.left(mdlINIFile::kMaxValueLength).toString());
            return true;
        }
        case Section::PickOrder: {
            if (!key.startsWith(QLatin1String("Round "))) return true;
            const auto r = pw::ToInt32(pw::LeadingNumber(key.mid(6)));
            if (!r || *r < 1 || *r > SetupData::kMaxRounds) return true;
            d_.rounds.emplace_back(*r, value.left(mdlINIFile::kMaxValueLength).toString());
            return true;
        }
        case Section::Team: {
            if (!key.startsWith(QLatin1Char('P'))) return true;
            std::vector<FileRow>& rows = d_.teams[team_];
            if (!Count(rows.size(), "roster")) return false;
            rows.push_back({(team_ ? QStringLiteral("[Team %1]").arg(team_) : header_) + QLatin1Char(' ') + key.toString(),
                            Cells(value)});
            return true;
        }
        case Section::Stats: {
            if (!key.startsWith(QLatin1Char('T'))) return true;
            const auto n = pw::ToInt32(pw::LeadingNumber(key.mid(1)));
            if (!n || *n < 1 || *n > kMaxRows + 1) return true;
            d_.stats.emplace_back(*n, Cells(value));
            return true;
        }
        case Section::Summary:
        case Section::Keepers: {
            const bool summary = section_ == Section::Summary;
            if (!key.startsWith(QLatin1Char(summary ? 'D' : 'K'))) return true;
            std::vector<FileRow>& rows = summary ? d_.summary : d_.keepers;
            if (!Count(rows.size(), summary ? "Draft Summary" : "Keeper List")) return false;
            rows.push_back({(summary ? QStringLiteral("[DraftSummary] ") : QStringLiteral("[KeeperList] ")) + key.toString(),
                            Cells(value)});
            return true;
        }
        case Section::None:
        case Section::Ignored: return true;
        }
        return true;
    }

    bool SetupValue(QStringView key, QStringView value)
    {
        SetupData& s = d_.setup;
        for (const IntKey& k : kIntKeys) {
            if (key != QLatin1String(k.name)) continue;
            const auto v = Int16Value(value);
            if (!v) return Fail(QStringLiteral("%1 out of range").arg(key.toString()));
            s.*k.field = *v;
            // A team or round count that is no league's is refused whole:
            // rows of the teams and rounds it leaves out would be lost or
            // stand for teams that are not there.
            if (k.field == &SetupData::NumTeams && (*v < 1 || *v > SetupData::kMaxTeams))
                return Fail(QStringLiteral("NumTeams out of range (%1; a league has 1 to %2 teams)")
                                .arg(value.left(20).toString()).arg(SetupData::kMaxTeams));
            if (k.field == &SetupData::NumRounds && (*v < 1 || *v > SetupData::kMaxRounds))
                return Fail(QStringLiteral("NumRounds out of range (%1; a draft has 1 to %2 rounds)")
                                .arg(value.left(20).toString()).arg(SetupData::kMaxRounds));
            return true;
        }
        if (key == QLatin1String("CurRound") || key == QLatin1String("CurPick")) {
            const auto v = Int16Value(value);
            if (!v) return Fail(QStringLiteral("%1 out of range").arg(key.toString()));
            (key == QLatin1String("CurRound") ? d_.curRound : d_.curPick) = pw::FormatInt(*v);
            return true;
        }
        for (const SingleKey& k : kSingleKeys)
            if (key == QLatin1String(k.name)) {
                s.*k.field = pw::LeadingSingle(value);
                return true;
            }
        for (const DoubleKey& k : kDoubleKeys)
            if (key == QLatin1String(k.name)) {
                s.*k.field = pw::LeadingNumber(value);
                return true;
            }
        for (const FlagKey& k : kFlagKeys)
            if (key == QLatin1String(k.name)) {
                s.*k.field = value == QLatin1String("YES");
                return true;
            }
        const auto it = ScoringKeyIndex().constFind(key.toString());
        if (it != ScoringKeyIndex().constEnd())
            mdlInput::SetScoringValue(d_.scoring, it.value(), pw::LeadingSingle(value));
        return true;
    }

    LeagueData& d_;
    RowCells cells_;
    QString* error_ = nullptr;
    Section section_ = Section::None;
    Section last_ = Section::None;
    int team_ = 0;
    QString header_;
    bool sawSetup_ = false;
};

// A row as the messages name it: where it stands, its pick and its player.
QString Named(const FileRow& row, int pick, int player)
{
    QString s = row.where;
    const QString label = row.cells.value(pick), name = row.cells.value(player);
    if (!label.isEmpty() || !name.isEmpty()) s += QStringLiteral(" (%1 %2)").arg(label, name.left(60));
    return s;
}

// The league's teams and rounds, then every row against the league and
// against the other grids: a file whose grids disagree with themselves would
// open into a draft whose picks cannot all be taken back. What is sound to
// mend is mended and named in `repairs`; anything else refuses the file.
bool Settle(LeagueData& d, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    SetupData& s = d.setup;
    const int teams = s.NumTeams, rounds = s.NumRounds;
    for (const auto& [n, value] : d.names)
        if (n <= teams) s.TeamNames[size_t(n - 1)] = value;
    for (const auto& [n, value] : d.caps)
        if (n <= teams) s.TeamCaps[size_t(n - 1)] = pw::LeadingNumber(value);
    for (const auto& [r, value] : d.rounds) {
        if (r > rounds) continue;
        const QList<QStringView> parts = Parts(value);
        for (int slot = 0; slot < teams && slot < parts.size(); ++slot) {
            const auto v = Int16Value(parts[slot]);
            if (!v) return fail(QStringLiteral("Pick order of round %1 out of range").arg(r));
            s.PickOrder[size_t(r - 1)][size_t(slot)] = *v;
        }
    }
    SecureSetup(s);

    // A position code of the position table (9 is the Overall grid: no position).
    auto posKnown = [](const QString& posRank) { return !posRank.trimmed().isEmpty() && Pos2Index(posRank) < 9; };
    auto teamIndex = [&](const QString& cell) -> std::optional<int> {
        const double v = pw::LeadingNumber(cell);
        if (v != std::floor(v) || v < 0 || v >= teams) return std::nullopt;
        return int(v);
    };
    // Rows that repeat an earlier row cell for cell (a line copied twice)
    // are dropped.
    auto dropCopies = [&](std::vector<FileRow>& rows) {
        QHash<QString, QString> seen;
        std::vector<FileRow> kept;
        for (FileRow& row : rows) {
            const QString all = row.cells.join(QChar(0));
            const auto it = seen.constFind(all);
            if (it != seen.constEnd()) {
                d.repairs << QStringLiteral("%1 dropped: the same as %2").arg(row.where, it.value());
                continue;
            }
            seen.insert(all, row.where);
            kept.push_back(std::move(row));
        }
        rows.swap(kept);
    };

    // Rosters: rows of teams the league has, each whole.
    for (auto& [team, rows] : d.teams) {
        if (rows.empty()) continue;
        if (team < 1 || team > teams)
            return fail(QStringLiteral("%1 is not a team of the league (%2 teams)").arg(rows.front().where).arg(teams));
        std::vector<FileRow> kept;
        for (FileRow& row : rows) {
            if (row.cells.size() < kRosterCells) {
                d.repairs << QStringLiteral("%1 dropped: %2 of %3 cells").arg(row.where).arg(row.cells.size()).arg(kRosterCells);
                continue;
            }
            row.cells.resize(kRosterCells);
            row.cells[kRosterPick] = PickLabelOf(row.cells[kRosterPick]);
            if (!posKnown(row.cells[kRosterPos]))
                return fail(QStringLiteral("%1: the position %2 is not one of the league's")
                                .arg(Named(row, kRosterPick, kRosterPlayer), row.cells[kRosterPos].left(20)));
            kept.push_back(std::move(row));
        }
        rows.swap(kept);
        dropCopies(rows);
    }
    // The Draft Summary and the Keeper List, also in the layout without
    // "Amt Paid".
    for (const bool summary : {true, false}) {
        std::vector<FileRow>& rows = summary ? d.summary : d.keepers;
        const int full = summary ? kSummaryCells : kKeeperCells;
        std::vector<FileRow> kept;
        for (FileRow& row : rows) {
            QStringList& c = row.cells;
            const int given = int(c.size());
            if (given < 6) {
                d.repairs << QStringLiteral("%1 dropped: %2 of %3 cells").arg(row.where).arg(given).arg(full);
                continue;
            }
            if (given >= full) {
                c.resize(full);
            } else {
                const QString team = c[5];
                const QString status = given > 6 ? c[6] : QString();
                c.resize(full);
                c[5] = QStringLiteral("0");
                c[6] = team;
                if (summary) c[7] = status;
            }
            c[kListPick] = PickLabelOf(c[kListPick]);
            if (!posKnown(c[kListPos]))
                return fail(QStringLiteral("%1: the position %2 is not one of the league's")
                                .arg(Named(row, kListPick, kListPlayer), c[kListPos].left(20)));
            if (!teamIndex(c[kListTeamIndex]))
                return fail(QStringLiteral("%1: the Team_Index %2 names no team of the league (0 to %3)")
                                .arg(Named(row, kListPick, kListPlayer), c[kListTeamIndex].left(20))
                                .arg(teams - 1));
            kept.push_back(std::move(row));
        }
        rows.swap(kept);
        dropCopies(rows);
    }

    // A pick slot is held by one row of each grid at most, and by a pick or
    // a keeper, not both. (A label that names no slot, such as 04.00, holds
    // none: an earlier version let keepers be entered there.)
    auto namesSlot = [](const QString& label) {
        int16_t round = 0, pick = 0;
        mdlINIFile::ParsePickLabel(label, round, pick);
        return round >= 1 && pick >= 1;
    };
    QHash<QString, QString> summaryAt, keeperAt, rosterAt;  // label -> where
    auto hold = [&](QHash<QString, QString>& at, const FileRow& row, const QString& label) {
        if (!namesSlot(label)) return true;
        const auto it = at.constFind(label);
        if (it != at.constEnd())
            return fail(QStringLiteral("%1 and %2 both hold pick %3").arg(it.value(), row.where, label));
        at.insert(label, row.where);
        return true;
    };
    for (const FileRow& row : d.summary)
        if (!hold(summaryAt, row, row.cells[kListPick])) return false;
    for (const FileRow& row : d.keepers)
        if (!hold(keeperAt, row, row.cells[kListPick])) return false;
    for (const auto& [team, rows] : d.teams)
        for (const FileRow& row : rows)
            if (!hold(rosterAt, row, row.cells[kRosterPick])) return false;
    for (const FileRow& row : d.summary) {
        const QString& label = row.cells[kListPick];
        if (!IsKeeperText(row.cells[kSummaryStatus]) && keeperAt.contains(label))
            return fail(QStringLiteral("%1 and %2 both hold pick %3").arg(row.where, keeperAt.value(label), label));
    }

    // The rows of one pick in the grids name the same pick, player, NFL team
    // and team: every roster row is one pick of the Draft Summary or one
    // keeper of the Keeper List, every pick and every keeper has its roster
    // row, and a keeper's Draft Summary row is one of the Keeper List's (one
    // missing there is added back after the read).
    auto key = [](const QString& label, const QString& player, const QString& nfl, int team) {
        return label + QChar(0) + player + QChar(0) + nfl + QChar(0) + QString::number(team);
    };
    QHash<QString, int> onRosters;
    for (const auto& [team, rows] : d.teams)
        for (const FileRow& row : rows)
            ++onRosters[key(row.cells[kRosterPick], row.cells[kRosterPlayer], row.cells[kRosterTeam], team - 1)];
    QHash<QString, int> kept;
    for (const FileRow& row : d.keepers) {
        const int team = *teamIndex(row.cells[kListTeamIndex]);
        const QString k = key(row.cells[kListPick], row.cells[kListPlayer], row.cells[kListTeam], team);
        ++kept[k];
        if (--onRosters[k] < 0)
            return fail(QStringLiteral("%1: the keeper is not on the roster of team %2")
                            .arg(Named(row, kListPick, kListPlayer)).arg(team + 1));
    }
    for (const FileRow& row : d.summary) {
        const int team = *teamIndex(row.cells[kListTeamIndex]);
        const QString k = key(row.cells[kListPick], row.cells[kListPlayer], row.cells[kListTeam], team);
        if (IsKeeperText(row.cells[kSummaryStatus])) {
            if (kept.value(k) < 1)
                return fail(QStringLiteral("%1: a keeper the Keeper List does not hold").arg(Named(row, kListPick, kListPlayer)));
            continue;
        }
        if (--onRosters[k] < 0)
            return fail(QStringLiteral("%1: the player is not on the roster of team %2")
                            .arg(Named(row, kListPick, kListPlayer)).arg(team + 1));
    }
    for (const auto& [team, rows] : d.teams)
        for (const FileRow& row : rows) {
            if (onRosters.value(key(row.cells[kRosterPick], row.cells[kRosterPlayer], row.cells[kRosterTeam], team - 1)) > 0)
                return fail(QStringLiteral("%1: the pick is not in the Draft Summary").arg(Named(row, kRosterPick, kRosterPlayer)));
        }
    return true;
}

// Reads and settles the whole text; nothing in the program changes.
bool Gather(const QString& text, LeagueData& d, QString* error)
{
    d.setup = Setup;
    d.scoring = mdlInput::Scoring;
    Parser parser(d);
    return parser.Run(text, error) && Settle(d, error);
}

// The last text checked and what it gave, taken by the read that follows
// the check (File > Open checks before it resets the draft room, then
// reads): the same text under the same settings gives the same data.
struct Checked {
    QString text;
    SetupData setup;
    QByteArray scoring;
    LeagueData data;
};
std::optional<Checked>& LastChecked()
{
    static std::optional<Checked> last;
    return last;
}

// Fills the grids from what was gathered: the rosters with the player
// table's drafted marks and Ids; the texts read shared among the cells.
class Filler {
public:
    explicit Filler(const LeagueGrids& grids) : grids_(grids) {}

    void Roster(int team, std::vector<FileRow>& rows)
    {
        pw::GridModel* grid = grids_.Roster ? grids_.Roster(team) : nullptr;
        if (!grid) return;
        for (FileRow& row : rows) {
            QStringList& parts = row.cells;
            const QString posRank = parts[kRosterPos];
            const QString pos = frmMain::PosRank2Pos(posRank);
            int16_t slot = 0;
            const bool found = Search().Find(mdlPlayers::MakePlayerKey(parts[kRosterPlayer], pos, parts[kRosterTeam]), &slot) &&
                               slot >= 0 && slot < mdlPlayers::PlayerCount;
            if (found) mdlPlayers::Players[slot].DraftedBy = int16_t(team + 1);
            // The "Id" ties the row to the player table, so it is taken only
            // as the table confirms it: the slot of the player of that name,
            // team and position. An Id that names another player (a file
            // made with another table, or edited) would return or trade the
            // wrong player later; such a row keeps no tie. A hand-added
            // player keeps his 999.
            const double id = pw::LeadingNumber(parts[0]);
            if (id != 999) {
                if (found) parts[0] = pw::FormatInt(slot + 1);
                else if (id >= 1 && id <= 998) parts[0].clear();
            }
            AppendRow(*grid, parts, posRank, texts_);
        }
    }

private:
    // The name search over the player table, whose names the file never changes.
    const mdlPlayers::PlayerKeySearch& Search()
    {
        if (!search_) search_.emplace(mdlPlayers::Players);
        return *search_;
    }
    const LeagueGrids& grids_;
    std::optional<mdlPlayers::PlayerKeySearch> search_;

public:
    TextPool texts_;
};

}  // namespace

QByteArray LeagueFileBytes(const QString& CurRound, const QString& CurPick, const LeagueGrids& grids)
{
    Out out;
    const SetupData& s = Setup;
    out.Line(QStringLiteral("[Setup]"));
    for (int i = 0; i < 4; ++i) out.Pair(QLatin1String(kIntKeys[i].name), pw::FormatInt(s.*kIntKeys[i].field));
    out.Pair(QStringLiteral("CurRound"), CurRound);
    out.Pair(QStringLiteral("CurPick"), CurPick);
    for (int i = 4; i < 6; ++i) out.Pair(QLatin1String(kIntKeys[i].name), pw::FormatInt(s.*kIntKeys[i].field));
    for (const SingleKey& k : kSingleKeys) out.Pair(QLatin1String(k.name), pw::FormatSingle(s.*k.field));
    for (const DoubleKey& k : kDoubleKeys) out.Pair(QLatin1String(k.name), pw::FormatDouble(s.*k.field));
    for (const FlagKey& k : kFlagKeys) out.Pair(QLatin1String(k.name), Flag(s.*k.field));
    out.Line(QString());
    for (const ScoringKey& k : ScoringKeys())
        out.Pair(k.name, pw::FormatSingle(mdlInput::ScoringValue(mdlInput::Scoring, k.index)));
    out.Line(QString());

    out.Line(QStringLiteral("[Team Names]"));
    for (int i = 0; i < SetupData::kMaxTeams; ++i) out.Pair(QStringLiteral("Team%1").arg(i + 1), s.TeamNames[i]);
    out.Line(QString());
    out.Line(QStringLiteral("[Team Caps]"));
    for (int i = 0; i < SetupData::kMaxTeams; ++i)
        out.Pair(QStringLiteral("Team%1").arg(i + 1), pw::FormatDouble(s.TeamCaps[i]));
    out.Line(QString());
    out.Line(QStringLiteral("[Pick Order]"));
    for (int r = 0; r < SetupData::kMaxRounds; ++r) {
        QStringList teams;
        for (int t = 0; t < SetupData::kMaxTeams; ++t) teams << pw::FormatInt(s.PickOrder[r][t]);
        out.Pair(QStringLiteral("Round %1").arg(r + 1), teams.join(QStringLiteral(", ")));
    }
    out.Line(QString());

    const int tabs = grids.PoolTabCount ? grids.PoolTabCount() : 0;
    for (int t = 0; t < tabs; ++t) {
        out.Line(QLatin1Char('[') + (grids.PoolTabCaption ? grids.PoolTabCaption(t).trimmed() : QString()) +
                 QLatin1Char(']'));
        out.Rows('P', grids.PoolGrid ? grids.PoolGrid(t) : nullptr);
        out.Line(QString());
    }
    const int teams = grids.TeamCount ? grids.TeamCount() : 0;
    for (int t = 0; t < teams; ++t) {
        out.Line(QStringLiteral("[Team %1]").arg(t + 1));
        out.Rows('P', grids.Roster ? grids.Roster(t) : nullptr);
        out.Line(QString());
    }
    out.Line(QStringLiteral("[Stats]"));
    out.Rows('T', grids.Stats ? grids.Stats() : nullptr);
    out.Line(QString());
    out.Line(QStringLiteral("[DraftSummary]"));
    out.Rows('D', grids.Summary ? grids.Summary() : nullptr);
    out.Line(QString());
    out.Line(QStringLiteral("[KeeperList]"));
    out.Rows('K', grids.Keepers ? grids.Keepers() : nullptr);
    out.Line(QString());
    return out.Bytes();
}

bool PutDraftData(const QString& path, const QString& CurRound, const QString& CurPick, const LeagueGrids& grids)
{
    QString error;
    if (!pw::WriteWholeFile(path, LeagueFileBytes(CurRound, CurPick, grids), &error)) {
        pw::Msg::Show(QStringLiteral("Error Putting Draft Data - ") + error);
        return false;
    }
    return true;
}

QString LoadLeagueFile(const QString& path, QString* error, QStringList* repairs)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return QString();
    }
    if (f.size() > kMaxFileBytes) {
        if (error) *error = QStringLiteral("The file is too large to be a league file");
        return QString();
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return QString();
    }
    f.close();
    return CheckLeagueBytes(bytes, error, repairs);
}

QString CheckLeagueBytes(const QByteArray& bytes, QString* error, QStringList* repairs)
{
    const QString text = pw::FromCodePage(bytes);
    LastChecked().reset();
    LeagueData d;
    QString why;
    if (!Gather(text, d, &why)) {
        if (error) *error = why;
        return QString();
    }
    if (repairs) *repairs = d.repairs;
    LastChecked() = Checked{text, Setup, mdlInput::ScoringFileBytes(mdlInput::Scoring), std::move(d)};
    return text;
}

bool ReadLeagueText(const QString& text, QString& CurRound, QString& CurPick, const LeagueGrids& grids,
                    QString* error, QStringList* repairs)
{
    LeagueData d;
    std::optional<Checked>& last = LastChecked();
    if (last && last->text == text && last->setup == Setup &&
        last->scoring == mdlInput::ScoringFileBytes(mdlInput::Scoring)) {
        d = std::move(last->data);
    } else if (!Gather(text, d, error)) {
        last.reset();
        return false;
    }
    last.reset();
    PrevSetup = Setup;
    NFLTeamCount = 0;
    Setup = d.setup;
    mdlInput::Scoring = d.scoring;
    if (d.curRound) CurRound = *d.curRound;
    if (d.curPick) CurPick = *d.curPick;
    // The settings reach the windows once, whatever the order of the
    // file's sections, before any row is read into them.
    if (grids.ApplySetup) grids.ApplySetup();

    Filler fill(grids);
    for (auto& [team, rows] : d.teams) fill.Roster(team - 1, rows);
    if (pw::GridModel* grid = grids.Stats ? grids.Stats() : nullptr)
        for (const auto& [n, cells] : d.stats) {
            if (n > grid->GridRowCount() || cells.size() < grid->GridColumnCount() + 1) continue;
            for (int c = 0; c <= grid->GridColumnCount(); ++c) grid->GridSetText(c, n, cells[c]);
        }
    if (pw::GridModel* grid = grids.Summary ? grids.Summary() : nullptr)
        for (const FileRow& row : d.summary) AppendRow(*grid, row.cells, row.cells[kListPos], fill.texts_);
    if (pw::GridModel* grid = grids.Keepers ? grids.Keepers() : nullptr)
        for (const FileRow& row : d.keepers) AppendRow(*grid, row.cells, row.cells[kListPos], fill.texts_);
    if (repairs) *repairs = d.repairs;
    return true;
}

bool GetDraftData(const QString& path, QString& CurRound, QString& CurPick, const LeagueGrids& grids)
{
    QString error;
    QStringList repairs;
    const QString text = LoadLeagueFile(path, &error);
    if (text.isEmpty() || !ReadLeagueText(text, CurRound, CurPick, grids, &error, &repairs)) {
        pw::Msg::Show(QStringLiteral("Error Getting Draft Data - ") + error);
        return false;
    }
    if (!repairs.isEmpty()) pw::Msg::Show(RepairMessage(repairs));
    return true;
}

QString RepairMessage(const QStringList& repairs)
{
    return QStringLiteral("League File Repaired - ") + repairs.join(QStringLiteral("; "));
}

}  // namespace mdlGlobals
