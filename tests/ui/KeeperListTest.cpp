// Keeper List: the grid and its slot lookup, the keepers' rows put back into
// the Draft Summary, the team box, the views (hidden unless asked for), the
// auction fields, the panel kept at the bottom and the click that shows the
// keeping team.
#include <gtest/gtest.h>
#include <QPushButton>

#include <memory>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include "../core/PlayerFixture.h"
#include "Fixtures.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "base/Numbers.h"
#include "core/PosTable.h"
#include "core/Settings.h"
#include "draft/frmDraftSummary.h"
#include "draft/frmPlayers.h"
#include "teams/frmKeeperList.h"
#include "teams/frmTeams.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/TabStrip.h"


namespace {

// Each test gets a fresh MDI area holding Team Data, Draft Summary and Keeper List windows, built
// on the default setup with auction support on. Tests fill the grid models directly through k()
// and AddKeeper, call one window method, then read back cells, widget geometry or the active team
// tab. The setup is global, so a test changes it and calls the window again to see the effect.
class KeeperList : public pwtest::LeagueStateTest {
protected:
    void SetUp() override
    {
        pwtest::LeagueStateTest::SetUp();
        // The setup has to be in place before any window opens: LoadView reads the saved view from
        // it, and the team tabs and team box below are sized by NumTeams.
        mdlGlobals::Setup = mdlGlobals::DefaultSetup();  // 12 teams; the Keeper List saved as hidden
        mdlGlobals::Setup.AuctionSupport = true;
        frmMain::BuildPosTable();
        area = std::make_unique<QMdiArea>();
        area->resize(1200, 800);
        area->show();
        // A failure here leaves SetUp early with the window pointers still null. TearDown runs all
        // the same, and deleting a null pointer does nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
        teams = Open<frmTeams>();
        teams->InitTabTeams(mdlGlobals::Setup.NumTeams);
        summary = Open<frmDraftSummary>();
        summary->InitGridDraftSummary();
        keepers = Open<frmKeeperList>();
        keepers->InitgridKeeperList();
        keepers->SetTeamNames(mdlGlobals::Setup.NumTeams);
    }
    void TearDown() override
    {
        // The windows go first, then the area with their frames.
        delete keepers;
        delete summary;
        delete teams;
        // Reset by hand so that the area is gone before the base TearDown runs; left to the
        // unique_ptr it would outlive that call.
        area.reset();
        pwtest::LeagueStateTest::TearDown();
    }

    // Creates a window, puts it into the area and only then applies its saved view. The caller
    // holds a raw pointer, which TearDown deletes.
    template <class W> W* Open()
    {
        auto* w = new W;
        w->AttachTo(area.get());
        w->LoadView();
        return w;
    }

    pw::GridModel& k() { return keepers->Keepers(); }

    // A keeper row as keeping a player writes it.
    void AddKeeper(const QString& pick, const QString& posRank, const QString& player, const QString& team,
                   int teamIndex, double amtPaid = 0)
    {
        // Row 0 holds the headings, so keepers count from 1: in an empty grid the first keeper
        // lands in row 1. The grid is grown before the cells are written.
        const int r = k().GridRowCount() + 1;
        k().GridRowCount(r);
        k().GridSetText(frmKeeperList::kColPick, r, pick);
        k().GridSetText(frmKeeperList::kColPos, r, posRank);
        k().GridSetText(frmKeeperList::kColPlayer, r, player);
        k().GridSetText(frmKeeperList::kColTeam, r, team);
        // teamIndex is zero-based and indexes TeamNames directly, so it must name a real team.
        // Tests that need an index outside the league overwrite the Team_Index cell afterwards.
        k().GridSetText(frmKeeperList::kColSelectedBy, r, mdlGlobals::Setup.TeamNames[teamIndex]);
        k().GridSetText(frmKeeperList::kColAmtPaid, r, amtPaid);
        k().GridSetText(frmKeeperList::kColTeamIndex, r, teamIndex);
        // The colour goes by position without the rank, so a "WR9" row gets the WR colour.
        mdlGrid::ColorGridRow(k(), frmMain::PosRank2Pos(posRank), int16_t(r));
    }

