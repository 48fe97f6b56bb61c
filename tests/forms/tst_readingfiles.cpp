/*
 * Tests saving the current reading to a file and opening one again through the main window. It
 * uses real files in a fresh temporary folder, and each file dialog is answered from a queue that
 * is filled before the call. Before every test, init resets the shared CurrentReading, opens a new
 * main window and waits for it to become active; cleanup closes the windows and removes the
 * folder. Checks look at the bytes written, the message boxes recorded by Dialogs, the main
 * window's four fields and which top-level windows are visible. A replacement rename() lets a test
 * make the last step of a save fail, and a helper sends drag events the way a file manager does.
 */
#include "../support/guitest.h"

#include "engine/modcareerastrology.h"
#include "forms/frmcareerastrology.h"
#include "forms/frmexitscreen.h"
#include "forms/frmmain.h"
#include "forms/readingfiles.h"
#include "report/codepage1252.h"
#include "report/savedreading.h"
#include "report/scrambler.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using modCareerAstrology::CurrentReading;
using modCareerAstrology::ReadingDetails;

namespace {

// Fills only name, date and sign. The sign defaults to empty for rows that compare only the name
// and date fields.
ReadingDetails reading(const QString &name, const QString &month, const QString &day, const QString &year,
                       const QString &sign = QString())
{
    ReadingDetails details;
    details.Name = name;
    details.Month = month;
    details.Day = day;
    details.Year = year;
    details.SunSign = sign;
    return details;
}

// A file's lines, each scrambled and ended as the given line end.
QByteArray scrambledLines(const QStringList &lines, const char *lineEnd = "\r\n")
{
    // Each line is scrambled first, then converted to code page 1252, and then the line end is
    // added as raw bytes, so the file is built the way the program writes one. For example, four
    // lines with the default end give four "\r\n" pairs.
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += CodePage1252::fromUnicode(modHelp::ScrambleText(line)) + lineEnd;
    return bytes;
}

// Drags the data over the widget as a file manager does, proposing a move (Shift held),
// and drops it there if it was taken: the drag is refused when neither the widget nor
// any widget it lies on takes it (the application hands it on as it would a real one).
// The drop action when dropped.
std::optional<Qt::DropAction> dragAndDrop(QWidget *target, const QMimeData &data)
{
    // Drag events take a position local to the receiving widget, so the widget's own centre puts
    // the drag inside the target.
    const QPoint at = target->rect().center();
    // All three actions are offered so the widget chooses one; drop_file checks that the chosen
    // action is a copy.
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(target, &enter);
    // A refused enter ends the drag as a real one would, so neither move nor drop is sent.
    if (!enter.isAccepted())
        return std::nullopt;
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(target, &move);
    // A widget may take the enter and still refuse the position in the move event; only an
    // accepted move leads on to a drop.
    if (!move.isAccepted())
        return std::nullopt;
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(target, &drop);
    if (!drop.isAccepted())
        return std::nullopt;
    // Returns the action the receiver set on the drop, not the one proposed by the Shift modifier.
    return drop.dropAction();
}

// While set, a rename onto this path fails with this error.
std::string refusedRenameTarget;
// Zero means no rename is refused, whatever the target. A test sets it just before a save and
// clears it right after.
int refusedRenameError = 0;
// Counts refused renames, so a test can prove the save reached the final rename exactly once.
int renamesRefused = 0;

} // namespace

