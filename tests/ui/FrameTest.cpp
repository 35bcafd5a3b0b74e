// The frame: its caption and menu bar, the exit question that decides
// whether the settings file is written, the Help menu with the About box and
// its hidden key sequence, and the splash that start-up shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTest>

#include "core/Globals.h"
#include "base/Platform.h"
#include "core/Settings.h"
#include "draft/ChildWindow.h"
#include "draft/MDIMain.h"
#include "DraftRoomFixture.h"
#include "Fixtures.h"
#include "draft/frmSplash.h"
#include "widgets/Seams.h"

namespace {

// A child window of the frame with a fixed default view.
class Child : public pw::ChildWindow {
public:
    // The member pointer ties this window to the DraftStatus field of the setup, which is where
    // the placement test looks for the stored position.
    Child() : pw::ChildWindow(QStringLiteral("Draft Status"), &SetupData::DraftStatus) {}
    // The four figures come back unchanged as Left, Top, Width and Height in the placement test,
    // so the two places must be edited together. Each is a multiple of 15 twips, a whole number of
    // pixels at 96 dpi: 1500 is 100 and 750 is 50.
    void DefaultView() override { MoveTwips(1500, 750, 4500, 3000); }
};

// The frame is a member, so each test gets a new one, built before SetUp runs and destroyed after
// TearDown. The static state around it outlives a test and has to be put back by hand.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests close the only top-level window. With the default setting, Qt would take that
        // as the end of the application while later tests still need it.
        QApplication::setQuitOnLastWindowClosed(false);
        pwtest::FreshProgramFolder();
        pw::Seams::Reset();
        mdlGlobals::Setup = mdlGlobals::DefaultSetup();
        frame.show();
        // A fatal failure here makes the test framework skip the test body, so no test sends keys
        // or clicks to a frame that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    void TearDown() override
    {
        // Drivers and the OnShowFootball hook are lambdas that often capture a test's locals by
        // reference. Left in place, they would point at dead variables when the next test opens
        // the box.
        frmSplash::SetModalDriver(nullptr);
        // The typed letters are static too. A leftover "KQ" would let a lone Z complete the
        // sequence in an unrelated test.
        frmSplash::KeySequence.clear();
        MDIMain::OnShowFootball = nullptr;
        mdlGlobals::ShowFootball = false;
        pw::Seams::Reset();
    }

