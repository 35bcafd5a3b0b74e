// Keepers in the running program: kept through the Keeper List's panel as a
// user keeps them (a Player Pool row selected, team, round, pick and amount
// typed, "&Add Player"), removed again with "Remove Player", and refused by
// the draft's own return, trade and undo.
#include "DraftRoomFixture.h"

#include <numeric>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/PickLabels.h"
#include "core/PlayerTable.h"
#include "draft/frmAddPlayer.h"

namespace {

using pwtest::DraftRoom;
using C = frmPlayers::Column;

// Scans from row 1, so 0 is free to mean "no such row"; the tests below compare with 0 to show
// that a player has left a grid. The match is on the whole text, and of two rows with the same
// text the upper one is returned.
int FindRow(const pw::GridModel& g, int col, const QString& text)
{
    for (int r = 1; r <= g.GridRowCount(); ++r)
        if (g.GridGetText(col, r) == text) return r;
    return 0;
}

// Adds up the nine counts GetStats fills in for one team, whatever they are split by. The team is
// 0-based, as in Keep and Roster. The plain 0 start value makes the sum an int although the counts
// are int16_t.
int Owned(frmStats* stats, int team)
{
    std::array<int16_t, 9> counts{};
    stats->GetStats(team, counts);
    return std::accumulate(counts.begin(), counts.end(), 0);
}

// Fixture that drives the real windows by clicks and keys. StartWithPool comes first, since the
// other helpers need the pool filled and the Keeper List on screen. SelectInPool then chooses the
// player, and Keep fills the panel and adds whoever was chosen.
class Keeper : public DraftRoom {
protected:
    // The default data valued, the pool filled, the Keeper List shown.
    void StartWithPool()
    {
        // A failed ASSERT in here returns from this helper alone; the test body that called it
        // carries on, so with several failures the first one reported is the one to look at.
        ASSERT_TRUE(CopyDefaultData());
        StartUp();
        SetupCancelled();
        ASSERT_GT(Overall().GridRowCount(), 20);
        frame->mnuView[5]->trigger();
        ASSERT_TRUE(keepers()->isVisible());
        // Lets the window just shown handle its pending events before a test asks it for cell
        // positions to click.
        QApplication::processEvents();
    }
    void ClickCell(pw::Grid* g, int col, int row)
    {
        // The click position is relative to the widget clicked, so the cell's rectangle goes
        // together with the viewport of the very view that holds that cell.
        QTest::mouseClick(g->ViewForCell(col, row)->viewport(), Qt::LeftButton, {}, g->CellRect(col, row).center());
    }
    // Selects row `row` of pool tab `tab` by a click.
    void SelectInPool(int tab, int row)
    {
        // The tab has to be in front, and its events handled, before the click; otherwise the
        // click would be aimed at a grid not yet on display.
        pool()->tabPlayers->TabActive(tab);
        QApplication::processEvents();
        ClickCell(pool()->gridPlayers[size_t(tab)], C::kColPlayer, row);
    }
    // The panel filled in and "&Add Player" clicked.
    void Keep(int team, const QString& round, const QString& pick, const QString& amount = QStringLiteral("0"))
    {
        // The box index is 0-based, so Keep(2, ...) is the third team. -1 would leave the box
        // without a team.
        keepers()->cboMoveTo->setCurrentIndex(team);
        for (auto [box, text] : {std::pair{keepers()->txtRound, round}, std::pair{keepers()->txtPick, pick},
                                 std::pair{keepers()->txtAuctionAmtPaid, amount}}) {
            // The old text is selected so that the typed characters replace it. Without this a "2"
            // typed over a "1" from the previous keeper would be added to that text.
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
    }
    // These four return the live models, not copies, so a read after a click sees its result. For
    // the same reason a row number or cell text needed later must be taken before the player
    // leaves the grid.
    pw::GridModel& Overall() { return pool()->Pool(frmPlayers::kOverall); }
    pw::GridModel& Roster(int team) { return teams()->Roster(team); }
    pw::GridModel& K() { return keepers()->Keepers(); }
    pw::GridModel& S() { return summary()->Summary(); }
};

TEST_F(Keeper, KeepersAtRoundOnePicksOneAndTwoLeaveOnePickThreeOnTheClock)
{
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    StartWithPool();
    // From the Overall tab: the top player, kept by team 3 at 01.01 for 12.5.
    SelectInPool(frmPlayers::kOverall, 1);
    const QString first = Overall().GridGetText(C::kColPlayer, 1);
    const QString firstPos = Overall().GridGetText(C::kColPos, 1);
    const double firstOverall = Overall().GridGetNumber(C::kColRank, 1);
    // Ids count from 1 and the Players array from 0: Id 1 is slot 0.
    const int firstSlot = int(Overall().GridGetNumber(C::kColId, 1)) - 1;
    const int firstGrid = mdlGlobals::Pos2Index(firstPos);
    const int overallRows = Overall().GridRowCount();
    const int firstGridRows = pool()->Pool(firstGrid).GridRowCount();
    // Shows that the click in the pool reached the keeper panel; Keep types no name and relies on
    // this.
    ASSERT_EQ(keepers()->lblName->text(), first);
    // Stopped on purpose: the timer found running further down can then only have been started
    // again by adding the keeper.
    status->tmrDraftTimer.Enabled(false);
    Keep(2, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("12.5"));

    ASSERT_EQ(Roster(2).GridRowCount(), 1);
    EXPECT_EQ(Roster(2).GridGetText(frmTeams::kColPick, 1), QStringLiteral("01.01"));
    EXPECT_EQ(Roster(2).GridGetText(frmTeams::kColPlayer, 1), first);
    EXPECT_EQ(Roster(2).GridGetText(frmTeams::kColPos, 1), firstPos);
    EXPECT_EQ(Roster(2).GridGetNumber(frmTeams::kColAmtPaid, 1), 12.5);
    EXPECT_EQ(Roster(2).GridGetNumber(frmTeams::kColOverall, 1), firstOverall);
    EXPECT_EQ(Roster(2).GridGetNumber(frmTeams::kColPosRank, 1), frmMain::Pos2Rank(firstPos));
    ASSERT_EQ(K().GridRowCount(), 1);
    EXPECT_EQ(K().GridGetText(frmKeeperList::kColPick, 1), QStringLiteral("01.01"));
    EXPECT_EQ(K().GridGetText(frmKeeperList::kColSelectedBy, 1), mdlGlobals::Setup.TeamNames[2]);
    EXPECT_EQ(K().GridGetNumber(frmKeeperList::kColTeamIndex, 1), 2);
    EXPECT_EQ(K().GridGetNumber(frmKeeperList::kColAmtPaid, 1), 12.5);
    ASSERT_EQ(S().GridRowCount(), 1);
    EXPECT_EQ(S().GridGetText(frmDraftSummary::kColStatus, 1), QStringLiteral("Keeper"));
    EXPECT_EQ(S().GridGetText(frmDraftSummary::kColPlayer, 1), first);
    // DraftedBy counts teams from 1 because 0 stands for a player nobody owns. Team index 2 is
    // therefore 3 here, while the Team_Index column of the Keeper List keeps the 2.
    EXPECT_EQ(mdlPlayers::Players[size_t(firstSlot)].DraftedBy, 3);
    EXPECT_EQ(mdlPlayers::Players[size_t(firstSlot)].DraftRound, 1);
    EXPECT_EQ(mdlPlayers::Players[size_t(firstSlot)].DraftPick, 1);
    // The player is listed twice, in Overall and on his position's tab, and has to leave both; one
    // row less in each shows that nobody else went with him.
    EXPECT_EQ(Overall().GridRowCount(), overallRows - 1);
    EXPECT_EQ(pool()->Pool(firstGrid).GridRowCount(), firstGridRows - 1);
    EXPECT_EQ(FindRow(pool()->Pool(firstGrid), C::kColPlayer, first), 0);
    EXPECT_EQ(Owned(stats(), 2), 1);
    // The clock restarts on the next free slot.
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("2"));
    EXPECT_TRUE(status->tmrDraftTimer.Enabled());

