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
//    of the Player Pool, and the Keeper List shows the same player.
// DraftRoomFaults() lists every broken rule in words (empty when all hold).
#pragma once

#include <map>
#include <set>
#include <tuple>
#include <QLabel>
#include <QString>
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

inline QStringList DraftRoomFaults()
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
            if (grid == frmPlayers::kOverall) ++inOverall[key];
            else if (GroupOf(PosCode(g.GridGetText(C::kColPos, r))) == grid) ++inGroup[key];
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
        if (rosters + overall != 1 || overall != group)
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

}  // namespace pwtest
