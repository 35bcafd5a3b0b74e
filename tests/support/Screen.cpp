/*
 * Grabs the primary screen and reduces the picture to facts a test can check. DominantColour()
 * finds the background, Ink() bounds what differs from it, and EndsInAnEllipsis() judges the shape
 * of that ink. The grabs don't wait for painting themselves, so a test calls SettleScreen() after
 * a change and before a grab.
 */
#include "Screen.h"

#include <map>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QThread>
#include <QToolTip>
#include <QWidget>

namespace pwtest {

bool OnRealScreen()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void SettleScreen(int ms)
{
    // The first round sends pending paints out; the second handles events that came back
    // meanwhile. Each waits half of ms, 30 by default.
    for (int round = 0; round < 2; ++round) {
        QApplication::processEvents();
        QApplication::sync();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms / 2) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            // processEvents() returns as soon as the queue is empty, so without the sleep this
            // loop would spin.
            QThread::msleep(5);
        }
    }
}

QImage GrabScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage GrabWidget(const QWidget* w)
{
    if (!w) return {};
    QImage all = GrabScreen();
    // Cut from the screen's picture, so a window lying over the widget shows too, and parts beyond
    // the screen's edge come out black.
    const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    return all.copy(r);
}

QString KeepScreenshot(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("PW_SCREENSHOT_DIR");
    if (dir.isEmpty() || image.isNull()) return {};
    QDir().mkpath(dir);
    const QString path = dir + "/" + name + ".png";
    return image.save(path) ? path : QString();
}

bool SameColour(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor DominantColour(const QImage& image, const QRect& rect)
{
    std::map<QRgb, int> count;
    const QRect r = rect.intersected(image.rect());
    // The mask drops the alpha byte, so only red, green and blue tell colours apart.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++count[image.pixel(x, y) & 0xFFFFFFu];
    QRgb best = 0;
    int most = -1;
    for (auto [rgb, n] : count)
        if (n > most) most = n, best = rgb;
    return QColor(best);
}

QRect Ink(const QImage& image, const QRect& area)
{
    const QColor back = DominantColour(image, area);
    QRect ink;
    const QRect r = area.intersected(image.rect());
    // With a tolerance of 60, faint edges of smoothed letters count as background: on white, grey
    // 200 (55 away) is no ink, grey 190 (65 away) is. Without ink the result stays a null
    // rectangle.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!SameColour(image.pixelColor(x, y), back, 60)) ink |= QRect(x, y, 1, 1);
    return ink;
}

::testing::AssertionResult EndsInAnEllipsis(const QImage& image, const QRect& area)
{
    const QRect ink = Ink(image, area);
    if (ink.isEmpty()) return ::testing::AssertionFailure() << "no text";
    // The two rightmost columns must be free of ink; text cut off at the edge fails here.
    if (ink.right() > area.right() - 2)
        return ::testing::AssertionFailure() << "the text runs to the edge (" << ink.right() << " of "
                                             << area.right() << ")";
    // Walks left from the last inked column until the next one is empty, which leaves `left` at
    // the start of the last glyph.
    int left = ink.right();
    while (left > ink.left() && !Ink(image, QRect(left - 1, area.top(), 1, area.height())).isEmpty()) --left;
    const QRect last = Ink(image, QRect(QPoint(left, area.top()), QPoint(ink.right(), area.bottom())));
    // A dot is at most a third of the text's height and starts below its top third. With ink 12
    // high from row 10, a dot 2 high at row 20 passes (6 <= 12, 20 >= 14); a letter 7 high fails
    // (21 > 12).
    if (last.height() * 3 > ink.height() || last.top() < ink.top() + ink.height() / 3)
        return ::testing::AssertionFailure() << "the last glyph is a letter, not a dot (ink " << last.top() << "-"
                                             << last.bottom() << ", text " << ink.top() << "-" << ink.bottom() << ")";
    return ::testing::AssertionSuccess();
}

QString ToolTipOf(QWidget* w, QPoint at)
{
    if (at == QPoint(-1, -1)) at = w->rect().center();
    // Sent directly, so the test needn't move the mouse or wait for the hover delay.
    QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &help);
    SettleScreen();
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    // hideText() may take effect after a delay; this waits up to 20 rounds of 50 ms, so that the
    // next call doesn't read this tip.
    for (int i = 0; i < 20 && QToolTip::isVisible(); ++i) SettleScreen(50);
    return text;
}

}  // namespace pwtest
