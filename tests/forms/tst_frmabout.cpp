/*
 * Checks the About box: that OK, Enter, keypad Enter and Esc each end it, and that its texts, size
 * and default button are fixed and fit their labels. Its two links must open their pages while the
 * box stays open, and opening it from the result window's menu must leave that window as it was.
 * Tests that run the box modally queue a zero-delay timer first. The timer fires inside the modal
 * loop and drives the box, which it finds as the active modal widget.
 */
#include "../support/guitest.h"

#include "forms/frmabout.h"
#include "forms/frmcareerastrology.h"
#include "shell/bannertexts.h"
#include "shell/weblinks.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

class TestFrmAbout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void close_okEnterAndEscEndTheBox_data();
    void close_okEnterAndEscEndTheBox();
    void content_isFixedAndFitsItsBoxes();
    void links_openTheirPagesAndLeaveBoxOpen_data();
    void links_openTheirPagesAndLeaveBoxOpen();
    void fromResultWindow_returnsToItUnchanged();

private:
    GuiTestFixture m_fixture;
};

void TestFrmAbout::init()
{
    m_fixture.setUp();
}

void TestFrmAbout::cleanup()
{
    m_fixture.closeWindows();
    m_fixture.tearDown();
}

void TestFrmAbout::close_okEnterAndEscEndTheBox_data()
{
    QTest::addColumn<int>("key"); // 0: click OK
    QTest::newRow("OK clicked") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestFrmAbout::close_okEnterAndEscEndTheBox()
{
    QFETCH(int, key);

    // A QPointer, so the test can see afterwards whether the box deleted itself.
    QPointer<FrmAbout> about = new FrmAbout;
    QString seen;
    bool closedByUser = false;
    bool done = false;
    // The timer fires only once exec() has started its event loop, which is what lets the lambda
    // find the box as the active modal widget.
    QTimer::singleShot(0, this, [&] {
        // Guarded, because OK or a key may close and delete the box inside the calls below.
        QPointer<QWidget> box = QApplication::activeModalWidget();
        if (box) {
            seen = box->objectName();
            if (key == 0) {
                QTest::mouseClick(box->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
            } else {
                // The key goes where the user's keyboard goes: the focused control.
                QWidget *target = box->focusWidget() ? box->focusWidget() : box.data();
                QTest::keyClick(target, Qt::Key(key));
            }
            // Counts as closed by the user when the box is gone or hidden before the fallback
            // close below runs.
            closedByUser = box.isNull() || !box->isVisible();
            if (box && box->isVisible())
                box->close(); // never leave the test waiting on the box
        }
        done = true;
    });
    about->exec();
    QTRY_VERIFY(done);
    QCOMPARE(seen, QStringLiteral("frmAbout"));
    QVERIFY(closedByUser);
    GuiTestFixture::settle();
    QVERIFY(about.isNull()); // loaded afresh at each opening
    // endCount at zero means closing the box did not end the application.
    QCOMPARE(m_fixture.endCount, 0);
    QVERIFY(m_fixture.opened.isEmpty());
}

void TestFrmAbout::content_isFixedAndFitsItsBoxes()
{
    auto *about = new FrmAbout;
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));

    QCOMPARE(about->windowTitle(), QStringLiteral("Quorvane v1.15"));
    QVERIFY(about->isModal());
    QCOMPARE(about->size(), QSize(428, 227)); // 6420 x 3405 twips
    QCOMPARE(about->findChild<QLabel *>("Label2")->text(), QStringLiteral("Quorvane v1.15"));
    QVERIFY(about->findChild<QLabel *>("Label1")->text().startsWith(
        QStringLiteral("Quorvane generates your working career profile based on the sun signs of Western Astrology.")));
    QCOMPARE(about->findChild<QLabel *>("Label3")->text(), BannerTexts::FullBrandWithoutLastSentence());
    QVERIFY(BannerTexts::FullBrandWithoutLastSentence().startsWith(QStringLiteral("Home Business Opportunity.")));
    QCOMPARE(about->findChild<QLabel *>("lblHomePage")->text(),
             QString(QStringLiteral("Click here to visit ") + WebLinks::ForumSite()));
    QCOMPARE(about->findChild<QLabel *>("lblCobrand")->text(), QStringLiteral("Click here for more details"));

    auto *ok = about->findChild<QPushButton *>("cmdOK");
    QVERIFY(ok->isDefault());
    QCOMPARE(about->focusWidget(), ok);

    // Wrapped texts need no more height than their boxes; one-line texts fit inside the box.
    for (const char *name : {"Label1", "Label3"}) {
        auto *label = about->findChild<QLabel *>(name);
        QVERIFY2(label->wordWrap(), name);
        // heightForWidth at the label's width gives the height the wrapped text needs; it must not
        // exceed the height the label has.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
    }
    for (const char *name : {"Label2", "lblHomePage", "lblCobrand"}) {
        auto *label = about->findChild<QLabel *>(name);
        QVERIFY2(label->width() >= label->sizeHint().width(), name);
        QVERIFY2(about->rect().contains(label->geometry()), name);
    }
    // The link continues the offer: it sits below it and clear of the OK button.
    const QRect offer = about->findChild<QLabel *>("Label3")->geometry();
    const QRect more = about->findChild<QLabel *>("lblCobrand")->geometry();
    // offer.top() + offer.height() is one past the offer's last row, so the - 2 lets the link
    // start up to two rows inside the offer. Example: offer top 100, height 50 (rows 100 to 149);
    // the link may start at row 148 or below.
    QVERIFY(more.top() >= offer.top() + offer.height() - 2);
    QVERIFY(!more.intersects(ok->geometry()));
}

