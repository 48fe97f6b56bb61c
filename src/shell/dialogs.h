#pragma once

#include "engine/messageicon.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// The one place the program asks the user something in a modal box. Windows call these
// instead of QMessageBox, so tests can answer them without a person: in scripted mode
// nothing is shown, every box is recorded, and questions take their queued answers.
class Dialogs
{
public:
    // The program's title, the caption of every message box.
    static QString title();

    // A notice with a single OK button.
    static void message(QWidget *parent, MessageIcon icon, const QString &text);
    // A Yes/No question, Yes the default; true when the answer is Yes.
    static bool question(QWidget *parent, MessageIcon icon, const QString &text);

    // The file dialogs: one name filter ("Description (*.ext)"), a suffix added to a typed
    // name without one, and a start in the folder used last in this run, else the home
    // folder. Save asks before replacing a file; Open takes existing files only. An empty
    // result means Cancel.
    static QString openFileName(QWidget *parent, const QString &title, const QString &filter,
                                const QString &defaultSuffix);
    static QString saveFileName(QWidget *parent, const QString &title, const QString &filter,
                                const QString &defaultSuffix);

    struct Shown
    {
        MessageIcon icon;
        QString text;
        bool question = false;
    };

    enum class FileDialogKind { Open, Save };
    struct FileDialogShown
    {
        FileDialogKind kind;
        QString title;
        QString filter;
        QString defaultSuffix;
        QString startFolder;
    };

    // Test seam. A queued empty file name answers Cancel. reset() also forgets the folder
    // used last.
    static void setScripted(bool scripted);
    static void queueAnswer(bool yes);
    static void queueFileName(const QString &path);
    static QList<FileDialogShown> fileDialogsShown();
    static void setObserver(std::function<void(const Shown &)> observer);
    static QList<Shown> shown();
    static void reset();

private:
    static void record(const Shown &shown);
    static QString fileName(QWidget *parent, FileDialogKind kind, const QString &title, const QString &filter,
                            const QString &defaultSuffix);
};
