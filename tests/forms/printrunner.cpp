// A stand-in for the program printing a report, for the real printer tests: run as a
// process of its own, because the print system's client library reads its settings
// (CUPS_SERVER, PRINTER) once per process. Shows the result window for a reading born
// on 21 March 1990, opens its report window and presses Print; with --pdf PATH it then
// keeps the report as that PDF from the result window's File menu. Questions are answered
// No. Prints every message shown, one a line: "question" or "message", the icon, the text
// (line breaks as \n).
#include "engine/modcareerastrology.h"
#include "forms/frmcareerastrology.h"
#include "forms/frmsave.h"
#include "shell/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QString pdf;
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() == 2 && arguments.first() == QLatin1String("--pdf")) {
        pdf = arguments.at(1);
    } else if (!arguments.isEmpty()) {
        std::fputs("usage: printrunner [--pdf PATH]\n", stderr);
        return 2;
    }
    Dialogs::setScripted(true);
    Dialogs::queueAnswer(false);

    using namespace modCareerAstrology;
    CurrentReading = {QStringLiteral("Mary Smith"), QStringLiteral("21"), QStringLiteral("March"),
                      QStringLiteral("1990"), QStringLiteral("Aries")};
    const std::unique_ptr<FrmCareerAstrology> result
        = std::make_unique<FrmCareerAstrology>(*ComposeReading(QStringLiteral("Aries")));
    {
        FrmSave report(result->reportSources());
        report.findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
    }
    if (!pdf.isEmpty()) {
        Dialogs::queueFileName(pdf);
        result->findChild<QAction *>(QStringLiteral("mnuSavePdf"))->trigger();
    }

    for (const Dialogs::Shown &shown : Dialogs::shown()) {
        std::printf("%s %s %s\n", shown.question ? "question" : "message",
                    shown.icon == MessageIcon::Critical ? "critical" : "information",
                    QString(shown.text).replace(u'\n', QLatin1String("\\n")).toUtf8().constData());
    }
    return 0;
}
