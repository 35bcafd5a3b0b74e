/*
 * Runs one window in two roles, chosen by the static flag Splash, which the constructor reads to
 * decide whether the timer runs. ShowSplash and ShowAbout therefore set the flag before they
 * construct the window. Clicks and keys on the controls go through eventFilter, those on the
 * window itself reach the event handlers directly, and both routes, like the timer's tick, lead to
 * CloseSplash. A key first passes through KeyTyped, which can keep the window open while the
 * hidden sequence is under way. The artwork is painted in code, so no image file is needed.
 */
#include "draft/frmSplash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "core/Globals.h"
#include "base/Numbers.h"
#include "widgets/GridModel.h"

namespace {


// The size is a double because Label1 asks for 9.75 points, which a whole number could not hold.
QFont SplashFont(double points, bool bold)
{
    QFont f(pw::GridFontFamily(QStringLiteral("MS Sans Serif")));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The ball: a brown leather ball with its laces on a turf-green disc.
QPixmap BallPicture(int size)
{
    QPixmap pm(size, size);
    // A new pixmap starts with undefined contents, so it is cleared before painting; the corners
    // outside the disc stay transparent.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x7d, 0x32));
    p.drawEllipse(QRectF(0, 0, size, size));
    // From here the origin is the disc's centre and the axes are tilted 30 degrees anticlockwise,
    // so the ball, laces and stripes are placed symmetrically about 0 and tilt together.
    p.translate(size / 2.0, size / 2.0);
    p.rotate(-30);
    const QRectF ball(-size * 0.40, -size * 0.24, size * 0.80, size * 0.48);
    QLinearGradient leather(ball.topLeft(), ball.bottomLeft());
    leather.setColorAt(0, QColor(0xa0, 0x5a, 0x2c));
    leather.setColorAt(1, QColor(0x6b, 0x3a, 0x1a));
    p.setBrush(leather);
    p.setPen(QPen(QColor(0x3e, 0x20, 0x0c), size / 60.0));
    p.drawEllipse(ball);
    p.setPen(QPen(Qt::white, size / 40.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-size * 0.16, 0), QPointF(size * 0.16, 0));
    // Seven stitches across the seam: at size 132 they are 5.94 pixels apart, and the outermost,
    // 17.82 from the centre, stay inside the seam's ends at 21.12.
    for (int i = -3; i <= 3; ++i) {
        const double x = i * size * 0.045;
        p.drawLine(QPointF(x, -size * 0.05), QPointF(x, size * 0.05));
    }
    p.setPen(QPen(Qt::white, size / 60.0));
    p.drawLine(QPointF(-size * 0.33, -size * 0.12), QPointF(-size * 0.33, size * 0.12));
    p.drawLine(QPointF(size * 0.33, -size * 0.12), QPointF(size * 0.33, size * 0.12));
    return pm;
}

// The name: "Pickwright" over a strip of yard lines.
QPixmap NamePicture(int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF field(0, height * 0.62, width, height * 0.30);
    p.fillRect(field, QColor(0x38, 0x8e, 0x3c));
    p.setPen(QPen(Qt::white, 2));
    // Eleven lines make ten equal gaps, with 6 pixels free at each side: for a width of 330 they
    // run from x = 6 to x = 324, 31.8 apart.
    for (int i = 0; i <= 10; ++i) {
        const double x = field.left() + 6 + i * (field.width() - 12) / 10.0;
        p.drawLine(QPointF(x, field.top() + 3), QPointF(x, field.bottom() - 3));
    }
    QFont f = SplashFont(1, true);
    // The pixel size replaces the 1 point given above and ties the text to the picture: a height
    // of 110 gives int(50.6) = 50 pixels, in a text box 66 high that ends just above the field at
    // 68.2.
    f.setPixelSize(int(height * 0.46));
    p.setFont(f);
    p.setPen(QColor(0x1b, 0x3a, 0x6b));
    p.drawText(QRectF(0, 0, width, height * 0.60), Qt::AlignCenter, QStringLiteral("Pickwright"));
    return pm;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent)
    : ModalWindow(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Pickwright"));

    // The window's load.
    mdlGlobals::ShowFootball = false;

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Panel);
    Frame1->setFrameShadow(QFrame::Raised);
    Frame1->setLineWidth(2);
    Frame1->setAutoFillBackground(true);

    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(BallPicture(132));
    Image2 = new QLabel(Frame1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(NamePicture(330, 110));

    Label1 = new QLabel(QStringLiteral("The draft room for fantasy football commissioners"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(SplashFont(9.75, false));
    Label1->setAlignment(Qt::AlignCenter);

    lblVersion = new QLabel(VersionText(), Frame1);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(SplashFont(12, true));
    lblVersion->setAlignment(Qt::AlignCenter);

    lblNotice = new QLabel(QStringLiteral("Copyright (c) the Pickwright developers"), Frame1);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setFont(SplashFont(8, false));
    lblEmail = new QLabel(QStringLiteral("Questions and ideas: see README"), Frame1);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    lblEmail->setFont(SplashFont(8, false));
    lblEmail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* grid = new QGridLayout(Frame1);
    grid->setContentsMargins(18, 18, 18, 10);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    grid->addWidget(Image1, 0, 0, 2, 1, Qt::AlignCenter);
    grid->addWidget(Image2, 0, 1, Qt::AlignCenter);
    grid->addWidget(Label1, 1, 1);
    grid->addWidget(lblVersion, 2, 0, 1, 2);
    grid->setRowMinimumHeight(3, 10);
    grid->addWidget(lblNotice, 4, 0, 1, 2, Qt::AlignLeft);
    // Shares its cells with lblNotice; the opposite alignments put the two texts at either end of
    // one row.
    grid->addWidget(lblEmail, 4, 0, 1, 2, Qt::AlignRight);

    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Frame1, 0, 0);
    // Taken once the controls are in the layouts, so that the size hint covers them;
    // CentreOnScreen relies on this final size.
    setFixedSize(sizeHint());

    // The window sees every key and click before its controls.
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Image1),
                       static_cast<QWidget*>(Image2), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(lblVersion), static_cast<QWidget*>(lblNotice),
                       static_cast<QWidget*>(lblEmail)})
        w->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    connect(&Timer1, &pw::Timer::Tick, this, [this] { CloseSplash(); });
    if (Splash) {
        Timer1.Interval(3000);
        Timer1.Enabled(true);
    } else {
        Timer1.Enabled(false);
    }
    CentreOnScreen();
}