// QSaveFile puts the new file in place over an old one with rename(); this definition
// takes the C library's place in this program (also under the sanitizers, which leave
// rename alone), so the last step of a save can fail even where the test may write anywhere.
extern "C" int rename(const char *from, const char *to) noexcept
{
    // Compares the exact bytes passed as the destination, so the test must encode its target the
    // same way, with QFile::encodeName.
    if (refusedRenameError != 0 && refusedRenameTarget == to) {
        ++renamesRefused;
        errno = refusedRenameError;
        return -1;
    }
    // renameat with AT_FDCWD on both sides resolves paths as rename does. It does not call this
    // function again, which calling rename here would do.
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

// Saving the current reading and opening it again from the main window, through real
// files; the file dialogs are answered by script.
class TestReadingFiles : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before and cleanup after each test function, once for every data row.
    void init();
    void cleanup();

    void openButton_isOutOfSightButReachedByKeyboard();
    // Each _data slot adds the rows that QtTest feeds, one at a time, to the slot of the same name
    // without the suffix.
    void saveThenOpen_restoresTheSameReading_data();
    void saveThenOpen_restoresTheSameReading();
    void save_cancel_writesNothing();
    void save_lossyName_asksFirst_data();
    void save_lossyName_asksFirst();
    void save_twice_keepsSecondReading();
    void save_failure_namesFileAndReason_data();
    void save_failure_namesFileAndReason();
    void save_replacingRefused_keepsOldFileAndSaysSo();
    void open_cancel_changesNothing();
    void open_file_data();
    void open_file();
    void open_unreadable_changesNoField_data();
    void open_unreadable_changesNoField();
    void drop_file_data();
    void drop_file();
    void drop_webAddressOntoNameBox_staysText();

private:
    // The name may hold slashes; the failure tests use this to point below a file or into a folder
    // that does not exist.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A failed open or a short write marks the test failed. The QVERIFY and QCOMPARE macros return
    // only from this helper, not from the test.
    void writeFile(const QString &name, const QByteArray &bytes) const;
    // Returns "<no file>" when the file cannot be opened, so comparisons fail with readable output
    // rather than against empty bytes.
    QByteArray fileBytes(const QString &name) const;
    void setFields(const QString &name, const QString &month, const QString &day, const QString &year);
    QStringList fields() const;
    static FrmCareerAstrology *resultWindow();

    GuiTestFixture m_fixture;
    // QPointer becomes null once the main window is deleted, which the round-trip test relies on
    // after a successful open.
    QPointer<FrmMain> m_main;
    // Created in init and removed in cleanup, so every test and row starts in an empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestReadingFiles::init()
{
    m_fixture.setUp();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // CurrentReading is global and outlives each test. Resetting it lets tests compare it with
    // ReadingDetails() to prove that nothing was loaded.
    CurrentReading = ReadingDetails();
    m_main = new FrmMain;
    m_main->show();
    m_main->activateWindow();
    // Key clicks and focus checks need the window to be active first.
    QVERIFY(QTest::qWaitForWindowActive(m_main));
}

void TestReadingFiles::cleanup()
{
    m_fixture.closeWindows();
    m_fixture.tearDown();
    // The folder goes last, taking every file and folder the test made with it.
    m_dir.reset();
}

void TestReadingFiles::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestReadingFiles::fileBytes(const QString &name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return "<no file>";
    return file.readAll();
}

// Combo boxes are set by their shown text. Tests set Keep, May, 5, 1985 before an open so any
// change to a field shows up.
void TestReadingFiles::setFields(const QString &name, const QString &month, const QString &day, const QString &year)
{
    m_main->findChild<QLineEdit *>("txtName")->setText(name);
    m_main->findChild<QComboBox *>("cboMonth")->setCurrentText(month);
    m_main->findChild<QComboBox *>("cboDate")->setCurrentText(day);
    m_main->findChild<QComboBox *>("cboYear")->setCurrentText(year);
}

QStringList TestReadingFiles::fields() const
{
    return {m_main->findChild<QLineEdit *>("txtName")->text(),
            m_main->findChild<QComboBox *>("cboMonth")->currentText(),
            m_main->findChild<QComboBox *>("cboDate")->currentText(),
            m_main->findChild<QComboBox *>("cboYear")->currentText()};
}

FrmCareerAstrology *TestReadingFiles::resultWindow()
{
    // Returns the first result window among the top-level widgets, or null if none exists. Callers
    // check the visible windows first, so a result window is there.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *result = qobject_cast<FrmCareerAstrology *>(window))
            return result;
    }
    return nullptr;
}

