// Drafting in the running program: a whole snake draft made through the
// windows as a user makes it, with the draft's bookkeeping checked after
// every pick; players who share a name; moves with no player selected; the
// recommendation on pools whose answer is known; and the clock's sounds.
#include "DraftRoomFixture.h"

#include <map>
#include <set>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "core/Calc.h"
#include "core/PickLabels.h"
#include "core/PlayerTable.h"
#include "core/PosTable.h"

namespace {

using pwtest::DraftRoom;
using C = frmPlayers::Column;

class Drafting : public DraftRoom {
protected:
    static SetupData League(int teams, int rounds)
    {
        SetupData s = mdlGlobals::DefaultSetup();
        s.NumTeams = int16_t(teams);
        s.NumRounds = int16_t(rounds);
        for (int t = 0; t < teams; ++t) s.TeamNames[size_t(t)] = QStringLiteral("Team %1").arg(t + 1);
        mdlGlobals::SnakeOrder(s, teams);
        return s;
    }
    void StartLeague(const SetupData& s)
    {
        ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
        StartUp();
    }
    // The default data, valued, the pool filled.
    void StartWithPool(const SetupData& s)
    {
        ASSERT_TRUE(CopyDefaultData());
        StartLeague(s);
        SetupCancelled();
        ASSERT_GT(Overall().GridRowCount(), 20);
    }

    pw::GridModel& Overall() { return pool()->Pool(frmPlayers::kOverall); }
    pw::GridModel& Roster(int team) { return teams()->Roster(team); }

    void ShowTab(int tab)
    {
        pool()->tabPlayers->TabActive(tab);
        QApplication::processEvents();
    }
    void ClickCell(pw::Grid* g, int col, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(g->ViewForCell(col, row)->viewport(), b, {}, g->CellRect(col, row).center());
    }
    void DoubleClickCell(pw::Grid* g, int col, int row)
    {
        QWidget* port = g->ViewForCell(col, row)->viewport();
        const QPoint at = g->CellRect(col, row).center();
        QTest::mouseClick(port, Qt::LeftButton, {}, at);
        QTest::mouseDClick(port, Qt::LeftButton, {}, at);
    }
    // The pool's Move To popup on a row of the shown tab, then a team's item.
    void PopupDraft(int tab, int row, int team)
    {
        ClickCell(pool()->gridPlayers[size_t(tab)], C::kColPlayer, row, Qt::RightButton);
        frame->mnuMove[size_t(team)]->trigger();
        frame->mnuMoveTo->hide();
    }

    // The roster row of team `team` holding this player, 0 when none.
    int RosterRow(int team, const QString& player, const QString& nfl)
    {
        pw::GridModel& g = Roster(team);
        for (int r = 1; r <= g.GridRowCount(); ++r)
            if (g.GridGetText(frmTeams::kColPlayer, r) == player && g.GridGetText(frmTeams::kColTeam, r) == nfl)
                return r;
        return 0;
    }
    int RowsOf(const pw::GridModel& g, const QString& player, const QString& nfl)
    {
        int n = 0;
        for (int r = 1; r <= g.GridRowCount(); ++r)
            n += g.GridGetText(C::kColPlayer, r) == player && g.GridGetText(C::kColTeam, r) == nfl;
        return n;
    }

