/*
 * Exercises the exit screen form through Qt Test by showing its single instance with showScreen,
 * driving its widgets with simulated clicks, keys and focus changes, then checking what
 * GuiTestFixture recorded: opened addresses in opened, message boxes in Dialogs::shown, and
 * program ends in endCount. ReferralDetails is global state that a submission fills, so init and
 * cleanup clear it around every test. Data-driven tests pair a _data function, which adds columns
 * and rows, with a test that QFETCHes one row per run. Tests that depend on the drawn support text
 * replace the Randomness source before the screen is shown, so the draw is fixed.
 */
#include "../support/guitest.h"

#include "forms/formtexts.h"
#include "forms/frmcareerastrology.h"
#include "forms/frmexitscreen.h"
#include "forms/frmmain.h"
#include "shell/modtellafriend.h"
#include "shell/weblinks.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrlQuery>

using modTellAFriend::ReferralDetails;

// Qt Test runs every private slot as a test, calling init before each one and cleanup after it.
class TestFrmExitScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void load_isTopmostWithFocusOnExit();
    void promotion_showsTwoParagraphsOnSeparateLines();
    void supportText_drawnOncePerRun_data();
    void supportText_drawnOncePerRun();
    void reading_hidesLoadedScreenWhichReturnsUnchanged();
    void submit_checksThenOpensReferralPage_data();
    void submit_checksThenOpensReferralPage();
    void submit_valuesCannotAddOrChangeQueryKeys();
    void keyPress_spaceInAddressBoxesRefused_data();
    void keyPress_spaceInAddressBoxesRefused();
    void focus_removesAndRestoresHints_data();
    void focus_removesAndRestoresHints();
    void links_openTheirPagesAndStayOpen_data();
    void links_openTheirPagesAndStayOpen();
    void leaving_endsProgramOnceAndClosesEverything_data();
    void leaving_endsProgramOnceAndClosesEverything();

private:
    FrmExitScreen *showScreen();
    QLineEdit *box(const char *name) const { return m_screen->findChild<QLineEdit *>(name); }
    QPlainTextEdit *messageBox() const { return m_screen->findChild<QPlainTextEdit *>("txtMessage"); }
    static QString textOf(QWidget *box);
    static void setTextOf(QWidget *box, const QString &text);

    GuiTestFixture m_fixture;
    QPointer<FrmExitScreen> m_screen;
};

void TestFrmExitScreen::init()
{
    m_fixture.setUp();
    // Submit tests compare all five held fields afterwards, so details left over from an earlier
    // test would make them fail.
    ReferralDetails = {};
}

void TestFrmExitScreen::cleanup()
{
    // Every window is closed first and the fixture torn down after, so m_screen, a QPointer, reads
    // null once its form is destroyed.
    m_fixture.closeWindows();
    m_fixture.tearDown();
    ReferralDetails = {};
}

FrmExitScreen *TestFrmExitScreen::showScreen()
{
    // The instance is kept in a QPointer so later checks can see whether shutdown destroyed it.
    m_screen = FrmExitScreen::Instance();
    m_screen->ShowScreen();
    // A window that never becomes active only gives a warning, so checks that depend on focus
    // retry with QTRY_COMPARE or qWaitFor.
    if (!QTest::qWaitForWindowActive(m_screen))
        qWarning("exit screen did not become active");
    return m_screen;
}

// Precondition: box is a QLineEdit or a QPlainTextEdit; a line edit is tried first and anything
// else is read as a plain text edit.
QString TestFrmExitScreen::textOf(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    return qobject_cast<QPlainTextEdit *>(box)->toPlainText();
}

// Same precondition as textOf: a line edit gets setText and anything else is treated as a plain
// text edit.
void TestFrmExitScreen::setTextOf(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else
        qobject_cast<QPlainTextEdit *>(box)->setPlainText(text);
}

