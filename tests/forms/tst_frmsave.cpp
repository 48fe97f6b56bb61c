/*
 * Exercises the report window showing an Aries reading: its layout, keys, closing, links,
 * clipboard guarding and printing. init points report printing at a hook that either writes each
 * job as a numbered PDF in a temporary folder or reports the missing-printer reason held in
 * m_printers, and it also empties the clipboard. openReport then builds and activates the window
 * for a given name. pointOn and pressBesideLineBefore turn report text into viewport points
 * through a text cursor, and movePointer sends raw move events to those points. Printed or saved
 * files are read back as text and compared with the box's document.
 */
#include "../support/guitest.h"
#include "../support/pdftext.h"
#include "../support/ariesreport.h"

#include "engine/modcareerastrology.h"
#include "forms/frmsave.h"
#include "forms/reportbox.h"
#include "report/reportprinting.h"
#include "shell/weblinks.h"

#include <QClipboard>
#include <QFrame>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>

namespace {

// Known text placed on the clipboard before an action, so the test can tell whether the box wiped
// it.
const QString CopiedText = QStringLiteral("copied from the report");

// The pointer moving over a widget with no button held. (QTest::mouseMove moves the
// system cursor instead, which not every platform turns into an event.)
void movePointer(QWidget *widget, const QPoint &point, Qt::MouseButtons held = Qt::NoButton)
{
    // Sent directly to the widget; held carries the buttons that are down, so passing
    // Qt::LeftButton simulates a drag.
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class TestFrmSave : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void load_showsDesignedWindow();
    void keys_pressTheirButtons_data();
    void keys_pressTheirButtons();
    void closing_escapeAndCloseBox_data();
    void closing_escapeAndCloseBox();
    void links_openOnLeftPressOnly_data();
    void links_openOnLeftPressOnly();
    void links_handPointerOverLinksOnly();
    void clipboard_emptiedByTheBoxOnly_data();
    void clipboard_emptiedByTheBoxOnly();
    void clipboard_keyboardCopyWipedByNextMove();
    void primarySelection_emptiedAfterMouseSelection();
    void print_withoutDefaultPrinter_offersPdf_data();
    void print_withoutDefaultPrinter_offersPdf();
    void print_failing_saysSo();
    void print_wholeReportEvenWithSelection();
    void print_twice_printsTwoIdenticalJobs();

private:
    // The default name produces a document whose first line is "Name: Mary Smith".
    FrmSave *openReport(const QString &name = QStringLiteral("Mary Smith"));
    // Looks up the report box by its object name on every call.
    ReportBox *box() const { return m_report->findChild<ReportBox *>("RTB"); }
    QPushButton *button(const char *name) const { return m_report->findChild<QPushButton *>(name); }
    // The centre of the n-th character of the text's first occurrence, in the box's viewport.
    QPoint pointOn(const QString &text, int offset = 1) const;
    // Left presses all along the blank space right of the line on screen before the one
    // the text starts.
    void pressBesideLineBefore(const QString &text) const;
    // Keeps the save routine itself out of these tests; the button and its keys stay.
    void detachSave() const;

    GuiTestFixture m_fixture;
    QPointer<FrmSave> m_report;
    // A new temporary directory for each test; job files and saved PDFs go here and are removed
    // along with it.
    std::unique_ptr<QTemporaryDir> m_jobs;
    QStringList m_printed; // the PDF files the stand-in printer wrote
    // What the stand-in system offers: a default printer, or why there is none.
    ReportPrinting::DefaultPrinterLookup::Outcome m_printers = ReportPrinting::DefaultPrinterLookup::Found;
};

void TestFrmSave::init()
{
    m_fixture.setUp();
    // Replaced rather than reused, so job numbering starts over and the files from the previous
    // test are gone.
    m_jobs = std::make_unique<QTemporaryDir>();
    m_printed.clear();
    m_printers = ReportPrinting::DefaultPrinterLookup::Found;
    // Every print goes to a PDF file here, never to a real queue.
    ReportPrinting::SetPrinterSourceForTesting([this]() -> ReportPrinting::DefaultPrinterLookup {
        if (m_printers != ReportPrinting::DefaultPrinterLookup::Found)
            return {m_printers, nullptr};
        // Job files are numbered from the count so far: the first print writes job-1.pdf and the
        // second writes job-2.pdf.
        const QString path = m_jobs->filePath(QStringLiteral("job-%1.pdf").arg(m_printed.size() + 1));
        m_printed.append(path);
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return {ReportPrinting::DefaultPrinterLookup::Found, std::move(printer)};
    });
    // Every test starts with an empty clipboard, so copy checks see only their own text.
    QGuiApplication::clipboard()->clear();
}

void TestFrmSave::cleanup()
{
    m_fixture.closeWindows();
    m_fixture.tearDown();
}

FrmSave *TestFrmSave::openReport(const QString &name)
{
    m_report = new FrmSave(ariesReading(name));
    m_report->show();
    if (!QTest::qWaitForWindowActive(m_report))
        qWarning("report window did not become active");
    return m_report;
}

QPoint TestFrmSave::pointOn(const QString &text, int offset) const
{
    ReportBox *rtb = box();
    // Position of the text's first occurrence in the plain text; if the text is absent, a null
    // point is returned and callers check for it.
    const int at = int(rtb->document()->toPlainText().indexOf(text));
    if (at < 0)
        return {};
    QTextCursor cursor(rtb->document());
    // The cursor is placed on the character and scrolled into view first, so the rectangles it
    // yields lie inside the visible viewport.
    cursor.setPosition(at + offset);
    rtb->setTextCursor(cursor);
    rtb->ensureCursorVisible();
    const QRect before = rtb->cursorRect(cursor);
    cursor.setPosition(at + offset + 1);
    const QRect after = rtb->cursorRect(cursor);
    // The midpoint between the cursor positions before and after the character falls on the
    // character itself; with the default offset of 1, that is the text's second character.
    return QPoint((before.left() + after.left()) / 2, before.center().y());
}

void TestFrmSave::pressBesideLineBefore(const QString &text) const
{
    ReportBox *rtb = box();
    QTextCursor cursor(rtb->document());
    // The position one character back is the end of the previous screen line.
    cursor.setPosition(int(rtb->document()->toPlainText().indexOf(text)));
    const QRect start = rtb->cursorRect(cursor);
    cursor.setPosition(cursor.position() - 1);
    const QRect lastSpace = rtb->cursorRect(cursor);
    // The press positions only make sense when the text starts a new screen line, so the previous
    // character must lie wholly above it.
    QVERIFY2(lastSpace.bottom() < start.top(), "the text starts a line on screen");
    // Presses every third pixel, from just right of that character to the viewport edge, at the
    // vertical centre of the previous line.
    for (int x = lastSpace.right() + 1; x < rtb->viewport()->width(); x += 3)
        QTest::mousePress(rtb->viewport(), Qt::LeftButton, {}, QPoint(x, lastSpace.center().y()));
}

void TestFrmSave::detachSave() const
{
    // Disconnects every slot of the report window from Save's clicked signal, so pressing Save
    // still emits clicked, which spies count, but runs no save.
    QObject::disconnect(button("cmdSave"), &QPushButton::clicked, m_report, nullptr);
}

void TestFrmSave::load_showsDesignedWindow()
{
    openReport();
    QCOMPARE(m_report->objectName(), QStringLiteral("frmSave"));
    QCOMPARE(m_report->windowTitle(), QStringLiteral("Quorvane v1.15"));
    QVERIFY(m_report->isModal());
    QCOMPARE(m_report->size(), QSize(515, 529)); // 7725 x 7935 twips
    QCOMPARE(m_report->minimumSize(), m_report->maximumSize());
    // The window background must be this exact RGB value.
    QCOMPARE(m_report->palette().color(QPalette::Window), QColor(86, 38, 22));

    ReportBox *rtb = box();
    QVERIFY(rtb);
    QCOMPARE(rtb->geometry(), QRect(2, 32, 511, 409));
    QCOMPARE(button("cmdPrint")->geometry(), QRect(437, 444, 75, 23));
    QCOMPARE(button("cmdSave")->geometry(), QRect(360, 444, 75, 23));
    QCOMPARE(button("cmdPrint")->text(), QStringLiteral("&Print"));
    QCOMPARE(button("cmdSave")->text(), QStringLiteral("&Save"));
    // Save alone is set in MS Sans Serif (drawn in its stand-in), 8.25 pt: 11 pixels at 96 dots per inch.
    const QFont saveFont = button("cmdSave")->font();
    QCOMPARE(saveFont.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(saveFont.pixelSize(), 11);
    QCOMPARE(QFontInfo(saveFont).pixelSize(), 11);
    QVERIFY(!saveFont.bold() && !saveFont.italic() && !saveFont.underline());
    QCOMPARE(rtb->palette().color(QPalette::Base), QColor(172, 162, 151));
    QVERIFY(rtb->isReadOnly());
    // The document starts with the name line that ariesReading built from the given name.
    QVERIFY(rtb->document()->toPlainText().startsWith(QStringLiteral("Name: Mary Smith\n")));
    // The document is longer than the box: it scrolls.
    QVERIFY(rtb->verticalScrollBar()->maximum() > 0);

    // The offer frame spans the bottom; the co-brand offer lies in front.
    auto *frame = m_report->findChild<QFrame *>("fraFullBrand");
    QCOMPARE(frame->geometry(), QRect(2, 472, 511, 57));
    // The widget found at the frame's centre is the co-brand label, so it lies on top of the
    // frame's other children.
    QCOMPARE(frame->childAt(frame->rect().center())->objectName(), QStringLiteral("lblCobrand"));
    // The forum strip lies entirely above the report box.
    QVERIFY(m_report->findChild<QLabel *>("Label14")->geometry().bottom() < rtb->y());

    // Each of the three focusable controls needs an accessible name; the failure message names the
    // control that lacks one.
    for (QWidget *widget : {static_cast<QWidget *>(rtb), static_cast<QWidget *>(button("cmdPrint")),
                            static_cast<QWidget *>(button("cmdSave"))})
        QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));

