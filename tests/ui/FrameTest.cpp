// The frame: its caption and menu bar, and the exit question that decides
// whether the settings file is written.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTest>

#include "core/Globals.h"
#include "core/Platform.h"
#include "core/Settings.h"
#include "draft/ChildWindow.h"
#include "draft/MDIMain.h"
#include "Fixtures.h"
#include "widgets/Seams.h"

namespace {

// A child window of the frame with a fixed default view.
class Child : public pw::ChildWindow {
public:
    Child() : pw::ChildWindow(QStringLiteral("Draft Status"), &SetupData::DraftStatus) {}
    void DefaultView() override { MoveTwips(1500, 750, 4500, 3000); }
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setQuitOnLastWindowClosed(false);
        pwtest::FreshProgramFolder();
        pw::Seams::Reset();
        mdlGlobals::Setup = mdlGlobals::DefaultSetup();
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    void TearDown() override { pw::Seams::Reset(); }

    static QString SettingsPath() { return pw::ProgramFile(mdlGlobals::kSetupFileName); }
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
    frame.mnuFileExit->trigger();
    frame.close();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"Are you sure you want to exit?",
                                             "Are you sure you want to exit?"}));
    EXPECT_FALSE(QFile::exists(SettingsPath()));

    // With a settings file there: it stays byte for byte.
    ASSERT_TRUE(pw::WriteWholeFile(SettingsPath(), "[Setup]\r\nNumTeams=8\r\n; kept as it is\r\n"));
    const QByteArray before = SettingsBytes();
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
    EXPECT_EQ(pw::Msg::Unanswered(), 0);
    ASSERT_TRUE(QFile::exists(SettingsPath()));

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
    EXPECT_FALSE(pw::ChildWindow::ProgramClosing());
}

}  // namespace
