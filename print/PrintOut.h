// Sending finished pages to the program's printer (pw::AppPrinter()).
//
// On a printer every page is a document of its own, in the given order. When
// the printer writes a file instead (no printer installed, or "Print to File"
// chosen in the printer set-up), the pages of one request go into that file as
// one document, so no page overwrites the one before; a file printer without a
// file name asks for one first (cancelling prints nothing).
#pragma once

#include <QList>
#include <QString>

namespace pw {
class GridModel;
}

namespace mdlPrint {

// True when every page was sent; a printer that cannot be opened shows
// "Error Printing - " and the reason, and stops the request.
bool PrintPages(const QList<const pw::GridModel*>& pages);

// Escapes a text for a page header or footer: a slash prints as itself.
QString HeaderText(const QString& text);

}  // namespace mdlPrint