    // Tab order: the box, Print, Save.
    QTRY_COMPARE(QApplication::focusWidget(), rtb);
    QTest::keyClick(rtb, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), button("cmdPrint"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button("cmdSave"));
}

void TestFrmSave::keys_pressTheirButtons_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("pressed");

    QTest::newRow("Alt+P in the box") << "RTB" << int(Qt::Key_P) << int(Qt::AltModifier) << "cmdPrint";
    QTest::newRow("Alt+S in the box") << "RTB" << int(Qt::Key_S) << int(Qt::AltModifier) << "cmdSave";
    QTest::newRow("Alt+S on Print") << "cmdPrint" << int(Qt::Key_S) << int(Qt::AltModifier) << "cmdSave";
    QTest::newRow("Enter on Print") << "cmdPrint" << int(Qt::Key_Return) << 0 << "cmdPrint";
    QTest::newRow("Space on Print") << "cmdPrint" << int(Qt::Key_Space) << 0 << "cmdPrint";
    QTest::newRow("Enter on Save") << "cmdSave" << int(Qt::Key_Return) << 0 << "cmdSave";
    QTest::newRow("keypad Enter on Save") << "cmdSave" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "cmdSave";
    QTest::newRow("Space on Save") << "cmdSave" << int(Qt::Key_Space) << 0 << "cmdSave";
    // An empty pressed column means the key must press no button: Enter in the read-only box
    // clicks neither Print nor Save.
    QTest::newRow("Enter in the box") << "RTB" << int(Qt::Key_Return) << 0 << "";
    QTest::newRow("keypad Enter in the box") << "RTB" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "";
}

