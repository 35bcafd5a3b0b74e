// The hidden game: the runner's moves, tackles and downs, scores, kicks, the
// computer's drive, the quarter clock, the options and the help window,
// played with keys, buttons and timers stepped by hand.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPlainTextEdit>
#include <QTest>

#include "core/Globals.h"
#include "core/Settings.h"
#include "draft/MDIMain.h"
#include "draft/frmSplash.h"
#include "Fixtures.h"
#include "minigame/frmFootball.h"
#include "minigame/frmFootballHelp.h"
#include "widgets/Seams.h"

// Readable texts in the failure messages.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class FootballTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setQuitOnLastWindowClosed(false);
        pw::Seams::Reset();
        pw::Timer::SetManual(true);
        frmFootball::SetRandomSource([this] { return randoms.isEmpty() ? kEmptyCell : randoms.takeFirst(); });
        frmFootball::ShowGame();
        game = frmFootball::instance();
        ASSERT_NE(game, nullptr);
    }
    void TearDown() override
    {
        delete frmFootballHelp::instance();
        delete frmFootball::instance();
        frmFootball::SetRandomSource(nullptr);
        frmFootball::OnMessageBox = nullptr;
        pw::Timer::SetManual(false);
        pw::Seams::Reset();
    }

    // With nothing queued, a defender step draws cell (9, 2), empty in the
    // formation, and a drive or kick covers nearly its full length.
    static constexpr float kEmptyCell = 0.99f;

    void Key(Qt::Key k, int times = 1)
    {
        for (int i = 0; i < times; ++i) QTest::keyClick(game, k);
    }
    // One defender step that draws the cell (col, row) and the axis
    // (0 along the field, 1 across).
    void DefenderStep(int col, int row, int axis)
    {
        randoms << (row + 0.5f) / 3 << (col + 0.5f) / 10 << (axis + 0.5f) / 2;
        ASSERT_TRUE(game->Timer1.Fire());
    }
    // A new formation and a run into the line: two yards, then the middle
    // defender's tackle.
    void RunIntoTheLine()
    {
        Key(Qt::Key_Return);
        Key(Qt::Key_Right, 3);
    }
    // Snaps, draws the middle defender forward and the top one down beside
    // him, and takes the runner up into the empty top lane (column 1).
    void OpenTheTopLane()
    {
        Key(Qt::Key_Right);
        DefenderStep(3, 1, 0);
        DefenderStep(3, 0, 1);
        Key(Qt::Key_Up);
        ASSERT_EQ(game->RBRow, 0);
        ASSERT_TRUE(game->InPlay);
    }
    QString Text(QLabel* l) const { return l->text(); }
    QStringList Played() const { return pw::Sound::Played(); }

    frmFootball* game = nullptr;
    QList<float> randoms;
};

