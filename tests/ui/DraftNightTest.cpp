// Draft-night corrections as a commissioner makes them through the windows:
// returns, undo, trades, keepers, Start Draft, Clear Teams, a changed setup
// and a large player table. After each, Team Stats, the Draft Summary, the
// rosters and the Player Pool must still agree (DraftInvariants.h).
#include "DraftRoomFixture.h"
#include "DraftInvariants.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "core/PickLabels.h"
#include "core/PlayerTable.h"
#include "core/PosTable.h"
#include "draft/frmAddPlayer.h"

namespace {

using C = frmPlayers::Column;
using T = frmTeams::Column;
using D = frmDraftSummary::Column;

class DraftNight : public pwtest::DraftRoom {
protected:
    void TearDown() override
    {
        frmAddPlayer::SetModalDriver(nullptr);
        pwtest::DraftRoom::TearDown();
    }
    static SetupData League(int teams, int rounds, bool auction = false)
    {
        SetupData s = mdlGlobals::DefaultSetup();
        s.NumTeams = int16_t(teams);
        s.NumRounds = int16_t(rounds);
        s.AuctionSupport = auction;
        s.ShowIDP = false;  // as the Setup window stores it: no IDP starters
        for (int t = 0; t < 32; ++t) {
            s.TeamNames[size_t(t)] = QStringLiteral("Team %1").arg(t + 1);
            s.TeamCaps[size_t(t)] = t < teams ? 200 : 0;
        }
        s.DefTeamCap = 200;
        mdlGlobals::SnakeOrder(s, teams);
        return s;
    }
    // The default data (or the player table already in the program folder),
    // valued, the pool filled.
    void StartWithPool(const SetupData& s, bool defaultData = true)
    {
        if (defaultData) {
            ASSERT_TRUE(CopyDefaultData());
        }
        ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
        StartUp();
        SetupCancelled();
        ASSERT_GT(Overall().GridRowCount(), 100);
        frame->mnuView[5]->trigger();  // the Keeper List, as a user opens it
        QApplication::processEvents();
    }
    void ExpectInStep(const char* when)
    {
        const QStringList faults = pwtest::DraftRoomFaults();
        EXPECT_TRUE(faults.isEmpty()) << when << ": " << faults.join(QStringLiteral("\n  ")).toStdString();
    }

    pw::GridModel& Overall() { return pool()->Pool(frmPlayers::kOverall); }
    pw::GridModel& Roster(int team) { return teams()->Roster(team); }
    pw::GridModel& S() { return summary()->Summary(); }
    pw::GridModel& K() { return keepers()->Keepers(); }
    pw::GridModel& St() { return stats()->Stats(); }
    QString NextPick(int team) { return St().GridGetText(frmStats::kColPick, team); }

