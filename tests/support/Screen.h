// Pictures of what the X server really shows, for the tests of tests/screen
// (run by tests/run-on-x.sh on a private Xvfb screen). On any other platform
// OnRealScreen() is false and the tests skip.
#pragma once

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

namespace pwtest {

// True on the xcb platform, where grabs read the X server's pixels.
bool OnRealScreen();

// Lets queued paints reach the X server and come back: processes events,
// syncs with the server, and waits a little, twice.
void SettleScreen(int ms = 60);

// The whole screen, or the part of it a widget covers (its frame excluded),
// as the X server has it now.
QImage GrabScreen();
QImage GrabWidget(const QWidget* w);

// Saves a picture under $PW_SCREENSHOT_DIR (when set) for a person to look
// at; returns the path or an empty text.
QString KeepScreenshot(const QImage& image, const QString& name);

// True when two colours are within `tolerance` on every channel.
bool SameColour(QColor a, QColor b, int tolerance = 8);

// The colour that covers most pixels of `rect` in `image`.
QColor DominantColour(const QImage& image, const QRect& rect);

// The part of `area` whose pixels stand out from its background (its
// dominant colour).
QRect Ink(const QImage& image, const QRect& area);

// True when the text in `area` ends in an ellipsis: its last glyph (the
// rightmost run of columns with ink) is a dot low down on the line, and the
// text ends clear of the area's right edge.
::testing::AssertionResult EndsInAnEllipsis(const QImage& image, const QRect& area);

// The tool tip a widget shows where the mouse rests on it at `at` (its
// centre when not given), hidden again before it returns.
QString ToolTipOf(QWidget* w, QPoint at = QPoint(-1, -1));

}  // namespace pwtest