void TestReadingFiles::openButton_isOutOfSightButReachedByKeyboard()
{
    auto *open = m_main->findChild<QPushButton *>("cmdOpen");
    QVERIFY(open);
    QCOMPARE(open->text(), QStringLiteral("&Open Previously Saved Reading"));
    QCOMPARE(open->geometry(), QRect(32, 512, 333, 25)); // 480, 7680, 5000, 375 twips
    // The button lies wholly outside the central widget's area, so it is out of sight but still in
    // the tab order.
    QVERIFY(!m_main->centralWidget()->rect().intersects(open->geometry()));
    QVERIFY(open->font().bold());
    QVERIFY(open->font().pixelSize() > m_main->findChild<QWidget *>("cmdProceed")->font().pixelSize());

    // Tab from the reading button lands on it.
    auto *proceed = m_main->findChild<QPushButton *>("cmdProceed");
    proceed->setFocus();
    // Focus moves through events, so QTRY_COMPARE waits for it rather than checking at once.
    QTRY_COMPARE(QApplication::focusWidget(), proceed);
    QTest::keyClick(proceed, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), open);

    // Alt+O, from the name box, runs the Open handler: its dialog is asked for.
    auto *name = m_main->findChild<QLineEdit *>("txtName");
    name->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), name);
    // An empty queued name answers the dialog as cancelled; only the fact that the dialog was
    // asked for is checked.
    Dialogs::queueFileName(QString());
    QTest::keyClick(name, Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(Dialogs::fileDialogsShown().size(), 1);
    const Dialogs::FileDialogShown dialog = Dialogs::fileDialogsShown().first();
    QCOMPARE(dialog.kind, Dialogs::FileDialogKind::Open);
    QCOMPARE(dialog.title, QStringLiteral("Select the source file"));
    QCOMPARE(dialog.filter, QStringLiteral("Pellucid (*.qvr)"));
    QCOMPARE(dialog.defaultSuffix, QStringLiteral("qvr"));
}

void TestReadingFiles::saveThenOpen_restoresTheSameReading_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("sign");
    // Rows cover a plain name, a padded name with a leap day, and a name with a non-ASCII letter
    // in the last year of the list.
    QTest::newRow("Aries example") << "Ann" << "March" << "21" << "1990" << "Aries";
    QTest::newRow("padded name, leap day") << "  Bo Li " << "February" << "29" << "2000" << "Pisces";
    QTest::newRow("last year in list") << QStringLiteral("Zo\u00eb") << "December" << "31" << "2050" << "Capricorn";
}

void TestReadingFiles::saveThenOpen_restoresTheSameReading()
{
    QFETCH(QString, name);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, year);
    QFETCH(QString, sign);

    const ReadingDetails saved = reading(name, month, day, year, sign);
    CurrentReading = saved;
    Dialogs::queueFileName(path("reading.qvr"));
    ReadingFiles::SaveCurrentReading(m_main);
    // No message box of any kind appears after a successful save.
    QVERIFY(Dialogs::shown().isEmpty()); // no confirmation on success

    const QByteArray bytes = fileBytes("reading.qvr");
    // One line end per field (name, month, day, year); the sign is not written.
    QCOMPARE(bytes.count("\r\n"), 4);
    QVERIFY(bytes.endsWith("\r\n"));
    // Each field gives one byte per character plus two for its line end. For Ann, March, 21, 1990
    // that is 3+5+2+4+8 = 22 bytes; Zoë still counts three bytes in code page 1252.
    QCOMPARE(bytes.size(), name.size() + month.size() + day.size() + year.size() + 8);
    // The plain month, day and year must not appear in the file, which shows the scrambling was
    // applied.
    for (const QString &plain : {month, day, year})
        QVERIFY(!bytes.contains(plain.toLatin1()));

    // The reading is cleared so that only reading the file back can restore it.
    CurrentReading = ReadingDetails();
    Dialogs::queueFileName(path("reading.qvr"));
    // Goes through a real click on the button rather than calling the handler.
    QTest::mouseClick(m_main->findChild<QPushButton *>("cmdOpen"), Qt::LeftButton);
    // Lets queued events run so the window change takes place.
    GuiTestFixture::settle();

    // On failure, prints the first box's text; value(0) yields a default entry when the list is
    // empty.
    QVERIFY2(Dialogs::shown().isEmpty(), qPrintable(Dialogs::shown().value(0).text));
    QVERIFY(CurrentReading == saved);
    // A successful open deletes the main window and leaves only the result window, which shows the
    // sign worked out from the loaded date.
    QVERIFY(m_main.isNull());
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmCareerAstrology"});
    QCOMPARE(resultWindow()->findChild<QLabel *>("lblSunSign_0")->text(), sign);
    // endCount stays zero, so the application was not ended along the way.
    QCOMPARE(m_fixture.endCount, 0);
}