    void ClickCell(pw::Grid* g, int col, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        g->model().FlushChanges();
        QTest::mouseClick(g->ViewForCell(col, row)->viewport(), b, {}, g->CellRect(col, row).center());
    }
    void ShowTab(int tab)
    {
        pool()->tabPlayers->TabActive(tab);
        QApplication::processEvents();
    }
    void SelectInPool(int tab, int row)
    {
        ShowTab(tab);
        ClickCell(pool()->gridPlayers[size_t(tab)], C::kColPlayer, row);
    }
    void MovePlayer(const QString& amount = QString())
    {
        if (!amount.isEmpty()) {
            status->txtAuctionAmtPaid->selectAll();
            QTest::keyClicks(status->txtAuctionAmtPaid, amount);
        }
        QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    }
    // The Team Data popup on a roster row, then the item: a team (trade) or
    // 33, "Player Pool" (return).
    void RosterPopup(int team, int row, int item)
    {
        teams()->ShowTeam(team);
        QApplication::processEvents();
        ClickCell(teams()->RosterView(), T::kColPlayer, row, Qt::RightButton);
        frame->mnuMove[size_t(item)]->trigger();
        frame->mnuMoveTo->hide();
    }
    int RosterRowOf(int team, const QString& label)
    {
        for (int r = 1; r <= Roster(team).GridRowCount(); ++r)
            if (Roster(team).GridGetText(T::kColPick, r) == label) return r;
        return 0;
    }
    // The Keeper List panel filled in and "&Add Player" clicked.
    void Keep(int team, int round, int pick, const QString& amount = QStringLiteral("0"))
    {
        keepers()->cboMoveTo->setCurrentIndex(team);
        for (auto [box, text] : {std::pair{keepers()->txtRound, pw::FormatInt(round)},
                                 std::pair{keepers()->txtPick, pw::FormatInt(pick)},
                                 std::pair{keepers()->txtAuctionAmtPaid, amount}}) {
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
    }
    void RemoveKeeper(const QString& label)
    {
        for (int r = 1; r <= K().GridRowCount(); ++r) {
            if (K().GridGetText(frmKeeperList::kColPick, r) != label) continue;
            ClickCell(keepers()->gridKeeperList, frmKeeperList::kColPlayer, r);
            QTest::mouseClick(keepers()->cmdRemovePlayer, Qt::LeftButton);
            return;
        }
        ADD_FAILURE() << "no keeper at " << label.toStdString();
    }
    // "Manually Add Player" answered with a name (the first position and NFL team).
    void TypeIn(const QString& name)
    {
        frmAddPlayer::SetModalDriver([name](frmAddPlayer& d) {
            d.txtPlayerName->setText(name);
            QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
        });
        QTest::mouseClick(status->cmdManAddPlayer, Qt::LeftButton);
        frmAddPlayer::SetModalDriver(nullptr);
    }
    void Menu(QAction* item, bool yes)
    {
        pw::Msg::SetNextAnswers({yes});
        item->trigger();
        EXPECT_EQ(pw::Msg::PendingAnswers(), 0) << item->text().toStdString() << " asked nothing";
    }
    // File > Setup with the General page's cells set as a user types them, then OK.
    void SetupOk(const std::vector<std::tuple<int, int, QString>>& cells)
    {
        frmSetup::SetModalDriver([cells](frmSetup& w) {
            for (const auto& [col, row, text] : cells) w.gridGeneral->model().UserSetText(col, row, text);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        });
        frame->mnuSetup->trigger();
        frmSetup::SetModalDriver(nullptr);
    }
};

// --- the next pick in Team Stats ----------------------------------------------------------

TEST_F(DraftNight, EveryTeamsNextPickFollowsReturnsUndoAndKeeperRemoval)
{
    StartWithPool(League(12, 16));
    for (int i = 0; i < 8; ++i) MovePlayer();
    ASSERT_EQ(mdlGlobals::CurPick, QStringLiteral("9"));

    // Undoing 01.08 puts Team 8 on the clock at 01.08, and Team Stats says so.
    QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
    EXPECT_EQ(status->lblTeam->text(), QStringLiteral("Team 8"));
    EXPECT_EQ(NextPick(8), QStringLiteral("01.08"));
    ExpectInStep("after one undo");

    // A return of an earlier pick (Team 3's 01.03) frees that slot for Team 3.
    RosterPopup(2, RosterRowOf(2, QStringLiteral("01.03")), 33);
    EXPECT_EQ(NextPick(3), QStringLiteral("01.03"));
    ExpectInStep("after a return");

    // Undoing everything leaves every team on its round-1 slot.
    for (int i = 0; i < 10; ++i) QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
    ASSERT_EQ(S().GridRowCount(), 0);
    for (int t = 1; t <= 12; ++t) EXPECT_EQ(NextPick(t), mdlGlobals::FormatPickLabel(1, t)) << "team " << t;
    ExpectInStep("after undoing every pick");

    // A keeper removed frees his slot for the team that owns it.
    SelectInPool(frmPlayers::kOverall, 1);
    Keep(3, 1, 4);
    EXPECT_EQ(NextPick(4), QStringLiteral("02.09"));
    RemoveKeeper(QStringLiteral("01.04"));
    EXPECT_EQ(NextPick(4), QStringLiteral("01.04"));
    ExpectInStep("after a keeper was removed");
}

// --- Start Draft and Clear Teams keep the keepers' counts and money ----------------------------

TEST_F(DraftNight, StartDraftAndClearTeamsLeaveTeamStatsAsTheRostersHoldThem)
{
    StartWithPool(League(4, 6, true));
    SelectInPool(1, 1);  // a running back
    Keep(0, 3, 1, QStringLiteral("25"));
    SelectInPool(0, 1);  // a quarterback
    Keep(1, 3, 2, QStringLiteral("15"));
    MovePlayer(QStringLiteral("30"));
    MovePlayer(QStringLiteral("12.5"));
    ExpectInStep("after two keepers and two picks");

    struct Case {
        const char* what;
        QAction* item;
    };
    for (const Case& c : {Case{"Start Draft", frame->mnuStartDraft}, Case{"Clear Teams", frame->mnuClearTeams}}) {
        SCOPED_TRACE(c.what);
        Menu(c.item, true);
        EXPECT_EQ(S().GridRowCount(), 2) << "only the keepers are left";
        EXPECT_EQ(St().GridGetNumber(frmStats::kColAmtPaid, 1), 25);
        EXPECT_EQ(St().GridGetNumber(frmStats::kColAmtLeft, 1), 175);
        EXPECT_EQ(St().GridGetNumber(frmStats::kColFirstCount + 1, 1), 1) << "team 1's keeper is a running back";
        EXPECT_EQ(St().GridGetNumber(frmStats::kColAmtPaid, 5), 40) << "TOTALS";
        ExpectInStep(c.what);
    }
    // Removing the $15 keeper afterwards leaves his team at 0 paid.
    RemoveKeeper(QStringLiteral("03.02"));
    EXPECT_EQ(St().GridGetNumber(frmStats::kColAmtPaid, 2), 0);
    EXPECT_EQ(St().GridGetNumber(frmStats::kColAmtLeft, 2), 200);
    ExpectInStep("after the keeper was removed");
}

// --- returns and undo take back the pick of the roster row ------------------------------------

TEST_F(DraftNight, ReturnTakesBackThePickOfItsOwnRosterRow)
{
    StartWithPool(League(4, 4));
    // "Dup Guy" typed in and drafted by Team 1 (01.01) and Team 2 (01.02).
    for (int i = 0; i < 2; ++i) {
        TypeIn(QStringLiteral("Dup Guy"));
        MovePlayer();
    }
    ASSERT_EQ(S().GridRowCount(), 2);
    ASSERT_EQ(Roster(1).GridGetText(T::kColPlayer, 1), QStringLiteral("Dup Guy"));

    // Team 2's Dup Guy goes back: his own pick 01.02, not Team 1's 01.01.
    RosterPopup(1, 1, 33);
    ASSERT_EQ(S().GridRowCount(), 1);
    EXPECT_EQ(S().GridGetText(D::kColPick, 1), QStringLiteral("01.01"));
    EXPECT_EQ(Roster(0).GridRowCount(), 1);
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("2"));
    ExpectInStep("after the return");

