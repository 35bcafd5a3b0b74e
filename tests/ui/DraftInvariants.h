// What must hold in the draft room after any user action, worked out here
// from the windows' grids on their own (not with the draft room's code):
//  - each player of the player table (of a position in use) is either in the
//    Player Pool (once in Overall and once in his position grid) or on
//    exactly one roster;
//  - each pick label of a real slot (round and pick 1 or more) stands at most
//    once in the Draft Summary; every summary row has its roster row (same
//    team, pick label, player and NFL team) and every roster row its summary
//    row; every keeper has his "Keeper" summary row and the other way round;
//  - the current pick is the first free slot, or the draft is over when none
//    is left, and Draft Status shows it;
//  - Team Stats holds what the rosters, the summary and the Keeper List give:
//    counts, money paid and left, every team's next pick (its first free
//    slot), and TOTALS the sum of the team rows;
//  - the player shown on Draft Status (when not typed in by hand) is a row
//    of the Player Pool, and the Keeper List shows the same player;
//  - no pool grid lists a player of a position the league does not use.
// DraftRoomFaults() lists every broken rule in words (empty when all hold).
//
// ModelFaults() holds the windows against a model of the draft kept by the
// caller from what the user did (the picks with the amounts typed, the
// keepers, the team names, budgets, rounds and pick order set, hand-added
// players back in the pool): every column of the rosters, the Draft Summary
// and the Keeper List, Team Stats' money, the league's setup, the team on
// the clock and the Move To box. DraftSnapshot() is every text the draft
// room shows, to compare before and after the league is saved and opened.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <vector>
#include <QComboBox>
#include <set>
#include <tuple>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QStringList>

#include "base/Numbers.h"
#include "core/Calc.h"
#include "core/Globals.h"
#include "core/PickLabels.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/PosTable.h"
#include "draft/frmDraftSummary.h"
#include "draft/frmMain.h"
#include "draft/frmPlayers.h"
#include "teams/frmKeeperList.h"
#include "teams/frmStats.h"
#include "teams/frmTeams.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