void TestReadingFiles::save_cancel_writesNothing()
{
    CurrentReading = reading("Ann", "March", "21", "1990", "Aries");
    // An empty name stands for a cancelled save dialog.
    Dialogs::queueFileName(QString());
    ReadingFiles::SaveCurrentReading(m_main);
    QCOMPARE(Dialogs::fileDialogsShown().size(), 1);
    const Dialogs::FileDialogShown dialog = Dialogs::fileDialogsShown().first();
    QCOMPARE(dialog.kind, Dialogs::FileDialogKind::Save);
    QCOMPARE(dialog.title, QStringLiteral("Save Your Pellucid Result ...."));
    QCOMPARE(dialog.filter, QStringLiteral("Rich Text Format (*.qvr)"));
    QCOMPARE(dialog.defaultSuffix, QStringLiteral("qvr"));
    QVERIFY(Dialogs::shown().isEmpty());
    // Cancelling leaves the folder without any file, temporary ones included.
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void TestReadingFiles::save_lossyName_asksFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    // Each row pairs a name the file cannot keep unchanged with the queued answer and the exact
    // question expected, which shows the name as it would be saved.
    QTest::newRow("dropped letter, Yes") << QStringLiteral("J\u00fcrgen") << true
                                         << "The name will be saved as \"Jrgen\". Save anyway?";
    QTest::newRow("dropped letter, No") << QStringLiteral("J\u00fcrgen") << false
                                        << "The name will be saved as \"Jrgen\". Save anyway?";
    QTest::newRow("outside code page, Yes") << QStringLiteral("Li \u674e") << true
                                            << "The name will be saved as \"Li ?\". Save anyway?";
    QTest::newRow("all dropped, No") << QStringLiteral("\u00fe\u00ff") << false
                                     << "The name will be saved as \"\". Save anyway?";
}

void TestReadingFiles::save_lossyName_asksFirst()
{
    QFETCH(QString, name);
    QFETCH(bool, answer);
    QFETCH(QString, question);

    CurrentReading = reading(name, "March", "21", "1990", "Aries");
    // The earlier content proves that answering No leaves the old file untouched.
    writeFile("reading.qvr", "earlier");
    Dialogs::queueFileName(path("reading.qvr"));
    // The answer is queued before the save because the question is answered from the queue when
    // asked.
    Dialogs::queueAnswer(answer);
    ReadingFiles::SaveCurrentReading(m_main);

    const QList<Dialogs::Shown> shown = Dialogs::shown();
    QCOMPARE(shown.size(), 1);
    // The single box must be a question, not a plain message.
    QVERIFY(shown.first().question);
    QCOMPARE(shown.first().text, question);
    // Yes writes exactly what SavedReading::Encode gives for the reading; No writes nothing.
    if (answer)
        QCOMPARE(fileBytes("reading.qvr"), SavedReading::Encode(CurrentReading));
    else
        QCOMPARE(fileBytes("reading.qvr"), QByteArray("earlier"));
}

