#pragma once

#include "report/filesaving.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QTextDocument;

// Printing the report: the whole document as one job on the page's printable area, with
// nothing added (no page numbers, header or title), finding the system's default printer,
// and keeping the report as a PDF laid out as the printer would print it.
namespace ReportPrinting {

struct PrintResult
{
    bool printed = false;
    QString reason; // the print system's own words when it refused the job, else empty
};

// Sends the document to the printer as one job; not printed when the job could not be
// made, or the print system refused it.
PrintResult Print(const QTextDocument &document, QPrinter &printer);

struct DefaultPrinterLookup
{
    enum Outcome { Found, NoPrinterInstalled, NoDefaultChosen };
    Outcome outcome = NoPrinterInstalled;
    std::unique_ptr<QPrinter> printer; // set when found
};

// The system's default printer, or why there is none. Never some other queue: a
// default-constructed QPrinter would pick any installed one, or turn into a PDF writer.
DefaultPrinterLookup DefaultPrinter();

// Test seam: where DefaultPrinter() gets its answer; an empty function restores the system's.
using PrinterSource = std::function<DefaultPrinterLookup()>;
void SetPrinterSourceForTesting(PrinterSource source);

// The page a PDF of the report is laid out on.
struct PdfPage
{
    QPageLayout layout;
    int resolution = 1200; // dots per inch the text is laid out in
};

// The default printer's paper, printable area and resolution when there is a default
// printer; else A4 (Letter in the United States) with the margins a printer gets that
// states none of its own.
PdfPage PdfPageFor(const QPrinter *defaultPrinter);

// Writes the document as Print lays it out, on that page, as the PDF file at path.
FileSaving::Result SaveAsPdf(const QString &path, const QTextDocument &document, const PdfPage &page);

} // namespace ReportPrinting
