// Applying a setup to the running draft room: File > Setup closed with
// Cancel, and a league made smaller in the middle of a draft with keepers.
#include "DraftRoomFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "core/GridHelpers.h"
#include "core/PickLabels.h"
#include "core/PlayerTable.h"
#include "core/PosTable.h"
#include "core/Scoring.h"

namespace {

using C = frmPlayers::Column;
using T = frmTeams::Column;

QByteArray FileBytes(const QString& name)
{
    QFile f(pw::ProgramFile(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray PlayerBytes()
{
    QByteArray out;
    for (int i = 0; i < mdlPlayers::PlayerCount; ++i)
        out += mdlPlayers::PlayerRecordToBytes(mdlPlayers::Players[size_t(i)]);
    return out;
}

class ApplySetup : public pwtest::DraftRoom {
protected:
    void StartWithPool(int teams, int rounds)
    {
        ASSERT_TRUE(CopyDefaultData());
        SetupData s = mdlGlobals::DefaultSetup();
        s.NumTeams = int16_t(teams);
        s.NumRounds = int16_t(rounds);
        for (int t = 0; t < teams; ++t) s.TeamNames[size_t(t)] = QStringLiteral("Team %1").arg(t + 1);
        mdlGlobals::SnakeOrder(s, teams);
        ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
        StartUp();
        SetupCancelled();
        ASSERT_GT(Overall().GridRowCount(), 100);
    }
    pw::GridModel& Overall() { return pool()->Pool(frmPlayers::kOverall); }
    pw::GridModel& Roster(int team) { return teams()->Roster(team); }
    int PoolRows(const QString& player, const QString& nfl)
    {
        int n = 0;
        for (int g = 0; g < frmPlayers::kGridCount; ++g) {
            const pw::GridModel& m = pool()->Pool(g);
            for (int r = 1; r <= m.GridRowCount(); ++r)
                n += m.GridGetText(C::kColPlayer, r) == player && m.GridGetText(C::kColTeam, r) == nfl;
        }
        return n;
    }

    struct Keeper {
        QString player, nfl, posRank;
        int slot = -1;
    };
    // Keeps the player of Overall row `row` for team `team` (0-based) at
    // (round, pick), leaving what a league file leaves: his roster row, his
    // Keeper List row, his "Keeper" row in the Draft Summary and his drafted
    // mark, with his pool rows gone and his team's counters raised.
    Keeper Keep(int row, int team, int round, int pick)
    {
        pw::GridModel& all = Overall();
        Keeper k{all.GridGetText(C::kColPlayer, row), all.GridGetText(C::kColTeam, row),
                 all.GridGetText(C::kColPos, row), int(all.GridGetNumber(C::kColId, row)) - 1};
        const QString label = mdlGlobals::FormatPickLabel(round, pick);
        pw::GridModel& roster = Roster(team);
        const int tr = roster.GridRowCount() + 1;
        roster.GridRowCount(tr);
        roster.GridSetText(T::kColId, tr, all.GridGetNumber(C::kColId, row));
        roster.GridSetText(T::kColPick, tr, label);
        roster.GridSetText(T::kColPos, tr, k.posRank);
        for (int c = 0; c < 6; ++c) roster.GridSetText(T::kColPlayer + c, tr, all.GridGetText(C::kColPlayer + c, row));
        roster.GridSetText(T::kColAmtPaid, tr, 0.0);
        roster.GridSetText(T::kColOverall, tr, all.GridGetNumber(C::kColRank, row));
        roster.GridSetText(T::kColPosIndex, tr, double(frmMain::SortPos2Index(k.posRank)));
        roster.GridSetText(T::kColPosRank, tr, double(frmMain::Pos2Rank(k.posRank)));
        mdlGrid::ColorGridRow(roster, frmMain::PosRank2Pos(k.posRank), int16_t(tr));
        pw::GridModel& kl = keepers()->Keepers();
        const int kr = kl.GridRowCount() + 1;
        kl.GridRowCount(kr);
        kl.GridSetText(frmKeeperList::kColPick, kr, label);
        kl.GridSetText(frmKeeperList::kColPos, kr, k.posRank);
        kl.GridSetText(frmKeeperList::kColPlayer, kr, k.player);
        kl.GridSetText(frmKeeperList::kColTeam, kr, k.nfl);
        kl.GridSetText(frmKeeperList::kColSelectedBy, kr, mdlGlobals::Setup.TeamNames[size_t(team)]);
        kl.GridSetText(frmKeeperList::kColAmtPaid, kr, 0.0);
        kl.GridSetText(frmKeeperList::kColTeamIndex, kr, double(team));
        keepers()->AddKeeperToDraftSummary(kr);
        mdlPlayers::PlayerData& p = mdlPlayers::Players[size_t(k.slot)];
        p.DraftedBy = int16_t(team + 1);
        p.DraftRound = int16_t(round);
        p.DraftPick = int16_t(pick);
        // Out of the pool: his position row and his Overall row.
        pw::GridModel& g = pool()->Pool(mdlGlobals::Pos2Index(k.posRank));
        for (int r = 1; r <= g.GridRowCount(); ++r) {
            if (g.GridGetText(C::kColPlayer, r) == k.player && g.GridGetText(C::kColTeam, r) == k.nfl) {
                g.GridDeleteRow(r);
                g.GridRowCount(g.GridRowCount() - 1);
                break;
            }
        }
        all.GridDeleteRow(row);
        all.GridRowCount(all.GridRowCount() - 1);
        keepers()->SortKeeperList();
        summary()->SortDraftSummary();
        teams()->SortTeamView(team);
        status->SetNextRoundPick(false, false);
        status->SelectRecommendPlayer();
        return k;
    }
};

TEST_F(ApplySetup, CancelLeavesTheLeagueAndItsFilesAsTheyWereYetStillApplies)
{
    StartWithPool(12, 16);
    for (int i = 0; i < 3; ++i) status->cmdMovePlayer->click();
    ASSERT_EQ(summary()->Summary().GridRowCount(), 3);
    const SetupData setup0 = mdlGlobals::Setup;
    const QByteArray scoring0 = mdlInput::ScoringFileBytes(mdlInput::Scoring);
    const QByteArray players0 = PlayerBytes();
    const QByteArray scoringFile0 = FileBytes(QStringLiteral("Scoring.dat"));
    const QByteArray playersFile0 = FileBytes(QStringLiteral("Players.dat"));
    ASSERT_FALSE(scoringFile0.isEmpty());
    ASSERT_FALSE(playersFile0.isEmpty());
    std::array<int, frmPlayers::kGridCount> rows{};
    for (int g = 0; g < frmPlayers::kGridCount; ++g) rows[size_t(g)] = pool()->Pool(g).GridRowCount();
    const QString recommended = status->lblName->text();

    // The pool emptied and nobody shown, so the refill and the new
    // recommendation can be seen.
    for (int g = 0; g < frmPlayers::kGridCount; ++g) pool()->InitGridPlayers(g);
    status->UpdatePlayerInfo(QString(), QString(), QString(), false);

    // Edits on every kind of page, then Cancel.
    frmSetup::SetModalDriver([](frmSetup& w) {
        w.gridTeamNames->model().UserSetText(3, 3, QStringLiteral("Edited"));
        w.gridGeneral->model().UserSetText(3, 3, QStringLiteral("8"));
        w.gridScoring->model().UserSetText(3, 5, QStringLiteral("0.5"));
        w.gridProjections[0]->model().UserSetText(7, 4, QStringLiteral("5000"));
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    frame->mnuSetup->trigger();
    frmSetup::SetModalDriver(nullptr);

    EXPECT_TRUE(mdlGlobals::Setup == setup0);
    EXPECT_EQ(mdlInput::ScoringFileBytes(mdlInput::Scoring), scoring0);
    EXPECT_EQ(PlayerBytes(), players0);
    EXPECT_EQ(FileBytes(QStringLiteral("Scoring.dat")), scoringFile0);
    EXPECT_EQ(FileBytes(QStringLiteral("Players.dat")), playersFile0);
    // Applied all the same: the pool refilled without the drafted players,
    // the same player recommended, the draft where it was.
    for (int g = 0; g < frmPlayers::kGridCount; ++g) EXPECT_EQ(pool()->Pool(g).GridRowCount(), rows[size_t(g)]) << g;
    EXPECT_EQ(status->lblName->text(), recommended);
    EXPECT_EQ(Overall().GridGetText(C::kColPlayer, Overall().GridActiveRow()), recommended);
    EXPECT_EQ(summary()->Summary().GridRowCount(), 3);
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("4"));
    EXPECT_EQ(teams()->TabTeams->TabCount(), 12);
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join(" | ").toStdString();
}

TEST_F(ApplySetup, ASmallerLeagueMidDraftKeepsItsKeepersAndReleasesTheOthers)
{
    StartWithPool(12, 16);
    const int pooled0 = Overall().GridRowCount();
    // Team 2 keeps a player at 03.02, team 11 one at 02.02 (their own slots
    // in the snake).
    const Keeper stays = Keep(5, 1, 3, 2);
    const Keeper goes = Keep(9, 10, 2, 2);
    ASSERT_EQ(summary()->Summary().GridRowCount(), 2);
    // Fourteen picks: round 1, then 02.01 and 02.03 (02.02 is kept).
    for (int i = 0; i < 14; ++i) status->cmdMovePlayer->click();
    ASSERT_EQ(summary()->Summary().GridRowCount(), 16);
    ASSERT_EQ(mdlGlobals::CurRound, QStringLiteral("2"));
    ASSERT_EQ(mdlGlobals::CurPick, QStringLiteral("4"));

    // File > Setup: 8 teams, team 2 now called "R&D".
    mdlGlobals::PrevSetup = mdlGlobals::Setup;
    mdlGlobals::Setup.NumTeams = 8;
    mdlGlobals::Setup.TeamNames[1] = QStringLiteral("R&D");
    mdlGlobals::SnakeOrder(mdlGlobals::Setup, 8);
    status->InitializeSetup(true);

    // Every pick back, the kept player of team 2 still his team's ...
    pw::GridModel& s = summary()->Summary();
    ASSERT_EQ(s.GridRowCount(), 1);
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColPlayer, 1), stays.player);
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColStatus, 1), QStringLiteral("Keeper"));
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColSelectedBy, 1), QStringLiteral("R&D"));
    pw::GridModel& kl = keepers()->Keepers();
    ASSERT_EQ(kl.GridRowCount(), 1);
    EXPECT_EQ(kl.GridGetText(frmKeeperList::kColPlayer, 1), stays.player);
    ASSERT_EQ(Roster(1).GridRowCount(), 1) << "his roster row is back, so he can be removed";
    EXPECT_EQ(Roster(1).GridGetText(T::kColPlayer, 1), stays.player);
    EXPECT_EQ(Roster(1).GridGetText(T::kColTeam, 1), stays.nfl);
    EXPECT_EQ(Roster(1).GridGetText(T::kColPick, 1), QStringLiteral("03.02"));
    EXPECT_EQ(Roster(1).GridGetNumber(T::kColId, 1), stays.slot + 1);
    for (int t = 0; t < 8; ++t) EXPECT_EQ(Roster(t).GridRowCount(), t == 1 ? 1 : 0) << t;
    std::array<int16_t, 9> counts{};
    stats()->GetStats(1, counts);
    EXPECT_EQ(counts[size_t(mdlGlobals::Pos2Index(stays.posRank))], 1) << "and counted";
    EXPECT_EQ(stats()->Stats().GridGetNumber(frmStats::kColFirstCount + mdlGlobals::Pos2Index(stays.posRank), 9), 1)
        << "in the totals too";
    EXPECT_EQ(mdlPlayers::Players[size_t(stays.slot)].DraftedBy, 2);
    EXPECT_EQ(PoolRows(stays.player, stays.nfl), 0);
    // ... and team 11's keeper back in the pool, nobody's any more.
    EXPECT_EQ(mdlPlayers::Players[size_t(goes.slot)].DraftedBy, 0);
    EXPECT_EQ(PoolRows(goes.player, goes.nfl), 2) << "his Overall row and his position row";
    EXPECT_EQ(Overall().GridRowCount(), pooled0 - 1);

    // The current pick walked again: the first free slot, a team of the league.
    EXPECT_EQ(mdlGlobals::CurRound, QStringLiteral("1"));
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("1"));
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Team 1"));
    EXPECT_EQ(stats()->Stats().GridGetText(frmStats::kColPick, 2), QStringLiteral("01.02"));
    EXPECT_EQ(teams()->TabTeams->TabCount(), 8);
    EXPECT_EQ(stats()->TeamRows(), 8);

    // Team names with an ampersand show it, not an access key.
    EXPECT_EQ(frame->mnuMove[1]->text(), QStringLiteral("R&&D"));
    EXPECT_EQ(teams()->TabTeams->TabCaptionOf(1), QStringLiteral("R&D")) << "the tab strip shows captions as they are";
    EXPECT_EQ(status->cboMoveTo->itemText(1), QStringLiteral("R&D"));
    EXPECT_EQ(keepers()->cboMoveTo->itemText(1), QStringLiteral("R&D"));

    // Round 1 drafted, then the league cut to one round: the draft is over,
    // not on a slot past the last round.
    for (int i = 0; i < 8; ++i) status->cmdMovePlayer->click();
    ASSERT_EQ(mdlGlobals::CurRound, QStringLiteral("2"));
    mdlGlobals::PrevSetup = mdlGlobals::Setup;
    mdlGlobals::Setup.NumRounds = 1;
    status->InitializeSetup(true);
    EXPECT_TRUE(mdlGlobals::DraftOver);
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Draft is Over!"));
    status->cmdMovePlayer->click();
    EXPECT_EQ(s.GridRowCount(), 9);
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join(" | ").toStdString();
}

}  // namespace