    std::unique_ptr<QMdiArea> area;
    frmTeams* teams = nullptr;
    frmDraftSummary* summary = nullptr;
    frmKeeperList* keepers = nullptr;
};

TEST_F(KeeperList, EmptyGridLaidOutLikeTheDraftSummary)
{
    ASSERT_EQ(keepers->findChild<pw::Grid*>("gridKeeperList"), keepers->gridKeeperList);
    EXPECT_EQ(k().GridRowCount(), 0);
    // The count is the index of the last column: columns 0 to 6 are in use, which is why the loops
    // here run to 6 inclusive.
    EXPECT_EQ(k().GridColumnCount(), 6);
    EXPECT_EQ(k().GridFrozenColumns(), 3);
    QStringList row0;
    for (int c = 0; c <= 6; ++c) row0 << k().GridGetText(c, 0);
    EXPECT_EQ(row0, QStringList({"Pick", "Pos", "Player", "Team", "Selected By", "Amt Paid", "Team_Index"}));
    // A width of 0 hides a column. Team_Index is always hidden, while Amt Paid follows the auction
    // setting.
    const double widths[] = {6, -1, 15, 6, 15, 7, 0};  // -1: "Pos", wide enough for every pos-rank
    EXPECT_TRUE(pwtest::ShowsEveryPosRank(k(), frmKeeperList::kColPos, keepers->gridKeeperList->viewport()));
    for (int c = 0; c <= 6; ++c) {
        if (widths[c] >= 0) {
            EXPECT_EQ(k().GridColumnWidth(c), widths[c]) << "column " << c;
        }
        // The headings must match column by column, because ResetKeeperPicks carries a keeper's
        // cells over to the same column numbers in the Draft Summary.
        EXPECT_EQ(k().GridGetText(c, 0), summary->Summary().GridGetText(c, 0));
    }
    k().GridRowCount(1);  // the cell kinds hold for rows appended later
    EXPECT_EQ(k().Format(0, 1).kind, pw::CellKind::Static);
    EXPECT_EQ(k().Format(frmKeeperList::kColAmtPaid, 1).kind, pw::CellKind::Number);
    EXPECT_EQ(k().Format(frmKeeperList::kColTeamIndex, 1).kind, pw::CellKind::Integer);

    mdlGlobals::Setup.AuctionSupport = false;
    AddKeeper("01.03", "QB1", "Al Alpha", "AAA", 2);
    // Running the init again both empties the grid and reads AuctionSupport afresh, so the Amt
    // Paid width drops from 7 to 0.
    keepers->InitgridKeeperList();
    EXPECT_EQ(k().GridRowCount(), 0) << "every keeper row is gone";
    EXPECT_EQ(k().GridColumnWidth(frmKeeperList::kColAmtPaid), 0);
}

TEST_F(KeeperList, CheckKeeperListGivesTheUpperRowHoldingTheSlot)
{
    // 0 can mean "slot free" because row 0 is the heading row and never holds a keeper.
    EXPECT_EQ(keepers->CheckKeeperList(1, 1), 0) << "no keepers";
    AddKeeper("01.03", "QB1", "Al Alpha", "AAA", 2);
    AddKeeper("02.05", "RB3", "Bo Beta", "BBB", 7);
    // Rows 2 and 3 now hold the same slot, 02.05; the lookup has to stop at row 2.
    AddKeeper("02.05", "WR9", "Cy Gamma", "CCC", 8);
    struct Case {
        int round, pick, row;
    };
    // Round and pick are matched against the zero-padded label: 1 and 3 find "01.03" in row 1.
    // Round 2, pick 6 shares only the round with a keeper and gives 0.
    for (const Case& c : {Case{2, 5, 2}, Case{2, 6, 0}, Case{1, 3, 1}, Case{3, 1, 0}, Case{0, 0, 0}})
        EXPECT_EQ(keepers->CheckKeeperList(c.round, c.pick), c.row) << c.round << "." << c.pick;
}

// Labels are padded to two digits, so text order is draft order: "02.01" comes before "10.01",
// whereas an unpadded "2.01" would come after it.
TEST_F(KeeperList, SortKeeperListOrdersTheRowsByPickLabel)
{
    AddKeeper("10.01", "QB1", "Al Alpha", "AAA", 0);
    AddKeeper("02.01", "RB3", "Bo Beta", "BBB", 1);
    AddKeeper("01.12", "WR9", "Cy Gamma", "CCC", 11);
    keepers->SortKeeperList();
    EXPECT_EQ(k().GridGetColumnText(0, 1), QStringList({"01.12", "02.01", "10.01"}));
    EXPECT_EQ(k().GridGetText(frmKeeperList::kColPlayer, 1), "Cy Gamma") << "rows move whole";
    // Format takes the column first, then the row. The WR row was added third, so its colour must
    // have moved up to row 1 with the text.
    EXPECT_EQ(k().Format(1, 1).backColor, mdlGrid::PosColor("WR"));
    AddKeeper("01.01", "PK1", "Dee Kick", "DDD", 0);
    // The new row is appended last with the earliest pick, so it has to travel from row 4 to row
    // 1.
    keepers->SortByPick();
    EXPECT_EQ(k().GridGetColumnText(0, 1), QStringList({"01.01", "01.12", "02.01", "10.01"}));
}

// A keeper counts as present only if a summary row agrees on player and NFL team and has the
// keeper status. Each of the three summary rows below tests one side of that rule.
TEST_F(KeeperList, ResetKeeperPicksAddsEachMissingKeeperOnce)
{
    AddKeeper("01.03", "QB1", "Al Alpha", "AAA", 2, 12.5);
    AddKeeper("03.07", "DEF2", "Cats", "CCC", 5);
    AddKeeper("04.01", "RB3", "Bo Beta", "BBB", 1);
    pw::GridModel& s = summary->Summary();
    // Al's keeper row is there (any case of "Keeper"); Cats' row is a drafted
    // pick, not a keeper row; Bo's row names another NFL team.
    auto addSummary = [&](const QString& pick, const QString& player, const QString& team, const QString& status) {
        const int r = s.GridRowCount() + 1;
        s.GridRowCount(r);
        s.GridSetText(frmDraftSummary::kColPick, r, pick);
        s.GridSetText(frmDraftSummary::kColPlayer, r, player);
        s.GridSetText(frmDraftSummary::kColTeam, r, team);
        s.GridSetText(frmDraftSummary::kColStatus, r, status);
    };
    addSummary("01.03", "Al Alpha", "AAA", "keeper");
    addSummary("05.05", "Cats", "CCC", "");
    addSummary("04.01", "Bo Beta", "XXX", "KEEPER");

    keepers->ResetKeeperPicks();
    // Three rows were there and only Al's matches, so Cats and Bo are added: 3 + 2 = 5.
    ASSERT_EQ(s.GridRowCount(), 5);
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColPlayer, 4), "Cats") << "appended at the end, unsorted";
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColPlayer, 5), "Bo Beta");
    // Summary row 4 was made from keeper row 2, and all seven columns are carried over, including
    // the hidden team index.
    for (int c = 0; c <= 6; ++c) EXPECT_EQ(s.GridGetText(c, 4), k().GridGetText(c, 2)) << "column " << c;
    EXPECT_EQ(s.GridGetText(frmDraftSummary::kColStatus, 4), "Keeper");
    EXPECT_EQ(s.Format(2, 4).backColor, mdlGrid::PosColor("DEF"));
    EXPECT_EQ(s.Format(0, 5).backColor, mdlGrid::PosColor("RB"));

    // The rows added by the first call carry the "Keeper" status and the right team, so now they
    // match. Without that status every call would add them again.
    keepers->ResetKeeperPicks();
    EXPECT_EQ(s.GridRowCount(), 5) << "no second row for a keeper";
}

