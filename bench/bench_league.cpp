// The league file at the largest league: File > Save > League and File >
// Open > League (its read step, fired by hand: the one-shot timer's wait is
// not counted) at a full draft of 32 teams and 40 rounds on 1500 players,
// and at a full draft of the real 2025 season (32 teams, as many rounds as
// its players fill). Counters, in milliseconds: the median save, the median
// open (the reset, the read, the sorts, the revaluation and the pool
// refill), the event-loop turn that repaints after it, and save + open.
//
// bench_league --pw-dump=FOLDER writes what the draft room holds over whole
// drafts instead, for comparing two builds file by file: the revaluation's
// records and index orders at 12 and 32 teams, every grid's texts after
// each round of a draft, the league file and "Players.dat" at its end, and
// every grid again after that league file was opened.
#include <chrono>
#include <memory>
#include <random>
#include <vector>
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

#include "BenchSupport.h"
#include "Fixtures.h"
#include "base/Platform.h"
#include "core/Calc.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "draft/MDIMain.h"
#include "draft/frmDraftSummary.h"
#include "draft/frmMain.h"
#include "draft/frmPlayers.h"
#include "teams/frmKeeperList.h"
#include "teams/frmStats.h"
#include "teams/frmTeams.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

namespace {

using pwbench::Table;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The league to draft in for a table. The real season is loaded first because its rounds follow
// from its player count: 600 players would give 600 / 32 = 18 rounds, and 40 is the most. When the
// table can't be loaded the result is an empty setup, which callers recognise by NumTeams == 0.
SetupData LeagueFor(Table table, QString* why)
{
    if (table == Table::Synthetic1500) return pwbench::League(32, 40);
    if (!pwbench::LoadTable(table, why)) return {};
    return pwbench::League(32, std::min(40, mdlPlayers::PlayerCount / 32));
}

// A room with every pick of the draft made.
std::unique_ptr<pwbench::Room> FullDraft(Table table, QString* why)
{
    const SetupData league = LeagueFor(table, why);
    if (league.NumTeams == 0) return nullptr;
    std::unique_ptr<pwbench::Room> room = pwbench::StartRoom(league, table, why);
    if (!room) return nullptr;
    // Each call makes one pick and returns false once there is none left to make, so the loop
    // needs no body.
    while (pwbench::DraftRecommended()) {
    }
    pwbench::Settle();
    return room;
}

void Save(MDIMain& frame, const QString& path)
{
    // The name must be waiting before the action runs, since the file dialog takes it instead of
    // asking.
    pw::FileDialogs::SetNextFileName(path);
    frame.mnuSaveDraft->trigger();
}

void Open(MDIMain& frame, const QString& path)
{
    // From the second file on the frame asks whether to read a new one.
    pw::Msg::SetNextAnswers({true});
    pw::FileDialogs::SetNextFileName(path);
    frame.mnuFileOpen[0]->trigger();
    // The menu action leaves the read to the timer; firing it here runs the read before Open
    // returns, so the caller's clock covers the whole read.
    frame.tmrReadExcel.Fire();
}

void SaveAndOpen(benchmark::State& state, Table table)
{
    QString why;
    std::unique_ptr<pwbench::Room> room = FullDraft(table, &why);
    if (!room) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    // Each turn overwrites this file and reads back what it has just saved, so every turn starts
    // from the full draft again.
    const QString path = QDir(room->folder.path()).filePath(QStringLiteral("league.pwf"));
    std::vector<double> saves, opens, paints, totals;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        Save(*room->frame, path);
        const Clock::time_point t1 = Clock::now();
        Open(*room->frame, path);
        const Clock::time_point t2 = Clock::now();
        QApplication::processEvents();
        const Clock::time_point t3 = Clock::now();
        // Stored only after the last clock reading, so growing the vectors falls into none of the
        // measured spans.
        saves.push_back(Ms(t0, t1));
        opens.push_back(Ms(t1, t2));
        paints.push_back(Ms(t2, t3));
        // Save and open of the same turn, without the repaint. The median of these sums need not
        // be the sum of the two medians: saves of 1, 2, 9 with opens of 9, 2, 1 have medians 2 and
        // 2, but totals 10, 4, 10 with median 10.
        totals.push_back(Ms(t0, t2));
    }
    state.counters["save_ms"] = pwbench::SpreadOf(saves).median;
    state.counters["open_ms"] = pwbench::SpreadOf(opens).median;
    state.counters["repaint_ms"] = pwbench::SpreadOf(paints).median;
    state.counters["save_open_ms"] = pwbench::SpreadOf(totals).median;
    state.counters["summary_rows"] = frmDraftSummary::instance()->Summary().GridRowCount();
}

BENCHMARK_CAPTURE(SaveAndOpen, synthetic1500_32x40, Table::Synthetic1500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveAndOpen, real2025_32teams, Table::RealSeason)->Unit(benchmark::kMillisecond);

