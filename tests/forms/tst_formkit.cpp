#include "../support/guitest.h"

#include "forms/frmcareerastrology.h"
#include "forms/frmexitscreen.h"
#include "forms/frmmain.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

// What every window shares: where it is placed on the screen, and Enter on buttons.
class TestFormKit : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture.setUp(); }
    void cleanup()
    {
        m_fixture.closeWindows();
        m_fixture.tearDown();
    }

    void centredPlace_keepsTopLeftOnScreen_data();
    void centredPlace_keepsTopLeftOnScreen();
    void enterOnFocusedButton_pressesIt_data();
    void enterOnFocusedButton_pressesIt();
    void enterInTextBox_pressesNoButton_data();
    void enterInTextBox_pressesNoButton();

private:
    static QWidget *openWindow(const QString &kind);

    GuiTestFixture m_fixture;
};

void TestFormKit::centredPlace_keepsTopLeftOnScreen_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");

    QTest::newRow("fits: centred") << QSize(600, 400) << QRect(0, 0, 1000, 800) << QPoint(200, 200);
    QTest::newRow("fits below a top panel") << QSize(600, 400) << QRect(0, 30, 1000, 770) << QPoint(200, 215);
    QTest::newRow("fits on a second screen") << QSize(600, 400) << QRect(1280, 0, 1000, 800) << QPoint(1480, 200);
    QTest::newRow("wider than the screen") << QSize(1338, 400) << QRect(0, 0, 640, 512) << QPoint(0, 56);
    QTest::newRow("taller than the screen") << QSize(600, 1100) << QRect(0, 0, 1000, 800) << QPoint(200, 0);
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

QWidget *TestFormKit::openWindow(const QString &kind)
{
    QWidget *window = nullptr;
    if (kind == QLatin1String("main")) {
        window = new FrmMain;
        window->show();
    } else if (kind == QLatin1String("result")) {
        window = new FrmCareerAstrology;
        window->show();
    } else {
        FrmExitScreen *screen = FrmExitScreen::Instance();
        screen->ShowScreen();
        window = screen;
    }
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window did not become active");
    return window;
}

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
    target->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QSignalSpy clicks(target, &QAbstractButton::clicked);
    Dialogs::queueFileName(QString()); // the Open button's file dialog is cancelled

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(clicks.count(), 1);
}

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
    QList<QSharedPointer<QSignalSpy>> spies;
    for (QPushButton *button : shown->findChildren<QPushButton *>())
        spies.append(QSharedPointer<QSignalSpy>::create(button, &QAbstractButton::clicked));

    input->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), input);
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
    QVERIFY(Dialogs::shown().isEmpty());
}

QTEST_MAIN(TestFormKit)
#include "tst_formkit.moc"