TEST_F(KeeperList, HiddenByDefaultAndShownAsSaved)
{
    // A fresh settings file: the default view, which hides the window.
    EXPECT_FALSE(keepers->IsChildVisible());
    // Area and window sizes are read before DefaultView resizes the window, since the expected
    // position depends on the old size.
    const int W = keepers->AreaWidthTwips();
    const int H = keepers->AreaHeightTwips();
    const int w = keepers->WidthTwips();
    const int h = keepers->HeightTwips();
    // Shown first, so that the check after DefaultView proves that the call itself hides the
    // window.
    keepers->ShowChild();
    keepers->DefaultView();
    EXPECT_FALSE(keepers->IsChildVisible());
    // Dividing by 2.0 keeps the half for the rounding to settle: W = 12003 gives 5501.5 and then
    // 5502, where integer division would give 5501.
    EXPECT_EQ(keepers->WidthTwips(), int(pw::RoundHalfEven(W / 2.0 - 500)));
    EXPECT_EQ(keepers->HeightTwips(), int(pw::RoundHalfEven(H / 2.0 - 500)));
    EXPECT_EQ(keepers->LeftTwips(), int(pw::RoundHalfEven(W / 2.0 - w / 2.0))) << "centred by the old size";
    EXPECT_EQ(keepers->TopTwips(), int(pw::RoundHalfEven(H / 2.0 - h / 2.0)));

    // Four different numbers, so a mix-up of top with left or height with width would fail the
    // checks below.
    mdlGlobals::Setup.KeeperList = {600, 300, 4500, 6000, true};  // top, left, height, width, visible
    keepers->LoadView();
    EXPECT_TRUE(keepers->IsChildVisible());
    EXPECT_EQ(keepers->LeftTwips(), 300);
    EXPECT_EQ(keepers->TopTwips(), 600);
    EXPECT_EQ(keepers->WidthTwips(), 6000);
    EXPECT_EQ(keepers->HeightTwips(), 4500);
}