TEST_F(FootballTest, ANewGameShowsTheScoreboardAndTheStartFormation)
{
    EXPECT_EQ(game->windowTitle(), QStringLiteral("Classic Football"));
    EXPECT_TRUE(game->isVisible());
    EXPECT_TRUE(game->isWindow());
    EXPECT_EQ(game->parentWidget(), nullptr);
    EXPECT_EQ(game->centralWidget()->size(), QSize(288, 303)) << "4320 x 4545 twips";

    EXPECT_EQ(Text(game->lblDown), "1");
    EXPECT_EQ(Text(game->lblYardsToGo), "10");
    EXPECT_EQ(Text(game->lblFieldPos), "20 <");
    EXPECT_EQ(Text(game->lblHome), "0");
    EXPECT_EQ(Text(game->lblVisitor), "0");
    EXPECT_EQ(Text(game->lblQuarter), "1");
    EXPECT_EQ(Text(game->lblTime), "02:00");

    EXPECT_TRUE(game->ReadyForSnap);
    EXPECT_FALSE(game->InPlay);
    EXPECT_FALSE(game->GameOver);
    EXPECT_EQ(game->Tackler, -1);
    EXPECT_EQ(game->shpRB.Left, 600);
    EXPECT_EQ(game->shpRB.Top, 1980);
    EXPECT_EQ(game->FieldGrid[0][1].Kind, 1);
    const int cells[5][4] = {{3, 0, 1590, 1740}, {3, 1, 1590, 1980}, {3, 2, 1590, 2220},
                             {5, 1, 2250, 1980}, {7, 1, 2910, 1980}};
    int occupied = 0;
    for (const auto& column : game->FieldGrid)
        for (const FieldCell& c : column) occupied += c.Kind != 0;
    EXPECT_EQ(occupied, 6);
    for (int i = 0; i < 5; ++i) {
        const FieldCell& c = game->FieldGrid[cells[i][0]][cells[i][1]];
        EXPECT_EQ(c.Kind, 2) << i;
        EXPECT_EQ(c.Defender, i);
        EXPECT_EQ(game->shpDef[i].Left, cells[i][2]);
        EXPECT_EQ(game->shpDef[i].Top, cells[i][3]);
        EXPECT_TRUE(game->shpDef[i].Visible);
    }

    EXPECT_TRUE(game->Timer1.Enabled());
    EXPECT_EQ(game->Timer1.Interval(), 100);
    EXPECT_TRUE(game->Timer2.Enabled());
    EXPECT_EQ(game->Timer2.Interval(), 1000);
    EXPECT_TRUE(game->mnuProLevel->isChecked());
    EXPECT_TRUE(game->mnuSoundOn->isChecked());
}

TEST_F(FootballTest, FieldPositionAndYardsToGoLabels)
{
    const struct { int fieldPos, yardsToGo; const char* pos; const char* toGo; } cases[] = {
        {50, 10, "50 <", "10"}, {51, 3, "> 49", "3"}, {80, 1, "> 20", "1"},
        {-3, 0, "-3 <", "0"},   {99, -4, "> 1", "0"},
    };
    for (const auto& c : cases) {
        game->FieldPos = int16_t(c.fieldPos);
        game->YardsToGo = int16_t(c.yardsToGo);
        game->ShowStats();
        EXPECT_EQ(Text(game->lblFieldPos), c.pos);
        EXPECT_EQ(Text(game->lblYardsToGo), c.toGo);
    }
}

TEST_F(FootballTest, TheRunnerMovesWithTheArrowKeysAndButtons)
{
    // The first arrow snaps the ball and moves at once.
    Key(Qt::Key_Right);
    EXPECT_TRUE(game->InPlay);
    EXPECT_FALSE(game->ReadyForSnap);
    EXPECT_EQ(game->RBCol, 1);
    EXPECT_EQ(game->shpRB.Left, 930);
    EXPECT_EQ(game->FieldGrid[0][1].Kind, 0);
    EXPECT_EQ(game->FieldGrid[1][1].Kind, 1);
    EXPECT_EQ(Text(game->lblFieldPos), "21 <");
    EXPECT_EQ(Text(game->lblYardsToGo), "9");

    // Up and down change lanes without yardage and stop at the side lines.
    Key(Qt::Key_Up, 2);
    EXPECT_EQ(game->RBRow, 0);
    EXPECT_EQ(game->shpRB.Top, 1740);
    QTest::mouseClick(game->imgDown, Qt::LeftButton);
    QTest::mouseClick(game->imgDown, Qt::LeftButton);
    Key(Qt::Key_Down);
    EXPECT_EQ(game->RBRow, 2);
    EXPECT_EQ(game->shpRB.Top, 2220);
    EXPECT_EQ(game->FieldPos, 21);
    QTest::mouseClick(game->imgUp, Qt::LeftButton);
    EXPECT_EQ(game->RBRow, 1);

    // Left past column 0 comes back in column 9 and loses the yard; right
    // past column 9 comes back in column 0 and gains it.
    QTest::mouseClick(game->ImgLeft, Qt::LeftButton);
    Key(Qt::Key_Left);
    EXPECT_EQ(game->RBCol, 9);
    EXPECT_EQ(game->shpRB.Left, 600 + 330 * 9);
    EXPECT_EQ(Text(game->lblFieldPos), "19 <");
    EXPECT_EQ(Text(game->lblYardsToGo), "11");
    QTest::mouseClick(game->imgRight, Qt::LeftButton);
    EXPECT_EQ(game->RBCol, 0);
    EXPECT_EQ(game->FieldPos, 20);
    EXPECT_EQ(game->FieldGrid[9][1].Kind, 0);
    EXPECT_EQ(game->FieldGrid[0][1].Kind, 1);

    // While the ball is live the formation keys do nothing.
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    QTest::mouseClick(game->imgStart, Qt::LeftButton);
    EXPECT_TRUE(game->InPlay);
    EXPECT_EQ(game->FieldPos, 20);
    EXPECT_TRUE(Played().isEmpty());
}

