/*
 * Gives the fuzz targets a process to run in, checks that abort at the first broken rule, and
 * fixed data to read against. A target calls Init once, then SmallTable if it needs players, and
 * ends each input with EndInput. CheckSetup and ExpectSameSetup test through PW_FUZZ_CHECK, which
 * ends in Fail. DraftGrids hands out its grid models as callbacks for a league read to fill, and
 * Cells turns the result into text for comparing two reads. The player table and the settings are
 * globals, so what one input leaves in them is still there for the next.
 */
#include "FuzzSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <QCoreApplication>
#include <QTemporaryDir>

#include "base/Platform.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "widgets/Seams.h"

namespace pwfuzz {

void Init()
{
    // QCoreApplication keeps references to argc and argv, so both must live as long as the
    // application object; hence the statics.
    static int argc = 1;
    static char name[] = "pwfuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir folder;
    pw::SetProgramFolder(folder.path());
    pw::Seams::SetTestMode(true);
}

void EndInput()
{
    pw::Seams::Reset();
    // No event loop runs here, so posted events would pile up from input to input unless they are
    // delivered by hand.
    QCoreApplication::sendPostedEvents();
}

void Fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "pwfuzz: broken: %s\n%s\n", what, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

void CheckSetup(const mdlGlobals::SetupData& s)
{
    // The team and round counts come first because the checks below use them as bounds: the user's
    // team number here, the loops over the pick order at the end.
    PW_FUZZ_CHECK(s.NumTeams >= 1 && s.NumTeams <= 32, QString::number(s.NumTeams));
    PW_FUZZ_CHECK(s.NumRounds >= 1 && s.NumRounds <= 40, QString::number(s.NumRounds));
    PW_FUZZ_CHECK(s.TeamNumber >= 0 && s.TeamNumber <= s.NumTeams, QString::number(s.TeamNumber));
    PW_FUZZ_CHECK(s.DraftTimer >= 0 && s.DraftTimer <= 30000, QString::number(s.DraftTimer));
    // Both marks are bounded by the clock itself, so a clock of 0 admits only 0 for each.
    PW_FUZZ_CHECK(s.WarningAt >= 0 && s.WarningAt <= s.DraftTimer, QString::number(s.WarningAt));
    PW_FUZZ_CHECK(s.CountDownAt >= 0 && s.CountDownAt <= s.DraftTimer, QString::number(s.CountDownAt));
    using mdlGlobals::SetupData;
    // A NaN fails these range checks too, since every comparison with it is false.
    PW_FUZZ_CHECK(s.DefTeamCap >= 0 && s.DefTeamCap <= SetupData::kMaxMoney, QString::number(s.DefTeamCap));
    PW_FUZZ_CHECK(s.MinBid >= 0 && s.MinBid <= SetupData::kMaxMoney, QString::number(s.MinBid));
    PW_FUZZ_CHECK(s.FudgeFactor >= 0 && s.FudgeFactor <= SetupData::kMaxFudgeFactor, QString::number(s.FudgeFactor));
    // Runs over every budget slot, including those past NumTeams.
    for (double cap : s.TeamCaps) PW_FUZZ_CHECK(cap >= 0 && cap <= SetupData::kMaxMoney, QString::number(cap));
    for (int r = 1; r <= s.NumRounds; ++r)
        for (int p = 1; p <= s.NumTeams; ++p)
            PW_FUZZ_CHECK(mdlGlobals::TeamOnClock(s, r, p) >= 1, QStringLiteral("round %1 pick %2").arg(r).arg(p));
}

bool SameSingle(float a, float b)
{
    // The equality test settles two zeros and two infinities of one sign, whose difference would
    // be NaN. Otherwise the tolerance is relative to the larger value: near 1000 a gap of up to
    // about 0.001 passes. A NaN matches nothing, not even another NaN.
    return a == b || std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b));
}

bool SameDouble(double a, double b)
{
    return a == b || std::fabs(a - b) <= 1e-14 * std::max(std::fabs(a), std::fabs(b));
}

