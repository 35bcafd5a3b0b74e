// One pick in the running draft room, as a user makes it: a double-click on
// the recommended player's Overall row, the double-click timer's tick (the
// draft move: roster, Draft Summary, pool, the walk to the next free slot,
// Team Stats, the next recommendation shown and selected) and the
// event-loop turn that repaints the windows. League of 32 teams and 40
// rounds on 1500 players (every position shown); the real 2025 season's
// players in a league of 32 teams and as many rounds as they fill.
//
// Every pick of a whole draft is timed on its own; the room is reset
// between drafts outside the timing. Counters, in milliseconds: the median,
// 90th percentile and largest pick (double-click to the new recommendation
// painted), the same for the last four rounds (the longest Draft Summary),
// and the median and 90th percentile of the draft move alone (double-click
// and tick, before the repaint); the median processor time the program's
// own thread spent on a pick (steadier than the clock on a busy machine,
// and without the time spent waiting for the X server or worker threads);
// the median paint events and painted kilopixels per pick; and the
// process's peak resident memory.
// PW_BENCH_PAINTS=N lists, on stderr, what was painted at pick N.
//
// Back to back the picks run with warm caches; a user drafts with pauses
// between picks, so the spaced case makes the first five rounds' picks
// 150 ms apart (the event loop idle meanwhile), and both cases report the
// median of those picks (early_median_ms) to compare.
//
// The cases run on the offscreen platform (its own 800x800 screen), again
// in a second process on a 1920x1080 offscreen screen, and in a third on a
// 1920x1080 Xvfb screen (xcb) when one can be started.
#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include <memory>
#include <vector>
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <cstdio>
#include <QTableView>

#include "BenchSupport.h"
#include "core/PlayerTable.h"
#include "draft/frmPlayers.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

namespace {

using pwbench::Table;

// Counts the paint events and the pixels they cover; lists them on demand.
class PaintMeter : public QObject {
public:
    int events = 0;
    double pixels = 0;
    bool list = false;
    void Reset()
    {
        events = 0;
        pixels = 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return false;
        const QRegion& region = static_cast<QPaintEvent*>(event)->region();
        double area = 0;
        for (const QRect& r : region) area += double(r.width()) * r.height();
        ++events;
        pixels += area;
        if (list) {
            QString path;
            for (QObject* o = watched; o; o = o->parent())
                path = (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName()) +
                       (path.isEmpty() ? QString() : QStringLiteral("/") + path);
            const QRect b = region.boundingRect();
            QString rects;
            for (const QRect& r : region)
                rects += QStringLiteral(" (%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            std::fprintf(stderr, "paint %7.0f px  %s  [%d rects, %d,%d %dx%d]%s\n", area, qPrintable(path),
                         int(region.rectCount()), b.x(), b.y(), b.width(), b.height(), qPrintable(rects));
        }
        return false;
    }
};

// A double-click where a user makes one: press, release, double-click, release.
void DoubleClick(QWidget* port, const QPoint& at)
{
    const QPointF local(at);
    const QPointF global(port->mapToGlobal(at));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    }
}

// One pick of the recommended player: the double-click and the draft move,
// then the event-loop turn that repaints. False when nothing was drafted.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

bool PickRecommended(double& moveMs, double& pickMs, double& cpuMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point t0 = Clock::now();
    const double cpu0 = ThreadCpuMs();
    frmPlayers* pool = frmPlayers::instance();
    pw::Grid* grid = pool->gridPlayers[frmPlayers::kOverall];
    const int row = grid->model().GridActiveRow();
    if (row < 1) return false;
    QTableView* view = grid->ViewForCell(frmPlayers::kColPlayer, row);
    DoubleClick(view->viewport(), grid->CellRect(frmPlayers::kColPlayer, row).center());
    if (!pool->tmrDblClick->Fire()) return false;
    const Clock::time_point t1 = Clock::now();
    QApplication::processEvents();
    const Clock::time_point t2 = Clock::now();
    cpuMs = ThreadCpuMs() - cpu0;
    moveMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    pickMs = std::chrono::duration<double, std::milli>(t2 - t0).count();
    return true;
}

