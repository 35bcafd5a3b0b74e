// The Setup window, worked as a user would: typing into its grids, clicking
// tabs, boxes and buttons. Message boxes are answered by the test seams.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "core/Calc.h"
#include "core/Globals.h"
#include "base/Numbers.h"
#include "base/Platform.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "core/Settings.h"
#include "Fixtures.h"
#include "core/GridHelpers.h"
#include "setup/frmSetup.h"
#include "widgets/Grid.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

using mdlInput::Scoring;

// Texts compared as std::string, so that a failure shows them readably.
std::string S(const QString& s) { return s.toStdString(); }
// The braces and the separator keep a list of messages countable in a failure: two messages where
// one was expected print as {first | second}, and no message at all prints as {}.
std::string S(const QStringList& l) { return "{" + l.join(QStringLiteral(" | ")).toStdString() + "}"; }
using mdlPlayers::PlayerCount;
using mdlPlayers::PlayerData;
using mdlPlayers::Players;

namespace {

// A file that cannot be opened gives an empty array instead of a failure here, so a missing file
// shows up when its bytes are compared with a snapshot that is not empty.
QByteArray FileBytes(const QString& name)
{
    QFile f(pw::ProgramFile(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lays the first count records of the live table end to end in table order, so two snapshots
// compare as one value and a change in a record's bytes or in the order of the players makes them
// differ. The count is not checked against the size of the table.
QByteArray PlayerBytes(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) out += mdlPlayers::PlayerRecordToBytes(Players[i]);
    return out;
}

// Fills the identity fields only; the statistics stay as PlayerData constructs them, and the
// caller sets those it needs. Points are not calculated here, so CalcFantasyPoints must run once
// the statistics are in.
PlayerData MakePlayer(int16_t id, const char* last, const char* first, const char* pos, const char* team)
{
    PlayerData p;
    p.Id = id;
    mdlPlayers::SetField(p.Last, QString::fromLatin1(last));
    mdlPlayers::SetField(p.First, QString::fromLatin1(first));
    mdlPlayers::SetField(p.Pos, QString::fromLatin1(pos));
    mdlPlayers::SetField(p.Team, QString::fromLatin1(team));
    return p;
}

// Gives each test the same league, scoring rules and players, in the global variables as well as
// in the program folder, and keeps snapshots of them. The globals outlive a test, so SetUp writes
// them afresh instead of relying on what the test before left behind.
class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests close a window and open the next in the same process. Without this, closing
        // the last window would ask the application to quit.
        QApplication::setQuitOnLastWindowClosed(false);
        // The folder must be renewed before the scoring file and the player table are written into
        // it further down.
        pwtest::FreshProgramFolder();
        pw::Seams::Reset();

        // A 12-team, 16-round league whose values are not all short decimals.
        mdlGlobals::Setup = mdlGlobals::DefaultSetup();
        mdlGlobals::Setup.NumTeams = 12;
        mdlGlobals::Setup.NumRounds = 16;
        mdlGlobals::Setup.StartersQB = 1;
        mdlGlobals::Setup.StartersRB = 2.4f;
        mdlGlobals::Setup.StartersWR = 3;
        mdlGlobals::Setup.StartersTE = 1;
        mdlGlobals::Setup.StartersPK = 1;
        mdlGlobals::Setup.StartersDef = 1;
        mdlGlobals::Setup.StartersFlex = 0;
        mdlGlobals::Setup.StartersDB = mdlGlobals::Setup.StartersLB = mdlGlobals::Setup.StartersDL = 0;
        mdlGlobals::Setup.FlexRB = 2.4f;
        // With 3 WR starters and no flex, the window's own calculation would give another share
        // than a third. A recalculation that nobody asked for therefore shows up as a changed
        // value.
        mdlGlobals::Setup.FlexWR = 1.0f / 3.0f;  // not a two-decimal value: must survive OK untouched
        mdlGlobals::Setup.FlexTE = 1;
        mdlGlobals::Setup.ShowIDP = false;
        mdlGlobals::Setup.CombineTEWR = false;
        mdlGlobals::Setup.TeamNumber = 3;
        mdlGlobals::Setup.DraftTimer = 120;
        mdlGlobals::Setup.WarningAt = 30;
        mdlGlobals::Setup.CountDownAt = 10;
        mdlGlobals::Setup.DefTeamCap = 200.1;
        mdlGlobals::Setup.FudgeFactor = 1.0 / 7.0;
        mdlGlobals::Setup.MinBid = 1;
        // All 32 slots are filled, not just the 12 in use, so a test can tell whether the slots
        // beyond the league were left alone. Each cap differs from the next, from 100 for team 1
        // to 103.1 for team 32, so a cap stored under the wrong team is noticed.
        for (int t = 0; t < 32; ++t) {
            mdlGlobals::Setup.TeamNames[t] = QStringLiteral("Team %1").arg(t + 1);
            mdlGlobals::Setup.TeamCaps[t] = 100 + 0.1 * t;
        }
        mdlGlobals::SnakeOrder(mdlGlobals::Setup, 12);
        // The snapshot is taken once the whole league is in place, pick order included. A test
        // that changes the league before opening the window and then calls ExpectNothingStored has
        // to take setup0 again, or it compares with the wrong league.
        setup0 = mdlGlobals::Setup;

        // Rules with awkward single-precision values.
        Scoring = mdlInput::DefaultScoring();
        // None of these four survives a trip through a two-decimal text: a third would come back
        // as 0.33, 12.345678 as 12.35 and -1e-7 as 0.
        Scoring.QBPassComp = 1.0f / 3.0f;
        Scoring.RBRecRec = 0.1f;
        Scoring.DefPoints[0] = 12.345678f;
        Scoring.EPMiss = -1e-7f;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // folder without its scoring file.
        ASSERT_TRUE(mdlInput::WriteScoringFile(pw::ProgramFile("Scoring.dat"), Scoring));
        // These bytes come from the rules in memory, yet ExpectNothingStored compares the file on
        // disk with them too. The file must therefore hold exactly what ScoringFileBytes returns.
        scoring0 = mdlInput::ScoringFileBytes(Scoring);

        // A few players of each kind of tab.
        PlayerCount = 0;
        // Players are appended, so the order of the calls fixes the indexes the tests use:
        // Players[0] is Passer, Players[1] is Thrower and Players[2] is Runner. PlayerCount has to
        // be set to 0 first, as it still holds the count of the test before.
        auto add = [](PlayerData p) { Players[PlayerCount++] = p; };
        PlayerData qb1 = MakePlayer(1, "Passer", "Pat", "QB", "AAA");
        qb1.PassComp = 350;
        qb1.PassAtt = 540;
        // The fraction tells the two texts of a cell apart: the edit text is 4123.6 and the
        // display text 4124.
        qb1.PassYards = 4123.6f;
        qb1.PassTD = 30.25f;
        qb1.PassInt = 11;
        qb1.RushYards = 210.7f;
        add(qb1);
        PlayerData qb2 = MakePlayer(2, "Thrower", "Tom", "QB ", "BBB");
        qb2.PassYards = 3000;
        qb2.PassTD = 1.0f / 3.0f;
        add(qb2);
        PlayerData rb = MakePlayer(3, "Runner", "Ray", "RB", "CCC");
        rb.RushAtt = 250;
        rb.RushYards = 1100.5f;
        rb.RushTD = 9;
        rb.RecAtt = 40;
        add(rb);
        add(MakePlayer(4, "Catcher", "Cal", "WR", "DDD"));
        add(MakePlayer(5, "Blocker", "Ben", "TE", "EEE"));
        PlayerData pk = MakePlayer(6, "Kicker", "Kim", "PK", "FFF");
        pk.FieldGoalsMade = 28;
        pk.ExtraPointsMade = 40;
        add(pk);
        // A defence has no first name. Messages that name a player must then say "Wallers" alone,
        // where a quarterback is "Pat Passer".
        PlayerData def = MakePlayer(7, "Wallers", "", "DEF", "GGG");
        def.DefSacks = 40;
        def.DefPtsAllowed = 20.5f;
        add(def);
        PlayerData db = MakePlayer(8, "Safety", "Sam", "DB", "HHH");
        db.IDPTackles = 80;
        mdlPlayers::SetField(db.IDPPosition, QStringLiteral("SS"));
        add(db);
        // Points are worked out after the rules are set and before the table is saved and the
        // snapshots are taken. A later recalculation with the same rules then gives the same
        // points and does not look like a change.
        for (int i = 0; i < PlayerCount; ++i) mdlCalc::CalcFantasyPoints(Players[i]);
        ASSERT_TRUE(mdlPlayers::SavePlayerTable());
        players0 = PlayerBytes(PlayerCount);
        playersFile0 = FileBytes("Players.dat");
        // Messages are counted by the tests, so the list starts empty whatever the preparation
        // above caused to be shown.
        pw::Msg::ClearShown();
    }

    void TearDown() override
    {
        // The window goes before the seams are reset, so whatever it does while it is destroyed
        // still meets the seams of this test.
        w.reset();
        pw::Seams::Reset();
    }

    // The window as File > mdlGlobals::Setup shows it (without waiting for it).
    frmSetup& Open()
    {
        // The new window is built first and the assignment then destroys the one before, so a
        // reference from an earlier Open() must not be used afterwards. Changes to the global
        // league have to be made before this call for the window to start from them.
        w = std::make_unique<frmSetup>();
        w->show();
        w->activateWindow();
        // Without an active window QApplication::focusWidget() returns null and the typing helpers
        // fail. The check is an EXPECT because an ASSERT returns without a value, which a function
        // that returns a reference does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }

    // Asks the grid which of its views shows the cell and clicks the middle of the cell in that
    // view's viewport. The cell has to be in view for the click to land on it; GoTo checks this
    // first.
    void ClickCell(pw::Grid* g, int col, int row)
    {
        QTableView* v = g->ViewForCell(col, row);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, g->CellRect(col, row).center());
        Settle();
    }

    // Types into the active cell of the focused grid, without ending the edit.
    void Keys(const QString& text)
    {
        for (QChar ch : text) {
            // The focus is asked for again before each character, because the first one can open
            // an editor which then receives the rest. Keeping the first target would send the
            // whole text to the grid.
            QWidget* target = QApplication::focusWidget();
            // The assertion leaves this helper, not the test that called it, so a test goes on
            // after a lost focus and may report further failures that follow from it.
            ASSERT_NE(target, nullptr);
            QTest::keyClicks(target, QString(ch));
            QCoreApplication::processEvents();
        }
    }
    // Sends one key and lets its effects finish. Keys() does not settle in this way, which leaves
    // the edit open for the tests that need it so.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, mods);
        Settle();
    }
    // What a user's next action would find done: an edit ends on the next
    // turn of the event loop, and the cells it changed are shown on the one
    // after.
    static void Settle()
    {
        // The edit and the display of its result take two turns, as said above; the third leaves
        // one to spare.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    // Puts the cursor on a cell as a user does: a click when the cell is in
    // view (a cell already under the cursor is not clicked again, which would
    // make a double click), else the cursor is brought there.
    void GoTo(pw::Grid* g, int col, int row)
    {
        if (g->GridActiveCol() != col || g->GridActiveRow() != row) {
            QTableView* v = g->ViewForCell(col, row);
            // A click needs the cell on screen. A cell scrolled out of sight is reached through
            // the model instead, so rows far down the pick order or scoring grid can be used
            // without scrolling by hand.
            if (v->viewport()->rect().contains(g->CellRect(col, row).center())) ClickCell(g, col, row);
            else g->model().GridSetActiveCell(col, row);
        }
        // Moving the cursor through the model does not click the grid, and a cell that was already
        // active is not clicked either. In both cases the keystrokes would go to whatever widget
        // last had the focus.
        g->setFocus();
        Settle();
    }

    // Types the text into a cell and presses Enter (the edit is committed,
    // the cursor stays on the cell).
    void Type(pw::Grid* g, int col, int row, const QString& text)
    {
        // Typing on a cell that is not being edited replaces its content, so "15" over 16 gives 15
        // and not 1615. Committing with Enter is what lets the next line of a test look at the
        // result.
        GoTo(g, col, row);
        Keys(text);
        Key(Qt::Key_Return);
    }

    // Empties a cell as a user does: open the edit, delete its text, Enter.
    void Empty(pw::Grid* g, int col, int row)
    {
        GoTo(g, col, row);
        Key(Qt::Key_F2);
        // F2 opens the editor on the existing text. The whole text must be selected before
        // Backspace, which would otherwise delete a single character and leave a shorter number
        // instead of an empty cell.
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_Backspace);
        Key(Qt::Key_Return);
    }