    // The draft's bookkeeping after `picks` picks: each shown player of the
    // table is either in the pool (his Overall row and his position row) or
    // on exactly one roster, marked for that team; each pick label stands
    // once in the Draft Summary; the current pick is the first free slot;
    // Team Stats counts what the rosters hold.
    void ExpectInStep(int picks)
    {
        const int teamsN = mdlGlobals::Setup.NumTeams;
        std::map<int, int> inOverall, inPosition, rosterOf, onRosters;
        for (int r = 1; r <= Overall().GridRowCount(); ++r) ++inOverall[int(Overall().GridGetNumber(C::kColId, r))];
        for (int g = 0; g < frmPlayers::kOverall; ++g) {
            const pw::GridModel& m = pool()->Pool(g);
            for (int r = 1; r <= m.GridRowCount(); ++r) ++inPosition[int(m.GridGetNumber(C::kColId, r))];
        }
        for (int t = 0; t < teamsN; ++t) {
            std::array<int, 9> counted{};
            const pw::GridModel& g = Roster(t);
            for (int r = 1; r <= g.GridRowCount(); ++r) {
                const int id = int(g.GridGetNumber(frmTeams::kColId, r));
                ++onRosters[id];
                rosterOf[id] = t;
                const int p = mdlGlobals::Pos2Index(g.GridGetText(frmTeams::kColPos, r));
                if (p < 9) ++counted[size_t(p)];
            }
            std::array<int16_t, 9> stats{};
            frmStats::instance()->GetStats(t, stats);
            for (int i = 0; i < 9; ++i)
                ASSERT_EQ(stats[size_t(i)], counted[size_t(i)])
                    << "team " << t + 1 << " group " << i << " after pick " << picks;
        }
        for (int slot = 0; slot < mdlPlayers::PlayerCount; ++slot) {
            const mdlPlayers::PlayerData& p = mdlPlayers::Players[size_t(slot)];
            if (!mdlCalc::IsPosShown(mdlPlayers::FieldTrimmed(p.Pos))) continue;
            const int id = p.Id;
            const bool pooled = inOverall[id] == 1 && inPosition[id] == 1 && onRosters[id] == 0 && p.DraftedBy == 0;
            const bool drafted = inOverall[id] == 0 && inPosition[id] == 0 && onRosters[id] == 1 &&
                                 p.DraftedBy == rosterOf[id] + 1;
            ASSERT_TRUE(pooled || drafted) << "player " << id << " after pick " << picks << ": overall "
                                           << inOverall[id] << ", position " << inPosition[id] << ", rosters "
                                           << onRosters[id];
        }
        const pw::GridModel& s = summary()->Summary();
        ASSERT_EQ(s.GridRowCount(), picks);
        std::set<QString> labels;
        for (int r = 1; r <= s.GridRowCount(); ++r) {
            const QString label = s.GridGetText(frmDraftSummary::kColPick, r);
            ASSERT_TRUE(labels.insert(label).second) << label.toStdString() << " twice after pick " << picks;
            if (r > 1) {
                ASSERT_LT(s.GridGetText(frmDraftSummary::kColPick, r - 1), label) << "summary in pick order";
            }
        }
        QString firstFree;
        for (int r = 1; r <= mdlGlobals::Setup.NumRounds && firstFree.isEmpty(); ++r)
            for (int p = 1; p <= teamsN && firstFree.isEmpty(); ++p)
                if (!labels.count(mdlGlobals::FormatPickLabel(r, p))) firstFree = mdlGlobals::FormatPickLabel(r, p);
        ASSERT_EQ(mdlGlobals::DraftOver, firstFree.isEmpty()) << "after pick " << picks;
        if (!firstFree.isEmpty()) {
            ASSERT_EQ(mdlGlobals::FormatPickLabel(mdlGlobals::CurRound.toInt(), mdlGlobals::CurPick.toInt()), firstFree)
                << "after pick " << picks;
        }
    }
};

// --- a whole draft ---------------------------------------------------------------------------

TEST_F(Drafting, AWholeSnakeDraftThroughTheWindowsStaysInStepToTheEnd)
{
    constexpr int kTeams = 12, kRounds = 16;
    StartWithPool(League(kTeams, kRounds));
    ExpectInStep(0);
    for (int pick = 0; pick < kTeams * kRounds; ++pick) {
        const int team = mdlGlobals::TeamOnClock() - 1;
        const QString label = mdlGlobals::FormatPickLabel(mdlGlobals::CurRound.toInt(), mdlGlobals::CurPick.toInt());
        ASSERT_EQ(status->lblTeam->text(), QStringLiteral("Team %1").arg(team + 1));
        QString player, nfl;
        switch (pick % 3) {
        case 0:  // "&Move Player" with the recommended player
            player = status->lblName->text();
            nfl = status->lblNFLTeam->text();
            QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
            break;
        case 1: {  // a double-click on a position tab's second row (or its first)
            int tab = (pick / 3) % 6;
            if (tab == 5) tab = 8;  // DEF
            if (pool()->Pool(tab).GridRowCount() == 0) tab = frmPlayers::kOverall;
            ShowTab(tab);
            const int row = std::min(2, pool()->Pool(tab).GridRowCount());
            player = pool()->Pool(tab).GridGetText(C::kColPlayer, row);
            nfl = pool()->Pool(tab).GridGetText(C::kColTeam, row);
            DoubleClickCell(pool()->gridPlayers[size_t(tab)], C::kColPlayer, row);
            ASSERT_TRUE(pool()->tmrDblClick->Fire());
            break;
        }
        default: {  // the popup on the third Overall row, the team on the clock's item
            ShowTab(frmPlayers::kOverall);
            const int row = std::min(3, Overall().GridRowCount());
            player = Overall().GridGetText(C::kColPlayer, row);
            nfl = Overall().GridGetText(C::kColTeam, row);
            PopupDraft(frmPlayers::kOverall, row, team);
            break;
        }
        }
        const int r = RosterRow(team, player, nfl);
        ASSERT_GT(r, 0) << player.toStdString() << " not on team " << team + 1 << " at pick " << pick + 1;
        ASSERT_EQ(Roster(team).GridGetText(frmTeams::kColPick, r), label);
        ExpectInStep(pick + 1);
        if (HasFatalFailure()) return;
    }

    // The snake: team 12 ends round 1 and opens round 2.
    const pw::GridModel& s = summary()->Summary();
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColSelectedBy, kTeams), QStringLiteral("Team 12"));
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColPick, kTeams + 1), QStringLiteral("02.01"));
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColSelectedBy, kTeams + 1), QStringLiteral("Team 12"));
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColSelectedBy, 2 * kTeams), QStringLiteral("Team 1"));
    for (int t = 0; t < kTeams; ++t) EXPECT_EQ(Roster(t).GridRowCount(), kRounds);

    // The last pick ends the draft; the clock's next tick stops it at its full time.
    EXPECT_TRUE(mdlGlobals::DraftOver);
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Draft is Over!"));
    EXPECT_EQ(status->lblRound->text(), QString());
    EXPECT_EQ(status->lblName->text(), QString());
    ASSERT_TRUE(status->tmrDraftTimer.Fire());
    EXPECT_FALSE(status->tmrDraftTimer.Enabled());
    EXPECT_EQ(status->lblTime->text(), QStringLiteral("120"));

    // Nothing after the end, by any way into the draft move: the button, the
    // popup, a double-click, or the move itself with a row selected.
    ShowTab(frmPlayers::kOverall);
    Overall().GridSetActiveCell(C::kColPlayer, 1);
    status->cmdMovePlayer->click();
    PopupDraft(frmPlayers::kOverall, 1, 0);
    DoubleClickCell(pool()->gridPlayers[frmPlayers::kOverall], C::kColPlayer, 1);
    EXPECT_FALSE(pool()->tmrDblClick->Fire());
    Overall().GridSetActiveCell(C::kColPlayer, 1);
    status->MoveToTeam(0);
    EXPECT_EQ(s.GridRowCount(), kTeams * kRounds);
    EXPECT_EQ(Roster(0).GridRowCount(), kRounds);
    ExpectInStep(kTeams * kRounds);
}

