// A seeded random walk over the real windows, as a commissioner uses them on
// draft night: drafting by Move Player, double-click, the pool's popup and
// by hand; returns, trades, undo, Clear Teams, Start Draft; keepers added
// (at slots of the league and outside it) and removed; Setup closed with
// another team count (from 1 to 32; a smaller one releases keepers), tight
// ends grouped or not, individual defensive players in use or not, other
// rounds (1 to 40), a team renamed, budgets, rosters grouped by position or
// not, auctions on or off, another pick order, or cancelled; names with
// commas, quotes and ampersands; keys and right clicks in the pool; the
// league saved and opened again; the saved file spoiled (SpoilLeague) and
// opened, which must refuse it with a message and change nothing, or mend
// it (one message) or take it into the draft saved, every pick and keeper
// of which can be taken back; an online VBD text file imported (the pool
// holds its players until the next revaluation). The walk keeps its own
// model of the draft from what it did (DraftModel): after every step the
// draft room must be in step with itself (DraftRoomFaults) and with the
// model (ModelFaults), and a saved and opened league must show what it
// showed before (DraftSnapshot).
//
// CI runs 2000 steps with a fixed seed (500 under the sanitizers). A longer walk:
//   PW_WALK_SEED=12345 PW_WALK_STEPS=100000 build/bin/test_ui --gtest_filter='InvariantWalk.*'
// On a break the seed, the step and the shortest failing list of steps found
// (each step replayed from a fresh start) are printed; PW_WALK_SHRINK_SECONDS
// bounds the search for it (300 by default).
#include "DraftRoomFixture.h"
#include "DraftInvariants.h"

#include <chrono>
#include <cstdlib>
#include <set>
#include <QComboBox>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "core/PickLabels.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "draft/frmAddPlayer.h"

