/*
 * Checks behaviour shared by every form: the placement helper FormKit::centredPlace, window and
 * frame captions, Enter on buttons and in text boxes, and link labels that open a page only when
 * the press is let go on them. Each GUI test opens one window through openWindow, finds a control
 * by object name and drives it with QTest key or mouse events. The GuiTestFixture member is set up
 * before each test function and closes windows and tears down after it. Its opened list and the
 * Dialogs helper record pages opened and dialogs shown, which the tests check afterwards.
 */
#include "../support/ariesreport.h"
#include "../support/guitest.h"

#include "forms/frmabout.h"
#include "forms/frmcareerastrology.h"
#include "forms/frmexitscreen.h"
#include "forms/frmmain.h"
#include "forms/frmsave.h"
#include "shell/weblinks.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

// What every window shares: where it is placed on the screen, its captions, Enter on
// buttons and the link labels.
class TestFormKit : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every data row, so each row starts from a freshly set-up fixture.
    void init() { m_fixture.setUp(); }
    void cleanup()
    {
        // Windows are closed before tearDown so nothing left from one row can take the focus or
        // record a page in the next.
        m_fixture.closeWindows();
        m_fixture.tearDown();
    }

    void centredPlace_keepsTopLeftOnScreen_data();
    void centredPlace_keepsTopLeftOnScreen();
    void enterOnFocusedButton_pressesIt_data();
    void enterOnFocusedButton_pressesIt();
    void enterInTextBox_pressesNoButton_data();
    void enterInTextBox_pressesNoButton();
    void captions_areDesignedTexts_data();
    void captions_areDesignedTexts();
    void link_releasedOffIt_opensNothing_data();
    void link_releasedOffIt_opensNothing();

private:
    static QWidget *openWindow(const QString &kind);

    GuiTestFixture m_fixture;
};

// Each row gives a window size and the screen's available rectangle. The expected point is the
// centred top-left, held at the rectangle's left or top edge in any direction where the window
// does not fit.
void TestFormKit::centredPlace_keepsTopLeftOnScreen_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    // Centred: x = (1000 - 600) / 2 = 200 and y = (800 - 400) / 2 = 200.
    QTest::newRow("fits: centred") << QSize(600, 400) << QRect(0, 0, 1000, 800) << QPoint(200, 200);
    // The available area starts at y 30, so y = 30 + (770 - 400) / 2 = 215.
    QTest::newRow("fits below a top panel") << QSize(600, 400) << QRect(0, 30, 1000, 770) << QPoint(200, 215);
    // The second screen's offset is added: x = 1280 + (1000 - 600) / 2 = 1480.
    QTest::newRow("fits on a second screen") << QSize(600, 400) << QRect(1280, 0, 1000, 800) << QPoint(1480, 200);
    // 1338 is wider than 640, so x stays at the left edge 0 while y is still centred: (512 - 400)
    // / 2 = 56.
    QTest::newRow("wider than the screen") << QSize(1338, 400) << QRect(0, 0, 640, 512) << QPoint(0, 56);
    QTest::newRow("taller than the screen") << QSize(600, 1100) << QRect(0, 0, 1000, 800) << QPoint(200, 0);
    // Too large both ways, so the point is the available rectangle's own top-left, with the panel
    // and screen offset included.
    QTest::newRow("larger both ways, panel and offset")
        << QSize(1400, 1100) << QRect(1280, 24, 640, 488) << QPoint(1280, 24);
    QTest::newRow("exactly the screen") << QSize(640, 512) << QRect(0, 0, 640, 512) << QPoint(0, 0);
}

void TestFormKit::centredPlace_keepsTopLeftOnScreen()
{
    QFETCH(QSize, window);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(FormKit::centredPlace(window, available), expected);
}