// --- players sharing a name ---------------------------------------------------------------------

TEST_F(Drafting, APlayerSharingHisNameTakesOnlyHisOwnRowsOutOfThePool)
{
    StartLeague(League(2, 2));
    // Two running backs named Sam Smith; the one of BBB ranks above the one
    // of AAA in both grids.
    ClearTable();
    auto smith = [](float points, const char* nfl) {
        mdlPlayers::PlayerData& p = AddWithPoints(QStringLiteral("RB"), points, QStringLiteral("Smith"));
        mdlPlayers::SetField(p.First, QStringLiteral("Sam"));
        mdlPlayers::SetField(p.Team, QString::fromLatin1(nfl));
    };
    smith(100, "BBB");
    smith(90, "AAA");
    AddWithPoints(QStringLiteral("RB"), 80, QStringLiteral("Other"));
    AddWithPoints(QStringLiteral("QB"), 70, QStringLiteral("Passer"));
    SetupCancelled();
    const QString name = QStringLiteral("Sam Smith");
    const QString aaa = QStringLiteral("AAA"), bbb = QStringLiteral("BBB");
    pw::GridModel& rb = pool()->Pool(1);
    auto rowOf = [&](pw::GridModel& g, const QString& nfl) {
        for (int r = 1; r <= g.GridRowCount(); ++r)
            if (g.GridGetText(C::kColPlayer, r) == name && g.GridGetText(C::kColTeam, r) == nfl) return r;
        return 0;
    };
    ASSERT_LT(rowOf(rb, bbb), rowOf(rb, aaa));
    ASSERT_LT(rowOf(Overall(), bbb), rowOf(Overall(), aaa));
    const QString aaaRank = Overall().GridGetText(C::kColRank, rowOf(Overall(), aaa));

    // The AAA Smith drafted from the Overall tab: his RB row goes, BBB's stays.
    ShowTab(frmPlayers::kOverall);
    ClickCell(pool()->gridPlayers[frmPlayers::kOverall], C::kColPlayer, rowOf(Overall(), aaa));
    status->cmdMovePlayer->click();
    ASSERT_EQ(Roster(0).GridRowCount(), 1);
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColTeam, 1), aaa);
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColPos, 1), QStringLiteral("RB2")) << "his own rank";
    EXPECT_EQ(RowsOf(rb, name, bbb), 1);
    EXPECT_EQ(RowsOf(rb, name, aaa), 0);
    EXPECT_EQ(RowsOf(Overall(), name, bbb), 1);

    // Taken back, then drafted from the RB tab: his Overall row goes, BBB's stays.
    status->cmdUndoLastMove->click();
    ASSERT_EQ(RowsOf(rb, name, aaa), 1);
    ASSERT_EQ(RowsOf(Overall(), name, aaa), 1);
    ShowTab(1);
    ClickCell(pool()->gridPlayers[1], C::kColPlayer, rowOf(rb, aaa));
    status->cmdMovePlayer->click();
    ASSERT_EQ(Roster(0).GridRowCount(), 1);
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColTeam, 1), aaa);
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColOverall, 1), aaaRank) << "his own overall rank";
    EXPECT_EQ(RowsOf(Overall(), name, bbb), 1);
    EXPECT_EQ(RowsOf(Overall(), name, aaa), 0);
    EXPECT_EQ(RowsOf(rb, name, bbb), 1);
}