namespace {

using C = frmPlayers::Column;
using T = frmTeams::Column;
using D = frmDraftSummary::Column;

// Reads a whole decimal number from the environment. Unset, empty or partly numeric text gives the
// fallback: "500" is 500, while "500x" stops strtol before the end of the text and so counts as
// not given.
long EnvNumber(const char* name, long fallback)
{
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return (end && *end == '\0') ? n : fallback;
}

// A small generator of our own, so that a seed gives the same walk everywhere.
class Rng {
public:
    // The state must not be zero, since the shifts in Next would keep it at zero for good. The
    // added constant gives seed 0 a usable start, and the multiplication spreads neighbouring
    // seeds far apart.
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // The xorshift64* step: the shifts move the 64-bit state on, and the multiplication only
    // scrambles the output, of which the upper 32 bits are returned. A change to a shift or
    // constant gives every seed another walk.
    uint32_t Next()
    {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return uint32_t((s_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // A number from 0 to n - 1. For n of zero or less the answer is 0 and no number is drawn, so
    // the draws that follow do not move on.
    int Below(int n) { return n <= 0 ? 0 : int(Next() % uint32_t(n)); }
    // True for the numbers below percent: Chance(25) holds for 0 to 24 out of 0 to 99. It takes
    // one draw, whatever the answer.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint64_t s_;
};

enum Op {
    kMovePlayer, kDoubleClick, kPopupDraft, kTypedIn, kReturn, kTrade, kUndo, kClearTeams, kStartDraft,
    kKeeperAdd, kKeeperRemove, kSetupTeams, kSetupTightEnds, kSetupRounds, kSetupDefenders, kSetupTeamName,
    kRevalue, kSaveReopen, kKeys, kRightClickEscape, kTabSwitch, kSetupBudget, kSetupGroupByPos, kSetupAuction,
    kSetupPickOrder, kSpoiledOpen, kImport, kOpCount
};
// How often each step is drawn.
constexpr int kWeights[kOpCount] = {14, 8, 6, 4, 5, 4, 5, 1, 1, 5, 2, 1, 1, 1, 1, 1, 1, 1, 4, 2, 3, 1, 1, 1, 1, 2, 1};

// Names a league may well type: commas, quotes, an ampersand.
const char* const kOddNames[] = {"Smith, Jr.", "Bob \"Hat\" Co", "R&D Pick"};

// The walk of CI: 2000 steps; a fourth of them under the sanitizers, which
// run every step several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int kDefaultSteps = 500;
#else
constexpr int kDefaultSteps = 2000;
#endif

// --- league files spoiled by hand -----------------------------------------------------------

// A saved league file as its lines (without their CR LF), each with the
// section header it stands under.
struct LeagueLines {
    QList<QByteArray> lines, sections;
    explicit LeagueLines(const QByteArray& bytes) : lines(bytes.split('\n'))
    {
        QByteArray section;
        for (QByteArray& line : lines) {
            if (line.endsWith('\r')) line.chop(1);
            if (line.startsWith('[')) section = line;
            sections << section;
        }
    }
    QByteArray Bytes() const { return lines.join("\r\n"); }
    // The row lines ("P3=...") of the sections whose header begins with `header`.
    std::vector<int> Rows(const char* header, char key) const
    {
        std::vector<int> out;
        for (int i = 0; i < int(lines.size()); ++i)
            if (sections[i].startsWith(header) && sections[i] != "[Team Names]" && sections[i] != "[Team Caps]" &&
                lines[i].startsWith(key) && lines[i].contains('='))
                out.push_back(i);
        return out;
    }
    QByteArray Key(int i) const { return lines[i].left(lines[i].indexOf('=')); }
    // Where a row stands, as the reader's messages name it: "[Team 2] P1".
    QString Where(int i) const { return QString::fromLatin1(sections[i] + ' ' + Key(i)); }
    // The cells of a row line as written: ", " between them, a cell holding a
    // comma or a quote in double quotes (kept here as written).
    QList<QByteArray> Cells(int i) const
    {
        const QByteArray v = lines[i].mid(lines[i].indexOf('=') + 1);
        QList<QByteArray> out;
        for (qsizetype at = 0; at <= v.size();) {
            while (at < v.size() && v[at] == ' ') ++at;
            qsizetype end = at;
            if (at < v.size() && v[at] == '"') {
                for (end = at + 1; end < v.size(); ++end)
                    if (v[end] == '"') {
                        if (end + 1 < v.size() && v[end + 1] == '"') ++end;
                        else break;
                    }
                end = v.indexOf(',', end);
            } else {
                end = v.indexOf(',', at);
            }
            if (end < 0) end = v.size();
            out << v.mid(at, end - at).trimmed();
            at = end + 1;
        }
        return out;
    }
    void SetCell(int i, int cell, const QByteArray& value)
    {
        QList<QByteArray> c = Cells(i);
        c[cell] = value;
        lines[i] = Key(i) + '=' + c.join(", ");
    }
};

enum Outcome { kRefused, kRepaired, kAccepted };
struct Spoiled {
    QByteArray bytes;
    Outcome outcome = kRefused;
    QString what;     // for the log
    QString message;  // a part of the refusal, or the whole repair message
    int team = -1;    // a team whose name the file gives anew...
    QString name;     // ...as the league holds it once read
    bool sameRows = true;  // the grids show the rows saved in the order saved
};

// Where the last line that is not blank ends (the writer ends a file with
// a blank line).
qsizetype LastLineEnd(const QByteArray& bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && (bytes[end - 1] == '\r' || bytes[end - 1] == '\n')) --end;
    return end;
}

// The saved file `saved` of a league of `teams` teams spoiled in one way a
// hand edit or a damaged disk spoils one, with what opening it must give.
Spoiled SpoilLeague(Rng& r, const QByteArray& saved, int teams)
{
    LeagueLines f(saved);
    const std::vector<int> roster = f.Rows("[Team ", 'P'), summary = f.Rows("[DraftSummary]", 'D'),
                           kept = f.Rows("[KeeperList]", 'K');
    std::set<QByteArray> keeperLabels;
    for (int i : kept) keeperLabels.insert(f.Cells(i).value(0));
    std::vector<int> pickRosterRows, keeperRosterRows, pickSummaryRows, keeperSummaryRows, rows;
    for (int i : roster) (keeperLabels.count(f.Cells(i).value(1)) ? keeperRosterRows : pickRosterRows).push_back(i);
    for (int i : summary)
        (pwtest::IsKeeperText(QString::fromLatin1(f.Cells(i).value(7))) ? keeperSummaryRows : pickSummaryRows).push_back(i);
    for (const auto* list : {&roster, &summary, &kept}) rows.insert(rows.end(), list->begin(), list->end());
    auto any = [&r](const std::vector<int>& v) { return v[size_t(r.Below(int(v.size())))]; };

    enum Kind {
        kSetupMoved, kOddPosition, kNoSuchTeamIndex, kKeeperOfNoTeam, kPickWithoutRoster, kRosterWithoutPick,
        kKeeperWithoutRoster, kKeeperWithoutList, kKeeperWithoutSummary, kRowTwice, kCutShort, kTeamCount,
        kRoundCount, kLongName, kKindCount
    };
    std::vector<int> kinds;
    for (int k = 0; k < kKindCount; ++k) {
        const bool can = k == kOddPosition || k == kRowTwice ? !rows.empty()
                         : k == kNoSuchTeamIndex           ? !summary.empty() || !kept.empty()
                         : k == kKeeperOfNoTeam || k == kKeeperWithoutList ? !kept.empty()
                         : k == kPickWithoutRoster         ? !pickRosterRows.empty()
                         : k == kRosterWithoutPick         ? !pickSummaryRows.empty()
                         : k == kKeeperWithoutRoster       ? !keeperRosterRows.empty()
                         : k == kKeeperWithoutSummary      ? !keeperSummaryRows.empty()
                                                           : true;
        if (can) kinds.push_back(k);
    }
    Spoiled out;
    const QString refusal = QStringLiteral("Error Getting Draft Data - ");
    auto remove = [&](int i, const char* what) {
        out.what = QStringLiteral("%1 (%2) left out").arg(QLatin1String(what), f.Where(i));
        out.message = refusal;
        f.lines.removeAt(i);
        f.sections.removeAt(i);
    };
    const int kind = any(kinds);
    switch (kind) {
    case kSetupMoved: {
        // The settings moved behind the rows they decide about.
        QByteArray b = saved;
        const qsizetype end = b.indexOf("\r\n\r\n[Team Names]") + 4;
        const QByteArray setup = b.left(end);
        b.remove(0, end);
        static const char* const before[] = {"[Team 1]\r\n", "[Stats]\r\n", "[DraftSummary]\r\n", "[KeeperList]\r\n"};
        const char* at = before[r.Below(4)];
        b.insert(b.indexOf(at), setup);
        out.bytes = b;
        out.outcome = kAccepted;
        out.what = QStringLiteral("[Setup] moved before %1").arg(QString::fromLatin1(at).trimmed());
        return out;
    }
    case kOddPosition: {
        const int i = any(rows);
        const QByteArray pos = r.Chance(50) ? "ZZ1" : "XX";
        f.SetCell(i, f.sections[i].startsWith("[Team ") ? 2 : 1, pos);
        out.what = QStringLiteral("%1 at the position %2").arg(f.Where(i), QString::fromLatin1(pos));
        out.message = refusal + f.Where(i);
        break;
    }
    case kNoSuchTeamIndex:
    case kKeeperOfNoTeam: {
        // A Team_Index past any league or below 0, or a keeper's of the
        // first team past this league.
        const bool keeper = kind == kKeeperOfNoTeam || summary.empty() || (!kept.empty() && r.Chance(30));
        const int i = any(keeper ? kept : summary);
        const QByteArray index = kind == kKeeperOfNoTeam ? QByteArray::number(teams) : r.Chance(50) ? "99" : "-1";
        f.SetCell(i, 6, index);
        out.what = QStringLiteral("%1 with the Team_Index %2").arg(f.Where(i), QString::fromLatin1(index));
        out.message = refusal + f.Where(i);
        break;
    }
    case kPickWithoutRoster: remove(any(pickRosterRows), "a pick's roster row"); break;
    case kRosterWithoutPick: remove(any(pickSummaryRows), "a pick's Draft Summary row"); break;
    case kKeeperWithoutRoster: remove(any(keeperRosterRows), "a keeper's roster row"); break;
    case kKeeperWithoutList: remove(any(kept), "a keeper's Keeper List row"); break;
    case kKeeperWithoutSummary:
        // The Draft Summary row of a keeper is added back from the Keeper List.
        // (at the summary's end, until its next sort).
        remove(any(keeperSummaryRows), "a keeper's Draft Summary row");
        out.outcome = kAccepted;
        out.sameRows = false;
        out.message.clear();
        break;
    case kRowTwice: {
        const int i = any(rows);
        const QByteArray copy = QByteArray(1, f.lines[i][0]) + "999" + f.lines[i].mid(f.Key(i).size());
        f.lines.insert(i + 1, copy);
        f.sections.insert(i + 1, f.sections[i]);
        out.outcome = kRepaired;
        out.what = QStringLiteral("%1 written twice").arg(f.Where(i));
        out.message = QStringLiteral("League File Repaired - %1 dropped: the same as %2").arg(f.Where(i + 1), f.Where(i));
        break;
    }
    case kCutShort: {
        const int how = r.Below(3);
        const int team = 1 + r.Below(teams);
        const QByteArray header = "\r\n[Team " + QByteArray::number(team) + "]\r\n";
        const qsizetype keepers = saved.indexOf("\r\n[KeeperList]");
        out.bytes = how == 0   ? saved.left(saved.indexOf(header) + header.size() - 2)
                    : how == 1 ? saved.left(r.Below(int(keepers)))
                               : saved.left(LastLineEnd(saved) - 1 - r.Below(3));
        out.what = how == 0 ? QStringLiteral("cut after [Team %1]").arg(team)
                   : how == 1 ? QStringLiteral("cut at byte %1 of %2").arg(out.bytes.size()).arg(saved.size())
                              : QStringLiteral("cut inside its last line");
        out.message = refusal;
        return out;
    }
    case kTeamCount:
    case kRoundCount: {
        const bool teamCount = kind == kTeamCount;
        static const char* const teamValues[] = {"0", "-5", "33", "70000"};
        static const char* const roundValues[] = {"1e400", "0", "41", "-1"};
        const QByteArray key = teamCount ? "NumTeams=" : "NumRounds=";
        const QByteArray value = teamCount ? teamValues[r.Below(4)] : roundValues[r.Below(4)];
        for (int i = 0; i < int(f.lines.size()); ++i)
            if (f.sections[i] == "[Setup]" && f.lines[i].startsWith(key)) {
                f.lines[i] = key + value;
                break;
            }
        out.what = QString::fromLatin1(key + value);
        out.message = refusal + QString::fromLatin1(key.chopped(1)) + QStringLiteral(" out of range");
        break;
    }
    case kLongName: {
        // A team name of thousands of characters: the league holds its first
        // thousand, in [Team Names] and in its picks' Selected By alike.
        const int team = r.Below(teams);
        const QByteArray name = "Long " + QByteArray(1000 + r.Below(3000), 'N');
        for (int i = 0; i < int(f.lines.size()); ++i)
            if (f.sections[i] == "[Team Names]" && f.Key(i) == "Team" + QByteArray::number(team + 1))
                f.lines[i] = f.Key(i) + '=' + name;
        for (const auto* list : {&summary, &kept})
            for (int i : *list)
                if (f.Cells(i).value(6) == QByteArray::number(team)) f.SetCell(i, 4, name);
        out.outcome = kAccepted;
        out.what = QStringLiteral("team %1 named with %2 characters").arg(team + 1).arg(name.size());
        out.team = team;
        out.name = QString::fromLatin1(name.left(1000));
        out.sameRows = false;
        break;
    }
    }
    out.bytes = f.Bytes();
    return out;
}

// --- online VBD text files -------------------------------------------------------------------

// An online VBD text file of a few players with names of no player of the
// table (now and then one a user also types in by hand), a header line and
// lines the reader skips; `players` gets "Player|Team|code" of each player
// it must import.
QByteArray VbdText(Rng& r, std::vector<QString>& players)
{
    struct Pos {
        const char* text;
        const char* code;
    };
    static const Pos kPositions[] = {{"QB", "QB"}, {"RB", "RB"}, {"WR", "WR"}, {"TE", "TE"},  {"K", "PK"},
                                     {"PK", "PK"}, {"DEF", "DEF"}, {"DE", "DL"}, {"LB", "LB"}, {"OLB", "LB"},
                                     {"CB", "DB"}, {"rb", "RB"}};
    static const char* const kTeams[] = {"AAA", "BBB", "CCC", "DAL"};
    QByteArray text = "Rank,Pos,Player,Team,Points,VBD\r\n";
    const int n = 4 + r.Below(40);
    for (int i = 1; i <= n; ++i) {
        const Pos& p = kPositions[r.Below(12)];
        const char* team = kTeams[r.Below(4)];
        const QByteArray name = r.Chance(5) ? QByteArray("Dup Guy") : "Imp " + QByteArray::number(i) + " Player";
        const int rank = r.Chance(5) ? 0 : i;  // rank 0: skipped
        if (r.Chance(5)) text += QByteArray::number(i) + ",QB,Smith, Jr.," + team + ",1,1\r\n";  // seven fields
        text += QByteArray::number(rank) + ',' + p.text + ',' + name + ',' + team + ',' +
                QByteArray::number(r.Below(4000) / 10.0) + ',' + QByteArray::number(r.Below(2000) / 8.0 - 50) +
                (r.Chance(20) ? "\n" : "\r\n");
        if (rank > 0)
            players.push_back(pwtest::PlayerKey(QString::fromLatin1(name), QString::fromLatin1(team), QString::fromLatin1(p.code)));
    }
    return text;
}

// One step of the walk. Because it carries its own seed, leaving out other steps does not shift
// its draws, and this is what lets Shrink cut steps from a list. What the draws lead to still
// depends on the draft room, for instance on how many rows a grid has.
struct Step {
    int op;
    uint32_t seed;  // the step's own choices (rows, teams, answers) come from it
};

// Messages a step may show; any other is a fault.
bool ExpectedMessage(const QString& text)
{
    // Only the beginnings are compared, so the rest of a message may name any player, pick or
    // team.
    for (const char* start : {"Cannot Return a Keeper this way", "Cannot Trade a Keeper this way",
                              "Cannot Keep a Player at Pick", "Are you sure", "Changing the Teams in League",
                              "Adding or removing the individual defensive players"})
        if (text.startsWith(QLatin1String(start))) return true;
    return false;
}

class InvariantWalk : public pwtest::DraftRoom {
protected:
    void TearDown() override
    {
        // The drivers are static and outlive the test. They are taken away before the base class
        // tears down, so that none is left for a dialog opened later.
        frmAddPlayer::SetModalDriver(nullptr);
        frmSetup::SetModalDriver(nullptr);
        pwtest::DraftRoom::TearDown();
    }

    // The program's files for every start of the walk: the default players
    // twice over (the copies with other first names, so Ids run past 998 and
    // 999 is a player of the table), the default scoring, a small league.
    void MakeFiles()
    {
        ASSERT_TRUE(CopyDefaultData());
        ASSERT_GT(pwtest::TwinThePlayerTable(), 0);
        for (const char* name : {"Players.dat", "Scoring.dat", "Auction.dat"}) {
            QFile f(pw::ProgramFile(QLatin1String(name)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            files_[name] = f.readAll();
        }
    }
    void Restart(uint32_t seed)
    {
        frame.reset();
        pw::Seams::Reset();
        for (const auto& [name, bytes] : files_) {
            QFile f(pw::ProgramFile(QLatin1String(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        QFile::remove(LeaguePath());
        Rng r(seed);
        SetupData s = mdlGlobals::DefaultSetup();
        s.NumTeams = int16_t(3 + r.Below(6));
        s.NumRounds = int16_t(3 + r.Below(4));
        s.AuctionSupport = true;
        s.ShowIDP = false;
        s.DefTeamCap = 200;
        for (int t = 0; t < 32; ++t) {
            s.TeamNames[size_t(t)] = QStringLiteral("Team %1").arg(t + 1);
            s.TeamCaps[size_t(t)] = t < s.NumTeams ? 200 : 0;
        }
        mdlGlobals::SnakeOrder(s, s.NumTeams);
        ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
        // The model starts from the same league.
        model_ = pwtest::DraftModel();
        model_.teams = s.NumTeams;
        model_.rounds = s.NumRounds;
        model_.names = s.TeamNames;
        model_.caps = s.TeamCaps;
        model_.Snake();
        defCap_ = s.DefTeamCap;
        auction_ = s.AuctionSupport;
        poolFromTable_ = true;
        mdlGlobals::DraftOver = false;
        mdlGlobals::CurRound.clear();
        mdlGlobals::CurPick.clear();
        StartUp();
        SetupCancelled();
        frame->mnuView[5]->trigger();
        QApplication::processEvents();
        if (tableKeys_.empty()) {
            for (int i = 0; i < mdlPlayers::PlayerCount; ++i) {
                const mdlPlayers::PlayerData& p = mdlPlayers::Players[size_t(i)];
                const QString code = mdlPlayers::FieldTrimmed(p.Pos);
                tableKeys_.insert(pwtest::PlayerKey(mdlPlayers::FormatPlayerName(mdlPlayers::FieldTrimmed(p.Last),
                                                                                 mdlPlayers::FieldTrimmed(p.First), code),
                                                    mdlPlayers::FieldTrimmed(p.Team), code));
            }
        }
    }
    static QString LeaguePath() { return pw::ProgramFile(QStringLiteral("walk.pwf")); }

    // --- driving the windows ----------------------------------------------------------------
    void ClickCell(pw::Grid* g, int col, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        g->model().FlushChanges();
        QApplication::processEvents();
        QTest::mouseClick(g->ViewForCell(col, row)->viewport(), b, {}, g->CellRect(col, row).center());
    }
    // A pool tab a user can see (its position in use, or Overall).
    int VisibleTab(Rng& r)
    {
        std::vector<int> tabs;
        for (int i = 0; i < frmPlayers::kGridCount; ++i)
            if (i == frmPlayers::kOverall || mdlGlobals::PosTable[size_t(i)].Active) tabs.push_back(i);
        return tabs[size_t(r.Below(int(tabs.size())))];
    }
    void ShowTab(int tab)
    {
        pool()->tabPlayers->TabActive(tab);
        QApplication::processEvents();
    }
    void Type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        if (!text.isEmpty()) QTest::keyClicks(box, text);
    }
    // An amount typed into a box a user can see (auction support on).
    QString Amount(Rng& r) { return r.Chance(50) ? QString() : pw::FormatDouble(r.Below(60) / 2.0); }
    void TypeAmount(QLineEdit* box, const QString& amount)
    {
        if (auction_) Type(box, amount);
    }
    int Teams() const { return model_.teams; }
    // Who drafted at `label` for team `team`: "" when nobody.
    QString DraftedAt(int team, const QString& label)
    {
        if (team < 0 || team >= Teams()) return QString();
        const pw::GridModel& g = teams()->Roster(team);
        for (int r = 1; r <= g.GridRowCount(); ++r)
            if (g.GridGetText(T::kColPick, r) == label)
                return g.GridGetText(T::kColPlayer, r) + QLatin1Char('|') + g.GridGetText(T::kColTeam, r);
        return QString();
    }
    // File > Setup with cells of its pages set as a user types them, then
    // OK; a window left open (the user said No) is closed with Cancel.
    struct Cell {
        int page, col, row;
        QString text;
    };
    void SetupOk(const std::vector<Cell>& cells, const QList<bool>& answers)
    {
        pw::Msg::SetNextAnswers(answers);
        frmSetup::SetModalDriver([cells](frmSetup& w) {
            for (const Cell& c : cells) {
                pw::Grid* g = c.page == frmSetup::kPageTeamNames ? w.gridTeamNames
                              : c.page == frmSetup::kPagePickOrder ? w.gridPickOrder
                                                                   : w.gridGeneral;
                g->model().UserSetText(c.col, c.row, c.text);
            }
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            if (w.isVisible()) QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        });
        frame->mnuSetup->trigger();
        frmSetup::SetModalDriver(nullptr);
        // Every applied setup (OK or Cancel) refills the pool from the player
        // table, with no player typed in by hand, and puts the team on the
        // clock in the Move To box.
        model_.extras.clear();
        poolFromTable_ = true;
        moveToBoxSet_ = false;
    }
    // File > Open of `path` (a question before the reset answered Yes, none
    // taken as well), the read step run; the messages shown, the question left out.
    QStringList OpenFile(const QString& path, int item)
    {
        pw::Msg::ClearShown();
        pw::Msg::SetNextAnswers({true});
        pw::FileDialogs::SetNextFileName(path);
        frame->mnuFileOpen[size_t(item)]->trigger();
        frame->tmrReadExcel.Fire();
        pw::Msg::SetNextAnswers({});
        QStringList shown;
        for (const QString& text : pw::Msg::Shown())
            if (!text.startsWith(QLatin1String("Are you sure you want to read in new file?"))) shown << text;
        pw::Msg::ClearShown();
        return shown;
    }
    // Every pick and keeper taken back through the windows (see
    // pwtest::TakeEverythingBack); the model lets them go as well.
    void TakeEverythingBack(QStringList& faults, bool clearTeams)
    {
        faults += pwtest::TakeEverythingBack(clearTeams ? frame->mnuClearTeams : nullptr);
        for (const pwtest::ModelPick& p : model_.picks) BackToPool(p);
        model_.picks.clear();
        moveToBoxSet_ = false;
    }

    // --- the model ------------------------------------------------------------------------------
    QString ModelLabel() const
    {
        const auto [r, p] = model_.FirstFree();
        return r == 0 ? QString() : mdlGlobals::FormatPickLabel(r, p);
    }
    int TeamOnTheClock() const  // 0-based, -1 once the draft is over
    {
        const auto [r, p] = model_.FirstFree();
        return r == 0 ? -1 : model_.order[size_t(r - 1)][size_t(p - 1)] - 1;
    }
    // A pick as it must now stand: team, the slot on the clock, the player and
    // what the amount box held. A player typed in by hand leaves the pool.
    void ExpectPick(QStringList& faults, int team, const QString& player, const QString& nfl, const QString& code,
                    const QString& amount, bool fromPool)
    {
        const QString label = ModelLabel();
        if (label.isEmpty() || team < 0 || team >= Teams() || player.isEmpty()) return;
        model_.picks.push_back({team, label, player, nfl, code, pw::LeadingNumber(amount), false});
        if (fromPool) LeavesPool(player, nfl, code);
        moveToBoxSet_ = false;  // a pick puts the next team on the clock in the box
        const QString got = DraftedAt(team, label);
        if (got != player + QLatin1Char('|') + nfl)
            faults << QStringLiteral("%1 (%2) was to be drafted by team %3 at %4; drafted: \"%5\"")
                          .arg(player, nfl).arg(team + 1).arg(label, got);
    }
    // A player leaves a roster for the pool: one typed in by hand is listed
    // there again when the league uses his position.
    void BackToPool(const pwtest::ModelPick& p)
    {
        const QString key = pwtest::PlayerKey(p.player, p.nfl, p.code);
        if (!tableKeys_.count(key) && pwtest::PositionInUse(p.code)) model_.extras.insert(key);
    }
    void LeavesPool(const QString& player, const QString& nfl, const QString& code)
    {
        const auto it = model_.extras.find(pwtest::PlayerKey(player, nfl, code));
        if (it != model_.extras.end()) model_.extras.erase(it);
    }
    int FindModelPick(int team, const QString& label, const QString& player, const QString& nfl) const
    {
        for (size_t i = 0; i < model_.picks.size(); ++i) {
            const pwtest::ModelPick& m = model_.picks[i];
            if (m.team == team && m.label == label && m.player == player && m.nfl == nfl) return int(i);
        }
        return -1;
    }
    void TakeBackPicks()
    {
        for (const pwtest::ModelPick& p : model_.picks)
            if (!p.keeper) BackToPool(p);
        model_.TakeBackPicks();
    }
    // The keepers a league of n teams releases, in Keeper List order.
    std::vector<pwtest::ModelPick> Released(int n) const
    {
        std::vector<pwtest::ModelPick> out;
        for (const pwtest::ModelPick& p : model_.picks)
            if (p.keeper && p.team >= n) out.push_back(p);
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.label < b.label; });
        return out;
    }
    bool Shown(const QString& start) const
    {
        for (const QString& text : pw::Msg::Shown())
            if (text.startsWith(start)) return true;
        return false;
    }
    void NoteSize()
    {
        maxTeams_ = std::max(maxTeams_, model_.teams);
        maxRounds_ = std::max(maxRounds_, model_.rounds);
        maxSlots_ = std::max(maxSlots_, model_.teams * model_.rounds);
    }

    // --- one step ---------------------------------------------------------------------------------
    // Runs the step and says what it did; a broken expectation goes into faults.
    QString Do(const Step& step, QStringList& faults)
    {
        Rng r(step.seed);
        const QString shownName = status->lblName->text(), shownNfl = status->lblNFLTeam->text();
        const QString shownCode = pwtest::PosCode(status->lblPos->text());
        const QString shown = shownName + QLatin1Char('|') + shownNfl;
        switch (step.op) {
        case kMovePlayer: {
            if (r.Chance(25)) {
                status->cboMoveTo->setCurrentIndex(r.Below(Teams()));
                moveToBoxSet_ = true;
            }
            const int team = status->cboMoveTo->currentIndex();
            TypeAmount(status->txtAuctionAmtPaid, Amount(r));
            const QString amount = status->txtAuctionAmtPaid->text();
            const bool manual = status->ManFlag;
            QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
            ExpectPick(faults, team, shownName, shownNfl, shownCode, amount, !manual);
            return QStringLiteral("Move Player: %1 to team %2 for \"%3\"").arg(shown).arg(team + 1).arg(amount);
        }
        case kDoubleClick:
        case kPopupDraft: {
            const int tab = VisibleTab(r);
            ShowTab(tab);
            pw::GridModel& g = pool()->Pool(tab);
            if (g.GridRowCount() == 0) return QStringLiteral("(tab %1 is empty)").arg(tab);
            const int row = 1 + r.Below(std::min(g.GridRowCount(), 30));
            const QString player = g.GridGetText(C::kColPlayer, row), nfl = g.GridGetText(C::kColTeam, row);
            const QString code = pwtest::PosCode(g.GridGetText(C::kColPos, row));
            const QString amount = status->txtAuctionAmtPaid->text();
            pw::Grid* grid = pool()->gridPlayers[size_t(tab)];
            if (step.op == kDoubleClick) {
                const int team = TeamOnTheClock();
                ClickCell(grid, C::kColPlayer, row);
                QTest::mouseDClick(grid->ViewForCell(C::kColPlayer, row)->viewport(), Qt::LeftButton, {},
                                   grid->CellRect(C::kColPlayer, row).center());
                pool()->tmrDblClick->Fire();
                ExpectPick(faults, team, player, nfl, code, amount, true);
                return QStringLiteral("double-click on tab %1 row %2: %3|%4").arg(tab).arg(row).arg(player, nfl);
            }
            const int team = r.Below(Teams());
            ClickCell(grid, C::kColPlayer, row, Qt::RightButton);
            frame->mnuMove[size_t(team)]->trigger();
            frame->mnuMoveTo->hide();
            ExpectPick(faults, team, player, nfl, code, amount, true);
            return QStringLiteral("popup on tab %1 row %2 to team %3: %4|%5").arg(tab).arg(row).arg(team + 1).arg(player, nfl);
        }
        case kTypedIn: {
            const QString name = r.Chance(40)   ? QStringLiteral("Dup Guy")
                                 : r.Chance(30) ? QString::fromLatin1(kOddNames[r.Below(3)])
                                                : QStringLiteral("Hand %1").arg(r.Below(1000));
            const int posPick = r.Below(8), teamPick = r.Below(40);
            frmAddPlayer::SetModalDriver([&](frmAddPlayer& d) {
                d.txtPlayerName->setText(name);
                if (d.cboPos->count()) d.cboPos->setCurrentIndex(posPick % d.cboPos->count());
                if (d.cboNFLTeam->count()) d.cboNFLTeam->setCurrentIndex(teamPick % d.cboNFLTeam->count());
                QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
            });
            QTest::mouseClick(status->cmdManAddPlayer, Qt::LeftButton);
            frmAddPlayer::SetModalDriver(nullptr);
            if (!status->ManFlag) faults << QStringLiteral("the typed-in player is not shown");
            const QString player = status->lblName->text(), nfl = status->lblNFLTeam->text();
            const QString code = pwtest::PosCode(status->lblPos->text());
            const bool viaKeepers = r.Chance(50);
            if (r.Chance(25)) {
                status->cboMoveTo->setCurrentIndex(r.Below(Teams()));
                moveToBoxSet_ = true;
            }
            const int team = status->cboMoveTo->currentIndex();
            const QString amount = status->txtAuctionAmtPaid->text();
            QTest::mouseClick(viaKeepers ? keepers()->cmdAddPlayer : status->cmdMovePlayer, Qt::LeftButton);
            ExpectPick(faults, team, player, nfl, code, amount, false);
            return QStringLiteral("typed in %1|%2 (%3), drafted by %4 to team %5")
                .arg(player, nfl, code, viaKeepers ? QStringLiteral("the Keeper List") : QStringLiteral("Move Player"))
                .arg(team + 1);
        }
        case kReturn:
        case kTrade: {
            std::vector<int> withRows;
            for (int t = 0; t < Teams(); ++t)
                if (teams()->Roster(t).GridRowCount() > 0) withRows.push_back(t);
            if (withRows.empty()) return QStringLiteral("(no roster to return or trade from)");
            const int team = withRows[size_t(r.Below(int(withRows.size())))];
            const pw::GridModel& roster = teams()->Roster(team);
            const int row = 1 + r.Below(roster.GridRowCount());
            const QString who = roster.GridGetText(T::kColPlayer, row), nfl = roster.GridGetText(T::kColTeam, row);
            const int at = FindModelPick(team, roster.GridGetText(T::kColPick, row), who, nfl);
            int item = 33;
            if (step.op == kTrade) {
                if (Teams() < 2) return QStringLiteral("(one team only)");
                item = (team + 1 + r.Below(Teams() - 1)) % Teams();
            }
            teams()->ShowTeam(team);
            QApplication::processEvents();
            ClickCell(teams()->RosterView(), T::kColPlayer, row, Qt::RightButton);
            frame->mnuMove[size_t(item)]->trigger();
            frame->mnuMoveTo->hide();
            if (at < 0) {
                faults << QStringLiteral("%1 stands on team %2's roster, but nobody picked him there").arg(who).arg(team + 1);
            } else if (model_.picks[size_t(at)].keeper) {
                const char* start = step.op == kReturn ? "Cannot Return a Keeper" : "Cannot Trade a Keeper";
                if (!Shown(QLatin1String(start))) faults << QStringLiteral("no message \"%1\"").arg(QLatin1String(start));
            } else if (step.op == kReturn) {
                BackToPool(model_.picks[size_t(at)]);
                model_.picks.erase(model_.picks.begin() + at);
                moveToBoxSet_ = false;
            } else {
                model_.picks[size_t(at)].team = item;
                moveToBoxSet_ = false;
            }
            return step.op == kReturn
                       ? QStringLiteral("return %1 (team %2 row %3)").arg(who).arg(team + 1).arg(row)
                       : QStringLiteral("trade %1 from team %2 to team %3").arg(who).arg(team + 1).arg(item + 1);
        }
        case kUndo: {
            // The last pick that is not a keeper (the Draft Summary in pick order).
            int last = -1;
            for (size_t i = 0; i < model_.picks.size(); ++i)
                if (!model_.picks[i].keeper && (last < 0 || model_.picks[i].label > model_.picks[size_t(last)].label))
                    last = int(i);
            QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
            if (last < 0) return QStringLiteral("Undo Last Move (nothing to undo)");
            const pwtest::ModelPick p = model_.picks[size_t(last)];
            BackToPool(p);
            model_.picks.erase(model_.picks.begin() + last);
            moveToBoxSet_ = false;
            return QStringLiteral("Undo Last Move: %1 at %2").arg(p.player, p.label);
        }
        case kClearTeams:
        case kStartDraft: {
            const bool yes = r.Chance(75);
            pw::Msg::SetNextAnswers({yes});
            (step.op == kClearTeams ? frame->mnuClearTeams : frame->mnuStartDraft)->trigger();
            if (yes) TakeBackPicks();
            if (yes) moveToBoxSet_ = false;
            return QStringLiteral("%1, answered %2")
                .arg(step.op == kClearTeams ? QStringLiteral("Clear Teams") : QStringLiteral("Start Draft"),
                     yes ? QStringLiteral("Yes") : QStringLiteral("No"));
        }
        case kKeeperAdd: {
            const int tab = VisibleTab(r);
            ShowTab(tab);
            pw::GridModel& g = pool()->Pool(tab);
            if (g.GridRowCount() > 0 && r.Chance(80)) {
                const int row = 1 + r.Below(std::min(g.GridRowCount(), 40));
                ClickCell(pool()->gridPlayers[size_t(tab)], C::kColPlayer, row);
            }
            const QString player = keepers()->lblName->text(), nfl = keepers()->lblNFLTeam->text();
            const QString code = pwtest::PosCode(keepers()->lblPos->text());
            const bool manual = keepers()->ManFlag;
            const int team = r.Chance(5) ? -1 : r.Below(Teams());
            // Mostly a slot of the league, at times one just outside it or a
            // text that is no number.
            auto slotText = [&](int last) {
                if (r.Chance(8)) {
                    static const char* const odd[] = {"-1", "abc", "2.5", "", "99999"};
                    return QString::fromLatin1(odd[r.Below(5)]);
                }
                return pw::FormatInt(r.Below(last + 2));
            };
            const QString roundText = slotText(model_.rounds), pickText = slotText(Teams());
            keepers()->cboMoveTo->setCurrentIndex(team);
            Type(keepers()->txtRound, roundText);
            Type(keepers()->txtPick, pickText);
            TypeAmount(keepers()->txtAuctionAmtPaid, Amount(r));
            const QString amount = keepers()->txtAuctionAmtPaid->text();
            const QString draftAmount = status->txtAuctionAmtPaid->text();
            const int draftTeam = status->cboMoveTo->currentIndex();
            QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
            if (manual) {
                // A player typed in by hand is drafted as from Draft Status.
                ExpectPick(faults, draftTeam, player, nfl, code, draftAmount, false);
                return QStringLiteral("Keeper List Add Player with %1 typed in: drafted to team %2").arg(player).arg(draftTeam + 1);
            }
            const int round = pw::ClampInt16(pw::RoundHalfEven(pw::LeadingNumber(roundText)));
            const int pick = pw::ClampInt16(pw::RoundHalfEven(pw::LeadingNumber(pickText)));
            const QString label = mdlGlobals::FormatPickLabel(round, pick);
            const QString what = QStringLiteral("keep %1 for team %2 at \"%3\"/\"%4\" for \"%5\"")
                                     .arg(player).arg(team + 1).arg(roundText, pickText, amount);
            if (team < 0 || player.isEmpty()) {
                if (Shown(QStringLiteral("Cannot Keep"))) faults << QStringLiteral("a message for a keeper of no team");
                return what + QStringLiteral(" (nobody)");
            }
            const bool inLeague = round >= 1 && round <= model_.rounds && pick >= 1 && pick <= Teams();
            if (!inLeague || model_.Taken(label)) {
                if (!Shown(QStringLiteral("Cannot Keep a Player at Pick %1").arg(label)))
                    faults << QStringLiteral("no message refusing a keeper at %1").arg(label);
                return what + (inLeague ? QStringLiteral(" (taken)") : QStringLiteral(" (outside the league)"));
            }
            model_.picks.push_back({team, label, player, nfl, code, pw::LeadingNumber(amount), true});
            LeavesPool(player, nfl, code);
            moveToBoxSet_ = false;
            return what;
        }
        case kKeeperRemove: {
            pw::GridModel& k = keepers()->Keepers();
            if (k.GridRowCount() == 0) return QStringLiteral("(no keeper to remove)");
            const int row = 1 + r.Below(k.GridRowCount());
            const QString who = k.GridGetText(frmKeeperList::kColPlayer, row);
            const int at = FindModelPick(int(k.GridGetNumber(frmKeeperList::kColTeamIndex, row)),
                                         k.GridGetText(frmKeeperList::kColPick, row), who,
                                         k.GridGetText(frmKeeperList::kColTeam, row));
            ClickCell(keepers()->gridKeeperList, frmKeeperList::kColPlayer, row);
            QTest::mouseClick(keepers()->cmdRemovePlayer, Qt::LeftButton);
            if (at >= 0 && model_.picks[size_t(at)].keeper) {
                BackToPool(model_.picks[size_t(at)]);
                model_.picks.erase(model_.picks.begin() + at);
                moveToBoxSet_ = false;
            }
            return QStringLiteral("remove keeper %1 (row %2)").arg(who).arg(row);
        }
        case kSetupTeams: {
            // Mostly a small league, at times up to 32 teams.
            const int n = r.Chance(70) ? 2 + r.Below(8) : r.Chance(40) ? 32 : 1 + r.Below(32);
            const bool yes = r.Chance(75);
            const bool change = n != Teams();
            const std::vector<pwtest::ModelPick> released = change ? Released(n) : std::vector<pwtest::ModelPick>{};
            const bool asks = change && (model_.Drafted() > 0 || !released.empty());
            SetupOk({{frmSetup::kPageGeneral, 3, 4, pw::FormatInt(n)}}, asks ? QList<bool>{yes} : QList<bool>{});
            if (asks) {
                // The question names every keeper it releases (a long list
                // its first twelve).
                const QString question = pw::Msg::Shown().isEmpty() ? QString() : pw::Msg::Shown().constFirst();
                for (size_t i = 0; i < released.size() && i < 12; ++i)
                    if (!question.contains(released[i].label + QLatin1Char(' ') + released[i].player))
                        faults << QStringLiteral("the question does not name %1 at %2: \"%3\"")
                                      .arg(released[i].player, released[i].label, question);
            }
            if (change && (!asks || yes)) {
                model_.TakeBackPicks();  // the refill lists everybody back
                std::erase_if(model_.picks, [n](const pwtest::ModelPick& p) { return p.keeper && p.team >= n; });
                for (int t = Teams(); t < n; ++t) model_.caps[size_t(t)] = defCap_;
                model_.teams = n;
                model_.Snake();
                moveToBoxSet_ = false;
            }
            NoteSize();
            return QStringLiteral("Setup: %1 teams%2%3")
                .arg(n)
                .arg(asks ? (yes ? ", Yes" : ", No") : "")
                .arg(released.empty() ? QString() : QStringLiteral(" (%1 keepers released)").arg(released.size()));
        }
        case kSetupTightEnds: {
            const QString starters = mdlGlobals::Setup.CombineTEWR ? QStringLiteral("1") : QStringLiteral("0");
            SetupOk({{frmSetup::kPageGeneral, 3, 8, starters}}, {});
            return QStringLiteral("Setup: %1 TE starters").arg(starters);
        }
        case kSetupRounds: {
            const int n = r.Chance(70) ? 2 + r.Below(6) : r.Chance(40) ? 40 : 1 + r.Below(40);
            SetupOk({{frmSetup::kPageGeneral, 3, 3, pw::FormatInt(n)}}, {});
            if (n != model_.rounds) {
                model_.rounds = n;
                model_.Snake();
                moveToBoxSet_ = false;
            }
            NoteSize();
            return QStringLiteral("Setup: %1 rounds").arg(n);
        }
        case kSetupDefenders: {
            // Individual defensive players in use or not: DL starters 1 or 0.
            const QString starters = mdlGlobals::Setup.ShowIDP ? QStringLiteral("0") : QStringLiteral("1");
            const bool yes = r.Chance(75);
            const bool asks = model_.Drafted() > 0;
            SetupOk({{frmSetup::kPageGeneral, 3, 14, starters}}, asks ? QList<bool>{yes} : QList<bool>{});
            if (!asks || yes) {
                model_.TakeBackPicks();  // the refill lists everybody back
                moveToBoxSet_ = false;
            }
            return QStringLiteral("Setup: %1 DL starters%2").arg(starters).arg(asks ? (yes ? ", Yes" : ", No") : "");
        }
        case kSetupTeamName: {
            const int team = r.Below(Teams());
            const QString name = r.Chance(50) ? QString::fromLatin1(kOddNames[r.Below(3)])
                                              : QStringLiteral("Team %1").arg(team + 1);
            SetupOk({{frmSetup::kPageTeamNames, 3, team + 3, name}}, {});
            model_.names[size_t(team)] = name;
            return QStringLiteral("Setup: team %1 named \"%2\"").arg(team + 1).arg(name);
        }
        case kSetupBudget: {
            // A team's budget on the Team Names page (shown with auction
            // support), or the default budget of teams that join later.
            const double cap = 0.5 + r.Below(600) / 2.0;
            if (auction_ && r.Chance(70)) {
                const int team = r.Below(Teams());
                SetupOk({{frmSetup::kPageTeamNames, 5, team + 3, pw::FormatDouble(cap)}}, {});
                model_.caps[size_t(team)] = cap;
                return QStringLiteral("Setup: team %1's budget %2").arg(team + 1).arg(cap);
            }
            SetupOk({{frmSetup::kPageGeneral, 3, 18, pw::FormatDouble(cap)}}, {});
            defCap_ = cap;
            return QStringLiteral("Setup: Default Team Cap %1").arg(cap);
        }
        case kSetupGroupByPos: {
            const QString on = mdlGlobals::Setup.GroupByPos ? QStringLiteral("0") : QStringLiteral("1");
            SetupOk({{frmSetup::kPageGeneral, 9, 9, on}}, {});
            return QStringLiteral("Setup: rosters grouped by position %1").arg(on);
        }
        case kSetupAuction: {
            const QString on = auction_ ? QStringLiteral("0") : QStringLiteral("1");
            SetupOk({{frmSetup::kPageGeneral, 3, 17, on}}, {});
            auction_ = !auction_;
            return QStringLiteral("Setup: auction support %1").arg(on);
        }
        case kSetupPickOrder: {
            // One to three slots given to other teams.
            std::vector<Cell> cells;
            QStringList what;
            for (int i = 1 + r.Below(3); i > 0; --i) {
                const int round = r.Below(model_.rounds), pick = r.Below(Teams()), team = 1 + r.Below(Teams());
                cells.push_back({frmSetup::kPagePickOrder, 4, round * Teams() + pick + 3, pw::FormatInt(team)});
                model_.order[size_t(round)][size_t(pick)] = team;
                what << QStringLiteral("%1 to team %2").arg(mdlGlobals::FormatPickLabel(round + 1, pick + 1)).arg(team);
            }
            SetupOk(cells, {});
            moveToBoxSet_ = false;
            return QStringLiteral("Setup: pick order %1").arg(what.join(QStringLiteral(", ")));
        }
        case kRevalue:
            if (r.Chance(50)) {
                SetupOk({}, {});
                return QStringLiteral("Setup closed with OK, nothing changed");
            }
            SetupCancelled();
            model_.extras.clear();
            poolFromTable_ = true;
            moveToBoxSet_ = false;
            return QStringLiteral("Setup closed with Cancel");
        case kSaveReopen: {
            // The pool is rebuilt from the player table, as after a setup:
            // players typed in by hand and taken back are no longer in it.
            // A pool imported from a VBD file is not kept either.
            const bool withPool = poolFromTable_;
            const QStringList before = pwtest::DraftSnapshot(model_.extras, withPool);
            model_.extras.clear();
            poolFromTable_ = true;
            pw::FileDialogs::SetNextFileName(LeaguePath());
            frame->mnuSaveDraft->trigger();
            // Whether File > Open asks before the draft room is reset is the
            // file commands' own matter: a question is answered Yes, and none
            // is taken as well.
            pw::Msg::SetNextAnswers({true});
            pw::FileDialogs::SetNextFileName(LeaguePath());
            frame->mnuFileOpen[0]->trigger();
            frame->tmrReadExcel.Fire();
            pw::Msg::SetNextAnswers({});
            for (const QString& text : pw::Msg::Shown())
                if (text.startsWith(QLatin1String("Error"))) faults << QStringLiteral("message \"%1\"").arg(text);
            pw::Msg::ClearShown();
            if (frame->CurrentFile != LeaguePath()) faults << QStringLiteral("the league was not opened again");
            faults += pwtest::SnapshotFaults(before, pwtest::DraftSnapshot({}, withPool));
            moveToBoxSet_ = false;
            return QStringLiteral("League saved and opened again");
        }
        case kSpoiledOpen: {
            // The league saved, its file spoiled as a hand edit or a damaged
            // disk spoils one, and opened: refused with a message naming what
            // is wrong and nothing changed, or mended (one message) or taken
            // as it is, and then the draft is the one saved, each pick and
            // keeper of which can be taken back.
            pw::FileDialogs::SetNextFileName(LeaguePath());
            frame->mnuSaveDraft->trigger();
            QFile saved(LeaguePath());
            if (!saved.open(QIODevice::ReadOnly)) {
                faults << QStringLiteral("the league was not saved");
                return QStringLiteral("league saved (not written)");
            }
            const Spoiled spoiled = SpoilLeague(r, saved.readAll(), Teams());
            saved.close();
            const QString path = pw::ProgramFile(QStringLiteral("spoiled.pwf"));
            {
                QFile f(path);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(spoiled.bytes) != spoiled.bytes.size())
                    faults << QStringLiteral("the spoiled file was not written");
            }
            const QString what = QStringLiteral("league saved, %1, opened").arg(spoiled.what);
            const QString fileBefore = frame->CurrentFile, titleBefore = frame->windowTitle();
            if (spoiled.outcome == kRefused) {
                const QStringList before = pwtest::DraftSnapshot();
                const QStringList shown = OpenFile(path, 0);
                if (shown.size() != 1 || !shown[0].startsWith(spoiled.message))
                    faults << QStringLiteral("a file %1 was not refused with \"%2...\": shown [%3]")
                                  .arg(spoiled.what, spoiled.message, shown.join(QStringLiteral(" / ")).left(400));
                if (frame->CurrentFile != fileBefore || frame->windowTitle() != titleBefore)
                    faults << QStringLiteral("a file refused is now the league's (%1)").arg(frame->windowTitle());
                faults += pwtest::SnapshotFaults(before, pwtest::DraftSnapshot());
                return what + QStringLiteral(": refused");
            }
            const bool withPool = poolFromTable_;
            const QStringList before = pwtest::DraftSnapshot(model_.extras, withPool);
            const QStringList shown = OpenFile(path, 0);
            const QStringList want = spoiled.outcome == kRepaired ? QStringList{spoiled.message} : QStringList{};
            if (shown != want)
                faults << QStringLiteral("a file %1 showed [%2], not [%3]")
                              .arg(spoiled.what, shown.join(QStringLiteral(" / ")).left(400), want.join(QString()));
            if (frame->CurrentFile != path) faults << QStringLiteral("the file was not opened");
            // The read refills the pool from the player table.
            model_.extras.clear();
            poolFromTable_ = true;
            moveToBoxSet_ = false;
            if (spoiled.team >= 0) model_.names[size_t(spoiled.team)] = spoiled.name;
            if (spoiled.sameRows) faults += pwtest::SnapshotFaults(before, pwtest::DraftSnapshot({}, withPool));
            if (!faults.isEmpty()) return what;
            if (r.Chance(40)) {
                const bool clearTeams = r.Chance(50);
                TakeEverythingBack(faults, clearTeams);
                return what + (clearTeams ? QStringLiteral(", Clear Teams and every keeper removed")
                                          : QStringLiteral(", every pick undone and every keeper removed"));
            }
            return what + (spoiled.outcome == kRepaired ? QStringLiteral(": mended") : QStringLiteral(": taken"));
        }
        case kImport: {
            // File > Open of an online VBD text file: the draft room is
            // reset (keepers, picks, rosters, Team Stats, round 1 pick 1) and
            // the pool holds the file's players until the next revaluation.
            std::vector<QString> players;
            const QByteArray text = VbdText(r, players);
            const QString path = pw::ProgramFile(QStringLiteral("walk.txt"));
            {
                QFile f(path);
                if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
                    faults << QStringLiteral("the VBD file was not written");
            }
            const bool viaLeagueItem = r.Chance(20);  // a .txt chosen through File > Open > League
            const QStringList shown = OpenFile(path, viaLeagueItem ? 0 : 2);
            if (!shown.isEmpty()) faults << QStringLiteral("the import showed [%1]").arg(shown.join(QStringLiteral(" / ")));
            if (frame->CurrentFile != path) faults << QStringLiteral("the VBD file was not opened");
            model_.picks.clear();
            model_.extras = std::multiset<QString>(players.begin(), players.end());
            poolFromTable_ = false;
            moveToBoxSet_ = false;
            return QStringLiteral("imported %1 players from a VBD text file%2")
                .arg(players.size())
                .arg(viaLeagueItem ? QStringLiteral(" (through File > Open > League)") : QString());
        }
        case kKeys: {
            pw::Grid* grid = pool()->gridPlayers[size_t(pool()->tabPlayers->TabActive())];
            static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
                {Qt::Key_Down, Qt::NoModifier},      {Qt::Key_Up, Qt::NoModifier},
                {Qt::Key_PageDown, Qt::NoModifier},  {Qt::Key_End, Qt::ControlModifier},
                {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down, Qt::NoModifier}};
            QStringList names;
            for (int i = 1 + r.Below(3); i > 0; --i) {
                const auto& [key, mods] = keys[r.Below(6)];
                QTest::keyClick(grid, key, mods);
                names << QKeySequence(int(key) | int(mods)).toString();
            }
            QApplication::processEvents();
            return QStringLiteral("keys %1 on the pool").arg(names.join(QLatin1Char(' ')));
        }
        case kRightClickEscape: {
            const int tab = pool()->tabPlayers->TabActive();
            pw::GridModel& g = pool()->Pool(tab);
            if (g.GridRowCount() == 0) return QStringLiteral("(nothing to right-click)");
            const int row = 1 + r.Below(std::min(g.GridRowCount(), 30));
            ClickCell(pool()->gridPlayers[size_t(tab)], C::kColPlayer, row, Qt::RightButton);
            QTest::keyClick(frame->mnuMoveTo, Qt::Key_Escape);
            frame->mnuMoveTo->hide();
            return QStringLiteral("right click on row %1 of tab %2, then Escape").arg(row).arg(tab);
        }
        case kTabSwitch:
        default: {
            const int tab = VisibleTab(r);
            ShowTab(tab);
            return QStringLiteral("pool tab %1").arg(tab);
        }
        }
    }

    // Runs the steps from a fresh start; the index of the first step after
    // which the draft room is out of step (its faults in *failure), or -1.
    int Run(const std::vector<Step>& steps, uint32_t leagueSeed, QString* failure, QStringList* log)
    {
        Restart(leagueSeed);
        if (HasFatalFailure()) return 0;
        moveToBoxSet_ = false;
        NoteSize();
        QStringList faults = pwtest::DraftRoomFaults(poolFromTable_) + pwtest::ModelFaults(model_);
        if (!faults.isEmpty()) {
            if (failure) *failure = QStringLiteral("at the start: ") + faults.join(QStringLiteral("; "));
            return 0;
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            pw::Msg::ClearShown();
            faults.clear();
            const QString what = Do(steps[i], faults);
            if (log) *log << QStringLiteral("%1. %2").arg(i + 1).arg(what);
            for (const QString& text : pw::Msg::Shown())
                if (!ExpectedMessage(text)) faults << QStringLiteral("message \"%1\"").arg(text);
            if (pw::Msg::Unanswered() > 0) faults << QStringLiteral("a question nobody expected");
            if (pw::Msg::PendingAnswers() > 0) faults << QStringLiteral("a question that was not asked");
            pw::Msg::SetNextAnswers({});
            faults += pwtest::DraftRoomFaults(poolFromTable_);
            faults += pwtest::ModelFaults(model_, !moveToBoxSet_);
            if (!faults.isEmpty()) {
                if (failure) *failure = faults.join(QStringLiteral("\n    "));
                return int(i);
            }
        }
        return -1;
    }

    // A shorter list of steps that still breaks: first the shortest tail of
    // the failing run, then whole chunks left out while it still breaks.
    std::vector<Step> Shrink(std::vector<Step> failing, uint32_t leagueSeed, int seconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // Any fault counts as a break, not just the one first seen. The candidate is cut after the
        // step that broke, so a success can shorten the list by more than was left out.
        auto breaks = [&](std::vector<Step>& candidate) {
            const int at = Run(candidate, leagueSeed, nullptr, nullptr);
            if (at < 0) return false;
            candidate.resize(size_t(at) + 1);
            return true;
        };
        // Tails of 1, 2, 4, 8 and so on are tried, each on a fresh league and thus in another
        // state than in the full run. If none breaks, the whole list goes on to the next stage.
        // The time limit is looked at between runs, so a run under way is finished.
        for (size_t tail = 1; tail < failing.size() && std::chrono::steady_clock::now() < until; tail *= 2) {
            std::vector<Step> candidate(failing.end() - long(tail), failing.end());
            if (breaks(candidate)) {
                failing = candidate;
                break;
            }
        }
        // Starts with half of the list and halves the chunk after a pass that removed nothing; the
        // search ends when single steps cannot be left out either. For 8 steps the chunks are 4, 2
        // and 1, if nothing can be removed.
        for (size_t chunk = std::max<size_t>(1, failing.size() / 2); chunk >= 1;) {
            bool removed = false;
            for (size_t at = 0; at < failing.size() && failing.size() > 1;) {
                if (std::chrono::steady_clock::now() >= until) return failing;
                std::vector<Step> candidate(failing.begin(), failing.begin() + long(at));
                // The minimum keeps the last chunk inside the list: with 10 steps, a chunk of 4 at
                // 8 leaves out only the last two.
                candidate.insert(candidate.end(), failing.begin() + long(std::min(failing.size(), at + chunk)),
                                 failing.end());
                if (!candidate.empty() && breaks(candidate)) {
                    // The position stays as it is, since the steps after the removed chunk have
                    // moved up into its place.
                    failing = candidate;
                    removed = true;
                } else {
                    at += chunk;
                }
            }
            if (!removed) {
                if (chunk == 1) break;
                chunk /= 2;
            }
        }
        return failing;
    }

    std::map<const char*, QByteArray> files_;
    std::set<QString> tableKeys_;  // the players of the player table, "Player|Team|code"
    pwtest::DraftModel model_;
    double defCap_ = 0;            // the budget of a team that joins the league
    bool auction_ = true;
    bool poolFromTable_ = true;    // false from a VBD import until the next revaluation
    bool moveToBoxSet_ = false;    // the Move To box was set by hand, and nobody drafted since
    int maxTeams_ = 0, maxRounds_ = 0, maxSlots_ = 0;
};

TEST_F(InvariantWalk, EveryStepLeavesTheDraftRoomInStep)
{
    const uint32_t seed = uint32_t(EnvNumber("PW_WALK_SEED", 20240917));
    const int count = int(EnvNumber("PW_WALK_STEPS", kDefaultSteps));
    const int shrinkSeconds = int(EnvNumber("PW_WALK_SHRINK_SECONDS", 300));
    MakeFiles();
    ASSERT_FALSE(HasFatalFailure());

    Rng rng(seed);
    const uint32_t leagueSeed = rng.Next();
    int total = 0;
    for (int w : kWeights) total += w;
    std::vector<Step> steps;
    steps.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        int pick = rng.Below(total), op = 0;
        while (pick >= kWeights[op]) pick -= kWeights[op++];
        steps.push_back({op, rng.Next()});
    }

    QString failure;
    const int broke = Run(steps, leagueSeed, &failure, nullptr);
    std::printf("[ walk     ] seed %u: %d steps, %s; leagues up to %d teams, %d rounds, %d slots\n", seed, count,
                broke < 0 ? "no break" : qPrintable(QStringLiteral("broke at step %1").arg(broke + 1)), maxTeams_,
                maxRounds_, maxSlots_);
    std::fflush(stdout);
    RecordProperty("seed", int(seed));
    RecordProperty("steps_without_a_break", broke < 0 ? count : broke);
    if (broke < 0) return;

    std::vector<Step> failing(steps.begin(), steps.begin() + broke + 1);
    failing = Shrink(failing, leagueSeed, shrinkSeconds);
    QStringList log;
    QString shortFailure;
    const int at = Run(failing, leagueSeed, &shortFailure, &log);
    ADD_FAILURE() << "seed " << seed << ": broke at step " << broke + 1 << " of " << count << ":\n    "
                  << failure.toStdString() << "\nshortest failing list found (" << log.size() << " steps"
                  << (at < 0 ? ", which no longer breaks" : "") << "):\n  " << log.join(QStringLiteral("\n  ")).toStdString()
                  << "\n  -> " << shortFailure.toStdString() << "\nreplay: PW_WALK_SEED=" << seed
                  << " PW_WALK_STEPS=" << broke + 1 << " build/bin/test_ui --gtest_filter='InvariantWalk.*'";
}

}  // namespace