TEST_F(FootballTest, RunningIntoADefenderIsATackleThatEndsTheDown)
{
    Key(Qt::Key_Right, 3);
    EXPECT_FALSE(game->InPlay);
    EXPECT_EQ(game->Tackler, 1);
    EXPECT_EQ(game->shpRB.Left, 600 + 330 * 2) << "the marker stays beside the tackler";
    EXPECT_EQ(Text(game->lblFieldPos), "22 <") << "no yard for the move into him";
    EXPECT_EQ(Text(game->lblYardsToGo), "8");
    EXPECT_EQ(Text(game->lblDown), "2");
    EXPECT_EQ(Played(), QStringList({"Whistle.wav"}));

    // A dead ball: arrows and buttons do nothing, K on down 2 kicks nothing.
    Key(Qt::Key_Right);
    Key(Qt::Key_Left);
    QTest::mouseClick(game->imgKick, Qt::LeftButton);
    EXPECT_EQ(game->FieldPos, 22);
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());

    // The tackler blinks on every defender step.
    ASSERT_TRUE(game->Timer1.Fire());
    EXPECT_FALSE(game->shpDef[1].Visible);
    ASSERT_TRUE(game->Timer1.Fire());
    EXPECT_TRUE(game->shpDef[1].Visible);
    ASSERT_TRUE(game->Timer1.Fire());

    // SC sets the formation again, all five showing; the play starts from
    // where the last one ended.
    QTest::mouseClick(game->imgScore, Qt::LeftButton);
    EXPECT_TRUE(game->ReadyForSnap);
    EXPECT_EQ(game->Tackler, -1);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(game->shpDef[i].Visible) << i;
    EXPECT_EQ(game->shpRB.Left, 600);
    Key(Qt::Key_Right);
    EXPECT_EQ(Text(game->lblFieldPos), "23 <");

    // K on a down other than the fourth cancels the snap: the arrows wait
    // for the next formation.
    game->MoveRight();  // tackle: down 3
    Key(Qt::Key_Space);
    Key(Qt::Key_K);
    Key(Qt::Key_Right);
    EXPECT_FALSE(game->InPlay);
    EXPECT_EQ(game->FieldPos, 24);
    Key(Qt::Key_Return);
    Key(Qt::Key_Right);
    EXPECT_TRUE(game->InPlay);
}

TEST_F(FootballTest, DefendersStepTowardTheRunnerOneCellAtATime)
{
    Key(Qt::Key_Right);  // runner at column 1, lane 1

    DefenderStep(3, 1, 0);  // the middle defender moves up the field
    EXPECT_EQ(game->shpDef[1].Left, 600 + 330 * 2);
    EXPECT_EQ(game->FieldGrid[2][1].Kind, 2);
    EXPECT_EQ(game->FieldGrid[2][1].Defender, 1);
    EXPECT_EQ(game->FieldGrid[3][1].Kind, 0);

    DefenderStep(3, 0, 1);  // the top one moves across into the free cell
    EXPECT_EQ(game->shpDef[0].Top, 1980);
    EXPECT_EQ(game->FieldGrid[3][1].Defender, 0);

    DefenderStep(3, 2, 1);  // blocked by a defender: stays
    EXPECT_EQ(game->shpDef[2].Top, 2220);
    DefenderStep(5, 1, 1);  // level with the runner across: stays
    DefenderStep(9, 0, 0);  // an empty cell: nothing moves
    EXPECT_EQ(game->shpDef[3].Left, 2250);
    EXPECT_TRUE(game->InPlay);
    EXPECT_TRUE(Played().isEmpty());

    // A step onto the runner is a tackle; the defender keeps his cell.
    DefenderStep(2, 1, 0);
    EXPECT_FALSE(game->InPlay);
    EXPECT_EQ(game->Tackler, 1);
    EXPECT_EQ(game->shpDef[1].Left, 600 + 330 * 2);
    EXPECT_EQ(game->FieldGrid[1][1].Kind, 1);
    EXPECT_EQ(Text(game->lblDown), "2");
    EXPECT_EQ(Text(game->lblFieldPos), "21 <");
    EXPECT_EQ(Played(), QStringList({"Whistle.wav"}));

    // While the ball is dead nobody moves.
    DefenderStep(3, 1, 1);
    EXPECT_EQ(game->shpDef[0].Top, 1980);
}