void TestFrmExitScreen::load_isTopmostWithFocusOnExit()
{
    showScreen();
    // The screen must carry the stay-on-top flag.
    QVERIFY(m_screen->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(m_screen->windowTitle(), QStringLiteral("Quorvane v1.15"));
    QCOMPARE(m_screen->size(), QSize(741, 315)); // 11115 x 4725 twips
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(m_screen->minimumSize(), m_screen->maximumSize());

    auto *exit = m_screen->findChild<QPushButton *>("cmdClose");
    QVERIFY(exit);
    // Focus arrives through queued events after activation, so the comparison is retried until it
    // holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), exit);

    // Exit, the forum button, then the referral form in its own order, hidden message box last.
    QStringList order;
    QWidget *widget = exit;
    for (int i = 0; i < 8; ++i) {
        order << widget->objectName();
        widget = widget->nextInFocusChain();
        // Widgets in the chain that take no Tab focus, such as labels and frames, are skipped, so
        // only stops reachable with Tab are recorded.
        while (!(widget->focusPolicy() & Qt::TabFocus))
            widget = widget->nextInFocusChain();
    }
    QCOMPARE(order, (QStringList{"cmdClose", "Check1", "txtName", "cmdSubmit", "txtEmail", "txtFriendEmail",
                                 "txtFriendName", "txtMessage"}));

    // The message box lies below the visible part of its frame.
    auto *frame = m_screen->findChild<QGroupBox *>("Frame2");
    QVERIFY(!frame->rect().intersects(messageBox()->geometry()));
    // Both images are converted to ARGB32 so they are compared pixel by pixel, whatever format
    // each was stored in.
    QCOMPARE(m_screen->findChild<QLabel *>("Picture1")->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(":/icons/quorvane-32.png").convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(m_screen->findChild<QPushButton *>("Check1")->text(),
             QString(QStringLiteral("Click Here To Visit ") + WebLinks::ForumHost() + QStringLiteral(" Now")));
}

void TestFrmExitScreen::promotion_showsTwoParagraphsOnSeparateLines()
{
    showScreen();
    auto *label = m_screen->findChild<QLabel *>("Label3");
    QVERIFY(label);
    // Splitting on a blank line and finding exactly two pieces means the text has one blank line
    // between its paragraphs and no extra ones.
    const QStringList paragraphs = label->text().split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 2);
    QVERIFY(paragraphs.at(0).startsWith(
        QStringLiteral("If you have enjoyed this software you will surely be interested in our other Sable Softwares.")));
    QVERIFY(paragraphs.at(1).startsWith(
        QStringLiteral("All the programs in the Sable Softwares suite are simple and easy to use.")));
    QVERIFY(paragraphs.at(0).endsWith(QStringLiteral("choose the programs that you like the best.")));
    QVERIFY(paragraphs.at(1).endsWith(QStringLiteral("New titles are added to the suite all the time.")));
    // A height for the current width no greater than the label's height means the wrapped text
    // fits without being cut off.
    QVERIFY(label->heightForWidth(label->width()) <= label->height());
}

void TestFrmExitScreen::supportText_drawnOncePerRun_data()
{
    // draw is the value every call to the random source returns; index is the support text that
    // draw must select.
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("index");
    // The rows try both ends and each index: 0.249 still selects 0 while 0.3 selects 1, and both
    // 0.75 and 0.99 select 3.
    QTest::newRow("0.0") << 0.0 << 0;
    QTest::newRow("0.249") << 0.249 << 0;
    QTest::newRow("0.3") << 0.3 << 1;
    QTest::newRow("0.6") << 0.6 << 2;
    QTest::newRow("0.75") << 0.75 << 3;
    QTest::newRow("0.99") << 0.99 << 3;
}

void TestFrmExitScreen::supportText_drawnOncePerRun()
{
    QFETCH(double, draw);
    QFETCH(int, index);

    // The lambda captures draw by value, so the source keeps returning this row's value for the
    // rest of the test.
    Randomness::SetSourceForTesting([draw] { return draw; });
    FrmExitScreen *first = showScreen();
    auto *label = m_screen->findChild<QLabel *>("Label2");
    const QString expected = FormTexts::SupportText(index, WebLinks::ForumHost());
    QCOMPARE(label->text(), expected);
    QVERIFY(label->heightForWidth(label->width()) <= label->height());

    // Later draws would give another text; hiding and showing again must not draw.
    Randomness::SetSourceForTesting([draw] { return draw < 0.5 ? 0.9 : 0.1; });
    m_screen->hide();
    // Hiding does not unload the form, so the later ShowScreen reuses the same instance.
    QVERIFY(FrmExitScreen::IsLoaded());
    FrmExitScreen::Instance()->ShowScreen();
    // The same pointer proves that showing again built no new screen, so the text set at load had
    // no chance to be drawn again.
    QCOMPARE(FrmExitScreen::Instance(), first);
    QVERIFY(m_screen->isVisible());
    QCOMPARE(label->text(), expected);
}

void TestFrmExitScreen::reading_hidesLoadedScreenWhichReturnsUnchanged()
{
    // 0.6 selects support text 2, which the last check confirms.
    Randomness::SetSourceForTesting([] { return 0.6; });
    showScreen();
    const QString drawn = m_screen->findChild<QLabel *>("Label2")->text();
    auto *main = new FrmMain;
    main->show();
    main->findChild<QLineEdit *>("txtName")->setText(QStringLiteral("Ann"));
    // The slot is called directly after a name is entered; proceeding leaves only the result
    // window visible while the exit screen stays loaded but hidden.
    main->cmdProceed_Click();
    GuiTestFixture::settle();
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmCareerAstrology"});
    QVERIFY(FrmExitScreen::IsLoaded());

    // Leaving the result window brings back the same screen, its text not drawn again.
    Randomness::SetSourceForTesting([] { return 0.1; });
    // The check above proved the result form is the only visible window, so first() is that form.
    qobject_cast<FrmCareerAstrology *>(GuiTestFixture::visibleWindows().first())->cmdExit_Click();
    GuiTestFixture::settle();
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmExitScreen"});
    QCOMPARE(FrmExitScreen::Instance(), m_screen.data());
    QCOMPARE(m_screen->findChild<QLabel *>("Label2")->text(), drawn);
    QCOMPARE(drawn, FormTexts::SupportText(2, WebLinks::ForumHost()));
    // Neither proceeding nor leaving the result window may end the program.
    QCOMPARE(m_fixture.endCount, 0);
}

void TestFrmExitScreen::submit_checksThenOpensReferralPage_data()
{
    // A null text leaves the box as it is; the expected address spells out each value encoded.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("friendName");
    QTest::addColumn<QString>("friendEmail");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("details"); // name, email, message, friend's name, friend's email

    // untouched is a null QString, unlike "" which is empty but not null; the test sets a box only
    // for non-null values, so "" clears a box while untouched leaves its hint in place.
    const QString untouched;
    const QString forum = WebLinks::ForumSite();
    // Builds the expected address: taf1 to taf5 hold the already-encoded name, email, message,
    // friend's name and friend's email in that order, and taf6 is a fixed page under the forum
    // site.
    const auto referral = [&forum](const char *taf1, const char *taf2, const char *taf3, const char *taf4,
                                   const char *taf5) -> QString {
        return forum + "/qvms-refer-a-friend.php?taf1=" + taf1 + "&taf2=" + taf2 + "&taf3=" + taf3 + "&taf4=" + taf4
               + "&taf5=" + taf5 + "&taf6=" + forum + "/quorvane";
    };
    // The message box starts with its hint followed by CR LF, which is why an untouched message
    // encodes as Your%20Message%0D%0A.
    const QString hintMessage = QStringLiteral("Your Message\r\n");
    const QString proper = QStringLiteral("Please Enter Proper Email Address");
    const QString distinct = QStringLiteral("Please Enter Distinct Email Addresses");
    const QString yourName = QStringLiteral("Please Enter Your Name");
    const QString friendsName = QStringLiteral("Please Enter Your Friend's Name");
    const QString yourMessage = QStringLiteral("Please Enter Your Message");
    const QString ann = QStringLiteral("ann@mail.com");
    const QString bob = QStringLiteral("bob@mail.com");

    // Refused by the form's own address checks.
    QTest::newRow("untouched form") << untouched << untouched << untouched << untouched << untouched << proper << ""
                                    << QStringList{"Your Name", "Your Email Address", hintMessage, "Friend's Name",
                                                   "Friend's Email Address"};
    QTest::newRow("same address, rest untouched")
        << untouched << ann << untouched << ann << untouched << distinct << ""
        << QStringList{"Your Name", ann, hintMessage, "Friend's Name", ann};
    QTest::newRow("same address, rest filled") << "Ann" << ann << "Bob" << ann << untouched << distinct << ""
                                               << QStringList{"Ann", ann, hintMessage, "Bob", ann};
    // Spaces at either end are trimmed before comparing, so these count as the same address, and
    // the held values are the trimmed ones.
    QTest::newRow("same address once trimmed") << "Ann" << QString("  " + ann) << "Bob" << QString(ann + "  ") << untouched << distinct
                                               << "" << QStringList{"Ann", ann, hintMessage, "Bob", ann};
    // Two empty addresses are equal, so the distinct-address refusal comes before any format
    // check.
    QTest::newRow("both addresses empty") << "Ann" << "" << "Bob" << "" << untouched << distinct << ""
                                          << QStringList{"Ann", "", hintMessage, "Bob", ""};
    // An address needs a dot as well as an @.
    QTest::newRow("@ without .") << "Ann" << "ann@mail" << "Bob" << bob << untouched << proper << ""
                                 << QStringList{"Ann", "ann@mail", hintMessage, "Bob", bob};
    QTest::newRow("friend's address without @") << "Ann" << ann << "Bob" << "bob.mail.com" << untouched << proper
                                                << "" << QStringList{"Ann", ann, hintMessage, "Bob", "bob.mail.com"};
    // The untouched hint text fails the format check like any other malformed address.
    QTest::newRow("friend's address untouched")
        << "Ann" << ann << "Bob" << untouched << untouched << proper << ""
        << QStringList{"Ann", ann, hintMessage, "Bob", "Friend's Email Address"};

    // Refused by the referral's own checks, first failing field first.
    QTest::newRow("name still the hint") << untouched << ann << "Bob" << bob << untouched << yourName << ""
                                         << QStringList{"Your Name", ann, hintMessage, "Bob", bob};
    // Spaces around the hint are trimmed, so it still counts as the hint, and the held name is the
    // trimmed hint.
    QTest::newRow("name is the hint between spaces")
        << "  Your Name " << ann << "Bob" << bob << untouched << yourName << ""
        << QStringList{"Your Name", ann, hintMessage, "Bob", bob};
    // A name of spaces alone trims to empty and is held as "".
    QTest::newRow("name only spaces") << "   " << ann << "Bob" << bob << untouched << yourName << ""
                                      << QStringList{"", ann, hintMessage, "Bob", bob};
    // With both names empty, the user's own name is reported first.
    QTest::newRow("both names missing") << "" << ann << "" << bob << untouched << yourName << ""
                                        << QStringList{"", ann, hintMessage, "", bob};
    QTest::newRow("message emptied") << "Ann" << ann << "Bob" << bob << "" << yourMessage << ""
                                     << QStringList{"Ann", ann, "", "Bob", bob};
    // The bare hint without the line break is refused, while the untouched hint with CR LF passes
    // in the first accepted row.
    QTest::newRow("message is its hint") << "Ann" << ann << "Bob" << bob << "Your Message" << yourMessage << ""
                                         << QStringList{"Ann", ann, "Your Message", "Bob", bob};
    QTest::newRow("friend's name empty") << "Ann" << ann << "" << bob << untouched << friendsName << ""
                                         << QStringList{"Ann", ann, hintMessage, "", bob};
    QTest::newRow("friend's name still the hint")
        << "Ann" << ann << untouched << bob << untouched << friendsName << ""
        << QStringList{"Ann", ann, hintMessage, "Friend's Name", bob};

    // Accepted: the page opens with every value percent-encoded.
    QTest::newRow("all filled, message untouched")
        << "Ann" << ann << "Bob" << bob << untouched << ""
        << referral("Ann", "ann%40mail.com", "Your%20Message%0D%0A", "Bob", "bob%40mail.com")
        << QStringList{"Ann", ann, hintMessage, "Bob", bob};
    // Addresses are compared case-sensitively, so ones that differ only in case pass the distinct
    // check.
    QTest::newRow("addresses differ only in case")
        << "Ann" << "Ann@Mail.com" << "Bob" << ann << untouched << ""
        << referral("Ann", "Ann%40Mail.com", "Your%20Message%0D%0A", "Bob", "ann%40mail.com")
        << QStringList{"Ann", "Ann@Mail.com", hintMessage, "Bob", ann};
    // A dot before the @ satisfies the dot rule.
    QTest::newRow(". before @") << "Ann" << "ann.lee@localhost" << "Bob" << bob << untouched << ""
                                << referral("Ann", "ann.lee%40localhost", "Your%20Message%0D%0A", "Bob",
                                            "bob%40mail.com")
                                << QStringList{"Ann", "ann.lee@localhost", hintMessage, "Bob", bob};
    // Only the ends are trimmed: the inner space becomes %20, and the message loses its trailing
    // space.
    QTest::newRow("names padded with spaces")
        << "  Ann Lee  " << ann << " Bob " << bob << "Hello there " << ""
        << referral("Ann%20Lee", "ann%40mail.com", "Hello%20there", "Bob", "bob%40mail.com")
        << QStringList{"Ann Lee", ann, "Hello there", "Bob", bob};
    // Only spaces are trimmed, so the leading tab stays and is encoded as %09.
    QTest::newRow("tab is not trimmed") << "\tAnn" << ann << "Bob" << bob << untouched << ""
                                        << referral("%09Ann", "ann%40mail.com", "Your%20Message%0D%0A", "Bob",
                                                    "bob%40mail.com")
                                        << QStringList{"\tAnn", ann, hintMessage, "Bob", bob};
    // &, = and # are encoded so they stay inside taf1 instead of starting a new key or a fragment.
    QTest::newRow("query characters in name")
        << "Tom & Jerry=Friends #1" << ann << "Bob" << bob << untouched << ""
        << referral("Tom%20%26%20Jerry%3DFriends%20%231", "ann%40mail.com", "Your%20Message%0D%0A", "Bob",
                    "bob%40mail.com")
        << QStringList{"Tom & Jerry=Friends #1", ann, hintMessage, "Bob", bob};
    // Non-ASCII letters are encoded as their UTF-8 bytes, e.g. ë becomes %C3%AB.
    QTest::newRow("non-ASCII names") << QStringLiteral("Zoë") << ann << QStringLiteral("Jürgen") << bob << untouched
                                     << ""
                                     << referral("Zo%C3%AB", "ann%40mail.com", "Your%20Message%0D%0A",
                                                 "J%C3%BCrgen", "bob%40mail.com")
                                     << QStringList{QStringLiteral("Zoë"), ann, hintMessage,
                                                    QStringLiteral("Jürgen"), bob};
}

void TestFrmExitScreen::submit_checksThenOpensReferralPage()
{
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, friendName);
    QFETCH(QString, friendEmail);
    QFETCH(QString, message);
    QFETCH(QString, refusal);
    QFETCH(QString, address);
    QFETCH(QStringList, details);

    showScreen();
    const QList<QWidget *> boxes = {box("txtName"), box("txtEmail"), box("txtFriendName"), box("txtFriendEmail"),
                                    messageBox()};
    const QStringList typed = {name, email, friendName, friendEmail, message};
    // Null values leave the box as it is; an empty value clears it.
    for (int i = 0; i < boxes.size(); ++i) {
        if (!typed.at(i).isNull())
            setTextOf(boxes.at(i), typed.at(i));
    }
    // A snapshot taken after typing; submitting must leave every box as it was, even though the
    // held details are trimmed.
    QStringList before;
    for (QWidget *box : boxes)
        before << textOf(box);

    auto *submit = m_screen->findChild<QPushButton *>("cmdSubmit");
    QTest::mouseClick(submit, Qt::LeftButton);

    const QList<Dialogs::Shown> shown = Dialogs::shown();
    if (refusal.isEmpty()) {
        QVERIFY(shown.isEmpty());
        QCOMPARE(m_fixture.opened.size(), 1);
        // toEncoded gives the percent-encoded form, which is plain ASCII, so the Latin-1
        // conversion loses nothing.
        QCOMPARE(QString::fromLatin1(m_fixture.opened.first().toEncoded()), address);
        // The user may press again; the page opens again.
        QTest::mouseClick(submit, Qt::LeftButton);
        QCOMPARE(m_fixture.opened.size(), 2);
        QCOMPARE(m_fixture.opened.at(1), m_fixture.opened.at(0));
    } else {
        // A refusal shows exactly one critical message and opens no page.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, refusal);
        QCOMPARE(shown.first().icon, MessageIcon::Critical);
        QVERIFY(m_fixture.opened.isEmpty());
    }

    // Listed in the same order as the details column: name, email, message, friend's name,
    // friend's email.
    const QStringList held = {ReferralDetails.Name, ReferralDetails.Email, ReferralDetails.Message,
                              ReferralDetails.FriendName, ReferralDetails.FriendEmail};
    QCOMPARE(held, details);
    QStringList after;
    for (QWidget *box : boxes)
        after << textOf(box);
    QCOMPARE(after, before);
    // Whether the referral was accepted or refused, the screen stays open and the program keeps
    // running.
    QVERIFY(m_screen->isVisible());
    QCOMPARE(m_fixture.endCount, 0);
}