    // From a position tab (the second RB) for team 1 at 01.02: the current
    // slot becomes 1.3, and a keeper typed as round 2.5, pick 3.5 (02.04)
    // leaves it there.
    SelectInPool(1, 2);
    // Name and rank are read before Keep, which takes this row out of the grid.
    const QString rb = pool()->Pool(1).GridGetText(C::kColPlayer, 2);
    const QString rbRank = pool()->Pool(1).GridGetText(C::kColRank, 2);
    Keep(0, QStringLiteral("1"), QStringLiteral("2"));
    // On a position tab the rank column holds the rank within the position, and the roster text is
    // put together from the two: rank 2 gives "RB2". From the Overall tab the position text was
    // carried over as it stood.
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColPos, 1), QStringLiteral("RB") + rbRank);
    EXPECT_EQ(FindRow(Overall(), C::kColPlayer, rb), 0);
    // Chosen on the RB tab, he still gets an overall rank, which has to come from his row in the
    // Overall grid.
    EXPECT_FALSE(Roster(0).GridGetText(frmTeams::kColOverall, 1).isEmpty());
    EXPECT_EQ(mdlGlobals::CurRound, QStringLiteral("1"));
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("3"));
    SelectInPool(frmPlayers::kOverall, 1);
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Cutting off the fraction
    // would give 02.03, and rounding halves up 03.04.
    Keep(5, QStringLiteral("2.5"), QStringLiteral("3.5"));
    ASSERT_EQ(K().GridRowCount(), 3);
    EXPECT_EQ(K().GridGetText(frmKeeperList::kColPick, 3), QStringLiteral("02.04"));
    EXPECT_EQ(K().GridGetText(frmKeeperList::kColPick, 2), QStringLiteral("01.02"));
    // The keeper just added becomes the active row, so it is the one "Remove Player" would act on
    // next.
    EXPECT_EQ(K().GridActiveRow(), 3);
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("3"));
    EXPECT_EQ(status->lblPick->text(), QStringLiteral("3"));

    // Start Draft keeps every keeper: 1.3 is still the first free slot.
    pw::Msg::SetNextAnswers({true});
    frame->mnuStartDraft->trigger();
    EXPECT_EQ(S().GridRowCount(), 3);
    EXPECT_EQ(mdlGlobals::CurRound, QStringLiteral("1"));
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("3"));
    EXPECT_EQ(Roster(2).GridRowCount(), 1);
}

