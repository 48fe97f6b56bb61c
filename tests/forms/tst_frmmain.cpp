/*
 * Drives the main entry window through its widgets and checks what it shows and what each action
 * leads to. Each test starts from a new window that init builds and activates through showMain,
 * and cleanup closes it through the fixture. m_main is a guarded pointer, so tests can see when
 * the window has deleted itself. choose fills the name box and the three lists by text, and
 * resultWindow finds the reading window among the top-level widgets. Data-driven tests pair a
 * _data method that declares columns and rows with a body that fetches them by column name, and
 * the module's CurrentReading is read and written directly as shared state.
 */
#include "../support/guitest.h"

#include "engine/modcareerastrology.h"
#include "forms/frmcareerastrology.h"
#include "forms/frmexitscreen.h"
#include "forms/frmmain.h"
#include "forms/signpictures.h"
#include "shell/weblinks.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using modCareerAstrology::CurrentReading;

class TestFrmMain : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void load_showsDefaultsWithFocusOnName();
    void layout_isFixedAndDesigned();
    void proceed_showsReadingAndClosesQuietly_data();
    void proceed_showsReadingAndClosesQuietly();
    void proceed_ariesExample_showsAllTwelveSentences();
    void proceed_refusal_data();
    void proceed_refusal();
    void proceed_keepsSpacesOfName();
    void leaving_showsExitScreen_data();
    void leaving_showsExitScreen();
    void links_openTheirPages_data();
    void links_openTheirPages();
    void about_isModalAndLeavesWindowUnchanged();

private:
    FrmMain *showMain();
    void choose(const QString &name, const QString &month, const QString &day, const QString &year);
    FrmCareerAstrology *resultWindow() const;

    // Sets up and tears down the test environment around each test; tests read its endCount to see
    // whether the program ended and its opened list to see which addresses were opened.
    GuiTestFixture m_fixture;
    // Guarded pointer that becomes null once the window is deleted, which is how tests detect that
    // proceeding or leaving destroyed the main window.
    QPointer<FrmMain> m_main;
};

void TestFrmMain::init()
{
    m_fixture.setUp();
    // Each test gets its own freshly shown main window, so no widget state carries over from the
    // previous test.
    m_main = showMain();
}

void TestFrmMain::cleanup()
{
    m_fixture.closeWindows();
    m_fixture.tearDown();
}

FrmMain *TestFrmMain::showMain()
{
    // Created without a parent, so it is a top-level window that the top-level scans and
    // visibleWindowNames can see.
    auto *window = new FrmMain;
    window->show();
    window->activateWindow();
    // Focus checks depend on activation; a window that never activates only logs a warning, so the
    // later assertions report the actual failure.
    if (!QTest::qWaitForWindowActive(window))
        qWarning("main window did not become active");
    return window;
}

void TestFrmMain::choose(const QString &name, const QString &month, const QString &day, const QString &year)
{
    // On a non-editable list, setCurrentText selects the entry with matching text, and text that
    // matches no entry leaves the current index unchanged.
    m_main->findChild<QLineEdit *>("txtName")->setText(name);
    m_main->findChild<QComboBox *>("cboMonth")->setCurrentText(month);
    m_main->findChild<QComboBox *>("cboDate")->setCurrentText(day);
    m_main->findChild<QComboBox *>("cboYear")->setCurrentText(year);
}

FrmCareerAstrology *TestFrmMain::resultWindow() const
{
    // Returns the first reading window found among the top-level widgets, or null when none
    // exists.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *result = qobject_cast<FrmCareerAstrology *>(window))
            return result;
    }
    return nullptr;
}

void TestFrmMain::load_showsDefaultsWithFocusOnName()
{
    auto *name = m_main->findChild<QLineEdit *>("txtName");
    QVERIFY(name);
    QVERIFY(name->text().isEmpty());
    // QTRY_COMPARE retries while events are processed, because focus may only settle after the
    // window is activated.
    QTRY_COMPARE(QApplication::focusWidget(), name);

    // Expected item count and first entry for each list; 151 years starting at 1900 end at 2050,
    // which is the year of the 21 July row below.
    const struct { const char *list; int count; const char *first; } lists[] = {
        {"cboMonth", 12, "January"}, {"cboDate", 31, "1"}, {"cboYear", 151, "1900"}};
    for (const auto &expected : lists) {
        auto *list = m_main->findChild<QComboBox *>(expected.list);
        QVERIFY2(list, expected.list);
        QCOMPARE(list->count(), expected.count);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(list->currentText(), QString::fromLatin1(expected.first));
        QVERIFY(!list->isEditable());
        // Each list must carry a non-empty accessible name.
        QVERIFY(!QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name).isEmpty());
    }
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Quorvane v1.15"));
    // Both icons are converted to one pixel format before comparing, so the comparison is by
    // pixels and not by storage format.
    QCOMPARE(m_main->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(":/icons/quorvane-32.png").convertToFormat(QImage::Format_ARGB32));
    // No "Make Money Online" entry: Alt+O belongs to the Open button.
    QVERIFY(!m_main->findChild<QAction *>("mnuMakeMoney"));
}