void TestFrmExitScreen::submit_valuesCannotAddOrChangeQueryKeys()
{
    showScreen();
    // The name tries to add a second taf6 and a fragment; its trailing space is expected to be
    // trimmed away.
    const QString name = QStringLiteral("A&taf6=evil#x ");
    const QString message = QStringLiteral("a=b&c\r\nd");
    box("txtName")->setText(name);
    // A plus must reach the query as a literal plus, not be read back as a space.
    box("txtEmail")->setText(QStringLiteral("me+1@mail.com"));
    // A literal %20 must come back as the three characters typed, so the percent sign itself has
    // to be encoded.
    box("txtFriendName")->setText(QStringLiteral("B%20C"));
    box("txtFriendEmail")->setText(QStringLiteral("you@mail.com"));
    messageBox()->setPlainText(message);
    QTest::mouseClick(m_screen->findChild<QPushButton *>("cmdSubmit"), Qt::LeftButton);

    QVERIFY(Dialogs::shown().isEmpty());
    QCOMPARE(m_fixture.opened.size(), 1);
    const QUrl url = m_fixture.opened.first();
    QVERIFY(url.isValid());
    // No fragment means the # in the name was encoded rather than cutting the address short.
    QVERIFY(!url.hasFragment());
    // With the query removed, the rest must be exactly the referral page under the forum site.
    QCOMPARE(url.toString(QUrl::RemoveQuery), QString(WebLinks::ForumSite() + QStringLiteral("/qvms-refer-a-friend.php")));

    using Item = QPair<QString, QString>;
    const QList<Item> expected = {{"taf1", "A&taf6=evil#x"},
                                  {"taf2", "me+1@mail.com"},
                                  {"taf3", message},
                                  {"taf4", "B%20C"},
                                  {"taf5", "you@mail.com"},
                                  {"taf6", WebLinks::ForumSite() + "/quorvane"}};
    // Fully decoding gives back each typed value; exactly these six pairs in this order prove no
    // key was added and taf6 kept its value.
    QCOMPARE(QUrlQuery(url).queryItems(QUrl::FullyDecoded), expected);
}