void TestFrmSave::keys_pressTheirButtons()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, pressed);

    openReport();
    // Save's own action is detached, so Save presses are only counted; Print still prints through
    // the hook.
    detachSave();
    QSignalSpy printClicks(button("cmdPrint"), &QPushButton::clicked);
    QSignalSpy saveClicks(button("cmdSave"), &QPushButton::clicked);
    QWidget *target = m_report->findChild<QWidget *>(focus);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    // Snapshot of the text, used below to show that no key changed the report.
    const QString before = box()->document()->toPlainText();

    // Enter reaches a dialog's default button at once; access keys and Space click after
    // the button's short press animation.
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Waits only for the expected button; the exact counts that follow prove the other button
    // stayed idle.
    if (pressed == QLatin1String("cmdPrint"))
        QTRY_COMPARE(printClicks.size(), 1);
    else if (pressed == QLatin1String("cmdSave"))
        QTRY_COMPARE(saveClicks.size(), 1);
    QCOMPARE(printClicks.size(), pressed == QLatin1String("cmdPrint") ? 1 : 0);
    QCOMPARE(saveClicks.size(), pressed == QLatin1String("cmdSave") ? 1 : 0);
    // Each Print click produced exactly one job file.
    QCOMPARE(m_printed.size(), printClicks.size());
    QVERIFY(m_report->isVisible());
    QCOMPARE(box()->document()->toPlainText(), before);
}

