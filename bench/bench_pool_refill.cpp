// The Player Pool refill after a revaluation: 1500 players into the ten pool
// grids (every position shown, so 1500 position rows and 1500 overall rows),
// with the window on screen (offscreen platform).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <benchmark/benchmark.h>
#include <QApplication>

#include "Fixtures.h"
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

    pwtest::BuildValuedTable1500();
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