namespace pwtest {

// The position code at the front of a "Pos" text ("TE7" gives "TE").
inline QString PosCode(const QString& pos)
{
    int n = 0;
    while (n < pos.size() && pos[n].isLetter()) ++n;
    return pos.left(n);
}

// A player as the grids name him: "Player|Team|code".
inline QString PlayerKey(const QString& player, const QString& nfl, const QString& pos)
{
    return player + QLatin1Char('|') + nfl + QLatin1Char('|') + PosCode(pos);
}

inline bool IsKeeperText(const QString& status)
{
    return status.trimmed().compare(QLatin1String("Keeper"), Qt::CaseInsensitive) == 0;
}

// The group (Team Stats column - 3, Player Pool grid) a position code counts in.
inline int GroupOf(const QString& code)
{
    if (code == QLatin1String("TE") && mdlGlobals::Setup.CombineTEWR) return 2;
    static const char* const codes[9] = {"QB", "RB", "WR", "TE", "PK", "DL", "DB", "LB", "DEF"};
    for (int i = 0; i < 9; ++i)
        if (code == QLatin1String(codes[i])) return i;
    return 9;
}

// The player table loaded from the program folder, then every player once
// more as a twin (first name, or a defence's name, led by "Twin", Id after
// the last), so that Ids run past 998 and Id 999 is a player of the table;
// saved back as "Players.dat". The number of players before the twins.
inline int TwinThePlayerTable()
{
    mdlPlayers::LoadPlayerTable();
    const int n = mdlPlayers::PlayerCount;
    for (int s = 0; s < n && n + s < mdlPlayers::kTableRecords; ++s) {
        mdlPlayers::PlayerData p = mdlPlayers::Players[size_t(s)];
        p.Id = int16_t(n + s + 1);
        mdlPlayers::SetField(p.First, QStringLiteral("Twin") + mdlPlayers::FieldTrimmed(p.First));
        if (mdlPlayers::FieldTrimmed(p.Pos) == QLatin1String("DEF"))
            mdlPlayers::SetField(p.Last, QStringLiteral("Twin ") + mdlPlayers::FieldTrimmed(p.Last));
        mdlPlayers::Players[size_t(n + s)] = p;
    }
    mdlPlayers::PlayerCount = int16_t(std::min(2 * n, int(mdlPlayers::kTableRecords)));
    return mdlPlayers::SavePlayerTable() ? n : 0;
}

// `poolFromTable`: whether the Player Pool was filled from the player table
// (by the last revaluation) or, after a VBD import, from the file imported:
// then no player of the table stands in it, and the model holds each row of
// it (DraftModel::extras).
inline QStringList DraftRoomFaults(bool poolFromTable = true)
{
    using mdlGlobals::Setup;
    QStringList faults;
    frmPlayers* pool = frmPlayers::instance();
    frmTeams* teams = frmTeams::instance();
    frmStats* stats = frmStats::instance();
    frmDraftSummary* ds = frmDraftSummary::instance();
    frmKeeperList* kl = frmKeeperList::instance();
    frmMain::Form* status = frmMain::instance();
    if (!pool || !teams || !stats || !ds || !kl || !status) return {QStringLiteral("a window is missing")};
    const int N = Setup.NumTeams, R = Setup.NumRounds;
    using C = frmPlayers::Column;
    using T = frmTeams::Column;
    using D = frmDraftSummary::Column;
    using K = frmKeeperList::Column;
    const pw::GridModel& summary = ds->Summary();
    const pw::GridModel& keepers = kl->Keepers();

    // --- players: the pool or one roster ------------------------------------------------
    std::map<QString, int> onRosters, inOverall, inGroup;
    for (int t = 0; t < N; ++t) {
        const pw::GridModel& g = teams->Roster(t);
        for (int r = 1; r <= g.GridRowCount(); ++r)
            ++onRosters[PlayerKey(g.GridGetText(T::kColPlayer, r), g.GridGetText(T::kColTeam, r),
                                  g.GridGetText(T::kColPos, r))];
    }
    for (int grid = 0; grid < frmPlayers::kGridCount; ++grid) {
        const pw::GridModel& g = pool->Pool(grid);
        for (int r = 1; r <= g.GridRowCount(); ++r) {
            const QString key =
                PlayerKey(g.GridGetText(C::kColPlayer, r), g.GridGetText(C::kColTeam, r), g.GridGetText(C::kColPos, r));
            const int group = GroupOf(PosCode(g.GridGetText(C::kColPos, r)));
            // An import lists its defensive players whatever the league uses.
            if (poolFromTable && (group >= 9 || !mdlGlobals::PosTable[size_t(group)].Active))
                faults << QStringLiteral("%1 stands in pool grid %2, a position the league does not use").arg(key).arg(grid);
            if (grid == frmPlayers::kOverall) ++inOverall[key];
            else if (group == grid) ++inGroup[key];
            else faults << QStringLiteral("%1 stands in pool grid %2, not his group's").arg(key).arg(grid);
        }
    }
    for (int s = 0; s < mdlPlayers::PlayerCount; ++s) {
        const mdlPlayers::PlayerData& p = mdlPlayers::Players[size_t(s)];
        const QString code = mdlPlayers::FieldTrimmed(p.Pos);
        if (!mdlCalc::IsPosShown(code)) continue;
        const QString key = PlayerKey(
            mdlPlayers::FormatPlayerName(mdlPlayers::FieldTrimmed(p.Last), mdlPlayers::FieldTrimmed(p.First), code),
            mdlPlayers::FieldTrimmed(p.Team), code);
        const int rosters = onRosters.count(key) ? onRosters[key] : 0;
        const int overall = inOverall.count(key) ? inOverall[key] : 0;
        const int group = inGroup.count(key) ? inGroup[key] : 0;
        if (!poolFromTable) {
            if (overall + group > 0)
                faults << QStringLiteral("%1 (Id %2) of the player table stands in the Player Pool after an import")
                              .arg(key).arg(p.Id);
            if (rosters > 1) faults << QStringLiteral("%1 (Id %2) stands on %3 rosters").arg(key).arg(p.Id).arg(rosters);
        } else if (rosters + overall != 1 || overall != group)
            faults << QStringLiteral("%1 (Id %2): on %3 rosters, %4 times in Overall, %5 in his group")
                          .arg(key).arg(p.Id).arg(rosters).arg(overall).arg(group);
        if (faults.size() > 8) return faults;
    }

    // --- picks: the summary, the rosters and the Keeper List agree -------------------------
    using Pick = std::tuple<int, QString, QString, QString>;  // team, label, player, NFL team
    std::multiset<Pick> fromRosters, fromSummary, keeperRows, keeperSummary;
    std::set<QString> labels;
    for (int t = 0; t < N; ++t) {
        const pw::GridModel& g = teams->Roster(t);
        for (int r = 1; r <= g.GridRowCount(); ++r)
            fromRosters.insert({t, g.GridGetText(T::kColPick, r), g.GridGetText(T::kColPlayer, r),
                                g.GridGetText(T::kColTeam, r)});
    }
    for (int r = 1; r <= summary.GridRowCount(); ++r) {
        const QString label = summary.GridGetText(D::kColPick, r);
        int16_t round = 0, pick = 0;
        mdlINIFile::ParsePickLabel(label, round, pick);
        if (round >= 1 && pick >= 1 && !labels.insert(label).second)
            faults << QStringLiteral("pick %1 stands twice in the Draft Summary").arg(label);
        const Pick p{int(summary.GridGetNumber(D::kColTeamIndex, r)), label, summary.GridGetText(D::kColPlayer, r),
                     summary.GridGetText(D::kColTeam, r)};
        fromSummary.insert(p);
        if (IsKeeperText(summary.GridGetText(D::kColStatus, r))) keeperSummary.insert(p);
    }
    for (int r = 1; r <= keepers.GridRowCount(); ++r)
        keeperRows.insert({int(keepers.GridGetNumber(K::kColTeamIndex, r)), keepers.GridGetText(K::kColPick, r),
                           keepers.GridGetText(K::kColPlayer, r), keepers.GridGetText(K::kColTeam, r)});
    auto describe = [](const std::multiset<Pick>& a, const std::multiset<Pick>& b) {
        QStringList out;
        std::multiset<Pick> left = a;
        for (const Pick& p : b) {
            auto it = left.find(p);
            if (it != left.end()) left.erase(it);
        }
        for (const Pick& p : left)
            out << QStringLiteral("team %1 %2 %3 (%4)").arg(std::get<0>(p) + 1).arg(std::get<1>(p), std::get<2>(p),
                                                                                  std::get<3>(p));
        return out.join(QStringLiteral(", "));
    };
    if (fromRosters != fromSummary)
        faults << QStringLiteral("rosters and Draft Summary differ: only on rosters [%1], only in the summary [%2]")
                      .arg(describe(fromRosters, fromSummary), describe(fromSummary, fromRosters));
    if (keeperRows != keeperSummary)
        faults << QStringLiteral("Keeper List and keeper picks differ: only kept [%1], only in the summary [%2]")
                      .arg(describe(keeperRows, keeperSummary), describe(keeperSummary, keeperRows));

    // --- the current pick ------------------------------------------------------------------------
    std::set<QString> taken;
    for (const QString& l : summary.GridGetColumnText(D::kColPick, 1)) taken.insert(l);
    for (const QString& l : keepers.GridGetColumnText(K::kColPick, 1)) taken.insert(l);
    int firstRound = 0, firstPick = 0;
    std::map<int, QString> nextPick;  // team number -> its first free slot
    for (int r = 1; r <= R; ++r) {
        for (int p = 1; p <= N; ++p) {
            const QString label = mdlGlobals::FormatPickLabel(r, p);
            if (taken.count(label)) continue;
            if (firstRound == 0) {
                firstRound = r;
                firstPick = p;
            }
            const int owner = Setup.PickOrder[size_t(r - 1)][size_t(p - 1)];
            if (!nextPick.count(owner)) nextPick[owner] = label;
        }
    }
    if (firstRound == 0) {
        if (!mdlGlobals::DraftOver) faults << QStringLiteral("every slot is taken but the draft is not over");
        if (status->lblTeam->text() != QLatin1String("Draft is Over!"))
            faults << QStringLiteral("Draft Status shows \"%1\" once the draft is over").arg(status->lblTeam->text());
    } else {
        const QString want = mdlGlobals::FormatPickLabel(firstRound, firstPick);
        const QString got = mdlGlobals::FormatPickLabel(int(pw::LeadingNumber(mdlGlobals::CurRound)),
                                                        int(pw::LeadingNumber(mdlGlobals::CurPick)));
        if (mdlGlobals::DraftOver || got != want)
            faults << QStringLiteral("the current pick is %1%2, the first free slot %3")
                          .arg(got, mdlGlobals::DraftOver ? QStringLiteral(" (draft over)") : QString(), want);
        if (status->lblRound->text() != pw::FormatInt(firstRound) || status->lblPick->text() != pw::FormatInt(firstPick))
            faults << QStringLiteral("Draft Status shows round %1 pick %2 for %3")
                          .arg(status->lblRound->text(), status->lblPick->text(), want);
    }

    // --- Team Stats from the rosters -------------------------------------------------------------
    const pw::GridModel& st = stats->Stats();
    if (st.GridRowCount() != N + 1) {
        faults << QStringLiteral("Team Stats has %1 rows for %2 teams").arg(st.GridRowCount()).arg(N);
        return faults;
    }
    std::array<double, 9> totalCounts{};
    double totalPaid = 0, totalLeft = 0;
    for (int t = 0; t < N; ++t) {
        const pw::GridModel& g = teams->Roster(t);
        std::array<double, 9> counts{};
        double paid = 0;
        for (int r = 1; r <= g.GridRowCount(); ++r) {
            const int group = GroupOf(PosCode(g.GridGetText(T::kColPos, r)));
            if (group < 9) ++counts[size_t(group)];
            paid += g.GridGetNumber(T::kColAmtPaid, r);
        }
        const int row = t + 1;
        for (int i = 0; i < 9; ++i) {
            totalCounts[size_t(i)] += counts[size_t(i)];
            if (st.GridGetNumber(frmStats::kColFirstCount + i, row) != counts[size_t(i)])
                faults << QStringLiteral("Team Stats: team %1 holds %2 of group %3, shows %4")
                              .arg(t + 1).arg(counts[size_t(i)]).arg(i).arg(st.GridGetText(frmStats::kColFirstCount + i, row));
        }
        const double left = Setup.TeamCaps[size_t(t)] - paid;
        totalPaid += paid;
        totalLeft += left;
        if (std::abs(st.GridGetNumber(frmStats::kColAmtPaid, row) - paid) > 1e-6 ||
            std::abs(st.GridGetNumber(frmStats::kColAmtLeft, row) - left) > 1e-6)
            faults << QStringLiteral("Team Stats: team %1 paid %2 and has %3 left, shows %4 and %5")
                          .arg(t + 1).arg(paid).arg(left)
                          .arg(st.GridGetText(frmStats::kColAmtPaid, row), st.GridGetText(frmStats::kColAmtLeft, row));
        const QString next = nextPick.count(t + 1) ? nextPick[t + 1] : QString();
        if (st.GridGetText(frmStats::kColPick, row) != next)
            faults << QStringLiteral("Team Stats: team %1's next pick is \"%2\", shows \"%3\"")
                          .arg(t + 1).arg(next, st.GridGetText(frmStats::kColPick, row));
    }
    const int totals = N + 1;
    for (int i = 0; i < 9; ++i)
        if (st.GridGetNumber(frmStats::kColFirstCount + i, totals) != totalCounts[size_t(i)])
            faults << QStringLiteral("TOTALS of group %1 is %2, the rows add up to %3")
                          .arg(i).arg(st.GridGetText(frmStats::kColFirstCount + i, totals)).arg(totalCounts[size_t(i)]);
    if (std::abs(st.GridGetNumber(frmStats::kColAmtPaid, totals) - totalPaid) > 1e-6 ||
        std::abs(st.GridGetNumber(frmStats::kColAmtLeft, totals) - totalLeft) > 1e-6)
        faults << QStringLiteral("TOTALS money %1 / %2, the rows add up to %3 / %4")
                      .arg(st.GridGetText(frmStats::kColAmtPaid, totals), st.GridGetText(frmStats::kColAmtLeft, totals))
                      .arg(totalPaid).arg(totalLeft);

    // --- the shown player ---------------------------------------------------------------------------
    const QString shownPos = status->lblPos->text(), shownName = status->lblName->text(),
                  shownTeam = status->lblNFLTeam->text();
    if (kl->lblName->text() != shownName || kl->lblNFLTeam->text() != shownTeam || kl->lblPos->text() != shownPos ||
        kl->ManFlag != status->ManFlag)
        faults << QStringLiteral("Keeper List shows %1, Draft Status %2").arg(kl->lblName->text(), shownName);
    if (!status->ManFlag && !shownName.isEmpty()) {
        bool found = false;
        for (int grid : {pool->tabPlayers->TabActive(), int(frmPlayers::kOverall)}) {
            if (grid < 0 || grid >= frmPlayers::kGridCount) continue;
            const pw::GridModel& g = pool->Pool(grid);
            for (int r = 1; r <= g.GridRowCount() && !found; ++r)
                found = g.GridGetText(C::kColPlayer, r) == shownName && g.GridGetText(C::kColTeam, r) == shownTeam &&
                        frmMain::PosRank2Pos(g.GridGetText(C::kColPos, r)) == shownPos;
        }
        if (!found) faults << QStringLiteral("Draft Status shows %1 (%2), who is not in the Player Pool").arg(shownName, shownTeam);
    }
    return faults;
}

// --- the caller's model of the draft ------------------------------------------------------------

// One pick or keeper as the user made it.
struct ModelPick {
    int team = 0;  // 0-based
    QString label, player, nfl, code;
    double paid = 0;  // what was typed into the amount box (its leading number)
    bool keeper = false;
};

struct DraftModel {
    int teams = 0, rounds = 0;
    std::array<QString, 32> names;
    std::array<double, 32> caps{};
    std::array<std::array<int, 32>, 40> order{};  // team number of each slot
    std::vector<ModelPick> picks;
    // Players not of the player table (typed in by hand) who went back to
    // the pool: "Player|Team|code", each once in Overall and once in his group.
    std::multiset<QString> extras;