// --- the comparison dump --------------------------------------------------------------

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A heading line, then one line per grid row with the cells joined by a bar. Row 0 and column 0
// are included, so a grid of 2 rows gives 3 lines after the heading.
QByteArray GridText(const QString& name, const pw::GridModel& g)
{
    QByteArray out = "== " + name.toUtf8() + " rows " + QByteArray::number(g.GridRowCount()) + " active " +
                     QByteArray::number(g.GridActiveRow()) + "\n";
    for (int r = 0; r <= g.GridRowCount(); ++r) {
        QStringList row;
        for (int c = 0; c <= g.GridColumnCount(); ++c) row << g.GridGetText(c, r);
        out += row.join(QLatin1Char('|')).toUtf8() + "\n";
    }
    return out;
}

// Every grid of the draft room and the Draft Status display.
QByteArray RoomText()
{
    QByteArray out;
    frmMain::Form* status = frmMain::instance();
    out += "status " + status->lblRound->text().toUtf8() + "/" + status->lblPick->text().toUtf8() + " " +
           status->lblTeam->text().toUtf8() + " | " + status->lblPos->text().toUtf8() + " " +
           status->lblName->text().toUtf8() + " " + status->lblNFLTeam->text().toUtf8() + "\n";
    frmPlayers* pool = frmPlayers::instance();
    // A pool without a grid is skipped but keeps its number, so the labels of the others don't
    // shift.
    for (int i = 0; i < frmPlayers::kGridCount; ++i)
        if (pool->gridPlayers[size_t(i)]) out += GridText(QStringLiteral("pool %1").arg(i), pool->Pool(i));
    frmTeams* teams = frmTeams::instance();
    for (int t = 0; t < teams->GridTeamsCount(); ++t)
        if (teams->gridTeams(t)) out += GridText(QStringLiteral("roster %1").arg(t), teams->Roster(t));
    out += "team shown " + QByteArray::number(teams->TabTeams->TabActive()) + "\n";
    out += GridText(QStringLiteral("stats"), frmStats::instance()->Stats());
    out += GridText(QStringLiteral("summary"), frmDraftSummary::instance()->Summary());
    out += GridText(QStringLiteral("keepers"), frmKeeperList::instance()->Keepers());
    return out;
}

QByteArray IndexText()
{
    using namespace mdlPlayers;
    QByteArray out;
    // One line per order, limited to the first PlayerCount entries. Two builds that break ties
    // differently show it here even when every value agrees.
    for (const PlayerIndex* order : {&NameOrder, &PointsOrder, &OverallOrder}) {
        for (int i = 0; i < PlayerCount; ++i) out += QByteArray::number((*order)[size_t(i)]) + ' ';
        out += '\n';
    }
    return out;
}

// A table with many equal values: random projections rounded to coarse
// steps, a tenth of the players without any.
void TiedTable()
{
    using namespace mdlPlayers;
    // The engine's sequence is laid down by the C++ standard and only the remainder is taken from
    // it, so every build fills the same table.
    std::mt19937 rng(11);
    const char* pos[] = {"QB", "RB", "WR", "TE", "PK", "DEF", "DB", "LB", "DL"};
    Players.fill(PlayerData{});
    for (int n = 0; n < 1500; ++n) {
        PlayerData& p = Players[size_t(n)];
        p.Id = int16_t(n + 1);
        SetField(p.Pos, QString::fromLatin1(pos[n % 9]));
        SetField(p.Last, QStringLiteral("L%1").arg(int(rng() % 400)));
        SetField(p.First, QStringLiteral("F%1").arg(int(rng() % 40)));
        SetField(p.Team, QStringLiteral("T%1").arg(int(rng() % 32)));
        // Such a player has a name, a position and a team but no statistics. As 9 and 10 share no
        // factor, the 150 of them spread over all nine positions.
        if (n % 10 == 0) continue;
        // Twenty possible values, 0 to 4750 in steps of 250, for 1350 players: equal projections
        // are certain.
        p.PassYards = float(250 * (rng() % 20));
        p.PassTD = float(rng() % 30);
        p.RushYards = float(100 * (rng() % 15));
        p.RushTD = float(rng() % 10);
        p.RecAtt = float(10 * (rng() % 10));
        p.RecYards = float(100 * (rng() % 15));
        p.RecTD = float(rng() % 10);
        for (int k = 0; k < 6; ++k) p.PassTDDist[k] = p.RushTDDist[k] = p.RecTDDist[k] = 1.0f / 6;
        p.FieldGoalsMade = float(rng() % 40);
        p.ExtraPointsMade = float(rng() % 50);
        for (int k = 0; k < 4; ++k) p.FGMadeDist[k] = 0.25f;
        p.DefSacks = float(rng() % 50);
        p.DefInt = float(rng() % 20);
        p.DefPtsAllowed = float(250 + 50 * (rng() % 4));
        p.DefYdsAllowed = float(4000 + 500 * (rng() % 4));
        p.IDPTackles = float(10 * (rng() % 12));
    }
    PlayerCount = 1500;
    SortPlayerIndex(Players, NameOrder, kKeyName, PlayerCount - 1, false);
}