TEST_F(Keeper, RemovingAKeeperPutsHimBackAndFreesHisSlotWithoutRestartingTheClock)
{
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    StartWithPool();
    SelectInPool(frmPlayers::kOverall, 1);
    const QString first = Overall().GridGetText(C::kColPlayer, 1);
    const QString firstPos = Overall().GridGetText(C::kColPos, 1);
    const int firstSlot = int(Overall().GridGetNumber(C::kColId, 1)) - 1;
    const int firstGrid = mdlGlobals::Pos2Index(firstPos);
    // Both counts are taken before anyone is kept; the checks after the removal are worked out
    // from them.
    const int overallRows = Overall().GridRowCount();
    const int gridRows = pool()->Pool(firstGrid).GridRowCount();
    Keep(0, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("7"));
    SelectInPool(frmPlayers::kOverall, 1);
    Keep(1, QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_EQ(mdlGlobals::CurPick, QStringLiteral("3"));
    // A drafted pick at 1.3 moves the current slot to 1.4.
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    ASSERT_EQ(mdlGlobals::CurPick, QStringLiteral("4"));

    // Without a selected keeper row nothing happens.
    K().GridSetActiveCell(0, 0);
    QTest::mouseClick(keepers()->cmdRemovePlayer, Qt::LeftButton);
    EXPECT_EQ(K().GridRowCount(), 2);

    // Adding a keeper starts the clock, so it is stopped here, after the last add, to show that a
    // removal does not.
    status->tmrDraftTimer.Enabled(false);
    ClickCell(keepers()->gridKeeperList, frmKeeperList::kColPlayer, 1);
    ASSERT_EQ(K().GridGetText(frmKeeperList::kColPlayer, 1), first);
    QTest::mouseClick(keepers()->cmdRemovePlayer, Qt::LeftButton);

    EXPECT_EQ(K().GridRowCount(), 1);
    EXPECT_EQ(Roster(0).GridRowCount(), 0);
    EXPECT_EQ(FindRow(S(), frmDraftSummary::kColPlayer, first), 0);
    // What stays is the keeper at 1.2 and the drafted pick at 1.3.
    EXPECT_EQ(S().GridRowCount(), 2);
    EXPECT_EQ(Owned(stats(), 0), 0);
    EXPECT_EQ(mdlPlayers::Players[size_t(firstSlot)].DraftedBy, 0);
    EXPECT_EQ(mdlPlayers::Players[size_t(firstSlot)].DraftRound, 0);
    EXPECT_EQ(mdlPlayers::Players[size_t(firstSlot)].DraftPick, 0);
    // Back in both pool grids, in rank order.
    EXPECT_EQ(Overall().GridRowCount(), overallRows - 2);  // the other keeper and the drafted pick
    EXPECT_EQ(Overall().GridGetText(C::kColPlayer, 1), first);
    EXPECT_EQ(Overall().GridGetText(C::kColPos, 1), firstPos);
    EXPECT_EQ(FindRow(pool()->Pool(firstGrid), C::kColPlayer, first), 1);
    // A lower bound, because the other keeper and the drafted pick may or may not play his
    // position. Each takes at most one row from this grid, so it holds between gridRows - 2 and
    // gridRows rows.
    EXPECT_GE(pool()->Pool(firstGrid).GridRowCount(), gridRows - 2);
    // Slot 1.1 is the first free one again; the clock stays stopped.
    EXPECT_EQ(mdlGlobals::CurRound, QStringLiteral("1"));
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("1"));
    EXPECT_FALSE(status->tmrDraftTimer.Enabled());
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
}