TEST_F(Drafting, AnAuctionPriceKeepsItsCentsOnTheRosterThroughARevaluationAndAnUndo)
{
    SetupData s = League(12, 16);
    s.AuctionSupport = true;
    s.MinBid = 0.5;
    s.FudgeFactor = 0.15;
    StartWithPool(s);
    const QString name = QStringLiteral("Aaron Deacon");
    auto poolRow = [&] {
        for (int r = 1; r <= Overall().GridRowCount(); ++r)
            if (Overall().GridGetText(C::kColPlayer, r) == name) return r;
        return 0;
    };
    ASSERT_GT(poolRow(), 0);
    const QString price = Overall().DisplayText(C::kColAuction, poolRow());
    ASSERT_EQ(price.toStdString(), "66.50") << "a price with cents, a multiple of the minimum bid";
    const QString nfl = Overall().GridGetText(C::kColTeam, poolRow());

    // Drafted by a double click on his row.
    ShowTab(frmPlayers::kOverall);
    DoubleClickCell(pool()->gridPlayers[frmPlayers::kOverall], C::kColPlayer, poolRow());
    ASSERT_TRUE(pool()->tmrDblClick->Fire());
    const int row = RosterRow(0, name, nfl);
    ASSERT_GT(row, 0);
    EXPECT_EQ(Roster(0).DisplayText(frmTeams::kColAuction, row).toStdString(), "66.50");

    // A revaluation (Setup > Cancel) refreshes the roster with the same price.
    SetupCancelled();
    ASSERT_EQ(RosterRow(0, name, nfl), row);
    EXPECT_EQ(Roster(0).DisplayText(frmTeams::kColAuction, row).toStdString(), "66.50");
    EXPECT_EQ(Roster(0).GridGetNumber(frmTeams::kColAuction, row), 66.5);

    // The Teams CSV takes it as the roster has it.
    const QString path = QDir(pw::ProgramFolder()).filePath(QStringLiteral("teams.csv"));
    pw::FileDialogs::SetNextFileName(path);
    frame->mnuSaveTeams->trigger();
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    EXPECT_TRUE(bytes.contains("," + pw::ToCodePage(name) + "," + pw::ToCodePage(nfl) + ",")) << bytes.left(300).toStdString();
    EXPECT_TRUE(bytes.contains(",66.5,")) << bytes.left(300).toStdString();

    // Taken back, he is in the pool at his price.
    status->cmdUndoLastMove->click();
    QApplication::processEvents();
    ASSERT_GT(poolRow(), 0);
    EXPECT_EQ(Overall().DisplayText(C::kColAuction, poolRow()).toStdString(), "66.50");
    EXPECT_EQ(Overall().GridGetNumber(C::kColAuction, poolRow()), 66.5);
}

