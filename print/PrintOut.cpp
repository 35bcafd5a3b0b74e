#include "print/PrintOut.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QString>

#include "base/Platform.h"
#include "widgets/GridModel.h"
#include "widgets/GridPrint.h"
#include "widgets/Seams.h"

namespace mdlPrint {

namespace {

// A printout to a file is replaced as the program's other files are: the
// document is made aside, checked to be whole (a PDF ends in its end-of-file
// mark; a full disk cuts it short without the writer saying so), then put in
// place of the old file through the whole-file replacement, which also
// refuses a name that is no regular file. On failure the old file is as it
// was.
bool PrintToFile(const QList<const pw::GridModel*>& pages, QPrinter& printer, const QString& file, QString* error)
{
    QTemporaryDir aside;
    if (!aside.isValid()) {
        *error = aside.errorString();
        return false;
    }
    const QString made = aside.filePath(QStringLiteral("print.pdf"));
    // A printer of its own with the program printer's settings: a printer
    // whose file could not be written once writes nothing ever after.
    QPrinter toFile(QPrinter::HighResolution);
    toFile.setOutputFormat(QPrinter::PdfFormat);
    toFile.setPdfVersion(printer.pdfVersion());
    toFile.setResolution(printer.resolution());
    toFile.setPageLayout(printer.pageLayout());
    toFile.setFullPage(printer.fullPage());
    toFile.setColorMode(printer.colorMode());
    toFile.setDocName(printer.docName());
    toFile.setCreator(printer.creator());
    toFile.setOutputFileName(made);
    const bool printed = pw::GridPrintDocument(pages, toFile);
    QFile f(made);
    QByteArray bytes;
    if (printed && f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    if (!printed || bytes.isEmpty() || !bytes.trimmed().endsWith("%%EOF")) {
        *error = QStringLiteral("The printout could not be made whole");
        return false;
    }
    return pw::WriteWholeFile(file, bytes, error);
}

}  // namespace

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
        QString error;
        ok = PrintToFile(pages, printer, file, &error);
        // the next request asks again rather than silently replacing this file
        if (asked) printer.setOutputFileName(QString());
        if (!ok) pw::Msg::Show(QStringLiteral("Error Printing - Could not write the file ") + file + QStringLiteral(" - ") + error);
        return ok;
    }
    for (const pw::GridModel* page : pages) {
        if (!page) continue;
        if (!pw::GridPrint(*page, printer)) {
            pw::Msg::Show(QStringLiteral("Error Printing - The printer ") + printer.printerName() +
                          QStringLiteral(" could not be opened"));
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