void TestFrmSave::closing_escapeAndCloseBox_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc in the box") << true;
    QTest::newRow("close box") << false;
}

void TestFrmSave::closing_escapeAndCloseBox()
{
    QFETCH(bool, escape);
    openReport();
    if (escape)
        QTest::keyClick(box(), Qt::Key_Escape);
    else
        m_report->close();
    GuiTestFixture::settle();
    // The window deletes itself after closing, which empties the guarded pointer; nothing was
    // printed.
    QTRY_VERIFY(m_report.isNull());
    QVERIFY(m_printed.isEmpty());
}

void TestFrmSave::links_openOnLeftPressOnly_data()
{
    // The target text sets where the pointer goes; opened lists exactly the addresses expected, in
    // order.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target"); // text the pointer is on
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("opened");

    const QString forum = WebLinks::ForumSite();
    QTest::newRow("left press on a footer") << "Mary" << forum << "left press" << QStringList{forum};
    QTest::newRow("left click on a footer") << "Mary" << forum << "left click" << QStringList{forum};
    QTest::newRow("right press on a footer") << "Mary" << forum << "right press" << QStringList{};
    QTest::newRow("left release on a footer") << "Mary" << forum << "left release" << QStringList{};
    QTest::newRow("move over a footer") << "Mary" << forum << "move" << QStringList{};
    QTest::newRow("left press on plain text") << "Mary" << "Generated" << "left press" << QStringList{};
    QTest::newRow("left press on a heading") << "Mary" << "Name" << "left press" << QStringList{};
    QTest::newRow("address in the name") << "Mary www.Example.org/me" << "www.Example.org" << "left press"
                                         << QStringList{"http://www.example.org/me"};
    QTest::newRow("address in capitals in the name") << "Mary WWW.Example.org" << "WWW.Example.org" << "left press"
                                                     << QStringList{"http://www.example.org"};
    // The address does not fit after the name and starts the next line on screen.
    QTest::newRow("press beside the line a link wraps from")
        << "Mary Smith www.careerreadingsformarysmithandherfriends.example.org" << "www.career" << "left press beside"
        << QStringList{};
    // Names that hold a script or file scheme produce no link, so pressing on them opens nothing.
    QTest::newRow("javascript in the name") << "javascript:alert(1)" << "javascript" << "left press"
                                            << QStringList{};
    QTest::newRow("file address in the name") << "file:///etc/passwd" << "file" << "left press" << QStringList{};
}

