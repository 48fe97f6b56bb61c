/*
 * Opens the program's windows one at a time through a shared GUI fixture and checks what Qt's
 * accessibility layer exposes and what the keyboard does in them. open() builds a window from a
 * short name and waits for it to become active; init and cleanup give every test row a fresh
 * fixture and close what it opened, so focus and recorded pages don't carry over between rows. The
 * fixture's opened list holds the addresses given to the browser and Dialogs::shown the messages
 * raised, so link and menu tests can prove one key led to exactly one page and nothing else.
 */
#include "../support/guitest.h"

#include "engine/modcareerastrology.h"
#include "forms/frmabout.h"
#include "forms/frmcareerastrology.h"
#include "forms/frmexitscreen.h"
#include "forms/frmmain.h"
#include "forms/frmsave.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

// What a keyboard-only or screen-reader user depends on: every control and picture named,
// link labels usable as links, the Tab order, the menus' access keys and F10.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test row, so every row starts with a freshly set-up fixture.
    void init();
    void cleanup();

    void elements_exposedWithRoleAndText_data();
    void elements_exposedWithRoleAndText();
    void everyControlAndPicture_isNamed_data();
    void everyControlAndPicture_isNamed();
    void messageBox_iconAndButtonsNamed_data();
    void messageBox_iconAndButtonsNamed();
    void link_enterSpaceAndPressActionOpenPageOnce_data();
    void link_enterSpaceAndPressActionOpenPageOnce();
    void lines_labelledByTheirHeading_data();
    void lines_labelledByTheirHeading();
    void dateList_valueIsSelectedText();
    void readingLine_readByLineAndWordFollowingCaret();
    void offerBehind_isNotExposed_data();
    void offerBehind_isNotExposed();
    void tab_walksDesignedControlsThenAdditions_data();
    void tab_walksDesignedControlsThenAdditions();
    void menuCaptions_keepTheirAccessKeys_data();
    void menuCaptions_keepTheirAccessKeys();
    void menuKeys_openTheirMenu_data();
    void menuKeys_openTheirMenu();
    void altAlone_highlightsFirstMenuTitle_data();
    void altAlone_highlightsFirstMenuTitle();

private:

    // Opens one of the program's windows by a short name: main, main (full brand), result
    // (holding a reading for Leo), about or exit.
    QWidget *open(const QString &which);
    static QStringList unnamedElements(QWidget *window);
    static void addWindowColumn();

    // Holds the browser addresses recorded during a row, read by the link and menu tests.
    GuiTestFixture m_fixture;
};

void TestAccessibility::init()
{
    m_fixture.setUp();
}

void TestAccessibility::cleanup()
{
    // Windows are closed before teardown, so none outlives the fixture it was opened under.
    m_fixture.closeWindows();
    m_fixture.tearDown();
}

// "report" also builds a window, a report for Ann born 1 August 1990 under Leo. Any other name
// leaves the pointer null and returns it, which the callers' QVERIFY turns into a failure.
QWidget *TestAccessibility::open(const QString &which)
{
    QWidget *window = nullptr;
    if (which.startsWith(QLatin1String("main"))) {
        auto *main = new FrmMain;
        // Brings the full-brand offer in front of the co-brand one, the second stacking used by
        // the offer and Tab tests.
        if (which.contains(QLatin1String("full brand")))
            main->BringOfferToFront(FrmMain::Offer::FullBrand);
        window = main;
    } else if (which == QLatin1String("result")) {
        // As the main window's reading button builds it.
        window = new FrmCareerAstrology(*modCareerAstrology::ComposeReading(QStringLiteral("Leo")));
    } else if (which == QLatin1String("report")) {
        ReportDocument::Sources sources;
        sources.name = QStringLiteral("Ann");
        sources.day = QStringLiteral("1");
        sources.month = QStringLiteral("August");
        sources.year = QStringLiteral("1990");
        sources.sunSign = QStringLiteral("Leo");
        window = new FrmSave(sources);
    } else if (which == QLatin1String("about")) {
        window = new FrmAbout;
    } else if (which == QLatin1String("exit")) {
        // The exit screen comes from its shared instance rather than a new window.
        window = FrmExitScreen::Instance();
    }
    if (!window)
        return nullptr;
    window->show();
    window->activateWindow();
    // A window that never becomes active only draws a warning, so the checks that follow still run
    // and report what went wrong.
    if (!QTest::qWaitForWindowActive(window))
        qWarning("%s did not become active", qPrintable(which));
    return window;
}