TEST_F(Keeper, ReturnTradeAndUndoLeaveKeepersAlone)
{
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    StartWithPool();
    SelectInPool(frmPlayers::kOverall, 1);
    const QString kept = Overall().GridGetText(C::kColPlayer, 1);
    Keep(0, QStringLiteral("3"), QStringLiteral("7"));
    // 03.07 is later than the current pick, which stays 1.1.
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("1"));
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColPick, 1), QStringLiteral("03.07"));
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);  // 01.01 to team 1
    ASSERT_EQ(Roster(0).GridRowCount(), 2);
    // The roster now holds 01.01 and 03.07, so the keeper is looked up by name instead of assuming
    // his row.
    const int keeperRow = FindRow(Roster(0), frmTeams::kColPlayer, kept);
    ASSERT_GT(keeperRow, 0);

    teams()->ShowTeam(0);
    Roster(0).GridSetActiveCell(frmTeams::kColPlayer, keeperRow);
    status->cmdReturn_Click();
    // Compares the whole list, so it also shows that nothing before the return put up a message.
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"Cannot Return a Keeper this way, use the Keeper List"}));
    Roster(0).GridSetActiveCell(frmTeams::kColPlayer, keeperRow);
    status->TradeToTeam(4);
    EXPECT_EQ(pw::Msg::Shown().last(), QStringLiteral("Cannot Trade a Keeper this way, use the Keeper List"));
    EXPECT_EQ(Roster(0).GridRowCount(), 2);
    EXPECT_EQ(Roster(4).GridRowCount(), 0);

    // Undo takes back the drafted pick and skips the keeper.
    QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
    ASSERT_EQ(Roster(0).GridRowCount(), 1);
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColPlayer, 1), kept);
    // Only the keeper is left now, so this second undo finds no drafted pick and must change
    // nothing.
    QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
    EXPECT_EQ(Roster(0).GridRowCount(), 1);
    EXPECT_EQ(K().GridRowCount(), 1);
    EXPECT_EQ(S().GridRowCount(), 1);
}

TEST_F(Keeper, AddWithoutAPlayerOrATeamOnlyRenewsTheRecommendation)
{
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    StartWithPool();
    // No team in the box.
    SelectInPool(frmPlayers::kOverall, 1);
    // -1 is the combo box's "no current item".
    keepers()->cboMoveTo->setCurrentIndex(-1);
    QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
    // The player shown is listed no more (his Overall row gone).
    const int shown = FindRow(Overall(), C::kColPlayer, keepers()->lblName->text());
    ASSERT_GT(shown, 0);
    Overall().GridDeleteRow(shown);
    // Taking a row out needs both steps: GridDeleteRow, then the row count lowered by one. The
    // panel goes on showing the name, which no longer has an Overall row.
    Overall().GridRowCount(Overall().GridRowCount() - 1);
    // With a team chosen again, the missing player is the one reason left for this click to add
    // nothing.
    keepers()->cboMoveTo->setCurrentIndex(0);
    QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
    EXPECT_EQ(K().GridRowCount(), 0);
    EXPECT_EQ(S().GridRowCount(), 0);
    EXPECT_EQ(Roster(0).GridRowCount(), 0);
    EXPECT_FALSE(status->lblName->text().isEmpty());
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("1"));
}