TEST_F(FootballTest, FirstDownsAndTheTurnoverOnDowns)
{
    // Past the line to gain: the tackle gives a first down at the spot.
    OpenTheTopLane();
    Key(Qt::Key_Right, 11);  // column 2, 32 yards
    EXPECT_EQ(Text(game->lblYardsToGo), "0");
    Key(Qt::Key_Down);       // into the defender standing at column 2
    EXPECT_EQ(Text(game->lblDown), "1");
    EXPECT_EQ(Text(game->lblYardsToGo), "10");
    EXPECT_EQ(Text(game->lblFieldPos), "32 <");

    // Four plays short of it: two whistles, first and ten on the labels,
    // and the computer's drive from the spot of the last tackle.
    for (int play = 2; play <= 4; ++play) {
        RunIntoTheLine();
        EXPECT_EQ(Text(game->lblDown), QString::number(play));
    }
    EXPECT_EQ(Text(game->lblFieldPos), "38 <");
    pw::Sound::ClearPlayed();
    randoms << 0.2f;  // the drive from 40: 40 - 24.2, the computer's field goal
    RunIntoTheLine();
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"Computer's Turn"}));
    EXPECT_EQ(Played(), QStringList({"Whistle.wav", "Whistle.wav", "TouchDown.wav"}));
    EXPECT_EQ(Text(game->lblVisitor), "3");
    EXPECT_EQ(Text(game->lblFieldPos), "16 <");
    EXPECT_EQ(Text(game->lblDown), "1");
    EXPECT_EQ(Text(game->lblYardsToGo), "10");
    EXPECT_TRUE(game->ReadyForSnap) << "the player has the ball, formation set";
    EXPECT_EQ(game->shpRB.Left, 600);
}

TEST_F(FootballTest, ATouchdownScoresSevenAndTheComputerReceivesAtEighty)
{
    OpenTheTopLane();
    Key(Qt::Key_Right, 78);
    EXPECT_EQ(Text(game->lblFieldPos), "> 1");
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
    randoms << 0.5f;  // the drive: 80 - 60.5 = 19.5, counted as 20
    Key(Qt::Key_Right);
    EXPECT_EQ(Text(game->lblHome), "7");
    EXPECT_EQ(Played(), QStringList({"TouchDown.wav", "TouchDown.wav"}));
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"Computer's Turn"}));
    EXPECT_EQ(Text(game->lblVisitor), "3");
    EXPECT_EQ(Text(game->lblFieldPos), "20 <");
    EXPECT_EQ(Text(game->lblDown), "1");
    EXPECT_EQ(Text(game->lblYardsToGo), "10");
    EXPECT_TRUE(game->ReadyForSnap);
}