    // Clicks the strip instead of setting the tab, so the page being left gets its chance to check
    // its values and refuse. Tests that expect a refusal look at TabActive() afterwards.
    void ClickTab(pw::TabStrip* strip, int tab)
    {
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->TabRect(tab).center());
        Settle();
    }

    // Acts on the window held in w, so Open() must have been called. A window that accepts OK is
    // hidden but not destroyed, which is why tests can still ask it for Stored() and read its
    // cells.
    void ClickOK()
    {
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        Settle();
    }

    // Nothing of the league changed, in memory or on disk.
    void ExpectNothingStored()
    {
        // Memory and disk are compared separately, since a window could write a file without
        // touching the globals or the other way round. PlayerCount is read live, so a player added
        // or lost also makes the bytes differ.
        EXPECT_TRUE(mdlGlobals::Setup == setup0);
        EXPECT_EQ(mdlInput::ScoringFileBytes(Scoring), scoring0);
        EXPECT_EQ(PlayerBytes(PlayerCount), players0);
        EXPECT_EQ(FileBytes("Scoring.dat"), scoring0);
        EXPECT_EQ(FileBytes("Players.dat"), playersFile0);
    }

    // The state at the end of SetUp, which ExpectNothingStored compares with. Some tests replace
    // setup0 after changing the league; the three byte arrays stay as SetUp left them.
    SetupData setup0;
    QByteArray scoring0, players0, playersFile0;
    // Owns the window under test. The reference returned by Open() is valid until the next Open()
    // or w.reset().
    std::unique_ptr<frmSetup> w;
};

TEST_F(SetupTest, CancelAndTheCloseBoxStoreNothing)
{
    // The league is not restored between the two ways of closing, so the second pass also depends
    // on the first having stored nothing.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        frmSetup& s = Open();
        Type(s.gridGeneral, 3, 3, "15");
        ClickTab(s.tabSetup, frmSetup::kPageScoring);
        Type(s.gridScoring, 3, 5, "0.5");
        ClickTab(s.tabSetup, frmSetup::kPageProjections);
        Type(s.gridProjections[0], 7, 4, "5000");
        Key(Qt::Key_Down);
        // Shows that the typing did arrive in the window. Without this check the unchanged league
        // below could just as well mean that the keystrokes were lost.
        EXPECT_EQ(s.WorkPlayers[0].PassYards, 5000.0f) << "the working copy took the edit";
        // close() stands for the close box of the window frame, which is not a widget that a test
        // can click.
        if (closeBox) s.close();
        else QTest::mouseClick(s.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(s.isVisible());
        EXPECT_FALSE(s.Stored());
        ExpectNothingStored();
        EXPECT_TRUE(pw::Msg::Shown().isEmpty());
    }
}

TEST_F(SetupTest, OkWithoutEditsChangesNothingByASingleBit)
{
    frmSetup& s = Open();
    // What the user sees and edits is the short form of each value.
    EXPECT_EQ(S(s.gridScoring->model().GridGetText(3, 4)), S(QStringLiteral("0.33333334")))
        << "a third keeps the digits that make it a single";
    EXPECT_EQ(S(s.gridScoring->model().GridGetText(4, 23)), S(QStringLiteral("0.1")));
    // A cell has two texts: the edit text keeps the digits the value needs, and the display text
    // is rounded. If OK read the display text back, the flex share of a third would be stored as
    // 0.33, and the comparisons below would fail.
    EXPECT_EQ(S(s.gridScoring->model().DisplayText(4, 23)), S(QStringLiteral("0.10")));
    EXPECT_EQ(S(s.gridProjections[0]->model().GridGetText(7, 4)), S(QStringLiteral("4123.6")));
    EXPECT_EQ(S(s.gridProjections[0]->model().DisplayText(7, 4)), S(QStringLiteral("4124")));
    EXPECT_EQ(S(s.gridGeneral->model().DisplayText(5, 7)), S(QStringLiteral("0.33")));

    ClickOK();
    EXPECT_TRUE(s.Stored());
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join(" | ").toStdString();
    EXPECT_TRUE(mdlGlobals::Setup == setup0);
    // Compared with == on purpose: the value has to be the very same single, not one close to it.
    EXPECT_EQ(mdlGlobals::Setup.FlexWR, 1.0f / 3.0f);
    EXPECT_EQ(mdlInput::ScoringFileBytes(Scoring), scoring0);
    EXPECT_EQ(FileBytes("Scoring.dat"), scoring0);
    EXPECT_EQ(PlayerBytes(PlayerCount), players0);
    EXPECT_EQ(FileBytes("Players.dat"), playersFile0);
}

