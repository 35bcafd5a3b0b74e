// The platform seams as tests use them: pre-answered boxes and dialogs,
// recorded texts and sounds, timers stepped by hand.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "widgets/Seams.h"

namespace {

// Each test queues answers or switches a mode on static functions in pw, makes the calls that
// application code would make, then reads back what was recorded. That state is shared by the
// whole process rather than held in an object, so the fixture resets it on both sides of every
// test. Boxes, save choices and file names each have a queue of their own, and a call that finds
// its queue empty gets the negative answer and is counted as unanswered. Timers have a separate
// manual mode, in which Fire and FireAll stand in for the event loop.
class SeamsTest : public ::testing::Test {
protected:
    void SetUp() override { pw::Seams::Reset(); }
    void TearDown() override
    {
        pw::Seams::Reset();
        // Manual mode is static too; the last test expects self-running timers without asking for
        // them, so a mode left on here would make its wait run out.
        pw::Timer::SetManual(false);
    }
};

TEST_F(SeamsTest, TestModeIsOnWithoutAScreen)
{
    EXPECT_TRUE(pw::Seams::TestMode());
}

TEST_F(SeamsTest, BoxesRecordTheirTextsAndYesNoTakesTheAnswersInOrder)
{
    // The answers are used from the front: true goes to "first?" and false to "second?".
    pw::Msg::SetNextAnswers({true, false});
    pw::Msg::Show(QStringLiteral("End of Search"));
    EXPECT_TRUE(pw::Msg::YesNo(QStringLiteral("first?")));
    pw::Msg::Show(QStringLiteral("between"));  // an OK box takes no answer
    EXPECT_FALSE(pw::Msg::YesNo(QStringLiteral("second?")));
    EXPECT_EQ(pw::Msg::PendingAnswers(), 0);
    EXPECT_EQ(pw::Msg::Unanswered(), 0);
    EXPECT_EQ(pw::Msg::Shown(),
              QStringList({"End of Search", "first?", "between", "second?"}));

    // No answer left: recorded, counted, and No.
    EXPECT_FALSE(pw::Msg::YesNo(QStringLiteral("third?")));
    EXPECT_EQ(pw::Msg::Unanswered(), 1);
    EXPECT_EQ(pw::Msg::Shown().last(), QStringLiteral("third?"));

    // Clearing the texts also takes the unanswered count from 1 back to 0.
    pw::Msg::ClearShown();
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
    EXPECT_EQ(pw::Msg::Unanswered(), 0);
}

TEST_F(SeamsTest, SaveDiscardCancelTakesItsOwnAnswersAndCancelsUnanswered)
{
    using pw::Msg::SaveChoice;
    // Both queues are filled before any box opens, so a box drawing on the wrong one would return
    // a wrong answer or leave a count behind.
    pw::Msg::SetNextAnswers({true});
    pw::Msg::SetNextSaveChoices({SaveChoice::Discard, SaveChoice::Save});
    EXPECT_EQ(pw::Msg::SaveDiscardCancel(QStringLiteral("save first?")), SaveChoice::Discard);
    EXPECT_TRUE(pw::Msg::YesNo(QStringLiteral("sure?"))) << "a Yes/No box keeps its own answers";
    EXPECT_EQ(pw::Msg::SaveDiscardCancel(QStringLiteral("again?")), SaveChoice::Save);
    EXPECT_EQ(pw::Msg::PendingSaveChoices(), 0);
    EXPECT_EQ(pw::Msg::Unanswered(), 0);

    // No answer left: recorded, counted, and Cancel, which loses nothing.
    EXPECT_EQ(pw::Msg::SaveDiscardCancel(QStringLiteral("third?")), SaveChoice::Cancel);
    EXPECT_EQ(pw::Msg::Unanswered(), 1);
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"save first?", "sure?", "again?", "third?"}));

    // This choice is left unused on purpose, so that there is something for Reset to drop.
    pw::Msg::SetNextSaveChoices({SaveChoice::Save});
    pw::Seams::Reset();
    EXPECT_EQ(pw::Msg::PendingSaveChoices(), 0) << "Reset forgets the pre-answers";
}