void TestReadingFiles::save_twice_keepsSecondReading()
{
    CurrentReading = reading("Ann", "March", "21", "1990", "Aries");
    Dialogs::queueFileName(path("reading.qvr"));
    ReadingFiles::SaveCurrentReading(m_main);
    CurrentReading = reading("Bo", "July", "4", "1976", "Cancer");
    Dialogs::queueFileName(path("reading.qvr"));
    ReadingFiles::SaveCurrentReading(m_main);

    // The second save replaced the first file's content rather than adding to it.
    QCOMPARE(fileBytes("reading.qvr"), SavedReading::Encode(CurrentReading));
    // The second dialog started where the first file went.
    QCOMPARE(Dialogs::fileDialogsShown().at(1).startFolder, m_dir->path());
}

void TestReadingFiles::save_failure_namesFileAndReason_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    // Each reason line is the system's text for the error that the failing target causes.
    QTest::newRow("under a regular file") << "file.qvr/reading.qvr" << "Not a directory";
    QTest::newRow("a folder") << "folder.qvr" << "Is a directory";
    QTest::newRow("missing folder") << "missing/reading.qvr" << "No such file or directory";
}

void TestReadingFiles::save_failure_namesFileAndReason()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);

    // Both a file and a folder are made for every row, so each target meets the obstacle it names.
    writeFile("file.qvr", "keep");
    QVERIFY(QDir(m_dir->path()).mkdir("folder.qvr"));
    CurrentReading = reading("Ann", "March", "21", "1990", "Aries");
    Dialogs::queueFileName(path(target));
    ReadingFiles::SaveCurrentReading(m_main);

    const QList<Dialogs::Shown> shown = Dialogs::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, MessageIcon::Critical);
    // The message names the full path in quotes, then gives the reason on a new line.
    QCOMPARE(shown.first().text, "The reading could not be saved to \"" + path(target) + "\".\n" + reason);
    // The obstacles are left as they were; in particular, nothing is written inside the folder.
    QCOMPARE(fileBytes("file.qvr"), QByteArray("keep"));
    QVERIFY(QDir(path("folder.qvr")).isEmpty());
}

void TestReadingFiles::save_replacingRefused_keepsOldFileAndSaysSo()
{
    writeFile("reading.qvr", "an earlier reading");
    CurrentReading = reading("Ann", "March", "21", "1990", "Aries");
    Dialogs::queueFileName(path("reading.qvr"));
    // Encoded the same way the save passes the path to rename, so the byte comparison in rename
    // matches.
    refusedRenameTarget = QFile::encodeName(path("reading.qvr")).toStdString();
    refusedRenameError = EPERM;
    renamesRefused = 0;
    ReadingFiles::SaveCurrentReading(m_main);
    // Cleared at once so that cleanup and later tests rename normally.
    refusedRenameError = 0;

    QCOMPARE(renamesRefused, 1); // the new file was complete; only putting it in place failed
    const QList<Dialogs::Shown> shown = Dialogs::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, MessageIcon::Critical);
    QCOMPARE(shown.first().text, "The reading could not be saved to \"" + path("reading.qvr")
                                     + "\".\nOperation not permitted");
    QCOMPARE(fileBytes("reading.qvr"), QByteArray("an earlier reading"));
    // Hidden files are listed too, so no temporary file from the failed save is left beside the
    // old one.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"reading.qvr"});
}

void TestReadingFiles::open_cancel_changesNothing()
{
    setFields("Keep", "May", "5", "1985");
    Dialogs::queueFileName(QString());
    // Calls the click handler directly, since the button itself is tested elsewhere.
    m_main->cmdOpen_Click();
    QVERIFY(Dialogs::shown().isEmpty());
    // A cancelled open leaves every field as it was set.
    QCOMPARE(fields(), (QStringList{"Keep", "May", "5", "1985"}));
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmMain"});
}

