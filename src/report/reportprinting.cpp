#include "reportprinting.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace ReportPrinting {

namespace {

PrinterSource &printerSource()
{
    static PrinterSource source;
    return source;
}

std::unique_ptr<QPrinter> systemDefaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace

bool Print(const QTextDocument &document, QPrinter &printer)
{
    // The job carries the teal headings; a queue without a driver would otherwise get
    // grey, and a black-and-white printer turns colour to grey by itself.
    printer.setColorMode(QPrinter::Color);
    // A copy laid out on the printer itself, in its own pixels and one page at a time:
    // QTextDocument::print adds page numbers and margins to a document without a page size.
    const std::unique_ptr<QTextDocument> pages(document.clone());
    pages->documentLayout()->setPaintDevice(&printer);
    pages->setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
    pages->print(&printer);
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

std::unique_ptr<QPrinter> DefaultPrinter()
{
    return printerSource() ? printerSource()() : systemDefaultPrinter();
}

void SetPrinterSourceForTesting(PrinterSource source)
{
    printerSource() = std::move(source);
}

} // namespace ReportPrinting