    // The default (snake) order of the league's rounds and teams.
    void Snake()
    {
        for (int r = 0; r < 40; ++r)
            for (int p = 0; p < 32; ++p) order[size_t(r)][size_t(p)] = 0;
        for (int r = 0; r < rounds; ++r)
            for (int p = 0; p < teams; ++p) order[size_t(r)][size_t(p)] = (r % 2 == 0) ? p + 1 : teams - p;
    }
    bool Taken(const QString& label) const
    {
        for (const ModelPick& m : picks)
            if (m.label == label) return true;
        return false;
    }
    // The first slot of the league nobody holds; {0, 0} once every one is taken.
    std::pair<int, int> FirstFree() const
    {
        std::set<QString> taken;
        for (const ModelPick& m : picks) taken.insert(m.label);
        for (int r = 1; r <= rounds; ++r)
            for (int p = 1; p <= teams; ++p)
                if (!taken.count(mdlGlobals::FormatPickLabel(r, p))) return {r, p};
        return {0, 0};
    }
    int Drafted() const
    {
        int n = 0;
        for (const ModelPick& m : picks) n += m.keeper ? 0 : 1;
        return n;
    }
    // Takes back every pick that is not a keeper.
    void TakeBackPicks()
    {
        std::erase_if(picks, [](const ModelPick& m) { return !m.keeper; });
    }
};

// Whether the league uses a position (its group's tab is shown).
inline bool PositionInUse(const QString& code)
{
    const int g = GroupOf(code);
    return g < 9 && mdlGlobals::PosTable[size_t(g)].Active;
}

inline QString Money(double v) { return pw::FormatDouble(v); }

// `moveToBox`: whether the Move To box must show the team on the clock (a
// step that chose a team there itself and drafted nobody leaves it chosen).
inline QStringList ModelFaults(const DraftModel& m, bool moveToBox = true)
{
    using mdlGlobals::Setup;
    QStringList faults;
    frmTeams* teams = frmTeams::instance();
    frmStats* stats = frmStats::instance();
    frmDraftSummary* ds = frmDraftSummary::instance();
    frmKeeperList* kl = frmKeeperList::instance();
    frmMain::Form* status = frmMain::instance();
    frmPlayers* pool = frmPlayers::instance();
    if (!teams || !stats || !ds || !kl || !status || !pool) return {QStringLiteral("a window is missing")};
    using T = frmTeams::Column;
    using D = frmDraftSummary::Column;
    using K = frmKeeperList::Column;
    using C = frmPlayers::Column;

    // --- the league as the user set it ---------------------------------------------------------
    if (Setup.NumTeams != m.teams || Setup.NumRounds != m.rounds) {
        faults << QStringLiteral("the league has %1 teams and %2 rounds, the user set %3 and %4")
                      .arg(Setup.NumTeams).arg(Setup.NumRounds).arg(m.teams).arg(m.rounds);
        return faults;
    }
    for (int t = 0; t < m.teams; ++t) {
        if (Setup.TeamNames[size_t(t)] != m.names[size_t(t)])
            faults << QStringLiteral("team %1 is named \"%2\", the user named it \"%3\"")
                          .arg(t + 1).arg(Setup.TeamNames[size_t(t)], m.names[size_t(t)]);
        if (Setup.TeamCaps[size_t(t)] != m.caps[size_t(t)])
            faults << QStringLiteral("team %1 has a budget of %2, the user set %3")
                          .arg(t + 1).arg(Setup.TeamCaps[size_t(t)]).arg(m.caps[size_t(t)]);
    }
    for (int r = 0; r < m.rounds; ++r)
        for (int p = 0; p < m.teams; ++p)
            if (Setup.PickOrder[size_t(r)][size_t(p)] != m.order[size_t(r)][size_t(p)])
                faults << QStringLiteral("slot %1 belongs to team %2, the user gave it to team %3")
                              .arg(mdlGlobals::FormatPickLabel(r + 1, p + 1))
                              .arg(Setup.PickOrder[size_t(r)][size_t(p)])
                              .arg(m.order[size_t(r)][size_t(p)]);
    if (faults.size() > 8) return faults;

    // --- every column of the rosters, the summary and the Keeper List ---------------------------
    // A row as compared: team|label|player|NFL team|code|amount|selected by|keeper.
    auto row = [&](int team, const QString& label, const QString& player, const QString& nfl, const QString& code,
                   double paid, const QString& by, bool keeper) {
        return QStringList{QString::number(team + 1), label, player, nfl, code, Money(paid), by,
                           keeper ? QStringLiteral("Keeper") : QString()}
            .join(QLatin1Char('|'));
    };
    std::multiset<QString> want, wantRosters, wantKeepers;
    for (const ModelPick& p : m.picks) {
        const QString by = p.team < 32 ? m.names[size_t(p.team)] : QString();
        want.insert(row(p.team, p.label, p.player, p.nfl, p.code, p.paid, by, p.keeper));
        wantRosters.insert(row(p.team, p.label, p.player, p.nfl, p.code, p.paid, QString(), false));
        if (p.keeper) wantKeepers.insert(row(p.team, p.label, p.player, p.nfl, p.code, p.paid, by, true));
    }
    std::multiset<QString> gotSummary, gotRosters, gotKeepers;
    std::map<QString, QString> rosterPos;  // team|label|player|NFL team -> the roster's "Pos"
    for (int t = 0; t < m.teams; ++t) {
        const pw::GridModel& g = teams->Roster(t);
        for (int r = 1; r <= g.GridRowCount(); ++r) {
            const QString pos = g.GridGetText(T::kColPos, r);
            gotRosters.insert(row(t, g.GridGetText(T::kColPick, r), g.GridGetText(T::kColPlayer, r),
                                  g.GridGetText(T::kColTeam, r), PosCode(pos), g.GridGetNumber(T::kColAmtPaid, r),
                                  QString(), false));
            rosterPos[QStringList{QString::number(t), g.GridGetText(T::kColPick, r), g.GridGetText(T::kColPlayer, r),
                                  g.GridGetText(T::kColTeam, r)}.join(QLatin1Char('|'))] = pos;
        }
    }
    const pw::GridModel& summary = ds->Summary();
    std::map<QString, QString> summaryPos;
    for (int r = 1; r <= summary.GridRowCount(); ++r) {
        const QString teamText = summary.GridGetText(D::kColTeamIndex, r);
        const int team = int(pw::LeadingNumber(teamText));
        const QString pos = summary.GridGetText(D::kColPos, r);
        gotSummary.insert(row(team, summary.GridGetText(D::kColPick, r), summary.GridGetText(D::kColPlayer, r),
                              summary.GridGetText(D::kColTeam, r), PosCode(pos), summary.GridGetNumber(D::kColAmtPaid, r),
                              summary.GridGetText(D::kColSelectedBy, r),
                              IsKeeperText(summary.GridGetText(D::kColStatus, r))));
        const QString key = QStringList{QString::number(team), summary.GridGetText(D::kColPick, r),
                                        summary.GridGetText(D::kColPlayer, r), summary.GridGetText(D::kColTeam, r)}
                                .join(QLatin1Char('|'));
        summaryPos[key] = pos;
        auto it = rosterPos.find(key);
        if (it != rosterPos.end() && it->second != pos)
            faults << QStringLiteral("pick %1 is \"%2\" on the roster and \"%3\" in the Draft Summary")
                          .arg(summary.GridGetText(D::kColPick, r), it->second, pos);
    }
    const pw::GridModel& keepers = kl->Keepers();
    for (int r = 1; r <= keepers.GridRowCount(); ++r) {
        const int team = int(pw::LeadingNumber(keepers.GridGetText(K::kColTeamIndex, r)));
        const QString pos = keepers.GridGetText(K::kColPos, r);
        gotKeepers.insert(row(team, keepers.GridGetText(K::kColPick, r), keepers.GridGetText(K::kColPlayer, r),
                              keepers.GridGetText(K::kColTeam, r), PosCode(pos), keepers.GridGetNumber(K::kColAmtPaid, r),
                              keepers.GridGetText(K::kColSelectedBy, r), true));
        const QString key = QStringList{QString::number(team), keepers.GridGetText(K::kColPick, r),
                                        keepers.GridGetText(K::kColPlayer, r), keepers.GridGetText(K::kColTeam, r)}
                                .join(QLatin1Char('|'));
        auto it = summaryPos.find(key);
        if (it != summaryPos.end() && it->second != pos)
            faults << QStringLiteral("keeper %1 is \"%2\" in the Keeper List and \"%3\" in the Draft Summary")
                          .arg(keepers.GridGetText(K::kColPick, r), pos, it->second);
    }
    auto differ = [&](const char* what, const std::multiset<QString>& got, const std::multiset<QString>& expected) {
        if (got == expected) return;
        QStringList extra, missing;
        std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(), std::back_inserter(extra));
        std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(), std::back_inserter(missing));
        faults << QStringLiteral("what the user did and %1 differ: it shows [%2], not [%3]")
                      .arg(QLatin1String(what), extra.mid(0, 4).join(QStringLiteral(", ")),
                           missing.mid(0, 4).join(QStringLiteral(", ")));
    };
    differ("the Draft Summary", gotSummary, want);
    differ("the rosters", gotRosters, wantRosters);
    differ("the Keeper List", gotKeepers, wantKeepers);

    // --- money: what was paid, and what is left of the budget the user set ----------------------
    const pw::GridModel& st = stats->Stats();
    for (int t = 0; t < m.teams && t + 1 < st.GridRowCount(); ++t) {
        double paid = 0;
        for (const ModelPick& p : m.picks)
            if (p.team == t) paid += p.paid;
        const double left = m.caps[size_t(t)] - paid;
        if (std::abs(st.GridGetNumber(frmStats::kColAmtPaid, t + 1) - paid) > 1e-6 ||
            std::abs(st.GridGetNumber(frmStats::kColAmtLeft, t + 1) - left) > 1e-6)
            faults << QStringLiteral("Team Stats: team %1 paid %2 and has %3 left, shows %4 and %5")
                          .arg(t + 1).arg(paid).arg(left)
                          .arg(st.GridGetText(frmStats::kColAmtPaid, t + 1), st.GridGetText(frmStats::kColAmtLeft, t + 1));
    }

    // --- the team on the clock -------------------------------------------------------------------
    const auto [round, pick] = m.FirstFree();
    if (round == 0) {
        if (status->lblTeam->text() != QLatin1String("Draft is Over!"))
            faults << QStringLiteral("every slot is taken, Draft Status shows \"%1\"").arg(status->lblTeam->text());
        if (moveToBox && status->cboMoveTo->currentIndex() != -1)
            faults << QStringLiteral("the draft is over, the Move To box shows team %1").arg(status->cboMoveTo->currentIndex() + 1);
    } else {
        const int team = m.order[size_t(round - 1)][size_t(pick - 1)];
        const QString name = team >= 1 && team <= 32 ? m.names[size_t(team - 1)] : QString();
        if (status->lblRound->text() != pw::FormatInt(round) || status->lblPick->text() != pw::FormatInt(pick) ||
            status->lblTeam->text() != name)
            faults << QStringLiteral("on the clock: round %1 pick %2 \"%3\"; Draft Status shows %4 %5 \"%6\"")
                          .arg(round).arg(pick).arg(name, status->lblRound->text(), status->lblPick->text(),
                                                    status->lblTeam->text());
        if (moveToBox && status->cboMoveTo->currentIndex() != team - 1)
            faults << QStringLiteral("team %1 is on the clock, the Move To box shows team %2")
                          .arg(team).arg(status->cboMoveTo->currentIndex() + 1);
    }

    // --- players typed in by hand: on a roster, or back in the pool once -------------------------
    std::set<QString> tableKeys;
    for (int s = 0; s < mdlPlayers::PlayerCount; ++s) {
        const mdlPlayers::PlayerData& p = mdlPlayers::Players[size_t(s)];
        const QString code = mdlPlayers::FieldTrimmed(p.Pos);
        tableKeys.insert(PlayerKey(
            mdlPlayers::FormatPlayerName(mdlPlayers::FieldTrimmed(p.Last), mdlPlayers::FieldTrimmed(p.First), code),
            mdlPlayers::FieldTrimmed(p.Team), code));
    }
    std::map<QString, int> overall, group;
    for (int grid = 0; grid < frmPlayers::kGridCount; ++grid) {
        const pw::GridModel& g = pool->Pool(grid);
        for (int r = 1; r <= g.GridRowCount(); ++r) {
            const QString key =
                PlayerKey(g.GridGetText(C::kColPlayer, r), g.GridGetText(C::kColTeam, r), g.GridGetText(C::kColPos, r));
            if (tableKeys.count(key)) continue;
            ++(grid == frmPlayers::kOverall ? overall : group)[key];
        }
    }
    std::set<QString> keys(m.extras.begin(), m.extras.end());
    for (const auto& [k, n] : overall) keys.insert(k);
    for (const auto& [k, n] : group) keys.insert(k);
    for (const QString& k : keys) {
        const int n = int(m.extras.count(k));
        const int o = overall.count(k) ? overall[k] : 0, g = group.count(k) ? group[k] : 0;
        if (o != n || g != n)
            faults << QStringLiteral("%1, typed in by hand, stands %2 times in Overall and %3 in his group, not %4")
                          .arg(k).arg(o).arg(g).arg(n);
    }
    return faults;
}