// --- the recommendation ---------------------------------------------------------------------------

class Recommendation : public Drafting {
protected:
    struct Entry {
        int group;
        const char* name;
        float vbd;
    };
    // The pool holds exactly these players (each group in the order given,
    // the Overall grid by VBD).
    void SetPool(const std::vector<Entry>& entries)
    {
        for (int g = 0; g < frmPlayers::kGridCount; ++g) pool()->InitGridPlayers(g);
        std::vector<Entry> all = entries;
        std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.vbd > b.vbd; });
        int id = 1;
        for (const Entry& e : entries) {
            pw::GridModel& g = pool()->Pool(e.group);
            const int r = g.GridRowCount() + 1;
            g.GridRowCount(r);
            g.GridSetText(C::kColId, r, double(id++));
            g.GridSetText(C::kColRank, r, double(r));
            g.GridSetText(C::kColPos, r, Code(e.group));
            g.GridSetText(C::kColPlayer, r, QString::fromLatin1(e.name));
            g.GridSetText(C::kColTeam, r, QStringLiteral("NFL"));
            g.GridSetText(C::kColVBD, r, double(e.vbd));
        }
        pw::GridModel& o = Overall();
        for (const Entry& e : all) {
            const int r = o.GridRowCount() + 1;
            o.GridRowCount(r);
            o.GridSetText(C::kColRank, r, double(r));
            o.GridSetText(C::kColPos, r, Code(e.group) + QStringLiteral("1"));
            o.GridSetText(C::kColPlayer, r, QString::fromLatin1(e.name));
            o.GridSetText(C::kColTeam, r, QStringLiteral("NFL"));
            o.GridSetText(C::kColVBD, r, double(e.vbd));
        }
    }
    static QString Code(int group) { return mdlGlobals::PosTable[size_t(group)].Name; }
    // Team 1 (on the clock) owns `n` players of group `group`: roster rows,
    // which Team Stats counts.
    void Own(int group, int n)
    {
        pw::GridModel& roster = Roster(0);
        for (int i = 0; i < n; ++i) {
            const int r = roster.GridRowCount() + 1;
            roster.GridRowCount(r);
            roster.GridSetText(frmTeams::kColPos, r, Code(group) + QStringLiteral("1"));
            roster.GridSetText(frmTeams::kColPlayer, r, QStringLiteral("Owned %1").arg(r));
        }
        stats()->RecountStats();
    }
};