void TestFrmMain::layout_isFixedAndDesigned()
{
    QWidget *client = m_main->centralWidget();
    QCOMPARE(client->size(), QSize(536, 386)); // 8040 x 5790 twips
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(m_main->minimumSize(), m_main->maximumSize());

    QCOMPARE(m_main->findChild<QWidget *>("cmdProceed")->geometry(), QRect(101, 247, 333, 25));
    QCOMPARE(m_main->findChild<QWidget *>("txtName")->geometry(), QRect(94, 18, 223, 23));
    QCOMPARE(m_main->findChild<QWidget *>("fraFullBrand")->geometry(), QRect(0, 328, 533, 57));

    // Tab order: name, month, day, year, reading button.
    QStringList order;
    QWidget *widget = m_main->findChild<QWidget *>("txtName");
    // Walks the focus chain from the name box, skipping widgets that do not accept Tab focus, and
    // records five names in the order Tab would reach them.
    for (int i = 0; i < 5; ++i) {
        order << widget->objectName();
        widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus))
            widget = widget->nextInFocusChain();
    }
    QCOMPARE(order, (QStringList{"txtName", "cboMonth", "cboDate", "cboYear", "cmdProceed"}));

    // The window's colours stay on the window: the controls in its frames keep the standard look.
    for (const char *name : {"txtName", "cboMonth", "cmdProceed"}) {
        const QPalette palette = m_main->findChild<QWidget *>(name)->palette();
        // Compared against the application palette: a control that inherited the window's own
        // colours would fail here.
        QVERIFY2(palette.color(QPalette::Window) == QGuiApplication::palette().color(QPalette::Window), name);
        QVERIFY2(palette.color(QPalette::Button) == QGuiApplication::palette().color(QPalette::Button), name);
    }

    // Every designed text fits its box: wrapped labels need no more height than they have.
    for (const char *name : {"Label3", "Label14", "lblCobrand", "lblFullBrand"}) {
        auto *label = m_main->findChild<QLabel *>(name);
        // heightForWidth gives the height the wrapped text needs at the label's current width; two
        // pixels of slack allow for rounding.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height() + 2, name);
    }
}

// Rows test the days on each side of a sign boundary, such as 20 and 21 December (Sagittarius,
// then Capricorn), and a leap-day birth in 2000; picture is the sign's index for SignPictures,
// with Aries as 1 and Pisces as 12.
void TestFrmMain::proceed_showsReadingAndClosesQuietly_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("picture");

    QTest::newRow("21 March 1990") << "March" << "21" << "1990" << "Aries" << 1;
    QTest::newRow("21 December") << "December" << "21" << "1975" << "Capricorn" << 10;
    QTest::newRow("20 December") << "December" << "20" << "1975" << "Sagittarius" << 9;
    QTest::newRow("19 January") << "January" << "19" << "2001" << "Capricorn" << 10;
    QTest::newRow("20 January") << "January" << "20" << "2001" << "Aquarius" << 11;
    QTest::newRow("18 February") << "February" << "18" << "1962" << "Aquarius" << 11;
    QTest::newRow("19 February") << "February" << "19" << "1962" << "Pisces" << 12;
    QTest::newRow("29 February 2000") << "February" << "29" << "2000" << "Pisces" << 12;
    QTest::newRow("21 July") << "July" << "21" << "2050" << "Leo" << 5;
}

