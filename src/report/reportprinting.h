#pragma once

#include <functional>
#include <memory>

class QPrinter;
class QTextDocument;

// Printing the report: the whole document as one job on the page's printable area, with
// nothing added (no page numbers, header or title), and finding the system's default printer.
namespace ReportPrinting {

// False when the printer could not take the job.
bool Print(const QTextDocument &document, QPrinter &printer);

// The system's default printer, or nothing when none is set up. Never some other queue:
// a default-constructed QPrinter would pick any installed one, or turn into a PDF writer.
std::unique_ptr<QPrinter> DefaultPrinter();

// Test seam: where DefaultPrinter() gets its printer; an empty function restores the system's.
using PrinterSource = std::function<std::unique_ptr<QPrinter>()>;
void SetPrinterSourceForTesting(PrinterSource source);

} // namespace ReportPrinting