    // Drafted again at 01.02, then undone twice: 01.02 and then 01.01.
    TypeIn(QStringLiteral("Dup Guy"));
    MovePlayer();
    QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
    ASSERT_EQ(S().GridRowCount(), 1);
    EXPECT_EQ(S().GridGetText(D::kColPick, 1), QStringLiteral("01.01"));
    QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
    EXPECT_EQ(S().GridRowCount(), 0);
    EXPECT_EQ(Roster(0).GridRowCount() + Roster(1).GridRowCount(), 0);
    ExpectInStep("after undoing both");
}

// --- a trade after a revaluation, and a pick that cannot be found -------------------------------

TEST_F(DraftNight, TradeFindsItsPickAfterARevaluationMovedThePosRanks)
{
    StartWithPool(League(4, 4));
    SelectInPool(1, 2);  // the second running back goes to Team 1
    MovePlayer();
    const QString player = Roster(0).GridGetText(T::kColPlayer, 1);
    const QString before = Roster(0).GridGetText(T::kColPos, 1);
    ASSERT_EQ(before, QStringLiteral("RB2"));
    // The best running back's projection drops to nothing: every other back
    // moves up a rank in the revaluation of Setup's close.
    const QString best = pool()->Pool(1).GridGetText(C::kColPlayer, 1);
    for (int s = 0; s < mdlPlayers::PlayerCount; ++s) {
        mdlPlayers::PlayerData& p = mdlPlayers::Players[size_t(s)];
        if (pool()->Pool(1).GridGetNumber(C::kColId, 1) == p.Id) {
            p.RushYards = p.RushTD = p.RecYards = p.RecTD = p.RecAtt = p.RushAtt = 0;
        }
    }
    SetupCancelled();
    ASSERT_EQ(Roster(0).GridGetText(T::kColPos, 1), QStringLiteral("RB1")) << best.toStdString();
    EXPECT_EQ(S().GridGetText(D::kColPos, 1), QStringLiteral("RB1")) << "the summary keeps in step";

    RosterPopup(0, 1, 2);  // to Team 3
    ASSERT_EQ(Roster(2).GridRowCount(), 1);
    EXPECT_EQ(Roster(2).GridGetText(T::kColPlayer, 1), player);
    EXPECT_EQ(Roster(0).GridRowCount(), 0);
    EXPECT_EQ(S().GridGetText(D::kColSelectedBy, 1), QStringLiteral("Team 3"));
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join(" | ").toStdString();
    ExpectInStep("after the trade");

    // A roster row whose pick has gone from the summary: both commands say
    // so and change nothing.
    S().GridDeleteRow(1);
    S().GridRowCount(0);
    RosterPopup(2, 1, 1);
    RosterPopup(2, 1, 33);
    EXPECT_EQ(Roster(2).GridRowCount(), 1);
    EXPECT_EQ(Roster(1).GridRowCount(), 0);
    ASSERT_EQ(pw::Msg::Shown().size(), 2);
    EXPECT_TRUE(pw::Msg::Shown()[0].startsWith(QStringLiteral("Cannot Trade"))) << pw::Msg::Shown()[0].toStdString();
    EXPECT_TRUE(pw::Msg::Shown()[1].startsWith(QStringLiteral("Cannot Return"))) << pw::Msg::Shown()[1].toStdString();
}

// --- nobody is drafted once the draft is over ---------------------------------------------------

TEST_F(DraftNight, KeeperListAddDraftsNobodyOnceTheDraftIsOver)
{
    StartWithPool(League(2, 2));
    for (int i = 0; i < 4; ++i) MovePlayer();
    ASSERT_TRUE(mdlGlobals::DraftOver);
    TypeIn(QStringLiteral("Late Hand"));
    ASSERT_TRUE(keepers()->ManFlag);
    status->cboMoveTo->setCurrentIndex(1);
    QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
    EXPECT_EQ(S().GridRowCount(), 4);
    EXPECT_EQ(Roster(1).GridRowCount(), 2);
    ExpectInStep("after the refused add");
}

// --- what Draft Status shows is what Move Player drafts -----------------------------------------

TEST_F(DraftNight, MovePlayerDraftsThePlayerDraftStatusShows)
{
    enum Act { kArrowKeys, kCtrlEnd, kRightClickEscape };
    struct Case {
        const char* what;
        Act act;
    };
    const Case cases[] = {{"arrow keys", kArrowKeys}, {"Ctrl+End", kCtrlEnd}, {"right click, then Escape", kRightClickEscape}};
    StartWithPool(League(4, 4));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SelectInPool(frmPlayers::kOverall, 1);
        pw::Grid* overall = pool()->gridPlayers[frmPlayers::kOverall];
        switch (c.act) {
        case kArrowKeys:
            QTest::keyClick(overall, Qt::Key_Down);
            QTest::keyClick(overall, Qt::Key_Down);
            break;
        case kCtrlEnd:
            QTest::keyClick(overall, Qt::Key_End, Qt::ControlModifier);
            break;
        case kRightClickEscape:
            ClickCell(overall, C::kColPlayer, 4, Qt::RightButton);
            QTest::keyClick(frame->mnuMoveTo, Qt::Key_Escape);
            frame->mnuMoveTo->hide();
            break;
        }
        QApplication::processEvents();
        const QString shown = status->lblName->text(), nfl = status->lblNFLTeam->text();
        ASSERT_FALSE(shown.isEmpty());
        const int team = mdlGlobals::TeamOnClock() - 1;
        const int rows = Roster(team).GridRowCount();
        MovePlayer();
        ASSERT_EQ(Roster(team).GridRowCount(), rows + 1);
        const int r = RosterRowOf(team, S().GridGetText(D::kColPick, S().GridRowCount()));
        EXPECT_EQ(Roster(team).GridGetText(T::kColPlayer, r), shown);
        EXPECT_EQ(Roster(team).GridGetText(T::kColTeam, r), nfl);
        ExpectInStep(c.what);
    }
}