TEST_F(SetupTest, GeneralRangeMessagesFirstFailureWinsNothingStored)
{
    struct Case {
        // The edits are column, row and text, typed in the order given. A case with two edits is
        // needed where the outcome depends on another cell.
        std::vector<std::tuple<int, int, const char*>> typed;
        const char* message;
    };
    // The limits follow from the league in SetUp: its draft timer is 120, so 130 fails for the
    // warning and 121 for the count down. 20.5 starters fail against 20, so a starter count is not
    // rounded into its range first.
    const Case cases[] = {
        {{{3, 3, "0"}}, "Invalid Rounds of Draft (Range 1 - 40)"},
        {{{3, 3, "41"}}, "Invalid Rounds of Draft (Range 1 - 40)"},
        {{{3, 4, "33"}}, "Invalid Teams in League (Range 1 - 32)"},
        {{{3, 4, "0"}}, "Invalid Teams in League (Range 1 - 32)"},
        {{{3, 5, "20.5"}}, "Invalid Number of QB Starters (Range 0 - 20)"},
        {{{3, 5, "-1"}}, "Invalid Number of QB Starters (Range 0 - 20)"},
        {{{3, 6, "21"}}, "Invalid Number of RB Starters (Range 0 - 20)"},
        {{{3, 7, "21"}}, "Invalid Number of WR Starters (Range 0 - 20)"},
        {{{3, 8, "21"}}, "Invalid Number of TE Starters (Range 0 - 20)"},
        {{{3, 9, "21"}}, "Invalid Number of PK Starters (Range 0 - 20)"},
        {{{3, 10, "21"}}, "Invalid Number of Flex Starters (Range 0 - 20)"},
        {{{3, 11, "21"}}, "Invalid Number of Def/St Starters (Range 0 - 20)"},
        {{{3, 12, "21"}}, "Invalid Number of DB Starters (Range 0 - 20)"},
        {{{3, 13, "21"}}, "Invalid Number of LB Starters (Range 0 - 20)"},
        {{{3, 14, "21"}}, "Invalid Number of DL Starters (Range 0 - 20)"},
        {{{9, 3, "30001"}}, "Invalid Draft Timer (Range 0 - 30000)"},
        {{{9, 4, "130"}}, "Invalid Warning At (Range 0 - 120)"},
        {{{9, 5, "121"}}, "Invalid Count Down At (Range 0 - 120)"},
        // The bound of the two clock checks is the timer typed.
        {{{9, 3, "60"}, {9, 4, "61"}}, "Invalid Warning At (Range 0 - 60)"},
        // Only the first failure is reported.
        {{{3, 14, "21"}, {3, 6, "22"}}, "Invalid Number of RB Starters (Range 0 - 20)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        frmSetup& s = Open();
        for (const auto& [col, row, text] : c.typed) Type(s.gridGeneral, col, row, QString::fromLatin1(text));
        pw::Msg::ClearShown();
        ClickOK();
        // The whole list is compared, so a second message after the right one is a failure as
        // well.
        EXPECT_EQ(S(pw::Msg::Shown()), S(QStringList{QString::fromLatin1(c.message)}));
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.tabSetup->TabActive(), frmSetup::kPageGeneral);
        // Where two cells are typed, the second is the one to correct. In the clock case 60 is a
        // valid timer and 61 then exceeds it. In the last case both values are wrong, but row 6 is
        // checked before row 14 although it was typed later.
        const auto& [badCol, badRow, badText] = c.typed.size() == 1 ? c.typed[0] : c.typed[1];
        EXPECT_EQ(s.gridGeneral->GridActiveCol(), badCol) << "the cursor on the value to correct";
        EXPECT_EQ(s.gridGeneral->GridActiveRow(), badRow);
        ExpectNothingStored();

        // Leaving the page for another is refused the same way.
        pw::Msg::ClearShown();
        // A refused page change must leave the General page active with its one message, and it
        // runs the same range checks as OK.
        ClickTab(s.tabSetup, frmSetup::kPageScoring);
        EXPECT_EQ(S(pw::Msg::Shown()), S(QStringList{QString::fromLatin1(c.message)}));
        EXPECT_EQ(s.tabSetup->TabActive(), frmSetup::kPageGeneral);
        // The rejected text goes with the window. The next case opens on the stored league, which
        // has not changed.
        w.reset();
    }
    // The bounds themselves pass.
    frmSetup& s = Open();
    Type(s.gridGeneral, 3, 3, "40");
    Type(s.gridGeneral, 3, 5, "20");
    Type(s.gridGeneral, 3, 6, "0");
    // 120 equals the draft timer of this league and is therefore the greatest count down allowed
    // here.
    Type(s.gridGeneral, 9, 5, "120");
    ClickOK();
    EXPECT_TRUE(s.Stored()) << pw::Msg::Shown().join(" | ").toStdString();
    EXPECT_EQ(mdlGlobals::Setup.NumRounds, 40);
    EXPECT_EQ(mdlGlobals::Setup.StartersQB, 20.0f);
    EXPECT_EQ(mdlGlobals::Setup.CountDownAt, 120);
}

TEST_F(SetupTest, AFailingPickOrderComesForwardOnOk)
{
    // The array counts from 0 and the message from 1, so [2][0] is round 3, pick 1. The snapshot
    // is taken again on the next line because the broken order is now the state that must survive
    // a refused OK.
    mdlGlobals::Setup.PickOrder[2][0] = 0;  // round 3, pick 1 names no team
    setup0 = mdlGlobals::Setup;
    frmSetup& s = Open();
    // OK is pressed from another page, so the refusal has to bring the Pick Order page forward by
    // itself.
    ClickTab(s.tabSetup, frmSetup::kPageScoring);
    ASSERT_EQ(s.tabSetup->TabActive(), frmSetup::kPageScoring);
    ClickOK();
    EXPECT_EQ(S(pw::Msg::Shown()), S(QStringList{QStringLiteral("Invalid Pick Order (Round 3 Pick 1)\r\n\r\nValid Picks are 1-12")}));
    EXPECT_EQ(s.tabSetup->TabActive(), frmSetup::kPagePickOrder);
    // The grid has one row per pick, starting at row 3. Round 3, pick 1 comes after 2 * 12 = 24
    // picks and so stands in row 27.
    EXPECT_EQ(s.gridPickOrder->GridActiveRow(), 2 * 12 + 3) << "the cursor on the bad pick";
    EXPECT_TRUE(s.isVisible());
    ExpectNothingStored();

    // Typed as letters it reads as 0 and fails the same way; 3.5 is team 4.
    pw::Msg::ClearShown();
    Type(s.gridPickOrder, 4, 2 * 12 + 3, "abc");
    ClickOK();
    EXPECT_EQ(pw::Msg::Shown().size(), 1);
    // 3.5 lies halfway between 3 and 4 and goes to the even one, 4, which is a valid team.
    Type(s.gridPickOrder, 4, 2 * 12 + 3, "3.5");
    ClickOK();
    EXPECT_TRUE(s.Stored());
    EXPECT_EQ(mdlGlobals::Setup.PickOrder[2][0], 4);
}

TEST_F(SetupTest, PickOrderFollowsTheTeamAndRoundCounts)
{
    // 12 -> 10 teams and OK at once: the snake order for 10, slots beyond kept.
    {
        frmSetup& s = Open();
        // The Pick Order page is not visited before OK, so the new order must come from the change
        // of the team count alone.
        Type(s.gridGeneral, 3, 4, "10");
        ClickOK();
        ASSERT_TRUE(s.Stored()) << pw::Msg::Shown().join(" | ").toStdString();
        EXPECT_EQ(mdlGlobals::Setup.NumTeams, 10);
        // Rounds with an even index run forwards and the others backwards. With 10 teams, r = 1
        // gives 10 at p = 0 and 1 at p = 9.
        for (int r = 0; r < 16; ++r)
            for (int p = 0; p < 10; ++p)
                ASSERT_EQ(mdlGlobals::Setup.PickOrder[r][p], r % 2 == 0 ? p + 1 : 10 - p) << "round " << r + 1;
        // Picks 11 and 12 of a round lie outside a 10-team league. They must keep their old
        // numbers, and team 11 its old name.
        EXPECT_EQ(mdlGlobals::Setup.PickOrder[0][10], setup0.PickOrder[0][10]);
        EXPECT_EQ(mdlGlobals::Setup.PickOrder[1][11], setup0.PickOrder[1][11]);
        EXPECT_EQ(S(mdlGlobals::Setup.TeamNames[10]), S(setup0.TeamNames[10]));
    }
    // The block above stored a 10-team league, so the 12-team one is put back before the next
    // window opens.
    mdlGlobals::Setup = setup0;
    // A hand-edited pick survives while the counts stay; 12 -> 10 -> 12 brings
    // back the snake order for 12.
    {
        frmSetup& s = Open();
        ClickTab(s.tabSetup, frmSetup::kPagePickOrder);
        Type(s.gridPickOrder, 4, 3, "5");
        // Going to General and on to another page passes the point where the order could be
        // rebuilt. As neither count has changed, the 5 typed for round 1, pick 1 must still be
        // there.
        ClickTab(s.tabSetup, frmSetup::kPageGeneral);
        ClickTab(s.tabSetup, frmSetup::kPageScoring);
        EXPECT_EQ(s.WorkPickOrder[0][0], 5);
        ClickTab(s.tabSetup, frmSetup::kPageGeneral);
        Type(s.gridGeneral, 3, 4, "10");
        ClickTab(s.tabSetup, frmSetup::kPagePickOrder);
        // One row per pick below the first two rows of the grid, plus one row more: 10 * 16 + 3 =
        // 163, where 12 teams have 195.
        EXPECT_EQ(s.gridPickOrder->model().GridRowCount(), 10 * 16 + 3);
        ClickTab(s.tabSetup, frmSetup::kPageGeneral);
        Type(s.gridGeneral, 3, 4, "12");
        ClickTab(s.tabSetup, frmSetup::kPageTeamNames);
        ClickOK();
        ASSERT_TRUE(s.Stored());
        // The 5 typed by hand is gone: the order was rebuilt for 10 teams and again for 12, so the
        // first pick is team 1 once more.
        EXPECT_EQ(mdlGlobals::Setup.PickOrder[0][0], 1);
        EXPECT_EQ(mdlGlobals::Setup.PickOrder[1][0], 12);
    }
    // 3 teams and 3 rounds.
    mdlGlobals::Setup = setup0;
    {
        frmSetup& s = Open();
        Type(s.gridGeneral, 3, 4, "3");
        Type(s.gridGeneral, 3, 3, "3");
        ClickOK();
        ASSERT_TRUE(s.Stored());
        // Each round turns the order of the one before, so round 3 reads like round 1.
        const int expected[3][3] = {{1, 2, 3}, {3, 2, 1}, {1, 2, 3}};
        for (int r = 0; r < 3; ++r)
            for (int p = 0; p < 3; ++p) EXPECT_EQ(mdlGlobals::Setup.PickOrder[r][p], expected[r][p]);
    }
}

