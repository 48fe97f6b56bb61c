/*
 * Checks the result window FrmCareerAstrology: the contents and fixed layout it is built with, and
 * how ShowReading fills and resizes the trait lines. A window built from a reading must match one
 * given the same reading later. Its hand-drawn reading lines and link labels must give the same
 * pixels as a focusable QLabel, with or without focus and selection. It also drives the ways out:
 * Back to a fresh main window, Exit, the close box, the About box, links and File > Print. Each
 * test gets a new result window from init, held in a QPointer so tests can see when it has deleted
 * itself.
 */
#include "../support/guitest.h"

#include "engine/modcareerastrology.h"
#include "forms/frmabout.h"
#include "forms/frmcareerastrology.h"
#include "forms/frmexitscreen.h"
#include "forms/frmmain.h"
#include "forms/frmsave.h"
#include "forms/signpictures.h"
#include "shell/weblinks.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using namespace modCareerAstrology;

class TestFrmCareerAstrology : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void load_showsDesignedContents();
    void layout_isFixedAndDesigned();
    void showReading_widensSentenceLabelsOnOneLine();
    void builtWithReading_looksAsShowReadingLeavesIt_data();
    void builtWithReading_looksAsShowReadingLeavesIt();
    void readingLines_drawAsFocusableLabelsDo_data();
    void readingLines_drawAsFocusableLabelsDo();
    void readingLine_selectsFromKeyboardThenLooksAsBefore();
    void readingLines_focusedByTabDrawCaretAsFocusableLabelsDo();
    void links_drawAsFocusableLabelsDo_data();
    void links_drawAsFocusableLabelsDo();
    void back_leavesFreshMainWindowAlone_data();
    void back_leavesFreshMainWindowAlone();
    void leaving_showsExitScreen_data();
    void leaving_showsExitScreen();
    void links_openTheirPages_data();
    void links_openTheirPages();
    void about_returnsToUnchangedWindow();
    void print_opensReportOfReadingOnDisplay();

private:
    // Looks up a label by object name in the current result window; it returns null when the name
    // is missing, and callers dereference it directly.
    QLabel *label(const QString &name) const { return m_result->findChild<QLabel *>(name); }
    static QLabel *focusableTwin(const QLabel *line);

    GuiTestFixture m_fixture;
    QPointer<FrmCareerAstrology> m_result;
};

void TestFrmCareerAstrology::init()
{
    m_fixture.setUp();
    // A new window for each test function and data row, shown and waited on until active, so focus
    // checks start from a known state.
    m_result = new FrmCareerAstrology;
    m_result->show();
    QVERIFY(QTest::qWaitForWindowActive(m_result));
}

void TestFrmCareerAstrology::cleanup()
{
    m_fixture.closeWindows();
    m_fixture.tearDown();
}