void TestReadingFiles::open_file_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");         // empty when the reading is shown
    QTest::addColumn<QStringList>("expected");    // the reading, or the fields after a refusal

    const QString check = QStringLiteral("Please Check The File.");
    const QString noName = QStringLiteral("Please enter your name");
    // Rows without a message expect these values in CurrentReading; rows with a message expect the
    // main window's fields after the refusal.
    const QByteArray four = scrambledLines({"Ann", "March", "21", "1990"});
    const QStringList ann{"Ann", "March", "21", "1990"};

    QTest::newRow("four lines") << "reading.qvr" << four << "" << ann;
    // With no fourth line, the year field keeps its earlier 1985.
    QTest::newRow("three lines keep year") << "reading.qvr" << scrambledLines({"Ann", "March", "21"}) << ""
                                           << QStringList{"Ann", "March", "21", "1985"};
    // Lines past the fourth are ignored.
    QTest::newRow("extra lines") << "reading.qvr" << four + scrambledLines({"more", "and more"}) << "" << ann;
    // A lone CR or a lone LF also ends a line.
    QTest::newRow("lone CR") << "reading.qvr" << scrambledLines({"Ann", "March", "21", "1990"}, "\r") << "" << ann;
    QTest::newRow("lone LF") << "reading.qvr" << scrambledLines({"Ann", "March", "21", "1990"}, "\n") << "" << ann;
    // Together with the rows below, this shows the name check looks for a lower-case qvr ending:
    // without a dot it passes, and any other case is refused.
    QTest::newRow("no dot before qvr") << "readingxqvr" << four << "" << ann;
    QTest::newRow("upper-case QVR") << "reading.QVR" << four << check
                                    << QStringList{"Keep", "May", "5", "1985"};
    QTest::newRow("mixed-case Qvr") << "reading.Qvr" << four << check
                                    << QStringList{"Keep", "May", "5", "1985"};
    QTest::newRow("other extension") << "reading.txt" << four << check
                                     << QStringList{"Keep", "May", "5", "1985"};
    // A name of spaces only is refused, yet the date fields are already filled from the file and
    // the name field is emptied.
    QTest::newRow("spaces-only name") << "reading.qvr" << scrambledLines({"   ", "March", "21", "1990"}) << noName
                                      << QStringList{"", "March", "21", "1990"};
    // An empty file gives an empty name, and the date fields keep their earlier values.
    QTest::newRow("empty file") << "reading.qvr" << QByteArray() << noName
                                << QStringList{"", "May", "5", "1985"};
    // Values missing from a list leave that list as it was, while the name is still taken and the
    // reading shown.
    QTest::newRow("value not in list keeps it") << "reading.qvr" << scrambledLines({"Ann", "march", "32", "1899"})
                                                << "" << QStringList{"Ann", "May", "5", "1985"};
    // Plain text loses its low codes and shifts the rest; the lists keep their values.
    QTest::newRow("not written by the program") << "plain.qvr" << QByteArray("Ann\r\nMarch\r\n21\r\n1990\r\n")
                                                << "" << QStringList{"3``", "May", "5", "1985"};
    // A file written by the program with a name it cannot keep opens with the shortened name.
    QTest::newRow("letters the file cannot keep") << "reading.qvr"
                                                  << SavedReading::Encode(reading(QStringLiteral("J\u00fcrgen"), "March", "21", "1990"))
                                                  << "" << QStringList{"Jrgen", "March", "21", "1990"};
}

void TestReadingFiles::open_file()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(QStringList, expected);

    writeFile(fileName, bytes);
    setFields("Keep", "May", "5", "1985");
    Dialogs::queueFileName(path(fileName));
    m_main->cmdOpen_Click();
    // Lets the window changes that follow the open take place before checking.
    GuiTestFixture::settle();

    if (message.isEmpty()) {
        QVERIFY(Dialogs::shown().isEmpty());
        QCOMPARE((QStringList{CurrentReading.Name, CurrentReading.Month, CurrentReading.Day, CurrentReading.Year}),
                 expected);
        QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmCareerAstrology"});
        // The exit screen may never have been loaded; if it was, it must be hidden.
        QVERIFY(!FrmExitScreen::IsLoaded() || !FrmExitScreen::Instance()->isVisible());
    } else {
        QCOMPARE(Dialogs::shown().size(), 1);
        QCOMPARE(Dialogs::shown().first().text, message);
        QCOMPARE(Dialogs::shown().first().icon, MessageIcon::Critical);
        // A refused file never sets the reading.
        QVERIFY(CurrentReading == ReadingDetails());
        QCOMPARE(fields(), expected);
        QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmMain"});
    }
    QCOMPARE(m_fixture.endCount, 0);
}