TEST_F(SeamsTest, FiltersTakeQtsForm)
{
    // The given form is text and pattern pairs split by a bar, with semicolons between patterns. A
    // pattern missing from its text is appended in parentheses with spaces, so "Spreadsheets"
    // gains "(*.xls *.xlsx)". A text naming a different pattern still gets the real one after it,
    // a text without any pattern gets "(*)", and empty stays empty.
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {
        {"Pickwright Files (*.pwf)|*.pwf", "Pickwright Files (*.pwf)"},
        {"CSV Files (*.csv)|*.csv", "CSV Files (*.csv)"},
        {"Spreadsheets|*.xls;*.xlsx", "Spreadsheets (*.xls *.xlsx)"},
        {"Text (*.txt)|*.txt|All Files (*.*)|*.*", "Text (*.txt);;All Files (*.*)"},
        {"Odd (*.txt)|*.csv", "Odd (*.txt) (*.csv)"},
        {"No Pattern", "No Pattern (*)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pw::FileDialogs::ToQtFilter(QString::fromLatin1(c.given)), QString::fromLatin1(c.expected))
            << c.given;
}

TEST_F(SeamsTest, FileDialogsReturnThePreAnsweredNamesAndRecordTheRequests)
{
    // Save and Open draw on one queue, in call order. A queued null name is an answer like any
    // other, so the first Open is a cancel that is not counted, while the second finds the queue
    // empty and is.
    pw::FileDialogs::SetNextFileName(QStringLiteral("/tmp/league.pwf"));
    pw::FileDialogs::SetNextFileName(QString());  // the user cancels
    EXPECT_EQ(pw::FileDialogs::Save(QStringLiteral("Pickwright Files (*.pwf)|*.pwf")),
              QStringLiteral("/tmp/league.pwf"));
    EXPECT_EQ(pw::FileDialogs::Open(QStringLiteral("Online VBD Files (*.txt)|*.txt"),
                                    QStringLiteral("Open VBD")),
              QString());
    // Nothing pre-answered: a cancel, counted.
    EXPECT_EQ(pw::FileDialogs::Open(QStringLiteral("CSV Files (*.csv)|*.csv")), QString());
    EXPECT_EQ(pw::FileDialogs::Unanswered(), 1);

    const QList<pw::FileDialogs::Request> asked = pw::FileDialogs::Requests();
    // The indexing below needs three entries, so a wrong size has to end the test here.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].filter, QStringLiteral("Pickwright Files (*.pwf)|*.pwf"));
    EXPECT_FALSE(asked[1].save);
    EXPECT_EQ(asked[1].title, QStringLiteral("Open VBD"));
    // Requests keep the filter as the caller wrote it, not in its converted Qt form.
    EXPECT_EQ(asked[2].filter, QStringLiteral("CSV Files (*.csv)|*.csv"));
}

TEST_F(SeamsTest, SoundsAreRecordedByTheirNames)
{
    // The leading backslash is dropped before recording, so both spellings of a name compare
    // alike.
    pw::Sound::Play(QStringLiteral("\\TimeWarning.wav"));
    pw::Sound::Play(QStringLiteral("TimeExpired.wav"));
    EXPECT_EQ(pw::Sound::Played(), QStringList({"TimeWarning.wav", "TimeExpired.wav"}));
    pw::Sound::ClearPlayed();
    EXPECT_TRUE(pw::Sound::Played().isEmpty());
}

TEST_F(SeamsTest, RealSoundOfAMissingFileIsSilent)
{
    // Outside test mode Play takes its real path; a missing file and an empty name must both come
    // back without recording anything.
    pw::Seams::SetTestMode(false);
    pw::Sound::Play(QStringLiteral("\\NoSuchSound.wav"));
    pw::Sound::Play(QString());
    pw::Sound::Stop();
    pw::Seams::SetTestMode(true);
    EXPECT_TRUE(pw::Sound::Played().isEmpty()) << "only test mode records";
}

TEST_F(SeamsTest, ManualTimersTickOnlyWhenFiredAndOnlyWhileEnabled)
{
    // The mode is set before the timer exists, so no real tick can slip in.
    pw::Timer::SetManual(true);
    pw::Timer t;
    int ticks = 0;
    QObject::connect(&t, &pw::Timer::Tick, [&] { ++ticks; });

    EXPECT_FALSE(t.Fire()) << "a new timer is disabled";
    t.Interval(10);
    t.Enabled(true);
    // The wait runs the event loop for five intervals, time enough for a self-running timer to
    // show itself.
    QTest::qWait(50);
    EXPECT_EQ(ticks, 0) << "manual timers never tick by themselves";
    EXPECT_TRUE(t.Fire());
    EXPECT_EQ(ticks, 1);

    // The timer is still enabled here, so the interval alone makes Fire return false.
    t.Interval(0);
    EXPECT_FALSE(t.Fire()) << "interval 0 never ticks";
    t.Interval(10);
    pw::Timer other;
    other.Interval(5);
    other.Enabled(true);
    // FireAll returns how many timers ticked, here t and other, and ticks goes from 1 to 2.
    EXPECT_EQ(pw::Timer::FireAll(), 2);
    EXPECT_EQ(ticks, 2);

    // A handler that stops its timer, as a one-shot does.
    QObject::connect(&t, &pw::Timer::Tick, [&] { t.Enabled(false); });
    // Both handlers run on this tick: the count reaches 3, then the timer is disabled, so the next
    // Fire does nothing.
    EXPECT_TRUE(t.Fire());
    EXPECT_FALSE(t.Fire());
    EXPECT_EQ(ticks, 3);
}

TEST_F(SeamsTest, TimersRunByThemselvesOutsideManualMode)
{
    pw::Timer t;
    // The spy is connected before the timer starts, so the first tick cannot be missed.
    QSignalSpy spy(&t, &pw::Timer::Tick);
    t.Interval(5);
    t.Enabled(true);
    EXPECT_TRUE(spy.wait(2000));
    t.Enabled(false);
    // This wait lets anything still pending arrive before the baseline count is taken.
    QTest::qWait(30);
    const qsizetype stopped = spy.count();
    QTest::qWait(30);
    EXPECT_EQ(spy.count(), stopped) << "a disabled timer does not tick";

    // Switching to manual mode stops a running timer.
    t.Enabled(true);
    pw::Timer::SetManual(true);
    // The baseline is read after the switch; the 40 ms that follow would hold eight ticks of a
    // running timer.
    const qsizetype manual = spy.count();
    QTest::qWait(40);
    EXPECT_EQ(spy.count(), manual);
}

}  // namespace