void TestFrmSave::links_openOnLeftPressOnly()
{
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(QString, action);
    QFETCH(QStringList, opened);

    openReport(name);
    QWidget *viewport = box()->viewport();
    const QPoint point = pointOn(target);
    // pointOn returns a null point when the target text is missing, so that is ruled out first.
    QVERIFY(!point.isNull());
    // A left press opens the link, and a full left click opens it exactly once; release alone, a
    // right press and hovering open nothing.
    if (action == QLatin1String("left press"))
        QTest::mousePress(viewport, Qt::LeftButton, {}, point);
    else if (action == QLatin1String("left press beside"))
        pressBesideLineBefore(target);
    else if (action == QLatin1String("left click"))
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
    else if (action == QLatin1String("right press"))
        QTest::mousePress(viewport, Qt::RightButton, {}, point);
    else if (action == QLatin1String("left release"))
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
    else
        movePointer(viewport, point);

    QStringList seen;
    // Collects every opened address as a string, to compare with the expected list.
    for (const QUrl &url : std::as_const(m_fixture.opened))
        seen.append(url.toString());
    QCOMPARE(seen, opened);
}

void TestFrmSave::links_handPointerOverLinksOnly()
{
    openReport();
    QWidget *viewport = box()->viewport();
    movePointer(viewport, pointOn(WebLinks::ForumSite()));
    // The pointer shows a hand over the forum link and an I-beam over plain text.
    QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
    movePointer(viewport, pointOn(QStringLiteral("Mary")));
    QCOMPARE(viewport->cursor().shape(), Qt::IBeamCursor);
    // Beside the end of a footer line, on no character.
    const QPoint besideLink = pointOn(WebLinks::ForumSite()) + QPoint(viewport->width() / 2, 0);
    // Half the viewport width to the right, capped five pixels inside the edge so the point stays
    // within the viewport.
    movePointer(viewport, QPoint(qMin(besideLink.x(), viewport->width() - 5), besideLink.y()));
    QCOMPARE(viewport->cursor().shape(), Qt::IBeamCursor);
}

void TestFrmSave::clipboard_emptiedByTheBoxOnly_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("emptied");
    // Any pointer or text event in the box clears the clipboard; clicking either offer label opens
    // its page and leaves the clipboard alone.
    QTest::newRow("pointer moves over the box") << "move" << true;
    QTest::newRow("button pressed in the box") << "press" << true;
    QTest::newRow("button released in the box") << "release" << true;
    QTest::newRow("double click in the box") << "double click" << true;
    QTest::newRow("box text changes") << "change" << true;
    QTest::newRow("click on the co-brand offer") << "lblCobrand" << false;
    QTest::newRow("click on the forum strip") << "Label14" << false;
}