frmSplash::~frmSplash()
{
    Timer1.Enabled(false);
}

QString frmSplash::VersionText()
{
    return QStringLiteral("Version  ") + pw::FormatInt(kVersionMajor) + QStringLiteral(".") +
           pw::FormatInt(kVersionMinor) + QStringLiteral(" Beta ") + pw::FormatInt(kVersionRevision) +
           QStringLiteral("a");
}

void frmSplash::CentreOnScreen()
{
    // With an owner the window opens on the owner's screen, otherwise on the primary one; if there
    // is no screen it is not moved.
    QScreen* s = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect g = s->geometry();
    // On a 1920 by 1080 screen at the origin center() is (959, 539), so a window 400 wide gets x =
    // 959 - 200 = 759.
    move(g.center() - QPoint(width() / 2, height() / 2));
}

frmSplash* frmSplash::ShowSplash(QWidget* owner)
{
    Splash = true;
    auto* w = new frmSplash(owner);
    // Closing then also deletes the window, so the returned pointer must not be used after that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setModal(false);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void frmSplash::ShowAbout(QWidget* owner)
{
    Splash = false;
    frmSplash w(owner);
    w.setModal(true);
    RunModal(w);
}

void frmSplash::CloseSplash()
{
    // Stopped first, so that no later tick asks for a second close; a call on a window already
    // hidden does nothing more.
    Timer1.Enabled(false);
    if (isVisible()) {
        // reject() ends a modal run; close() unloads the modeless splash.
        if (isModal()) reject();
        else close();
    }
}

// Advances KeySequence when c is the next letter due. Typing K, Q, Z gives "K", "KQ", "KQZ": the
// first two return true, the third sets the flag and returns false, so the window closes on it. A
// letter out of turn also returns false but leaves KeySequence as it was, and being static it
// carries over to the next window.
bool frmSplash::KeyTyped(QChar c)
{
    const QChar first = kSequence.at(0), second = kSequence.at(1), third = kSequence.at(2);
    if (c == first) {
        // Restarts the sequence at any point.
        KeySequence = QString(first);
        return true;
    }
    if (c == second && KeySequence == QString(first)) {
        KeySequence = kSequence.left(2);
        return true;
    }
    if (c == third && KeySequence == kSequence.left(2)) {
        KeySequence = kSequence;
        mdlGlobals::ShowFootball = true;
    }
    return false;
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Keys that give no character (arrows, function keys, Shift) do nothing.
    if (text.isEmpty()) {
        event->accept();
        return;
    }
    // The base class is not called, so QDialog's own handling of Escape and Enter does not run.
    event->accept();
    if (!KeyTyped(text.at(0).toUpper())) CloseSplash();
}

void frmSplash::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    CloseSplash();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a quick pair arrives as a double-click, so it is treated like a press.
    case QEvent::MouseButtonDblClick:
        // The contact line takes no click (and lets none through).
        if (watched != lblEmail) CloseSplash();
        // Ends the event here. A label passes an unhandled press up to its parents, where
        // mousePressEvent would close the window even for lblEmail.
        return true;
    case QEvent::KeyPress:
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// Covers closes that do not come from CloseSplash, such as one asked for by the window system.
void frmSplash::closeEvent(QCloseEvent* event)
{
    Timer1.Enabled(false);
    QDialog::closeEvent(event);
}