void TestFrmExitScreen::keyPress_spaceInAddressBoxesRefused_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<bool>("refused");
    QTest::newRow("your address") << "txtEmail" << true;
    QTest::newRow("friend's address") << "txtFriendEmail" << true;
    QTest::newRow("your name") << "txtName" << false;
    QTest::newRow("friend's name") << "txtFriendName" << false;
}

void TestFrmExitScreen::keyPress_spaceInAddressBoxesRefused()
{
    QFETCH(QString, boxName);
    QFETCH(bool, refused);

    showScreen();
    // box takes a C string, and these object names are plain ASCII, so Latin-1 keeps them intact.
    QLineEdit *target = box(boxName.toLatin1().constData());
    QVERIFY(target);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QVERIFY(target->text().isEmpty()); // the hint went on getting the focus
    QTest::keyClicks(target, QStringLiteral("ab"));

    // A real message box takes the focus away while it is up.
    QWidget *exit = m_screen->findChild<QPushButton *>("cmdClose");
    // The observer runs when a message is shown and moves focus to Exit, as a modal box would; the
    // final check proves the screen hands focus back to the box.
    Dialogs::setObserver([exit](const Dialogs::Shown &) { exit->setFocus(); });
    // A refused space never reaches the text, so the following c lands directly after ab; in the
    // name boxes the space stays.
    QTest::keyClick(target, Qt::Key_Space);
    QTest::keyClicks(target, QStringLiteral("c"));

    const QList<Dialogs::Shown> shown = Dialogs::shown();
    if (refused) {
        QCOMPARE(target->text(), QStringLiteral("abc"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QStringLiteral("Email Address Cannot Contain Space"));
        QCOMPARE(shown.first().icon, MessageIcon::Critical);
    } else {
        QCOMPARE(target->text(), QStringLiteral("ab c"));
        QVERIFY(shown.isEmpty());
    }
    // Focus must end up on the box that was typed into in both cases.
    QTRY_COMPARE(QApplication::focusWidget(), target);
}

void TestFrmExitScreen::focus_removesAndRestoresHints_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("hint");
    QTest::newRow("your name") << "txtName" << "Your Name";
    QTest::newRow("your address") << "txtEmail" << "Your Email Address";
    QTest::newRow("friend's name") << "txtFriendName" << "Friend's Name";
    QTest::newRow("friend's address") << "txtFriendEmail" << "Friend's Email Address";
    QTest::newRow("message") << "txtMessage" << "Your Message";
}