void TestFrmSave::clipboard_emptiedByTheBoxOnly()
{
    QFETCH(QString, action);
    QFETCH(bool, emptied);

    openReport();
    QWidget *viewport = box()->viewport();
    const QPoint point = pointOn(QStringLiteral("Smith"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(CopiedText);

    if (action == QLatin1String("move"))
        movePointer(viewport, point);
    else if (action == QLatin1String("press"))
        QTest::mousePress(viewport, Qt::LeftButton, {}, point);
    else if (action == QLatin1String("release"))
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
    else if (action == QLatin1String("double click"))
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
    else if (action == QLatin1String("change"))
        box()->textCursor().insertText(QStringLiteral("x"));
    else
        QVERIFY(GuiTestFixture::activate(m_report, action));

    // Rows that empty the clipboard expect no page to open; the label rows expect exactly one.
    QCOMPARE(clipboard->text(), emptied ? QString() : CopiedText);
    QCOMPARE(m_fixture.opened.size(), emptied ? 0 : 1);
}

void TestFrmSave::clipboard_keyboardCopyWipedByNextMove()
{
    openReport();
    ReportBox *rtb = box();
    rtb->setFocus();
    rtb->moveCursor(QTextCursor::Start);
    // Shift+End selects the first line, and Ctrl+C copies it even though the box is read-only.
    QTest::keyClick(rtb, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(rtb, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Name: Mary Smith"));

    // The next pointer move over the box wipes out what the keyboard copy placed there.
    movePointer(rtb->viewport(), pointOn(QStringLiteral("Smith")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

void TestFrmSave::primarySelection_emptiedAfterMouseSelection()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        QSKIP("This platform has no primary selection (the offscreen one has none); "
              "tst_frmsave_x11 runs this test under xvfb-run on X11.");

    openReport();
    QWidget *viewport = box()->viewport();
    // The primary selection is filled directly, and a single move over the box must then clear it.
    clipboard->setText(CopiedText, QClipboard::Selection);
    movePointer(viewport, pointOn(QStringLiteral("Smith")));
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), QString());

    // Selecting with the mouse: the box sets the selection on release, the guard empties it after.
    const QPoint from = pointOn(QStringLiteral("Name"), 0);
    // Offset 0 is the first letter of "Name" and offset 4 is the last letter of "Smith", so the
    // drag covers the whole name line.
    const QPoint to = pointOn(QStringLiteral("Smith"), 4);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // A move with the left button held extends the selection between the press and the release.
    movePointer(viewport, to, Qt::LeftButton);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    QVERIFY2(box()->textCursor().hasSelection(), "the drag selected text");
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), QString());
}

void TestFrmSave::print_withoutDefaultPrinter_offersPdf_data()
{
    using Lookup = ReportPrinting::DefaultPrinterLookup;
    QTest::addColumn<int>("printers");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");

    const QString noPrinter = QStringLiteral("No printer is set up. Set up a printer, then press Print again."
                                             " Save the report as a PDF instead?");
    const QString noDefault = QStringLiteral("No default printer is chosen. Choose one in the system's printer"
                                             " settings, then press Print again. Save the report as a PDF instead?");
    // Each missing-printer reason has its own question, answered either yes or no; a yes must lead
    // to a save dialog and a PDF.
    QTest::newRow("no printer, no PDF") << int(Lookup::NoPrinterInstalled) << false << noPrinter;
    QTest::newRow("no printer, PDF") << int(Lookup::NoPrinterInstalled) << true << noPrinter;
    QTest::newRow("printers but no default, no PDF") << int(Lookup::NoDefaultChosen) << false << noDefault;
    QTest::newRow("printers but no default, PDF") << int(Lookup::NoDefaultChosen) << true << noDefault;
}

void TestFrmSave::print_withoutDefaultPrinter_offersPdf()
{
    QFETCH(int, printers);
    QFETCH(bool, yes);
    QFETCH(QString, question);

    openReport();
    // Set after the window opens, so the next lookup returns this reason and no printer.
    m_printers = ReportPrinting::DefaultPrinterLookup::Outcome(printers);
    const QString pdf = m_jobs->filePath(QStringLiteral("report.pdf"));
    // Answers are queued before the click: the question gets yes or no, and for yes the file
    // dialog returns this path.
    Dialogs::queueAnswer(yes);
    if (yes)
        Dialogs::queueFileName(pdf);
    QTest::mouseClick(button("cmdPrint"), Qt::LeftButton);

    const QList<Dialogs::Shown> shown = Dialogs::shown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().question);
    QCOMPARE(shown.first().icon, MessageIcon::Information);
    QCOMPARE(shown.first().text, question);
    QVERIFY(m_report->isVisible());
    // The hook wrote no job file in either case.
    QVERIFY(m_printed.isEmpty());

    const QList<Dialogs::FileDialogShown> dialogs = Dialogs::fileDialogsShown();
    QCOMPARE(dialogs.size(), yes ? 1 : 0);
    QCOMPARE(QFileInfo::exists(pdf), yes);
    if (!yes)
        return;
    QCOMPARE(dialogs.first().kind, Dialogs::FileDialogKind::Save);
    QCOMPARE(dialogs.first().title, QStringLiteral("Save the Report as PDF"));
    QCOMPARE(dialogs.first().filter, QStringLiteral("PDF documents (*.pdf)"));
    QCOMPARE(dialogs.first().defaultSuffix, QStringLiteral("pdf"));
    QVERIFY2(PdfText::toolsInstalled(), "pdftotext is missing: install poppler-utils (scripts/ensure-deps.sh --tests)");
    // The saved PDF, read back as text and flattened, must match the box's plain text.
    QCOMPARE(PdfText::flattened(PdfText::text(pdf)), PdfText::flattened(box()->document()->toPlainText()));
}

void TestFrmSave::print_failing_saysSo()
{
    openReport();
    // A printer that cannot take the job: its spool file cannot be written.
    ReportPrinting::SetPrinterSourceForTesting([this]() -> ReportPrinting::DefaultPrinterLookup {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_jobs->filePath(QStringLiteral("missing/job.pdf")));
        return {ReportPrinting::DefaultPrinterLookup::Found, std::move(printer)};
    });
    QTest::mouseClick(button("cmdPrint"), Qt::LeftButton);

    const QList<Dialogs::Shown> shown = Dialogs::shown();
    QCOMPARE(shown.size(), 1);
    // The failure is reported with a plain critical message rather than a question, and the window
    // stays open.
    QVERIFY(!shown.first().question);
    QCOMPARE(shown.first().icon, MessageIcon::Critical);
    QCOMPARE(shown.first().text, QStringLiteral("The report could not be printed."));
    QVERIFY(m_report->isVisible());
}