TEST_F(SetupTest, WholeNumbersRoundHalfToEven)
{
    struct Case {
        int col, row;
        const char* typed;
        // A pointer to a member lets one table check different fields of the league; it is applied
        // to the live league after OK.
        int16_t SetupData::*field;
        int16_t expected;
    };
    // The pairs tell this rounding from the usual one. 13.5 becomes 14 either way, but 12.5
    // becomes 12 and 2.5 becomes 2, where rounding halves up would give 13 and 3.
    const Case cases[] = {
        {3, 4, "12.5", &SetupData::NumTeams, 12},  {3, 4, "13.5", &SetupData::NumTeams, 14},
        {3, 3, "10.5", &SetupData::NumRounds, 10}, {3, 3, "11.5", &SetupData::NumRounds, 12},
        {9, 3, "90.5", &SetupData::DraftTimer, 90}, {9, 4, "2.5", &SetupData::WarningAt, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // OK has stored the case before, so the original league is put back for each one.
        mdlGlobals::Setup = setup0;
        frmSetup& s = Open();
        Type(s.gridGeneral, c.col, c.row, QString::fromLatin1(c.typed));
        ClickOK();
        ASSERT_TRUE(s.Stored()) << pw::Msg::Shown().join(" | ").toStdString();
        EXPECT_EQ(mdlGlobals::Setup.*(c.field), c.expected);
        w.reset();
    }
}

TEST_F(SetupTest, ShowIDPAndCombineTEWRFollowTheStarters)
{
    struct Case {
        const char *te, *db, *lb, *dl;
        bool combine, idp;
    };
    // CombineTEWR is expected when there are no TE starters, and ShowIDP as soon as one of DB, LB
    // or DL has some. The halves matter: 0.5 rounded half to even is 0, so a test made on rounded
    // numbers would take half a starter for none.
    const Case cases[] = {
        {"0", "0", "0", "0", true, false},
        {"0.5", "0", "0", "0", false, false},
        {"1", "0.5", "0", "0", false, true},
        {"1", "0", "0.5", "0", false, true},
        {"1", "0", "0", "0.5", false, true},
    };
    for (const Case& c : cases) {
        mdlGlobals::Setup = setup0;
        frmSetup& s = Open();
        Type(s.gridGeneral, 3, 8, QString::fromLatin1(c.te));
        Type(s.gridGeneral, 3, 12, QString::fromLatin1(c.db));
        Type(s.gridGeneral, 3, 13, QString::fromLatin1(c.lb));
        Type(s.gridGeneral, 3, 14, QString::fromLatin1(c.dl));
        ClickOK();
        ASSERT_TRUE(s.Stored());
        EXPECT_EQ(mdlGlobals::Setup.CombineTEWR, c.combine) << c.te;
        EXPECT_EQ(mdlGlobals::Setup.ShowIDP, c.idp) << c.db << c.lb << c.dl;
        w.reset();
    }
}

TEST_F(SetupTest, FlexCalculationFollowsTheTypedStarters)
{
    struct Case {
        const char *teams, *rb, *wr, *te, *flex;
        const char *flexRB, *flexWR, *flexTE;
    };
    // With no flex the shares equal the starters: 2.4 gives 2.40. With 12 teams, 2 RB, 3 WR and 1
    // flex they are 2.25 and 3.75, which add up to 2 + 3 + 1 = 6. That sum does not hold in
    // general: with 2, 2 and 4 flex the shares are 2.80 and 4.80, together 7.60 and not 8. Do not
    // replace the table by a sum rule.
    const Case cases[] = {
        {"12", "2.4", "3.6", "1", "0", "2.40", "3.60", "1.00"},
        {"12", "2", "3", "1", "1", "2.25", "3.75", "1.00"},
        {"10", "2", "3", "1", "1", "2.70", "3.30", "1.00"},
        {"14", "2", "3", "1", "1", "2.10", "3.90", "1.00"},
        {"8", "2", "3", "1", "1", "3.00", "3.00", "1.00"},
        {"12", "2", "2", "1", "1", "2.30", "2.70", "1.00"},
        {"12", "2", "2", "1", "4", "2.80", "4.80", "1.00"},
        {"12", "3", "4", "1", "2", "3.20", "5.50", "1.00"},
        {"12", "1", "3", "1", "2", "2.00", "4.00", "1.00"},
    };
    // One window serves the whole table, so each case starts from the cells the last one left.
    // That is why each case types all five inputs, and why the shares are read after the fifth,
    // when no mixture of two cases is left.
    frmSetup& s = Open();
    pw::GridModel& g = s.gridGeneral->model();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.teams) + " teams, flex " + c.flex);
        Type(s.gridGeneral, 3, 4, QString::fromLatin1(c.teams));
        Type(s.gridGeneral, 3, 6, QString::fromLatin1(c.rb));
        Type(s.gridGeneral, 3, 7, QString::fromLatin1(c.wr));
        Type(s.gridGeneral, 3, 8, QString::fromLatin1(c.te));
        Type(s.gridGeneral, 3, 10, QString::fromLatin1(c.flex));
        EXPECT_EQ(S(g.DisplayText(5, 6)), S(QString::fromLatin1(c.flexRB)));
        EXPECT_EQ(S(g.DisplayText(5, 7)), S(QString::fromLatin1(c.flexWR)));
        EXPECT_EQ(S(g.DisplayText(5, 8)), S(QString::fromLatin1(c.flexTE)));
    }
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
    // QB starters leave the shares alone; 33 teams is refused with no change.
    Type(s.gridGeneral, 3, 5, "3");
    Type(s.gridGeneral, 3, 4, "33");
    // This message comes from the typing itself, before OK. The RB share is still the 2.00 of the
    // last case, so a refused team count must not start a calculation.
    EXPECT_EQ(S(pw::Msg::Shown()), S(QStringList{"Invalid Teams in League (Range 1 - 32)"}));
    EXPECT_EQ(S(g.DisplayText(5, 6)), S(QStringLiteral("2.00")));
    // OK stores the shares as shown.
    Type(s.gridGeneral, 3, 4, "10");
    ClickOK();
    ASSERT_TRUE(s.Stored());
    EXPECT_EQ(S(g.DisplayText(5, 6)), "2.40");
    EXPECT_EQ(mdlGlobals::Setup.FlexRB, 2.4f);
    // The stored share must be the single nearest to the two decimals shown, so the calculated
    // value is rounded before it is kept.
    EXPECT_EQ(mdlGlobals::Setup.FlexWR, 3.6f);
}