TEST_F(Keeper, RemovingAKeeperLeavesADraftedNamesakeOfTheSameTeamAlone)
{
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    StartWithPool();
    SelectInPool(frmPlayers::kOverall, 1);
    const QString name = Overall().GridGetText(C::kColPlayer, 1);
    const QString nfl = Overall().GridGetText(C::kColTeam, 1);
    Keep(0, QStringLiteral("3"), QStringLiteral("7"));
    // The same name and NFL team typed in by hand and drafted by team 1 at 01.01.
    pool()->txtLookupName->setText(name);
    // The dialog is modal, so the driver must be in place before the click that opens it. It
    // captures the local nfl by reference and is therefore taken out again before the test ends.
    frmAddPlayer::SetModalDriver([&](frmAddPlayer& d) {
        d.cboNFLTeam->setCurrentIndex(d.cboNFLTeam->findText(nfl));
        QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
    });
    QTest::mouseClick(status->cmdManAddPlayer, Qt::LeftButton);
    frmAddPlayer::SetModalDriver(nullptr);
    status->cboMoveTo->setCurrentIndex(0);
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    ASSERT_EQ(Roster(0).GridRowCount(), 2);
    ASSERT_EQ(Roster(0).GridGetText(frmTeams::kColPick, 1), QStringLiteral("01.01"));
    ASSERT_EQ(Roster(0).GridGetText(frmTeams::kColPlayer, 1), name);

    ClickCell(keepers()->gridKeeperList, frmKeeperList::kColPlayer, 1);
    QTest::mouseClick(keepers()->cmdRemovePlayer, Qt::LeftButton);
    EXPECT_EQ(K().GridRowCount(), 0);
    ASSERT_EQ(Roster(0).GridRowCount(), 1);
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColPick, 1), QStringLiteral("01.01"));
    // 999 is the Id of the player added by hand. Name, NFL team and owner are the same on both
    // rows, so the pick and this Id show that the keeper's row went and the drafted one stayed.
    EXPECT_EQ(Roster(0).GridGetNumber(frmTeams::kColId, 1), 999);
    ASSERT_EQ(S().GridRowCount(), 1);
    EXPECT_EQ(S().GridGetText(frmDraftSummary::kColPick, 1), QStringLiteral("01.01"));
    EXPECT_EQ(Overall().GridGetText(C::kColPlayer, 1), name);
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("2"));
}

TEST_F(Keeper, KeeperMissingFromTheOverallGridGoesBackToHisPositionOnly)
{
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    StartWithPool();
    // The top QB is listed on his tab only.
    pw::GridModel& qb = pool()->Pool(0);
    const QString name = qb.GridGetText(C::kColPlayer, 1);
    const int inOverall = FindRow(Overall(), C::kColPlayer, name);
    ASSERT_GT(inOverall, 0);
    Overall().GridDeleteRow(inOverall);
    Overall().GridRowCount(Overall().GridRowCount() - 1);
    // Counted after his Overall row was deleted, so keeping him must leave this number as it is.
    const int overallRows = Overall().GridRowCount();
    const int qbRows = qb.GridRowCount();
    SelectInPool(0, 1);
    Keep(1, QStringLiteral("2"), QStringLiteral("3"));
    ASSERT_EQ(Roster(1).GridRowCount(), 1);
    EXPECT_EQ(Roster(1).GridGetText(frmTeams::kColPick, 1), QStringLiteral("02.03"));
    // Blank, not 0: without an Overall row there is no rank to copy.
    EXPECT_EQ(Roster(1).GridGetText(frmTeams::kColOverall, 1), QString());
    EXPECT_EQ(qb.GridRowCount(), qbRows - 1);
    EXPECT_EQ(Overall().GridRowCount(), overallRows);
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("1"));
    SelectInPool(0, 1);
    Keep(2, QStringLiteral("3"), QStringLiteral("4"));
    EXPECT_EQ(K().GridGetText(frmKeeperList::kColPick, 2), QStringLiteral("03.04"));

    // Removed, he goes back to his position grid only.
    ClickCell(keepers()->gridKeeperList, frmKeeperList::kColPlayer, 1);
    ASSERT_EQ(K().GridGetText(frmKeeperList::kColPlayer, 1), name);
    QTest::mouseClick(keepers()->cmdRemovePlayer, Qt::LeftButton);
    EXPECT_EQ(qb.GridGetText(C::kColPlayer, 1), name);
    // Two quarterbacks were kept and one came back: qbRows - 2 + 1.
    EXPECT_EQ(qb.GridRowCount(), qbRows - 1);  // the second keeper is still out
    EXPECT_EQ(FindRow(Overall(), C::kColPlayer, name), 0);
    EXPECT_EQ(Roster(1).GridRowCount(), 0);
    EXPECT_EQ(K().GridRowCount(), 1);
}