TEST_F(Recommendation, WeighsEachGroupsBestByWhatTheTeamStillNeeds)
{
    // The weights by starters (rows) and players owned (columns).
    const float expected[4][7] = {{1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.1f, 0.1f},
                                  {1.0f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.1f},
                                  {1.0f, 1.0f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f},
                                  {1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.6f, 0.4f}};
    frmMain::Form::WeightTable w{};
    for (int s = 1; s <= 4; ++s) {
        frmMain::Form::SetPosWeights(1, float(s), w, 1.0f);
        for (int k = 0; k <= 6; ++k) EXPECT_NEAR(w[1][size_t(k)], expected[s - 1][k], 1e-6) << s << " starters, " << k;
    }

    SetupData s = League(2, 2);
    s.StartersQB = 1;
    s.StartersRB = 2;
    s.StartersWR = 3;
    StartLeague(s);
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> owned;  // group, count
        std::vector<Entry> pool;
        const char* expected;
        const char* pos;
    };
    const Case cases[] = {
        {"a need beats a bigger value", {{1, 2}, {2, 1}},
         {{0, "Qb", 30}, {1, "Rb", 50}, {2, "Wr", 45}, {3, "Te", 10}, {4, "Pk", 5}, {8, "Def", 5}}, "Wr", "WR"},
        {"a negative value is lowered by the weight", {{0, 1}},
         {{0, "Qb", -10}, {1, "Rb", -11}, {2, "Wr", -30}, {3, "Te", -30}, {4, "Pk", -30}, {8, "Def", -30}}, "Rb", "RB"},
        {"nine owned weigh as six", {{1, 9}},
         {{0, "Qb", 11}, {1, "Rb", 100}, {2, "Wr", 5}, {3, "Te", 5}, {4, "Pk", 5}, {8, "Def", 5}}, "Qb", "QB"},
        {"a tie keeps the earlier group", {},
         {{0, "Qb", 40}, {1, "Rb", 40}, {2, "Wr", 5}, {3, "Te", 5}, {4, "Pk", 5}, {8, "Def", 5}}, "Qb", "QB"},
        // No score above -2000 falls back to the QB group, here empty.
        {"an empty group offers nobody", {}, {{1, "Rb", -2000}}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        teams()->InitGridTeams(0);
        stats()->InitGridStats();
        for (auto [group, n] : c.owned) Own(group, n);
        SetPool(c.pool);
        pool()->tabPlayers->TabActive(1);
        status->SelectRecommendPlayer();
        EXPECT_EQ(status->lblName->text(), QString::fromLatin1(c.expected));
        EXPECT_EQ(status->lblPos->text(), QString::fromLatin1(c.pos));
        EXPECT_EQ(keepers()->lblName->text(), QString::fromLatin1(c.expected));
        EXPECT_EQ(pool()->tabPlayers->TabActive(), frmPlayers::kOverall);
        const int row = Overall().GridActiveRow();
        EXPECT_EQ(row > 0 ? Overall().GridGetText(C::kColPlayer, row) : QString(), QString::fromLatin1(c.expected));
    }

    // With the defensive players in use and every other group below zero, a
    // DL of 0 wins (those groups weigh 0).
    mdlGlobals::Setup.ShowIDP = true;
    frmMain::ApplyShowIDP();
    stats()->InitGridStats();
    SetPool({{0, "Qb", -5}, {1, "Rb", -5}, {2, "Wr", -5}, {3, "Te", -5}, {4, "Pk", -5}, {5, "Dl", 0}, {7, "Lb", -1},
             {8, "Def", -5}});
    status->SelectRecommendPlayer();
    EXPECT_EQ(status->lblName->text(), QStringLiteral("Dl"));
}