// Every text the draft room shows of the draft, one line per row: the
// rosters, the Draft Summary, the Keeper List, Team Stats, the Player Pool
// (without the players `leftOut`, "Player|Team|code": a league read rebuilds
// the pool from the player table), Draft Status and the league's setup.
// `withPool` false leaves the pool grids out (a pool imported from a VBD
// file is not kept by a league file's read, which refills it).
inline QStringList DraftSnapshot(const std::multiset<QString>& leftOut = {}, bool withPool = true)
{
    using mdlGlobals::Setup;
    using C = frmPlayers::Column;
    QStringList out;
    auto grid = [&](const QString& name, const pw::GridModel& g, bool pool) {
        const qsizetype head = out.size();
        out << QString();
        int n = 0;
        for (int r = 1; r <= g.GridRowCount(); ++r) {
            if (pool && leftOut.count(PlayerKey(g.GridGetText(C::kColPlayer, r), g.GridGetText(C::kColTeam, r),
                                                g.GridGetText(C::kColPos, r))))
                continue;
            QStringList cells;
            for (int c = 0; c <= g.GridColumnCount(); ++c) cells << g.GridGetText(c, r);
            out << QStringLiteral("%1 row %2: %3").arg(name).arg(++n).arg(cells.join(QLatin1Char('|')));
        }
        out[head] = QStringLiteral("%1: %2 rows").arg(name).arg(n);
    };
    frmTeams* teams = frmTeams::instance();
    for (int t = 0; t < Setup.NumTeams; ++t) grid(QStringLiteral("roster %1").arg(t + 1), teams->Roster(t), false);
    grid(QStringLiteral("Draft Summary"), frmDraftSummary::instance()->Summary(), false);
    grid(QStringLiteral("Keeper List"), frmKeeperList::instance()->Keepers(), false);
    grid(QStringLiteral("Team Stats"), frmStats::instance()->Stats(), false);
    for (int g = 0; g < frmPlayers::kGridCount && withPool; ++g)
        grid(QStringLiteral("pool grid %1").arg(g), frmPlayers::instance()->Pool(g), true);
    frmMain::Form* status = frmMain::instance();
    out << QStringLiteral("Draft Status: round %1 pick %2 team %3")
               .arg(status->lblRound->text(), status->lblPick->text(), status->lblTeam->text());
    QStringList setup{QString::number(Setup.NumTeams), QString::number(Setup.NumRounds),
                      QString::number(Setup.AuctionSupport), QString::number(Setup.CombineTEWR),
                      QString::number(Setup.ShowIDP), QString::number(Setup.GroupByPos)};
    for (int t = 0; t < Setup.NumTeams; ++t) setup << Setup.TeamNames[size_t(t)] << Money(Setup.TeamCaps[size_t(t)]);
    for (int r = 0; r < Setup.NumRounds; ++r)
        for (int p = 0; p < Setup.NumTeams; ++p) setup << QString::number(Setup.PickOrder[size_t(r)][size_t(p)]);
    out << QStringLiteral("Setup: ") + setup.join(QLatin1Char('|'));
    return out;
}