TEST_F(KeeperList, TeamBoxListsTheLeagueAndKeepersFollowRenamedTeams)
{
    QComboBox* box = keepers->findChild<QComboBox*>("cboMoveTo");
    ASSERT_EQ(box, keepers->cboMoveTo);
    ASSERT_EQ(box->count(), 12);
    EXPECT_EQ(box->itemText(11), mdlGlobals::Setup.TeamNames[11]);
    EXPECT_EQ(box->currentIndex(), 0);

    AddKeeper("01.03", "QB1", "Al Alpha", "AAA", 2);
    AddKeeper("02.03", "QB9", "Old Timer", "OLD", 5);
    // AddKeeper has already written team 5's name into Selected By; only the index is moved out of
    // the range 0 to 11.
    k().GridSetText(frmKeeperList::kColTeamIndex, 2, 40.0);  // names no team of the league
    // A selection other than the first, so that the return to index 0 can be seen.
    box->setCurrentIndex(5);
    mdlGlobals::Setup.TeamNames[2] = "Renamed";
    mdlGlobals::Setup.TeamNames[5] = "Other";
    keepers->SetTeamNames(12);
    EXPECT_EQ(box->currentIndex(), 0) << "every call starts at the first team";
    EXPECT_EQ(box->itemText(2), "Renamed");
    EXPECT_EQ(k().GridGetText(frmKeeperList::kColSelectedBy, 1), "Renamed");
    // Names are refreshed through Team_Index. Index 40 finds no team, so the row keeps the name it
    // was given, read here from a fresh default setup because TeamNames[5] is now "Other".
    EXPECT_EQ(k().GridGetText(frmKeeperList::kColSelectedBy, 2), mdlGlobals::DefaultSetup().TeamNames[5]);

    // With no teams the box is emptied, and -1 is Qt's index for no selection.
    keepers->SetTeamNames(0);
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(box->currentIndex(), -1);
}

TEST_F(KeeperList, AuctionFieldsHideButKeepTheirText)
{
    // isVisible() is false for any widget inside a hidden window, so without this the hidden
    // checks would pass for the wrong reason and the later visible check would fail.
    keepers->ShowChild();
    QLineEdit* amount = keepers->findChild<QLineEdit*>("txtAuctionAmtPaid");
    ASSERT_EQ(amount, keepers->txtAuctionAmtPaid);
    amount->clear();
    QTest::keyClicks(amount, "15");
    mdlGlobals::Setup.AuctionSupport = false;
    keepers->ShowAuctionSupport();
    EXPECT_FALSE(amount->isVisible());
    EXPECT_FALSE(keepers->lblAuctionAmtPaid->isVisible());
    EXPECT_EQ(k().GridColumnWidth(frmKeeperList::kColAmtPaid), 0);
    EXPECT_EQ(amount->text(), "15");
    mdlGlobals::Setup.AuctionSupport = true;
    keepers->ShowAuctionSupport();
    EXPECT_TRUE(amount->isVisible());
    EXPECT_EQ(k().GridColumnWidth(frmKeeperList::kColAmtPaid), 7);
}