// Builds and shows the window named by kind, waits until it is active and returns it. "exit" and
// any unknown kind reach the exit screen, which comes from the Instance() singleton and is shown
// by ShowScreen() rather than show(). Windows are created without a parent; nothing here deletes
// them, and cleanup closes them through the fixture.
QWidget *TestFormKit::openWindow(const QString &kind)
{
    QWidget *window = nullptr;
    if (kind == QLatin1String("main")) {
        window = new FrmMain;
        window->show();
    } else if (kind == QLatin1String("result")) {
        window = new FrmCareerAstrology;
        window->show();
    } else if (kind == QLatin1String("report")) {
        window = new FrmSave(ariesReading());
        window->show();
    } else if (kind == QLatin1String("about")) {
        window = new FrmAbout;
        window->show();
    } else {
        FrmExitScreen *screen = FrmExitScreen::Instance();
        screen->ShowScreen();
        window = screen;
    }
    // A window that never becomes active only logs a warning; the test goes on, and the focus and
    // click checks that follow decide the result.
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window did not become active");
    return window;
}

// Seven buttons on three windows, each pressed with Return and with keypad Enter, give fourteen
// rows. Keys and modifiers travel as int columns and are cast back when used.
void TestFormKit::enterOnFocusedButton_pressesIt_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    const struct
    {
        const char *window;
        const char *button;
    } buttons[] = {
        {"main", "cmdProceed"},       {"main", "cmdOpen"},        {"result", "cmdBack"},      {"result", "cmdExit"},
        {"exit", "cmdClose"},         {"exit", "cmdSubmit"},      {"exit", "Check1"},
    };
    for (const auto &row : buttons) {
        QTest::addRow("%s %s, Return", row.window, row.button)
            << row.window << row.button << int(Qt::Key_Return) << int(Qt::NoModifier);
        // Keypad Enter carries KeypadModifier, as it does when it comes from a real keypad.
        QTest::addRow("%s %s, keypad Enter", row.window, row.button)
            << row.window << row.button << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
}

void TestFormKit::enterOnFocusedButton_pressesIt()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    QWidget *shown = openWindow(window);
    auto *target = shown->findChild<QPushButton *>(button);
    QVERIFY(target);
    // The focus is set with a Tab reason and waited for, because the key must reach the button as
    // the focused widget, not through a direct call.
    target->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QSignalSpy clicks(target, &QAbstractButton::clicked);
    Dialogs::queueFileName(QString()); // the Open button's file dialog is cancelled

    // The key goes to whatever holds the focus, so the spy counts a click only if the focused
    // button itself reacts to Enter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(clicks.count(), 1);
}

// A line edit must swallow Return without pressing any button; the multi-line message box must
// take it as a new line.
void TestFormKit::enterInTextBox_pressesNoButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("textAfterEnter");

    QTest::newRow("main window name box") << "main" << "txtName" << "Ann";
    QTest::newRow("referral message box: a new line") << "exit" << "txtMessage" << "Ann\n";
}

void TestFormKit::enterInTextBox_pressesNoButton()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, textAfterEnter);

    QWidget *shown = openWindow(window);
    QWidget *input = shown->findChild<QWidget *>(box);
    QVERIFY(input);
    // A spy on every push button in the window, so a click on any of them, not just the default
    // one, fails the test.
    QList<QSharedPointer<QSignalSpy>> spies;
    for (QPushButton *button : shown->findChildren<QPushButton *>())
        spies.append(QSharedPointer<QSignalSpy>::create(button, &QAbstractButton::clicked));

    input->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), input);
    // Clearing first makes the text after the keys depend only on what is typed here. Any box that
    // is not a QLineEdit is taken to be a QPlainTextEdit.
    if (auto *line = qobject_cast<QLineEdit *>(input))
        line->clear();
    else
        qobject_cast<QPlainTextEdit *>(input)->clear();
    QTest::keyClicks(input, QStringLiteral("Ann"));
    QTest::keyClick(input, Qt::Key_Return);

    for (const auto &spy : std::as_const(spies))
        QCOMPARE(spy->count(), 0);
    const QString text = qobject_cast<QLineEdit *>(input) ? qobject_cast<QLineEdit *>(input)->text()
                                                          : qobject_cast<QPlainTextEdit *>(input)->toPlainText();
    QCOMPARE(text, textAfterEnter);
    // Dialogs::shown() must stay empty: Return in a box may neither press a button nor raise a
    // message.
    QVERIFY(Dialogs::shown().isEmpty());
}

