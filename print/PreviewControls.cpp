/*
 * Builds the shared preview controls and keeps them in step with the page shown.
 * AddPreviewControls creates them and returns plain pointers, which the window keeps and hands to
 * ShowPageControls. The page number lives in the window: NextPage and PreviousPage change it in
 * place and tell the caller whether to redraw. FitPreview reads the top edge set by
 * AddPreviewControls, so it has to run after it.
 */
#include "print/PreviewControls.h"

#include <algorithm>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "base/Numbers.h"
#include "base/Platform.h"
#include "widgets/GridPrint.h"

namespace mdlPrint {

namespace {
// At 96 DPI, 120 twips (1440 to the inch) give 8 pixels; a DPI of zero or less counts as 96.
int Px(const QWidget& w, int twips)
{
    const int dpi = w.logicalDpiX();
    return pw::TwipsToPixels(twips, dpi > 0 ? dpi : 96);
}
}  // namespace

PreviewControls AddPreviewControls(QDialog& window, int previewWidthTw, int previewHeightTw)
{
    // The window is the Qt parent of each control and deletes it; the struct owns nothing.
    PreviewControls c;
    auto button = [&](const char* caption, const char* name, int left) {
        auto* b = new QPushButton(QString::fromLatin1(caption), &window);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(Px(window, left), Px(window, 120), Px(window, 1335), Px(window, 375));
        // Otherwise Enter in the dialog could press one of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    c.cmdPreviousPage = button("Previous Page", "cmdPreviousPage", 120);
    c.cmdNextPage = button("Next Page", "cmdNextPage", 1680);
    c.cmdPrint = button("Print", "cmdPrint", 3240);
    c.cmdClose = button("Close", "cmdClose", 4800);
    c.lblPageCount = new QLabel(QStringLiteral("Label1"), &window);
    c.lblPageCount->setObjectName(QStringLiteral("lblPageCount"));
    c.lblPageCount->move(Px(window, 7560), Px(window, 180));
    c.lblPageCount->adjustSize();
    c.fpSpreadPreview1 = new pw::GridPreview(&window);
    c.fpSpreadPreview1->setObjectName(QStringLiteral("fpSpreadPreview1"));
    c.fpSpreadPreview1->setGeometry(Px(window, 120), Px(window, 600), Px(window, previewWidthTw),
                                    Px(window, previewHeightTw));
    return c;
}

void MaximisePreview(QDialog& window, QWidget* owner)
{
    if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void ShowPageControls(const PreviewControls& c, int current, int count)
{
    c.cmdPreviousPage->setEnabled(current > 0);
    // With a count of 0 and page 0, both buttons are disabled.
    c.cmdNextPage->setEnabled(current < count - 1);
    c.lblPageCount->setText(QStringLiteral("Page ") + pw::FormatInt(current + 1) + QStringLiteral(" of ") +
                            pw::FormatInt(count));
    c.lblPageCount->adjustSize();
}

bool NextPage(int16_t& current, int count)
{
    ++current;
    if (current < count) return true;
    // With 4 pages, 3 becomes 4 and returns to 3; a count of 0 gives page 0, not -1.
    current = int16_t(std::max(count - 1, 0));
    return false;
}

bool PreviousPage(int16_t& current)
{
    --current;
    if (current >= 0) return true;
    current = 0;
    return false;
}

void FitPreview(const QDialog& window, pw::GridPreview& preview)
{
    const int top = preview.y();
    if (window.height() > top) preview.setGeometry(0, top, window.width(), window.height() - top);
}

}  // namespace mdlPrint
