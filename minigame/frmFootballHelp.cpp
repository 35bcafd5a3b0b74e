/*
 * Builds a small read-only text window and fills it with the game's instructions. ShowHelp is the
 * way in: it reuses the open window or creates one, then brings it to the front. The constructor
 * lays out the text box and takes its content from HelpText, which needs no window and can be
 * called on its own.
 */
#include "minigame/frmFootballHelp.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>

#include "base/Platform.h"
#include "widgets/GridModel.h"

namespace {

// Converts with the horizontal resolution for widths and heights alike. At 96 dots per inch, with
// 1440 twips to the inch, the client width of 4680 becomes 312 pixels and the height of 5220
// becomes 348.
int Px(int twips, const QWidget* w) { return pw::TwipsToPixels(twips, w->logicalDpiX()); }
}  // namespace

frmFootballHelp::frmFootballHelp(QWidget* parent) : SingleWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmFootballHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A window of the game's: it keeps the program running no longer than
    // the frame does.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Classic Football Help"));
    setFixedSize(Px(kClientWidth, this), Px(kClientHeight, this));

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(Px(120, this), Px(120, this), Px(4455, this), Px(4995, this));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont f(pw::GridFontFamily(QStringLiteral("MS Sans Serif")));
    f.setPointSizeF(8.25);
    Text1->setFont(f);
    // The text box shows line breaks as such; the stored text keeps CR LF.
    QString shown = HelpText();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text1->setPlainText(shown);
}

frmFootballHelp::~frmFootballHelp()
{
}

frmFootballHelp* frmFootballHelp::ShowHelp()
{
    frmFootballHelp* w = instance();
    if (!w) {
        // The window has no parent to delete it, so it goes either on close or at aboutToQuit. It
        // is also the context object of the connection below, so a close removes that connection
        // and the lambda cannot delete it twice.
        w = new frmFootballHelp();
        // Nothing outlives the program's end.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, w, [w] { delete w; });
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QString frmFootballHelp::HelpText()
{
    const QStringList pieces = {
        QStringLiteral("Classic Football"),
        QStringLiteral("You are the Running Back, the red marker. Get past the Defenders, the blue "
                       "markers, to score a Touch Down or at the very least a Field Goal."),
        QStringLiteral("Move the Running Back with the Red Arrow Keys (or the arrow keys of your "
                       "keyboard). After a tackle, press the Blue SC or ST key (or the Space Bar or "
                       "Enter Key) to reset the formation, then an arrow key to start the play."),
        QStringLiteral("On 4th down the Blue K key (or the K key of your keyboard) kicks a Field "
                       "Goal or punts."),
        QStringLiteral("The Computer's Turn is short: it ends in a Touch Down, a Field Goal or a "
                       "Turnover on Downs."),
        QStringLiteral("The Game menu lets you start over, choose the level (Pro or Normal) and "
                       "turn the sound on or off. "),
        QStringLiteral("Should the game malfunction, please check the batteries. LOL"),
        QStringLiteral("Enjoy."),
    };
    // join puts the separator between pieces only, so nothing follows the last one.
    return pieces.join(QStringLiteral("\r\n\r\n"));
}