void TestAccessibility::addWindowColumn()
{
    QTest::addColumn<QString>("window");
}

// Every control Tab can reach and every picture, with what a screen reader lacks about it.
QStringList TestAccessibility::unnamedElements(QWidget *window)
{
    QStringList problems;
    QList<QWidget *> elements = window->findChildren<QWidget *>();
    // The window itself goes first so that its own description is checked along with its parts.
    elements.prepend(window);
    for (QWidget *widget : std::as_const(elements)) {
        // Skips parts belonging to another top-level window, hidden within this one or disabled,
        // since none of them can be reached.
        if (widget->window() != window || !widget->isVisibleTo(window) || !widget->isEnabled())
            continue;
        const auto *label = qobject_cast<QLabel *>(widget);
        const bool picture = label && !label->pixmap().isNull();
        // Only controls with the Tab bit in their focus policy count as interactive; a picture is
        // a label holding a pixmap.
        const bool interactive = widget->focusPolicy() & Qt::TabFocus;
        if (widget != window && !picture && !interactive)
            continue;

        // A problem is named by the object name, or by the class name when the widget has none.
        const QString what = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                            : widget->objectName();
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(widget);
        if (!element) {
            problems << what + QStringLiteral(": not exposed");
            continue;
        }
        // A part that reports only the generic Client role has no role of its own; the window
        // itself may report it.
        if (element->role() == QAccessible::NoRole || (widget != window && element->role() == QAccessible::Client))
            problems << what + QStringLiteral(": no role");
        // The window needs a description; a part passes with either a name or a description, since
        // the two are joined before the check.
        const QString text = widget == window ? element->text(QAccessible::Description)
                                              : element->text(QAccessible::Name) + element->text(QAccessible::Description);
        if (text.trimmed().isEmpty())
            problems << what + QStringLiteral(": nothing to read out");
        // Link labels must also present as links and offer the press action that assistive
        // technology invokes.
        if (qobject_cast<FormKit::LinkLabel *>(widget)) {
            if (element->role() != QAccessible::Link)
                problems << what + QStringLiteral(": not a link");
            if (!element->actionInterface()
                || !element->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
                problems << what + QStringLiteral(": no press action");
        }
    }
    return problems;
}

void TestAccessibility::elements_exposedWithRoleAndText_data()
{
    addWindowColumn();
    QTest::addColumn<QString>("control"); // empty: the window itself
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");        // empty: not checked
    QTest::addColumn<QString>("description"); // empty: not checked

    const QString web = QStringLiteral(" in the web browser");
    const auto leo = modCareerAstrology::ComposeReading(QStringLiteral("Leo"));

    // Windows are checked by role and description only; their names are left unchecked.
    QTest::newRow("main window") << "main" << "" << int(QAccessible::Window) << ""
                                 << "Enter your name and birth date for a career reading";
    // Named by their hidden labels: on Linux Qt passes no name set on a list.
    QTest::newRow("month list") << "main" << "cboMonth" << int(QAccessible::ComboBox) << "Birth month" << "";
    QTest::newRow("day list") << "main" << "cboDate" << int(QAccessible::ComboBox) << "Birth day" << "";
    QTest::newRow("year list") << "main" << "cboYear" << int(QAccessible::ComboBox) << "Birth year" << "";
    QTest::newRow("inner frame") << "main" << "fraDetails1" << int(QAccessible::Grouping) << "Your Personal Details"
                                 << "";
    // Label14 is the forum strip; as a link it is read by its description of the page it opens.
    QTest::newRow("main forum strip") << "main" << "Label14" << int(QAccessible::Link) << ""
                                      << "Opens the forum's home page" + web;
    QTest::newRow("main co-brand offer") << "main" << "lblCobrand" << int(QAccessible::Link) << ""
                                         << "Opens the co-branding offer page" + web;
    QTest::newRow("main full-brand offer") << "main (full brand)" << "lblFullBrand" << int(QAccessible::Link) << ""
                                           << "Opens the full-branding offer page" + web;

    QTest::newRow("result window") << "result" << "" << int(QAccessible::Window) << "" << "Career reading for Leo";
    QTest::newRow("sign picture") << "result" << "picSunSign_0" << int(QAccessible::Graphic) << "Leo sign picture"
                                  << "";
    QTest::newRow("sign") << "result" << "lblSunSign_0" << int(QAccessible::StaticText) << "Leo" << "Your sun sign";
    // The heading and the trait names are the lines' labels (see lines_labelledByTheirHeading).
    QTest::newRow("career paragraph") << "result" << "lblDisplay_0" << int(QAccessible::StaticText)
                                      << leo->careerText << "";
    // lblDisplay_1 to lblDisplay_12 hold the trait sentences in trait order, so 1 is Motivation
    // and 12 Planning, each named by its sentence.
    QTest::newRow("first trait line") << "result" << "lblDisplay_1" << int(QAccessible::StaticText)
                                      << leo->traitSentences[0] << "";
    QTest::newRow("last trait line") << "result" << "lblDisplay_12" << int(QAccessible::StaticText)
                                     << leo->traitSentences[11] << "";
    QTest::newRow("result co-brand offer") << "result" << "lblCobrand" << int(QAccessible::Link) << ""
                                           << "Opens the co-branding offer page" + web;

    // The report window presents as a dialog, and its box RTB as editable text named Report.
    QTest::newRow("report window") << "report" << "" << int(QAccessible::Dialog) << ""
                                   << "Career report for Leo, to print or save";
    QTest::newRow("report box") << "report" << "RTB" << int(QAccessible::EditableText) << "Report" << "";
    QTest::newRow("report co-brand offer") << "report" << "lblCobrand" << int(QAccessible::Link) << ""
                                           << "Opens the co-branding offer page" + web;
    QTest::newRow("About box") << "about" << "" << int(QAccessible::Dialog) << "" << "About Quorvane";
    QTest::newRow("About icon") << "about" << "picIcon" << int(QAccessible::Graphic) << "Quorvane icon" << "";
    QTest::newRow("About home page") << "about" << "lblHomePage" << int(QAccessible::Link) << ""
                                     << "Opens the forum's home page" + web;
    // The About box's lblCobrand is named by its caption but opens the full-branding page.
    QTest::newRow("About more details") << "about" << "lblCobrand" << int(QAccessible::Link)
                                        << "Click here for more details" << "Opens the full-branding offer page" + web;

    // The appeal drawn for this run, then the invitation.
    QTest::newRow("exit screen") << "exit" << "" << int(QAccessible::Window) << ""
                                 << "<appeal> Before you go: refer a friend";
    // Only the role is checked for the forum button.
    QTest::newRow("forum button") << "exit" << "Check1" << int(QAccessible::Button) << "" << "";
    QTest::newRow("exit icon") << "exit" << "Picture1" << int(QAccessible::Graphic) << "Quorvane icon" << "";
    QTest::newRow("Sable Softwares link") << "exit" << "lblGoToHome" << int(QAccessible::Link)
                                          << "Click Here To Visit Sable Softwares"
                                          << "Opens the Sable Softwares page" + web;
}

void TestAccessibility::elements_exposedWithRoleAndText()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    QWidget *shown = open(window);
    QVERIFY(shown);
    // An empty control name means the window itself.
    QWidget *widget = control.isEmpty() ? shown : shown->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    QAccessibleInterface *element = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(element);
    QCOMPARE(element->role(), QAccessible::Role(role));
    if (!name.isEmpty())
        QCOMPARE(element->text(QAccessible::Name), name);
    // The exit screen's Label2 holds the appeal drawn for this run; it replaces the placeholder so
    // the description can be compared whatever was drawn. Other windows' descriptions hold no
    // placeholder, so nothing changes for them.
    description.replace(QStringLiteral("<appeal>"), shown->findChild<QLabel *>(QStringLiteral("Label2"))
                                                        ? shown->findChild<QLabel *>(QStringLiteral("Label2"))->text()
                                                        : QString());
    if (!description.isEmpty())
        QCOMPARE(element->text(QAccessible::Description), description);
    // Every checked element must also not be reported invisible.
    QVERIFY(!element->state().invisible);
}

