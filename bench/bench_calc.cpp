// The revaluation over a full player table: points, the two index sorts,
// baselines, VBD, ranks and auction values (without the window refreshes),
// in leagues of 12 and 32 teams, on 1500 synthetic players and on the real
// 2025 season; and the index sorts alone.
#include <benchmark/benchmark.h>
#include <random>

#include "BenchSupport.h"
#include "Fixtures.h"
#include "core/Calc.h"
#include "core/Globals.h"
#include "core/PlayerCsv.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"

using namespace mdlPlayers;

namespace {

// Setup and Scoring are globals shared by the benchmarks here, so each run passes through this
// reset, directly or by way of SyntheticTable; otherwise a 32-team run would leave its team count
// to the next one.
void StandardLeague(int teams = 12)
{
    auto& s = mdlGlobals::Setup;
    // Whole-struct reset first: the assignments below cover only some fields, and one placed above
    // it would be lost.
    s = mdlGlobals::SetupData{};
    s.NumTeams = int16_t(teams);
    s.StartersQB = 1;
    s.StartersRB = 2;
    s.StartersWR = 2;
    s.StartersTE = 1;
    s.StartersPK = 1;
    s.StartersDef = 1;
    s.StartersDB = 1;
    s.StartersLB = 1;
    s.StartersDL = 1;
    s.ShowIDP = true;
    s.FlexRB = 2.4f;
    s.FlexWR = 2.5f;
    s.FlexTE = 1.1f;
    s.DefTeamCap = 200;
    s.MinBid = 1;
    // The defaults must be in place before the single scoring values below are changed, since this
    // assignment replaces the whole struct.
    mdlInput::Scoring = mdlInput::DefaultScoring();
    mdlInput::Scoring.DEFSack = 1;
    mdlInput::Scoring.DEFInt = 2;
    for (float& v : mdlInput::Scoring.DefPoints) v = 2;
    for (auto* r : {&mdlInput::Scoring.DBTackle, &mdlInput::Scoring.LBTackle, &mdlInput::Scoring.DLTackle}) *r = 1;
    // Integer division gives a falling curve: entry 0 is 4000 / 10 = 400, entry 10 is 200, entry
    // 199 is 4000 / 209 = 19, and from entry 200 on it is flat at 1. The 1500 entries match the
    // size of the synthetic table.
    for (int k = 0; k < 1500; ++k) AuctionCurve[k] = int16_t(k < 200 ? 4000 / (k + 10) : 1);
}

// 1500 players of every position with random projections (a fixed seed).
void SyntheticTable(int teams = 12)
{
    StandardLeague(teams);
    // The seed fixes the generator's sequence, but the standard leaves the float distribution's
    // algorithm to the library, so the projections can differ between standard libraries. Adding,
    // dropping or moving a draw shifts the values that follow it.
    std::mt19937 rng(2025);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    struct Group { const char* pos; int count; };
    // The counts add up to 1500; the Id and PlayerCount casts to int16_t below rely on the total
    // staying under 32768.
    const Group groups[] = {{"QB", 100}, {"RB", 250}, {"WR", 350}, {"TE", 150}, {"PK", 60},
                            {"DEF", 40}, {"DB", 200}, {"LB", 200}, {"DL", 150}};
    Players.fill(PlayerData{});
    int n = 0;
    for (const Group& g : groups) {
        // n runs on across the groups while i restarts, so positions lie in blocks: QB at 0 to 99,
        // RB at 100 to 349, WR at 350 to 699.
        for (int i = 0; i < g.count; ++i, ++n) {
            PlayerData& p = Players[n];
            p.Id = int16_t(n + 1);
            SetField(p.Pos, QString::fromLatin1(g.pos));
            SetField(p.Last, QStringLiteral("Player%1").arg(int(rng() % 100000)));
            // The last names are random and may repeat; the running number here keeps each full
            // name distinct.
            SetField(p.First, QStringLiteral("F%1").arg(n));
            SetField(p.Team, QStringLiteral("T%1").arg(n % 32));
            // One draw shared by passing yards and touchdowns, so the two rise together: q = 0.5
            // gives 2250 yards and 17.5 touchdowns. The other projections draw their own value,
            // and a player gets them whatever his position.
            const float q = u(rng);
            p.PassYards = 4500 * q;
            p.PassTD = 35 * q;
            p.PassInt = 15 * u(rng);
            p.RushYards = 1500 * u(rng);
            p.RushTD = 15 * u(rng);
            p.RecAtt = 100 * u(rng);
            p.RecYards = 1500 * u(rng);
            p.RecTD = 12 * u(rng);
            // Each distribution holds equal shares that add up to 1 (six sixths here, four
            // quarters for the field goals).
            for (int k = 0; k < 6; ++k) p.PassTDDist[k] = p.RushTDDist[k] = p.RecTDDist[k] = 1.0f / 6;
            p.FieldGoalsMade = 40 * u(rng);
            p.ExtraPointsMade = 50 * u(rng);
            for (int k = 0; k < 4; ++k) p.FGMadeDist[k] = 0.25f;
            p.DefSacks = 50 * u(rng);
            p.DefInt = 20 * u(rng);
            p.DefPtsAllowed = 250 + 200 * u(rng);
            p.DefYdsAllowed = 4000 + 2000 * u(rng);
            p.IDPTackles = 120 * u(rng);
        }
    }
    // Set before the sort, which takes the last index rather than the count: 1499 for 1500
    // players.
    PlayerCount = int16_t(n);
    SortPlayerIndex(Players, NameOrder, kKeyName, PlayerCount - 1);
}

void BM_RevalueCore(benchmark::State& state)
{
    // Built once, outside the timed loop; each iteration revalues the table as the previous one
    // left it.
    SyntheticTable(int(state.range(0)));
    for (auto _ : state) {
        mdlCalc::Revalue();
        // Reading a result through the order array keeps the compiler from dropping the work as
        // unused.
        benchmark::DoNotOptimize(Players[OverallOrder[0]].Auction);
    }
    state.counters["players"] = PlayerCount;
}
BENCHMARK(BM_RevalueCore)->Arg(12)->Arg(32)->ArgNames({"teams"})->Unit(benchmark::kMicrosecond);

void BM_RevalueRealSeason(benchmark::State& state)
{
    const QString dir = pwbench::RealSeasonDir();
    // Without the fixture the run is reported as skipped with this message, and the other
    // benchmarks still run.
    if (dir.isEmpty()) {
        state.SkipWithError("no real 2025 fixture beside the project (../shared/data)");
        return;
    }
    StandardLeague(int(state.range(0)));
    QString error;
    if (!ReadPlayerCsv(dir + "/players-2025.csv", dir + "/kicker-bands-2025.csv", &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        mdlCalc::Revalue();
        benchmark::DoNotOptimize(Players[OverallOrder[0]].Auction);
    }
    state.counters["players"] = PlayerCount;
}
BENCHMARK(BM_RevalueRealSeason)->Arg(12)->Arg(32)->ArgNames({"teams"})->Unit(benchmark::kMicrosecond);

// The two index sorts of the revaluation alone, on the real season's points
// and VBD (many equal values: 664 players, 363 distinct points).
void BM_SortRealSeason(benchmark::State& state)
{
    const QString dir = pwbench::RealSeasonDir();
    if (dir.isEmpty()) {
        state.SkipWithError("no real 2025 fixture beside the project (../shared/data)");
        return;
    }
    StandardLeague(12);
    QString error;
    if (!ReadPlayerCsv(dir + "/players-2025.csv", dir + "/kicker-bands-2025.csv", &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    // Fills Points and VBD once, untimed, so the loop below measures sorting alone.
    mdlCalc::Revalue();
    std::vector<float> keys(static_cast<size_t>(PlayerCount));
    // Keys stand in player order, not rank order; argument 0 picks points and 1 picks VBD.
    for (int i = 0; i < PlayerCount; ++i) keys[size_t(i)] = state.range(0) ? Players[i].VBD : Players[i].Points;
    for (auto _ : state) {
        // Both cases sort into PointsOrder, so after the vbd case it holds the VBD order.
        SortPlayerIndexByKeys(keys.data(), PointsOrder, PlayerCount - 1, true);
        benchmark::DoNotOptimize(PointsOrder[0]);
    }
}
BENCHMARK(BM_SortRealSeason)->Arg(0)->Arg(1)->ArgNames({"vbd"})->Unit(benchmark::kMicrosecond);

void BM_CalcAllFantasyPoints(benchmark::State& state)
{
    SyntheticTable();
    for (auto _ : state) {
        mdlCalc::CalcAllFantasyPoints();
        benchmark::DoNotOptimize(Players[0].Points);
    }
}
BENCHMARK(BM_CalcAllFantasyPoints)->Unit(benchmark::kMicrosecond);

// The index sort alone, by points (descending, as the revaluation sorts).
void BM_SortPlayerIndexPoints(benchmark::State& state)
{
    SyntheticTable();
    // SyntheticTable sets projections but no Points; without this step the players would all have
    // equal keys.
    mdlCalc::CalcAllFantasyPoints();
    for (auto _ : state) {
        SortPlayerIndex(Players, PointsOrder, kKeyPoints, PlayerCount - 1, true);
        benchmark::DoNotOptimize(PointsOrder[0]);
    }
}
BENCHMARK(BM_SortPlayerIndexPoints)->Unit(benchmark::kMicrosecond);

// By VBD (descending, as the revaluation sorts), after a revaluation.
void BM_SortPlayerIndexVBD(benchmark::State& state)
{
    SyntheticTable(int(state.range(0)));
    // VBD comes from the revaluation, which is why the team count matters to this sort and is an
    // argument here.
    mdlCalc::Revalue();
    for (auto _ : state) {
        SortPlayerIndex(Players, OverallOrder, kKeyVBD, PlayerCount - 1, true);
        benchmark::DoNotOptimize(OverallOrder[0]);
    }
}
BENCHMARK(BM_SortPlayerIndexVBD)->Arg(12)->Arg(32)->ArgNames({"teams"})->Unit(benchmark::kMicrosecond);

// By the name key (ascending, the start-up sort).
void BM_SortPlayerIndexNames(benchmark::State& state)
{
    SyntheticTable();
    for (auto _ : state) {
        SortPlayerIndex(Players, NameOrder, kKeyName, PlayerCount - 1);
        benchmark::DoNotOptimize(NameOrder[0]);
    }
}
BENCHMARK(BM_SortPlayerIndexNames)->Unit(benchmark::kMicrosecond);

}  // namespace

// The BENCHMARK macros have registered the cases before main starts, so the callback passed here
// has nothing to do.
int main(int argc, char** argv) { return pwbench::Main(argc, argv, [] {}); }
