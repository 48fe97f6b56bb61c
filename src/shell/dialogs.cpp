/*
 * Routes every modal box and file dialog through one static Script. When scripted is set, each
 * call records what would have been shown and takes its result from a queue, front first.
 * Otherwise it shows a real QMessageBox or QFileDialog. The last chosen folder lives in the same
 * Script in both modes, so each file dialog starts there. Tests queue answers and file names
 * before the code under test asks, then read shown() and fileDialogsShown().
 */
#include "dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>

namespace {

struct Script
{
    bool scripted = false;
    // Consumed front first, one per question; an empty queue at a question is fatal.
    QList<bool> answers;
    // Consumed front first, one per file dialog; an empty string is returned as it is, which reads
    // as Cancel.
    QList<QString> fileNames;
    QList<Dialogs::Shown> shown;
    QList<Dialogs::FileDialogShown> fileDialogs;
    // Both file dialogs start where the user last chose a file in this run.
    QString lastFolder;
    // Called by record for every box in scripted mode; cleared by reset.
    std::function<void(const Dialogs::Shown &)> observer;
};

Script &script()
{
    static Script instance;
    return instance;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    return icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::Information;
}

// The box's icon is a picture a screen reader would otherwise skip or read as nothing.
void nameIcon(QMessageBox &box, MessageIcon icon)
{
    // Every label holding a pixmap gets the accessible name; labels without one are left as they
    // are.
    for (QLabel *label : box.findChildren<QLabel *>()) {
        if (!label->pixmap().isNull())
            label->setAccessibleName(icon == MessageIcon::Critical ? QStringLiteral("Error") : QStringLiteral("Information"));
    }
}

} // namespace

QString Dialogs::title()
{
    return QStringLiteral("Quorvane");
}

void Dialogs::message(QWidget *parent, MessageIcon icon, const QString &text)
{
    if (script().scripted) {
        record({icon, text, false});
        return;
    }
    QMessageBox box(qtIcon(icon), title(), text, QMessageBox::Ok, parent);
    nameIcon(box, icon);
    box.exec();
}

bool Dialogs::question(QWidget *parent, MessageIcon icon, const QString &text)
{
    if (script().scripted) {
        record({icon, text, true});
        // An unanswered question in a test is a fault of the test: fail loudly, never block.
        if (script().answers.isEmpty())
            qFatal("Dialogs: no answer queued for the question \"%s\"", qPrintable(text));
        // takeFirst removes the answer, so each queued answer serves exactly one question, in
        // queue order.
        return script().answers.takeFirst();
    }
    QMessageBox box(qtIcon(icon), title(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    nameIcon(box, icon);
    return box.exec() == QMessageBox::Yes;
}

QString Dialogs::openFileName(QWidget *parent, const QString &title, const QString &filter,
                              const QString &defaultSuffix)
{
    return fileName(parent, FileDialogKind::Open, title, filter, defaultSuffix);
}

QString Dialogs::saveFileName(QWidget *parent, const QString &title, const QString &filter,
                              const QString &defaultSuffix)
{
    return fileName(parent, FileDialogKind::Save, title, filter, defaultSuffix);
}

QString Dialogs::fileName(QWidget *parent, FileDialogKind kind, const QString &title, const QString &filter,
                          const QString &defaultSuffix)
{
    // Worked out before either branch, so the scripted record holds the same folder the real
    // dialog would open in.
    const QString startFolder = script().lastFolder.isEmpty() ? QDir::homePath() : script().lastFolder;
    QString chosen;
    if (script().scripted) {
        script().fileDialogs.append({kind, title, filter, defaultSuffix, startFolder});
        if (script().fileNames.isEmpty())
            qFatal("Dialogs: no file name queued for the dialog \"%s\"", qPrintable(title));
        chosen = script().fileNames.takeFirst();
    } else {
        QFileDialog dialog(parent, title, startFolder, filter);
        dialog.setObjectName(QStringLiteral("fileDialog"));
        dialog.setDefaultSuffix(defaultSuffix);
        if (kind == FileDialogKind::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        // A rejected dialog leaves chosen empty, the Cancel result.
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.selectedFiles().value(0);
    }
    // Only a non-empty choice moves lastFolder: choosing /home/a/x.qvr makes the next dialog of
    // either kind start in /home/a.
    if (!chosen.isEmpty())
        script().lastFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

void Dialogs::setScripted(bool scripted)
{
    script().scripted = scripted;
}

void Dialogs::queueAnswer(bool yes)
{
    script().answers.append(yes);
}

void Dialogs::queueFileName(const QString &path)
{
    script().fileNames.append(path);
}

QList<Dialogs::FileDialogShown> Dialogs::fileDialogsShown()
{
    return script().fileDialogs;
}

void Dialogs::setObserver(std::function<void(const Shown &)> observer)
{
    script().observer = std::move(observer);
}

QList<Dialogs::Shown> Dialogs::shown()
{
    return script().shown;
}

// scripted is left untouched, so a test stays scripted across resets.
void Dialogs::reset()
{
    script().answers.clear();
    script().fileNames.clear();
    script().shown.clear();
    script().fileDialogs.clear();
    script().lastFolder.clear();
    script().observer = nullptr;
}

void Dialogs::record(const Shown &shown)
{
    // Appended before the observer runs, so shown() already includes this box inside the callback.
    script().shown.append(shown);
    if (script().observer)
        script().observer(shown);
}