void TestAccessibility::everyControlAndPicture_isNamed_data()
{
    addWindowColumn();
    // One row per window open() builds, the main window in its designed stacking.
    for (const char *window : {"main", "result", "report", "about", "exit"})
        QTest::newRow(window) << window;
}

void TestAccessibility::everyControlAndPicture_isNamed()
{
    QFETCH(QString, window);
    QWidget *shown = open(window);
    QVERIFY(shown);
    const QStringList problems = unnamedElements(shown);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

void TestAccessibility::messageBox_iconAndButtonsNamed_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("iconName");
    QTest::newRow("critical notice") << int(MessageIcon::Critical) << false << "Error";
    QTest::newRow("information notice") << int(MessageIcon::Information) << false << "Information";
    QTest::newRow("question") << int(MessageIcon::Information) << true << "Information";
}

void TestAccessibility::messageBox_iconAndButtonsNamed()
{
    QFETCH(int, icon);
    QFETCH(bool, question);
    QFETCH(QString, iconName);

    // Turns scripting off so a real message box appears and can be inspected; the callback below
    // answers it.
    Dialogs::setScripted(false);
    QStringList names;
    QStringList problems;
    bool done = false;
    // question and message block until the box is answered, so inspecting and clicking happen in
    // this callback once the box is shown.
    GuiTestFixture::whenModalShown(this, [&](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>()) {
            // Labels holding a pixmap are the box's icon; exactly one is expected, named after the
            // icon.
            if (!label->pixmap().isNull())
                names << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        }
        // Message boxes describe themselves by their text; the sweep looks at their parts.
        problems = unnamedElements(box).filter(QRegularExpression(QStringLiteral("^(?!QMessageBox:)")));
        auto *messageBox = qobject_cast<QMessageBox *>(box);
        if (messageBox)
            messageBox->button(question ? QMessageBox::No : QMessageBox::Ok)->click();
        else
            box->close();
        // Set last, so the wait below ends only after names and problems are filled.
        done = true;
    });
    if (question)
        QVERIFY(!Dialogs::question(nullptr, MessageIcon(icon), QStringLiteral("Check for an update?")));
    else
        Dialogs::message(nullptr, MessageIcon(icon), QStringLiteral("Please enter your name"));
    QTRY_VERIFY(done);
    QCOMPARE(names, QStringList{iconName});
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