void TestFrmCareerAstrology::load_showsDesignedContents()
{
    // Twelve names for rows 1 to TraitCount, read with at(row - 1): row 1 is Motivation and row 12
    // is Planning.
    const QStringList traitNames = {"Motivation", "Logic", "Shrewdness", "Friendliness", "Originality",
                                    "Determination", "Instincts", "Inquisitiveness", "Consistency",
                                    "Energy Level", "Finance", "Planning"};
    QCOMPARE(label("lblSunSign_0")->text(), QStringLiteral("Element"));
    QCOMPARE(label("lblDisplay_0")->text(), CareerText[9].toString()); // Capricorn
    QCOMPARE(label("picSunSign_0")->pixmap().toImage(),
             SignPictures::Picture(11, m_result->devicePixelRatio()).toImage()); // Aquarius
    QCOMPARE(label("lblLabel_0")->text(), QStringLiteral("Your Career Profile"));
    // Before any reading, every trait line shows the same placeholder sentence.
    for (int row = 1; row <= TraitCount; ++row) {
        QCOMPARE(label(QStringLiteral("lblLabel_%1").arg(row))->text(), traitNames.at(row - 1));
        QCOMPARE(label(QStringLiteral("lblDisplay_%1").arg(row))->text(),
                 QStringLiteral("You may not be very determined to achieve your goals."));
    }
    QCOMPARE(m_result->windowTitle(), QStringLiteral("Quorvane v1.15"));
    QTRY_COMPARE(QApplication::focusWidget(), m_result->findChild<QWidget *>("cmdBack"));
    // Print is reached through the File menu only; its button is never shown.
    auto *print = m_result->findChild<QPushButton *>("cmdPrint");
    QVERIFY(print);
    QCOMPARE(print->text(), QStringLiteral("&Print"));
    QVERIFY(print->isHidden());
    QStringList file;
    // Separators are recorded as "-" so the expected list shows where the menu is split.
    for (QAction *entry : m_result->findChild<QMenu *>("mnuFile")->actions())
        file.append(entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
    QCOMPARE(file, (QStringList{"mnuPrint", "mnuSavePdf", "mnuBack", "-", "mnuExit"}));
    // No "Make Money Online" entry: it would take Alt+O from the main window's Open button.
    QVERIFY(!m_result->findChild<QAction *>("mnuMakeMoney"));
}

void TestFrmCareerAstrology::layout_isFixedAndDesigned()
{
    QCOMPARE(m_result->centralWidget()->size(), QSize(669, 502)); // 10035 x 7530 twips
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(m_result->minimumSize(), m_result->maximumSize());
    QCOMPARE(m_result->findChild<QWidget *>("picSunSign_0")->geometry(), QRect(435, 48, 200, 200));
    QCOMPARE(m_result->findChild<QWidget *>("cmdBack")->geometry(), QRect(513, 456, 67, 23));
    // Rows 1 to 6 run down the left column, 7 to 12 down the right; sentences sit 13
    // pixels under their names.
    QCOMPARE(label("lblLabel_1")->pos(), QPoint(8, 256));
    // Rows step 26 pixels: row 6 is at 256 + 5 * 26 = 386, and row 12's sentence sits at 386 + 13
    // = 399 in the right column.
    QCOMPARE(label("lblLabel_6")->pos(), QPoint(8, 386));
    QCOMPARE(label("lblLabel_7")->pos(), QPoint(334, 256));
    QCOMPARE(label("lblDisplay_12")->pos(), QPoint(334, 399));
    // The sign name is centred over the picture, wide enough for the longest name.
    QWidget *sign = label("lblSunSign_0");
    QWidget *picture = label("picSunSign_0");
    QCOMPARE(sign->geometry().center().x(), picture->geometry().center().x());
    QVERIFY(QFontMetrics(sign->font()).horizontalAdvance(QStringLiteral("Sagittarius")) <= sign->width());
    // The longest paragraph fits its box.
    for (int position = 0; position < SignCount; ++position) {
        label("lblDisplay_0")->setText(CareerText[position].toString());
        QVERIFY2(label("lblDisplay_0")->heightForWidth(label("lblDisplay_0")->width()) <= label("lblDisplay_0")->height(),
                 qPrintable(SignName[position].toString()));
    }
}

void TestFrmCareerAstrology::showReading_widensSentenceLabelsOnOneLine()
{
    // The designed width and the one-line height are taken before ShowReading changes them.
    const int designedWidth = label("lblDisplay_1")->width();
    const int oneLine = label("lblDisplay_1")->height();
    const std::optional<ComposedReading> reading = ComposeReading(QStringLiteral("Taurus"));
    QVERIFY(reading);
    m_result->ShowReading(*reading);

    QLabel *motivation = label("lblDisplay_1");
    QCOMPARE(motivation->text(), QStringLiteral("You can go to any extent to realize your dreams."));
    QVERIFY(motivation->width() < designedWidth); // shorter sentence, narrower label
    // Every trait line stays unwrapped at the one-line height and is at least as wide as its
    // text's advance in its own font.
    for (int row = 1; row <= TraitCount; ++row) {
        QLabel *sentence = label(QStringLiteral("lblDisplay_%1").arg(row));
        QVERIFY(!sentence->wordWrap());
        QCOMPARE(sentence->height(), oneLine);
        QVERIFY(QFontMetrics(sentence->font()).horizontalAdvance(sentence->text()) <= sentence->width());
    }
    // A sentence longer than the designed one widens its label.
    ComposedReading longest = *reading;
    // traitSentences[0] is the first trait, shown in lblDisplay_1.
    longest.traitSentences[0] = QStringLiteral("You have a lot of ups and downs in your performance, always.");
    m_result->ShowReading(longest);
    QVERIFY(label("lblDisplay_1")->width() > designedWidth);
    QCOMPARE(label("lblDisplay_1")->height(), oneLine);
}

void TestFrmCareerAstrology::builtWithReading_looksAsShowReadingLeavesIt_data()
{
    QTest::addColumn<QString>("sign");
    QTest::newRow("Aries") << "Aries";
    QTest::newRow("Aquarius, the designed picture") << "Aquarius";
    QTest::newRow("Sagittarius, the longest name") << "Sagittarius";
}

void TestFrmCareerAstrology::builtWithReading_looksAsShowReadingLeavesIt()
{
    QFETCH(QString, sign);
    const std::optional<ComposedReading> reading = ComposeReading(sign);
    QVERIFY(reading);
    // The same reading goes to the init window through ShowReading and to a second window through
    // the constructor; every label must then agree.
    m_result->ShowReading(*reading);
    QPointer<FrmCareerAstrology> built = new FrmCareerAstrology(*reading);
    built->show();
    QVERIFY(QTest::qWaitForWindowExposed(built));

    QStringList names = {"lblSunSign_0", "picSunSign_0", "lblLabel_0"};
    // Row 0 covers the career paragraph and its heading; rows 1 to TraitCount cover each trait's
    // sentence and name.
    for (int row = 0; row <= TraitCount; ++row)
        names << QStringLiteral("lblDisplay_%1").arg(row) << QStringLiteral("lblLabel_%1").arg(row);
    for (const QString &name : std::as_const(names)) {
        const QLabel *shown = label(name);
        const QLabel *made = built->findChild<QLabel *>(name);
        QVERIFY2(made, qPrintable(name));
        QCOMPARE(made->text(), shown->text());
        QCOMPARE(made->geometry(), shown->geometry());
        // Pixmaps are compared as images, so equal pictures match even as distinct QPixmap
        // objects.
        QCOMPARE(made->pixmap().toImage(), shown->pixmap().toImage());
        QCOMPARE(made->accessibleName(), shown->accessibleName());
    }
    QCOMPARE(built->accessibleDescription(), m_result->accessibleDescription());
    QCOMPARE(built->accessibleDescription(), QStringLiteral("Career reading for ") + sign);
    QCOMPARE(label("lblSunSign_0")->text(), sign);
    QCOMPARE(built->size(), m_result->size());
    QTRY_COMPARE(QApplication::focusWidget(), built->findChild<QWidget *>("cmdBack"));
}

// A label set up as the reading lines and links were before they drew themselves: a
// focusable QLabel, so one that lays its text out in a text document, in the same place.
QLabel *TestFrmCareerAstrology::focusableTwin(const QLabel *line)
{
    // Parented to the same widget, with the same geometry, font and palette, so the twin lays out
    // its text in the same space as the line.
    auto *twin = new QLabel(line->parentWidget());
    twin->setTextFormat(Qt::PlainText);
    twin->setText(line->text());
    twin->setFont(line->font());
    twin->setPalette(line->palette());
    twin->setForegroundRole(line->foregroundRole());
    twin->setAlignment(line->alignment());
    twin->setWordWrap(line->wordWrap());
    twin->setAutoFillBackground(line->autoFillBackground());
    twin->setGeometry(line->geometry());
    twin->setTextInteractionFlags(line->textInteractionFlags());
    twin->setFocusPolicy(Qt::TabFocus);
    // Lowered so the line it copies stays on top in the window; each grab() renders one widget on
    // its own.
    twin->lower();
    twin->show();
    // The caller owns the twin and deletes it after grabbing.
    return twin;
}

void TestFrmCareerAstrology::readingLines_drawAsFocusableLabelsDo_data()
{
    QTest::addColumn<QString>("sign");
    for (const char *sign : {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
                             "Sagittarius", "Capricorn", "Aquarius", "Pisces"})
        QTest::newRow(sign) << QString::fromLatin1(sign);
}

// For every sign, each reading line must grab exactly the pixels its twin grabs.
void TestFrmCareerAstrology::readingLines_drawAsFocusableLabelsDo()
{
    QFETCH(QString, sign);
    const std::optional<ComposedReading> reading = ComposeReading(sign);
    QVERIFY(reading);
    QPointer<FrmCareerAstrology> built = new FrmCareerAstrology(*reading);
    built->show();
    QVERIFY(QTest::qWaitForWindowExposed(built));

    for (int row = 0; row <= TraitCount; ++row) {
        const QString name = QStringLiteral("lblDisplay_%1").arg(row);
        auto *line = built->findChild<QLabel *>(name);
        QVERIFY2(line, qPrintable(name));
        QVERIFY2(!line->text().isEmpty(), qPrintable(name));
        // Row 0 is the wrapped career paragraph and is not sized to one line, so only rows 1 to
        // TraitCount get the size check.
        if (row > 0) {
            // Sized to its text on one line, as a plain label sizes itself; so is its name.
            for (QLabel *sized : {line, built->findChild<QLabel *>(QStringLiteral("lblLabel_%1").arg(row))}) {
                // A QLabel on the stack with the same parent, font and text. adjustSize gives the
                // size a plain label picks for itself, and the label is destroyed at the end of
                // each pass.
                QLabel plain(sized->parentWidget());
                plain.setFont(sized->font());
                plain.setText(sized->text());
                plain.adjustSize();
                QCOMPARE(sized->size(), plain.size());
            }
        }
        QLabel *twin = focusableTwin(line);
        const QImage drawn = line->grab().toImage();
        const QImage expected = twin->grab().toImage();
        // The twin is deleted before the comparison, so a failing QVERIFY2 does not leave it in
        // the window.
        delete twin;
        QVERIFY2(drawn == expected, qPrintable(name + QStringLiteral(" draws other pixels")));
    }
}

void TestFrmCareerAstrology::readingLine_selectsFromKeyboardThenLooksAsBefore()
{
    const std::optional<ComposedReading> reading = ComposeReading(QStringLiteral("Leo"));
    QVERIFY(reading);
    m_result->ShowReading(*reading);
    // The career paragraph, whose text holds CR LF line breaks, and one single-line trait
    // sentence.
    for (const QString &name : {QStringLiteral("lblDisplay_0"), QStringLiteral("lblDisplay_7")}) {
        QLabel *line = label(name);
        QLabel *twin = focusableTwin(line);
        const QImage before = line->grab().toImage();
        // The line must match the twin before it takes the focus, so the later comparison with
        // before also means "as a focusable label draws".
        QCOMPARE(before, twin->grab().toImage());

        line->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(line->hasFocus());
        QTest::keySequence(line, QKeySequence::SelectAll);
        // A selection gives line breaks (CR LF in the paragraph) as paragraph separators.
        QCOMPARE(line->selectedText().replace(QChar::ParagraphSeparator, u'\n'),
                 line->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The selection shows while the line has the focus.
        QVERIFY(line->grab().toImage() != before);

        // Moving the focus to Back must clear the selection and bring back the unfocused drawing
        // pixel for pixel.
        m_result->findChild<QPushButton *>("cmdBack")->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!line->hasFocus());
        QVERIFY(!line->hasSelectedText());
        QCOMPARE(line->grab().toImage(), before);
        delete twin;
    }
}

// A line drawn by hand hands over to the label's own drawing once it has the focus, so
// the caret shows where the keyboard selection starts.
void TestFrmCareerAstrology::readingLines_focusedByTabDrawCaretAsFocusableLabelsDo()
{
    // A caret drawn steadily, not blinking, looks the same in every grab.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    // The scope guard restores the flash time even when a failed check returns early from the
    // test.
    const auto restoreFlashTime = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });

    m_result->ShowReading(*ComposeReading(QStringLiteral("Leo")));
    auto *sign = label("lblSunSign_0");
    sign->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), sign);
    // Tab goes from the sign to the career paragraph, then to the first trait line.
    for (const QString &name : {QStringLiteral("lblDisplay_0"), QStringLiteral("lblDisplay_1")}) {
        QLabel *line = label(name);
        const QImage unfocused = line->grab().toImage();
        // Tab is sent to the widget holding the focus, so the test follows the window's real tab
        // order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), line);
        QVERIFY(!line->hasSelectedText());
        const QImage focused = line->grab().toImage();

        QLabel *twin = focusableTwin(line);
        // The twin takes the focus only to grab its caret drawing. The focus goes back to the line
        // before the twin is deleted, so the next Tab starts from the line.
        twin->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(twin->hasFocus());
        const QImage expected = twin->grab().toImage();
        line->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(line->hasFocus());
        delete twin;

        // The focused grab must differ from the unfocused one, so a caret is drawn, and must match
        // the twin's focused grab.
        QVERIFY2(focused != unfocused, qPrintable(name + QStringLiteral(" shows no caret")));
        QVERIFY2(focused == expected, qPrintable(name + QStringLiteral(" draws other pixels")));
    }
}