void ExpectSameSetup(const mdlGlobals::SetupData& a, const mdlGlobals::SetupData& b, bool leagueOnly)
{
    using mdlGlobals::SetupData;
    // Must stay ahead of the loops below: they take their bounds from a alone, which is right for
    // b only once the counts are known to agree.
    PW_FUZZ_CHECK(a.NumTeams == b.NumTeams && a.NumRounds == b.NumRounds && a.TeamNumber == b.TeamNumber &&
                      a.DraftTimer == b.DraftTimer && a.WarningAt == b.WarningAt && a.CountDownAt == b.CountDownAt,
                  QString());
    PW_FUZZ_CHECK(a.ShowIDP == b.ShowIDP && a.CombineTEWR == b.CombineTEWR && a.GroupByPos == b.GroupByPos &&
                      a.DisableSound == b.DisableSound && a.AuctionSupport == b.AuctionSupport,
                  QString());
    for (float SetupData::*f : {&SetupData::StartersQB, &SetupData::StartersRB, &SetupData::StartersWR,
                                &SetupData::StartersTE, &SetupData::StartersPK, &SetupData::StartersDef,
                                &SetupData::StartersFlex, &SetupData::StartersDB, &SetupData::StartersLB,
                                &SetupData::StartersDL, &SetupData::FlexRB, &SetupData::FlexWR, &SetupData::FlexTE})
        PW_FUZZ_CHECK(SameSingle(a.*f, b.*f), QString());
    for (double SetupData::*f : {&SetupData::DefTeamCap, &SetupData::FudgeFactor, &SetupData::MinBid})
        PW_FUZZ_CHECK(SameDouble(a.*f, b.*f), QString());
    // For a league of 12 teams, leagueOnly compares slots 0 to 11 and ignores what the two records
    // hold in the rest.
    const int teams = leagueOnly ? a.NumTeams : SetupData::kMaxTeams;
    for (int t = 0; t < teams; ++t) {
        PW_FUZZ_CHECK(a.TeamNames[size_t(t)] == b.TeamNames[size_t(t)],
                      a.TeamNames[size_t(t)] + QStringLiteral(" / ") + b.TeamNames[size_t(t)]);
        PW_FUZZ_CHECK(SameDouble(a.TeamCaps[size_t(t)], b.TeamCaps[size_t(t)]), QString());
    }
    // The settings reader reads the slots of the league's teams in every round.
    const int rounds = leagueOnly ? a.NumRounds : SetupData::kMaxRounds;
    for (int r = 0; r < rounds; ++r)
        for (int t = 0; t < a.NumTeams; ++t)
            PW_FUZZ_CHECK(a.PickOrder[size_t(r)][size_t(t)] == b.PickOrder[size_t(r)][size_t(t)],
                          QStringLiteral("round %1 slot %2").arg(r + 1).arg(t + 1));
    if (leagueOnly) return;
    for (auto f : {&SetupData::PlayerPool, &SetupData::TeamData, &SetupData::DraftStatus, &SetupData::TeamStats,
                   &SetupData::DraftSummary, &SetupData::KeeperList})
        PW_FUZZ_CHECK(a.*f == b.*f, QString());
}

void SmallTable()
{
    using namespace mdlPlayers;
    // The last two rows put a comma and double quotes into names, characters that a delimited text
    // format has to quote or escape.
    static const struct { const char* pos; const char* last; const char* first; const char* team; } kPlayers[] = {
        {"QB", "Arm", "Quinn", "AAA"},   {"QB", "Toss", "Tim", "BBB"},     {"RB", "Runner", "Ray", "AAA"},
        {"RB", "Rush", "", "BBB"},       {"RB", "Back", "Bo", "CCC"},      {"WR", "Wide", "Wes", "AAA"},
        {"WR", "Hands", "Hal", "CCC"},   {"TE", "Tight", "Tia", "BBB"},    {"PK", "Kicker", "", "CCC"},
        {"DEF", "Crows", "", "CRO"},     {"DL", "End", "Dee", "AAA"},      {"DB", "Safe", "Sam", "BBB"},
        {"LB", "Line", "Lou", "CCC"},    {"WR", "Smith, Jr.", "Al", "AAA"}, {"RB", "\"Hat\" Co", "Bob", "BBB"},
    };
    Players = PlayerTable{};
    PlayerCount = 0;
    for (const auto& k : kPlayers) {
        PlayerData& p = Players[size_t(PlayerCount)];
        // Ids are the slot plus one, the relation by which the targets get from an Id back to its
        // slot.
        p.Id = int16_t(PlayerCount + 1);
        SetField(p.Pos, QString::fromLatin1(k.pos));
        SetField(p.Last, QString::fromLatin1(k.last));
        SetField(p.First, QString::fromLatin1(k.first));
        SetField(p.Team, QString::fromLatin1(k.team));
        // The values fall with the slot, so no two players tie. Over the 15 rows yards go from
        // 1000 to 300, points from 200 to 60 and VBD from 50 to -20, passing zero at slot 10.
        p.RushYards = 1000.0f - 50.0f * float(PlayerCount);
        p.Points = 200.0f - 10.0f * float(PlayerCount);
        p.VBD = 50.0f - 5.0f * float(PlayerCount);
        ++PlayerCount;
    }
    // Sorted only after the last name is in: the index describes the table as it stands, so a
    // later change to a key field needs another sort. The bound passed is the last used slot, 14,
    // not the count.
    SortPlayerIndex(Players, NameOrder, kKeyName, PlayerCount - 1, false);
}

