/*
 * Drives the real, widget-based Qt file dialogs through Dialogs::openFileName and
 * Dialogs::saveFileName, and checks the scripted mode that replaces them. Those calls block inside
 * the dialog's own event loop, so runDialog first starts a timer that finds the shown dialog and
 * passes it to a handler, which must accept or reject it. HOME is pointed at a temporary folder
 * once, and init() turns scripting off and resets Dialogs before each test, which is what lets
 * each test expect its first dialog to start in that folder.
 */
#include "shell/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// The real file dialogs behind the seam: what they offer and what they hand back.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void fileDialog_offersDesignedChoice_data();
    void fileDialog_offersDesignedChoice();
    void fileDialog_cancel_givesEmptyAndKeepsFolder();
    void saveDialog_typedNameWithoutSuffix_getsQvr();
    void scripted_unqueuedFileDialogStartsInHome();

private:
    // Runs the dialog; handle() gets it once shown and must close it.
    QString runDialog(bool save, std::function<void(QFileDialog *)> handle);
    // Puts the name in the dialog's name box, as typing does. QFileDialog::selectFile() leaves
    // the box alone once it has the focus, which it takes when the window manager activates
    // the dialog: sometimes before the test's handler runs, sometimes after.
    static void typeFileName(QFileDialog *dialog, const QString &name);

    QTemporaryDir m_home;
};

void TestDialogs::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Set before any dialog opens, so dialogs that start in the home folder start in the temporary
    // folder.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QVERIFY(QDir(m_home.path()).mkdir("readings"));
}

void TestDialogs::init()
{
    Dialogs::setScripted(false);
    Dialogs::reset();
}

// The timer is started before the blocking call and fires from within the dialog's event loop;
// every 5 ms it looks for a modal QFileDialog, stops and schedules its own deletion once it finds
// one, and runs the handler only that one time.
QString TestDialogs::runDialog(bool save, std::function<void(QFileDialog *)> handle)
{
    auto *poll = new QTimer(this);
    poll->setInterval(5);
    connect(poll, &QTimer::timeout, this, [poll, handle] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            handle(dialog);
        }
    });
    poll->start();
    // These titles and filters must match the rows of fileDialog_offersDesignedChoice_data.
    const QString title = save ? QStringLiteral("Save Your Pellucid Result ....") : QStringLiteral("Select the source file");
    const QString filter = save ? QStringLiteral("Rich Text Format (*.qvr)") : QStringLiteral("Pellucid (*.qvr)");
    return save ? Dialogs::saveFileName(nullptr, title, filter, QStringLiteral("qvr"))
                : Dialogs::openFileName(nullptr, title, filter, QStringLiteral("qvr"));
}

void TestDialogs::typeFileName(QFileDialog *dialog, const QString &name)
{
    // "fileNameEdit" is the name box in Qt's own widget dialog, which main() forces by turning
    // native dialogs off.
    auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!box)
        qFatal("the file dialog has no name box");
    box->setText(name);
}

void TestDialogs::fileDialog_offersDesignedChoice_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::newRow("save") << true << "Save Your Pellucid Result ...." << "Rich Text Format (*.qvr)";
    QTest::newRow("open") << false << "Select the source file" << "Pellucid (*.qvr)";
}