void TestAccessibility::link_enterSpaceAndPressActionOpenPageOnce_data()
{
    addWindowColumn();
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("key"); // 0: the press action of assistive technology
    QTest::addColumn<QString>("address");

    const QString forum = WebLinks::ForumSite();
    const QString help = WebLinks::HelpSite();
    QTest::newRow("main strip, Enter") << "main" << "Label14" << int(Qt::Key_Return) << forum;
    QTest::newRow("main strip, Space") << "main" << "Label14" << int(Qt::Key_Space) << forum;
    // Keypad Enter is sent with the keypad modifier, as a keyboard sends it.
    QTest::newRow("main offer, keypad Enter") << "main" << "lblCobrand" << int(Qt::Key_Enter) << help + "/co-brand.html";
    QTest::newRow("main full brand, Space") << "main (full brand)" << "lblFullBrand" << int(Qt::Key_Space)
                                            << help + "/fully-branded.html";
    // Key 0 drives the accessibility press action instead of a key press.
    QTest::newRow("main offer, press action") << "main" << "lblCobrand" << 0 << help + "/co-brand.html";
    QTest::newRow("result offer, Enter") << "result" << "lblCobrand" << int(Qt::Key_Return) << help + "/co-brand.html";
    QTest::newRow("result strip, press action") << "result" << "Label14" << 0 << forum;
    QTest::newRow("About home page, Enter") << "about" << "lblHomePage" << int(Qt::Key_Return) << forum;
    QTest::newRow("About more details, Space") << "about" << "lblCobrand" << int(Qt::Key_Space)
                                               << help + "/fully-branded.html";
    QTest::newRow("Sable Softwares, Enter") << "exit" << "lblGoToHome" << int(Qt::Key_Return)
                                            << forum + "/sablesoftwares";
    QTest::newRow("Sable Softwares, press action") << "exit" << "lblGoToHome" << 0 << forum + "/sablesoftwares";
}