void TestFrmCareerAstrology::links_drawAsFocusableLabelsDo_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("offer");
    // The main window is checked with each offer brought to the front; -1 fills the offer column
    // for windows that do not use it.
    QTest::newRow("main window, co-brand offer") << "main" << int(FrmMain::Offer::CoBrand);
    QTest::newRow("main window, full-brand offer") << "main" << int(FrmMain::Offer::FullBrand);
    QTest::newRow("result window") << "result" << -1;
    QTest::newRow("About box") << "about" << -1;
}

// The links draw their text from a layout of their own while they lack the focus; it must
// look exactly as the focusable label's own drawing, the full-brand offer's odd
// placement included.
void TestFrmCareerAstrology::links_drawAsFocusableLabelsDo()
{
    QFETCH(QString, window);
    QFETCH(int, offer);
    QWidget *shown = m_result;
    if (window == QLatin1String("main")) {
        auto *main = new FrmMain;
        main->BringOfferToFront(FrmMain::Offer(offer));
        shown = main;
    } else if (window == QLatin1String("about")) {
        shown = new FrmAbout(m_result);
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));

    int compared = 0;
    for (FormKit::LinkLabel *link : shown->findChildren<FormKit::LinkLabel *>()) {
        // Links hidden inside the window are skipped, since a hidden widget has no drawing to
        // compare.
        if (!link->isVisibleTo(shown))
            continue;
        QLabel *twin = focusableTwin(link);
        const QImage drawn = link->grab().toImage();
        const QImage expected = twin->grab().toImage();
        delete twin;
        QVERIFY2(drawn == expected, qPrintable(link->objectName() + QStringLiteral(" draws other pixels")));
        ++compared;
    }
    // At least two links must have been compared, so the test cannot pass by finding none visible.
    QVERIFY(compared >= 2);
}