void TestFrmMain::proceed_showsReadingAndClosesQuietly()
{
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, year);
    QFETCH(QString, sign);
    QFETCH(int, picture);

    choose(QStringLiteral("Ann"), month, day, year);
    QTest::mouseClick(m_main->findChild<QPushButton *>("cmdProceed"), Qt::LeftButton);
    // settle is called so that the window switch has finished before anything is checked.
    GuiTestFixture::settle();

    // A valid entry raises no message box.
    QVERIFY(Dialogs::shown().isEmpty());
    // The main window deleted itself when moving on to the reading.
    QVERIFY(m_main.isNull());
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmCareerAstrology"});
    // No exit screen on screen, and none built just to stay hidden.
    QVERIFY(!FrmExitScreen::IsLoaded());

    // The entered values are stored unchanged in the shared CurrentReading, together with the
    // computed sign.
    QCOMPARE(CurrentReading.Name, QStringLiteral("Ann"));
    QCOMPARE(CurrentReading.Month, month);
    QCOMPARE(CurrentReading.Day, day);
    QCOMPARE(CurrentReading.Year, year);
    QCOMPARE(CurrentReading.SunSign, sign);

    FrmCareerAstrology *result = resultWindow();
    QVERIFY(result);
    QCOMPARE(result->findChild<QLabel *>("lblSunSign_0")->text(), sign);
    // The picture shown is compared pixel by pixel with the one SignPictures gives for the
    // expected index.
    QCOMPARE(result->findChild<QLabel *>("picSunSign_0")->pixmap().toImage(),
             SignPictures::Picture(picture).toImage());
    // Moving on to the reading must not end the program.
    QCOMPARE(m_fixture.endCount, 0);
}

void TestFrmMain::proceed_ariesExample_showsAllTwelveSentences()
{
    choose(QStringLiteral("Ann"), QStringLiteral("March"), QStringLiteral("21"), QStringLiteral("1990"));
    // The access key presses the button (it clicks after its short press animation).
    QTest::keyClick(m_main->findChild<QLineEdit *>("txtName"), Qt::Key_G, Qt::AltModifier);
    // The reading window only appears once the event loop runs, so the test waits for it.
    QTRY_VERIFY(resultWindow());
    GuiTestFixture::settle();

    FrmCareerAstrology *result = resultWindow();
    const QStringList expected = {"You will be motivated only if you know it is feasible.",
                                  "You make decisions from your heart.",
                                  "You may not be very shrewd.",
                                  "You may not get along well with people.",
                                  "You may be able to come up with few original ideas.",
                                  "You are highly determined.",
                                  "You have zero instincts.",
                                  "You may not be very inquisitive about others.",
                                  "You have a lot of ups and downs in your performance.",
                                  "You have a very high energy level.",
                                  "You are very bad with finances.",
                                  "You have poor planning and strategy skills."};
    // Labels lblDisplay_1 to lblDisplay_12 hold the twelve trait sentences in order; index 0 holds
    // the career paragraph checked below.
    for (int row = 1; row <= 12; ++row)
        QCOMPARE(result->findChild<QLabel *>(QStringLiteral("lblDisplay_%1").arg(row))->text(), expected.at(row - 1));
    const QString career = result->findChild<QLabel *>("lblDisplay_0")->text();
    QVERIFY(career.startsWith(QStringLiteral("One interesting feature about Arians")));
    // The career text contains exactly one CR LF break, which splits it into two parts.
    QCOMPARE(career.count(QStringLiteral("\r\n")), 1);
}

void TestFrmMain::proceed_refusal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("critical");

    // The two date messages differ only by a space before the exclamation mark: February errors
    // use the first, and day 31 in a 30-day month uses the second, so the rows tell the two paths
    // apart.
    const QString february = QStringLiteral("Please Enter Correct Date Or Month!");
    const QString shortMonth = QStringLiteral("Please Enter Correct Date Or Month !");
    const QString name = QStringLiteral("Please enter your name");
    // The name is checked first: an empty or all-space name is refused even when the date, such as
    // 31 April, is also wrong.
    QTest::newRow("empty name") << "" << "March" << "21" << "1990" << name << true;
    QTest::newRow("three spaces") << "   " << "March" << "21" << "1990" << name << true;
    QTest::newRow("name before date") << "" << "April" << "31" << "1990" << name << true;
    // 1900 and 2001 are not leap years, so 29 February is refused in them; 2000 is a leap year, so
    // only 30 February fails there.
    QTest::newRow("29 Feb 1900") << "Ann" << "February" << "29" << "1900" << february << false;
    QTest::newRow("29 Feb 2001") << "Ann" << "February" << "29" << "2001" << february << false;
    QTest::newRow("30 Feb 2000") << "Ann" << "February" << "30" << "2000" << february << false;
    QTest::newRow("31 April") << "Ann" << "April" << "31" << "1990" << shortMonth << false;
    QTest::newRow("31 June") << "Ann" << "June" << "31" << "1990" << shortMonth << false;
    QTest::newRow("31 September") << "Ann" << "September" << "31" << "1990" << shortMonth << false;
    QTest::newRow("31 November") << "Ann" << "November" << "31" << "1990" << shortMonth << false;
}