void TestAccessibility::link_enterSpaceAndPressActionOpenPageOnce()
{
    QFETCH(QString, window);
    QFETCH(QString, link);
    QFETCH(int, key);
    QFETCH(QString, address);

    // A guarded pointer turns null if the window is deleted, so the later check catches a key that
    // closed and deleted it.
    QPointer<QWidget> shown = open(window);
    QVERIFY(shown);
    auto *label = shown->findChild<FormKit::LinkLabel *>(link);
    QVERIFY(label);
    if (key == 0) {
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(label);
        QVERIFY(element && element->actionInterface());
        element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        // Focus is given as Tab would give it and waited for, so the key reaches a focused link.
        label->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(label->hasFocus());
        QTest::keyClick(label, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    GuiTestFixture::settle();

    // Exactly one address: a key acted on twice would record two.
    QCOMPARE(m_fixture.opened.size(), 1);
    QCOMPARE(m_fixture.opened.first().toString(), address);
    // The key went to the link alone: no default button closed the window meanwhile.
    QVERIFY(!shown.isNull());
    QVERIFY(shown->isVisible());
    // No message was raised on the way either.
    QVERIFY(Dialogs::shown().isEmpty());
}

void TestAccessibility::lines_labelledByTheirHeading_data()
{
    addWindowColumn();
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");
    // One visible "Birth Day" label stands for three lists: each has a hidden one of its own.
    QTest::newRow("month list") << "main" << "cboMonth" << "Birth month";
    QTest::newRow("day list") << "main" << "cboDate" << "Birth day";
    QTest::newRow("year list") << "main" << "cboYear" << "Birth year";
    // On the result window each line takes its heading or trait name as its label.
    QTest::newRow("career paragraph") << "result" << "lblDisplay_0" << "Your Career Profile";
    QTest::newRow("first trait line") << "result" << "lblDisplay_1" << "Motivation";
    QTest::newRow("last trait line") << "result" << "lblDisplay_12" << "Planning";
}

void TestAccessibility::lines_labelledByTheirHeading()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, label);
    QWidget *shown = open(window);
    QVERIFY(shown);
    QAccessibleInterface *element = QAccessible::queryAccessibleInterface(shown->findChild<QWidget *>(control));
    QVERIFY(element);
    QStringList labels;
    // Collects the names of all elements related as labels, in the order Qt lists them.
    for (const auto &relation : element->relations(QAccessible::Label))
        labels << relation.first->text(QAccessible::Name);
    // Qt adds the enclosing frame's caption after the control's own label.
    const auto *frame = qobject_cast<QGroupBox *>(shown->findChild<QWidget *>(control)->parentWidget());
    // The control's direct parent must be a group box for its caption to be the second label.
    QVERIFY(frame);
    QCOMPARE(labels, (QStringList{label, frame->title()}));
}

// Its change events reach a reader only through a live accessibility bus: the Orca test
// (tests/orca) hears them.
void TestAccessibility::dateList_valueIsSelectedText()
{
    QWidget *shown = open(QStringLiteral("main"));
    QVERIFY(shown);
    auto *month = shown->findChild<QComboBox *>(QStringLiteral("cboMonth"));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(month)->textInterface();
    QVERIFY(text);
    // A closed list exposes its current entry as text, wholly selected: "January" gives 0 to 7.
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("January"));
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 7));

    month->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(month->hasFocus());
    // Down on the focused list steps to the next month, and the exposed text and selection follow:
    // "February" gives 0 to 8.
    QTest::keyClick(month, Qt::Key_Down);
    QCOMPARE(month->currentText(), QStringLiteral("February"));
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("February"));
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, 8));
}

