// Team Stats on a real screen: when Setup moves the tight ends in with the
// receivers mid-draft, the "TE" column goes from the screen (no cell in the
// tight ends' colour is painted) and the tight end drafted is counted in the
// receivers' column; moved out again, the column comes back.
#include "DraftRoomOnScreen.h"

#include <QPushButton>

#include "Screen.h"
#include "core/GridHelpers.h"

using namespace pwtest;

namespace {

class TeamStatsOnScreen : public DraftRoomOnScreen {
protected:
    // The pixels of Team Stats' grid in a position's colour.
    int PixelsOf(const char* pos, const char* shotName)
    {
        frame->mnuView[3]->trigger();
        stats()->Stats().FlushChanges();
        SettleScreen(120);
        const QImage shot = GrabWidget(stats()->gridStats->viewport());
        KeepScreenshot(shot, QString::fromLatin1(shotName));
        const QColor colour = pw::ColorFromVb(mdlGrid::PosColor(QString::fromLatin1(pos)));
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) n += SameColour(shot.pixelColor(x, y), colour, 2);
        return n;
    }
    void TightEndStarters(const char* n)
    {
        frmSetup::SetModalDriver([n](frmSetup& w) {
            w.gridGeneral->model().UserSetText(3, 8, QString::fromLatin1(n));
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        });
        frame->mnuSetup->trigger();
        frmSetup::SetModalDriver(nullptr);
    }
};

TEST_F(TeamStatsOnScreen, TheTightEndColumnFollowsTheGroupingMidDraft)
{
    ASSERT_TRUE(CopyDefaultData());
    SetupData s = mdlGlobals::DefaultSetup();
    s.NumTeams = 4;
    s.NumRounds = 4;
    s.ShowIDP = false;
    mdlGlobals::SnakeOrder(s, 4);
    ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
    StartUp();
    if (frmSplash* splash = frmSplash::instance()) splash->close();
    SetupCancelled();
    // Team 1 drafts the best tight end.
    pool()->tabPlayers->TabActive(3);
    pool()->Pool(3).GridSetActiveCell(frmPlayers::kColPlayer, 1);
    pool()->SetNextPlayer();
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    ASSERT_EQ(stats()->Stats().GridGetNumber(frmStats::kColFirstCount + 3, 1), 1);
    EXPECT_GT(PixelsOf("TE", "team-stats-te-apart"), 50);

    TightEndStarters("0");
    ASSERT_TRUE(mdlGlobals::Setup.CombineTEWR);
    EXPECT_EQ(PixelsOf("TE", "team-stats-te-with-receivers"), 0) << "the TE column is gone";
    EXPECT_GT(PixelsOf("WR", "team-stats-te-with-receivers"), 50);
    EXPECT_EQ(stats()->Stats().DisplayText(frmStats::kColFirstCount + 2, 1), QStringLiteral("1"));

    TightEndStarters("1");
    EXPECT_GT(PixelsOf("TE", "team-stats-te-apart-again"), 50);
    EXPECT_EQ(stats()->Stats().DisplayText(frmStats::kColFirstCount + 3, 1), QStringLiteral("1"));
}

}  // namespace