void TestFrmCareerAstrology::back_leavesFreshMainWindowAlone_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Back button") << false;
    QTest::newRow("File > Back") << true;
}

void TestFrmCareerAstrology::back_leavesFreshMainWindowAlone()
{
    QFETCH(bool, fromMenu);
    if (fromMenu)
        QVERIFY(GuiTestFixture::activate(m_result, QStringLiteral("mnuBack")));
    else
        QTest::mouseClick(m_result->findChild<QPushButton *>("cmdBack"), Qt::LeftButton);
    GuiTestFixture::settle();

    // Going back deletes the result window.
    QVERIFY(m_result.isNull());
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmMain"});
    auto *main = qobject_cast<FrmMain *>(GuiTestFixture::visibleWindows().first());
    // The main window left on screen is a fresh one: an empty name, and January and 1900 in the
    // lists.
    QVERIFY(main->findChild<QLineEdit *>("txtName")->text().isEmpty());
    QCOMPARE(main->findChild<QComboBox *>("cboMonth")->currentText(), QStringLiteral("January"));
    QCOMPARE(main->findChild<QComboBox *>("cboYear")->currentText(), QStringLiteral("1900"));
    QVERIFY(!FrmExitScreen::IsLoaded()); // none built just to stay hidden
    QCOMPARE(m_fixture.endCount, 0);
}