void TestAccessibility::readingLine_readByLineAndWordFollowingCaret()
{
    QWidget *shown = open(QStringLiteral("result"));
    QVERIFY(shown);
    auto *paragraph = shown->findChild<QLabel *>(QStringLiteral("lblDisplay_0"));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(paragraph)->textInterface();
    QVERIFY(text);
    const QString whole = text->text(0, text->characterCount());
    // A line break (CR LF in the paragraph) counts as one character, as drawn.
    QCOMPARE(whole, paragraph->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    // The lines as drawn: together the whole text, each on a row of its own below the last.
    QStringList lines;
    QList<int> lineStarts;
    int previousTop = -1;
    // Each line must start where the last ended, so together the lines leave no gap and no
    // overlap.
    for (int offset = 0; offset < text->characterCount();) {
        int start = -1;
        int end = -1;
        lines << text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(start, offset);
        QVERIFY2(end > start, qPrintable(QStringLiteral("%1-%2").arg(start).arg(end)));
        // Compares drawn positions: each line's first character lies strictly below the previous
        // line's, and its last character on the same row as its first.
        const int top = text->characterRect(start).top();
        QVERIFY2(top > previousTop, qPrintable(lines.last()));
        QCOMPARE(text->characterRect(end - 1).top(), top);
        previousTop = top;
        lineStarts << start;
        offset = end;
    }
    QCOMPARE(lines.join(QString()), whole);
    // At least five lines shows that the paragraph wraps.
    QVERIFY(lines.size() >= 5);
    // The last character's centre lies inside the label, so the text is not cut off at the bottom.
    QVERIFY(paragraph->rect().contains(paragraph->mapFromGlobal(text->characterRect(whole.size() - 1).center())));
    int start = -1;
    int end = -1;
    // An offset two characters into "generous" must give the whole word, without the comma after
    // it.
    QCOMPARE(text->textAtOffset(whole.indexOf(QStringLiteral("generous")) + 2, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("generous"));

    // The caret: Down goes to the next line as drawn, Ctrl+Right to the end of the word.
    paragraph->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(paragraph->hasFocus());
    // Taking focus puts the caret at the start.
    QCOMPARE(text->cursorPosition(), 0);
    QTest::keyClick(paragraph, Qt::Key_Down);
    QCOMPARE(text->cursorPosition(), lineStarts.at(1));
    QTest::keyClick(paragraph, Qt::Key_Home);
    QTest::keyClick(paragraph, Qt::Key_Right, Qt::ControlModifier);
    // The end of the second line's first word: the line's start plus the offset of its first
    // space. Ctrl+Right stops there, not at the start of the next word.
    const int wordEnd = lineStarts.at(1) + int(lines.at(1).indexOf(u' '));
    QCOMPARE(text->cursorPosition(), wordEnd);
    // Moving by word leaves nothing selected.
    QVERIFY(!paragraph->hasSelectedText());
    // Shift+Down selects to the same column on the next line, as the label shows it.
    QTest::keyClick(paragraph, Qt::Key_Down, Qt::ShiftModifier);
    int selectionStart = -1;
    int selectionEnd = -1;
    text->selection(0, &selectionStart, &selectionEnd);
    QCOMPARE(selectionStart, wordEnd);
    QCOMPARE(selectionEnd, text->cursorPosition());
    // The label gives its line breaks as paragraph separators; mapped to newlines, its selection
    // must match the accessible text between the same offsets.
    QCOMPARE(paragraph->selectedText().replace(QChar::ParagraphSeparator, u'\n'),
             whole.mid(selectionStart, selectionEnd - selectionStart));
}

void TestAccessibility::offerBehind_isNotExposed_data()
{
    addWindowColumn();
    QTest::addColumn<QString>("front");
    QTest::addColumn<QString>("behind");
    // Both offers share one frame; whichever is in front must be exposed and the other reported
    // invisible.
    QTest::newRow("main, as designed") << "main" << "lblCobrand" << "lblFullBrand";
    QTest::newRow("main, full brand brought to front") << "main (full brand)" << "lblFullBrand" << "lblCobrand";
    QTest::newRow("result") << "result" << "lblCobrand" << "lblFullBrand";
    QTest::newRow("report") << "report" << "lblCobrand" << "lblFullBrand";
}

void TestAccessibility::offerBehind_isNotExposed()
{
    QFETCH(QString, window);
    QFETCH(QString, front);
    QFETCH(QString, behind);

    QWidget *shown = open(window);
    QVERIFY(shown);
    QWidget *frontLabel = shown->findChild<QWidget *>(front);
    QWidget *behindLabel = shown->findChild<QWidget *>(behind);
    QVERIFY(frontLabel && behindLabel);

    // The one seen is the one on top of the banner frame.
    QWidget *frame = shown->findChild<QWidget *>(QStringLiteral("fraFullBrand"));
    // childAt the frame's centre returns the topmost child there, which shows which label is on
    // top.
    QCOMPARE(frame->childAt(frame->rect().center()), frontLabel);
    QVERIFY(!QAccessible::queryAccessibleInterface(frontLabel)->state().invisible);
    // The covered label must be reported invisible so a reader skips it.
    QVERIFY(QAccessible::queryAccessibleInterface(behindLabel)->state().invisible);
}

void TestAccessibility::tab_walksDesignedControlsThenAdditions_data()
{
    addWindowColumn();
    QTest::addColumn<QStringList>("order"); // from the focus the window opens with, round to it again

    // The last entry repeats the first, so Tab must wrap round: nine entries, eight presses.
    QTest::newRow("main") << "main"
                          << QStringList{"txtName", "cboMonth", "cboDate", "cboYear", "cmdProceed", "cmdOpen", "Label14",
                                         "lblCobrand", "txtName"};
    QTest::newRow("main, full brand in front")
        << "main (full brand)"
        << QStringList{"txtName", "cboMonth", "cboDate", "cboYear", "cmdProceed", "cmdOpen", "Label14", "lblFullBrand",
                       "txtName"};
    // The result window opens with focus on Back; after the sign come the thirteen display lines,
    // paragraph first.
    QStringList result{"cmdBack", "cmdExit", "lblSunSign_0"};
    for (int line = 0; line <= 12; ++line)
        result << QStringLiteral("lblDisplay_%1").arg(line);
    result << "Label14" << "lblCobrand" << "cmdBack";
    QTest::newRow("result: Back, Exit, the sign, the reading, links") << "result" << result;
    QTest::newRow("report: box, Print, Save, links")
        << "report" << QStringList{"RTB", "cmdPrint", "cmdSave", "Label14", "lblCobrand", "RTB"};
    QTest::newRow("about") << "about" << QStringList{"cmdOK", "lblHomePage", "lblCobrand", "cmdOK"};
    QTest::newRow("exit") << "exit"
                          << QStringList{"cmdClose", "Check1", "txtName", "cmdSubmit", "txtEmail", "txtFriendEmail",
                                         "txtFriendName", "txtMessage", "lblGoToHome", "cmdClose"};
}

void TestAccessibility::tab_walksDesignedControlsThenAdditions()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);

    QWidget *shown = open(window);
    QVERIFY(shown);
    QTRY_VERIFY(QApplication::focusWidget());
    // Starts from the window's initial focus and presses Tab until the walk is as long as the
    // expected list.
    QStringList walked{QApplication::focusWidget()->objectName()};
    while (walked.size() < order.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A lost focus is recorded as an empty name, which fails the comparison.
        walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    QCOMPARE(walked, order);
}

void TestAccessibility::menuCaptions_keepTheirAccessKeys_data()
{
    addWindowColumn();
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");

    // Entries both windows have; the & in each caption marks its access key.
    const struct { const char *entry; const char *caption; } shared[] = {
        {"mnuFile", "&File"},
        {"mnuExit", "E&xit"},
        {"mnuHelp", "&Help"},
        {"mnuOnline", "&Online Help"},
        {"mnuVisit", "&Visit Us Online"},
        {"mnuUpdate", "Check for Software &Update"},
        {"mnuAbout", "&About Software"},
        {"mnuDonate", "&Donate"},
    };
    for (const char *window : {"main", "result"}) {
        for (const auto &row : shared)
            QTest::addRow("%s %s", window, row.entry) << window << row.entry << row.caption;
    }
    QTest::newRow("result mnuPrint") << "result" << "mnuPrint" << "&Print";
    QTest::newRow("result mnuSavePdf") << "result" << "mnuSavePdf" << QStringLiteral("Save Report as P&DF\u2026");
    QTest::newRow("result mnuBack") << "result" << "mnuBack" << "&Back";
    // The result window also holds a hidden print button with the same caption.
    QTest::newRow("result hidden cmdPrint") << "result" << "cmdPrint" << "&Print";
    QTest::newRow("report cmdPrint") << "report" << "cmdPrint" << "&Print";
    QTest::newRow("report cmdSave") << "report" << "cmdSave" << "&Save";
}

void TestAccessibility::menuCaptions_keepTheirAccessKeys()
{
    QFETCH(QString, window);
    QFETCH(QString, entry);
    QFETCH(QString, caption);

    QWidget *shown = open(window);
    QVERIFY(shown);
    // Looks the entry up as a menu, then as an action, then as a button, and fails if none is
    // found.
    if (auto *menu = shown->findChild<QMenu *>(entry))
        QCOMPARE(menu->title(), caption);
    else if (auto *action = shown->findChild<QAction *>(entry))
        QCOMPARE(action->text(), caption);
    else if (auto *button = shown->findChild<QAbstractButton *>(entry))
        QCOMPARE(button->text(), caption);
    else
        QFAIL(qPrintable(entry + QStringLiteral(" is missing")));
}

void TestAccessibility::menuKeys_openTheirMenu_data()
{
    addWindowColumn();
    QTest::addColumn<QString>("focus"); // empty: where the window opens with the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("menu");

    for (const char *window : {"main", "result"}) {
        QTest::addRow("%s F10", window) << window << "" << int(Qt::Key_F10) << int(Qt::NoModifier) << "mnuFile";
        // F10 must reach the menu bar even with focus on a link label.
        QTest::addRow("%s F10 on the forum strip", window)
            << window << "Label14" << int(Qt::Key_F10) << int(Qt::NoModifier) << "mnuFile";
        QTest::addRow("%s Alt+H", window) << window << "" << int(Qt::Key_H) << int(Qt::AltModifier) << "mnuHelp";
    }
    // Also from a focused trait line, which takes keys to move its caret.
    QTest::newRow("result F10 on a trait line") << "result" << "lblDisplay_1" << int(Qt::Key_F10)
                                                << int(Qt::NoModifier) << "mnuFile";
    QTest::newRow("result Alt+F on a trait line") << "result" << "lblDisplay_1" << int(Qt::Key_F)
                                                  << int(Qt::AltModifier) << "mnuFile";
}

void TestAccessibility::menuKeys_openTheirMenu()
{
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, menu);

    // Only main windows have a menu bar; for any other window the cast gives null.
    auto *shown = qobject_cast<QMainWindow *>(open(window));
    QVERIFY(shown);
    auto *expected = shown->findChild<QMenu *>(menu);
    QVERIFY(expected);
    if (!focus.isEmpty())
        shown->findChild<QWidget *>(focus)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(QApplication::focusWidget());
    QWidget *focused = QApplication::focusWidget();

    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The open popup must be the expected menu, and the bar's active item its title.
    QTRY_COMPARE(QApplication::activePopupWidget(), expected);
    QCOMPARE(shown->menuBar()->activeAction(), expected->menuAction());

    // Esc leaves the menu and the window is as it was.
    QTest::keyClick(expected, Qt::Key_Escape);
    QTRY_VERIFY(!expected->isVisible());
    QVERIFY(shown->isVisible());
    // Leaving the menu opened no page.
    QVERIFY(m_fixture.opened.isEmpty());
}

