// What the benchmark programs share: the player tables they run on (a
// synthetic table of 1500 players and, when it is beside the project, the
// real 2025 season), the spread of per-step timings, a draft room started
// in a program folder of its own, and a main that runs the cases on the
// offscreen platform and, when an Xvfb screen can be started, the cases
// that need a real X display in a second process on a 1920x1080 screen.
#pragma once

#include <functional>
#include <memory>
#include <vector>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "core/Globals.h"

class MDIMain;
namespace frmMain {
class Form;
}

namespace pwbench {

// The player table a case runs on.
enum class Table {
    Synthetic1500,  // 1500 players of every position, values set as after a revaluation
    RealSeason,     // the real 2025 season's players, valued for the league in force
};

// The folder of the real 2025 season (players-2025.csv, kicker-bands-2025.csv),
// or "" when it is not beside the project.
QString RealSeasonDir();
// One line on stderr, once per process: which fixture the real-season cases
// read, or that they are skipped because it is not there.
void ReportFixture();

// Fills the player table (values, PointsOrder/OverallOrder and the name
// index set); false with *why when the table cannot be had (the real season
// missing or unreadable). The real season is valued for mdlGlobals::Setup.
bool LoadTable(Table table, QString* why);
// The number of players a full draft of the league needs at least.
int PlayersNeeded(const SetupData& s);

// A league of `teams` teams and `rounds` rounds with a snake order, every
// position shown and a draft clock; the windows shown at start as a new
// installation shows them (the Keeper List hidden), or all six.
SetupData League(int teams, int rounds, bool allShown = false);

// Median, 90th percentile, mean and largest of a set of timings.
struct Spread {
    double median = 0, p90 = 0, mean = 0, worst = 0;
};
Spread SpreadOf(std::vector<double> values);

// The draft room as the program starts it, in a fresh program folder with
// manual timers (the start-up step fired by hand) and the seams in test
// mode; the player table is loaded after the start-up step as `table`.
struct Room {
    QTemporaryDir folder;
    std::unique_ptr<MDIMain> frame;
    frmMain::Form* status = nullptr;
    ~Room();
};
std::unique_ptr<Room> StartRoom(const SetupData& league, Table table, QString* why);
// Back to an empty draft: every roster, the Draft Summary, Team Stats and
// the drafted marks cleared, the pool filled from the table, the first
// player recommended.
void ResetDraft(Room& room);
// The event-loop turns that bring every window up to date.
void Settle();
// Drafts the recommended player for the team on the clock, as the
// double-click timer does it (no mouse events). False when nobody was drafted.
bool DraftRecommended();

// True in the second process, on the X screen.
bool OnXScreen();
// The screen this process runs on, as the cases name it: "offscreen" (the
// offscreen platform's own 800x800 screen), "offscreen1920x1080" or
// "xcb1920x1080".
const char* ScreenName();
// The arguments that start a second process of this program on the same
// screen as this one (to add to the process's own).
QStringList ScreenArguments();

// Runs the benchmarks. `offscreen` registers the cases of the offscreen
// run; `onX`, when given, those that run in a second process on a
// 1920x1080 Xvfb screen (skipped with a message when no Xvfb can be
// started); `offscreenWide`, when given, those that run in a second process
// on the offscreen platform with a 1920x1080 screen (before the X cases).
// `custom`, when given, may take the arguments over (a program's own modes,
// in any of the processes) and returns its exit code, or -1 to go on with
// the benchmarks.
int Main(int argc, char** argv, const std::function<void()>& offscreen, const std::function<void()>& onX = {},
         const std::function<int(int, char**)>& custom = {}, const std::function<void()>& offscreenWide = {});

// True when the benchmarks run as a quick smoke test (PW_BENCH_QUICK set):
// the cases then do a small part of their work.
bool Quick();

}  // namespace pwbench
