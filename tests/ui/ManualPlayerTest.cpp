// Players typed in by hand: the "Manually Add Player" dialog opened from
// Draft Status (name taken from the Player Pool's search box, the positions
// the pool shows, the NFL teams sorted), cancelled or answered; the player
// then drafted by "&Move Player" or by the Keeper List's "&Add Player" at the
// current pick, with Id 999 and the pos-rank code + 999, and returned to the
// pool like any other pick.
#include "DraftRoomFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/PlayerTable.h"
#include "draft/frmAddPlayer.h"

namespace {

using pwtest::DraftRoom;
using C = frmPlayers::Column;

QStringList Items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

class ManualPlayer : public DraftRoom {
protected:
    void TearDown() override
    {
        frmAddPlayer::SetModalDriver(nullptr);
        DraftRoom::TearDown();
    }
    // The default data valued and the pool filled, with this league.
    void StartWithPool(bool combineTE, bool idp)
    {
        ASSERT_TRUE(CopyDefaultData());
        SetupData s = mdlGlobals::DefaultSetup();
        s.CombineTEWR = combineTE;
        s.ShowIDP = idp;
        ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
        StartUp();
        SetupCancelled();
        ASSERT_GT(Overall().GridRowCount(), 20);
    }
    // "Manually &Add Player" clicked with this text in the pool's search box;
    // the dialog is worked by `answer`.
    void OpenDialog(const QString& search, std::function<void(frmAddPlayer&)> answer)
    {
        pool()->txtLookupName->setText(search);
        frmAddPlayer::SetModalDriver(std::move(answer));
        QTest::mouseClick(status->cmdManAddPlayer, Qt::LeftButton);
        frmAddPlayer::SetModalDriver(nullptr);
    }
    pw::GridModel& Overall() { return pool()->Pool(frmPlayers::kOverall); }
    pw::GridModel& Roster(int team) { return teams()->Roster(team); }
    pw::GridModel& S() { return summary()->Summary(); }
};

TEST_F(ManualPlayer, TypedInPlayerIsDraftedAtTheCurrentPickAndReturnsToThePoolAs999)
{
    StartWithPool(true, false);
    const int overallRows = Overall().GridRowCount();
    QString name, dialogPositions, dialogTeams;
    QStringList positions, nflTeams;
    OpenDialog(QStringLiteral("  Joe Hand  "), [&](frmAddPlayer& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Manually Add Player"));
        name = d.txtPlayerName->text();
        positions = Items(d.cboPos);
        nflTeams = Items(d.cboNFLTeam);
        EXPECT_EQ(d.cboPos->currentIndex(), 0);
        d.cboPos->setCurrentIndex(int(positions.indexOf(QStringLiteral("TE"))));
        d.cboNFLTeam->setCurrentIndex(1);
        d.txtPlayerName->setText(QStringLiteral(" Joe Hand Jr "));
        QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
    });
    EXPECT_EQ(name, QStringLiteral("Joe Hand"));
    // Tight ends listed with the receivers: "WR" and "TE", no "WR+TE", no
    // defensive players, never "Overall".
    EXPECT_EQ(positions, QStringList({"QB", "RB", "WR", "TE", "PK", "DEF"}));
    ASSERT_GT(nflTeams.size(), 2);
    QStringList sorted = nflTeams;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(nflTeams, sorted);
    EXPECT_EQ(mdlGlobals::ManualName, QStringLiteral("Joe Hand Jr"));
    EXPECT_EQ(mdlGlobals::ManualPos, QStringLiteral("TE"));
    EXPECT_EQ(mdlGlobals::ManualTeam, nflTeams[1]);
    // Shown on both panels as the player to move.
    EXPECT_EQ(status->lblName->text(), QStringLiteral("Joe Hand Jr"));
    EXPECT_EQ(status->lblPos->text(), QStringLiteral("TE"));
    EXPECT_TRUE(status->ManFlag);
    EXPECT_EQ(keepers()->lblName->text(), QStringLiteral("Joe Hand Jr"));
    EXPECT_TRUE(keepers()->ManFlag);

    status->txtAuctionAmtPaid->setText(QStringLiteral("4abc"));
    status->tmrDraftTimer.Enabled(false);
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    ASSERT_EQ(Roster(0).GridRowCount(), 1);
    using T = frmTeams::Column;
    const pw::GridModel& r = Roster(0);
    EXPECT_EQ(r.GridGetNumber(T::kColId, 1), 999);
    EXPECT_EQ(r.GridGetText(T::kColPick, 1), QStringLiteral("01.01"));
    EXPECT_EQ(r.GridGetText(T::kColPos, 1), QStringLiteral("TE999"));
    EXPECT_EQ(r.GridGetText(T::kColPlayer, 1), QStringLiteral("Joe Hand Jr"));
    EXPECT_EQ(r.GridGetText(T::kColTeam, 1), nflTeams[1]);
    EXPECT_EQ(r.GridGetNumber(T::kColPoints, 1), 0);
    EXPECT_EQ(r.GridGetNumber(T::kColVBD, 1), -2000);
    EXPECT_EQ(r.GridGetNumber(T::kColADP, 1), 999);
    EXPECT_EQ(r.GridGetNumber(T::kColAuction, 1), 1);
    EXPECT_EQ(r.GridGetNumber(T::kColAmtPaid, 1), 4);
    EXPECT_EQ(r.GridGetNumber(T::kColOverall, 1), 999);
    EXPECT_EQ(r.GridGetNumber(T::kColPosRank, 1), 999);
    ASSERT_EQ(S().GridRowCount(), 1);
    EXPECT_EQ(S().GridGetText(frmDraftSummary::kColPos, 1), QStringLiteral("TE999"));
    EXPECT_EQ(S().GridGetText(frmDraftSummary::kColSelectedBy, 1), mdlGlobals::Setup.TeamNames[0]);
    EXPECT_EQ(S().GridGetText(frmDraftSummary::kColStatus, 1), QString());
    EXPECT_EQ(Overall().GridRowCount(), overallRows);  // nothing taken out of the pool
    // Counted with the receivers; the next slot is on a fresh clock.
    std::array<int16_t, 9> counts{};
    stats()->GetStats(0, counts);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("2"));
    EXPECT_TRUE(status->tmrDraftTimer.Enabled());
    // The pool's selected player is shown again, and a second Move Player
    // drafts him, not the typed-in one.
    EXPECT_FALSE(status->ManFlag);
    EXPECT_FALSE(keepers()->ManFlag);
    EXPECT_NE(status->lblName->text(), QStringLiteral("Joe Hand Jr"));

