/*
 * Builds the modal report dialog: the constructor lays out a report box and two buttons, then
 * Form_Load fills the box's document from the given sources through ReportDocument::Build. Print
 * sends that same document to the default printer through ReportPrinting; with no printer it
 * offers a PDF through ReportPdfFile instead, and a failed print is reported with the printer's
 * reason. Save hands over to ReadingFiles::SaveCurrentReading, which is given only this window as
 * parent, not the shown document.
 */
#include "frmsave.h"

#include "banners.h"
#include "formkit.h"
#include "linklabel.h"
#include "readingfiles.h"
#include "reportpdffile.h"
#include "report/reportprinting.h"
#include "reportbox.h"
#include "shell/dialogs.h"

#include <QPrinter>
#include <QPushButton>

using namespace FormKit;

namespace {

// Dialog size in twips, applied in the constructor as the window's fixed size.
constexpr int ClientWidth = 7725;
constexpr int ClientHeight = 7935;

constexpr Placement Layout[] = {
    {"Label14", 1387, 0, 4950, 435},
    {"RTB", 30, 480, 7665, 6135},
    {"cmdPrint", 6555, 6660, 1125, 345},
    {"cmdSave", 5400, 6660, 1125, 345},
    {"fraFullBrand", 30, 7080, 7665, 855},
    {"lblCobrand", 120, 165, 7425, 615},
    {"lblFullBrand", 120, 165, 7425, 615},
};

const QColor Walnut(86, 38, 22);     // window background
const QColor DarkMaroon(64, 0, 0);   // offer frame background

} // namespace

FrmSave::FrmSave(const ReportDocument::Sources &sources, QWidget *parent)
    : QDialog(parent)
{
    prepareWindow(this, "frmSave");
    createWidgets();
    connectSignals();
    // Form_Load fills m_rtb, so it must come after createWidgets.
    Form_Load(sources);

    setModal(true);
    setFixedSize(twips(ClientWidth), twips(ClientHeight));
    centreOnScreen(this);
    setAccessibleDescription(QStringLiteral("Career report for %1, to print or save").arg(sources.sunSign));
}

FrmSave::~FrmSave() = default;

void FrmSave::createWidgets()
{
    setFont(verdana(8.25));
    setBackground(this, Walnut);

    m_banners = std::make_unique<Banners>(addBanners(this, true, DarkMaroon, Grey));

    m_rtb = new ReportBox(this);
    m_rtb->setObjectName(QStringLiteral("RTB"));
    m_rtb->setFont(ReportDocument::BaseFont());
    // Undo is off, so building the report leaves no undo history behind in the document.
    m_rtb->document()->setUndoRedoEnabled(false);
    QPalette palette = m_rtb->palette();
    // Both colours are set here, so the report reads black on parchment whatever the system
    // palette is.
    palette.setColor(QPalette::Base, Parchment);
    palette.setColor(QPalette::Text, Qt::black);
    m_rtb->setPalette(palette);
    m_rtb->setAccessibleName(QStringLiteral("Report"));

    m_cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    m_cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    m_cmdPrint->setAccessibleName(QStringLiteral("Print"));
    m_cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    m_cmdSave->setFont(msSansSerif(8.25));
    m_cmdSave->setAccessibleName(QStringLiteral("Save"));

    placeAll(this, Layout);

    setTabOrder(m_rtb, m_cmdPrint);
    setTabOrder(m_cmdPrint, m_cmdSave);
    appendLinksToTabOrder(this);
}

void FrmSave::connectSignals()
{
    connect(m_cmdPrint, &QPushButton::clicked, this, &FrmSave::cmdPrint_Click);
    connect(m_cmdSave, &QPushButton::clicked, this, &FrmSave::cmdSave_Click);
}

void FrmSave::Form_Load(const ReportDocument::Sources &sources)
{
    ReportDocument::Build(*m_rtb->document(), sources);
    // Moving the cursor to the start opens the report scrolled to its top.
    m_rtb->moveCursor(QTextCursor::Start);
    m_rtb->setFocus();
}

void FrmSave::cmdPrint_Click()
{
    // The whole report, never just what happens to be selected.
    QTextCursor cursor = m_rtb->textCursor();
    cursor.clearSelection();
    m_rtb->setTextCursor(cursor);

    const ReportPrinting::DefaultPrinterLookup found = ReportPrinting::DefaultPrinter();
    // NoDefaultChosen means no default printer has been picked; every other outcome without a
    // printer is reported as no printer set up.
    if (!found.printer) {
        // Most homes have no printer at all: a PDF keeps the report as well.
        const QString why = found.outcome == ReportPrinting::DefaultPrinterLookup::NoDefaultChosen
                                ? QStringLiteral("No default printer is chosen. Choose one in the system's printer "
                                                 "settings, then press Print again.")
                                : QStringLiteral("No printer is set up. Set up a printer, then press Print again.");
        // Yes saves the document as a PDF; either answer ends here without any attempt to print.
        if (Dialogs::question(this, MessageIcon::Information,
                              why + QStringLiteral(" Save the report as a PDF instead?")))
            ReportPdfFile::SaveReport(this, *m_rtb->document());
        return;
    }
    const ReportPrinting::PrintResult printing = ReportPrinting::Print(*m_rtb->document(), *found.printer);
    if (!printing.printed) {
        QString text = QStringLiteral("The report could not be printed.");
        // The reason goes on its own line, and only when the printing code gave one.
        if (!printing.reason.isEmpty())
            text += u'\n' + printing.reason;
        Dialogs::message(this, MessageIcon::Critical, text);
    }
}

void FrmSave::cmdSave_Click()
{
    // Saving is left wholly to ReadingFiles; the report shown here is not passed on.
    ReadingFiles::SaveCurrentReading(this);
}
