/*
 * Sends a list of grids to the shared printer along one of two paths: a PDF printer takes the
 * whole list in a single call, any other takes the pages one by one. Both report a failure in a
 * message box and through the result.
 */
#include "print/PrintOut.h"

#include <QPrinter>
#include <QString>

#include "widgets/GridModel.h"
#include "widgets/GridPrint.h"
#include "widgets/Seams.h"

namespace mdlPrint {

bool PrintPages(const QList<const pw::GridModel*>& pages)
{
    if (pages.isEmpty()) return true;
    QPrinter& printer = pw::AppPrinter();
    bool ok = true;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        QString file = printer.outputFileName();
        const bool asked = file.isEmpty();
        if (asked) {
            file = pw::FileDialogs::Save(QStringLiteral("PDF Files (*.pdf)|*.pdf"), QStringLiteral("Print to File"));
            if (file.isEmpty()) return false;
            printer.setOutputFileName(file);
        }
        ok = pw::GridPrintDocument(pages, printer);
        // the next request asks again rather than silently replacing this file
        if (asked) printer.setOutputFileName(QString());
        if (!ok) pw::Msg::Show(QStringLiteral("Error Printing - Could not write the file ") + file);
        return ok;
    }
    for (const pw::GridModel* page : pages) {
        // A null entry is passed over and does not count as a failure.
        if (!page) continue;
        if (!pw::GridPrint(*page, printer)) {
            pw::Msg::Show(QStringLiteral("Error Printing - The printer ") + printer.printerName() +
                          QStringLiteral(" could not be opened"));
            // Pages sent before this one stay sent; the rest are not tried.
            return false;
        }
    }
    return ok;
}

QString HeaderText(const QString& text)
{
    QString out = text;
    // "1/2" becomes "1//2".
    out.replace(QLatin1Char('/'), QStringLiteral("//"));
    return out;
}

}  // namespace mdlPrint