// A keeper takes a slot of the league: rounds 1 to the league's rounds,
// picks 1 to its teams. Any other round or pick is refused with a message
// and nothing is kept.
TEST_F(Keeper, ARoundOrPickOutsideTheLeagueIsRefused)
{
    StartWithPool();
    // The table below is built around these limits: 17 is one round too many and 13 one pick too
    // many.
    ASSERT_EQ(mdlGlobals::Setup.NumTeams, 12);
    ASSERT_EQ(mdlGlobals::Setup.NumRounds, 16);
    const int overallRows = Overall().GridRowCount();
    // The label is the slot as the message prints it, each part padded to two digits after any
    // minus sign. Text that is no number counts as 0 ("abc" gives 00), and 99999 is held to 32767,
    // the largest 16-bit value.
    const struct {
        const char* round;
        const char* pick;
        const char* label;
    } refused[] = {
        {"-1", "5", "-01.05"}, {"0", "5", "00.05"}, {"3", "0", "03.00"},   {"0", "0", "00.00"},
        {"", "", "00.00"},     {"17", "1", "17.01"}, {"1", "13", "01.13"}, {"99999", "2", "32767.02"},
        {"2", "-3", "02.-03"}, {"abc", "4", "00.04"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.round) + " / " + c.pick);
        // Cleared for each case, so that the one message expected below belongs to this case.
        pw::Msg::ClearShown();
        SelectInPool(frmPlayers::kOverall, 1);
        Keep(3, QString::fromLatin1(c.round), QString::fromLatin1(c.pick));
        EXPECT_EQ(K().GridRowCount(), 0);
        EXPECT_EQ(S().GridRowCount(), 0);
        EXPECT_EQ(Roster(3).GridRowCount(), 0);
        EXPECT_EQ(Overall().GridRowCount(), overallRows);
        // An ASSERT, since the lines after it read element 0 of the list.
        ASSERT_EQ(pw::Msg::Shown().size(), 1);
        EXPECT_TRUE(pw::Msg::Shown()[0].startsWith(QStringLiteral("Cannot Keep a Player at Pick ")))
            << pw::Msg::Shown()[0].toStdString();
        EXPECT_TRUE(pw::Msg::Shown()[0].contains(QString::fromLatin1(c.label)) &&
                    pw::Msg::Shown()[0].contains(QStringLiteral("16 rounds of 12 picks")))
            << pw::Msg::Shown()[0].toStdString();
    }
    // The league's last slot and its first are taken.
    pw::Msg::ClearShown();
    SelectInPool(frmPlayers::kOverall, 1);
    Keep(3, QStringLiteral("16"), QStringLiteral("12"));
    SelectInPool(frmPlayers::kOverall, 1);
    Keep(3, QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join(" | ").toStdString();
    ASSERT_EQ(K().GridRowCount(), 2);
    // Typed second but listed first: the Keeper List is ordered by pick, not by the order of
    // adding.
    EXPECT_EQ(K().GridGetText(frmKeeperList::kColPick, 1), QStringLiteral("01.01"));
    EXPECT_EQ(K().GridGetText(frmKeeperList::kColPick, 2), QStringLiteral("16.12"));
}

}  // namespace