TEST_F(FootballTest, TheComputersDriveEndsInATouchdownAFieldGoalOrATurnover)
{
    const struct { int from; float r; int points; int at; const char* sound; } cases[] = {
        {80, 0.99f, 7, 20, "TouchDown.wav"},  // -39.8: touchdown, the player at 20
        {60, 0.5f, 7, 20, "TouchDown.wav"},   // -0.5 rounds to 0: still a touchdown
        {80, 0.5f, 3, 20, "TouchDown.wav"},   // 19.5 counts as 20: field goal
        {81, 0.5f, 3, 20, "TouchDown.wav"},   // 20.5 counts as 20: field goal
        {30, 0.1f, 3, 18, "TouchDown.wav"},   // 17.9: field goal, the player at 18
        {80, 0.0f, 0, 80, "Whistle.wav"},     // no gain: turnover on downs
        {81, 0.4f, 0, 33, "Whistle.wav"},     // 32.6: turnover on downs
    };
    for (const auto& c : cases) {
        game->ResetGame();
        pw::Sound::ClearPlayed();
        pw::Msg::ClearShown();
        game->FieldPos = int16_t(c.from);
        randoms << c.r;
        game->ComputersTurn();
        EXPECT_EQ(pw::Msg::Shown(), QStringList({"Computer's Turn"})) << c.from << " " << c.r;
        EXPECT_EQ(game->VisitorScore(), c.points) << c.from << " " << c.r;
        EXPECT_EQ(game->FieldPos, c.at) << c.from << " " << c.r;
        EXPECT_EQ(Played().value(0), c.sound);
        EXPECT_EQ(Played().size(), c.points ? 1 : 2);
        EXPECT_TRUE(game->ReadyForSnap);
    }
}

TEST_F(FootballTest, KOnFourthDownKicksAFieldGoalOrPunts)
{
    // K during a live play does nothing, fourth down or not.
    Key(Qt::Key_Right);
    game->lblDown->setText(QStringLiteral("4"));
    Key(Qt::Key_K);
    EXPECT_TRUE(game->InPlay);
    EXPECT_EQ(game->FieldPos, 21);
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
    game->mnuStartOver->trigger();
    Key(Qt::Key_Right, 2);  // tackle: a dead ball, a new game from here
    game->mnuStartOver->trigger();

    // A first down at 55, then three plays to fourth and four at 61.
    OpenTheTopLane();
    Key(Qt::Key_Right, 34);  // column 5, 55 yards
    Key(Qt::Key_Down);       // the defender of column 5: first down
    ASSERT_EQ(Text(game->lblFieldPos), "> 45");
    for (int play = 0; play < 3; ++play) RunIntoTheLine();
    ASSERT_EQ(Text(game->lblDown), "4");
    ASSERT_EQ(Text(game->lblFieldPos), "> 39");

    // From the formation: the kick carries 56 x r yards.
    Key(Qt::Key_Return);
    pw::Sound::ClearPlayed();
    pw::Msg::ClearShown();
    randoms << 0.75f << 0.0f;  // 61 + 42 = 103: good; the drive gains nothing
    QTest::mouseClick(game->imgKick, Qt::LeftButton);
    EXPECT_EQ(Text(game->lblHome), "3");
    EXPECT_EQ(Played(), QStringList({"TouchDown.wav", "Whistle.wav", "Whistle.wav"}));
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"Computer's Turn"}));
    EXPECT_EQ(Text(game->lblFieldPos), "> 20") << "the computer's drive starts at 80";
    EXPECT_EQ(Text(game->lblDown), "1");
    EXPECT_TRUE(game->ReadyForSnap);

    // Short of the goal: a punt; the computer starts where the ball came down.
    game->ResetGame();
    for (int play = 0; play < 3; ++play) RunIntoTheLine();
    ASSERT_EQ(Text(game->lblDown), "4");
    ASSERT_EQ(game->FieldPos, 26);
    pw::Sound::ClearPlayed();
    pw::Msg::ClearShown();
    randoms << 0.5f << 0.0f;  // 26 + 28 = 54
    Key(Qt::Key_K);
    EXPECT_EQ(Text(game->lblHome), "0");
    EXPECT_EQ(Played(), QStringList({"Whistle.wav", "Whistle.wav", "Whistle.wav", "Whistle.wav"}));
    EXPECT_EQ(Text(game->lblFieldPos), "> 46");
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"Computer's Turn"}));
}