// --- tight ends switched into and out of the receivers mid-draft ------------------------------------

TEST_F(DraftNight, SwitchingTheTightEndGroupingRecountsTeamStats)
{
    StartWithPool(League(4, 4));
    SelectInPool(3, 1);  // Team 1 drafts the best tight end
    MovePlayer();
    ASSERT_EQ(St().GridGetNumber(frmStats::kColFirstCount + 3, 1), 1);

    SetupOk({{3, 8, QStringLiteral("0")}});  // no TE starters: tight ends with the receivers
    ASSERT_TRUE(mdlGlobals::Setup.CombineTEWR);
    EXPECT_EQ(St().GridGetNumber(frmStats::kColFirstCount + 2, 1), 1) << "counted among the receivers";
    EXPECT_EQ(St().GridGetNumber(frmStats::kColFirstCount + 3, 1), 0);
    EXPECT_EQ(St().GridColumnWidth(frmStats::kColFirstCount + 3), 0) << "the TE column is hidden";
    ExpectInStep("after combining");

    QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
    for (int col = frmStats::kColFirstCount; col <= frmStats::kColLastCount; ++col)
        EXPECT_EQ(St().GridGetNumber(col, 1), 0) << "column " << col << " of an empty roster";
    MovePlayer();
    SetupOk({{3, 8, QStringLiteral("1")}});
    ASSERT_FALSE(mdlGlobals::Setup.CombineTEWR);
    EXPECT_EQ(St().GridColumnWidth(frmStats::kColFirstCount + 3), 3) << "the TE column is back";
    ExpectInStep("after splitting them again");
}