TEST_F(SetupTest, TeamNamesBudgetsAndTheUsersTeam)
{
    frmSetup& s = Open();
    pw::GridModel& names = s.gridTeamNames->model();
    ClickTab(s.tabSetup, frmSetup::kPageTeamNames);
    // Team 3 opens ticked, in black.
    names.GridSelectCell(4, 5);
    EXPECT_EQ(names.GridCellValue(), 1);
    EXPECT_EQ(names.Format(3, 5).foreColor, 0u);
    // Marking team 5 unmarks team 3.
    ClickCell(s.gridTeamNames, 4, 7);
    EXPECT_EQ(s.WorkTeamNumber, 5);
    names.GridSelectCell(4, 5);
    EXPECT_EQ(names.GridCellValue(), 0);
    EXPECT_EQ(names.Format(3, 5).foreColor, 0u);
    // These colours hold blue in the high byte, so 0xFF0000 is blue and not red. The user's team
    // was black when the window opened and turns blue once it is marked by a click.
    EXPECT_EQ(names.Format(3, 7).foreColor, 0xFF0000u);
    // A name with blanks round it is stored without them.
    Type(s.gridTeamNames, 3, 4, "  Sharks  ");
    ClickTab(s.tabSetup, frmSetup::kPagePickOrder);
    // The blanks are removed by the time the page has been left, before OK, because the Pick Order
    // page shows the names from the working copy.
    EXPECT_EQ(S(s.WorkTeamNames[1]), S(QStringLiteral("Sharks")));
    // The user's picks show in blue on the Pick Order page.
    pw::GridModel& picks = s.gridPickOrder->model();
    EXPECT_EQ(picks.Format(4, 7).foreColor, 0xFF0000u) << "round 1, pick 5";
    EXPECT_EQ(picks.Format(5, 7).foreColor, 0xFF0000u);
    // Row 5 is pick 3, which belongs to the team that was marked before. Its colour must follow
    // the change made on the other page.
    EXPECT_EQ(picks.Format(4, 5).foreColor, 0u);
    EXPECT_EQ(S(picks.GridGetText(5, 4)), S(QStringLiteral("Sharks")));
    ClickOK();
    ASSERT_TRUE(s.Stored());
    EXPECT_EQ(mdlGlobals::Setup.TeamNumber, 5);
    EXPECT_EQ(S(mdlGlobals::Setup.TeamNames[1]), S(QStringLiteral("Sharks")));
}

TEST_F(SetupTest, DefaultTeamCapGoesToEveryTeam)
{
    // Budgets none at all: every team starts with the default cap.
    for (double& cap : mdlGlobals::Setup.TeamCaps) cap = 0;
    mdlGlobals::Setup.AuctionSupport = true;
    mdlGlobals::Setup.DefTeamCap = 200;
    frmSetup& s = Open();
    EXPECT_EQ(s.gridTeamNames->model().GridGetNumber(5, 3), 200);
    // Typing a new default hands it to all 32.
    Type(s.gridGeneral, 3, 18, "150");
    // The working copy takes the new default in all 32 slots, though the league has 12 teams. What
    // OK then stores is a separate matter, checked at the end.
    for (double cap : s.WorkTeamCaps) EXPECT_EQ(cap, 150);
    EXPECT_EQ(s.gridTeamNames->model().GridGetNumber(5, 14), 150);
    // The auction box ticked: the budget column shows, editable.
    ClickTab(s.tabSetup, frmSetup::kPageTeamNames);
    EXPECT_GE(s.gridTeamNames->model().GridColumnWidth(5), 8);
    Type(s.gridTeamNames, 5, 4, "175.5");
    ClickOK();
    ASSERT_TRUE(s.Stored());
    EXPECT_EQ(mdlGlobals::Setup.TeamCaps[0], 150);
    EXPECT_EQ(mdlGlobals::Setup.TeamCaps[1], 175.5);
    // Slot 12 is team 13, the first outside the league. Its working value is 150, and the stored 0
    // shows that OK copies the caps of the 12 teams in use and no more.
    EXPECT_EQ(mdlGlobals::Setup.TeamCaps[12], 0) << "teams beyond the league keep theirs";
    EXPECT_EQ(mdlGlobals::Setup.DefTeamCap, 150);
}

TEST_F(SetupTest, PickOrderNumberAndNameStayInStep)
{
    frmSetup& s = Open();
    ClickTab(s.tabSetup, frmSetup::kPagePickOrder);
    pw::GridModel& g = s.gridPickOrder->model();
    EXPECT_EQ(g.GridRowCount(), 12 * 16 + 3);
    // Typing 7 picks the seventh name.
    Type(s.gridPickOrder, 4, 3, "7");
    EXPECT_EQ(S(g.GridGetText(5, 3)), S(QStringLiteral("Team 7")));
    // 13 in a 12-team league leaves the name; leaving shows the row black.
    Type(s.gridPickOrder, 4, 4, "13");
    // Row 4 is pick 2, which belongs to team 2 in the first round. An invalid number must not
    // blank the name or look up one that does not exist.
    EXPECT_EQ(S(g.GridGetText(5, 4)), S(QStringLiteral("Team 2")));
    // Choosing the fifth name in the list writes 5 into "Team #".
    ClickCell(s.gridPickOrder, 5, 5);
    // The click on a name cell opens the list as a child of the grid, so it can be found only
    // while that cell is being edited.
    auto* box = s.gridPickOrder->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    // Indexes count from 0: row 5 is pick 3, hence Team 3 at index 2. Two steps down lead to index
    // 4, which is Team 5.
    ASSERT_EQ(box->currentIndex(), 2);
    // The keys go to the list that drops down, where Down moves the highlighted entry and Return
    // accepts it.
    for (int i = 0; i < 2; ++i) QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(S(g.GridGetText(4, 5)), S(QStringLiteral("5")));
    EXPECT_EQ(S(g.GridGetText(5, 5)), S(QStringLiteral("Team 5")));
    // A pick typed as 3 turns blue (the user's team).
    Type(s.gridPickOrder, 4, 6, "3");
    EXPECT_EQ(g.Format(4, 6).foreColor, 0xFF0000u);
    EXPECT_EQ(g.Format(5, 6).foreColor, 0xFF0000u);
}

TEST_F(SetupTest, ProjectionEditRecomputesTheRowAndReachesPlayersOnlyOnOk)
{
    frmSetup& s = Open();
    ClickTab(s.tabSetup, frmSetup::kPageProjections);
    pw::Grid* qb = s.gridProjections[0];
    pw::GridModel& g = qb->model();
    ASSERT_EQ(S(g.GridGetText(2, 4)), S(QStringLiteral("Passer")));
    const int pointsCol = s.ProjectionPointsCol(0);
    ASSERT_EQ(pointsCol, 16);
    // every statistic cell of every player on the position's colour
    for (int row : {4, 5}) EXPECT_EQ(g.Format(7, row).backColor, mdlGrid::PosColor(QStringLiteral("QB"))) << row;

    // Passing yards 4123.6 -> 4500: the row's points follow at once.
    Type(qb, 7, 4, "4500");
    // The expected points come from a copy of the live player put through the same calculation, so
    // the test depends on the edit being applied and not on a figure worked out by hand.
    PlayerData expected = Players[0];
    expected.PassYards = 4500;
    mdlCalc::CalcFantasyPoints(expected);
    EXPECT_EQ(s.WorkPlayers[0].PassYards, 4500.0f);
    // The points column shows whole numbers with halves rounded up: floor(10.5 + 0.5) is 11. This
    // differs from the half-to-even rounding of the whole-number fields on the General page.
    EXPECT_EQ(S(g.GridGetText(pointsCol, 4)), S(pw::FormatInt((long long)std::floor(expected.Points + 0.5))));
    EXPECT_EQ(Players[0].PassYards, 4123.6f) << "the live table waits for OK";

    // The last value typed, with its edit still open, counts when OK is
    // pressed by its access key.
    ClickCell(qb, 8, 5);
    // No Enter follows, so the 7 is still in the editor when OK is pressed. The check on the next
    // line guards this, as a committed edit would prove nothing here.
    Keys("7");
    ASSERT_TRUE(qb->IsEditing());
    // The key is sent to the window itself and not to the editor, so that it arrives as a shortcut
    // from the keyboard would and does not have to pass through a mouse click, which could end the
    // edit by taking the focus.
    QTest::keyClick(w->windowHandle(), Qt::Key_O, Qt::AltModifier);
    QTest::qWait(250);  // an access key shows the button pressed before it clicks
    ASSERT_TRUE(s.Stored()) << pw::Msg::Shown().join(" | ").toStdString();
    EXPECT_EQ(Players[0].PassYards, 4500.0f);
    EXPECT_EQ(Players[1].Pass300, 7.0f);
    EXPECT_EQ(Players[0].Points, expected.Points);
    // ... and the player table file holds them.
    mdlPlayers::PlayerTable back;
    int16_t count = 0;
    // The file is decoded into a table of its own, so the values checked below come from disk and
    // cannot be those of the live table.
    ASSERT_TRUE(mdlPlayers::ReadPlayerTableBytes(FileBytes("Players.dat"), back, count));
    EXPECT_EQ(back[0].PassYards, 4500.0f);
    EXPECT_EQ(back[1].Pass300, 7.0f);
}