TEST_F(FootballTest, TheQuarterClockRunsOnlyWhileTheBallIsLive)
{
    // No timer step runs while a game box is open: whatever falls due is
    // dropped.
    int stepsDuringBoxes = 0;
    frmFootball::OnMessageBox = [&](const QString&) {
        const QString time = game->lblTime->text();
        const int sounds = pw::Sound::Played().size();
        const bool live = game->InPlay;
        const QList<float> queued = randoms;
        // Draws that would move the defender of column 7 toward the runner.
        randoms = {0.5f, 0.75f, 0.25f};
        game->Timer1.Fire();
        const bool stepped = randoms.isEmpty() || game->FieldGrid[7][1].Kind != 2;
        randoms = queued;
        game->Timer2.Fire();
        if (stepped || game->lblTime->text() != time || pw::Sound::Played().size() != sounds ||
            game->InPlay != live)
            ++stepsDuringBoxes;
    };
    auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(game->Timer2.Fire());
    };

    ticks(5);
    EXPECT_EQ(Text(game->lblTime), "02:00") << "waiting for the snap";
    EXPECT_TRUE(Played().isEmpty());

    Key(Qt::Key_Right);
    ticks(1);
    EXPECT_EQ(Text(game->lblTime), "01:59");
    EXPECT_EQ(Played(), QStringList({"Tick.wav"}));
    ticks(119);
    EXPECT_EQ(Text(game->lblTime), "00:00");
    EXPECT_EQ(Text(game->lblQuarter), "1") << "00:00 shows for a full second";
    ticks(1);
    EXPECT_EQ(Text(game->lblQuarter), "2");
    EXPECT_EQ(Text(game->lblTime), "02:00");
    EXPECT_TRUE(game->InPlay) << "the play goes on into the next quarter";

    // A tackle stops the clock.
    Key(Qt::Key_Right, 2);  // tackle: second and eight
    ASSERT_FALSE(game->InPlay);
    ticks(3);
    EXPECT_EQ(Text(game->lblTime), "02:00");

    // Half time: the computer receives at the player's 80, then the player
    // starts the second half with first and ten.
    Key(Qt::Key_Return);
    Key(Qt::Key_Right);
    pw::Msg::ClearShown();
    randoms.clear();
    ticks(120);
    randoms << 0.0f;  // the drive gains nothing
    ticks(1);
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"Half Time", "Computer's Turn"}));
    EXPECT_EQ(Text(game->lblQuarter), "3");
    EXPECT_EQ(Text(game->lblTime), "02:00");
    EXPECT_EQ(Text(game->lblFieldPos), "> 20");
    EXPECT_EQ(Text(game->lblDown), "1");
    EXPECT_EQ(Text(game->lblYardsToGo), "10");
    EXPECT_TRUE(game->ReadyForSnap);

    // The third quarter, then the fourth played to fourth down and run out.
    Key(Qt::Key_Right);
    ticks(121);
    EXPECT_EQ(Text(game->lblQuarter), "4");
    Key(Qt::Key_Right, 2);  // tackle: second down
    for (int play = 0; play < 2; ++play) RunIntoTheLine();
    ASSERT_EQ(Text(game->lblDown), "4");
    Key(Qt::Key_Return);
    Key(Qt::Key_Right);
    pw::Sound::ClearPlayed();
    pw::Msg::ClearShown();
    ticks(121);
    EXPECT_TRUE(game->GameOver);
    EXPECT_FALSE(game->InPlay);
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"Game Over"}));
    EXPECT_EQ(Played().mid(Played().size() - 2), QStringList({"Whistle.wav", "Whistle.wav"}));
    EXPECT_EQ(Text(game->lblTime), "00:00");
    EXPECT_EQ(Text(game->lblQuarter), "4");
    EXPECT_EQ(stepsDuringBoxes, 0);

    // After the game: no moves; Enter still sets the formation; a final
    // score stays final, so K on fourth down kicks nothing.
    const int16_t at = game->FieldPos;
    Key(Qt::Key_Left);
    EXPECT_EQ(game->FieldPos, at);
    Key(Qt::Key_Return);
    EXPECT_TRUE(game->ReadyForSnap);
    Key(Qt::Key_Right);
    EXPECT_FALSE(game->InPlay);
    EXPECT_EQ(Text(game->lblDown), "4");
    pw::Msg::ClearShown();
    randoms << 0.99f << 0.99f;
    Key(Qt::Key_K);
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
    EXPECT_EQ(Text(game->lblHome), "0");
    ticks(2);
    EXPECT_EQ(Text(game->lblTime), "00:00");

    // Start Over begins a new game.
    game->mnuStartOver->trigger();
    EXPECT_FALSE(game->GameOver);
    EXPECT_EQ(Text(game->lblQuarter), "1");
    EXPECT_EQ(Text(game->lblTime), "02:00");
    Key(Qt::Key_Right);
    EXPECT_TRUE(game->InPlay);
}