    static QString SettingsPath() { return pw::ProgramFile(mdlGlobals::kSetupFileName); }
    // A missing file and an empty one both give an empty array, so tests that care about the
    // difference ask QFile::exists as well.
    static QByteArray SettingsBytes()
    {
        QFile f(SettingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    MDIMain frame;
};

TEST_F(FrameTest, ComesUpMaximisedWithTheMenuBar)
{
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Pickwright"));
    EXPECT_TRUE(frame.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(MDIMain::instance(), &frame);
    QStringList titles;
    for (QAction* a : frame.menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&View", "&Window", "&Help"}))
        << "the Players menu never shows in the bar";
    EXPECT_TRUE(frame.mnuFileExit->isEnabled());
    EXPECT_EQ(frame.mnuFileExit->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(frame.mnuMoveTo->actions().size(), 34);
}

TEST_F(FrameTest, NoToTheExitQuestionKeepsRunningAndWritesNothing)
{
    // File > Exit, then the close box, both answered No; no file yet.
    pw::Msg::SetNextAnswers({false, false});
    // The menu command and the close box each use up one queued answer and put the same question,
    // which is why its text is expected twice below.
    frame.mnuFileExit->trigger();
    frame.close();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"Are you sure you want to exit?",
                                             "Are you sure you want to exit?"}));
    EXPECT_FALSE(QFile::exists(SettingsPath()));

    // With a settings file there: it stays byte for byte.
    ASSERT_TRUE(pw::WriteWholeFile(SettingsPath(), "[Setup]\r\nNumTeams=8\r\n; kept as it is\r\n"));
    const QByteArray before = SettingsBytes();
    // Memory now says 14 while the file says 8, so a save would change the bytes. Without the
    // difference, an unwanted write could go unnoticed.
    mdlGlobals::Setup.NumTeams = 14;
    pw::Msg::SetNextAnswers({false});
    frame.close();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(SettingsBytes(), before);
}

TEST_F(FrameTest, YesClosesTheFrameAndWritesTheSettings)
{
    mdlGlobals::Setup.NumTeams = 14;
    mdlGlobals::Setup.TeamNames[0] = QStringLiteral("Sharks");
    pw::Msg::SetNextAnswers({true});
    frame.mnuFileExit->trigger();
    EXPECT_FALSE(frame.isVisible());
    // Zero left over shows that the queued Yes was really used, not that the frame closed without
    // asking.
    EXPECT_EQ(pw::Msg::Unanswered(), 0);
    ASSERT_TRUE(QFile::exists(SettingsPath()));

    // The file is read into a separate object that starts from the defaults. Checking the global
    // Setup would prove nothing, since the test itself put 14 and "Sharks" there.
    mdlGlobals::SetupData back = mdlGlobals::DefaultSetup();
    ASSERT_TRUE(mdlGlobals::ReadSetupFile(back));
    EXPECT_EQ(back.NumTeams, 14);
    EXPECT_EQ(back.TeamNames[0], QStringLiteral("Sharks"));
}

TEST_F(FrameTest, ChildPlacementsAreStoredOnlyOnAConfirmedExit)
{
    Child child;
    child.AttachTo(frame.mdiArea());
    child.DefaultView();
    child.ShowChild();
    // Blanked after the window is placed and shown, so whatever the field holds later was put
    // there by the exit. After the No it must still be blank.
    mdlGlobals::Setup.DraftStatus = mdlGlobals::FormInfo{};

    pw::Msg::SetNextAnswers({false});
    frame.close();
    EXPECT_EQ(mdlGlobals::Setup.DraftStatus, mdlGlobals::FormInfo{});

    pw::Msg::SetNextAnswers({true});
    frame.close();
    const mdlGlobals::FormInfo stored = mdlGlobals::Setup.DraftStatus;
    EXPECT_EQ(stored.Left, 1500);
    EXPECT_EQ(stored.Top, 750);
    EXPECT_EQ(stored.Width, 4500);
    EXPECT_EQ(stored.Height, 3000);
    EXPECT_TRUE(stored.Visible);

    mdlGlobals::SetupData back = mdlGlobals::DefaultSetup();
    ASSERT_TRUE(mdlGlobals::ReadSetupFile(back));
    EXPECT_EQ(back.DraftStatus, stored) << "the placements are in the file written";
    // The flag is static, so if it stayed set after the close it would carry over into the tests
    // that follow.
    EXPECT_FALSE(pw::ChildWindow::ProgramClosing());
}

TEST_F(FrameTest, MenuCommandsOfLaterStepsAreShownButDisabled)
{
    for (QAction* a : {frame.mnuFileOpen[0], frame.mnuFileOpen[1], frame.mnuFileOpen[2], frame.mnuSaveDraft, frame.mnuSaveTeams, frame.mnuPWLiteFile,
                       frame.mnuPWLiteFilePalm, frame.mnuPrintCheatSheet, frame.mnuPrintTeams, frame.mnuClearTeams, frame.mnuSetup,
                       frame.mnuStartDraft, frame.mnuResetTimer,
                       frame.mnuFileExit, frame.mnuUsersManual, frame.mnuAbout})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    QStringList file;
    // Separators have no caption of their own; the dash stands in for them so that the comparison
    // also pins where the groups divide.
    for (QAction* a : frame.mnuFile->actions()) file << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(file, QStringList({"&Open", "&Save", "&Print", "-", "Clear Teams", "-", "Setup", "-",
                                 "Start Draft", "Reset Timer", "-", "E&xit"}));
    QStringList view;
    for (QAction* a : frame.mnuViewMenu->actions()) view << a->text();
    EXPECT_EQ(view, QStringList({"Draft Status", "Player Pool", "Team Data", "Team Stats", "Draft Summary",
                                 "Keeper List"}));
}

TEST_F(FrameTest, UsersManualIsNotAvailable)
{
    frame.mnuUsersManual->trigger();
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"User's Manual not available at this time"}));
}