// The event loop left idle for `ms` milliseconds, as between a user's picks.
void IdleFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// `spacingMs` > 0: only the first five rounds, that long apart.
void DraftPicks(benchmark::State& state, Table table, int spacingMs = 0)
{
    SetupData league = pwbench::League(32, 40);
    if (table == Table::RealSeason) {
        // As many full rounds as the season's players fill.
        QString why;
        if (!pwbench::LoadTable(table, &why)) {
            state.SkipWithError(why.toStdString().c_str());
            return;
        }
        league = pwbench::League(32, std::min(40, mdlPlayers::PlayerCount / 32));
    }
    QString why;
    std::unique_ptr<pwbench::Room> room = pwbench::StartRoom(league, table, &why);
    if (!room) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    frmPlayers::instance()->tabPlayers->TabActive(frmPlayers::kOverall);
    pwbench::Settle();
    const int earlyPicks = pwbench::Quick() ? 8 : 5 * league.NumTeams;
    const int picks = spacingMs > 0 ? earlyPicks : pwbench::Quick() ? 64 : pwbench::PlayersNeeded(league);
    const int lateFrom = picks - 4 * league.NumTeams;
    std::vector<double> all, late, early, moves, cpus, paints, pixels;
    int failed = 0;
    const int listAt = qEnvironmentVariableIntValue("PW_BENCH_PAINTS");
    PaintMeter meter;
    qApp->installEventFilter(&meter);
    for (auto _ : state) {
        state.PauseTiming();
        pwbench::ResetDraft(*room);
        state.ResumeTiming();
        for (int k = 0; k < picks; ++k) {
            double moveMs = 0, pickMs = 0, cpuMs = 0;
            if (spacingMs > 0) {
                state.PauseTiming();
                IdleFor(spacingMs);
                state.ResumeTiming();
            }
            meter.Reset();
            meter.list = k + 1 == listAt;
            if (meter.list) std::fprintf(stderr, "pick %d:\n", k + 1);
            if (!PickRecommended(moveMs, pickMs, cpuMs)) {
                ++failed;
                continue;
            }
            all.push_back(pickMs);
            moves.push_back(moveMs);
            cpus.push_back(cpuMs);
            paints.push_back(meter.events);
            pixels.push_back(meter.pixels / 1000.0);
            if (k >= lateFrom) late.push_back(pickMs);
            if (k < earlyPicks) early.push_back(pickMs);
        }
    }
    qApp->removeEventFilter(&meter);
    const pwbench::Spread a = pwbench::SpreadOf(all), l = pwbench::SpreadOf(late), m = pwbench::SpreadOf(moves);
    state.counters["pick_median_ms"] = a.median;
    state.counters["pick_p90_ms"] = a.p90;
    state.counters["pick_worst_ms"] = a.worst;
    state.counters["late_median_ms"] = l.median;
    state.counters["late_p90_ms"] = l.p90;
    state.counters["early_median_ms"] = pwbench::SpreadOf(early).median;
    state.counters["move_median_ms"] = m.median;
    state.counters["move_p90_ms"] = m.p90;
    state.counters["cpu_median_ms"] = pwbench::SpreadOf(cpus).median;
    state.counters["paint_events"] = pwbench::SpreadOf(paints).median;
    state.counters["painted_kpx"] = pwbench::SpreadOf(pixels).median;
    state.counters["picks"] = double(all.size()) / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["failed"] = failed;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}

void Register()
{
    const std::string prefix = std::string("BM_DraftPicks/") + pwbench::ScreenName();
    benchmark::RegisterBenchmark((prefix + "/synthetic1500").c_str(),
                                 [](benchmark::State& s) { DraftPicks(s, Table::Synthetic1500); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark((prefix + "/real2025").c_str(),
                                 [](benchmark::State& s) { DraftPicks(s, Table::RealSeason); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark((prefix + "/synthetic1500/spaced150ms").c_str(),
                                 [](benchmark::State& s) { DraftPicks(s, Table::Synthetic1500, 150); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

}  // namespace

int main(int argc, char** argv)
{
    return pwbench::Main(argc, argv, Register, Register, {}, Register);
}