TEST_F(FootballTest, StartOverDuringAPlayKeepsThePlayGoing)
{
    Key(Qt::Key_Right, 2);
    game->mnuStartOver->trigger();
    EXPECT_EQ(Text(game->lblFieldPos), "20 <");
    EXPECT_EQ(Text(game->lblYardsToGo), "10");
    EXPECT_TRUE(game->InPlay);
    EXPECT_EQ(game->RBCol, 2);
    EXPECT_EQ(game->shpRB.Left, 600 + 330 * 2);
    Key(Qt::Key_Up);
    EXPECT_EQ(game->RBRow, 0);

    // At any other moment it also sets the formation.
    Key(Qt::Key_Right);  // into the top defender
    ASSERT_FALSE(game->InPlay);
    game->mnuStartOver->trigger();
    EXPECT_TRUE(game->ReadyForSnap);
    EXPECT_EQ(game->shpRB.Left, 600);
    EXPECT_EQ(Text(game->lblDown), "1");
}

TEST_F(FootballTest, LevelAndSoundOptionsAndReopeningTheWindow)
{
    game->mnuProLevel->trigger();
    EXPECT_FALSE(game->mnuProLevel->isChecked());
    EXPECT_EQ(game->Timer1.Interval(), 250);
    EXPECT_TRUE(game->Timer1.Enabled());
    game->mnuProLevel->trigger();
    EXPECT_EQ(game->Timer1.Interval(), 100);
    game->mnuProLevel->trigger();

    // With the sound off nothing plays, a tackle's whistle included.
    game->mnuSoundOn->trigger();
    EXPECT_FALSE(game->mnuSoundOn->isChecked());
    Key(Qt::Key_Right, 3);
    EXPECT_EQ(Text(game->lblDown), "2");
    EXPECT_TRUE(Played().isEmpty());

    // Showing the open window again starts nothing new.
    frmFootball::ShowGame();
    EXPECT_EQ(Text(game->lblDown), "2");
    EXPECT_EQ(game->Timer1.Interval(), 250);

    // Closed, the timers stop; shown again, a new game at the Pro level
    // with the sound on.
    game->close();
    EXPECT_FALSE(game->isVisible());
    EXPECT_FALSE(game->Timer1.Enabled());
    EXPECT_FALSE(game->Timer2.Enabled());
    EXPECT_EQ(frmFootball::instance(), game);
    frmFootball::ShowGame();
    EXPECT_TRUE(game->isVisible());
    EXPECT_TRUE(game->mnuProLevel->isChecked());
    EXPECT_TRUE(game->mnuSoundOn->isChecked());
    EXPECT_EQ(game->Timer1.Interval(), 100);
    EXPECT_TRUE(game->Timer1.Enabled());
    EXPECT_TRUE(game->Timer2.Enabled());
    EXPECT_EQ(Text(game->lblDown), "1");
    EXPECT_EQ(Text(game->lblFieldPos), "20 <");
    EXPECT_TRUE(game->ReadyForSnap);
}