void TestFrmAbout::links_openTheirPagesAndLeaveBoxOpen_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("address");
    QTest::newRow("more details: full-brand page") << "lblCobrand"
                                                   << QString(WebLinks::HelpSite() + "/fully-branded.html");
    QTest::newRow("home page: forum") << "lblHomePage" << WebLinks::ForumSite();
}

void TestFrmAbout::links_openTheirPagesAndLeaveBoxOpen()
{
    QFETCH(QString, control);
    QFETCH(QString, address);

    QPointer<FrmAbout> about = new FrmAbout;
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    // activate reports whether the named control was found and triggered; then exactly one address
    // must be recorded and no dialog shown.
    QVERIFY(GuiTestFixture::activate(about, control));
    QCOMPARE(m_fixture.opened.size(), 1);
    QCOMPARE(m_fixture.opened.first().toString(), address);
    GuiTestFixture::settle();
    // A link must neither close nor delete the box.
    QVERIFY(!about.isNull());
    QVERIFY(about->isVisible());
    QVERIFY(Dialogs::shown().isEmpty());
}

void TestFrmAbout::fromResultWindow_returnsToItUnchanged()
{
    auto *result = new FrmCareerAstrology;
    result->show();
    result->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(result));
    auto *sign = result->findChild<QLabel *>("lblSunSign_0");
    QVERIFY(sign);
    // A text the result window would not set itself, so any rebuild or reset of the window while
    // the box is open shows up as a changed label at the end.
    sign->setText(QStringLiteral("Gemini"));

    QString seen;
    QPointer<QWidget> parent;
    bool done = false;
    QTimer::singleShot(0, this, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (box) {
            seen = box->objectName();
            // The box's parent is recorded to check that it opens owned by the result window.
            parent = box->parentWidget();
            // Esc goes to the focused control when there is one, as a real key would.
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
            if (box->isVisible())
                box->close();
        }
        done = true;
    });
    QVERIFY(GuiTestFixture::activate(result, QStringLiteral("mnuAbout")));
    QTRY_VERIFY(done);
    QCOMPARE(seen, QStringLiteral("frmAbout"));
    QCOMPARE(parent.data(), result);
    GuiTestFixture::settle();

    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmCareerAstrology"});
    // Nothing modal is left, so the result window reacts to the user again.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(result->isEnabled());
    QCOMPARE(sign->text(), QStringLiteral("Gemini"));
    QCOMPARE(m_fixture.endCount, 0);
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