void TestFrmCareerAstrology::leaving_showsExitScreen_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Exit button") << "cmdExit";
    QTest::newRow("File > Exit") << "mnuExit";
    QTest::newRow("close box") << "close";
}

void TestFrmCareerAstrology::leaving_showsExitScreen()
{
    QFETCH(QString, how);
    // One row each for the Exit button, the File menu entry and a plain close(), which takes the
    // same path as the close box.
    if (how == QLatin1String("cmdExit"))
        QTest::mouseClick(m_result->findChild<QPushButton *>("cmdExit"), Qt::LeftButton);
    else if (how == QLatin1String("mnuExit"))
        QVERIFY(GuiTestFixture::activate(m_result, how));
    else
        m_result->close();
    GuiTestFixture::settle();

    // Each way deletes the result window and leaves only the exit screen, without ending the
    // application.
    QVERIFY(m_result.isNull());
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmExitScreen"});
    QCOMPARE(m_fixture.endCount, 0);
}

void TestFrmCareerAstrology::links_openTheirPages_data()
{
    // Adds the link rows shared by the windows, then the offer link, which on this window always
    // leads to the co-brand page.
    GuiTestFixture::addWindowLinkRows();
    QTest::newRow("offer, always co-brand here") << "lblCobrand" << WebLinks::HelpSite() + "/co-brand.html";
}

