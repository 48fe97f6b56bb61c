#pragma once

#include <QString>

class QTextDocument;
class QWidget;

// Keeping the report as a PDF file, as the windows use it: asking where, laying it out
// for the default printer's paper, and turning a failure into the message the user sees.
namespace ReportPdfFile {

inline constexpr QLatin1StringView Suffix("pdf");

// Asks where, writes the report there and reports a failure; nothing when the user cancels.
void SaveReport(QWidget *parent, const QTextDocument &report);

// The critical message for a PDF that cannot be written.
QString SaveFailureMessage(const QString &path, const QString &reason);

} // namespace ReportPdfFile
