// The whole draft room as the program starts it: the frame, Draft Status and,
// once its start-up timer has been fired by hand, the other five windows,
// in a fresh program folder that holds the program's default data files.
#pragma once

#include <memory>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "../core/PlayerFixture.h"
#include "Fixtures.h"
#include "core/Globals.h"
#include "base/Numbers.h"
#include "base/Platform.h"
#include "core/Settings.h"
#include "draft/MDIMain.h"
#include "draft/frmDraftSummary.h"
#include "draft/frmMain.h"
#include "draft/frmPlayers.h"
#include "draft/frmSplash.h"
#include "setup/frmSetup.h"
#include "teams/frmKeeperList.h"
#include "teams/frmStats.h"
#include "teams/frmTeams.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

namespace pwtest {

class DraftRoom : public LeagueStateTest {
protected:
    void SetUp() override
    {
        LeagueStateTest::SetUp();
        QApplication::setQuitOnLastWindowClosed(false);
        FreshProgramFolder();
        pw::Seams::Reset();
        pw::Timer::SetManual(true);
        mdlGlobals::DraftOver = false;
        mdlGlobals::CurRound.clear();
        mdlGlobals::CurPick.clear();
        // Nothing valued yet, as when the program starts.
        mdlPlayers::OverallOrder.fill(0);
        mdlCalc::Valued = false;
    }
    void TearDown() override
    {
        frame.reset();
        frmSetup::SetModalDriver(nullptr);
        frmSplash::SetModalDriver(nullptr);
        frmSplash::KeySequence.clear();
        mdlGlobals::ShowFootball = false;
        pw::Timer::SetManual(false);
        pw::Seams::Reset();
        LeagueStateTest::TearDown();
    }

    // The program's default data (player table, auction curve, scoring
    // rules) in the program folder, as an installation has them.
    static bool CopyDefaultData()
    {
#ifdef PW_PROGRAM_DIR
        for (const char* name : {"Players.dat", "Auction.dat", "Scoring.dat"}) {
            const QString from = QStringLiteral(PW_PROGRAM_DIR) + QLatin1Char('/') + QLatin1String(name);
            if (!QFile::exists(from)) return false;
            QFile::remove(pw::ProgramFile(QLatin1String(name)));
            if (!QFile::copy(from, pw::ProgramFile(QLatin1String(name)))) return false;
        }
        return true;
#else
        return false;
#endif
    }

    static QString SettingsPath() { return pw::ProgramFile(mdlGlobals::kSetupFileName); }
    static QByteArray SettingsBytes()
    {
        QFile f(SettingsPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The frame and Draft Status's load; the start-up step has not run.
    void StartFrame()
    {
        frame.reset(MDIMain::Start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        status = frmMain::instance();
        ASSERT_NE(status, nullptr);
    }
    // The whole start-up, the start-up step included.
    void StartUp()
    {
        StartFrame();
        ASSERT_TRUE(status->Timer1.Fire());
        ASSERT_NE(frmKeeperList::instance(), nullptr);
    }
    // File > Setup closed with Cancel: the setup is applied, the players
    // valued and the Player Pool filled.
    void SetupCancelled()
    {
        frmSetup::SetModalDriver([](frmSetup& w) { w.cmdCancel->click(); });
        frame->mnuSetup->trigger();
        frmSetup::SetModalDriver(nullptr);
    }

    // Copies the default data, writes the default setup and starts up with
    // the Player Pool filled.
    void StartWithDefaultPool()
    {
        ASSERT_TRUE(CopyDefaultData());
        ASSERT_TRUE(mdlGlobals::WriteSetupFile(mdlGlobals::DefaultSetup()));
        StartUp();
        SetupCancelled();
        ASSERT_GT(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 20);
    }
    // A double-click on row 1 of a pool tab, as a user drafts.
    void DoubleClickFirstRow(int tab)
    {
        pool()->tabPlayers->TabActive(tab);
        QApplication::processEvents();
        pw::Grid* g = pool()->gridPlayers[size_t(tab)];
        QWidget* port = g->ViewForCell(frmPlayers::kColPlayer, 1)->viewport();
        const QPoint at = g->CellRect(frmPlayers::kColPlayer, 1).center();
        QTest::mouseClick(port, Qt::LeftButton, {}, at);
        QTest::mouseDClick(port, Qt::LeftButton, {}, at);
        pool()->tmrDblClick->Fire();
    }
    // A file of that name in the program folder.
    static QString PathIn(const QString& name) { return QDir(pw::ProgramFolder()).filePath(name); }

    frmPlayers* pool() const { return frmPlayers::instance(); }
    frmTeams* teams() const { return frmTeams::instance(); }
    frmStats* stats() const { return frmStats::instance(); }
    frmDraftSummary* summary() const { return frmDraftSummary::instance(); }
    frmKeeperList* keepers() const { return frmKeeperList::instance(); }

    std::unique_ptr<MDIMain> frame;
    frmMain::Form* status = nullptr;
};

}  // namespace pwtest
