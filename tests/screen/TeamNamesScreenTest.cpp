// Long team names on a real screen: where a name is wider than its place on
// Draft Status (the team on the clock, the Move To box) or in the Keeper
// List's team box, it ends in an ellipsis inside its box instead of being
// cut off at the edge.
#include "DraftRoomOnScreen.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QToolTip>

#include "Screen.h"

using namespace pwtest;

namespace {

// The part of `area` whose pixels stand out from its background.
QRect Ink(const QImage& image, const QRect& area)
{
    const QColor back = DominantColour(image, area);
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!SameColour(image.pixelColor(x, y), back, 60)) ink |= QRect(x, y, 1, 1);
    return ink;
}

// True when the text in `area` ends in an ellipsis: its last glyph (the
// rightmost run of columns with ink) is a dot low down on the line, and the
// text ends clear of the area's right edge.
::testing::AssertionResult EndsInAnEllipsis(const QImage& image, const QRect& area)
{
    const QRect ink = Ink(image, area);
    if (ink.isEmpty()) return ::testing::AssertionFailure() << "no text";
    if (ink.right() > area.right() - 2)
        return ::testing::AssertionFailure() << "the text runs to the edge (" << ink.right() << " of "
                                             << area.right() << ")";
    int left = ink.right();
    while (left > ink.left() && !Ink(image, QRect(left - 1, area.top(), 1, area.height())).isEmpty()) --left;
    const QRect last = Ink(image, QRect(QPoint(left, area.top()), QPoint(ink.right(), area.bottom())));
    if (last.height() * 3 > ink.height() || last.top() < ink.top() + ink.height() / 3)
        return ::testing::AssertionFailure() << "the last glyph is a letter, not a dot (ink " << last.top() << "-"
                                             << last.bottom() << ", text " << ink.top() << "-" << ink.bottom() << ")";
    return ::testing::AssertionSuccess();
}

// The tool tip a widget shows where the mouse rests on it.
QString ToolTipOf(QWidget* w)
{
    QHelpEvent help(QEvent::ToolTip, w->rect().center(), w->mapToGlobal(w->rect().center()));
    QApplication::sendEvent(w, &help);
    SettleScreen();
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    for (int i = 0; i < 20 && QToolTip::isVisible(); ++i) SettleScreen(50);
    return text;
}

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