void TestFormKit::captions_areDesignedTexts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("frame"); // empty: the window's own caption
    QTest::addColumn<QString>("caption");

    const QString title = QStringLiteral("Quorvane v1.15");
    QTest::newRow("main window") << "main" << "" << title;
    QTest::newRow("main outer frame") << "main" << "Frame1" << "Personal Details";
    QTest::newRow("main inner frame") << "main" << "fraDetails1" << "Your Personal Details";
    QTest::newRow("result window") << "result" << "" << title;
    QTest::newRow("result frame") << "result" << "Frame1" << "Quorvane Result";
    QTest::newRow("report window") << "report" << "" << title;
    QTest::newRow("About box") << "about" << "" << title;
    QTest::newRow("exit screen") << "exit" << "" << title;
    QTest::newRow("exit referral frame") << "exit" << "Frame2" << "Refer A Friend";
    QTest::newRow("exit programs frame") << "exit" << "Frame6" << "Download Sable Softwares";
}

void TestFormKit::captions_areDesignedTexts()
{
    QFETCH(QString, window);
    QFETCH(QString, frame);
    QFETCH(QString, caption);

    QWidget *shown = openWindow(window);
    // An empty frame column checks the window's title; otherwise the named QGroupBox must exist
    // and its title is compared.
    if (frame.isEmpty()) {
        QCOMPARE(shown->windowTitle(), caption);
    } else {
        auto *box = shown->findChild<QGroupBox *>(frame);
        QVERIFY2(box, qPrintable(frame));
        QCOMPARE(box->title(), caption);
    }
}

// Rows give the window, the link label's object name and the address it must open. Addresses are
// built from the WebLinks site roots, so they follow any change there.
void TestFormKit::link_releasedOffIt_opensNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");

    const QString forum = WebLinks::ForumSite();
    const QString help = WebLinks::HelpSite();
    QTest::newRow("main forum strip") << "main" << "Label14" << forum;
    QTest::newRow("main offer") << "main" << "lblCobrand" << help + "/co-brand.html";
    QTest::newRow("result forum strip") << "result" << "Label14" << forum;
    QTest::newRow("result offer") << "result" << "lblCobrand" << help + "/co-brand.html";
    QTest::newRow("report forum strip") << "report" << "Label14" << forum;
    QTest::newRow("report offer") << "report" << "lblCobrand" << help + "/co-brand.html";
    QTest::newRow("About home page") << "about" << "lblHomePage" << forum;
    QTest::newRow("About more details") << "about" << "lblCobrand" << help + "/fully-branded.html";
    QTest::newRow("exit Sable Softwares") << "exit" << "lblGoToHome" << forum + "/sablesoftwares";
}

// A press on a link that the user takes back by moving off it before letting go is no click.
void TestFormKit::link_releasedOffIt_opensNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, link);
    QFETCH(QString, address);

    QWidget *shown = openWindow(window);
    auto *label = shown->findChild<FormKit::LinkLabel *>(link);
    QVERIFY2(label && label->isVisible(), qPrintable(link));
    // The press is at the label's centre; the release is four pixels below its bottom edge,
    // outside its rectangle.
    const QPoint on = label->rect().center();
    QTest::mousePress(label, Qt::LeftButton, {}, on);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(on.x(), label->height() + 4));
    QVERIFY(m_fixture.opened.isEmpty());

    // Let go on it, the same press opens the page.
    QTest::mouseClick(label, Qt::LeftButton, {}, on);
    QCOMPARE(m_fixture.opened.size(), 1);
    // Exactly one address is recorded for the click, and it must be the row's address.
    QCOMPARE(m_fixture.opened.first().toString(), address);
}

QTEST_MAIN(TestFormKit)
#include "tst_formkit.moc"