TEST_F(FootballTest, ClosingTheWindowMidPlayEndsThePlayAndReopeningStartsFromTheFormation)
{
    Key(Qt::Key_Right, 2);
    ASSERT_TRUE(game->InPlay);
    ASSERT_TRUE(game->Timer2.Fire());
    ASSERT_EQ(Text(game->lblTime), "01:59");
    game->close();
    EXPECT_FALSE(game->InPlay) << "closing the window ends the play";

    frmFootball::ShowGame();
    EXPECT_FALSE(game->InPlay);
    EXPECT_TRUE(game->ReadyForSnap);
    EXPECT_EQ(game->RBCol, 0);
    EXPECT_EQ(game->shpRB.Left, 600);
    EXPECT_EQ(game->FieldGrid[0][1].Kind, 1);
    EXPECT_EQ(game->FieldGrid[2][1].Kind, 0) << "the runner's old cell is empty";
    // The clock waits for the snap, and the defenders stand still.
    ASSERT_TRUE(game->Timer2.Fire());
    EXPECT_EQ(Text(game->lblTime), "02:00");
    const int before = game->shpDef[1].Left;
    DefenderStep(3, 1, 0);
    EXPECT_EQ(game->shpDef[1].Left, before);
    // The next arrow key snaps the ball as in any new game.
    Key(Qt::Key_Right);
    EXPECT_TRUE(game->InPlay);
    EXPECT_EQ(game->RBCol, 1);
}

TEST_F(FootballTest, TheHelpWindowHoldsTheInstructions)
{
    const QString text = frmFootballHelp::HelpText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Classic Football\r\n\r\nYou are the Running Back")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\nEnjoy.")));
    const QStringList pieces = text.split(QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(pieces.size(), 8);
    EXPECT_TRUE(pieces[2].contains(QStringLiteral("Red Arrow Keys")));
    EXPECT_TRUE(pieces[2].contains(QStringLiteral("Blue SC or ST key")));
    EXPECT_TRUE(pieces[2].contains(QStringLiteral("Space Bar or Enter Key")));
    EXPECT_TRUE(pieces[3].contains(QStringLiteral("Blue K key")));
    EXPECT_TRUE(pieces[5].endsWith(QLatin1Char(' ')));
    EXPECT_TRUE(pieces[6].endsWith(QStringLiteral("LOL")));

    game->mnuHelp->trigger();
    frmFootballHelp* help = frmFootballHelp::instance();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Classic Football Help"));
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->parentWidget(), nullptr);
    EXPECT_EQ(help->size(), QSize(312, 348));
    EXPECT_TRUE(help->Text1->toPlainText().startsWith(QStringLiteral("Classic Football\n\nYou are")));
    EXPECT_TRUE(help->Text1->toPlainText().endsWith(QStringLiteral("Enjoy.")));
    EXPECT_TRUE(game->Timer1.Enabled()) << "the game goes on";

    // Help again while it is open neither makes a second window nor fills
    // the text again.
    help->Text1->setPlainText(QStringLiteral("scrolled"));
    game->mnuHelp->trigger();
    EXPECT_EQ(frmFootballHelp::instance(), help);
    EXPECT_EQ(help->Text1->toPlainText(), QStringLiteral("scrolled"));

    // Closed, it is gone; the next Help makes it anew.
    help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmFootballHelp::instance(), nullptr);
    game->mnuHelp->trigger();
    ASSERT_NE(frmFootballHelp::instance(), nullptr);
    EXPECT_TRUE(frmFootballHelp::instance()->Text1->toPlainText().startsWith(QStringLiteral("Classic Football")));
}

TEST_F(FootballTest, TheHiddenSequenceInTheAboutBoxOpensTheGame)
{
    delete game;
    game = nullptr;
    pwtest::FreshProgramFolder();
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    {
        MDIMain frame;
        frame.show();
        frmSplash::KeySequence.clear();
        frmSplash::SetModalDriver([](frmSplash& w) { QTest::keyClicks(&w, QStringLiteral("kqz")); });
        frame.mnuAbout->trigger();
        frmSplash::SetModalDriver(nullptr);
        frmFootball* opened = frmFootball::instance();
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        EXPECT_TRUE(opened->isWindow());
        EXPECT_EQ(opened->parentWidget(), nullptr);
        EXPECT_TRUE(opened->ReadyForSnap);
        EXPECT_TRUE(opened->Timer1.Enabled());
    }
    frmSplash::KeySequence.clear();
    mdlGlobals::ShowFootball = false;
}

}  // namespace