void TestFrmMain::proceed_refusal()
{
    QFETCH(QString, name);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, year);
    QFETCH(QString, message);
    QFETCH(bool, critical);

    // A known earlier reading is stored first, so the test can show that a refusal leaves
    // CurrentReading untouched.
    const modCareerAstrology::ReadingDetails earlier{"Earlier", "2", "May", "1980", "Taurus"};
    CurrentReading = earlier;
    choose(name, month, day, year);
    auto *proceed = m_main->findChild<QPushButton *>("cmdProceed");
    // Focus is put on the button so the date branch can check that it stays there.
    proceed->setFocus();
    QTest::mouseClick(proceed, Qt::LeftButton);
    GuiTestFixture::settle();

    const QList<Dialogs::Shown> shown = Dialogs::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, message);
    QCOMPARE(shown.first().icon, critical ? MessageIcon::Critical : MessageIcon::Information);
    QVERIFY(CurrentReading == earlier);
    QVERIFY(!m_main.isNull());
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmMain"});

    auto *nameBox = m_main->findChild<QLineEdit *>("txtName");
    // A critical (name) refusal clears the name box and moves focus to it; the three-space row
    // shows that the spaces are cleared too.
    if (critical) {
        QVERIFY(nameBox->text().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), nameBox);
    } else {
        // Date refusals change nothing and leave the focus where it was.
        QCOMPARE(nameBox->text(), name);
        QCOMPARE(m_main->findChild<QComboBox *>("cboMonth")->currentText(), month);
        QCOMPARE(m_main->findChild<QComboBox *>("cboDate")->currentText(), day);
        QCOMPARE(QApplication::focusWidget(), proceed);
    }
}

void TestFrmMain::proceed_keepsSpacesOfName()
{
    choose(QStringLiteral(" Ann Lee "), QStringLiteral("May"), QStringLiteral("31"), QStringLiteral("1990"));
    // Calls the click handler directly, with no mouse event; 31 May gives Gemini, and the name
    // keeps its leading and trailing spaces even though an all-space name is refused.
    m_main->cmdProceed_Click();
    QCOMPARE(CurrentReading.Name, QStringLiteral(" Ann Lee "));
    QCOMPARE(CurrentReading.SunSign, QStringLiteral("Gemini"));
}

void TestFrmMain::leaving_showsExitScreen_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("File > Exit") << true;
    QTest::newRow("close box") << false;
}

void TestFrmMain::leaving_showsExitScreen()
{
    QFETCH(bool, fromMenu);
    // Both the Exit menu item and the close box must delete the main window and leave only the
    // exit screen visible.
    if (fromMenu)
        QVERIFY(GuiTestFixture::activate(m_main, QStringLiteral("mnuExit")));
    else
        m_main->close();
    GuiTestFixture::settle();

    QVERIFY(m_main.isNull());
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmExitScreen"});
    QCOMPARE(m_fixture.endCount, 0); // still running until the exit screen closes
}

void TestFrmMain::links_openTheirPages_data()
{
    // The shared rows come from the fixture; this form adds the co-brand label, whose address lies
    // under the help site.
    GuiTestFixture::addWindowLinkRows();
    QTest::newRow("offer in front") << "lblCobrand" << WebLinks::HelpSite() + "/co-brand.html";
}

void TestFrmMain::links_openTheirPages()
{
    QFETCH(QString, control);
    QFETCH(QString, address);
    // activate triggers the named control; exactly one page must open, with no message box and no
    // new window.
    QVERIFY(GuiTestFixture::activate(m_main, control));
    QCOMPARE(m_fixture.opened.size(), 1);
    QCOMPARE(m_fixture.opened.first().toString(), address);
    QVERIFY(Dialogs::shown().isEmpty());
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmMain"});
}

void TestFrmMain::about_isModalAndLeavesWindowUnchanged()
{
    m_main->findChild<QLineEdit *>("txtName")->setText(QStringLiteral("Ann"));
    QString seen;
    bool modal = false;
    bool done = false;
    // The callback runs when a modal box appears; it records the box's name and whether it is
    // modal, then closes it so the test does not wait on it.
    GuiTestFixture::whenModalShown(this, [&](QWidget *box) {
        seen = box->objectName();
        modal = box->isModal();
        box->close();
        done = true;
    });
    QVERIFY(GuiTestFixture::activate(m_main, QStringLiteral("mnuAbout")));
    // Waits until the callback has run.
    QTRY_VERIFY(done);
    QCOMPARE(seen, QStringLiteral("frmAbout"));
    QVERIFY(modal);
    GuiTestFixture::settle();
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmMain"});
    // The text typed before the about box was opened is still there after it closes.
    QCOMPARE(m_main->findChild<QLineEdit *>("txtName")->text(), QStringLiteral("Ann"));
}

// Generates main(), which builds the application and runs every private slot of TestFrmMain.
QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
