// One pick in the running draft room, as a user makes it: a double-click on
// the recommended player's Overall row, the double-click timer's tick (the
// draft move: roster, Draft Summary, pool, the walk to the next free slot,
// Team Stats, the next recommendation shown and selected) and the
// event-loop turn that repaints the windows. League of 32 teams and 40
// rounds, 1500 players (every position shown), offscreen platform.
//
// Every pick of a whole draft (1280 picks) is timed; the room is reset
// between drafts outside the timing.
#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QTemporaryDir>

#include "Fixtures.h"
#include "core/Globals.h"
#include "core/PickLabels.h"
#include "base/Platform.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/PosTable.h"
#include "core/Settings.h"
#include "draft/MDIMain.h"
#include "draft/frmDraftSummary.h"
#include "draft/frmMain.h"
#include "draft/frmPlayers.h"
#include "teams/frmKeeperList.h"
#include "teams/frmStats.h"
#include "teams/frmTeams.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

namespace {

using mdlPlayers::Players;
constexpr int kTeams = 32;
constexpr int kRounds = 40;
constexpr int kPicks = kTeams * kRounds;

SetupData League()
{
    SetupData s = mdlGlobals::DefaultSetup();
    s.NumTeams = kTeams;
    s.NumRounds = kRounds;
    s.ShowIDP = true;
    s.DraftTimer = 120;
    for (int t = 0; t < kTeams; ++t) s.TeamNames[size_t(t)] = QStringLiteral("Team %1").arg(t + 1);
    mdlGlobals::SnakeOrder(s, kTeams);
    return s;
}

// 1500 players with their values already worked out (the pick does not
// revalue).
void BuildTable()
{
    pwtest::BuildValuedTable1500();
    const int slot = mdlPlayers::PlayerCount;
    mdlPlayers::SortPlayerIndex(Players, mdlPlayers::NameOrder, mdlPlayers::kKeyName, slot - 1, false);
}

struct Room {
    QTemporaryDir folder;
    std::unique_ptr<MDIMain> frame;
    frmMain::Form* status = nullptr;
};
std::unique_ptr<Room> g_room;

void Settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Back to an empty draft: every roster, the Draft Summary, Team Stats and
// the drafted marks cleared, the pool filled, the first player recommended.
void ResetDraft(Room& room)
{
    for (int i = 0; i < mdlPlayers::PlayerCount; ++i) {
        Players[size_t(i)].DraftedBy = 0;
        Players[size_t(i)].DraftRound = 0;
        Players[size_t(i)].DraftPick = 0;
    }
    frmTeams::instance()->InitTabTeams(kTeams);
    frmStats::instance()->InitGridStats();
    room.status->ClearALL();
    frmPlayers::instance()->UpdateGridPlayers();
    room.status->SelectRecommendPlayer();
    Settle();
}

Room& TheRoom()
{
    if (!g_room) {
        g_room = std::make_unique<Room>();
        Room& room = *g_room;
        pw::SetProgramFolder(room.folder.path());
        pw::Timer::SetManual(true);
        mdlGlobals::WriteSetupFile(League());
        room.frame.reset(MDIMain::Start());
        room.status = frmMain::instance();
        room.status->Timer1.Fire();
        BuildTable();
        ResetDraft(room);
    }
    return *g_room;
}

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
bool PickRecommended(double& moveMs, double& pickMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point t0 = Clock::now();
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
    moveMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    pickMs = std::chrono::duration<double, std::milli>(t2 - t0).count();
    return true;
}

// Each iteration is a whole draft, every pick timed on its own. Counters, in
// milliseconds: the mean pick to the recommendation shown (repaint
// included), the same for the last four rounds (the longest Draft Summary),
// the slowest pick, and the mean of the draft move alone (before the
// repaint).
void BM_DraftPicks(benchmark::State& state)
{
    Room& room = TheRoom();
    double total = 0, late = 0, worst = 0, moves = 0;
    int picks = 0, latePicks = 0, failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetDraft(room);
        state.ResumeTiming();
        for (int k = 0; k < kPicks; ++k) {
            double moveMs = 0, pickMs = 0;
            if (!PickRecommended(moveMs, pickMs)) {
                ++failed;
                continue;
            }
            total += pickMs;
            moves += moveMs;
            ++picks;
            worst = std::max(worst, pickMs);
            if (k >= kPicks - 4 * kTeams) {
                late += pickMs;
                ++latePicks;
            }
        }
    }
    state.counters["pick_ms"] = total / std::max(picks, 1);
    state.counters["late_pick_ms"] = late / std::max(latePicks, 1);
    state.counters["worst_pick_ms"] = worst;
    state.counters["move_ms"] = moves / std::max(picks, 1);
    state.counters["failed"] = failed;
}
BENCHMARK(BM_DraftPicks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_room) {
        pw::ChildWindow::SetProgramClosing(true);
        g_room->frame.reset();
        g_room.reset();
    }
    return 0;
}
