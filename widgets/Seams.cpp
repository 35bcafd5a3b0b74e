/*
 * Sends each message box, file dialog and sound through a check of Seams::TestMode at the moment
 * of the call: in test mode the call is recorded and a queued reply taken, otherwise the Qt widget
 * or sound effect does the work. Queues and records are globals shared by the whole program and
 * have no lock, so calls belong on the GUI thread. A test queues its replies before the code that
 * asks, then reads the records. Timers ignore test mode; they follow a separate manual flag and a
 * list of live timers that lets the flag reach them all.
 */
#include "widgets/Seams.h"

#include <optional>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "base/Platform.h"

namespace pw {

// --- test mode ----------------------------------------------------------------------

namespace {
// Empty until SetTestMode is called; from then on the stored value wins, so false opens real
// dialogs even on the offscreen platform.
std::optional<bool> g_testMode;

QWidget* DialogParent()
{
    // An open modal dialog comes first, so that a box raised from it stacks above it rather than
    // above the window it blocks. The result may be null, which gives a box without a parent.
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}
}  // namespace

namespace Seams {

void SetTestMode(bool on) { g_testMode = on; }

bool TestMode()
{
    if (g_testMode) return *g_testMode;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

// Leaves the test mode setting and the timers' manual mode as they are.
void Reset()
{
    Msg::SetNextAnswers({});
    Msg::SetNextSaveChoices({});
    Msg::ClearShown();
    FileDialogs::ClearRequests();
    Sound::ClearPlayed();
}

}  // namespace Seams

// --- message boxes --------------------------------------------------------------------

namespace Msg {
namespace {
QList<bool> g_answers;
QList<SaveChoice> g_saveChoices;
QStringList g_shown;
int g_unanswered = 0;

QString TitleOr(const QString& title)
{
    return title.isEmpty() ? QString::fromLatin1(kDefaultTitle) : title;
}
}  // namespace

void Show(const QString& text, const QString& title)
{
    if (Seams::TestMode()) {
        g_shown << text;
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, TitleOr(title), text, QMessageBox::Ok, DialogParent());
    // Qt would otherwise guess the format, and a text that looks like HTML would be rendered as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool YesNo(const QString& text, const QString& title)
{
    if (Seams::TestMode()) {
        g_shown << text;
        if (g_answers.isEmpty()) {
            ++g_unanswered;
            qWarning("pw::Msg::YesNo: no answer was given for \"%s\"; answering No",
                     qUtf8Printable(text));
            return false;
        }
        return g_answers.takeFirst();
    }
    QMessageBox box(QMessageBox::Question, TitleOr(title), text,
                    QMessageBox::Yes | QMessageBox::No, DialogParent());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box without choosing also counts as No, while Enter takes the default, Yes.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

SaveChoice SaveDiscardCancel(const QString& text, const QString& title)
{
    if (Seams::TestMode()) {
        g_shown << text;
        if (g_saveChoices.isEmpty()) {
            ++g_unanswered;
            qWarning("pw::Msg::SaveDiscardCancel: no answer was given for \"%s\"; answering Cancel",
                     qUtf8Printable(text));
            return SaveChoice::Cancel;
        }
        return g_saveChoices.takeFirst();
    }
    QMessageBox box(QMessageBox::Warning, TitleOr(title), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, DialogParent());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return SaveChoice::Save;
    case QMessageBox::Discard: return SaveChoice::Discard;
    default: return SaveChoice::Cancel;
    }
}

void SetNextAnswers(const QList<bool>& answers) { g_answers = answers; }
void SetNextSaveChoices(const QList<SaveChoice>& choices) { g_saveChoices = choices; }
int PendingSaveChoices() { return int(g_saveChoices.size()); }
int PendingAnswers() { return int(g_answers.size()); }
QStringList Shown() { return g_shown; }
void ClearShown()
{
    // Queued replies survive this; only the record and the count of unanswered questions start
    // again.
    g_shown.clear();
    g_unanswered = 0;
}
int Unanswered() { return g_unanswered; }

}  // namespace Msg

// --- file dialogs ---------------------------------------------------------------------

namespace FileDialogs {
namespace {
QStringList g_nextNames;
QList<Request> g_requests;
// Separate from the counter of the same name in Msg, as each sits in its own enclosing namespace.
int g_unanswered = 0;

struct FilterPair {
    QString description;
    QStringList patterns;
};

// Splits at '|' and takes the parts two by two: "Text|*.txt;*.log" gives one pair, "Text" with the
// patterns "*.txt" and "*.log". A last description without a partner is kept with no patterns.
QList<FilterPair> ParseFilter(const QString& filter)
{
    QList<FilterPair> pairs;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i < parts.size(); i += 2) {
        FilterPair p;
        p.description = parts[i].trimmed();
        const QString patterns = i + 1 < parts.size() ? parts[i + 1] : QString();
        for (const QString& pat : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString t = pat.trimmed();
            if (!t.isEmpty()) p.patterns << t;
        }
        // A trailing '|' leaves an empty last part, which would otherwise become a blank entry in
        // the dialog's list.
        if (p.description.isEmpty() && p.patterns.isEmpty()) continue;
        pairs << p;
    }
    return pairs;
}

// The extension of the first filter's first pattern ("*.pwf" gives "pwf"),
// or "" when it names none.
QString DefaultSuffix(const QString& filter)
{
    const QList<FilterPair> pairs = ParseFilter(filter);
    if (pairs.isEmpty() || pairs.first().patterns.isEmpty()) return {};
    const QString pat = pairs.first().patterns.first();
    if (!pat.startsWith(QLatin1String("*."))) return {};
    const QString ext = pat.mid(2);
    // Rejects wildcards and compound endings: "*.*" leaves "*" and "*.tar.gz" leaves "tar.gz", and
    // both give no suffix.
    for (QChar c : ext)
        if (!c.isLetterOrNumber()) return {};
    return ext;
}

QString Ask(bool save, const QString& filter, const QString& title)
{
    if (Seams::TestMode()) {
        // Records the title as passed, so an empty one stays empty rather than becoming the
        // default caption.
        g_requests << Request{save, filter, title};
        if (g_nextNames.isEmpty()) {
            ++g_unanswered;
            qWarning("pw::FileDialogs: no file name was given for the %s dialog (%s); cancelling",
                     save ? "Save As" : "Open", qUtf8Printable(filter));
            return {};
        }
        // The name is returned as queued, with no suffix added and no check that the file exists.
        // A queued "" is a planned cancel and does not count as unanswered.
        return g_nextNames.takeFirst();
    }
    const QString caption =
        !title.isEmpty() ? title : (save ? QObject::tr("Save As") : QObject::tr("Open"));
    QFileDialog dlg(DialogParent(), caption, ProgramFolder(), ToQtFilter(filter));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save) {
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        const QString suffix = DefaultSuffix(filter);
        if (!suffix.isEmpty()) dlg.setDefaultSuffix(suffix);
    } else {
        dlg.setFileMode(QFileDialog::ExistingFile);
    }
    if (dlg.exec() != QDialog::Accepted) return {};
    const QStringList files = dlg.selectedFiles();
    return files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath();
}
}  // namespace

QString ToQtFilter(const QString& filter)
{
    QStringList out;
    for (const FilterPair& p : ParseFilter(filter)) {
        // A pair without patterns matches all files: "Any" alone becomes "Any (*)".
        const QString patterns = p.patterns.isEmpty() ? QStringLiteral("*") : p.patterns.join(QLatin1Char(' '));
        QString desc = p.description;
        const QString tail = QLatin1Char('(') + patterns + QLatin1Char(')');
        // The description usually shows the patterns already: keep it then;
        // otherwise Qt needs them in parentheses at its end.
        if (desc.isEmpty())
            desc = tail;
        else if (!desc.endsWith(tail))
            desc += QLatin1Char(' ') + tail;
        out << desc;
    }
    return out.join(QLatin1String(";;"));
}

QString Open(const QString& filter, const QString& title) { return Ask(false, filter, title); }
QString Save(const QString& filter, const QString& title) { return Ask(true, filter, title); }

// Adds to the queue, unlike Msg::SetNextAnswers, which replaces it.
void SetNextFileName(const QString& path) { g_nextNames << path; }
QList<Request> Requests() { return g_requests; }
void ClearRequests()
{
    g_requests.clear();
    // Queued names go too, so clear before queuing the names for the next dialogs.
    g_nextNames.clear();
    g_unanswered = 0;
}
int Unanswered() { return g_unanswered; }

}  // namespace FileDialogs

// --- sound --------------------------------------------------------------------------------

namespace Sound {
namespace {
QStringList g_played;
// The application object owns the effect and deletes it; the QPointer then turns null, so Stop
// does not touch a dead object.
QPointer<QSoundEffect> g_effect;

QString BareName(const QString& fileName)
{
    QString name = fileName;
    while (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/'))) name.remove(0, 1);
    return name;
}

QSoundEffect* Effect()
{
    if (!g_effect) g_effect = new QSoundEffect(QCoreApplication::instance());
    return g_effect;
}
}  // namespace

void Play(const QString& fileName)
{
    const QString name = BareName(fileName);
    if (Seams::TestMode()) {
        g_played << name;
        return;
    }
    if (!QCoreApplication::instance()) return;
    QSoundEffect* effect = Effect();
    // Stops before the file is checked, so asking for a missing file still silences the sound now
    // playing.
    effect->stop();
    const QString path = ProgramFile(name);
    if (name.isEmpty() || !QFileInfo(path).isFile()) return;
    const QUrl url = QUrl::fromLocalFile(path);
    // Setting the source loads the file, so repeating the same sound reuses what is loaded.
    if (effect->source() != url) effect->setSource(url);
    // Plays once loaded when the file is still being read.
    effect->play();
}

void Stop()
{
    if (g_effect) g_effect->stop();
}

QStringList Played() { return g_played; }
void ClearPlayed() { g_played.clear(); }

}  // namespace Sound

// --- timers ---------------------------------------------------------------------------------

namespace {
bool g_manual = false;
// Built on first use, so the list exists before the first timer is added, even if that timer is
// itself a static object.
QList<Timer*>& AllTimers()
{
    static QList<Timer*> timers;
    return timers;
}
}  // namespace

Timer::Timer(QObject* parent) : QObject(parent)
{
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, &Timer::Tick);
    AllTimers().append(this);
}

Timer::~Timer() { AllTimers().removeOne(this); }

void Timer::Interval(int ms)
{
    interval_ = ms < 0 ? 0 : ms;
    // Stopping first makes Sync start the count again even when the new interval equals the old
    // one.
    if (timer_.isActive()) timer_.stop();
    Sync();
}

void Timer::Enabled(bool on)
{
    if (enabled_ == on) return;
    enabled_ = on;
    Sync();
}

// Brings the QTimer in line with the enabled flag, the interval and manual mode; call it after
// changing one of them.
void Timer::Sync()
{
    const bool run = enabled_ && interval_ > 0 && !g_manual;
    if (!run) {
        timer_.stop();
        return;
    }
    // Starting a running QTimer restarts its count, so one already running at the right interval
    // is left alone.
    if (!timer_.isActive() || timer_.interval() != interval_) timer_.start(interval_);
}

void Timer::SetManual(bool manual)
{
    g_manual = manual;
    for (Timer* t : AllTimers()) t->Sync();
}

bool Timer::Manual() { return g_manual; }

bool Timer::Fire()
{
    if (!enabled_ || interval_ <= 0) return false;
    // A handler may delete this timer, so no member is touched after the signal.
    emit Tick();
    return true;
}

int Timer::FireAll()
{
    // Works on a copy, because a handler may create or delete timers and so change the list.
    // Deleted ones turn null and are skipped, ones disabled meanwhile are refused by Fire, and new
    // ones wait for the next call.
    QList<QPointer<Timer>> timers;
    for (Timer* t : AllTimers())
        if (t->enabled_ && t->interval_ > 0) timers << QPointer<Timer>(t);
    int fired = 0;
    for (const QPointer<Timer>& t : timers)
        if (t && t->Fire()) ++fired;
    return fired;
}

}  // namespace pw