TEST_F(SetupTest, AnEditOpenWhenThePageOrTabChangesIsKept)
{
    frmSetup& s = Open();
    // A team name still being typed when the user clicks the Pick Order tab.
    ClickTab(s.tabSetup, frmSetup::kPageTeamNames);
    ClickCell(s.gridTeamNames, 3, 3);
    Keys("Eagles");
    ASSERT_TRUE(s.gridTeamNames->IsEditing());
    // The edit has to be ended and copied before the new page is filled, or the first pick would
    // still show the old name.
    ClickTab(s.tabSetup, frmSetup::kPagePickOrder);
    EXPECT_EQ(S(s.gridPickOrder->model().GridGetText(5, 3)), S(QStringLiteral("Eagles")));
    // A projection still being typed when another projection tab is picked.
    ClickTab(s.tabSetup, frmSetup::kPageProjections);
    ClickTab(s.tabProjections, 1);
    pw::Grid* rb = s.gridProjections[1];
    ClickCell(rb, 6, 4);
    Keys("300");
    ASSERT_TRUE(rb->IsEditing());
    ClickTab(s.tabProjections, 2);
    // Row 4 of the second tab is its first player, Runner, who is Players[2] in the table. The
    // page stays the same here, so it is the change of the inner tab that has to end the edit.
    EXPECT_EQ(s.WorkPlayers[2].RushYards, 300.0f);
    QTest::mouseClick(s.cmdCancel, Qt::LeftButton);
    // An edit that was kept is still in the working copies alone, and Cancel drops it.
    ExpectNothingStored();
}

TEST_F(SetupTest, AScoringCellThatIsNotANumberStoresNothing)
{
    frmSetup& s = Open();
    Type(s.gridGeneral, 3, 3, "15");  // a valid General edit, not stored either
    ClickTab(s.tabSetup, frmSetup::kPageScoring);
    Type(s.gridScoring, 3, 5, "0.25");
    // An empty rule is an error, whereas an emptied statistic on the Projections page counts as 0.
    Empty(s.gridScoring, 9, 20);  // "201-250" yards allowed
    // Unlike a bad value on the General page, the empty rule does not hold the user back: the page
    // can be left, and the fault is reported on OK. OK pressed from here must then bring the
    // Scoring page forward.
    ClickTab(s.tabSetup, frmSetup::kPageGeneral);
    pw::Msg::ClearShown();
    ClickOK();
    // The size is asserted before element 0 is read, as reading from an empty list would end the
    // run.
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_EQ(S(pw::Msg::Shown()[0]),
              "Error Writing Scoring File - the rule Defensive - Yards Allowed, 201-250 is empty");
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(s.Stored());
    EXPECT_EQ(s.tabSetup->TabActive(), frmSetup::kPageScoring);
    EXPECT_EQ(s.gridScoring->GridActiveCol(), 9);
    EXPECT_EQ(s.gridScoring->GridActiveRow(), 20);
    ExpectNothingStored();

    // Mended, OK stores everything.
    Type(s.gridScoring, 9, 20, "-2");
    // The General edit made before the refusal is still in the window, so this OK has to store the
    // 15 rounds along with the rules.
    ClickOK();
    ASSERT_TRUE(s.Stored());
    EXPECT_EQ(Scoring.QBPassYard, 0.25f);
    EXPECT_EQ(Scoring.DefYards[3], -2.0f);
    EXPECT_EQ(mdlGlobals::Setup.NumRounds, 15);
    // The file must agree with the new rules in memory, which shows that one OK has written both.
    EXPECT_EQ(FileBytes("Scoring.dat"), mdlInput::ScoringFileBytes(Scoring));
}