// --- the draft room's grids ------------------------------------------------------------

DraftGrids::DraftGrids()
{
    // Column counts are set once here; Reset and ApplySetup change only row counts.
    for (pw::GridModel& g : pool) g.GridColumnCount(8);
    for (pw::GridModel& g : rosters) g.GridColumnCount(12);
    stats.GridColumnCount(13);
    summary.GridColumnCount(7);
    keepers.GridColumnCount(6);
}

void DraftGrids::Reset(int teams)
{
    teams_ = teams;
    for (pw::GridModel& g : pool) g.GridRowCount(0);
    for (pw::GridModel& g : rosters) g.GridRowCount(0);
    // Going through 0 rows discards the old cells even when the team count is unchanged. A league
    // of 12 then gets 13 rows.
    stats.GridRowCount(0);
    stats.GridRowCount(teams + 1);  // one row per team and TOTALS
    summary.GridRowCount(0);
    keepers.GridRowCount(0);
}

mdlGlobals::LeagueGrids DraftGrids::View()
{
    // The callbacks hold this object's address, so the view must not outlive it, and they read
    // teams_ at each call: after ApplySetup takes a league from 12 teams to 10, Roster(10) gives
    // nullptr.
    mdlGlobals::LeagueGrids g;
    g.PoolTabCount = [] { return 10; };
    g.PoolTabCaption = [](int tab) { return mdlGlobals::PosTable[size_t(tab)].Name; };
    g.PoolGrid = [this](int tab) { return tab >= 0 && tab < 10 ? &pool[size_t(tab)] : nullptr; };
    g.TeamCount = [this] { return teams_; };
    g.Roster = [this](int t) { return t >= 0 && t < teams_ ? &rosters[size_t(t)] : nullptr; };
    g.Stats = [this] { return &stats; };
    g.Summary = [this] { return &summary; };
    g.Keepers = [this] { return &keepers; };
    g.ApplySetup = [this] {
        // Another team count lays out the rosters and Team Stats anew; the
        // Draft Summary and the Keeper List stay.
        if (mdlGlobals::Setup.NumTeams == teams_) return;
        teams_ = mdlGlobals::Setup.NumTeams;
        // Empties all the rosters, not just those of the new league, and the drafted marks go with
        // them so that no player stays marked for a roster that no longer lists him.
        for (pw::GridModel& r : rosters) r.GridRowCount(0);
        for (int s = 0; s < mdlPlayers::PlayerCount; ++s) mdlPlayers::Players[size_t(s)].DraftedBy = 0;
        stats.GridRowCount(0);
        stats.GridRowCount(teams_ + 1);
    };
    return g;
}

QStringList DraftGrids::Cells() const
{
    QStringList out;
    auto add = [&out](const pw::GridModel& g, const QString& name) {
        // Rows count from 1, while column 0 is read besides the numbered columns because it holds
        // a roster row's Id. An empty grid adds no lines.
        for (int r = 1; r <= g.GridRowCount(); ++r) {
            QStringList row;
            for (int c = 0; c <= g.GridColumnCount(); ++c) row << g.GridGetText(c, r);
            // The separator keeps cell borders visible: without it "ab", "c" and "a", "bc" would
            // join to the same text.
            out << name + QLatin1Char(':') + row.join(QChar(0x1F));
        }
    };
    // Only the rosters of the current league are listed, and the pool grids are not part of the
    // result.
    for (int t = 0; t < teams_; ++t) add(rosters[size_t(t)], QStringLiteral("team %1").arg(t + 1));
    add(stats, QStringLiteral("stats"));
    add(summary, QStringLiteral("summary"));
    add(keepers, QStringLiteral("keepers"));
    return out;
}

}  // namespace pwfuzz