// The first lines in which two snapshots differ.
inline QStringList SnapshotFaults(const QStringList& before, const QStringList& after)
{
    QStringList faults;
    for (qsizetype i = 0; i < std::max(before.size(), after.size()) && faults.size() < 4; ++i) {
        const QString a = i < before.size() ? before[i] : QString(), b = i < after.size() ? after[i] : QString();
        if (a != b) faults << QStringLiteral("after the league was saved and opened: \"%1\" is now \"%2\"").arg(a, b);
    }
    return faults;
}

// Takes back every pick and keeper of the draft room as a user does: Undo
// Last Move until no pick is left (or, given `clearTeams`, File > Clear Teams
// answered Yes), then Remove Player on each row of the Keeper List. Each
// Undo must take back the last pick (the highest label that is no keeper's)
// and each Remove Player one keeper, without a word; Clear Teams asks once
// and leaves only the keepers; at the end no roster, Draft Summary or Keeper
// List row is left. The faults found (empty when everything came back).
inline QStringList TakeEverythingBack(QAction* clearTeams)
{
    QStringList faults;
    frmTeams* teams = frmTeams::instance();
    frmDraftSummary* ds = frmDraftSummary::instance();
    frmKeeperList* kl = frmKeeperList::instance();
    frmMain::Form* status = frmMain::instance();
    if (!teams || !ds || !kl || !status) return {QStringLiteral("a window is missing")};
    using D = frmDraftSummary::Column;
    using K = frmKeeperList::Column;
    pw::GridModel& summary = ds->Summary();
    pw::GridModel& keepers = kl->Keepers();
    auto picks = [&] {  // the labels of the summary rows that are no keeper's
        QStringList out;
        for (int r = 1; r <= summary.GridRowCount(); ++r)
            if (!IsKeeperText(summary.GridGetText(D::kColStatus, r))) out << summary.GridGetText(D::kColPick, r);
        out.sort();
        return out;
    };
    auto said = [&](const QString& what) {
        for (const QString& text : pw::Msg::Shown()) faults << QStringLiteral("%1 said \"%2\"").arg(what, text.left(200));
        pw::Msg::ClearShown();
    };
    pw::Msg::ClearShown();
    if (clearTeams) {
        pw::Msg::SetNextAnswers({true});
        clearTeams->trigger();
        if (pw::Msg::Shown().size() != 1 || pw::Msg::PendingAnswers() > 0)
            faults << QStringLiteral("Clear Teams asked %1 questions").arg(pw::Msg::Shown().size());
        pw::Msg::SetNextAnswers({});
        pw::Msg::ClearShown();
        if (!picks().isEmpty()) faults << QStringLiteral("Clear Teams left the picks %1").arg(picks().join(QLatin1Char(' ')));
    }
    for (QStringList left = picks(); !left.isEmpty(); left = picks()) {
        QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
        QStringList want = left;
        want.removeLast();
        said(QStringLiteral("Undo Last Move of %1").arg(left.last()));
        if (picks() != want) {
            faults << QStringLiteral("Undo Last Move did not take back the pick %1 (left: %2)")
                          .arg(left.last(), picks().join(QLatin1Char(' ')));
            return faults;
        }
    }
    while (keepers.GridRowCount() > 0) {
        const int before = keepers.GridRowCount();
        const QString label = keepers.GridGetText(K::kColPick, 1);
        keepers.GridSetActiveCell(K::kColPlayer, 1);
        QTest::mouseClick(kl->cmdRemovePlayer, Qt::LeftButton);
        said(QStringLiteral("Remove Player of the keeper at %1").arg(label));
        if (keepers.GridRowCount() != before - 1) {
            faults << QStringLiteral("Remove Player did not take back the keeper at %1").arg(label);
            return faults;
        }
    }
    if (summary.GridRowCount() > 0)
        faults << QStringLiteral("%1 Draft Summary rows are left once everything was taken back").arg(summary.GridRowCount());
    for (int t = 0; t < mdlGlobals::Setup.NumTeams && t < teams->GridTeamsCount(); ++t)
        if (teams->Roster(t).GridRowCount() > 0)
            faults << QStringLiteral("team %1 keeps %2 roster rows once everything was taken back")
                          .arg(t + 1).arg(teams->Roster(t).GridRowCount());
    return faults;
}

}  // namespace pwtest