TEST_F(SetupTest, ANumberTheFieldCannotHoldIsRefusedOnEveryPage)
{
    // A single holds up to about 3.4E+38: 1e39 typed into a rule or a
    // projection is refused on OK, the page and cell brought forward; so is
    // 1e400, beyond even a double, which the cell shows as typed (not as 0).
    struct Case {
        // A tab of -1 stands for a page without inner tabs.
        int page, tab, col, row;
        const char* typed;
        const char* message;
    };
    // The messages quote the number in two ways. 1e39 fits a double, so it was taken as a number
    // and is written out again as 1E+39. 1e400 fits no double, so it stays text and is quoted as
    // typed. On the General page such a value ends in the usual range message.
    const Case cases[] = {
        {frmSetup::kPageScoring, -1, 3, 5, "1e39",
         "Error Writing Scoring File - \"1E+39\" is not a number (Pts per Passing Yard, QB)"},
        {frmSetup::kPageProjections, 0, 5, 4, "1e39",
         "Error Writing Player Table - \"1E+39\" is not a number (Pat Passer, Passing Statistics, Comp)"},
        {frmSetup::kPageProjections, 0, 12, 5, "-4e38",
         "Error Writing Player Table - \"-4E+38\" is not a number (Tom Thrower, Rushing Statistics, Yards)"},
        {frmSetup::kPageProjections, 5, 6, 4, "1e39",
         "Error Writing Player Table - \"1E+39\" is not a number (Wallers, Sacks)"},
        {frmSetup::kPageScoring, -1, 9, 3, "1e400",
         "Error Writing Scoring File - \"1e400\" is not a number (Defensive - Points Allowed, 0 points allowed)"},
        {frmSetup::kPageProjections, 4, 5, 4, "1e400",
         "Error Writing Player Table - \"1e400\" is not a number (Kim Kicker, Field Goals, Made)"},
        {frmSetup::kPageGeneral, -1, 3, 5, "1e400", "Invalid Number of QB Starters (Range 0 - 20)"},
        {frmSetup::kPageGeneral, -1, 9, 3, "1e400", "Invalid Draft Timer (Range 0 - 30000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        frmSetup& s = Open();
        ClickTab(s.tabSetup, c.page);
        if (c.tab >= 0) ClickTab(s.tabProjections, c.tab);
        // The Projections page has a grid per inner tab, so the grid is asked for after the tab
        // has been clicked.
        pw::Grid* g = s.PageGrid(c.page);
        Type(g, c.col, c.row, QString::fromLatin1(c.typed));
        // The comparison needs a std::string on one side, as comparing two char pointers would
        // compare addresses.
        if (c.typed == std::string("1e400")) {
            EXPECT_EQ(S(g->model().DisplayText(c.col, c.row)), "1e400");
        }
        // A bad General value would refuse the page change, so walking away is tried on the other
        // pages alone. From there, OK must find the way back to the page by itself.
        if (c.page != frmSetup::kPageGeneral) {
            Key(Qt::Key_Down);  // the row is read back as the cursor leaves it
            ClickTab(s.tabSetup, frmSetup::kPageGeneral);
        }
        // Picking the first inner tab again hides the bad value, so OK has to bring back the tab
        // as well as the page.
        if (c.tab > 0) ClickTab(s.tabProjections, 0);
        pw::Msg::ClearShown();
        ClickOK();
        EXPECT_EQ(S(pw::Msg::Shown()), S(QStringList{QString::fromLatin1(c.message)}));
        EXPECT_TRUE(s.isVisible());
        EXPECT_FALSE(s.Stored());
        EXPECT_EQ(s.tabSetup->TabActive(), c.page);
        if (c.tab >= 0) {
            EXPECT_EQ(s.tabProjections->TabActive(), c.tab);
        }
        EXPECT_EQ(g->GridActiveCol(), c.col) << "the cursor on the value to correct";
        EXPECT_EQ(g->GridActiveRow(), c.row);
        ExpectNothingStored();
        w.reset();
    }

    // The largest single and an emptied statistic cell (0) pass.
    frmSetup& s = Open();
    ClickTab(s.tabSetup, frmSetup::kPageProjections);
    Type(s.gridProjections[0], 5, 4, "3.4e38");
    Empty(s.gridProjections[0], 6, 4);
    ClickOK();
    ASSERT_TRUE(s.Stored()) << pw::Msg::Shown().join(" | ").toStdString();
    // 3.4e38 lies just under the greatest finite single, about 3.4028e38, so it is stored where
    // 1e39 is refused.
    EXPECT_EQ(Players[0].PassComp, 3.4e38f);
    EXPECT_EQ(Players[0].PassAtt, 0.0f);
}

TEST_F(SetupTest, MoneyOutOfRangeIsRefusedNamingTheField)
{
    // Auction support is switched on because some cases type into the budget column. The snapshot
    // on the next line has to include the switch.
    mdlGlobals::Setup.AuctionSupport = true;
    setup0 = mdlGlobals::Setup;
    struct Case {
        int page, col, row;
        const char* typed;
        const char* message;
    };
    // 10000.01 and 10.01 show that the limits are applied to the typed value without rounding.
    // 1e308 is still a valid double and fails by its range, while 1e400 is not even that and gets
    // the same message. Team rows start at 3, so row 4 is Team 2 and row 14 is Team 12.
    const Case cases[] = {
        {frmSetup::kPageGeneral, 3, 18, "-50", "Invalid Default Team Cap (Range 0 - 10000)"},
        {frmSetup::kPageGeneral, 3, 18, "1e308", "Invalid Default Team Cap (Range 0 - 10000)"},
        {frmSetup::kPageGeneral, 3, 18, "10000.01", "Invalid Default Team Cap (Range 0 - 10000)"},
        {frmSetup::kPageGeneral, 3, 19, "-50", "Invalid Fudge Factor (Range 0 - 10)"},
        {frmSetup::kPageGeneral, 3, 19, "10.01", "Invalid Fudge Factor (Range 0 - 10)"},
        {frmSetup::kPageGeneral, 3, 20, "1e300", "Invalid Min Bid (Range 0 - 10000)"},
        {frmSetup::kPageGeneral, 3, 20, "-0.5", "Invalid Min Bid (Range 0 - 10000)"},
        {frmSetup::kPageTeamNames, 5, 4, "-50", "Invalid Team Cap for Team 2 (Range 0 - 10000)"},
        {frmSetup::kPageTeamNames, 5, 14, "1e308", "Invalid Team Cap for Team 12 (Range 0 - 10000)"},
        {frmSetup::kPageTeamNames, 5, 6, "1e400", "Invalid Team Cap for Team 4 (Range 0 - 10000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + ": " + c.message);
        frmSetup& s = Open();
        ClickTab(s.tabSetup, c.page);
        pw::Grid* g = s.PageGrid(c.page);
        Type(g, c.col, c.row, QString::fromLatin1(c.typed));
        pw::Msg::ClearShown();
        ClickOK();
        EXPECT_EQ(S(pw::Msg::Shown()), S(QStringList{QString::fromLatin1(c.message)}));
        EXPECT_TRUE(s.isVisible());
        EXPECT_FALSE(s.Stored());
        EXPECT_EQ(s.tabSetup->TabActive(), c.page);
        EXPECT_EQ(g->GridActiveCol(), c.col) << "the cursor on the value to correct";
        EXPECT_EQ(g->GridActiveRow(), c.row);
        ExpectNothingStored();

        // Leaving the page for another is refused the same way.
        pw::Msg::ClearShown();
        ClickTab(s.tabSetup, frmSetup::kPageScoring);
        EXPECT_EQ(S(pw::Msg::Shown()), S(QStringList{QString::fromLatin1(c.message)}));
        EXPECT_EQ(s.tabSetup->TabActive(), c.page);
        w.reset();
    }

    // The bounds themselves pass, and keep their cents.
    frmSetup& s = Open();
    Type(s.gridGeneral, 3, 19, "10");
    Type(s.gridGeneral, 3, 20, "0.5");
    // The default has to be typed before the single budgets, because it is handed to each team.
    // Typed after them, it would replace the 0 and the 9999.99 below by 10000.
    Type(s.gridGeneral, 3, 18, "10000");
    ClickTab(s.tabSetup, frmSetup::kPageTeamNames);
    Type(s.gridTeamNames, 5, 3, "0");
    Type(s.gridTeamNames, 5, 5, "9999.99");
    ClickOK();
    ASSERT_TRUE(s.Stored()) << pw::Msg::Shown().join(" | ").toStdString();
    EXPECT_EQ(mdlGlobals::Setup.DefTeamCap, 10000);
    EXPECT_EQ(mdlGlobals::Setup.FudgeFactor, 10);
    EXPECT_EQ(mdlGlobals::Setup.MinBid, 0.5);
    EXPECT_EQ(mdlGlobals::Setup.TeamCaps[0], 0);
    // Team 2 got no budget of its own, so it shows the default that was handed out.
    EXPECT_EQ(mdlGlobals::Setup.TeamCaps[1], 10000);
    EXPECT_EQ(mdlGlobals::Setup.TeamCaps[2], 9999.99);
}

TEST_F(SetupTest, AUsersTeamBeyondTheNewTeamCountIsStoredAsNone)
{
    mdlGlobals::Setup.TeamNumber = 12;
    setup0 = mdlGlobals::Setup;
    frmSetup& s = Open();
    Type(s.gridGeneral, 3, 4, "10");
    ClickOK();
    ASSERT_TRUE(s.Stored());
    EXPECT_EQ(mdlGlobals::Setup.NumTeams, 10);
    // Team 12 does not exist among 10 teams. The mark becomes 0, meaning no team, and does not
    // move to another one.
    EXPECT_EQ(mdlGlobals::Setup.TeamNumber, 0);
    // Within the count it stays.
    w.reset();
    // The first part stored 10 teams, so the 12-team league is restored for the opposite case,
    // where team 12 is the last valid one.
    mdlGlobals::Setup = setup0;
    frmSetup& s2 = Open();
    ClickOK();
    EXPECT_EQ(mdlGlobals::Setup.TeamNumber, 12);
    (void)s2;
}

TEST_F(SetupTest, EachPageOpensOnItsFirstInputCell)
{
    frmSetup& s = Open();
    EXPECT_EQ(s.gridGeneral->GridActiveCol(), 3);
    EXPECT_EQ(s.gridGeneral->GridActiveRow(), 3);
    struct Case {
        int page;
        pw::Grid* grid;
        int col, row;
    };
    const Case cases[] = {
        {frmSetup::kPageTeamNames, s.gridTeamNames, 3, 3},
        {frmSetup::kPagePickOrder, s.gridPickOrder, 4, 3},
        {frmSetup::kPageScoring, s.gridScoring, 3, 3},
        {frmSetup::kPageProjections, s.gridProjections[0], 5, 4},
        {frmSetup::kPageGeneral, s.gridGeneral, 3, 3},
    };
    for (const Case& c : cases) {
        // The cursor is first moved one cell away in both directions, so finding it on the first
        // input cell shows that opening the page put it there.
        c.grid->model().GridSetActiveCell(c.col + 1, c.row + 1);
        ClickTab(s.tabSetup, c.page);
        EXPECT_EQ(s.tabSetup->TabActive(), c.page);
        EXPECT_EQ(c.grid->GridActiveCol(), c.col) << c.page;
        EXPECT_EQ(c.grid->GridActiveRow(), c.row) << c.page;
        EXPECT_TRUE(c.grid->hasFocus()) << c.page;
    }
    // Projection tabs: the first statistic cell; a tab without players
    // leaves the cursor alone.
    ClickTab(s.tabSetup, frmSetup::kPageProjections);
    // Holds the first statistic column of each tab, indexed by tab number. The loop uses the
    // entries 4, 5 and 6, whose columns all differ.
    const int firstStat[9] = {5, 5, 5, 5, 5, 4, 6, 6, 6};
    for (int tab : {4, 5, 6}) {
        ClickTab(s.tabProjections, tab);
        EXPECT_EQ(s.gridProjections[tab]->GridActiveCol(), firstStat[tab]) << tab;
        EXPECT_EQ(s.gridProjections[tab]->GridActiveRow(), 4) << tab;
    }
    ClickTab(s.tabProjections, 7);  // no linebackers
    // A tab without players has just 3 rows. Rows count from 1, so an active row of 0 means that
    // the cursor stands on no row.
    EXPECT_EQ(s.gridProjections[7]->model().GridRowCount(), 3);
    EXPECT_EQ(s.gridProjections[7]->GridActiveRow(), 0);
}

TEST_F(SetupTest, ScoringPageHoldsExactlyTheRuleCells)
{
    frmSetup& s = Open();
    const pw::GridModel& g = s.gridScoring->model();
    ASSERT_EQ(g.GridColumnCount(), 10);
    ASSERT_EQ(g.GridRowCount(), 43);
    int unlocked = 0, grey = 0;
    // Rows and columns of the grid count from 1, hence the <= in both loops; starting at 0 would
    // ask for cells that the grid does not count.
    for (int row = 1; row <= 43; ++row)
        for (int col = 1; col <= 10; ++col) {
            const pw::CellFormat& f = g.Format(col, row);
            if (!f.locked) {
                ++unlocked;
                // With blue in the high byte this is a light yellow, the colour of the cells that
                // take input.
                EXPECT_EQ(f.backColor, 0xC0FFFFu);
                EXPECT_EQ(f.kind, pw::CellKind::Number);
            }
            if (f.backColor == 0xC0C0C0u) ++grey;
        }
    // The count closes the gap left by the loop below. That loop proves that the listed rule cells
    // are open, but would not notice a further cell unlocked by mistake.
    EXPECT_EQ(unlocked, 124);
    EXPECT_EQ(grey, 60);
    for (const mdlInput::ScoringCell& c : mdlInput::ScoringCells())
        EXPECT_FALSE(g.Format(c.col, c.row).locked) << c.col << "," << c.row;
    EXPECT_EQ(S(g.DisplayText(3, 5)), S(QStringLiteral("0.05")));
    EXPECT_EQ(S(g.GridGetText(8, 3)), S(QStringLiteral("0 points allowed")));

    // Moving right walks both halves row by row.
    ClickTab(s.tabSetup, frmSetup::kPageScoring);
    // The page opens on column 3 of row 3. From there the cursor jumps to column 9 in the other
    // half, then to column 3 of the next row, without stopping on the cells between.
    Key(Qt::Key_Right);
    EXPECT_EQ(g.GridActiveCol(), 9);
    EXPECT_EQ(g.GridActiveRow(), 3);
    Key(Qt::Key_Right);
    EXPECT_EQ(g.GridActiveCol(), 3);
    EXPECT_EQ(g.GridActiveRow(), 4);
}

TEST_F(SetupTest, ProjectionTabsListTheirPlayers)
{
    frmSetup& s = Open();
    // Both arrays are indexed by tab, in the order QB, RB, WR, TE, PK, DEF, DB, then two tabs
    // without players.
    const int columns[9] = {17, 15, 15, 11, 10, 12, 13, 13, 13};
    const int players[9] = {2, 1, 1, 1, 1, 1, 1, 0, 0};
    for (int tab = 0; tab < 9; ++tab) {
        const pw::GridModel& g = s.gridProjections[tab]->model();
        EXPECT_EQ(g.GridColumnCount(), columns[tab]) << tab;
        // Players start in row 4 and one more row follows the last: 2 quarterbacks fill rows 4 and
        // 5 of 6. A tab without players has 3 rows, not 4.
        EXPECT_EQ(g.GridRowCount(), players[tab] ? players[tab] + 4 : 3) << tab;
    }
    // "QB " (a trailing blank) is a quarterback; the defence has its name in Last.
    EXPECT_EQ(S(s.gridProjections[0]->model().GridGetText(2, 5)), S(QStringLiteral("Thrower")));
    EXPECT_EQ(S(s.gridProjections[5]->model().GridGetText(2, 4)), S(QStringLiteral("Wallers")));
    EXPECT_EQ(S(s.gridProjections[6]->model().GridGetText(4, 4)), S(QStringLiteral("SS")));
    EXPECT_EQ(s.gridProjections[0]->model().Format(5, 4).backColor, 0xC0FFFFu);
}

TEST_F(SetupTest, ShowModalWaitsForTheWindowAndReportsOk)
{
    // ShowModal would wait for a user, so the driver plays that part while the window is open. The
    // window belongs to ShowModal and not to w, which is empty here. That is why the button is
    // clicked directly and not through ClickOK().
    frmSetup::SetModalDriver([this](frmSetup& s) {
        EXPECT_EQ(frmSetup::instance(), &s);
        s.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&s));
        Type(s.gridGeneral, 3, 3, "14");
        QTest::mouseClick(s.cmdOK, Qt::LeftButton);
    });
    EXPECT_TRUE(frmSetup::ShowModal());
    EXPECT_EQ(mdlGlobals::Setup.NumRounds, 14);
    // After ShowModal returns there must be no current window left, so nothing can reach the
    // destroyed one through instance().
    EXPECT_EQ(frmSetup::instance(), nullptr);
    frmSetup::SetModalDriver([](frmSetup&) {});  // closed unanswered: Cancel
    EXPECT_FALSE(frmSetup::ShowModal());
    // The driver is kept beyond this test, so it is removed here, or a later modal window would be
    // driven by it.
    frmSetup::SetModalDriver(nullptr);
}

}  // namespace