// --- a player table above 998 players -------------------------------------------------------------

TEST_F(DraftNight, PlayersOfAnyIdStayOutOfThePoolAfterARevaluation)
{
    // The default players twice over (the copies with other first names):
    // 1484 records, Ids up to 1484, one of them the real player with Id 999.
    ASSERT_TRUE(CopyDefaultData());
    const int n = pwtest::TwinThePlayerTable();
    ASSERT_GT(2 * n, 1000);
    StartWithPool(League(12, 16), false);
    ASSERT_EQ(mdlPlayers::PlayerCount, 2 * n);

    // Id 999 (a player of the table, not one typed in) and then the first
    // forty listed with an Id above 998, drafted.
    int drafted = 0;
    for (int r = 1; r <= Overall().GridRowCount(); ++r) {
        if (Overall().GridGetNumber(C::kColId, r) == 999) {
            SelectInPool(frmPlayers::kOverall, r);
            MovePlayer();
            ++drafted;
            break;
        }
    }
    ASSERT_EQ(drafted, 1);
    for (int r = 1; r <= Overall().GridRowCount() && drafted < 40;) {
        if (Overall().GridGetNumber(C::kColId, r) >= 999) {
            SelectInPool(frmPlayers::kOverall, r);
            MovePlayer();
            ++drafted;
        } else {
            ++r;
        }
    }
    ASSERT_EQ(drafted, 40);
    ASSERT_EQ(S().GridRowCount(), 40);
    ExpectInStep("after the picks");
    SetupCancelled();
    ExpectInStep("after a revaluation");
}

