// The exit question when the draft holds picks, keepers or rosters that were
// changed since the league was last saved or opened: it says so and offers
// to save first (Save opens the league save dialog; cancelling that dialog
// keeps the program running), whether the frame is closed by File > Exit or
// by its close box. With nothing unsaved it asks as before.
#include "DraftRoomFixture.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "core/LeagueFile.h"

namespace {

using pwtest::DraftRoom;
using pw::Msg::SaveChoice;

const QString kPlainQuestion = QStringLiteral("Are you sure you want to exit?");
const QString kUnsavedQuestion = QStringLiteral(
    "Are you sure you want to exit?\n\n"
    "The picks, keepers or rosters of this draft have changed since the league was last saved or opened, "
    "and exiting now loses those changes.\n\n"
    "Do you want to save the league first?");

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class UnsavedDraft : public DraftRoom {
protected:
    void StartWithPool()
    {
        ASSERT_NO_FATAL_FAILURE(StartWithDefaultPool());
        settings0 = SettingsBytes();
    }

    // The pool's selected player kept by the Keeper List for its first team at 05.03.
    void KeepSelectedPlayer()
    {
        keepers()->txtRound->setText(QStringLiteral("5"));
        keepers()->txtPick->setText(QStringLiteral("3"));
        QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
    }
    void Save(const QString& path)
    {
        pw::FileDialogs::SetNextFileName(path);
        frame->mnuSaveDraft->trigger();
    }
    void Open(const QString& path)
    {
        pw::Msg::SetNextAnswers({true});
        pw::FileDialogs::SetNextFileName(path);
        frame->mnuFileOpen[0]->trigger();
        frame->tmrReadExcel.Fire();
    }
    // File > Exit with the exit question pre-answered; true when the frame closed.
    bool ExitAnswering(SaveChoice choice)
    {
        pw::Msg::ClearShown();
        pw::Msg::SetNextSaveChoices({choice});
        frame->mnuFileExit->trigger();
        return !frame->isVisible();
    }
    // The exit question as it stands now: asked, answered so as to keep running.
    QString ExitQuestion()
    {
        pw::Msg::ClearShown();
        pw::Msg::SetNextAnswers({false});
        pw::Msg::SetNextSaveChoices({SaveChoice::Cancel});
        frame->mnuFileExit->trigger();
        EXPECT_TRUE(frame->isVisible());
        pw::Msg::SetNextAnswers({});
        pw::Msg::SetNextSaveChoices({});
        return pw::Msg::Shown().value(0);
    }

    QByteArray settings0;
};

TEST_F(UnsavedDraft, AnUnsavedPickOffersToSaveAndCancelKeepsTheProgramRunning)
{
    StartWithPool();
    EXPECT_EQ(ExitQuestion(), kPlainQuestion) << "nothing drafted yet";
    DoubleClickFirstRow(frmPlayers::kOverall);
    ASSERT_EQ(summary()->Summary().GridRowCount(), 1);
    const QString drafted = summary()->Summary().GridGetText(frmDraftSummary::kColPlayer, 1);

    // Cancel: running, nothing written.
    EXPECT_FALSE(ExitAnswering(SaveChoice::Cancel));
    EXPECT_EQ(pw::Msg::Shown(), QStringList({kUnsavedQuestion}));
    EXPECT_EQ(SettingsBytes(), settings0);
    // Save, then Cancel in the save dialog: still running, nothing written.
    pw::FileDialogs::ClearRequests();
    pw::FileDialogs::SetNextFileName(QString());
    EXPECT_FALSE(ExitAnswering(SaveChoice::Save));
    ASSERT_EQ(pw::FileDialogs::Requests().size(), 1);
    EXPECT_TRUE(pw::FileDialogs::Requests()[0].save);
    EXPECT_EQ(pw::FileDialogs::Requests()[0].filter, QStringLiteral("Pickwright Files (*.pwf)|*.pwf"));
    EXPECT_EQ(SettingsBytes(), settings0);
    // The close box asks the same.
    pw::Msg::ClearShown();
    pw::Msg::SetNextSaveChoices({SaveChoice::Cancel});
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(pw::Msg::Shown(), QStringList({kUnsavedQuestion}));

    // Save with a name: the league is written, then the program ends and
    // writes its settings as on any exit.
    const QString path = PathIn("night.pwf");
    pw::FileDialogs::SetNextFileName(path);
    EXPECT_TRUE(ExitAnswering(SaveChoice::Save));
    EXPECT_EQ(pw::Msg::Unanswered(), 0);
    EXPECT_NE(SettingsBytes(), settings0) << "the placements are written at exit";
    const QByteArray league = FileBytes(path);
    EXPECT_TRUE(league.contains(("D1=01.01, ") )) << "the pick is in the league file";
    EXPECT_TRUE(league.contains(pw::ToCodePage(drafted)));
}

TEST_F(UnsavedDraft, DiscardExitsWithoutSaving)
{
    StartWithPool();
    KeepSelectedPlayer();
    ASSERT_EQ(keepers()->Keepers().GridRowCount(), 1);
    pw::FileDialogs::ClearRequests();
    EXPECT_TRUE(ExitAnswering(SaveChoice::Discard));
    EXPECT_EQ(pw::Msg::Shown(), QStringList({kUnsavedQuestion})) << "a keeper alone is unsaved work too";
    EXPECT_TRUE(pw::FileDialogs::Requests().isEmpty());
    EXPECT_NE(SettingsBytes(), settings0);
}

TEST_F(UnsavedDraft, TheQuestionFollowsWhatWasLastSavedOrOpened)
{
    StartWithPool();
    DoubleClickFirstRow(frmPlayers::kOverall);
    const QString path = PathIn("saved.pwf");
    Save(path);
    EXPECT_EQ(ExitQuestion(), kPlainQuestion) << "saved";

    DoubleClickFirstRow(frmPlayers::kOverall);
    EXPECT_EQ(ExitQuestion(), kUnsavedQuestion) << "a pick after the save";
    QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
    ASSERT_EQ(summary()->Summary().GridRowCount(), 1);
    EXPECT_EQ(ExitQuestion(), kPlainQuestion) << "undone: the draft is as saved";

    // Re-sorted rosters are the same rosters.
    teams()->SortTeamView(0);
    EXPECT_EQ(ExitQuestion(), kPlainQuestion);

    // A pick returned to the pool, then the league opened again.
    QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
    ASSERT_EQ(summary()->Summary().GridRowCount(), 0);
    EXPECT_EQ(ExitQuestion(), kPlainQuestion) << "an empty draft has nothing to lose";
    KeepSelectedPlayer();
    EXPECT_EQ(ExitQuestion(), kUnsavedQuestion);
    Open(path);
    ASSERT_EQ(summary()->Summary().GridRowCount(), 1);
    EXPECT_EQ(ExitQuestion(), kPlainQuestion) << "opened";
    KeepSelectedPlayer();
    EXPECT_EQ(ExitQuestion(), kUnsavedQuestion) << "a keeper after the open";

    // A save that fails keeps the program running.
    pw::FileDialogs::SetNextFileName(PathIn("no/such/folder/x.pwf"));
    EXPECT_FALSE(ExitAnswering(SaveChoice::Save));
    ASSERT_EQ(pw::Msg::Shown().size(), 2);
    EXPECT_TRUE(pw::Msg::Shown()[1].startsWith("Error Putting Draft Data - ")) << pw::Msg::Shown()[1].toStdString();
    EXPECT_TRUE(frame->isVisible());
}

}  // namespace