void TestDialogs::fileDialog_offersDesignedChoice()
{
    QFETCH(bool, save);
    QFETCH(QString, title);
    QFETCH(QString, filter);

    const QString chosen = m_home.filePath("readings/ann.qvr");
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly)); // Open takes existing files only
    file.close();

    struct Seen
    {
        QString title;
        QStringList filters;
        QString suffix;
        QString folder;
        bool saving = false;
        bool existingOnly = false;
    };
    // Reads what the dialog offered at the moment it was first shown, before the handler changes
    // anything.
    const auto look = [](QFileDialog *dialog) {
        return Seen{dialog->windowTitle(), dialog->nameFilters(), dialog->defaultSuffix(),
                    dialog->directory().absolutePath(), dialog->acceptMode() == QFileDialog::AcceptSave,
                    dialog->fileMode() == QFileDialog::ExistingFile};
    };

    Seen first;
    bool askedBeforeReplacing = false;
    const QString result = runDialog(save, [&](QFileDialog *dialog) {
        first = look(dialog);
        typeFileName(dialog, chosen);
        // Saving over an existing file asks first; answer Yes to that question.
        if (save) {
            // The confirmation box appears from inside accept(), so a second timer, parented to
            // the dialog, waits for it and presses Yes.
            auto *poll = new QTimer(dialog);
            poll->setInterval(5);
            connect(poll, &QTimer::timeout, dialog, [poll, &askedBeforeReplacing] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    poll->stop();
                    askedBeforeReplacing = true;
                    box->button(QMessageBox::Yes)->click();
                }
            });
            poll->start();
        }
        // accept() is protected in QFileDialog and public in QDialog; the cast reaches
        // QFileDialog's override through the virtual call.
        static_cast<QDialog *>(dialog)->accept();
    });
    QCOMPARE(result, chosen);
    QCOMPARE(first.title, title);
    QCOMPARE(first.filters, QStringList{filter});
    QCOMPARE(first.suffix, QStringLiteral("qvr"));
    QCOMPARE(first.folder, m_home.path());
    QCOMPARE(first.saving, save);
    // The open dialog takes existing files only, which is why the file was created first.
    QCOMPARE(first.existingOnly, !save);
    QCOMPARE(askedBeforeReplacing, save);

    // The next dialog, of either kind, starts where this file was.
    Seen second;
    // The other kind of dialog is opened and cancelled, only to see which folder it starts in.
    runDialog(!save, [&](QFileDialog *dialog) {
        second = look(dialog);
        dialog->reject();
    });
    QCOMPARE(second.folder, m_home.filePath("readings"));
}

void TestDialogs::fileDialog_cancel_givesEmptyAndKeepsFolder()
{
    const QString result = runDialog(false, [](QFileDialog *dialog) { dialog->reject(); });
    // Cancelling may give either a null or an empty string.
    QVERIFY(result.isNull() || result.isEmpty());
    QString folder;
    runDialog(true, [&](QFileDialog *dialog) {
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
    // A cancelled dialog leaves the start folder where it was.
    QCOMPARE(folder, m_home.path());
}

void TestDialogs::saveDialog_typedNameWithoutSuffix_getsQvr()
{
    const QString result = runDialog(true, [this](QFileDialog *dialog) {
        // The typed name has no suffix; the dialog's default suffix "qvr" supplies it.
        dialog->setDirectory(m_home.filePath("readings"));
        typeFileName(dialog, QStringLiteral("bob"));
        static_cast<QDialog *>(dialog)->accept();
    });
    QCOMPARE(result, m_home.filePath("readings/bob.qvr"));
}

// Scripted dialogs hand back queued names in order, an empty name standing for Cancel, and record
// the folder each would have started in.
void TestDialogs::scripted_unqueuedFileDialogStartsInHome()
{
    Dialogs::setScripted(true);
    Dialogs::queueFileName(m_home.filePath("readings/x.qvr"));
    Dialogs::queueFileName(QString());
    QCOMPARE(Dialogs::openFileName(nullptr, "t", "f", "qvr"), m_home.filePath("readings/x.qvr"));
    QCOMPARE(Dialogs::saveFileName(nullptr, "t", "f", "qvr"), QString());
    const QList<Dialogs::FileDialogShown> shown = Dialogs::fileDialogsShown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).startFolder, m_home.path());
    // The second dialog starts in "readings" because the first one handed back a file there.
    QCOMPARE(shown.at(1).startFolder, m_home.filePath("readings"));
    Dialogs::setScripted(false);
}

int main(int argc, char *argv[])
{
    // Must be set before QApplication is created, so the widget dialog with its name box is used.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    TestDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogs.moc"