TEST_F(DraftNight, ImportedPlayersStayOutOfThePoolAfterARevaluation)
{
    StartWithPool(League(4, 4));
    // An online VBD file of ten players of the table, as the pool lists them.
    QStringList lines;
    for (int r = 1; r <= 10; ++r)
        lines << QStringLiteral("%1,%2,%3,%4,%5,%6")
                     .arg(r)
                     .arg(pwtest::PosCode(Overall().GridGetText(C::kColPos, r)), Overall().GridGetText(C::kColPlayer, r),
                          Overall().GridGetText(C::kColTeam, r))
                     .arg(300 - r)
                     .arg(100 - r);
    const QString path = pw::ProgramFile(QStringLiteral("vbd.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines.join(QStringLiteral("\r\n")).toLatin1());
    f.close();
    pw::FileDialogs::SetNextFileName(path);
    frame->mnuFileOpen[2]->trigger();
    ASSERT_TRUE(frame->tmrReadExcel.Fire());
    ASSERT_EQ(Overall().GridRowCount(), 10);
    for (int i = 0; i < 3; ++i) {
        SelectInPool(frmPlayers::kOverall, 1);
        MovePlayer();
    }
    SetupCancelled();  // the pool refilled from the player table
    ExpectInStep("after the revaluation");
}

// --- a changed team count asks first --------------------------------------------------------------

TEST_F(DraftNight, ChangingTheTeamCountAsksBeforeTakingThePicksBack)
{
    StartWithPool(League(12, 16, true));
    for (int i = 0; i < 5; ++i) MovePlayer();
    const SetupData before = mdlGlobals::Setup;

    // No: the Setup window stays open and nothing is stored.
    bool stillOpen = false;
    pw::Msg::SetNextAnswers({false});
    frmSetup::SetModalDriver([&stillOpen](frmSetup& w) {
        w.gridGeneral->model().UserSetText(3, 4, QStringLiteral("14"));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        stillOpen = w.isVisible();
    });
    frame->mnuSetup->trigger();
    frmSetup::SetModalDriver(nullptr);
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_TRUE(pw::Msg::Shown()[0].contains(QStringLiteral("5"))) << pw::Msg::Shown()[0].toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(mdlGlobals::Setup == before);
    EXPECT_EQ(S().GridRowCount(), 5);

    // Yes: the picks go back, and the two new teams get the default cap.
    pw::Msg::ClearShown();
    pw::Msg::SetNextAnswers({true});
    SetupOk({{3, 4, QStringLiteral("14")}});
    EXPECT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_EQ(mdlGlobals::Setup.NumTeams, 14);
    EXPECT_EQ(S().GridRowCount(), 0);
    EXPECT_EQ(mdlGlobals::Setup.TeamCaps[12], 200);
    EXPECT_EQ(St().GridGetNumber(frmStats::kColAmtLeft, 14), 200);
    ExpectInStep("after the new team count");

    // No picks made: nothing to ask.
    pw::Msg::ClearShown();
    SetupOk({{3, 4, QStringLiteral("10")}});
    EXPECT_EQ(mdlGlobals::Setup.NumTeams, 10);
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join(" | ").toStdString();
}

// Keepers are entered before the draft, when a team count is most often
// corrected: cutting it asks first, naming the keepers it releases.
TEST_F(DraftNight, CuttingTheTeamCountNamesTheKeepersItReleasesFirst)
{
    StartWithPool(League(12, 16, true));
    SelectInPool(frmPlayers::kOverall, 1);
    const QString gone = Overall().GridGetText(C::kColPlayer, 1), goneNfl = Overall().GridGetText(C::kColTeam, 1);
    Keep(11, 1, 12, QStringLiteral("20"));
    SelectInPool(frmPlayers::kOverall, 1);
    const QString stays = Overall().GridGetText(C::kColPlayer, 1);
    Keep(2, 2, 3, QStringLiteral("15"));
    ASSERT_EQ(K().GridRowCount(), 2);
    auto poolRows = [&](const QString& player) {
        int n = 0;
        for (int g = 0; g < frmPlayers::kGridCount; ++g)
            for (int r = 1; r <= pool()->Pool(g).GridRowCount(); ++r)
                n += pool()->Pool(g).GridGetText(C::kColPlayer, r) == player &&
                     pool()->Pool(g).GridGetText(C::kColTeam, r) == goneNfl;
        return n;
    };
    ASSERT_EQ(poolRows(gone), 0);
    const SetupData before = mdlGlobals::Setup;

    // No picks yet, only keepers: the question names team 12's keeper, and
    // No stores nothing.
    pw::Msg::ClearShown();
    bool stillOpen = false;
    pw::Msg::SetNextAnswers({false});
    frmSetup::SetModalDriver([&stillOpen](frmSetup& w) {
        w.gridGeneral->model().UserSetText(3, 4, QStringLiteral("10"));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        stillOpen = w.isVisible();
        w.cmdCancel->click();
    });
    frame->mnuSetup->trigger();
    frmSetup::SetModalDriver(nullptr);
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    const QString question = pw::Msg::Shown()[0];
    EXPECT_TRUE(question.contains(gone)) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("01.12"))) << question.toStdString();
    EXPECT_FALSE(question.contains(stays)) << "team 3 stays in the league: " << question.toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(mdlGlobals::Setup == before);
    EXPECT_EQ(K().GridRowCount(), 2);
    EXPECT_EQ(S().GridRowCount(), 2);
    EXPECT_EQ(poolRows(gone), 0);

    // Yes: team 12's keeper is back in the pool, team 3's stays with his money.
    pw::Msg::ClearShown();
    pw::Msg::SetNextAnswers({true});
    SetupOk({{3, 4, QStringLiteral("10")}});
    EXPECT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_EQ(pw::Msg::PendingAnswers(), 0);
    EXPECT_EQ(mdlGlobals::Setup.NumTeams, 10);
    ASSERT_EQ(K().GridRowCount(), 1);
    EXPECT_EQ(K().GridGetText(frmKeeperList::kColPlayer, 1), stays);
    ASSERT_EQ(S().GridRowCount(), 1);
    EXPECT_EQ(S().GridGetNumber(D::kColAmtPaid, 1), 15);
    EXPECT_EQ(poolRows(gone), 2) << "his Overall row and his position row";
    EXPECT_EQ(St().GridGetNumber(frmStats::kColAmtPaid, 3), 15);
    ExpectInStep("after the keeper of team 12 was released");

    // With picks made the question counts them and names the keeper of
    // team 9 that a league of 8 releases; team 3's keeper stays.
    for (int i = 0; i < 3; ++i) MovePlayer();
    SelectInPool(frmPlayers::kOverall, 1);
    const QString team9 = Overall().GridGetText(C::kColPlayer, 1);
    Keep(8, 3, 9);
    pw::Msg::ClearShown();
    pw::Msg::SetNextAnswers({true});
    SetupOk({{3, 4, QStringLiteral("8")}});
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_TRUE(pw::Msg::Shown()[0].contains(QStringLiteral("3 picks"))) << pw::Msg::Shown()[0].toStdString();
    EXPECT_TRUE(pw::Msg::Shown()[0].contains(team9)) << pw::Msg::Shown()[0].toStdString();
    EXPECT_FALSE(pw::Msg::Shown()[0].contains(stays)) << pw::Msg::Shown()[0].toStdString();
    ASSERT_EQ(K().GridRowCount(), 1);
    EXPECT_EQ(K().GridGetText(frmKeeperList::kColPlayer, 1), stays);
    EXPECT_EQ(S().GridRowCount(), 1);
    ExpectInStep("after a league of 8");

    // Keepers only, all of teams that stay: nothing is taken back, nothing asked.
    pw::Msg::ClearShown();
    SetupOk({{3, 4, QStringLiteral("9")}});
    EXPECT_EQ(mdlGlobals::Setup.NumTeams, 9);
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join(" | ").toStdString();
    EXPECT_EQ(K().GridRowCount(), 1);
}

