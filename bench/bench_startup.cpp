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
// its 90th percentile, and the median of the start-up step alone. These
// start-ups follow each other in one warm process; the first_start cases
// time the first start-up of a new process (fonts, styles and plugins
// loaded for the first time), in five new processes of this program:
// the same span (first_startup_median_ms) and the whole process, from its
// start to its exit (process_median_ms).
#include <chrono>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QProcess>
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

// One start-up to the six windows painted; its milliseconds, or a negative
// number when not every window was painted.
double OneStartUp()
{
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    const Clock::time_point t0 = Clock::now();
    std::unique_ptr<MDIMain> frame(MDIMain::Start());
    QApplication::processEvents();
    frmMain::instance()->Timer1.Fire();
    for (int turn = 0; turn < 50 && watch.painted.size() < 6; ++turn) QApplication::processEvents();
    const Clock::time_point t1 = Clock::now();
    qApp->removeEventFilter(&watch);
    pw::ChildWindow::SetProgramClosing(true);
    frame.reset();
    pw::ChildWindow::SetProgramClosing(false);
    return watch.painted.size() < 6 ? -1.0 : Ms(t0, t1);
}

constexpr const char* kFirstFlag = "--pw-first-startup=";

// The second process of a first_start case: one start-up, its time on
// standard output.
int FirstStartUpChild(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind(kFirstFlag, 0) != 0) continue;
        const Table table = a.substr(std::strlen(kFirstFlag)) == "real" ? Table::RealSeason : Table::Synthetic1500;
        QTemporaryDir folder;
        QString why;
        if (!PrepareFolder(folder.path(), table, &why)) {
            std::fprintf(stdout, "pw-first-startup-error %s\n", qPrintable(why));
            return 0;
        }
        pw::Timer::SetManual(true);
        std::fprintf(stdout, "pw-first-startup-ms %.3f\n", OneStartUp());
        std::fflush(stdout);
        return 0;
    }
    return -1;
}

void FirstStartUp(benchmark::State& state, Table table)
{
    const int processes = pwbench::Quick() ? 1 : 5;
    std::vector<double> firsts, wholes;
    for (auto _ : state) {
        for (int k = 0; k < processes; ++k) {
            QProcess child;
            child.setProcessChannelMode(QProcess::SeparateChannels);
            const Clock::time_point t0 = Clock::now();
            child.start(QCoreApplication::applicationFilePath(),
                        QStringList{QString::fromLatin1(kFirstFlag) +
                                    QString::fromLatin1(table == Table::RealSeason ? "real" : "synthetic")} +
                            pwbench::ScreenArguments());
            if (!child.waitForFinished(60000)) {
                state.SkipWithError("the new process did not finish");
                return;
            }
            const Clock::time_point t1 = Clock::now();
            const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
            const qsizetype at = out.indexOf(QLatin1String("pw-first-startup-ms "));
            if (at < 0) {
                const qsizetype error = out.indexOf(QLatin1String("pw-first-startup-error "));
                state.SkipWithError(error >= 0 ? qPrintable(out.mid(error + 23).trimmed())
                                               : "the new process reported no start-up");
                return;
            }
            const double ms = out.mid(at + 20).section(QLatin1Char('\n'), 0, 0).toDouble();
            if (ms < 0) {
                state.SkipWithError("not every window was painted");
                return;
            }
            firsts.push_back(ms);
            wholes.push_back(Ms(t0, t1));
        }
    }
    state.counters["first_startup_median_ms"] = pwbench::SpreadOf(firsts).median;
    state.counters["process_median_ms"] = pwbench::SpreadOf(wholes).median;
}

void Register()
{
    const std::string prefix = std::string("StartUp/") + pwbench::ScreenName();
    benchmark::RegisterBenchmark((prefix + "/synthetic1500_32x40").c_str(),
                                 [](benchmark::State& s) { StartUp(s, Table::Synthetic1500); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "/real2025_32x40").c_str(),
                                 [](benchmark::State& s) { StartUp(s, Table::RealSeason); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "/first_start/synthetic1500_32x40").c_str(),
                                 [](benchmark::State& s) { FirstStartUp(s, Table::Synthetic1500); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark((prefix + "/first_start/real2025_32x40").c_str(),
                                 [](benchmark::State& s) { FirstStartUp(s, Table::RealSeason); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv)
{
    return pwbench::Main(argc, argv, Register, Register, FirstStartUpChild);
}
