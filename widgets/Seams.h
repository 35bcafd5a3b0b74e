// The program's seams to the platform: message boxes, the Open and Save As
// dialogs, sound and timers. Every window goes through these, never through
// QMessageBox, QFileDialog, QSoundEffect or QTimer directly, so that tests
// can pre-answer what a user would answer and see what was shown or played.
//
// Test mode: no modal window opens at all. An OK box records its text and
// returns at once; a Yes/No box records its text and takes the next
// pre-answered reply (with none left it warns and answers No), and a
// Save/Discard/Cancel question likewise (with none left: Cancel); a file dialog
// records what was asked and takes the next pre-answered file name (with none
// left it warns and returns "", a cancel); sounds are recorded, not played.
// Test mode is on by itself on a platform without a screen (offscreen,
// minimal), where nobody could answer a modal box.
#pragma once

#include <functional>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace pw {

namespace Seams {
void SetTestMode(bool on);
bool TestMode();
// Forgets every pre-answer and every record of all the seams below.
void Reset();
}  // namespace Seams

// --- message boxes --------------------------------------------------------------
namespace Msg {
// The title of every box that names none.
inline constexpr const char* kDefaultTitle = "Pickwright";

// An OK box.
void Show(const QString& text, const QString& title = QString());
// A Yes/No box (Yes the default button); true for Yes.
bool YesNo(const QString& text, const QString& title = QString());
// A question with the buttons Save, Discard and Cancel (Save the default,
// Escape cancels), for work that would be lost.
enum class SaveChoice { Save, Discard, Cancel };
SaveChoice SaveDiscardCancel(const QString& text, const QString& title = QString());

// Tests: the replies of the next Yes/No boxes, in order (replaces any left).
void SetNextAnswers(const QList<bool>& answers);
int PendingAnswers();
// Tests: the replies of the next Save/Discard/Cancel questions, in order
// (replaces any left); with none left a question warns and answers Cancel.
void SetNextSaveChoices(const QList<SaveChoice>& choices);
int PendingSaveChoices();
// The texts of every box shown since the last ClearShown, in order.
QStringList Shown();
void ClearShown();
// Questions that found no pre-answer (each also warned).
int Unanswered();
}  // namespace Msg

// --- Open and Save As dialogs -----------------------------------------------------
namespace FileDialogs {
// The filter in the form "League Files (*.pwf)|*.pwf" (description and
// pattern pairs joined by '|', patterns separated by ';') in Qt's form
// ("League Files (*.pwf)", pairs joined by ";;").
QString ToQtFilter(const QString& filter);

// Both dialogs open in the program folder with an empty name and return the
// full path chosen, or "" when the user cancelled. Open offers existing files
// only; Save As never asks before replacing a file and adds the filter's
// extension to a name typed without one.
QString Open(const QString& filter, const QString& title = QString());
QString Save(const QString& filter, const QString& title = QString());

// Tests: the next dialogs return these names in order ("" = cancel).
void SetNextFileName(const QString& path);
struct Request {
    bool save = false;
    QString filter;  // as the caller gave it
    QString title;
};
QList<Request> Requests();
void ClearRequests();
int Unanswered();
}  // namespace FileDialogs

// --- sound --------------------------------------------------------------------------
namespace Sound {
// Plays a WAV file of the program folder ("TimeWarning.wav"; a leading path
// separator, as in "\TimeWarning.wav", is allowed) and returns at once. One
// sound plays at a time: a new one stops the one playing. A missing or
// unplayable file, or no audio device, gives silence and no message.
void Play(const QString& fileName);
void Stop();

// Tests: the names asked for (leading separators removed), in order.
QStringList Played();
void ClearPlayed();
}  // namespace Sound

// --- timers ---------------------------------------------------------------------------
// A window timer: it ticks every Interval milliseconds while Enabled; an
// interval of 0 never ticks. A new timer is disabled with interval 0.
// Changing the interval of an enabled timer starts its count again.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;

    int Interval() const { return interval_; }
    void Interval(int ms);
    bool Enabled() const { return enabled_; }
    void Enabled(bool on);

    // Tests: in manual mode no timer ticks by itself; Fire() ticks one by
    // hand. Fire() ticks only an enabled timer with an interval above 0 and
    // says whether it did.
    static void SetManual(bool manual);
    static bool Manual();
    bool Fire();
    // Ticks every timer that could tick now, once each; returns how many.
    static int FireAll();

signals:
    void Tick();

private:
    void Sync();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};

// Runs a modal window. With a test driver the window is shown without
// blocking and handed to the driver, then closed as by Cancel when it is
// still open; in test mode without a driver it closes at once as by Cancel
// (a modal window nobody can answer would hang the run); otherwise it runs
// its own event loop.
template <class Dialog>
void RunModal(Dialog& w, const std::function<void(Dialog&)>& driver, const char* name)
{
    if (driver) {
        w.show();
        driver(w);
        if (w.isVisible()) static_cast<QDialog&>(w).reject();
    } else if (Seams::TestMode()) {
        qWarning("%s::ShowModal in test mode without a driver: closed unanswered", name);
        static_cast<QDialog&>(w).reject();
    } else {
        w.exec();
    }
}

}  // namespace pw
