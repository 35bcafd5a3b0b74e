/*
 * Shared support for the benchmark programs: it loads a player table, opens a complete draft room
 * on it, sums up timings and runs the cases on up to three kinds of screen. StartRoom builds on
 * LoadTable and ResetDraft and hands back a Room that closes its windows when destroyed, while
 * DraftRecommended makes one pick in it. Main runs the offscreen cases in the first process, then
 * starts this program again for the wide offscreen and X cases, because a process has one Qt
 * platform for its whole life. A private argument tells the new process which screen it serves,
 * kept in g_onX and g_wide. League settings, players and windows are program-wide state, so each
 * new room or table replaces what the last one left there.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include "Fixtures.h"
#include "base/Platform.h"
#include "core/Calc.h"
#include "core/PlayerCsv.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/Settings.h"
#include "draft/ChildWindow.h"
#include "draft/MDIMain.h"
#include "draft/frmMain.h"
#include "draft/frmPlayers.h"
#include "draft/frmSplash.h"
#include "teams/frmStats.h"
#include "teams/frmTeams.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

namespace pwbench {

namespace {

// Main matches these two as whole arguments and takes them out before the benchmark library, which
// would reject them, sees the list.
constexpr const char* kXChildFlag = "--pw-x-child";
constexpr const char* kWideChildFlag = "--pw-offscreen-wide-child";
// Set once in Main before any case is registered; both stay false in the first process.
bool g_onX = false;
bool g_wide = false;

}  // namespace

QString RealSeasonDir() { return pwtest::SharedDataDir(); }

// Prints once per process, and to standard error, which keeps the notice out of the report on
// standard output.
void ReportFixture()
{
    static bool reported = false;
    if (reported) return;
    reported = true;
    const QString dir = RealSeasonDir();
    if (dir.isEmpty())
        std::fprintf(stderr, "real 2025 fixture not found beside the project (../shared/data): "
                             "the real-season cases are skipped\n");
    else
        std::fprintf(stderr, "real 2025 fixture: %s/players-2025.csv\n", qPrintable(dir));
}

// Fills the program-wide player table. On false, `why` holds the reason if the caller passed one;
// it may be null.
bool LoadTable(Table table, QString* why)
{
    using namespace mdlPlayers;
    if (table == Table::Synthetic1500) {
        pwtest::BuildValuedTable1500();
        SortPlayerIndex(Players, NameOrder, kKeyName, PlayerCount - 1, false);
        return true;
    }
    const QString dir = RealSeasonDir();
    if (dir.isEmpty()) {
        if (why) *why = QStringLiteral("no real 2025 fixture beside the project");
        return false;
    }
    if (!ReadPlayerCsv(dir + QStringLiteral("/players-2025.csv"), dir + QStringLiteral("/kicker-bands-2025.csv"), why))
        return false;
    // Integer division gives a falling curve: 400 at k = 0, 20 at k = 190, 19 at k = 199, then a
    // flat 1 from k = 200 on.
    for (int k = 0; k < kTableRecords; ++k) AuctionCurve[size_t(k)] = int16_t(k < 200 ? 4000 / (k + 10) : 1);
    mdlCalc::Revalue();
    return true;
}

int PlayersNeeded(const SetupData& s) { return s.NumTeams * s.NumRounds; }

// Returns a settings value and leaves mdlGlobals::Setup alone; callers have to store or write it
// themselves. `teams` must fit TeamNames, as the loop does not check it.
SetupData League(int teams, int rounds, bool allShown)
{
    SetupData s = mdlGlobals::DefaultSetup();
    s.NumTeams = int16_t(teams);
    s.NumRounds = int16_t(rounds);
    s.ShowIDP = true;
    s.StartersDB = 1;
    s.StartersLB = 1;
    s.StartersDL = 1;
    s.DraftTimer = 120;
    for (int t = 0; t < teams; ++t) s.TeamNames[size_t(t)] = QStringLiteral("Team %1").arg(t + 1);
    mdlGlobals::SnakeOrder(s, teams);
    // The pointers lead into `s` itself, so the copy returned carries the change. With allShown
    // false, the default visibility stays.
    if (allShown)
        for (FormInfo* f : {&s.PlayerPool, &s.TeamData, &s.DraftStatus, &s.TeamStats, &s.DraftSummary, &s.KeeperList})
            f->Visible = true;
    return s;
}

// Takes its own copy, so sorting leaves the caller's order as it was. An empty list returns a
// default Spread, which also keeps v.size() - 1 below from wrapping round.
Spread SpreadOf(std::vector<double> v)
{
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    // With 10 values, q = 0.9 gives ceil(9) - 1 = 8, the ninth smallest; with 5 values, ceil(4.5)
    // - 1 = 4, the largest.
    auto at = [&v](double q) {
        // nearest rank
        const size_t k = size_t(std::ceil(q * double(v.size()))) - 1;
        return v[std::min(k, v.size() - 1)];
    };
    // An even count takes the mean of the two middle values: for 4 values, v[1] and v[2].
    s.median = v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
    s.p90 = at(0.9);
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    s.worst = v.back();
    return s;
}

// The frame goes while the closing flag is set and before the members are destroyed, so the
// program folder still exists as the windows close. The flag is shared by all child windows and
// must be cleared again for the next room.
Room::~Room()
{
    if (frame) {
        pw::ChildWindow::SetProgramClosing(true);
        frame.reset();
        pw::ChildWindow::SetProgramClosing(false);
    }
}

void Settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Returns null on failure, with the reason in `why` if given. A failure after the frame exists
// still closes it, through Room's destructor.
std::unique_ptr<Room> StartRoom(const SetupData& league, Table table, QString* why)
{
    auto room = std::make_unique<Room>();
    // Has to come before the settings file is written, so that it lands in this room's temporary
    // folder, where the start-up looks for it.
    pw::SetProgramFolder(room->folder.path());
    pw::Seams::SetTestMode(true);
    pw::Seams::Reset();
    // Timers now run only through Fire(), which keeps waiting time and chance timing out of the
    // measurements.
    pw::Timer::SetManual(true);
    if (!mdlGlobals::WriteSetupFile(league)) {
        if (why) *why = QStringLiteral("the settings file could not be written");
        return nullptr;
    }
    room->frame.reset(MDIMain::Start());
    room->status = frmMain::instance();
    room->status->Timer1.Fire();
    // The splash closes itself after its 3 seconds.
    if (frmSplash* splash = frmSplash::instance()) splash->close();
    // Loaded after the start-up step, because that step reads a player table of its own and would
    // replace this one.
    if (!LoadTable(table, why)) return nullptr;
    // A full draft uses one player per pick: 12 teams of 16 rounds need 192.
    if (mdlPlayers::PlayerCount < PlayersNeeded(league)) {
        if (why)
            *why = QStringLiteral("%1 players are too few for %2 picks").arg(mdlPlayers::PlayerCount).arg(PlayersNeeded(league));
        return nullptr;
    }
    ResetDraft(*room);
    return room;
}

// Puts the room back to an undrafted state so that a case can repeat. The players' draft marks are
// cleared first, since the grids are refilled after that, and the recommendation is chosen last,
// from the refilled pool.
void ResetDraft(Room& room)
{
    for (int i = 0; i < mdlPlayers::PlayerCount; ++i) {
        mdlPlayers::Players[size_t(i)].DraftedBy = 0;
        mdlPlayers::Players[size_t(i)].DraftRound = 0;
        mdlPlayers::Players[size_t(i)].DraftPick = 0;
    }
    frmTeams::instance()->InitTabTeams(mdlGlobals::Setup.NumTeams);
    frmStats::instance()->InitGridStats();
    room.status->ClearALL();
    frmPlayers::instance()->UpdateGridPlayers();
    room.status->SelectRecommendPlayer();
    Settle();
}

// Drafts the active row of the pool tab in front by firing the double-click timer by hand. Success
// is judged by the result: the overall grid must have lost a row, say from 1500 to 1499. False
// also means the draft is over or no row is active.
bool DraftRecommended()
{
    frmPlayers* pool = frmPlayers::instance();
    if (mdlGlobals::DraftOver || pool->Pool(pool->tabPlayers->TabActive()).GridActiveRow() < 1) return false;
    const int before = pool->Pool(frmPlayers::kOverall).GridRowCount();
    pool->tmrDblClick->Interval(10);
    pool->tmrDblClick->Enabled(true);
    if (!pool->tmrDblClick->Fire()) return false;
    return pool->Pool(frmPlayers::kOverall).GridRowCount() < before;
}

bool OnXScreen() { return g_onX; }

const char* ScreenName() { return g_onX ? "xcb1920x1080" : g_wide ? "offscreen1920x1080" : "offscreen"; }

// For a case that starts this program itself: passing these on makes the new process choose the
// same screen.
QStringList ScreenArguments()
{
    if (g_onX) return {QString::fromLatin1(kXChildFlag)};
    if (g_wide) return {QString::fromLatin1(kWideChildFlag)};
    return {};
}

// Only the variable's presence counts, so even PW_BENCH_QUICK=0 turns it on.
bool Quick() { return qEnvironmentVariableIsSet("PW_BENCH_QUICK"); }

namespace {

int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// An Xvfb screen of our own: the server picks a free display number and
// tells it on its standard output (-displayfd).
struct XServer {
    QProcess process;
    QString display;
    QString failure;

    bool Start()
    {
        process.setProgram(QStringLiteral("Xvfb"));
        process.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-dpi"), QStringLiteral("96")});
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start();
        if (!process.waitForStarted(5000)) {
            failure = QStringLiteral("Xvfb could not be started (%1)").arg(process.errorString());
            return false;
        }
        // The number may arrive in pieces, so reading goes on to the newline, or until 10 seconds
        // pass without output. "99\n" becomes display ":99"; empty output fails the conversion
        // below.
        QByteArray out;
        while (!out.contains('\n') && process.waitForReadyRead(10000)) out += process.readAllStandardOutput();
        bool ok = false;
        const int number = out.trimmed().toInt(&ok);
        if (!ok) {
            failure = QStringLiteral("Xvfb did not report its display");
            Stop();
            return false;
        }
        display = QStringLiteral(":%1").arg(number);
        return true;
    }
    // Can be called repeatedly, as after a failed Start() and again from the destructor. It asks
    // first and kills after 5 seconds.
    void Stop()
    {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    ~XServer() { Stop(); }
};

// This program again in a second process with `flag` and `env`; its output
// goes where ours goes, and a report file named in the arguments gets
// `suffix` (one report file per process).
int RunChild(int argc, char** argv, const char* flag, const QProcessEnvironment& env, const QString& suffix)
{
    // For the X run, "--benchmark_out=run.json" becomes "--benchmark_out=run.json.x11", so the
    // child does not overwrite the first report.
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--benchmark_out=")))
            args << a + suffix;
        else
            args << a;
    }
    args << QString::fromLatin1(flag);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), args);
    // A child that cannot start counts as skipped cases, not as a failure, hence 0; a crashed
    // child returns 1.
    if (!child.waitForStarted(10000)) {
        std::fprintf(stdout, "Cases skipped: the second process did not start\n");
        return 0;
    }
    child.waitForFinished(-1);
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}

// The X cases in a second process of this program on the Xvfb screen.
int RunOnX(int argc, char** argv)
{
    // Must outlive the child: the destructor stops the server, and RunChild returns only once the
    // child has ended.
    XServer x;
    if (!x.Start()) {
        std::fprintf(stdout, "\nCases on a 1920x1080 X screen skipped: %s\n", qPrintable(x.failure));
        std::fflush(stdout);
        return 0;
    }
    std::fprintf(stdout, "\nCases on a 1920x1080 X screen (Xvfb %s, xcb):\n", qPrintable(x.display));
    // The child writes straight to the same output, so a heading still in the buffer would appear
    // after its results.
    std::fflush(stdout);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return RunChild(argc, argv, kXChildFlag, env, QStringLiteral(".x11"));
}

// The wide offscreen cases in a second process whose offscreen screen is
// 1920x1080 (the platform's own screen is 800x800), as a configuration
// file of the offscreen platform gives it.
int RunOffscreenWide(int argc, char** argv)
{
    // The folder is deleted on return, which is after the child has finished with the
    // configuration.
    QTemporaryDir dir;
    const QString config = dir.path() + QStringLiteral("/screen.json");
    QFile f(config);
    if (!dir.isValid() || !f.open(QIODevice::WriteOnly)) {
        std::fprintf(stdout, "\nCases on a 1920x1080 offscreen screen skipped: no folder for its configuration\n");
        return 0;
    }
    f.write(R"({"screens": [{"name": "Wide", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closing writes out the buffered text before the child opens the file.
    f.close();
    std::fprintf(stdout, "\nCases on a 1920x1080 offscreen screen:\n");
    std::fflush(stdout);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
    return RunChild(argc, argv, kWideChildFlag, env, QStringLiteral(".wide"));
}

}  // namespace

// `offscreen` must be callable; the other three may be empty. `custom` can take over the process:
// a result of 0 or more becomes the exit code, a negative one lets the benchmarks run.
int Main(int argc, char** argv, const std::function<void()>& offscreen, const std::function<void()>& onX,
         const std::function<int(int, char**)>& custom, const std::function<void()>& offscreenWide)
{
    std::vector<char*> args(argv, argv + argc);
    auto takeFlag = [&args](const char* flag) {
        auto at = std::find_if(args.begin(), args.end(), [flag](char* a) { return std::string(a) == flag; });
        if (at == args.end()) return false;
        args.erase(at);
        return true;
    };
    g_onX = takeFlag(kXChildFlag);
    g_wide = takeFlag(kWideChildFlag);
    // Counted before the closing null is added, so n is a true argument count. QApplication keeps
    // a reference to n and uses the array, so both are declared ahead of it.
    int n = int(args.size());
    args.push_back(nullptr);
    // The wide child keeps the value its parent set, since that names the configuration file with
    // the screen size.
    if (g_onX) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (!g_wide) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!qEnvironmentVariableIsSet("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
    QApplication app(n, args.data());
    // Cases close whole rooms and open new ones, and closing the last window must not ask the
    // application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    pw::Seams::SetTestMode(true);
    if (custom) {
        const int code = custom(n, args.data());
        if (code >= 0) return code;
    }
    if (g_onX) {
        if (onX) onX();
        return RunBenchmarks(n, args.data());
    }
    if (g_wide) {
        if (offscreenWide) offscreenWide();
        return RunBenchmarks(n, args.data());
    }
    ReportFixture();
    offscreen();
    int code = RunBenchmarks(n, args.data());
    // Each further screen runs only if the one before returned 0. The children never get here, as
    // they return above, so they start no children of their own.
    if (code == 0 && offscreenWide) code = RunOffscreenWide(n, args.data());
    if (code == 0 && onX) code = RunOnX(n, args.data());
    return code;
}

}  // namespace pwbench