void TestReadingFiles::open_unreadable_changesNoField_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("vanished") << "gone.qvr" << "No such file or directory";
    QTest::newRow("a folder") << "folder.qvr" << "Is a directory";
    // A pipe must be reported rather than read from.
    QTest::newRow("a pipe") << "pipe.qvr" << "Not a regular file";
    QTest::newRow("under a regular file") << "file.qvr/reading.qvr" << "Not a directory";
}

void TestReadingFiles::open_unreadable_changesNoField()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);

    writeFile("file.qvr", scrambledLines({"Ann", "March", "21", "1990"}));
    QVERIFY(QDir(m_dir->path()).mkdir("folder.qvr"));
    // Makes a named pipe with read and write for the owner only; mkfifo returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.qvr")).constData(), 0600), 0);
    setFields("Keep", "May", "5", "1985");
    Dialogs::queueFileName(path(target));
    m_main->cmdOpen_Click();
    GuiTestFixture::settle();

    const QList<Dialogs::Shown> shown = Dialogs::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, MessageIcon::Critical);
    // Open errors follow their own form: the path in quotes, "could not be opened", then the
    // reason.
    QCOMPARE(shown.first().text, "The file \"" + path(target) + "\" could not be opened.\n" + reason);
    QCOMPARE(fields(), (QStringList{"Keep", "May", "5", "1985"}));
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmMain"});
}

void TestReadingFiles::drop_file_data()
{
    // DIR stands for the test's folder, which holds reading.qvr, other.qvr and reading.txt
    // (each a saved reading) and caf\xE9.qvr, a saved reading under a name that is no UTF-8.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("message"); // when taken: empty when the reading is shown

    // Rows name the widget to drop on, the addresses dragged, whether the drop is taken and, when
    // taken, any message.
    const QStringList one{"file://DIR/reading.qvr"};
    const QStringList two{"file://DIR/reading.qvr", "file://DIR/other.qvr"};
    QTest::newRow("onto the teaser") << "Label3" << one << true << "";
    QTest::newRow("onto the name box") << "txtName" << one << true << "";
    // A file address may name localhost as its host. DIR begins with a slash, so the path follows
    // the host directly.
    QTest::newRow("onto the banner, localhost") << "lblCobrand" << QStringList{"file://localhostDIR/reading.qvr"}
                                                << true << "";
    // The percent escape decodes to the raw byte of the odd name, which must still open.
    QTest::newRow("name not UTF-8") << "Label3" << QStringList{"file://DIR/caf%E9.qvr"} << true << "";
    QTest::newRow("not a saved reading") << "Label3" << QStringList{"file://DIR/reading.txt"} << true
                                         << "Please Check The File.";
    // A taken drop of a missing file shows the same open error as the dialog path does.
    QTest::newRow("missing") << "txtName" << QStringList{"file://DIR/gone.qvr"} << true
                             << "The file \"DIR/gone.qvr\" could not be opened.\nNo such file or directory";
    // More than one address is refused as a whole, even when every one of them is a file.
    QTest::newRow("two files") << "Label3" << two << false << "";
    QTest::newRow("two files onto the name box") << "txtName" << two << false << "";
    QTest::newRow("file and web address") << "txtName" << QStringList{"file://DIR/reading.qvr", "https://example.org/"}
                                          << false << "";
    // A file address on any other host is refused.
    QTest::newRow("another host") << "Label3" << QStringList{"file://elsewhere/DIR/reading.qvr"} << false << "";
    QTest::newRow("web address") << "Label3" << QStringList{"https://example.org/reading.qvr"} << false << "";
}