// --- the About box and the splash ----------------------------------------------------------

TEST_F(FrameTest, TheHiddenSequenceInTheAboutBoxOpensTheMiniGame)
{
    int games = 0;
    MDIMain::OnShowFootball = [&] { ++games; };
    bool openAfterTwo = false;
    QString version;
    // The driver runs while the box is up, inside the trigger call below. What the test needs from
    // the box is copied into locals here, because afterwards it can no longer be examined.
    frmSplash::SetModalDriver([&](frmSplash& w) {
        EXPECT_TRUE(w.isModal());
        EXPECT_FALSE(w.Timer1.Enabled()) << "the About box has no timer";
        version = w.lblVersion->text();
        QTest::keyClicks(&w, QStringLiteral("kq"));
        openAfterTwo = w.isVisible();
        QTest::keyClick(&w, Qt::Key_Z);
        EXPECT_FALSE(w.isVisible()) << "the third letter still closes the box";
    });
    frame.mnuAbout->trigger();
    EXPECT_TRUE(openAfterTwo);
    EXPECT_EQ(version, QStringLiteral("Version  0.1 Beta 0a"));
    EXPECT_TRUE(mdlGlobals::ShowFootball);
    EXPECT_EQ(games, 1);

    // Opened again and closed by a click: the flag is cleared, no game.
    frmSplash::SetModalDriver([](frmSplash& w) { QTest::mouseClick(w.lblVersion, Qt::LeftButton); });
    // The flag is still true from the first opening, so the false expected next shows a real
    // clearing, and the count staying at 1 shows that the hook was not called again.
    frame.mnuAbout->trigger();
    EXPECT_FALSE(mdlGlobals::ShowFootball);
    EXPECT_EQ(games, 1);
}

TEST_F(FrameTest, AboutBoxKeysAndClicks)
{
    struct Step {
        QList<int> keys;    // Qt keys typed in order
        bool open;          // the box is still open afterwards
        const char* sequence;
    };
    // Each row gives the keys, whether the box survives them, and the letters remembered
    // afterwards. In the fourth row K and Q build "KQ", then K cuts it back to "K". In the fifth,
    // Escape closes the box but leaves the "K" standing.
    const Step steps[] = {
        {{Qt::Key_Q}, false, ""},                          // second letter first: closes
        {{Qt::Key_K, Qt::Key_K}, true, "K"},               // first letter twice: stays
        {{Qt::Key_K, Qt::Key_Left, Qt::Key_F2, Qt::Key_Q}, true, "KQ"},  // no character: nothing
        {{Qt::Key_K, Qt::Key_Q, Qt::Key_K}, true, "K"},    // the first letter restarts it
        {{Qt::Key_K, Qt::Key_Escape}, false, "K"},         // any other character closes
        {{Qt::Key_K, Qt::Key_Return}, false, "K"},
    };
    for (const Step& step : steps) {
        // The sequence outlives the box, so without this a row would start from the letters of the
        // row before; the third one ends with "KQ".
        frmSplash::KeySequence.clear();
        bool open = false;
        frmSplash::SetModalDriver([&](frmSplash& w) {
            for (int k : step.keys) QTest::keyClick(&w, Qt::Key(k));
            // Read before the driver returns, since that return ends the trigger call even when
            // the keys left the box open.
            open = w.isVisible();
        });
        frame.mnuAbout->trigger();
        EXPECT_EQ(open, step.open) << step.sequence;
        EXPECT_EQ(frmSplash::KeySequence, QString::fromLatin1(step.sequence));
        EXPECT_FALSE(mdlGlobals::ShowFootball);
    }

    // The contact line takes no click; the pictures and labels close the box.
    bool afterContact = false, afterPicture = true;
    // Both flags start at the opposite of what is expected, so the test also fails if the driver
    // never runs.
    frmSplash::SetModalDriver([&](frmSplash& w) {
        QTest::mouseClick(w.lblEmail, Qt::LeftButton);
        afterContact = w.isVisible();
        QTest::mouseClick(w.Image1, Qt::LeftButton);
        afterPicture = w.isVisible();
    });
    frame.mnuAbout->trigger();
    EXPECT_TRUE(afterContact);
    EXPECT_FALSE(afterPicture);
}