// A keeper of a position the league no longer uses stays his team's; removed,
// he goes nowhere in the pool until the position is used again.
TEST_F(DraftNight, ARemovedKeeperOfADroppedPositionIsNotDraftable)
{
    StartWithPool(League(4, 4));
    SetupOk({{3, 14, QStringLiteral("1")}});  // DL starters 1: defensive players in use
    ASSERT_TRUE(mdlGlobals::Setup.ShowIDP);
    constexpr int kLB = 7;
    ASSERT_GT(pool()->Pool(kLB).GridRowCount(), 0);
    SelectInPool(kLB, 1);
    const QString lb = pool()->Pool(kLB).GridGetText(C::kColPlayer, 1), lbNfl = pool()->Pool(kLB).GridGetText(C::kColTeam, 1);
    Keep(1, 2, 3);
    ASSERT_EQ(K().GridRowCount(), 1);
    MovePlayer();
    auto poolRows = [&] {
        int n = 0;
        for (int g = 0; g < frmPlayers::kGridCount; ++g)
            for (int r = 1; r <= pool()->Pool(g).GridRowCount(); ++r)
                n += pool()->Pool(g).GridGetText(C::kColPlayer, r) == lb && pool()->Pool(g).GridGetText(C::kColTeam, r) == lbNfl;
        return n;
    };
    pw::Msg::SetNextAnswers({true});
    SetupOk({{3, 14, QStringLiteral("0")}});
    ASSERT_FALSE(mdlGlobals::Setup.ShowIDP);
    ASSERT_EQ(K().GridRowCount(), 1) << "keepers stay";

    RemoveKeeper(QStringLiteral("02.03"));
    EXPECT_EQ(K().GridRowCount(), 0);
    EXPECT_EQ(poolRows(), 0) << "no grid of the league lists linebackers";
    // A double-click on the top of Overall drafts a player of a position in use.
    ShowTab(frmPlayers::kOverall);
    pw::Grid* grid = pool()->gridPlayers[frmPlayers::kOverall];
    ClickCell(grid, C::kColPlayer, 1);
    QTest::mouseDClick(grid->ViewForCell(C::kColPlayer, 1)->viewport(), Qt::LeftButton, {},
                       grid->CellRect(C::kColPlayer, 1).center());
    pool()->tmrDblClick->Fire();
    ASSERT_EQ(S().GridRowCount(), 1);
    EXPECT_NE(S().GridGetText(D::kColPlayer, 1), lb);
    EXPECT_TRUE(mdlCalc::IsPosShown(pwtest::PosCode(S().GridGetText(D::kColPos, 1))));
    ExpectInStep("after the linebacker was removed");

    // Defensive players in use again (the pick goes back): the refill lists
    // him once more.
    pw::Msg::SetNextAnswers({true});
    SetupOk({{3, 14, QStringLiteral("1")}});
    EXPECT_EQ(poolRows(), 2);
    ExpectInStep("with defensive players again");
}

// --- smaller ones --------------------------------------------------------------------------------------