void TestReadingFiles::drop_file()
{
    QFETCH(QString, target);
    QFETCH(QStringList, addresses);
    QFETCH(bool, taken);
    QFETCH(QString, message);

    const QByteArray saved = scrambledLines({"Ann", "March", "21", "1990"});
    for (const char *name : {"reading.qvr", "other.qvr", "reading.txt"})
        writeFile(QLatin1String(name), saved);
    // Built as bytes, because the name cannot be held as text.
    const QByteArray oddName = QFile::encodeName(m_dir->path()) + "/caf\xE9.qvr";
    // O_EXCL makes creation fail if the name already exists; the file gets owner read and write
    // only.
    const int fd = ::open(oddName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, saved.constData(), size_t(saved.size())), ssize_t(saved.size()));
    QCOMPARE(::close(fd), 0);
    // QTemporaryDir cannot remove a name it cannot hold as text.
    const auto removeOddName = qScopeGuard([&oddName] { ::unlink(oddName.constData()); });

    QList<QUrl> urls;
    for (const QString &address : std::as_const(addresses))
        urls.append(QUrl::fromEncoded(QString(address).replace("DIR", m_dir->path()).toUtf8(), QUrl::StrictMode));
    QMimeData data;
    data.setUrls(urls);
    // Also sets one line of text per address, as file managers do.
    data.setText(QUrl::toStringList(urls).join('\n')); // as file managers add
    setFields("Keep", "May", "5", "1985");

    QWidget *widget = m_main->findChild<QWidget *>(target);
    QVERIFY(widget);
    const std::optional<Qt::DropAction> dropped = dragAndDrop(widget, data);

    // A value means the drop was taken, whether by the target or by a widget under it.
    QCOMPARE(dropped.has_value(), taken);
    if (taken) {
        // Copied, never moved: the file manager keeps the file.
        QCOMPARE(*dropped, Qt::CopyAction);
    }
    if (taken && message.isEmpty()) {
        // The opening may finish after the drop returns, so the check waits for the result window.
        QTRY_COMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmCareerAstrology"});
        QVERIFY(Dialogs::shown().isEmpty());
        QCOMPARE((QStringList{CurrentReading.Name, CurrentReading.Month, CurrentReading.Day, CurrentReading.Year}),
                 (QStringList{"Ann", "March", "21", "1990"}));
    } else {
        if (taken) {
            QTRY_COMPARE(Dialogs::shown().size(), 1);
            QCOMPARE(Dialogs::shown().first().text, QString(message).replace("DIR", m_dir->path()));
            QCOMPARE(Dialogs::shown().first().icon, MessageIcon::Critical);
        } else {
            // Runs any queued work, so an empty record proves no box was shown.
            QCoreApplication::processEvents();
            QVERIFY(Dialogs::shown().isEmpty());
        }
        // A refused or failed drop loads nothing and changes no field.
        QVERIFY(CurrentReading == ReadingDetails());
        QCOMPARE(fields(), (QStringList{"Keep", "May", "5", "1985"}));
        QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmMain"});
    }
    QCOMPARE(m_fixture.endCount, 0);
}

void TestReadingFiles::drop_webAddressOntoNameBox_staysText()
{
    // Only files are taken from the name box: a dragged web link is still text to it.
    QMimeData data;
    // A web address carries both a URL and plain text, as a browser drag does.
    data.setUrls({QUrl(QStringLiteral("https://example.org/"))});
    data.setText(QStringLiteral("https://example.org/"));
    auto *name = m_main->findChild<QLineEdit *>("txtName");
    name->clear();

    // The name box still takes the drop, but as text typed into it.
    QVERIFY(dragAndDrop(name, data).has_value());
    QCOMPARE(name->text(), QStringLiteral("https://example.org/"));
    QVERIFY(Dialogs::shown().isEmpty());
    // No file was opened, so the main window stays the only one visible.
    QCOMPARE(GuiTestFixture::visibleWindowNames(), QStringList{"frmMain"});
}

QTEST_MAIN(TestReadingFiles)
#include "tst_readingfiles.moc"