void TestFrmExitScreen::focus_removesAndRestoresHints()
{
    QFETCH(QString, boxName);
    QFETCH(QString, hint);

    showScreen();
    auto *target = m_screen->findChild<QWidget *>(boxName);
    QWidget *exit = m_screen->findChild<QPushButton *>("cmdClose");
    QVERIFY(target);
    const bool isMessage = boxName == QLatin1String("txtMessage");
    // Each helper sets focus and then waits until the application reports it; a timeout returns
    // false, which QVERIFY turns into a failure.
    const auto focusBox = [&] {
        target->setFocus();
        return QTest::qWaitFor([&] { return QApplication::focusWidget() == target; });
    };
    const auto leaveBox = [&] {
        exit->setFocus();
        return QTest::qWaitFor([&] { return QApplication::focusWidget() == exit; });
    };

    // The message box starts with a line break after its hint, so the focus leaves it alone.
    const QString initial = textOf(target);
    // The name and address boxes start with exactly their hint; the message box does not, because
    // of its trailing line break.
    QCOMPARE(initial == hint, !isMessage);
    QVERIFY(focusBox());
    // Entering a box whose text equals the hint clears it; the message box keeps its initial text.
    QCOMPARE(textOf(target), isMessage ? initial : QString());

    setTextOf(target, QString());
    QVERIFY(leaveBox());
    // An empty box gets its hint back on leaving; for the message box the restored hint has no
    // line break, so from here on entering clears it like the others.
    QCOMPARE(textOf(target), hint);
    QVERIFY(focusBox());
    QCOMPARE(textOf(target), QString());

    // A box of spaces alone counts as empty and gets its hint back.
    setTextOf(target, QStringLiteral("   "));
    QVERIFY(leaveBox());
    QCOMPARE(textOf(target), hint);

    // Only spaces are trimmed before comparing; other text is the user's and stays.
    const QStringList kept = {QStringLiteral("\t") + hint, hint.toUpper(), QStringLiteral("x")};
    for (const QString &text : kept) {
        setTextOf(target, text);
        QVERIFY(focusBox());
        QCOMPARE(textOf(target), text);
        QVERIFY(leaveBox());
        QCOMPARE(textOf(target), text);
    }
    // Spaces around the hint are trimmed, so entering the box clears it.
    setTextOf(target, QStringLiteral("  ") + hint + QStringLiteral(" "));
    QVERIFY(focusBox());
    QCOMPARE(textOf(target), QString());
    // None of these focus changes may show a message.
    QVERIFY(Dialogs::shown().isEmpty());
}

