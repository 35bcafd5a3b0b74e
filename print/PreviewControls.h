// What the two print previews (the cheat sheets and the team sheets) share:
// the row of "Previous Page", "Next Page", "Print" and "Close" buttons with
// the page label beside them, the preview below, the window maximised over
// the screen, the paging rules and the preview stretched over the window.
#pragma once

#include <cstdint>
#include <QPushButton>

class QDialog;
class QLabel;
class QWidget;

namespace pw {
class GridPreview;
}

namespace mdlPrint {

struct PreviewControls {
    QPushButton* cmdPreviousPage = nullptr;
    QPushButton* cmdNextPage = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblPageCount = nullptr;  // "Label1" until a page is shown
    pw::GridPreview* fpSpreadPreview1 = nullptr;
};

// The controls at their design places on the window (twips at the window's
// DPI), the preview at 120, 600 with the given design size.
PreviewControls AddPreviewControls(QDialog& window, int previewWidthTw, int previewHeightTw);

// The same on a preview window W: its control members set and the buttons'
// clicks bound to its cmdPreviousPage_Click, cmdNextPage_Click,
// cmdPrint_Click and cmdClose_Click.
template <class W>
void AddPreviewControlsTo(W& window, int previewWidthTw, int previewHeightTw)
{
    const PreviewControls c = AddPreviewControls(window, previewWidthTw, previewHeightTw);
    window.cmdPreviousPage = c.cmdPreviousPage;
    window.cmdNextPage = c.cmdNextPage;
    window.cmdPrint = c.cmdPrint;
    window.cmdClose = c.cmdClose;
    window.lblPageCount = c.lblPageCount;
    window.fpSpreadPreview1 = c.fpSpreadPreview1;
    QObject::connect(c.cmdPreviousPage, &QPushButton::clicked, &window, &W::cmdPreviousPage_Click);
    QObject::connect(c.cmdNextPage, &QPushButton::clicked, &window, &W::cmdNextPage_Click);
    QObject::connect(c.cmdPrint, &QPushButton::clicked, &window, &W::cmdPrint_Click);
    QObject::connect(c.cmdClose, &QPushButton::clicked, &window, &W::cmdClose_Click);
}

// Maximised; its normal size is the whole work area as well, so the window
// fills the screen also where nothing applies the maximised state.
void MaximisePreview(QDialog& window, QWidget* owner);

// The buttons and the label for page `current` (from 0) of `count`:
// "Previous Page" only after the first page, "Next Page" only before the
// last, the label "Page n of m".
void ShowPageControls(const PreviewControls& c, int current, int count);

// "Next Page" and "Previous Page": the page moves by one and true is
// returned (the page is then shown); past either end it stays where it was.
bool NextPage(int16_t& current, int count);
bool PreviousPage(int16_t& current);

// The resize: the preview keeps its top and takes the window's whole width
// and the height below its top; nothing changes when there is none.
void FitPreview(const QDialog& window, pw::GridPreview& preview);

}  // namespace mdlPrint
