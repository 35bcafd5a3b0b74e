// The Player Pool refill after a revaluation: 1500 players into the ten pool
// grids (every position shown, so 1500 position rows and 1500 overall rows),
// with the window on screen (offscreen platform).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <benchmark/benchmark.h>
#include <QApplication>

#include "core/Globals.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/PosTable.h"
#include "draft/frmPlayers.h"
#include "widgets/GridModel.h"
#include "widgets/TabStrip.h"

namespace {

using mdlPlayers::Players;

void BuildLeagueAndTable()
{
    mdlGlobals::Setup = SetupData{};
    mdlGlobals::Setup.NumTeams = 12;
    mdlGlobals::Setup.NumRounds = 16;
    mdlGlobals::Setup.ShowIDP = true;
    mdlGlobals::Setup.AuctionSupport = true;
    mdlGlobals::SnakeOrder(mdlGlobals::Setup, 12);
    frmMain::BuildPosTable();

    struct Group { const char* pos; int count; };
    const Group groups[] = {{"QB", 100}, {"RB", 250}, {"WR", 300}, {"TE", 150}, {"PK", 60},
                            {"DEF", 40}, {"DL", 200}, {"DB", 200}, {"LB", 200}};
    const char* teams[] = {"ARI", "ATL", "BAL", "BUF", "CAR", "CHI", "CIN", "CLE", "DAL", "DEN", "DET",
                           "GB",  "HOU", "IND", "JAX", "KC",  "LV",  "LAC", "LAR", "MIA", "MIN", "NE",
                           "NO",  "NYG", "NYJ", "PHI", "PIT", "SF",  "SEA", "TB",  "TEN", "WAS"};
    int slot = 0;
    for (const Group& g : groups) {
        for (int k = 0; k < g.count; ++k, ++slot) {
            mdlPlayers::PlayerData p;
            p.Id = int16_t(slot + 1);
            mdlPlayers::SetField(p.First, QStringLiteral("First%1").arg(slot));
            mdlPlayers::SetField(p.Last, QStringLiteral("Last%1").arg(slot));
            mdlPlayers::SetField(p.Pos, QString::fromLatin1(g.pos));
            mdlPlayers::SetField(p.Team, QString::fromLatin1(teams[slot % 32]));
            p.Points = 400.0f - 2.5f * float(k) + float(slot % 7) * 0.25f;
            p.VBD = p.Points - 150.0f - float(slot % 13);
            p.PosRank = int16_t(k + 1);
            p.ADP = int16_t(slot % 250 + 1);
            p.Auction = std::max(1.0f, 60.0f - 0.04f * float(slot));
            Players[size_t(slot)] = p;
        }
    }
    mdlPlayers::PlayerCount = int16_t(slot);
    auto& order = mdlPlayers::OverallOrder;
    std::iota(order.begin(), order.begin() + slot, int16_t(0));
    std::stable_sort(order.begin(), order.begin() + slot,
                     [](int16_t a, int16_t b) { return Players[size_t(a)].VBD > Players[size_t(b)].VBD; });
    for (int k = 0; k < slot; ++k) Players[size_t(order[size_t(k)])].Overall = int16_t(k + 1);
}

std::unique_ptr<frmPlayers> g_window;

frmPlayers& Window()
{
    if (!g_window) {
        BuildLeagueAndTable();
        g_window = std::make_unique<frmPlayers>();
        g_window->InitTabPlayers();
        g_window->ShowAuctionSupport();
        g_window->resize(1000, 700);
        g_window->show();
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        g_window->UpdateGridPlayers();
        QApplication::processEvents();
    }
    return *g_window;
}

// The refill call itself (the views are told once per grid, at its end).
void BM_PoolRefill(benchmark::State& state)
{
    frmPlayers& w = Window();
    for (auto _ : state) {
        w.UpdateGridPlayers();
        benchmark::DoNotOptimize(w.Pool(frmPlayers::kOverall).GridRowCount());
    }
    state.counters["rows"] = w.Pool(frmPlayers::kOverall).GridRowCount() * 2;
    QApplication::processEvents();
}
BENCHMARK(BM_PoolRefill)->Unit(benchmark::kMillisecond);

// The refill and the event-loop turn that brings the shown grid up to date.
void BM_PoolRefillAndRepaint(benchmark::State& state)
{
    frmPlayers& w = Window();
    w.tabPlayers->TabActive(frmPlayers::kOverall);
    QApplication::processEvents();
    for (auto _ : state) {
        w.UpdateGridPlayers();
        w.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_PoolRefillAndRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window.reset();
    return 0;
}