namespace {

// The real season's players as the player table holds them.
int LoadSeason(const QString& dir)
{
    // Replaces the player table with the rows of the season file and returns their number. If the
    // file cannot be opened the result is 0 and the table keeps the players it had.
    QFile f(dir + QStringLiteral("/players-2025.csv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
    // The first line holds the headings and is dropped.
    f.readLine();
    // The order of this list is the order of the statistic columns in the file, from the fifth
    // column on. An entry moved or left out would put the figures of each column after it into the
    // wrong field.
    float PlayerData::*fields[] = {
        &PlayerData::PassComp,      &PlayerData::PassAtt,        &PlayerData::PassYards,  &PlayerData::Pass300,
        &PlayerData::PassTD,        &PlayerData::PassInt,        &PlayerData::RushAtt,    &PlayerData::RushYards,
        &PlayerData::Rush100,       &PlayerData::RushTD,         &PlayerData::RecAtt,     &PlayerData::RecYards,
        &PlayerData::Rec100,        &PlayerData::RecTD,          &PlayerData::FumblesLost, &PlayerData::FieldGoalsMade,
        &PlayerData::FieldGoalsMissed, &PlayerData::ExtraPointsMade, &PlayerData::ExtraPointsMissed,
        &PlayerData::DefTD,         &PlayerData::DefFumRec,      &PlayerData::DefSacks,   &PlayerData::DefSafeties,
        &PlayerData::DefPtsAllowed, &PlayerData::DefInt,         &PlayerData::DefYdsAllowed, &PlayerData::IDPInt,
        &PlayerData::IDPPassDeflect, &PlayerData::IDPTackles,    &PlayerData::IDPAssists, &PlayerData::IDPSacks,
        &PlayerData::IDPFumbles};
    PlayerCount = 0;
    // The limit stops the loop when the table is full, so a longer file is cut off instead of
    // being written past the end.
    while (!f.atEnd() && PlayerCount < mdlPlayers::kTableRecords) {
        const QStringList v = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(','));
        // A row needs 4 identity columns and 32 statistics; one with fewer than 36 is skipped,
        // which also keeps the indexing below within the list.
        if (v.size() < 4 + 32) continue;
        // A defence is split over the two name columns. Both are joined into the last name, second
        // column first, and the first name stays empty, as with the defence in SetUp.
        const bool def = v[2] == QLatin1String("DEF");
        const QString last = def ? v[1] + QLatin1Char(' ') + v[0] : v[0];
        // Ids count from 1 in table order. The names are set afterwards from the decoded text,
        // because MakePlayer takes Latin-1 strings while the file is UTF-8.
        PlayerData p = MakePlayer(int16_t(PlayerCount + 1), "", "", "", "");
        mdlPlayers::SetField(p.Last, last);
        mdlPlayers::SetField(p.First, def ? QString() : v[1]);
        mdlPlayers::SetField(p.Pos, v[2]);
        mdlPlayers::SetField(p.Team, v[3]);
        if (v[2] == QLatin1String("DB") || v[2] == QLatin1String("LB") || v[2] == QLatin1String("DL"))
            mdlPlayers::SetField(p.IDPPosition, v[2]);
        // Column 4 + i belongs to entry i of the list above. The number is read as a double and
        // narrowed to the single that the field holds.
        for (int i = 0; i < 32; ++i) p.*fields[i] = float(pw::LeadingNumber(v[4 + i]));
        mdlCalc::CalcFantasyPoints(p);
        Players[PlayerCount++] = p;
    }
    return PlayerCount;
}

// Not a check: with PW_SETUP_SCREENSHOTS=<folder> on a real screen (Xvfb),
// shows the window on each page and takes a picture of the screen per page.
TEST_F(SetupTest, ScreenshotsOfEachPage)
{
    const QString folder = qEnvironmentVariable("PW_SETUP_SCREENSHOTS");
    // In an ordinary run the variable is not set and the test counts as skipped, not as passed.
    if (folder.isEmpty()) GTEST_SKIP() << "set PW_SETUP_SCREENSHOTS to a folder to take pictures";
    // Without a shared data folder the pictures show the eight players from SetUp. The season is
    // loaded into memory before the window opens and is not saved to the player file.
    if (!pwtest::SharedDataDir().isEmpty()) LoadSeason(pwtest::SharedDataDir());
    mdlGlobals::Setup.AuctionSupport = true;
    mdlGlobals::Setup.TeamNames[0] = QStringLiteral("Gridiron Gurus");
    mdlGlobals::Setup.TeamNames[2] = QStringLiteral("The Replacements");
    frmSetup& s = Open();
    s.move(20, 20);
    const struct {
        int page;
        // For the Projections page this is the inner tab to show. On the Scoring page, -1 asks for
        // the lower end of the grid.
        int projectionTab;
        const char* name;
    } shots[] = {{0, 0, "general"},  {1, 0, "teamnames"}, {2, 0, "pickorder"}, {3, 0, "scoring"},
                 {3, -1, "scoring-bottom"},
                 {4, 0, "projections-qb"}, {4, 4, "projections-pk"}, {4, 5, "projections-def"},
                 {4, 6, "projections-db"}};
    for (const auto& shot : shots) {
        ClickTab(s.tabSetup, shot.page);
        if (shot.page == frmSetup::kPageProjections) ClickTab(s.tabProjections, shot.projectionTab);
        // Row 42 of 43 is out of sight at first; putting the cursor there scrolls the grid to its
        // end for the second scoring picture.
        if (shot.projectionTab < 0) s.PageGrid(shot.page)->model().GridSetActiveCell(6, 42);
        // The picture is taken from the screen by another program, so the window needs real time
        // to be painted, not just a few turns of the event loop.
        QTest::qWait(700);
        const QString path = folder + QStringLiteral("/setup-%1.png").arg(QString::fromLatin1(shot.name));
        // The command is ImageMagick's import, and root names the whole screen. Its exit code is
        // not looked at, so a missing program does not fail the test.
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
    }
    // An edit in progress, and a message-free close.
    ClickTab(s.tabSetup, frmSetup::kPageGeneral);
    QTest::qWait(300);
    QTest::mouseClick(s.cmdCancel, Qt::LeftButton);
}

}  // namespace