void TestFrmCareerAstrology::links_openTheirPages()
{
    QFETCH(QString, control);
    QFETCH(QString, address);
    QVERIFY(GuiTestFixture::activate(m_result, control));
    QCOMPARE(m_fixture.opened.size(), 1);
    QCOMPARE(m_fixture.opened.first().toString(), address);
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmCareerAstrology"});
}

void TestFrmCareerAstrology::about_returnsToUnchangedWindow()
{
    const std::optional<ComposedReading> reading = ComposeReading(QStringLiteral("Leo"));
    m_result->ShowReading(*reading);
    bool done = false;
    QString seen;
    // The callback gets the modal box once it shows; Return on it must close it.
    GuiTestFixture::whenModalShown(this, [&](QWidget *box) {
        seen = box->objectName();
        QTest::keyClick(box, Qt::Key_Return);
        done = true;
    });
    QVERIFY(GuiTestFixture::activate(m_result, QStringLiteral("mnuAbout")));
    QTRY_VERIFY(done);
    QCOMPARE(seen, QStringLiteral("frmAbout"));
    GuiTestFixture::settle();
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmCareerAstrology"});
    // The sign set by ShowReading before the box opened is still shown.
    QCOMPARE(label("lblSunSign_0")->text(), QStringLiteral("Leo"));
}