    // Returned, he becomes a pool row with Id 999 and rank 999 at the bottom.
    teams()->ShowTeam(0);
    Roster(0).GridSetActiveCell(T::kColPlayer, 1);
    status->cmdReturn_Click();
    EXPECT_EQ(Roster(0).GridRowCount(), 0);
    ASSERT_EQ(Overall().GridRowCount(), overallRows + 1);
    EXPECT_EQ(Overall().GridGetText(C::kColPlayer, overallRows + 1), QStringLiteral("Joe Hand Jr"));
    EXPECT_EQ(Overall().GridGetNumber(C::kColId, overallRows + 1), 999);
    const pw::GridModel& wr = pool()->Pool(2);
    EXPECT_EQ(wr.GridGetText(C::kColPlayer, wr.GridRowCount()), QStringLiteral("Joe Hand Jr"));
    EXPECT_EQ(wr.GridGetText(C::kColPos, wr.GridRowCount()), QStringLiteral("TE"));
    EXPECT_EQ(wr.GridGetNumber(C::kColRank, wr.GridRowCount()), 999);
    EXPECT_EQ(mdlGlobals::CurPick, QStringLiteral("1"));
}

TEST_F(ManualPlayer, CancelAnEmptyNameOrClosingTheDialogChangesNothing)
{
    StartWithPool(false, true);
    const QString shown = status->lblName->text();
    ASSERT_FALSE(shown.isEmpty());
    QStringList positions;
    OpenDialog(QStringLiteral("Someone"), [&](frmAddPlayer& d) {
        positions = Items(d.cboPos);
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    EXPECT_EQ(positions, QStringList({"QB", "RB", "WR", "TE", "PK", "DL", "DB", "LB", "DEF"}));
    EXPECT_TRUE(mdlGlobals::ManualName.isEmpty());
    OpenDialog(QStringLiteral("Someone"), [](frmAddPlayer& d) {
        d.txtPlayerName->setText(QStringLiteral("   "));
        QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
    });
    OpenDialog(QStringLiteral("Someone"), [](frmAddPlayer& d) { d.close(); });
    EXPECT_TRUE(mdlGlobals::ManualName.isEmpty());
    OpenDialog(QStringLiteral("Someone"), [](frmAddPlayer& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_TRUE(mdlGlobals::ManualName.isEmpty());
    EXPECT_EQ(status->lblName->text(), shown);
    EXPECT_FALSE(status->ManFlag);
    EXPECT_FALSE(keepers()->ManFlag);
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    ASSERT_EQ(Roster(0).GridRowCount(), 1);
    EXPECT_EQ(Roster(0).GridGetText(frmTeams::kColPlayer, 1), shown);
}

TEST_F(ManualPlayer, KeeperListAddDraftsTheTypedInPlayerAtTheCurrentPickButNotOnceTheDraftIsOver)
{
    StartWithPool(false, false);
    auto typeIn = [this](const QString& who) {
        OpenDialog(QString(), [who](frmAddPlayer& d) {
            QTest::keyClicks(d.txtPlayerName, who);
            QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
        });
    };
    typeIn(QStringLiteral("Hand One"));
    ASSERT_TRUE(keepers()->ManFlag);
    // The panel's team, round and pick are not used: Draft Status' team box
    // and the current pick are.
    keepers()->cboMoveTo->setCurrentIndex(5);
    keepers()->txtRound->setText(QStringLiteral("4"));
    status->cboMoveTo->setCurrentIndex(2);
    QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
    ASSERT_EQ(Roster(2).GridRowCount(), 1);
    EXPECT_EQ(Roster(2).GridGetText(frmTeams::kColPick, 1), QStringLiteral("01.01"));
    EXPECT_EQ(Roster(2).GridGetText(frmTeams::kColPos, 1), QStringLiteral("QB999"));
    EXPECT_EQ(Roster(5).GridRowCount(), 0);
    EXPECT_EQ(keepers()->Keepers().GridRowCount(), 0);
    EXPECT_FALSE(keepers()->ManFlag);

    // No team in the Move To box: nothing is drafted.
    typeIn(QStringLiteral("Hand Two"));
    status->cboMoveTo->setCurrentIndex(-1);
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    EXPECT_EQ(S().GridRowCount(), 1);

    // Once the draft is over neither Move Player nor the Keeper List drafts him.
    mdlGlobals::DraftOver = true;
    typeIn(QStringLiteral("Hand Three"));
    status->cboMoveTo->setCurrentIndex(0);
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
    EXPECT_EQ(Roster(0).GridRowCount(), 0);
    EXPECT_EQ(S().GridRowCount(), 1);
}

TEST_F(ManualPlayer, WithNoNflTeamsKnownThePlayerHasNoTeam)
{
    StartWithPool(false, false);
    mdlGlobals::NFLTeamCount = 0;
    int teamsListed = -1;
    OpenDialog(QStringLiteral("Lone Hand"), [&](frmAddPlayer& d) {
        teamsListed = d.cboNFLTeam->count();
        QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
    });
    EXPECT_EQ(teamsListed, 0);
    EXPECT_EQ(mdlGlobals::ManualTeam, QString());
    status->cboMoveTo->setCurrentIndex(1);
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    ASSERT_EQ(Roster(1).GridRowCount(), 1);
    EXPECT_EQ(Roster(1).GridGetText(frmTeams::kColPlayer, 1), QStringLiteral("Lone Hand"));
    EXPECT_EQ(Roster(1).GridGetText(frmTeams::kColTeam, 1), QString());
}

}  // namespace