void TestFrmSave::print_wholeReportEvenWithSelection()
{
    QVERIFY2(PdfText::toolsInstalled(), "pdftotext is missing: install poppler-utils (scripts/ensure-deps.sh --tests)");
    openReport();
    ReportBox *rtb = box();
    QTextCursor selection(rtb->document());
    // Selects from "Logic" to the end of its paragraph before printing.
    selection.setPosition(int(rtb->document()->toPlainText().indexOf(QStringLiteral("Logic"))));
    selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    rtb->setTextCursor(selection);

    QTest::mouseClick(button("cmdPrint"), Qt::LeftButton);
    // Printing clears the selection, yet the job still contains the whole report.
    QVERIFY(!rtb->textCursor().hasSelection());
    QCOMPARE(m_printed.size(), 1);
    QVERIFY(Dialogs::shown().isEmpty()); // no dialog before or after printing
    QVERIFY(m_report->isVisible());

    const QString text = PdfText::text(m_printed.first());
    // The footer line appears sixteen times in the extracted text, and the flattened text matches
    // the whole document.
    QCOMPARE(text.count(QStringLiteral("Report Generated By ") + WebLinks::ForumSite()), 16);
    QCOMPARE(PdfText::flattened(text), PdfText::flattened(rtb->document()->toPlainText()));
}

void TestFrmSave::print_twice_printsTwoIdenticalJobs()
{
    QVERIFY2(PdfText::toolsInstalled(), "pdftotext is missing: install poppler-utils (scripts/ensure-deps.sh --tests)");
    openReport();
    QTest::mouseClick(button("cmdPrint"), Qt::LeftButton);
    QTest::mouseClick(button("cmdPrint"), Qt::LeftButton);
    // Two clicks produce two job files, job-1 and job-2, and their extracted text must be
    // identical.
    QCOMPARE(m_printed.size(), 2);
    const QString first = PdfText::text(m_printed.at(0));
    QVERIFY(first.contains(QStringLiteral("Planning:")));
    QCOMPARE(PdfText::text(m_printed.at(1)), first);
}

// Generates main(), which builds the application and runs every private slot of TestFrmSave.
QTEST_MAIN(TestFrmSave)
#include "tst_frmsave.moc"