void TestFrmCareerAstrology::print_opensReportOfReadingOnDisplay()
{
    // What the report-window callback saw, kept after the window has closed. window is a QPointer,
    // so it reads null once the window is deleted.
    struct Seen
    {
        QString name;
        bool modal = false;
        QString report;
        QPointer<QWidget> window;
    };
    // Opens the report from File > Print, reads it and closes it with Esc.
    const auto printFromMenu = [this] {
        Seen seen;
        bool done = false;
        // Runs when the report window shows modally. It reads the RTB box's text, presses Esc
        // there and then closes the window itself so the menu action returns.
        GuiTestFixture::whenModalShown(this, [&](QWidget *window) {
            seen.name = window->objectName();
            seen.modal = window->isModal();
            seen.window = window;
            if (auto *box = window->findChild<QTextEdit *>("RTB")) {
                seen.report = box->toPlainText();
                QTest::keyClick(box, Qt::Key_Escape);
            }
            window->close();
            done = true;
        });
        GuiTestFixture::activate(m_result, QStringLiteral("mnuPrint"));
        // If the window never shows, the wait only logs a warning; the checks on the returned Seen
        // then fail.
        if (!QTest::qWaitFor([&] { return done; }))
            qWarning("the report window did not open");
        GuiTestFixture::settle();
        return seen;
    };

    // CurrentReading supplies name, day, month, year and sign, and the name keeps its spaces.
    CurrentReading = {QStringLiteral("  Ann  "), QStringLiteral("21"), QStringLiteral("March"),
                      QStringLiteral("1990"), QStringLiteral("Aries")};
    m_result->ShowReading(*ComposeReading(QStringLiteral("Aries")));
    const QString careerText = label("lblDisplay_0")->text();

    const Seen first = printFromMenu();
    QCOMPARE(first.name, QStringLiteral("frmSave"));
    QVERIFY(first.modal);
    // "Name: " followed by the unchanged "  Ann  " gives three spaces before Ann and two after it.
    QVERIFY(first.report.startsWith(QStringLiteral("Name:   Ann  \n\n\n")));
    // Day 21, month March and year 1990 come out as "March 21, 1990".
    QVERIFY(first.report.contains(QStringLiteral("\nDate of Birth: March 21, 1990\n")));
    QVERIFY(first.report.contains(QStringLiteral("\nYour Sun Sign: Aries\n")));
    // The paragraph on screen uses CR LF and the report holds plain LF, so the expected text is
    // converted before the search.
    QVERIFY(first.report.contains(QStringLiteral("\nYour Career Profile: ") + QString(careerText).replace("\r\n", "\n")));
    QVERIFY(first.report.contains(QStringLiteral("\nPlanning: You have poor planning and strategy skills.\n")));
    // Closing it leaves the result window as it was, alone on screen.
    QVERIFY(first.window.isNull());
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmCareerAstrology"});
    QCOMPARE(label("lblSunSign_0")->text(), QStringLiteral("Aries"));
    QCOMPARE(label("lblDisplay_0")->text(), careerText);

    // The same reading again: a new window with the same report.
    const Seen again = printFromMenu();
    // A second print of the same reading builds a new window whose text equals the first report.
    QCOMPARE(again.report, first.report);

    // After a new reading the report restates the new one.
    CurrentReading = {QStringLiteral("Lee"), QStringLiteral("1"), QStringLiteral("August"), QStringLiteral("1991"),
                      QStringLiteral("Leo")};
    m_result->ShowReading(*ComposeReading(QStringLiteral("Leo")));
    const Seen leo = printFromMenu();
    // A name without spaces gives "Name: Lee" with a single space.
    QVERIFY(leo.report.startsWith(QStringLiteral("Name: Lee\n")));
    QVERIFY(leo.report.contains(QStringLiteral("\nDate of Birth: August 1, 1991\n")));
    QVERIFY(leo.report.contains(QStringLiteral("\nYour Sun Sign: Leo\n")));
    QVERIFY(m_fixture.opened.isEmpty());
    QVERIFY(Dialogs::shown().isEmpty()); // opening the report prints nothing and asks nothing
}

QTEST_MAIN(TestFrmCareerAstrology)
#include "tst_frmcareerastrology.moc"