TEST_F(Recommendation, WithNoPlayerSelectedMovePlayerDraftsNobody)
{
    StartLeague(League(2, 2));
    // The recommended player is missing from the Overall grid: no row is
    // selected there, and Move Player drafts nobody.
    SetPool({{0, "Qb", 50}, {1, "Rb", 10}});
    pw::GridModel& o = Overall();
    o.GridDeleteRow(1);
    o.GridRowCount(o.GridRowCount() - 1);
    status->SelectRecommendPlayer();
    EXPECT_EQ(status->lblName->text(), QStringLiteral("Qb"));
    EXPECT_EQ(pool()->tabPlayers->TabActive(), frmPlayers::kOverall);
    EXPECT_EQ(o.GridActiveRow(), 0);
    status->cmdMovePlayer->click();
    EXPECT_EQ(summary()->Summary().GridRowCount(), 0);
    EXPECT_EQ(Roster(0).GridRowCount(), 0);

    // A selected row that holds nobody is not drafted either.
    o.GridRowCount(o.GridRowCount() + 1);
    o.GridSetActiveCell(C::kColPlayer, o.GridRowCount());
    status->MoveToTeam(0);
    EXPECT_EQ(summary()->Summary().GridRowCount(), 0);

    // An empty pool: nobody is shown and nobody drafted.
    SetPool({});
    status->SelectRecommendPlayer();
    EXPECT_EQ(status->lblName->text(), QString());
    status->cmdMovePlayer->click();
    EXPECT_EQ(summary()->Summary().GridRowCount(), 0);
    EXPECT_EQ(Roster(0).GridRowCount(), 0);
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("1"));
}

// --- the clock -----------------------------------------------------------------------------------

TEST_F(Drafting, ClockSoundsAtItsSecondsAndADraftMoveRestartsIt)
{
    struct Case {
        int timer, warning, countDown;
        QStringList sounds;
    };
    const QString W = QStringLiteral("TimeWarning.wav"), C = QStringLiteral("TimeCountDown.wav"),
                  E = QStringLiteral("TimeExpired.wav");
    const Case cases[] = {
        {6, 5, 5, {W, C, C, C, C, C, E}},  // the warning at once replaced by the countdown
        {3, 2, 1, {W, C, E}},
        {4, 0, 0, {E}},                    // neither sounds at 0
        {2, 2, 0, {E}},                    // a warning at the full time never sounds
        {1, 1, 1, {E}},
    };
    StartWithPool(League(2, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        mdlGlobals::Setup.DraftTimer = int16_t(c.timer);
        mdlGlobals::Setup.WarningAt = int16_t(c.warning);
        mdlGlobals::Setup.CountDownAt = int16_t(c.countDown);
        pw::Sound::ClearPlayed();
        status->StartTimer();
        QStringList shown{status->lblTime->text()};
        while (status->tmrDraftTimer.Fire()) shown << status->lblTime->text();
        EXPECT_EQ(pw::Sound::Played(), c.sounds);
        EXPECT_EQ(shown.size(), c.timer + 1);
        EXPECT_EQ(shown.last(), QStringLiteral("0"));
        EXPECT_EQ(shown.first(), QString::number(c.timer));
    }

    // A pick while the clock counts down starts it again at its full time.
    mdlGlobals::Setup.DraftTimer = 30;
    status->StartTimer();
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(status->tmrDraftTimer.Fire());
    ASSERT_EQ(status->lblTime->text(), QStringLiteral("5"));
    status->cmdMovePlayer->click();
    ASSERT_EQ(summary()->Summary().GridRowCount(), 1);
    EXPECT_EQ(status->lblTime->text(), QStringLiteral("30"));
    ASSERT_TRUE(status->tmrDraftTimer.Fire());
    EXPECT_EQ(status->lblTime->text(), QStringLiteral("29"));
}

}  // namespace