TEST_F(FrameTest, SplashClosesAfterThreeSecondsAndTheSequenceCarriesOver)
{
    // Must come before the splash is created, because its timer is already running when ShowSplash
    // returns. In manual mode the test fires it by hand instead of waiting three seconds.
    pw::Timer::SetManual(true);
    frmSplash* splash = frmSplash::ShowSplash(&frame);
    EXPECT_TRUE(splash->Timer1.Enabled());
    EXPECT_EQ(splash->Timer1.Interval(), 3000);
    QTest::keyClicks(splash, QStringLiteral("KQ"));
    ASSERT_EQ(frmSplash::instance(), splash);
    EXPECT_TRUE(splash->isVisible()) << "two letters keep it open";
    EXPECT_TRUE(splash->Timer1.Fire());
    EXPECT_FALSE(splash->isVisible()) << "the timer closes it all the same";
    // The closed splash is deleted through a deferred event, which no event loop is running to
    // deliver here. After this line the old pointer is dead, and it is not used again until it is
    // assigned a new splash.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmSplash::instance(), nullptr);
    pw::Timer::SetManual(false);

    // The third letter alone in the About box completes the sequence.
    frmSplash::SetModalDriver([](frmSplash& w) { QTest::keyClick(&w, Qt::Key_Z); });
    // The splash left "KQ" behind, so the single Z makes the sequence whole although it was typed
    // into another window.
    frame.mnuAbout->trigger();
    EXPECT_TRUE(mdlGlobals::ShowFootball);

    // A splash closed by a click.
    splash = frmSplash::ShowSplash(&frame);
    QTest::mouseClick(splash, Qt::LeftButton);
    EXPECT_FALSE(splash->isVisible());
}

// --- File > Setup in the running program ------------------------------------------------

class FrameSetup : public pwtest::DraftRoom {};

TEST_F(FrameSetup, SetupClosedWithCancelStillAppliesTheSetup)
{
    ASSERT_TRUE(CopyDefaultData());
    StartUp();
    ASSERT_FALSE(QFile::exists(SettingsPath()));
    // Empty beforehand, so the rows counted after the dialog can be credited to the Setup command
    // and not to start-up.
    ASSERT_EQ(pool()->Pool(9).GridRowCount(), 0);
    // Changed in memory after start-up, with nothing typed in the dialog. The tab and menu
    // captions can only show the new name if the command refreshes them, even after Cancel.
    mdlGlobals::Setup.TeamNames[0] = QStringLiteral("Renamed");
    bool opened = false;
    // The equality checked inside holds with the new name already set, so the copy must be made
    // when the command runs, before the dialog is handed over.
    frmSetup::SetModalDriver([&](frmSetup& w) {
        opened = true;
        EXPECT_EQ(mdlGlobals::PrevSetup, mdlGlobals::Setup) << "the copy is taken first";
        w.cmdCancel->click();
    });
    frame->mnuSetup->trigger();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(QFile::exists(SettingsPath())) << "the settings file is written";
    EXPECT_GT(pool()->Pool(9).GridRowCount(), 0) << "the players are valued and listed";
    EXPECT_EQ(teams()->TabTeams->TabCaptionOf(0), QStringLiteral("Renamed"));
    EXPECT_EQ(frame->mnuMove[0]->text(), QStringLiteral("Renamed"));
    EXPECT_FALSE(status->lblName->text().isEmpty()) << "a player is recommended";
}

}  // namespace