TEST_F(DraftNight, KeeperStatusIsReadTrimmedAndInAnyCase)
{
    StartWithPool(League(4, 4));
    SelectInPool(frmPlayers::kOverall, 1);
    Keep(0, 1, 1);
    ASSERT_EQ(S().GridRowCount(), 1);
    for (const char* text : {"Keeper", "keeper", " KEEPER "}) {
        SCOPED_TRACE(text);
        pw::Msg::ClearShown();
        S().GridSetText(D::kColStatus, 1, QString::fromLatin1(text));
        QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
        RosterPopup(0, 1, 33);
        RosterPopup(0, 1, 2);
        EXPECT_EQ(S().GridRowCount(), 1);
        EXPECT_EQ(Roster(0).GridRowCount(), 1);
        EXPECT_EQ(pw::Msg::Shown(), QStringList({"Cannot Return a Keeper this way, use the Keeper List",
                                                 "Cannot Trade a Keeper this way, use the Keeper List"}));
    }
}

TEST_F(DraftNight, RemovingAKeeperWhoseSummaryRowIsMissingTakesNoOtherPick)
{
    StartWithPool(League(4, 4, true));
    SelectInPool(frmPlayers::kOverall, 1);
    const QString name = Overall().GridGetText(C::kColPlayer, 1), nfl = Overall().GridGetText(C::kColTeam, 1);
    Keep(0, 3, 1, QStringLiteral("15"));
    // His name and NFL team typed in by hand and drafted by Team 1 at 01.01.
    frmAddPlayer::SetModalDriver([&](frmAddPlayer& d) {
        d.txtPlayerName->setText(name);
        d.cboNFLTeam->setCurrentIndex(d.cboNFLTeam->findText(nfl));
        QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
    });
    QTest::mouseClick(status->cmdManAddPlayer, Qt::LeftButton);
    frmAddPlayer::SetModalDriver(nullptr);
    status->cboMoveTo->setCurrentIndex(0);
    MovePlayer(QStringLiteral("10"));
    ASSERT_EQ(S().GridRowCount(), 2);
    // The keeper's own summary row is gone (as in a hand-edited league file).
    ASSERT_EQ(S().GridGetText(D::kColPick, 2), QStringLiteral("03.01"));
    S().GridDeleteRow(2);
    S().GridRowCount(1);

    RemoveKeeper(QStringLiteral("03.01"));
    ASSERT_EQ(S().GridRowCount(), 1) << "the drafted namesake's pick stays";
    EXPECT_EQ(S().GridGetText(D::kColPick, 1), QStringLiteral("01.01"));
    EXPECT_EQ(St().GridGetNumber(frmStats::kColAmtPaid, 1), 10) << "Team Stats holds what the roster holds";
    ExpectInStep("after the keeper was removed");
}

TEST_F(DraftNight, AmountPaidStartsEmptyForEachPick)
{
    StartWithPool(League(4, 4, true));
    MovePlayer(QStringLiteral("33.5"));
    EXPECT_EQ(S().GridGetNumber(D::kColAmtPaid, 1), 33.5);
    EXPECT_EQ(status->txtAuctionAmtPaid->text(), QString());
    MovePlayer();
    EXPECT_EQ(S().GridGetNumber(D::kColAmtPaid, 2), 0) << "not paid again";
    ExpectInStep("after two picks");
}

TEST_F(DraftNight, AKeeperCannotTakeASlotThatIsTaken)
{
    StartWithPool(League(4, 4));
    MovePlayer();  // 01.01
    SelectInPool(frmPlayers::kOverall, 1);
    Keep(1, 1, 1);
    EXPECT_EQ(K().GridRowCount(), 0);
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_TRUE(pw::Msg::Shown()[0].contains(QStringLiteral("01.01"))) << pw::Msg::Shown()[0].toStdString();
    SelectInPool(frmPlayers::kOverall, 1);
    Keep(1, 2, 2);
    SelectInPool(frmPlayers::kOverall, 1);
    Keep(2, 2, 2);
    EXPECT_EQ(K().GridRowCount(), 1) << "nor one another keeper holds";
    // Round and pick 0 name no slot of the league: refused as well.
    pw::Msg::ClearShown();
    SelectInPool(frmPlayers::kOverall, 1);
    Keep(3, 0, 0);
    EXPECT_EQ(K().GridRowCount(), 1);
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_TRUE(pw::Msg::Shown()[0].contains(QStringLiteral("00.00"))) << pw::Msg::Shown()[0].toStdString();
    ExpectInStep("after the keepers");
}

}  // namespace