TEST_F(KeeperList, PanelStaysAtTheBottomAndShowsThePlayer)
{
    keepers->ShowChild();
    // The last argument ends up in ManFlag; the call from the Player Pool below passes false to
    // see it change back.
    keepers->UpdatePlayerInfo("RB12", "Bo Beta", "BBB", true);
    EXPECT_EQ(keepers->findChild<QLabel*>("lblName")->text(), "Bo Beta");
    EXPECT_EQ(keepers->lblPos->text(), "RB12");
    EXPECT_EQ(keepers->lblNFLTeam->text(), "BBB");
    EXPECT_TRUE(keepers->ManFlag);
    // The Player Pool shows its selected player here too.
    ASSERT_TRUE(frmPlayers::OnShowPlayerKeeper);
    // The hook is static, so it can be called without opening a Player Pool window.
    frmPlayers::OnShowPlayerKeeper("QB3", "Al Alpha", "AAA", false);
    EXPECT_EQ(keepers->lblName->text(), "Al Alpha");
    EXPECT_FALSE(keepers->ManFlag);

    const int panel = keepers->Frame1->height();
    // The panel keeps its height and the grid gets what is left: panel + 120 high leaves 120 for
    // the grid, with the panel starting at y = 120.
    keepers->resize(keepers->width(), panel + 120);
    EXPECT_EQ(keepers->Frame1->y(), 120);
    EXPECT_EQ(keepers->gridKeeperList->height(), 120);
    EXPECT_EQ(keepers->Frame1->width(), keepers->width());
    // Half the panel's height leaves a negative remainder, which must be held at 0 for both the
    // panel's top and the grid's height.
    keepers->resize(keepers->width(), panel / 2);
    EXPECT_EQ(keepers->Frame1->y(), 0) << "lower than the panel: the panel goes to the top";
    EXPECT_EQ(keepers->gridKeeperList->height(), 0);
}

TEST_F(KeeperList, ClickOnAKeeperShowsTheKeepingTeam)
{
    keepers->ShowChild();
    // Leaves the grid 200 pixels above the panel, room for the rows to be clicked.
    keepers->resize(keepers->width(), keepers->Frame1->height() + 200);
    AddKeeper("01.03", "QB1", "Al Alpha", "AAA", 6);
    AddKeeper("02.03", "QB9", "Old Timer", "OLD", 5);
    k().GridSetText(frmKeeperList::kColTeamIndex, 2, 40.0);  // names no team of the league
    // Pending model changes are flushed before the grid is asked where its cells are.
    k().FlushChanges();
    pw::Grid* grid = keepers->gridKeeperList;
    // The grid has frozen columns, so it is asked which view shows the cell, and the click goes to
    // that view's viewport.
    auto click = [&](int row) {
        QTableView* view = grid->ViewForCell(2, row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, grid->CellRect(2, row).center());
    };
    click(1);
    EXPECT_EQ(teams->TabTeams->TabActive(), 6);
    // Tab 6 is still active from the first click, so a jump to any other tab would show up here.
    click(2);
    EXPECT_EQ(teams->TabTeams->TabActive(), 6) << "an index outside the league shows nothing";

    // A Draft Summary row shows its team in Team Data as well.
    keepers->ResetKeeperPicks();
    summary->ShowChild();
    // ResetKeeperPicks filled the empty summary, and its row 1 is Al with team index 6, the tab
    // already active. Changing it to 9 makes the effect of the click visible.
    summary->Summary().GridSetText(frmDraftSummary::kColTeamIndex, 1, 9.0);
    summary->Summary().FlushChanges();
    pw::Grid* sg = summary->gridDraftSummary;
    QTest::mouseClick(sg->ViewForCell(2, 1)->viewport(), Qt::LeftButton, {}, sg->CellRect(2, 1).center());
    EXPECT_EQ(teams->TabTeams->TabActive(), 9);
}

}  // namespace

TEST_F(KeeperList, KeeperMovesAreOffered)
{
    auto* add = keepers->findChild<QPushButton*>("cmdAddPlayer");
    auto* remove = keepers->findChild<QPushButton*>("cmdRemovePlayer");
    ASSERT_TRUE(add && remove);
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    // The ampersand is Qt's mnemonic marker, making Alt+A the shortcut; text() returns it as part
    // of the string.
    EXPECT_EQ(add->text(), QStringLiteral("&Add Player"));
    EXPECT_EQ(remove->text(), QStringLiteral("Remove Player"));
}
