#include "core/LeagueFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>
#include <QFile>
#include <QHash>

#include "core/Globals.h"
#include "core/GridHelpers.h"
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
// trimmed, except a cell written in double quotes, which is taken exactly
// as quoted (its doubled quotes single). A quote that does not make a whole
// cell (an older file's text such as Bob "Hat" Co, written unquoted) is an
// ordinary character, so files of every version read alike. The cells are
// views into the line (a quoted cell's text is kept aside), so that a
// number cell is read without a string of its own; one object splits every
// row of a file.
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
                if (closed && (m == n || value[m] == QLatin1Char(','))) {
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
    QString Text(int i) const { return cells_[size_t(i)].toString(); }
    // Cell i shows `view` instead (which must outlive its use).
    void Set(int i, QStringView view) { cells_[size_t(i)] = view; }
    void Resize(int n) { cells_.resize(size_t(n)); }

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
void AppendRow(pw::GridModel& grid, const RowCells& cells, const QString& posRank, TextPool& texts)
{
    const int row = grid.GridRowCount() + 1;
    grid.GridRowCount(row);
    for (int c = 0; c < cells.size(); ++c) {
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

// One pass over the file's lines. With `grids` null nothing is changed and
// the first whole-number value that does not fit its field is reported.
class Reader {
public:
    Reader(QString* CurRound, QString* CurPick, const LeagueGrids* grids)
        : curRound_(CurRound), curPick_(CurPick), grids_(grids)
    {
    }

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
        return true;
    }

    bool SawSetup() const { return sawSetup_; }
    bool Applied() const { return applied_; }

private:
    bool Apply() const { return grids_ != nullptr; }

    bool Fail(const QString& why)
    {
        if (error_) *error_ = why;
        return false;
    }

    // One more row line of a roster, the Draft Summary or the Keeper List.
    bool Count(int& rows, const char* what)
    {
        if (++rows <= kMaxRows) return true;
        return Fail(QStringLiteral("More %1 rows than a league has picks (%2)").arg(QLatin1String(what)).arg(kMaxRows));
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
        else if (line == QLatin1String("[QB]")) {
            // The settings read so far reach the windows here, within what
            // the draft room needs (the pick order naming teams of the league).
            if (Apply() && !applied_) {
                SecureSetup(Setup);
                if (grids_->ApplySetup) grids_->ApplySetup();
            }
            applied_ = true;
            section_ = Section::Ignored;
        } else if (line.startsWith(QLatin1String("[Team"))) {
            const double n = pw::LeadingNumber(QStringView(line).mid(5, line.size() - 6));
            const int teams = Apply() && grids_->TeamCount ? grids_->TeamCount() : SetupData::kMaxTeams;
            const auto t = pw::ToInt32(n);
            if (t && *t >= 1 && *t <= teams) {
                section_ = Section::Team;
                team_ = *t - 1;
            } else {
                section_ = Section::Ignored;
            }
        } else {
            section_ = Section::Ignored;
        }
    }

    bool Value(QStringView key, QStringView value)
    {
        switch (section_) {
        case Section::Setup: return SetupValue(key, value);
        case Section::TeamNames:
        case Section::TeamCaps: {
            if (!key.startsWith(QLatin1String("Team"))) return true;
            const auto n = pw::ToInt32(pw::LeadingNumber(QStringView(key).mid(4)));
            if (!n || *n < 1 || *n > std::min<int>(Setup.NumTeams, SetupData::kMaxTeams)) return true;
            if (!Apply()) return true;
            if (section_ == Section::TeamNames) Setup.TeamNames[*n - 1] = value.toString();
            else Setup.TeamCaps[*n - 1] = pw::LeadingNumber(value);
            return true;
        }
        case Section::PickOrder: {
            if (!key.startsWith(QLatin1String("Round "))) return true;
            const auto r = pw::ToInt32(pw::LeadingNumber(QStringView(key).mid(6)));
            if (!r || *r < 1 || *r > std::min<int>(Setup.NumRounds, SetupData::kMaxRounds)) return true;
            const QList<QStringView> parts = Parts(value);
            const int nSlots = std::min<int>(Setup.NumTeams, SetupData::kMaxTeams);
            for (int s = 0; s < nSlots && s < parts.size(); ++s) {
                const auto v = Int16Value(parts[s]);
                if (!v) return Fail(QStringLiteral("Pick order of round %1 out of range").arg(*r));
                if (Apply()) Setup.PickOrder[*r - 1][s] = *v;
            }
            return true;
        }
        case Section::Team: {
            if (!key.startsWith(QLatin1Char('P'))) return true;
            if (!Apply()) return Count(teamRows_[size_t(team_)], "roster");
            pw::GridModel* grid = grids_->Roster ? grids_->Roster(team_) : nullptr;
            if (!grid) return true;
            RowCells& parts = cells_;
            parts.Split(value);
            const int cells = grid->GridColumnCount() + 1;
            if (parts.size() < cells || cells < 5) return true;  // the row is dropped
            parts.Resize(cells);
            const QString label = PickLabelOf(parts.Text(1));
            parts.Set(1, label);
            const QString posRank = parts.Text(2);
            const QString pos = frmMain::PosRank2Pos(posRank);
            int16_t slot = 0;
            const bool found =
                Search().Find(mdlPlayers::MakePlayerKey(parts.Text(3), pos, parts.Text(4)), &slot) &&
                slot >= 0 && slot < mdlPlayers::PlayerCount;
            if (found) mdlPlayers::Players[slot].DraftedBy = int16_t(team_ + 1);
            // The "Id" ties the row to the player table, so it is taken only
            // as the table confirms it: the slot of the player of that name,
            // team and position. An Id that names another player (a file
            // made with another table, or edited) would return or trade the
            // wrong player later; such a row keeps no tie. A hand-added
            // player keeps his 999.
            const double id = pw::LeadingNumber(parts[0]);
            QString idText;
            if (id != 999) {
                if (found) parts.Set(0, idText = pw::FormatInt(slot + 1));
                else if (id >= 1 && id <= 998) parts.Set(0, QStringView());
            }
            AppendRow(*grid, parts, posRank, texts_);
            return true;
        }
        case Section::Stats: {
            if (!key.startsWith(QLatin1Char('T')) || !Apply()) return true;
            pw::GridModel* grid = grids_->Stats ? grids_->Stats() : nullptr;
            if (!grid) return true;
            const auto n = pw::ToInt32(pw::LeadingNumber(QStringView(key).mid(1)));
            if (!n || *n < 1 || *n > grid->GridRowCount()) return true;
            RowCells& parts = cells_;
            parts.Split(value);
            if (parts.size() < grid->GridColumnCount() + 1) return true;
            for (int c = 0; c <= grid->GridColumnCount(); ++c) grid->GridSetText(c, *n, parts.Text(c));
            return true;
        }
        case Section::Summary:
        case Section::Keepers: {
            const bool summary = section_ == Section::Summary;
            if (!key.startsWith(QLatin1Char(summary ? 'D' : 'K'))) return true;
            if (!Apply()) return Count(summary ? summaryRows_ : keeperRows_, summary ? "Draft Summary" : "Keeper List");
            pw::GridModel* grid = summary ? (grids_->Summary ? grids_->Summary() : nullptr)
                                          : (grids_->Keepers ? grids_->Keepers() : nullptr);
            if (!grid) return true;
            RowCells& cells = cells_;
            cells.Split(value);
            const int full = summary ? 8 : 7;
            const int given = cells.size();
            if (given < 6) return true;  // the row is dropped
            if (given >= full) {
                cells.Resize(full);
            } else {
                // The layout without "Amt Paid".
                const QStringView status = cells[5];
                const QStringView team = given > 6 ? cells[6] : QStringView();
                cells.Resize(summary ? 8 : 7);
                cells.Set(5, u"0");
                cells.Set(6, status);
                if (summary) cells.Set(7, team);
            }
            const QString label = PickLabelOf(cells.Text(0));
            cells.Set(0, label);
            AppendRow(*grid, cells, cells.Text(1), texts_);
            return true;
        }
        case Section::None:
        case Section::Ignored: return true;
        }
        return true;
    }

    bool SetupValue(QStringView key, QStringView value)
    {
        for (const IntKey& k : kIntKeys) {
            if (key != QLatin1String(k.name)) continue;
            auto v = Int16Value(value);
            if (!v) return Fail(QStringLiteral("%1 out of range").arg(key.toString()));
            // The sizes of the team and pick-order tables.
            if (k.field == &SetupData::NumTeams) v = int16_t(std::clamp<int>(*v, 1, SetupData::kMaxTeams));
            if (k.field == &SetupData::NumRounds) v = int16_t(std::clamp<int>(*v, 1, SetupData::kMaxRounds));
            if (Apply()) Setup.*k.field = *v;
            else if (k.field == &SetupData::NumTeams || k.field == &SetupData::NumRounds) Setup.*k.field = *v;
            return true;
        }
        if (key == QLatin1String("CurRound") || key == QLatin1String("CurPick")) {
            const auto v = Int16Value(value);
            if (!v) return Fail(QStringLiteral("%1 out of range").arg(key.toString()));
            if (Apply()) *(key == QLatin1String("CurRound") ? curRound_ : curPick_) = pw::FormatInt(*v);
            return true;
        }
        if (!Apply()) return true;
        for (const SingleKey& k : kSingleKeys)
            if (key == QLatin1String(k.name)) {
                Setup.*k.field = pw::LeadingSingle(value);
                return true;
            }
        for (const DoubleKey& k : kDoubleKeys)
            if (key == QLatin1String(k.name)) {
                Setup.*k.field = pw::LeadingNumber(value);
                return true;
            }
        for (const FlagKey& k : kFlagKeys)
            if (key == QLatin1String(k.name)) {
                Setup.*k.field = value == QLatin1String("YES");
                return true;
            }
        const auto it = ScoringKeyIndex().constFind(key.toString());
        if (it != ScoringKeyIndex().constEnd())
            mdlInput::SetScoringValue(mdlInput::Scoring, it.value(), pw::LeadingSingle(value));
        return true;
    }

    // The name search over the player table, whose names the file never changes.
    const mdlPlayers::PlayerKeySearch& Search()
    {
        if (!search_) search_.emplace(mdlPlayers::Players);
        return *search_;
    }

    QString* curRound_;
    QString* curPick_;
    const LeagueGrids* grids_;
    std::optional<mdlPlayers::PlayerKeySearch> search_;
    RowCells cells_;  // the row line being read
    TextPool texts_;
    QString* error_ = nullptr;
    Section section_ = Section::None;
    int team_ = 0;
    bool sawSetup_ = false;
    bool applied_ = false;
    std::array<int, SetupData::kMaxTeams> teamRows_{};
    int summaryRows_ = 0;
    int keeperRows_ = 0;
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

QString LoadLeagueFile(const QString& path, QString* error)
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
    return CheckLeagueBytes(bytes, error);
}

QString CheckLeagueBytes(const QByteArray& bytes, QString* error)
{
    const QString text = pw::FromCodePage(bytes);
    // A dry run over the file: the team and round counts it names decide
    // which later values are read, so they are followed on a scratch copy.
    const SetupData saved = Setup;
    Reader check(nullptr, nullptr, nullptr);
    QString why;
    const bool ok = check.Run(text, &why);
    Setup = saved;
    if (!ok) {
        if (error) *error = why;
        return QString();
    }
    if (!check.SawSetup()) {
        if (error) *error = QStringLiteral("Not a league file (no [Setup] section)");
        return QString();
    }
    return text;
}

void ReadLeagueText(const QString& text, QString& CurRound, QString& CurPick, const LeagueGrids& grids)
{
    PrevSetup = Setup;
    NFLTeamCount = 0;
    Reader reader(&CurRound, &CurPick, &grids);
    reader.Run(text, nullptr);
    // Settings read after the first pool section are kept within bounds too.
    SecureSetup(Setup);
    // A file without Player Pool sections still gets its settings applied.
    if (!reader.Applied() && grids.ApplySetup) grids.ApplySetup();
}

bool GetDraftData(const QString& path, QString& CurRound, QString& CurPick, const LeagueGrids& grids)
{
    QString error;
    const QString text = LoadLeagueFile(path, &error);
    if (text.isEmpty()) {
        pw::Msg::Show(QStringLiteral("Error Getting Draft Data - ") + error);
        return false;
    }
    ReadLeagueText(text, CurRound, CurPick, grids);
    return true;
}

}  // namespace mdlGlobals
