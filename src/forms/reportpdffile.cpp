/*
 * Saves the report as a PDF file. SaveReport asks for a path, looks up the default printer, and
 * has ReportPrinting lay the report out on that printer's page. If writing fails, it shows the
 * text from SaveFailureMessage as a critical message.
 */
#include "reportpdffile.h"

#include "report/reportprinting.h"
#include "shell/dialogs.h"

#include <QDir>
#include <QPrinter>

namespace ReportPdfFile {

void SaveReport(QWidget *parent, const QTextDocument &report)
{
    const QString path = Dialogs::saveFileName(parent, QStringLiteral("Save the Report as PDF"),
                                               QStringLiteral("PDF documents (*.pdf)"), Suffix);
    // An empty path, which is what a cancelled dialog gives, ends here with nothing written and no
    // message.
    if (path.isEmpty())
        return;

    // On the paper the report would be printed on, so the file prints as Print would.
    const ReportPrinting::DefaultPrinterLookup printer = ReportPrinting::DefaultPrinter();
    const FileSaving::Result result
        = ReportPrinting::SaveAsPdf(path, report, ReportPrinting::PdfPageFor(printer.printer.get()));
    if (!result.ok)
        Dialogs::message(parent, MessageIcon::Critical, SaveFailureMessage(path, result.reason));
}

QString SaveFailureMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("The report could not be saved to \"%1\".\n%2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace ReportPdfFile