void TestFrmExitScreen::links_openTheirPagesAndStayOpen_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("address");
    QTest::newRow("forum button") << "Check1" << WebLinks::ForumSite();
    // The label is triggered through GuiTestFixture::activate rather than a mouse click; QVERIFY
    // fails if activate returns false.
    QTest::newRow("Sable Softwares") << "lblGoToHome" << QString(WebLinks::ForumSite() + "/sablesoftwares");
}

void TestFrmExitScreen::links_openTheirPagesAndStayOpen()
{
    QFETCH(QString, control);
    QFETCH(QString, address);

    showScreen();
    auto *forumButton = m_screen->findChild<QPushButton *>("Check1");
    // A plain push button: a checkable one is read out as a check box.
    QVERIFY(!forumButton->isCheckable());
    // Each press opens the page again, so the count of opened pages must equal the press number.
    for (int press = 1; press <= 2; ++press) {
        if (control == QLatin1String("Check1"))
            QTest::mouseClick(forumButton, Qt::LeftButton);
        else
            QVERIFY(GuiTestFixture::activate(m_screen, control));
        QCOMPARE(m_fixture.opened.size(), press);
        QCOMPARE(m_fixture.opened.last().toString(), address);
        QVERIFY(!forumButton->isChecked()); // springs back after each press
    }
    QVERIFY(Dialogs::shown().isEmpty());
    // Following a link leaves the screen as the only visible window and does not end the program.
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmExitScreen"});
    QCOMPARE(m_fixture.endCount, 0);
}