bool DumpRevaluations(const QString& dir)
{
    struct Case {
        const char* name;
        std::function<bool()> load;
    };
    const Case cases[] = {
        {"tied", [] { TiedTable(); return true; }},
        {"valued1500", [] { return pwbench::LoadTable(Table::Synthetic1500, nullptr); }},
        {"real2025", [] { return pwbench::LoadTable(Table::RealSeason, nullptr); }},
    };
    for (const Case& c : cases) {
        for (int teams : {12, 32}) {
            mdlGlobals::Setup = pwbench::League(teams, 16);
            // Covers both settings without further runs: off at 12 teams, on at 32.
            mdlGlobals::Setup.CombineTEWR = teams == 32;
            mdlInput::Scoring = mdlInput::DefaultScoring();
            for (int k = 0; k < 1500; ++k) mdlPlayers::AuctionCurve[size_t(k)] = int16_t(k < 200 ? 4000 / (k + 10) : 1);
            // Loaded anew for each team count, so that no revaluation starts from the results of
            // another. A table that can't be loaded is passed over without failing the dump.
            if (!c.load()) continue;
            mdlCalc::Revalue();
            const QString base = QStringLiteral("%1/revalue-%2-%3").arg(dir, QLatin1String(c.name)).arg(teams);
            const auto bytes = mdlPlayers::PlayerTableFileBytes(mdlPlayers::Players, mdlPlayers::PlayerCount);
            if (!bytes || !WriteFile(base + QStringLiteral(".dat"), *bytes)) return false;
            if (!WriteFile(base + QStringLiteral(".orders"), IndexText())) return false;
        }
    }
    return true;
}

// Drafts a league to its end and writes its state on the way. The grids are written after each
// round, so the first file that differs tells in which round two builds part.
bool DumpDraft(const QString& dir, Table table, const char* name)
{
    QString why;
    const SetupData league = LeagueFor(table, &why);
    if (league.NumTeams == 0) return true;  // no real season here
    std::unique_ptr<pwbench::Room> room = pwbench::StartRoom(league, table, &why);
    if (!room) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(why));
        return false;
    }
    const QString base = QStringLiteral("%1/draft-%2").arg(dir, QLatin1String(name));
    QByteArray picks;
    int k = 0;
    while (pwbench::DraftRecommended()) {
        ++k;
        const frmMain::Form* s = room->status;
        picks += QByteArray::number(k) + ' ' + s->lblRound->text().toUtf8() + '/' + s->lblPick->text().toUtf8() + ' ' +
                 s->lblName->text().toUtf8() + '\n';
        // A round is one pick for each team: with 32 teams, pick 64 writes round 2.
        if (k % league.NumTeams == 0 && !WriteFile(base + QStringLiteral("-round%1.txt").arg(k / league.NumTeams), RoomText()))
            return false;
    }
    pwbench::Settle();
    const QString league1 = base + QStringLiteral("-end.pwf");
    Save(*room->frame, league1);
    mdlPlayers::SavePlayerTable();
    // QFile::copy doesn't overwrite: the dump folder must not hold a file of this name from an
    // earlier dump, or the copy fails and the dump with it.
    if (!QFile::copy(pw::ProgramFile(QStringLiteral("Players.dat")), base + QStringLiteral("-Players.dat"))) return false;
    if (!WriteFile(base + QStringLiteral("-picks.txt"), picks)) return false;
    // Written before the league file is opened below, as that replaces what the room holds.
    if (!WriteFile(base + QStringLiteral("-end.txt"), RoomText() + IndexText())) return false;
    Open(*room->frame, league1);
    pwbench::Settle();
    if (!WriteFile(base + QStringLiteral("-reopened.txt"), RoomText() + IndexText())) return false;
    Save(*room->frame, base + QStringLiteral("-reopened.pwf"));
    return true;
}

int Dump(int argc, char** argv)
{
    QString dir;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // 10 is the length of the option's text; when the option is given twice, the last one
        // counts.
        if (a.startsWith(QLatin1String("--pw-dump="))) dir = a.mid(10);
    }
    // Here -1 says that no dump was asked for; 0 and 1 are the results of a dump.
    if (dir.isEmpty()) return -1;
    // Made first, since opening a file for writing does not create its folder.
    QDir().mkpath(dir);
    const bool ok = DumpRevaluations(dir) && DumpDraft(dir, Table::Synthetic1500, "synthetic1500") &&
                    DumpDraft(dir, Table::RealSeason, "real2025");
    std::fprintf(stderr, ok ? "dump written to %s\n" : "dump into %s failed\n", qPrintable(dir));
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return pwbench::Main(argc, argv, [] {}, {}, Dump); }
