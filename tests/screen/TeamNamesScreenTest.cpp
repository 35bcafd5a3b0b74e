// Long team names on a real screen: where a name is wider than its place on
// Draft Status (the team on the clock, the Move To box) or in the Keeper
// List's team box, it ends in an ellipsis inside its box instead of being
// cut off at the edge.
#include "DraftRoomOnScreen.h"

#include <QComboBox>
#include <QLabel>
#include <QStyleOptionComboBox>

#include "Screen.h"

using namespace pwtest;

namespace {

class TeamNamesOnScreen : public DraftRoomOnScreen {};

TEST_F(TeamNamesOnScreen, ALongTeamNameEndsInAnEllipsisOnDraftStatusAndInTheTeamBoxes)
{
    const QString name = QStringLiteral("The Magnificent Gridiron Warriors of Kalamazoo County");
    SetupData s = mdlGlobals::DefaultSetup();
    s.TeamNames[0] = name;
    ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
    StartUp();
    if (frmSplash* splash = frmSplash::instance()) splash->close();
    frame->mnuWindow[0]->trigger();
    SettleScreen(150);
    ASSERT_EQ(status->lblTeam->text(), name) << "the team on the clock keeps its whole name";
    ASSERT_EQ(status->cboMoveTo->currentText(), name);

    const QImage label = GrabWidget(status->lblTeam);
    KeepScreenshot(GrabWidget(status), "draft-status-long-team-name");
    EXPECT_TRUE(EndsInAnEllipsis(label, label.rect())) << "team on the clock";
    EXPECT_EQ(ToolTipOf(status->lblTeam), name) << "the whole name as tool tip";

    // The Move To box, and the Keeper List's team box.
    frame->mnuView[5]->trigger();
    SettleScreen(150);
    for (QComboBox* box : {status->cboMoveTo, keepers()->cboMoveTo}) {
        const std::string where = box->window()->windowTitle().toStdString() + " " + box->objectName().toStdString();
        box->setCurrentIndex(0);
        SettleScreen();
        QStyleOptionComboBox opt;
        opt.initFrom(box);
        opt.editable = false;
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
        const QImage shot = GrabWidget(box);
        KeepScreenshot(shot, QStringLiteral("long-team-name-") + box->parentWidget()->parentWidget()->objectName());
        EXPECT_TRUE(EndsInAnEllipsis(shot, field.adjusted(1, 2, -1, -2))) << where;
        EXPECT_EQ(ToolTipOf(box), name) << where;
    }

    // A name that fits is shown whole, without dots or tool tip.
    SetupData shortName = s;
    shortName.TeamNames[0] = QStringLiteral("Hawks");
    mdlGlobals::Setup.TeamNames[0] = shortName.TeamNames[0];
    status->SetTeamNames(mdlGlobals::Setup.NumTeams);
    status->CurTeamName = shortName.TeamNames[0];
    status->UpdateDraftStatus();
    SettleScreen(150);
    const QImage fits = GrabWidget(status->lblTeam);
    const QRect ink = Ink(fits, fits.rect());
    EXPECT_NEAR(ink.width(), status->lblTeam->fontMetrics().boundingRect(QStringLiteral("Hawks")).width(), 3);
    EXPECT_TRUE(ToolTipOf(status->lblTeam).isEmpty());
}

}  // namespace
