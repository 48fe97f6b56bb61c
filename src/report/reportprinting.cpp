#include "reportprinting.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QLibrary>
#include <QLocale>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace ReportPrinting {

namespace {

// Qt's margins for a page whose printer states no printable area of its own, as a
// driverless queue does.
const QMarginsF StandardMargins(10, 10, 10, 10);

PrinterSource &printerSource()
{
    static PrinterSource source;
    return source;
}

DefaultPrinterLookup systemDefaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        return {DefaultPrinterLookup::Found, std::make_unique<QPrinter>(info, QPrinter::HighResolution)};
    // CUPS chooses no default by itself: printers set up without one chosen are common.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return {DefaultPrinterLookup::NoPrinterInstalled, nullptr};
    return {DefaultPrinterLookup::NoDefaultChosen, nullptr};
}

// A copy laid out on the device itself, in its own pixels and one page of pageSize at a
// time: QTextDocument::print adds page numbers and margins to a document without a page size.
void printPages(const QTextDocument &document, QPagedPaintDevice &device, const QSizeF &pageSize)
{
    const std::unique_ptr<QTextDocument> pages(document.clone());
    pages->documentLayout()->setPaintDevice(&device);
    pages->setPageSize(pageSize);
    pages->print(&device);
}

// Qt hands the finished job to CUPS on this thread as the last thing it does, and does not
// look at the answer: a queue that is not accepting jobs, or one removed meanwhile, would
// print nothing while the printer reports success. libcups keeps the answer per thread.
// The library is the one Qt's print plugin has loaded already; linking it instead would
// load it, and the dozen libraries it needs, at every start of the program.
PrintResult printSystemAnswer()
{
    static QLibrary cups(QStringLiteral("cups"), 2);
    // ipp_status_t cupsLastError(void) and const char *cupsLastErrorString(void): the
    // library's stable interface since CUPS 1.2.
    using LastError = int (*)();
    using LastErrorString = const char *(*)();
    const auto lastError = reinterpret_cast<LastError>(cups.resolve("cupsLastError"));
    const auto lastErrorString = reinterpret_cast<LastErrorString>(cups.resolve("cupsLastErrorString"));
    if (!lastError || !lastErrorString)
        return {true, {}};
    // IPP's successful answers are 0x0000 to 0x00ff.
    const int status = lastError();
    if (status >= 0 && status <= 0x00ff)
        return {true, {}};
    return {false, QString::fromUtf8(lastErrorString()).trimmed()};
}

} // namespace

PrintResult Print(const QTextDocument &document, QPrinter &printer)
{
    // The job carries the teal headings; a queue without a driver would otherwise get
    // grey, and a black-and-white printer turns colour to grey by itself.
    printer.setColorMode(QPrinter::Color);
    printPages(document, printer, printer.pageRect(QPrinter::DevicePixel).size());
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return {false, {}};
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return {true, {}};
    return printSystemAnswer();
}

DefaultPrinterLookup DefaultPrinter()
{
    return printerSource() ? printerSource()() : systemDefaultPrinter();
}

void SetPrinterSourceForTesting(PrinterSource source)
{
    printerSource() = std::move(source);
}

PdfPage PdfPageFor(const QPrinter *defaultPrinter)
{
    if (defaultPrinter)
        return {defaultPrinter->pageLayout(), defaultPrinter->resolution()};
    const QPageSize paper(QLocale().territory() == QLocale::UnitedStates ? QPageSize::Letter : QPageSize::A4);
    return {QPageLayout(paper, QPageLayout::Portrait, StandardMargins, QPageLayout::Point), PdfPage().resolution};
}

FileSaving::Result SaveAsPdf(const QString &path, const QTextDocument &document, const PdfPage &page)
{
    // Made in memory first: the PDF writer does not notice a write that fails half-way,
    // while the whole file written at once is checked to the last byte.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Quorvane"));
        writer.setResolution(page.resolution);
        writer.setPageLayout(page.layout);
        printPages(document, writer, writer.pageLayout().paintRectPixels(writer.resolution()).size());
    }
    if (pdf.isEmpty())
        return {false, QStringLiteral("The PDF could not be made.")};
    return FileSaving::ReplaceWhole(path, pdf);
}

} // namespace ReportPrinting