void TestFrmExitScreen::leaving_endsProgramOnceAndClosesEverything_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<bool>("mainOpenedFirst");
    QTest::newRow("Exit, main window opened first") << false << true;
    QTest::newRow("Exit, main window opened later") << false << false;
    QTest::newRow("close box, main window opened first") << true << true;
    QTest::newRow("close box, main window opened later") << true << false;
}

void TestFrmExitScreen::leaving_endsProgramOnceAndClosesEverything()
{
    QFETCH(bool, closeBox);
    QFETCH(bool, mainOpenedFirst);

    // The order of opening is the order in which shutdown closes the windows.
    QPointer<FrmMain> main;
    if (mainOpenedFirst) {
        main = new FrmMain;
        main->show();
    }
    showScreen();
    if (!mainOpenedFirst) {
        main = new FrmMain;
        main->show();
    }
    // The visible list reads the same in both opening orders, so it does not show which window was
    // opened first.
    QCOMPARE(GuiTestFixture::visibleWindowNames(), (QStringList{"frmExitScreen", "frmMain"}));

    // The title bar's close box and the Exit button must lead to the same shutdown.
    if (closeBox)
        m_screen->close();
    else
        QTest::mouseClick(m_screen->findChild<QPushButton *>("cmdClose"), Qt::LeftButton);
    GuiTestFixture::settle();

    // The program ends exactly once, even though two windows close.
    QCOMPARE(m_fixture.endCount, 1);
    // Both pointers read null, so shutdown deleted both windows rather than only hiding them.
    QVERIFY(main.isNull());
    QVERIFY(m_screen.isNull());
    QVERIFY(!FrmExitScreen::IsLoaded()); // the main window's closing did not load another one
    QVERIFY(GuiTestFixture::visibleWindowNames().isEmpty());
    // No window is left in the program's own list of open windows.
    QVERIFY(Program::OpenWindows().isEmpty());
    QVERIFY(Dialogs::shown().isEmpty());
}

// QTEST_MAIN supplies main, which creates the application and runs the tests; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFrmExitScreen)
#include "tst_frmexitscreen.moc"
