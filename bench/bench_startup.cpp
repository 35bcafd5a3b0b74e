// Start-up to the six draft-room windows painted, as the program comes up:
// the frame and Draft Status's load, the start-up step (its 10 ms timer
// fired by hand, so the wait is not counted: the other five windows with
// their grids, the team names, the auction columns, the player table read
// from "Players.dat" with its name index, the auction curve) and the
// event-loop turns until every one of the six windows has been painted.
// League of 32 teams and 40 rounds, all six windows shown; "Players.dat"
// holds 1500 synthetic players, or the real 2025 season. Offscreen, and
// again on a 1920x1080 X screen (Xvfb, xcb) when one can be started.
//
// Counters, in milliseconds: the median start-up to the windows painted,
// its 90th percentile, and the median of the start-up step alone.
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "base/Platform.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "core/Settings.h"
#include "draft/ChildWindow.h"
#include "draft/MDIMain.h"
#include "draft/frmMain.h"
#include "widgets/Seams.h"

namespace {

using pwbench::Table;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Notes which of the six windows have had something painted in them.
class PaintWatch : public QObject {
public:
    std::set<const pw::ChildWindow*> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            for (QObject* o = watched; o; o = o->parent())
                if (auto* w = qobject_cast<pw::ChildWindow*>(o)) {
                    painted.insert(w);
                    break;
                }
        return false;
    }
};

// The program folder as an installation has it: settings, "Players.dat",
// "Auction.dat" and "Scoring.dat".
bool PrepareFolder(const QString& folder, Table table, QString* why)
{
    pw::SetProgramFolder(folder);
    const SetupData league = pwbench::League(32, 40, true);
    mdlGlobals::Setup = league;
    mdlInput::Scoring = mdlInput::DefaultScoring();
    if (!pwbench::LoadTable(table, why)) return false;
    for (int k = 0; k < mdlPlayers::kTableRecords; ++k)
        mdlPlayers::AuctionCurve[size_t(k)] = int16_t(k < 200 ? 4000 / (k + 10) : 1);
    if (!mdlGlobals::WriteSetupFile(league) ||
        !mdlPlayers::WritePlayerTableFile(pw::ProgramFile(QStringLiteral("Players.dat")), mdlPlayers::Players,
                                          mdlPlayers::PlayerCount, why) ||
        !mdlPlayers::WriteAuctionFile(pw::ProgramFile(QStringLiteral("Auction.dat")), mdlPlayers::AuctionCurve, why)) {
        if (why && why->isEmpty()) *why = QStringLiteral("the program folder could not be written");
        return false;
    }
    return true;
}

void StartUp(benchmark::State& state, Table table)
{
    QTemporaryDir folder;
    QString why;
    if (!PrepareFolder(folder.path(), table, &why)) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    pw::Seams::SetTestMode(true);
    pw::Timer::SetManual(true);
    std::vector<double> totals, steps;
    for (auto _ : state) {
        PaintWatch watch;
        qApp->installEventFilter(&watch);
        const Clock::time_point t0 = Clock::now();
        std::unique_ptr<MDIMain> frame(MDIMain::Start());
        QApplication::processEvents();
        const Clock::time_point t1 = Clock::now();
        frmMain::instance()->Timer1.Fire();
        const Clock::time_point t2 = Clock::now();
        for (int turn = 0; turn < 50 && watch.painted.size() < 6; ++turn) QApplication::processEvents();
        const Clock::time_point t3 = Clock::now();
        qApp->removeEventFilter(&watch);
        state.PauseTiming();
        if (watch.painted.size() < 6) state.SkipWithError("not every window was painted");
        totals.push_back(Ms(t0, t3));
        steps.push_back(Ms(t1, t2));
        pw::ChildWindow::SetProgramClosing(true);
        frame.reset();
        pw::ChildWindow::SetProgramClosing(false);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    const pwbench::Spread total = pwbench::SpreadOf(totals);
    state.counters["startup_median_ms"] = total.median;
    state.counters["startup_p90_ms"] = total.p90;
    state.counters["step_median_ms"] = pwbench::SpreadOf(steps).median;
}

void Register(const char* screen)
{
    const std::string prefix = std::string("StartUp/") + screen;
    benchmark::RegisterBenchmark((prefix + "/synthetic1500_32x40").c_str(),
                                 [](benchmark::State& s) { StartUp(s, Table::Synthetic1500); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "/real2025_32x40").c_str(),
                                 [](benchmark::State& s) { StartUp(s, Table::RealSeason); })
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv)
{
    return pwbench::Main(argc, argv, [] { Register("offscreen"); }, [] { Register("xcb1920x1080"); });
}