void TestAccessibility::altAlone_highlightsFirstMenuTitle_data()
{
    addWindowColumn();
    QTest::newRow("main") << "main";
    QTest::newRow("result") << "result";
}

void TestAccessibility::altAlone_highlightsFirstMenuTitle()
{
    QFETCH(QString, window);
    auto *shown = qobject_cast<QMainWindow *>(open(window));
    QVERIFY(shown);
    QMenuBar *bar = shown->menuBar();
    QAction *file = shown->findChild<QMenu *>(QStringLiteral("mnuFile"))->menuAction();
    const QRect title = bar->actionGeometry(file);
    // A point inside the title, clear of its text.
    const QPoint inside(title.left() + 2, title.center().y());
    // The colour there before Alt is pressed, to compare with the colour after.
    const QColor plain = bar->grab().toImage().pixelColor(inside);

    QTRY_VERIFY(QApplication::focusWidget());
    // Alt pressed and released on its own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
    QTRY_VERIFY(bar->hasFocus());
    QCOMPARE(bar->activeAction(), file);
    QVERIFY(!QApplication::activePopupWidget()); // selected, not opened
    const QColor chosen = bar->grab().toImage().pixelColor(inside);
    QCOMPARE_NE(chosen, plain);
    // The selected title is drawn in the palette's highlight colour.
    QCOMPARE(chosen, bar->palette().color(QPalette::Highlight));

    QTest::keyClick(bar, Qt::Key_Escape);
    // Esc takes focus back from the bar.
    QTRY_VERIFY(!bar->hasFocus());
}

// A full application main, since the tests show widgets.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
